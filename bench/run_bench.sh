#!/usr/bin/env bash
# Times the decode run ("<tool> -D -MV", end to end) beside asn1c's converter
# (BER to XER into /dev/null), stock and tuned, alternating, on generated
# TAP 3.12 files. Prints wall time (s) and peak memory (MB) of each run, the
# validate run ("<tool> -V") over the decoded outputs, and the load average.
#
#   bench/run_bench.sh [build folder] [event counts ...]
# QV_BENCH_TOOL picks the tool (default: <build>/bin/qv12r15); QV_BENCH_ROUNDS
# the number of alternating rounds (default 2).
set -euo pipefail
BUILD="${1:-build}"
shift || true
COUNTS=("$@")
[ ${#COUNTS[@]} -gt 0 ] || COUNTS=(10000 100000 300000)
TOOL="${QV_BENCH_TOOL:-$BUILD/bin/qv12r15}"
ROUNDS="${QV_BENCH_ROUNDS:-2}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
NAME=CDDEUD1FRAF100001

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
  "$BUILD/bench/qv_bench_gen_tap312" "$n" "$WORK/src/$NAME"
  for round in $(seq 1 "$ROUNDS"); do
    echo "events $n, round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    measure "asn1c converter, stock" "$BUILD/bench/qv_bench_asn1conv_stock" -iber -oxer \
      -p DataInterChange "$WORK/src/$NAME"
    measure "asn1c converter, tuned" "$BUILD/bench/qv_bench_asn1conv_tuned" -iber -oxer \
      -p DataInterChange "$WORK/src/$NAME"
    rm -rf "$WORK/data" "$WORK/dst"
    mkdir -p "$WORK/data/tmp/1" "$WORK/dst"
    run_args=("FROMFILE=$NAME" FILEID=1 FROMTD=TAP FROMVERSION=312 "SPATH=$WORK/src"
      "DPATH=$WORK/dst" INSTANCE=1 "DATAPATH=$WORK/data")
    measure "$(basename "$TOOL") -D -MV" "$TOOL" "${run_args[@]}" -D -MV
    measure "$(basename "$TOOL") -V" "$TOOL" "${run_args[@]}" -V
  done
  rm -rf "$WORK/src" "$WORK/data" "$WORK/dst"
done
