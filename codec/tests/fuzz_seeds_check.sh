#!/usr/bin/env bash
# The fuzz targets' seeds of one tool: its generator writes files of the
# tool's own releases, and the tool decodes every one of them, so the encode
# seeds hold a decoded document for each; of the public samples (when they
# are there) those of the tool's kind are taken, and it decodes one at least.
#
#   fuzz_seeds_check.sh <tool> <generator> <samples folder> <work folder>
set -euo pipefail
TOOL="$1" GEN="$2" SAMPLES="$3" WORK="$4"
SEEDS="$WORK/seeds"
"$(dirname "${BASH_SOURCE[0]}")/../fuzz/fuzz_seeds.sh" encode "$TOOL" "$GEN" "$SAMPLES" "$SEEDS"

made=0
for f in "$SEEDS"/ber/generated_* "$SEEDS"/ber/edge_*; do
  [ -f "$f" ] || continue
  made=$((made + 1))
  name=$(basename "$f" .ber)
  if [ ! -s "$SEEDS/xml/$name" ]; then
    echo "$(basename "$TOOL") did not decode its generated seed $name" >&2
    exit 1
  fi
done
if [ "$made" -eq 0 ]; then echo "no generated seed was made" >&2; exit 1; fi

samples=0
if [ -d "$SAMPLES" ]; then
  for f in "$SEEDS"/ber/*; do
    name=$(basename "$f" .ber)
    case "$name" in generated_* | edge_*) continue ;; esac
    [ -s "$SEEDS/xml/$name" ] && samples=$((samples + 1))
  done
  if [ "$samples" -eq 0 ]; then
    echo "$(basename "$TOOL") decoded none of the sample seeds" >&2
    exit 1
  fi
fi
echo "$(basename "$TOOL") decoded its $made generated seeds and $samples sample seeds"
