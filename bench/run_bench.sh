#!/usr/bin/env bash
# Times the decode run ("<tool> -D -MV", end to end) beside asn1c's converter
# (BER to XER into /dev/null), alternating, on generated files. Prints wall
# time (s) and peak memory (MB) of each run, the validate run ("<tool> -V")
# over the decoded outputs, and the load average.
#
#   bench/run_bench.sh [build folder] [event counts ...]
# QV_BENCH_RELEASE picks the files: "tap312" (default; TAP 3.12 transfer
# batches, beside the stock and the tuned converter) or "nrtrde21" (NRTRDE 2.1
# files, beside the module set's converter). QV_BENCH_TOOL picks the tool
# (default: the release's); QV_BENCH_ROUNDS the number of alternating rounds
# (default 2).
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
  nrtrde21)
    DEFAULT_TOOL=qvnrtrde21 NAME=NRDEUD1FRAF10000001 KIND=NRT VERSION=21 PDU=Nrtrde
    CONVERTERS=("set:$BUILD/codec/asn1/qv_asn1conv_nrtrde21") ;;
  *) echo "unknown release $RELEASE" >&2; exit 2 ;;
esac
TOOL="${QV_BENCH_TOOL:-$BUILD/bin/$DEFAULT_TOOL}"
ROUNDS="${QV_BENCH_ROUNDS:-2}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

measure() {  # label, command...: prints "label wall peak"
  local label="$1"
  shift
  local out rc=0
  /usr/bin/time -o "$WORK/time" -f "%e %M" "$@" >/dev/null 2>"$WORK/stderr" || rc=$?
  out=$(tail -1 "$WORK/time")
  printf "  %-28s %8s s %6d MB  exit %d\n" "$label" "${out% *}" "$(( ${out#* } / 1024 ))" "$rc"
}

for n in "${COUNTS[@]}"; do
  mkdir -p "$WORK/src"
  "$BUILD/bench/qv_bench_gen_$RELEASE" "$n" "$WORK/src/$NAME"
  for round in $(seq 1 "$ROUNDS"); do
    echo "events $n, round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    for converter in "${CONVERTERS[@]}"; do
      measure "asn1c converter, ${converter%%:*}" "${converter#*:}" -iber -oxer -p "$PDU" \
        "$WORK/src/$NAME"
    done
    rm -rf "$WORK/data" "$WORK/dst"
    mkdir -p "$WORK/data/tmp/1" "$WORK/dst"
    run_args=("FROMFILE=$NAME" FILEID=1 "FROMTD=$KIND" "FROMVERSION=$VERSION" "SPATH=$WORK/src"
      "DPATH=$WORK/dst" INSTANCE=1 "DATAPATH=$WORK/data")
    measure "$(basename "$TOOL") -D -MV" "$TOOL" "${run_args[@]}" -D -MV
    measure "$(basename "$TOOL") -V" "$TOOL" "${run_args[@]}" -V
  done
  rm -rf "$WORK/src" "$WORK/data" "$WORK/dst"
done
