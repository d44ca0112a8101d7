/*
 * Gives the decoder tests a run state whose error rows and counters live in a private document,
 * and the checks that several test suites share. A test builds the fixture, loads XML and calls a
 * decoder or rule; flags then appear on the decoded elements and rows in the error document. Two
 * further checks need no decoder: one compares the group tables with the list of raised codes, the
 * other looks up such codes in a METAVAL file.
 */
#include "codec/tap312/tests/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "codec/core/errors.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "codec/tap312/group_specs.hpp"

namespace qv::codec::test {

using tinyxml2::XMLElement;

// The decoder is built last, so that the run state it receives already points at live error
// elements.
DecoderFixture::DecoderFixture() {
  rs.gToValidate = 1;
  rs.gToFormat = 1;
  rs.gDocType = TAP_FILE;
  rs.gFileID = "7";
  rs.gBERFilename = "CDAAAAABBBBB00001";
  rs.gFilenameSender = "AAAAA";
  rs.gFilenameRecipient = "BBBBB";
  rs.gFileSeqNo = "00001";
  // Compared as text, a real stamp such as 20240301120000 sorts below all nines and above all
  // zeros, so the first one seen can replace both.
  rs.gEarliestCallTimeStamp = "99999999999999";
  rs.gLatestCallTimeStamp = "00000000000000";
  resetErrors();
  decoder = std::make_unique<Tap312Decoder>(rs);
}

// Clearing the document deletes the old rows, so the two members and their copies in the run state
// must be set anew together; a pointer kept from before dangles.
void DecoderFixture::resetErrors() {
  errors.Clear();
  XMLElement* root = errors.NewElement("packets");
  errors.InsertEndChild(root);
  errorRows = root->InsertNewChildElement("ROWDATA");
  countRow = root->InsertNewChildElement("ROW");
  countRow->SetAttribute("Fatal", 0);
  countRow->SetAttribute("Severe", 0);
  countRow->SetAttribute("Warning", 0);
  rs.gERRRecordList = errorRows;
  rs.gErrCountRow = countRow;
  rs.lgErrorSeqNo = 0;
}

int DecoderFixture::errorRowCount() const {
  int n = 0;
  for (const XMLElement* r = errorRows->FirstChildElement(); r; r = r->NextSiblingElement()) ++n;
  return n;
}

dom::Element* DecoderFixture::load(const std::string& xml) {
  if (!doc.Parse(xml)) return nullptr;
  return doc.RootElement();
}

// Event "gprsCall" and group "<a/>" parse as <gprsCall><a/></gprsCall>. An empty group also
// answers nullptr, but by then the base element has been set.
dom::Element* DecoderFixture::loadInEvent(const std::string& event, const std::string& group) {
  dom::Element* e = load("<" + event + ">" + group + "</" + event + ">");
  if (e == nullptr) return nullptr;
  rs.gBaseElement = e;
  rs.gCEDID = 1;
  return e->FirstChildElement();
}

void expectEventGroupFlags(const EventGroupCase& c) {
  DecoderFixture f;
  dom::Element* group = f.loadInEvent(c.event, c.xml);
  ASSERT_NE(group, nullptr);
  ((*f.decoder).*(c.decoder))(0, 0, 0, group);
  dom::Element* checked = *c.path ? at(group, c.path) : group;
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(flagsOf(checked), c.flags);
  // The second run gets the group as the first left it, with formatting off. The element is not
  // looked up again, so the decoder must keep it in place.
  f.rs.gToFormat = 0;
  ((*f.decoder).*(c.decoder))(0, 0, 0, group);
  EXPECT_EQ(flagsOf(checked), c.flags) << "(again)";
}

std::string printed(const tinyxml2::XMLNode* node) {
  tinyxml2::XMLPrinter printer;
  node->Accept(&printer);
  return printer.CStr();
}

std::string printed(const dom::Node* node) {
  if (const dom::Document* doc = node->ToDocument()) return printDocument(*doc);
  // A subtree is cloned into a document of its own because the printer takes whole documents.
  dom::Document copy;
  copy.InsertEndChild(node->DeepClone(&copy));
  return printDocument(copy);
}

}  // namespace qv::codec::test

namespace qv::codec::test {

namespace {
// Appends new elements without reusing existing ones: "a/b" adds a, then b inside it. An empty
// path adds nothing and answers the start element.
dom::Element* appendPath(dom::Element* from, const std::string& path) {
  std::stringstream steps(path);
  std::string step;
  while (std::getline(steps, step, '/')) from = from->InsertNewChildElement(step.c_str());
  return from;
}
}  // namespace

void expectEveryTableCodeListed(std::span<const GroupSpec* const> tables) {
  auto lastName = [](const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  };
  // Only the last path step is kept, so equal element names under different parents share one
  // entry per code.
  std::set<std::pair<std::string, std::string>> listed;  // element name, code
  for (const RaisedCode& r : raisedCodes())
    listed.insert({*r.element ? lastName(r.element) : lastName(r.base), r.code});
  for (const GroupSpec* g : tables) {
    for (const ChildSpec& c : g->children) {
      if (c.missing) {
        EXPECT_TRUE(listed.count({g->name, c.missing})) << g->name << " " << c.missing;
      }
      if (!c.ruleCodes) continue;
      std::stringstream codes(c.ruleCodes);
      std::string code;
      while (codes >> code) {
        // Rules whose code depends on the base element are listed where they can fire.
        const RuleCode r = parseRuleCode(code);
        const std::string element = r.below.empty() ? c.name : lastName(r.below);
        EXPECT_TRUE(listed.count({element, r.code})) << g->name << "/" << c.name << " " << code;
      }
    }
  }
}

int expectMetavalDescribes(const std::string& metavalPath, std::span<const RaisedCode> codes) {
  dom::Document metaval;
  if (!metaval.LoadFile(metavalPath)) {
    // A failed load answers 0, and an unlocated code is not counted, so callers can compare the
    // answer with the number of codes.
    ADD_FAILURE() << "cannot load " << metavalPath;
    return 0;
  }
  dom::Element* metaRoot = metaval.RootElement();
  EXPECT_STREQ(metaRoot->Name(), "DataInterChange");
  int checked = 0;
  for (const RaisedCode& r : codes) {
    // A decoded document in which the base and the element stand where the
    // decoders meet them: call events are the roots' children of split files.
    dom::Document scratch;
    const std::string base = r.base;
    // Searching backwards from position 0 is a starts-with test. "callEventDetails/gprsCall" gives
    // the root callEventDetails with gprsCall appended.
    const bool inSplitFile = base.rfind("callEventDetails/", 0) == 0;
    dom::Element* root = scratch.NewElement(inSplitFile ? "callEventDetails" : "DataInterChange");
    scratch.InsertEndChild(root);
    dom::Element* baseElement =
        appendPath(root, inSplitFile ? base.substr(std::strlen("callEventDetails/")) : base);
    dom::Element* element = *r.element ? appendPath(baseElement, r.element) : baseElement;
    dom::Element* node = LocateMetavalErrorNode(metaRoot, baseElement, element);
    if (node == nullptr) {
      ADD_FAILURE() << r.base << " | " << r.element;
      continue;
    }
    const std::string description = geErrDescrFromMetaValNode(node, r.code);
    // A description equal to the code itself counts as no description.
    EXPECT_NE(description, r.code) << r.base << " | " << r.element << " " << r.code;
    EXPECT_STREQ(node->Attribute(r.code), "Y") << r.base << " | " << r.element << " " << r.code;
    ++checked;
  }
  return checked;
}

}  // namespace qv::codec::test
