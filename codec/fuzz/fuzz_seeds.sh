#!/usr/bin/env bash
# Makes the seed corpus of a codec tool's fuzz targets.
#
#   fuzz_seeds.sh <decode|validate|encode> <tool> <generator> <samples folder> <seeds folder>
#
# Decode seeds (<seeds folder>/ber): small files from the tool's generator,
# one for each release the generator writes (and one with edge values where
# it has them), and the public samples of the tool's kind. Validate and
# encode seeds (<seeds folder>/xml): each decode seed decoded by the tool
# itself, its decoded document alone and followed by the split mark and its
# first CED split file. The seeds folder is made afresh.
set -euo pipefail
MODE="$1" TOOL="$2" GEN="$3" SAMPLES="$4" SEEDS="$5"

rm -rf "$SEEDS"
mkdir -p "$SEEDS/ber"

# The tool and the generator are paths: their names decide.
case "$(basename "$TOOL")" in
  qvnrtrde*) kind=NRT; pattern='nrt_*.ber' ;;
  *) kind=TAP; pattern='[rt]ap_*.ber' ;;
esac

# What each generator takes after <events> <output file>.
generate() {  # name, events, extra arguments...
  local name="$1" events="$2"
  shift 2
  "$GEN" "$events" "$SEEDS/ber/$name.ber" "$@" >/dev/null
}
case "$(basename "$GEN")" in
  qv_bench_gen_tap312 | qv_bench_gen_tap311)
    generate generated_3 3
    generate edge_12 12 --edge-values ;;
  qv_bench_gen_tap49)  # releases 3.09 and 3.04
    generate generated_309 3 9
    generate generated_304 3 4 ;;
  qv_bench_gen_tap123)  # releases 3.01 to 3.03
    generate generated_301 3 1
    generate generated_302 3 2
    generate generated_303 3 3 ;;
  *) generate generated_3 3 ;;
esac
if [ -d "$SAMPLES" ]; then
  for f in "$SAMPLES"/$pattern; do [ -f "$f" ] && cp "$f" "$SEEDS/ber/"; done
fi

[ "$MODE" != decode ] || exit 0

# The tool's own decoded documents, written as the workbench has it write them.
run="$SEEDS/decode-run"
mkdir -p "$run/src" "$run/data/tmp/1" "$run/data/bin" "$SEEDS/xml"
bin="$(dirname "$TOOL")"
cp "$bin"/metaval*.xml "$run/data/tmp/1/" 2>/dev/null || true
ln -sf "$bin/unber" "$run/data/bin/unber"
for f in "$SEEDS"/ber/*; do
  name=$(basename "$f" .ber)
  cp "$f" "$run/src/$name"
  td=$kind
  if [ "${name#rap_}" != "$name" ]; then td=RAP; fi
  "$TOOL" -D "FROMFILE=$name" FILEID=1 "FROMTD=$td" "SPATH=$run/src" "DPATH=$run/data/tmp/1" \
    INSTANCE=1 "DATAPATH=$run/data" >/dev/null 2>&1 || true
  rm -f "$run/data/tmp/1/decode_1.xml"
  doc="$run/data/tmp/1/$name.xml"
  [ -f "$doc" ] || continue
  cp "$doc" "$SEEDS/xml/$name"
  split="$run/data/tmp/1/${name}_ced_split_1.xml"
  if [ -f "$split" ]; then
    { cat "$doc"; printf '\n<!--QV-FUZZ-SPLIT-FILE-->\n'; cat "$split"; } > "$SEEDS/xml/$name.split"
  fi
done
rm -rf "$run"
