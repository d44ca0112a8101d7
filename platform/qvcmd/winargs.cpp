/*
 * Cuts a command line into words in one pass. One position is handed by reference from helper to
 * helper, so each starts where the last one stopped. The first word goes through the simpler
 * program-name rules, each later one through the backslash and quote rules.
 */
#include "platform/qvcmd/winargs.hpp"

namespace qv::cmd {
namespace {

bool isArgumentSeparator(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(std::string_view line, size_t& pos) {
  while (pos < line.size() && isArgumentSeparator(line[pos])) ++pos;
}

std::string readProgramName(std::string_view line, size_t& pos) {
  std::string word;
  bool quoted = false;
  while (pos < line.size() && (quoted || !isArgumentSeparator(line[pos]))) {
    if (line[pos] == '"') quoted = !quoted;
    else word += line[pos];
    ++pos;
  }
  return word;
}

std::string readArgument(std::string_view line, size_t& pos) {
  std::string word;
  bool quoted = false;
  while (pos < line.size()) {
    size_t backslashes = 0;
    while (pos < line.size() && line[pos] == '\\') {
      ++backslashes;
      ++pos;
    }
    // In a\\\"b the run is 3 backslashes: 3 / 2 = 1 is written and the odd one makes the quote
    // literal, giving a\"b.
    if (pos < line.size() && line[pos] == '"') {
      word.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        word += '"';
      } else if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
        word += '"';
        ++pos;
      } else {
        quoted = !quoted;
      }
      ++pos;
      continue;
    }
    word.append(backslashes, '\\');
    // Tested only after the backslashes are written, so a word ending in them keeps them.
    if (pos >= line.size() || (!quoted && isArgumentSeparator(line[pos]))) break;
    word += line[pos++];
  }
  return word;
}

}  // namespace

std::vector<std::string> splitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> words;
  size_t pos = 0;
  skipBlanks(line, pos);
  if (pos >= line.size()) return words;
  words.push_back(readProgramName(line, pos));
  for (;;) {
    skipBlanks(line, pos);
    if (pos >= line.size()) break;
    words.push_back(readArgument(line, pos));
  }
  return words;
}

}  // namespace qv::cmd
