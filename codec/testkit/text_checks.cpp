/*
 * Compares a tool's output texts with what a test expects and edits decoded files in place by
 * regular expression, reading and writing whole files through the shared test helpers.
 */
#include "codec/testkit/text_checks.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "platform/tests/test_files.hpp"

namespace qv::codec::testkit {

using qv::testfiles::readFile;
using qv::testfiles::writeFile;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string bytesHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, since a negative char would index before the digits; byte E9 gives "e9".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string withoutAbsidx(const std::string& xml) {
  static const std::regex absidx(" absidx=\"[0-9]+\"");
  return std::regex_replace(xml, absidx, "");
}

void expectGolden(const std::string& folder, const std::string& actual, const std::string& name) {
  const std::string path = folder + "/" + name;
  // Even an empty value counts as set.
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    writeFile(path, actual);
    return;
  }
  EXPECT_EQ(actual, readFile(path)) << "differs from " << path;
}

void edit(const std::string& file, const std::string& pattern, const std::string& replacement) {
  const std::string xml = readFile(file);
  const std::string changed = std::regex_replace(xml, std::regex(pattern), replacement,
                                                 std::regex_constants::format_first_only);
  // Also fails when the replacement equals the matched text; the file then stays as it was.
  ASSERT_NE(changed, xml) << pattern;
  writeFile(file, changed);
}

void setText(const std::string& file, const std::string& element, const std::string& value) {
  // Two-digit group numbers keep a value's leading digit apart: "$01" followed by "5" is group 1
  // and then 5, where "$15" would mean group 15.
  edit(file, "(<" + element + "\\b[^>]*>)[^<]*(</" + element + ">)", "$01" + value + "$02");
}

}  // namespace qv::codec::testkit
