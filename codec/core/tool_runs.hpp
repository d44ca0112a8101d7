#pragma once
// The decode and encode runs of the tool being built (per-tool sources).
#include "codec/core/entry.hpp"

namespace qv::codec {
ToolRuns toolRuns();
}
