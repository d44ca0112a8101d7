// The runs of a tool. Compiled per tool; the decode and encode runs come
// from their own per-tool sources.
#include "codec/core/tool_runs.hpp"

namespace qv::codec {

void runDecode(RunState& rs);  // decode_run_tool.cpp
void runEncode(RunState& rs);  // encode_run_tool.cpp

ToolRuns toolRuns() { return ToolRuns{runDecode, runEncode, QV_TOOL_NAME}; }

}  // namespace qv::codec
