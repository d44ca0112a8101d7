#pragma once
// A run state with error packets, a document to decode and the 3.12 decoder.
#include <tinyxml2.h>

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tap312_decoder.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::test {

struct DecoderFixture {
  DecoderFixture();

  RunState rs;
  tinyxml2::XMLDocument errors;  // error-list and error-count packets
  tinyxml2::XMLElement* errorRows = nullptr;
  tinyxml2::XMLElement* countRow = nullptr;
  tinyxml2::XMLDocument doc{true, tinyxml2::PRESERVE_WHITESPACE};
  std::unique_ptr<Tap312Decoder> decoder;

  // Parses `xml` into `doc`; answers the root element.
  tinyxml2::XMLElement* load(const std::string& xml);
  // Parses a group inside a call event of that name, which becomes the base
  // element of call event 1; answers the group (nullptr when it does not parse).
  tinyxml2::XMLElement* loadInEvent(const std::string& event, const std::string& group);
  // Clears the error rows and counters, as a new run does.
  void resetErrors();
  int errorRowCount() const;
};

// The error flags on an element ("fe30", "se101" ...).
std::set<std::string> flagsOf(const tinyxml2::XMLElement* e);
// The element at a "/"-separated path below `from` (first match per step).
tinyxml2::XMLElement* at(tinyxml2::XMLElement* from, const std::string& path);
// The document printed, for comparisons.
std::string printed(const tinyxml2::XMLNode* node);
using qv::testfiles::readFile;

// Compares `actual` with the golden file `name` in `folder`; with
// QV_UPDATE_GOLDEN set in the environment it rewrites the golden file instead.
void expectGoldenIn(const std::string& folder, const std::string& actual, const std::string& name);

// A document loaded from a file.
struct Loaded {
  explicit Loaded(const std::string& path) { ok = doc.LoadFile(path.c_str()) == 0; }
  tinyxml2::XMLElement* root() { return doc.RootElement(); }
  tinyxml2::XMLDocument doc;
  bool ok = false;
};

// Checks that the METAVAL file describes every code, found the way the error
// model finds it (by the base element and the element in error); answers the
// number of codes checked.
int expectMetavalDescribes(const std::string& metavalPath, std::span<const RaisedCode> codes);

// Every error flag in a subtree, counted as "element code".
void collectFlags(const tinyxml2::XMLElement* e, std::map<std::string, int>& out);

}  // namespace qv::codec::test

namespace qv::codec::test {
// The dump form of a text: its characters as upper-case hexadecimal pairs.
std::string hex(const std::string& text);
}  // namespace qv::codec::test
