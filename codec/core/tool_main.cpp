// The main of every codec tool. Compiled once per tool, against that tool's
// generated ASN.1 tables; the runs come from the tool's own run sources.
#include "codec/core/entry.hpp"
#include "codec/core/tool_runs.hpp"

int main(int argc, char** argv) {
  return qv::codec::toolMain(argc, argv, qv::codec::toolRuns());
}
