#pragma once
// A run state with error packets, a document to decode and the 3.12 decoder.
#include <tinyxml2.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tap312_decoder.hpp"
#include "codec/testkit/decoded_files.hpp"
#include "codec/testkit/text_checks.hpp"
#include "codec/testkit/xer.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::test {

struct DecoderFixture {
  DecoderFixture();

  RunState rs;
  tinyxml2::XMLDocument errors;  // error-list and error-count packets
  tinyxml2::XMLElement* errorRows = nullptr;
  tinyxml2::XMLElement* countRow = nullptr;
  dom::Document doc;           // the document the decoders work on
  tinyxml2::XMLDocument list;  // the decode list, for entries
  std::unique_ptr<Tap312Decoder> decoder;

  // An entry of the decode list ("mainfile", "splitfile"), not yet linked.
  tinyxml2::XMLElement* newEntry(const char* name) { return list.NewElement(name); }

  // Parses `xml` into `doc`; answers the root element.
  dom::Element* load(const std::string& xml);
  // Parses a group inside a call event of that name, which becomes the base
  // element of call event 1; answers the group (nullptr when it does not parse).
  dom::Element* loadInEvent(const std::string& event, const std::string& group);
  // Clears the error rows and counters, as a new run does.
  void resetErrors();
  int errorRowCount() const;
};

using testkit::at;
using testkit::collectFlags;
using testkit::flagsOf;
// The document printed, for comparisons.
std::string printed(const tinyxml2::XMLNode* node);
// A decoder's document (or a subtree of it) printed as tinyxml2 prints it.
std::string printed(const dom::Node* node);
using qv::testfiles::readFile;

// Compares `actual` with the golden file `name` in `folder` (QV_UPDATE_GOLDEN rewrites it).
using testkit::expectGolden;

// A document loaded from a file.
struct Loaded {
  explicit Loaded(const std::string& path) { ok = doc.LoadFile(path.c_str()) == 0; }
  tinyxml2::XMLElement* root() { return doc.RootElement(); }
  tinyxml2::XMLDocument doc;
  bool ok = false;
};

// A group decoded by the 3.12 decoder inside a call event, and the flags an
// element of it holds then, and again after a second run over the decoded
// group (a second run must leave the same flags).
struct EventGroupCase {
  const char* label;
  const char* event;  // the call event the group sits in (the base element)
  GroupDecoder decoder;
  const char* xml;   // the group
  const char* path;  // element whose flags are checked ("" for the group)
  std::set<std::string> flags;
};
inline void PrintTo(const EventGroupCase& c, std::ostream* os) { *os << c.label; }
void expectEventGroupFlags(const EventGroupCase& c);

// Checks that every code the tables name (the missing items and the rules of
// their children) is listed with its element among the raised codes, so
// that the METAVAL check covers it.
void expectEveryTableCodeListed(std::span<const GroupSpec* const> tables);

// Checks that the METAVAL file describes every code, found the way the error
// model finds it (by the base element and the element in error); answers the
// number of codes checked.
int expectMetavalDescribes(const std::string& metavalPath, std::span<const RaisedCode> codes);

}  // namespace qv::codec::test

namespace qv::codec::test {
// The dump form of a text: its characters as upper-case hexadecimal pairs.
using testkit::hex;
}  // namespace qv::codec::test
