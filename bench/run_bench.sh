#!/usr/bin/env bash
# Times the codec tool's runs beside asn1c's converter built from the same
# generated code, alternating, on generated files: the decode run without and
# with validation ("<tool> -D -MV", "<tool> -D"), the validate run over the
# decoded outputs ("<tool> -V") and the encode run of the decoded file back
# into BER ("<tool> -E"), beside the converter's BER -> XER (into /dev/null)
# and XER -> DER (of the converter's own XER of the file). Prints wall time
# (s), peak memory (MB) and exit code of each run, the load average of each
# round, the ratios of each round, and at the end a table of each event
# count's best times over the rounds with their ratios. For TAP 3.12 files it
# ends with the workbench's load of a large file (QV_BENCH_WORKBENCH_EVENTS
# call events, 100000 by default; 0 leaves it out) through the load dialog,
# offscreen, with the real tool: the time from the tool's end to the first
# page of the call-event grid, printed by bench/qv_bench_workbench.
#
#   bench/run_bench.sh [build folder] [event counts ...]
# QV_BENCH_RELEASE picks the files: "tap312" (default; TAP 3.12 transfer
# batches, beside the stock and the tuned converter), "tap311", "tap310" or
# "tap49" (TAP 3.11, 3.10 or 3.09 transfer batches, beside the module set's
# converter), "tap123" (TAP 3.02 transfer batches, likewise) or
# "nrtrde21" (NRTRDE 2.1 files, beside the module set's converter).
# QV_BENCH_TOOL picks the tool
# (default: the release's); QV_BENCH_ROUNDS the number of alternating rounds
# (default 2). The ratios are taken against the tuned converter (the module
# set's one for NRTRDE).
set -euo pipefail
BUILD="${1:-build}"
shift || true
COUNTS=("$@")
[ ${#COUNTS[@]} -gt 0 ] || COUNTS=(10000 100000 300000)
RELEASE="${QV_BENCH_RELEASE:-tap312}"
case "$RELEASE" in
  tap312)
    DEFAULT_TOOL=qv12r15 NAME=CDDEUD1FRAF100001 KIND=TAP VERSION=312 PDU=DataInterChange
    CONVERTERS=("stock:$BUILD/bench/qv_bench_asn1conv_stock" "tuned:$BUILD/bench/qv_bench_asn1conv_tuned") ;;
  tap311)
    DEFAULT_TOOL=qv11r14 NAME=CDDEUD1FRAF100001 KIND=TAP VERSION=311 PDU=DataInterChange
    CONVERTERS=("set:$BUILD/codec/asn1/qv_asn1conv_tap311") ;;
  tap310)
    DEFAULT_TOOL=qv10r14 NAME=CDDEUD1FRAF100001 KIND=TAP VERSION=310 PDU=DataInterChange
    CONVERTERS=("set:$BUILD/codec/asn1/qv_asn1conv_tap310") ;;
  tap49)
    DEFAULT_TOOL=qv49r14 NAME=CDDEUD1FRAF100001 KIND=TAP VERSION=309 PDU=DataInterChange
    CONVERTERS=("set:$BUILD/codec/asn1/qv_asn1conv_tap49") ;;
  tap123)
    DEFAULT_TOOL=qv123r14 NAME=CDDEUD1FRAF100001 KIND=TAP VERSION=302 PDU=DataInterChange
    CONVERTERS=("set:$BUILD/codec/asn1/qv_asn1conv_tap123") ;;
  nrtrde21)
    DEFAULT_TOOL=qvnrtrde21 NAME=NRDEUD1FRAF10000001 KIND=NRT VERSION=21 PDU=Nrtrde
    CONVERTERS=("set:$BUILD/codec/asn1/qv_asn1conv_nrtrde21") ;;
  *) echo "unknown release $RELEASE" >&2; exit 2 ;;
esac
# asn1c's stock converter is left out of the regular build (CI has no use for it).
if [ "$RELEASE" = tap312 ]; then cmake --build "$BUILD" --target qv_bench_asn1conv_stock >/dev/null; fi
REFERENCE="${CONVERTERS[-1]#*:}"  # the converter the ratios are taken against
TOOL="${QV_BENCH_TOOL:-$BUILD/bin/$DEFAULT_TOOL}"
TOOLNAME="$(basename "$TOOL")"
ROUNDS="${QV_BENCH_ROUNDS:-2}"
WORKBENCH_EVENTS="${QV_BENCH_WORKBENCH_EVENTS:-100000}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

declare -A BEST_WALL BEST_PEAK
LOADS=()

measure() {  # key, label, command...: prints "label wall peak exit", keeps the best wall and peak
  local key="$1" label="$2"
  shift 2
  local out rc=0
  /usr/bin/time -o "$WORK/time" -f "%e %M" "$@" >/dev/null 2>"$WORK/stderr" || rc=$?
  out=$(tail -1 "$WORK/time")
  wall="${out% *}"
  peak=$(( ${out#* } / 1024 ))
  printf "  %-28s %8s s %6d MB  exit %d\n" "$label" "$wall" "$peak" "$rc"
  local k="$n|$key"
  if [ -z "${BEST_WALL[$k]:-}" ] || awk -v a="$wall" -v b="${BEST_WALL[$k]}" 'BEGIN { exit !(a < b) }'; then
    BEST_WALL[$k]=$wall
  fi
  if [ -z "${BEST_PEAK[$k]:-}" ] || [ "$peak" -gt "${BEST_PEAK[$k]}" ]; then BEST_PEAK[$k]=$peak; fi
}

ratio() {  # numerator, denominator
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'
}

tool_args() {  # spath, dpath: the run settings of a tool run on the file
  printf '%s\n' "FROMFILE=$NAME" "TOFILE=$NAME" FILEID=1 "FROMTD=$KIND" "TOTD=$KIND" \
    "FROMVERSION=$VERSION" "TOVERSION=$VERSION" "SPATH=$1" "DPATH=$2" INSTANCE=1 \
    "DATAPATH=$WORK/data"
}

fresh_outputs() {
  rm -rf "$WORK/data" "$WORK/dst" "$WORK/enc"
  mkdir -p "$WORK/data/tmp/1" "$WORK/dst" "$WORK/enc"
}

for n in "${COUNTS[@]}"; do
  mkdir -p "$WORK/src"
  "$BUILD/bench/qv_bench_gen_$RELEASE" "$n" "$WORK/src/$NAME"
  # The converter's XER -> DER reads the converter's own XER of the file.
  "$REFERENCE" -iber -oxer -p "$PDU" "$WORK/src/$NAME" >"$WORK/file.xer"
  mapfile -t decode_args < <(tool_args "$WORK/src" "$WORK/dst")
  mapfile -t encode_args < <(tool_args "$WORK/dst" "$WORK/enc")
  for round in $(seq 1 "$ROUNDS"); do
    load="$(cut -d' ' -f1-3 /proc/loadavg)"
    LOADS+=("$load")
    echo "events $n, round $round, load average $load"
    for converter in "${CONVERTERS[@]}"; do
      measure "ber2xer:${converter%%:*}" "asn1c converter, ${converter%%:*}" "${converter#*:}" \
        -iber -oxer -p "$PDU" "$WORK/src/$NAME"
      [ "${converter#*:}" = "$REFERENCE" ] && ber2xer=$wall
    done
    fresh_outputs
    measure mv "$TOOLNAME -D -MV" "$TOOL" "${decode_args[@]}" -D -MV
    dmv=$wall
    fresh_outputs
    measure d "$TOOLNAME -D" "$TOOL" "${decode_args[@]}" -D
    d=$wall
    measure v "$TOOLNAME -V" "$TOOL" "${decode_args[@]}" -V
    v=$wall
    measure xer2der "asn1c converter, XER -> DER" "$REFERENCE" -ixer -oder -p "$PDU" "$WORK/file.xer"
    xer2der=$wall
    measure e "$TOOLNAME -E" "$TOOL" "${encode_args[@]}" -E
    e=$wall
    cmp -s "$WORK/src/$NAME" "$WORK/enc/$NAME" && same=yes || same=no
    echo "  ratios: -D -MV $(ratio "$dmv" "$ber2xer"), -D $(ratio "$d" "$ber2xer")," \
      "-V $(ratio "$v" "$ber2xer") of BER -> XER; -E $(ratio "$e" "$xer2der") of XER -> DER" \
      "(-E output the input's bytes: $same)"
  done
  rm -rf "$WORK/src" "$WORK/data" "$WORK/dst" "$WORK/enc" "$WORK/file.xer"
done

# The table: each event count's best wall time over the rounds (the least
# disturbed by other load), the highest peak memory, and the ratios of the
# best times.
refkey="ber2xer:${CONVERTERS[-1]%%:*}"
echo
echo "best of $ROUNDS rounds; load averages seen: ${LOADS[*]/%/;}"
printf "%-8s %-22s %9s %8s %7s\n" events run "wall (s)" "peak MB" ratio
for n in "${COUNTS[@]}"; do
  for row in "$refkey|BER -> XER (converter)|" "mv|$TOOLNAME -D -MV|$refkey" \
    "d|$TOOLNAME -D|$refkey" "v|$TOOLNAME -V|$refkey" "xer2der|XER -> DER (converter)|" \
    "e|$TOOLNAME -E|xer2der"; do
    IFS='|' read -r key label against <<<"$row"
    r="-"
    [ -n "$against" ] && r=$(ratio "${BEST_WALL[$n|$key]}" "${BEST_WALL[$n|$against]}")
    printf "%-8s %-22s %9s %8s %7s\n" "$n" "$label" "${BEST_WALL[$n|$key]}" \
      "${BEST_PEAK[$n|$key]}" "$r"
  done
done

# The workbench: one load per round, each in a fresh window and HOME.
WORKBENCH="$BUILD/bench/qv_bench_workbench"
if [ "$RELEASE" = tap312 ] && [ "$WORKBENCH_EVENTS" -gt 0 ]; then
  echo
  if [ -x "$WORKBENCH" ]; then
    echo "workbench, $WORKBENCH_EVENTS events, load average $(cut -d' ' -f1-3 /proc/loadavg):"
    QT_QPA_PLATFORM=offscreen "$WORKBENCH" "$WORKBENCH_EVENTS" "$ROUNDS" \
      --gtest_filter='LoadBench.*' --gtest_brief=1 | grep -E '^  ' || echo "  (the workbench benchmark failed)"
  else
    echo "workbench: $WORKBENCH is not built (tests off or no Qt)"
  fi
fi
