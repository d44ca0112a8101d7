#pragma once
// Checks on the texts a tool wrote, and the edits a test makes to a decoded
// file as a user would before encoding it.
#include <string>

namespace qv::codec::testkit {

bool has(const std::string& text, const std::string& part);
// Bytes as lower-case hexadecimal pairs, so that two files that differ show where.
std::string bytesHex(const std::string& bytes);
// A saved document without its "absidx" numbers (they start from the clock).
std::string withoutAbsidx(const std::string& xml);

// Compares `actual` with the golden file `name` in `folder`; with
// QV_UPDATE_GOLDEN set in the environment it rewrites the golden file instead.
void expectGolden(const std::string& folder, const std::string& actual, const std::string& name);

// Replaces the first match of `pattern` in a saved document; fails the test
// when nothing matches.
void edit(const std::string& file, const std::string& pattern, const std::string& replacement);
// Replaces the text of the first element of that name in a saved document.
void setText(const std::string& file, const std::string& element, const std::string& value);

}  // namespace qv::codec::testkit
