#!/usr/bin/env bash
# The workbench and the tools at the sizes operators send, one row each:
#  1. a large TAP 3.12 file (QV_SCALE_EVENTS call events, 1000000 by default)
#     through the load dialog: the tool's run, the time from its end to the
#     first grid page, Ctrl+End to the last event, the first event's detail,
#     a call event's value changed in that detail window until it is shown
#     and until its re-validation has been reloaded, and the window's peak
#     memory (bench/qv_bench_workbench, offscreen, with the real tool); then
#     the user's actions on the loaded file beside a small one: Draw, a click
#     in the call-event grid, the detail window, the tree's root, the error
#     grid scrolled to its end and clicked, the switch between the files;
#  2. ten files of 100,000 call events through the load dialog at once (all
#     selected): the time from the last tool's end until every file is
#     loaded, to the first grid page and to the end of the run, and the
#     window's peak memory;
#  3. the search engine's UPDATE of one element in every event of ten split
#     files of 100,000 events (bench/qv_bench_search_update);
#  4. qvconvert 3.12 -> 3.11 beside the decode alone at 100,000 and at
#     QV_SCALE_EVENTS events (bench/run_convert_bench.sh);
#  5. "-D -MV" of QV_SCALE_EVENTS events: its time, peak memory, the bytes it
#     leaves (split files and call-event pages) and those its writes put
#     through the system; then "-V -MV" of what it left, which reads every
#     split file again (from the disk when the machine's cache has let them go).
# Prints each run's lines, then the table of wall time, CPU time (user +
# system: the figure the machine's other load disturbs least) and peak
# memory, with the load average of each row, and last each goal's figure
# beside its target.
#
#   bench/run_scale_bench.sh [build folder]
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
EVENTS="${QV_SCALE_EVENTS:-1000000}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
ROWS=()

load() { cut -d' ' -f1-3 /proc/loadavg; }

timed() {  # label, command...: runs it, keeps "label|wall|cpu|peak|load" and its output in $WORK/out
  local label="$1"
  shift
  local before rc=0
  before="$(load)"
  /usr/bin/time -o "$WORK/time" -f "%e %U %S %M" "$@" >"$WORK/out" 2>&1 || rc=$?
  read -r wall user sys peak <"$WORK/time"
  local cpu
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')
  ROWS+=("$label|$wall|$cpu|$((peak / 1024))|$before|$rc")
}

echo "1. the workbench, $EVENTS events through the load dialog (load average $(load))"
timed "workbench load, $EVENTS events" env QT_QPA_PLATFORM=offscreen TMPDIR="$WORK" \
  "$BUILD/bench/qv_bench_workbench" "$EVENTS" 1 --gtest_filter='LoadBench.*' --gtest_brief=1
grep -E '^  ' "$WORK/out" || echo "  (the workbench benchmark failed)"
echo "  (the table's peak includes the generator's, which holds the whole file; the window's own is VmHWM)"
cp "$WORK/out" "$WORK/large.out"
timed "workbench actions, $EVENTS events" env QT_QPA_PLATFORM=offscreen TMPDIR="$WORK" \
  "$BUILD/bench/qv_bench_workbench" "$EVENTS" 1 --gtest_filter='ViewBench.*' --gtest_brief=1
grep -E '^  ' "$WORK/out" || echo "  (the workbench benchmark failed)"
cp "$WORK/out" "$WORK/view.out"

echo "2. the workbench, ten files of 100,000 events at once (load average $(load))"
timed "workbench load, 10 x 100000" env QT_QPA_PLATFORM=offscreen TMPDIR="$WORK" \
  "$BUILD/bench/qv_bench_workbench" 100000 1 --gtest_filter='TenFilesBench.*' --gtest_brief=1
grep -E '^  ' "$WORK/out" || echo "  (the workbench benchmark failed)"
cp "$WORK/out" "$WORK/ten.out"

echo "3. search and replace over ten files of 100,000 events (load average $(load))"
timed "search UPDATE, 10 x 100000" "$BUILD/bench/qv_bench_search_update" "$WORK/search" 10 100000
cat "$WORK/out"
cp "$WORK/out" "$WORK/search.out"

echo "4. qvconvert beside the decode alone (load average $(load))"
QV_BENCH_ROUNDS=1 "$(dirname "$0")/run_convert_bench.sh" "$BUILD" 311 100000 "$EVENTS" | tee "$WORK/convert.out"

echo "5. -D -MV of $EVENTS events, then -V -MV of its output (load average $(load))"
NAME=CDDEUD1FRAF100001
mkdir -p "$WORK/src" "$WORK/data/tmp/1" "$WORK/dst"
cp "$BUILD/bin/metaval12.xml" "$WORK/data/tmp/1/"
"$BUILD/bench/qv_bench_gen_tap312" "$EVENTS" "$WORK/src/$NAME" >/dev/null
# The tool's run on the file; its writes (in blocks of 512 octets) go to $WORK/blocks.
DECODE=(/usr/bin/time -o "$WORK/blocks" -f "%O" "$BUILD/bin/qv12r15" "FROMFILE=$NAME" "TOFILE=$NAME"
  FILEID=1 FROMTD=TAP TOTD=TAP FROMVERSION=312 TOVERSION=312 "SPATH=$WORK/src" "DPATH=$WORK/dst"
  INSTANCE=1 "DATAPATH=$WORK/data")
timed "qv12r15 -D -MV, $EVENTS events" "${DECODE[@]}" -D -MV
input=$(stat -c %s "$WORK/src/$NAME")
written=$(du -sb "$WORK/dst" | cut -f1)
files=$(find "$WORK/dst" -type f | wc -l)
blocks=$(tail -1 "$WORK/blocks")
awk -v w="$written" -v i="$input" -v f="$files" -v b="$blocks" \
  'BEGIN { printf "  left %.0f MB in %d files (%.1f times the input); its writes: %.0f MB\n",
           w / 1e6, f, w / i, b * 512 / 1e6 }'
timed "qv12r15 -V -MV, $EVENTS events" "${DECODE[@]}" -V -MV
awk -v b="$(tail -1 "$WORK/blocks")" 'BEGIN { printf "  the validation'"'"'s writes: %.0f MB\n", b * 512 / 1e6 }'
rm -rf "$WORK/src" "$WORK/dst" "$WORK/data"

echo
printf "%-34s %9s %9s %8s  %-16s %s\n" run "wall (s)" "cpu (s)" "peak MB" "load average" exit
for row in "${ROWS[@]}"; do
  IFS='|' read -r label wall cpu peak before rc <<<"$row"
  printf "%-34s %9s %9s %8s  %-16s %s\n" "$label" "$wall" "$cpu" "$peak" "$before" "$rc"
done

# Each goal's figure beside its target: a benchmark line's figure by its
# text (the n-th such line, the first by default), a row's wall time or peak.
figure() {  # file, line text[, n]: the figure printed after it
  grep -F "  $2" "$1" 2>/dev/null | sed -n "${3:-1}p" | awk '$(NF - 1) ~ /^-?[0-9.]+$/ { print $(NF - 1) }'
}
row() {  # label, field (2 wall, 4 peak)
  for r in "${ROWS[@]}"; do
    IFS='|' read -r -a f <<<"$r"
    [ "${f[0]}" = "$1" ] && echo "${f[$(($2 - 1))]}"
  done
}
goal() {  # goal, figure, unit, target: prints the row and whether the figure is within the target
  local verdict="not measured"
  if [ -n "$2" ]; then
    verdict=$(awk -v v="$2" -v t="$4" 'BEGIN { print (v + 0 <= t + 0) ? "met" : "not met" }')
  fi
  printf "%-52s %10s %-3s %10s %-3s  %s\n" "$1" "${2:--}" "$3" "<= $4" "$3" "$verdict"
}
echo
printf "%-52s %14s %14s  %s\n" goal figure target verdict
goal "1. tool end -> first grid page ($EVENTS events)" "$(figure "$WORK/large.out" "tool ended -> first grid page")" s 2
goal "1. Ctrl+End -> last event current" "$(figure "$WORK/large.out" "Ctrl+End -> last event current")" s 2
goal "1. double click -> first event's detail" "$(figure "$WORK/large.out" "double click -> first event's detail")" s 2
goal "1. call event edited: Run -> new value shown" "$(figure "$WORK/large.out" "Run -> new value shown")" s 2
goal "1. call event edited: Run -> re-validated, shown" "$(figure "$WORK/large.out" "Run -> re-validated and shown")" s 2
goal "1.   of which the window's, after the tool's end" "$(figure "$WORK/large.out" "tool ended -> re-validated and shown")" s 2
goal "1. edited again: Run -> new value shown" "$(figure "$WORK/large.out" "Run -> new value shown" 2)" s 2
goal "1. edited again: Run -> re-validated, shown" "$(figure "$WORK/large.out" "Run -> re-validated and shown" 2)" s 2
goal "1.   of which the window's, after the tool's end" "$(figure "$WORK/large.out" "tool ended -> re-validated and shown" 2)" s 2
goal "1. workbench peak (VmHWM)" "$(figure "$WORK/large.out" "workbench peak memory (VmHWM)")" MB 1024
for action in "Draw" "click on a call event of the grid" "detail window opened, clicked, closed" \
  "click on the tree's root (every error)" "error grid scrolled to its end" "click on the error grid's last row" \
  "switch to the small file" "switch back to the large file"; do
  goal "1. $action" "$(figure "$WORK/view.out" "$action")" s 2
done
goal "2. ten files: last tool end -> every file loaded" "$(figure "$WORK/ten.out" "last tool ended -> every file loaded")" s 2
goal "2. ten files: last tool end -> first grid page" "$(figure "$WORK/ten.out" "last tool ended -> first grid page")" s 2
goal "2. ten files: workbench peak (VmHWM)" "$(figure "$WORK/ten.out" "workbench peak memory (VmHWM)")" MB 1536
# The UPDATE's own time (its passes and the tables' save) where the round
# prints it, else the row's wall time, which holds the files' generation too.
update=$(sed -n 's/.* hits, \([0-9.]*\) s, tables saved in \([0-9.]*\) s.*/\1 \2/p' "$WORK/search.out" |
  awk '{ printf "%.2f", $1 + $2 }')
goal "3. search UPDATE over ten files: time" "${update:-$(row "search UPDATE, 10 x 100000" 2)}" s 15
goal "3. search UPDATE over ten files: peak" "$(row "search UPDATE, 10 x 100000" 4)" MB 500
ratios=$(grep -F "conversion / decode:" "$WORK/convert.out" 2>/dev/null | awk '{ print $NF }')
goal "4. qvconvert / decode, 100000 events" "$(echo "$ratios" | sed -n 1p)" x 2
goal "4. qvconvert / decode, $EVENTS events" "$(echo "$ratios" | sed -n 2p)" x 2
goal "5. -D -MV, $EVENTS events: wall" "$(row "qv12r15 -D -MV, $EVENTS events" 2)" s 20
