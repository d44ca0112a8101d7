/*
 * Trims blanks from the ends of a text, and quotes a text as one command-line argument.
 */
#include "platform/text.hpp"

namespace qv {

std::string trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const size_t from = text.find_first_not_of(blanks);
  if (from == std::string_view::npos) return {};
  const size_t to = text.find_last_not_of(blanks);
  return std::string(text.substr(from, to - from + 1));
}

std::string quoteCommandArgument(std::string_view text) {
  size_t trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\') ++trailing;
  return "\"" + std::string(text) + std::string(trailing, '\\') + "\"";
}

}  // namespace qv
