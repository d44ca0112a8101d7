#!/usr/bin/env bash
# Makes the seed corpus of a codec tool's fuzz targets and runs one of them.
#
#   fuzz_run.sh <decode|encode> <fuzzer> <tool> <generator> <samples folder> <work folder> [libFuzzer options...]
#
# Decode seeds: small files from the generator (plain and with edge values)
# and the public samples of the tool's kind. Encode seeds: each decode seed
# decoded by the tool itself, its decoded document followed by the split mark
# and its first CED split file. The seeds are made afresh in the work folder
# on every call; the corpus the fuzzer grows is kept there too, so a long run
# can go on from where it stopped. Without options the fuzzer runs the seeds
# and mutations of them up to 1,000 runs: the smoke run of the tests.
set -euo pipefail
MODE="$1" FUZZER="$2" TOOL="$3" GEN="$4" SAMPLES="$5" WORK="$6"
shift 6
if [ $# -eq 0 ]; then set -- -runs=1000; fi

SEEDS="$WORK/seeds-$MODE" CORPUS="$WORK/corpus-$MODE"
rm -rf "$SEEDS" "$WORK/decode-run"
mkdir -p "$SEEDS/ber" "$CORPUS"

case "$TOOL" in
  qvnrtrde*) kind=NRT; pattern='nrt_*.ber' ;;
  *) kind=TAP; pattern='[rt]ap_*.ber' ;;
esac

"$GEN" 3 "$SEEDS/ber/generated_3.ber" >/dev/null
if [ "$kind" = TAP ]; then "$GEN" 12 "$SEEDS/ber/edge_12.ber" --edge-values >/dev/null; fi
if [ -d "$SAMPLES" ]; then
  for f in "$SAMPLES"/$pattern; do [ -f "$f" ] && cp "$f" "$SEEDS/ber/"; done
fi

if [ "$MODE" = encode ]; then
  # The tool's own decoded documents, written as the workbench has it write them.
  run="$WORK/decode-run"
  mkdir -p "$run/src" "$run/data/tmp/1" "$run/data/bin"
  bin="$(dirname "$TOOL")"
  cp "$bin"/metaval*.xml "$run/data/tmp/1/" 2>/dev/null || true
  ln -sf "$bin/unber" "$run/data/bin/unber"
  mkdir -p "$SEEDS/xml"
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
  seeds="$SEEDS/xml"
else
  seeds="$SEEDS/ber"
fi

if [ -z "$(ls -A "$seeds")" ]; then echo "no seeds were made for $MODE" >&2; exit 1; fi
# Findings go to the work folder, not to whatever folder the run started in.
"$FUZZER" -artifact_prefix="$WORK/" "$@" "$CORPUS" "$seeds"
