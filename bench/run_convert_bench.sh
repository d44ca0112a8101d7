#!/usr/bin/env bash
# Times a whole qvconvert run (decode, convert, encode) on generated TAP 3.12
# files beside the decode alone, as the converter's decode step makes it
# ("<tool> -D -R -NO_CED_DATASET"). Prints wall time (s), CPU time (user and
# system, s), peak memory (MB) and exit code of each run, the ratios of the
# two wall and CPU times, and the load average. On a loaded machine the CPU
# ratio is the steadier of the two. Of a return file it also times the encode
# step alone, run again on what the conversion left: the rest of the run
# beside the decode is the converter's own.
#
#   bench/run_convert_bench.sh [build folder] [target release] [event counts ...]
# The target release defaults to 311; "RAP" and "NRT" convert to a return file
# and to an NRTRDE file. QV_BENCH_ROUNDS sets the rounds (default 2). The
# files are written under TMPDIR (default /tmp): on a disk other programs
# write to as well, waits for it can outweigh the CPU time of a run, and a
# folder in memory (TMPDIR=/dev/shm) shows the programs' own time.
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
shift || true
TO="${1:-311}"
shift || true
COUNTS=("$@")
[ ${#COUNTS[@]} -gt 0 ] || COUNTS=(100000)
ROUNDS="${QV_BENCH_ROUNDS:-2}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
NAME=CDDEUD1FRAF100001
DATA="$WORK/data"
WS="$DATA/tmp/1"
case "$TO" in
  RAP) TOTD=RAP TOVERSION=14 TONAME=RCFRAF1DEUD100001 ;;
  NRT) TOTD=NRT TOVERSION=21 TONAME=NRDEUD1FRAF10000001 ;;
  *) TOTD=TAP TOVERSION="$TO" TONAME=$NAME ;;
esac

# The batch control information the workbench writes for a return file.
write_rap_batch_control() {
  cat > "$WS/${TONAME}_rapbci.xml" <<XML
<rapBatchControlInfoRap cond="M"><sender cond="M">FRAF1</sender><recipient cond="M">DEUD1</recipient>
<rapFileSequenceNumber cond="M">00001</rapFileSequenceNumber>
<rapFileCreationTimeStamp cond="M"><localTimeStamp cond="M">20240105120000</localTimeStamp><utcTimeOffset cond="M">+0100</utcTimeOffset></rapFileCreationTimeStamp>
<rapFileAvailableTimeStamp cond="M"><localTimeStamp cond="M">20240105120000</localTimeStamp><utcTimeOffset cond="M">+0100</utcTimeOffset></rapFileAvailableTimeStamp>
<rapSpecificationVersionNumber cond="M">1</rapSpecificationVersionNumber><rapReleaseVersionNumber cond="M">4</rapReleaseVersionNumber>
</rapBatchControlInfoRap>
XML
}

measure() {  # label, command...: prints the line and leaves the times in $wall and $cpu
  local label="$1"
  shift
  local rc=0
  /usr/bin/time -o "$WORK/time" -f "%e %U %S %M" "$@" >/dev/null 2>"$WORK/stderr" || rc=$?
  local user system kb
  read -r wall user system kb < <(tail -1 "$WORK/time")
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
  printf "  %-34s %8s s wall %8s s CPU %6d MB  exit %d\n" "$label" "$wall" "$cpu" "$(( kb / 1024 ))" "$rc"
}

fresh_data_folder() {
  rm -rf "$DATA" "$WORK/dst" "$WORK/dst2"
  mkdir -p "$DATA/bin" "$WS" "$WORK/dst" "$WORK/dst2"
  for tool in qv12r15 qv11r14 qv10r14 qv49r14 qv123r14 qvnrtrde21; do ln -s "$BUILD/bin/$tool" "$DATA/bin/$tool"; done
  for metaval in "$BUILD"/bin/metaval*.xml; do cp "$metaval" "$WS/"; done
}

for n in "${COUNTS[@]}"; do
  mkdir -p "$WORK/src"
  "$BUILD/bench/qv_bench_gen_tap312" "$n" "$WORK/src/$NAME"
  for round in $(seq 1 "$ROUNDS"); do
    echo "events $n, 3.12 to $TO, round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    fresh_data_folder
    measure "qv12r15 -D -R -NO_CED_DATASET" "$BUILD/bin/qv12r15" "FROMFILE=$NAME" "TOFILE=$NAME" \
      FILEID=1 FROMTD=TAP TOTD=TAP FROMVERSION=312 TOVERSION=312 "SPATH=$WORK/src" "DPATH=$WS" \
      "DATAPATH=$DATA" INSTANCE=1 -D -R -NO_CED_DATASET
    decode=$wall decodeCpu=$cpu
    fresh_data_folder
    [ "$TOTD" = RAP ] && write_rap_batch_control
    measure "qvconvert 312 -> $TO" "$BUILD/bin/qvconvert" "FROMFILE=$NAME" "TOFILE=$TONAME" \
      FILEID=1 FROMTD=TAP "TOTD=$TOTD" FROMVERSION=312 "TOVERSION=$TOVERSION" "SPATH=$WORK/src" \
      "DPATH=$WORK/dst" INSTANCE=1 "DATAPATH=$DATA"
    [ -s "$WORK/dst/$TONAME" ] || echo "  (no converted file was written)"
    awk -v c="$wall" -v d="$decode" -v cc="$cpu" -v dc="$decodeCpu" \
      'BEGIN { printf "  conversion / decode: %.2f wall, %.2f CPU\n", c / d, cc / dc }'
    if [ "$TOTD" = RAP ]; then
      measure "  its encode step alone" "$BUILD/bin/qv12r15" "FROMFILE=$NAME" "TOFILE=$TONAME" \
        FILEID=1 FROMTD=TAP TOTD=RAP FROMVERSION=312 "TOVERSION=$TOVERSION" "SPATH=$WS" \
        "DPATH=$WORK/dst2" "DATAPATH=$DATA" INSTANCE=1 -E -R
      cmp -s "$WORK/dst/$TONAME" "$WORK/dst2/$TONAME" || echo "  (the encode alone wrote another file)"
    fi
  done
  rm -rf "$WORK/src"
done
