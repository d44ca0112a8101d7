#pragma once
// Small text helpers shared by the workbench's layers.
#include <string>
#include <string_view>

namespace qv {

// The text without the blanks, tabs and line ends (CR, LF) around it.
std::string trim(std::string_view text);

}  // namespace qv
