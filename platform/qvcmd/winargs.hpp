#pragma once
// Splitting a command line into arguments the way a Windows program's C run
// time does, because the batch lines this system writes rely on those rules
// (key="value with blanks" arrives as one argument without its quotes).
#include <string>
#include <string_view>
#include <vector>

namespace qv::cmd {

// Splits a whole command line: the first word is the program name, the rest
// are its arguments.
//
// Program name: up to the first blank or tab outside double quotes; every
// double quote only switches quoting and is removed; backslashes are plain.
//
// Arguments, separated by blanks or tabs outside double quotes:
// - 2n backslashes before a double quote give n backslashes, and the quote
//   switches quoting;
// - 2n+1 backslashes before a double quote give n backslashes and a literal
//   double quote;
// - backslashes not before a double quote stay as they are;
// - inside quotes, two double quotes in a row give one literal double quote
//   and quoting goes on.
// An empty line gives no words; `""` gives one empty argument.
std::vector<std::string> splitWindowsCommandLine(std::string_view line);

}  // namespace qv::cmd
