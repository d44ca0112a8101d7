#!/usr/bin/env bash
# Makes the seed corpus of a codec tool's fuzz targets and runs one of them.
#
#   fuzz_run.sh <decode|convert|validate|encode> <fuzzer> <tool> <generator> <samples folder> <work folder> [libFuzzer options...]
#
# The seeds (fuzz_seeds.sh: the generator's small files and the public
# samples, decoded by the tool itself for the validate and encode runs) are made afresh in the
# work folder on every call; the corpus the fuzzer grows is kept there too,
# so a long run can go on from where it stopped. Without options the fuzzer runs the seeds
# and mutations of them up to 1,000 runs: the smoke run of the tests.
set -euo pipefail
MODE="$1" FUZZER="$2" TOOL="$3" GEN="$4" SAMPLES="$5" WORK="$6"
shift 6
if [ $# -eq 0 ]; then set -- -runs=1000; fi

CORPUS="$WORK/corpus-$MODE"
mkdir -p "$CORPUS"
# A conversion starts from the source file, as a decode does.
seed_mode=$MODE
if [ "$MODE" = convert ]; then seed_mode=decode; fi
SEEDS="$WORK/seeds-$seed_mode"
"$(dirname "${BASH_SOURCE[0]}")/fuzz_seeds.sh" "$seed_mode" "$TOOL" "$GEN" "$SAMPLES" "$SEEDS"
if [ "$seed_mode" = decode ]; then seeds="$SEEDS/ber"; else seeds="$SEEDS/xml"; fi

if [ -z "$(ls -A "$seeds")" ]; then echo "no seeds were made for $MODE" >&2; exit 1; fi
# Findings go to the work folder, not to whatever folder the run started in.
"$FUZZER" -artifact_prefix="$WORK/" "$@" "$CORPUS" "$seeds"
