#pragma once
// The line that parts an encode fuzzer's input into the edited document and
// the text of its CED split file; the seed maker writes it between the two.
#include <string_view>

namespace qv::codec::fuzz {
inline constexpr std::string_view kSplitMark = "\n<!--QV-FUZZ-SPLIT-FILE-->\n";
}
