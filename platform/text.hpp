#pragma once
// Small text helpers shared by the workbench's layers.
#include <string>
#include <string_view>

namespace qv {

// The text without the blanks, tabs and line ends (CR, LF) around it.
std::string trim(std::string_view text);

// The text in double quotes, written so that the Windows command-line rules
// (which the batch lines rely on, see qvcmd) read it back as it is: the
// backslashes just before the closing quote are doubled, so a folder ending
// in "\\" cannot turn that quote into a literal one. The text must hold no
// double quote: writers refuse such names before they get here.
std::string quoteCommandArgument(std::string_view text);

}  // namespace qv
