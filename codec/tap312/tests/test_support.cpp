#include "codec/tap312/tests/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "codec/core/packets.hpp"

namespace qv::codec::test {

using tinyxml2::XMLElement;

DecoderFixture::DecoderFixture() {
  rs.gToValidate = 1;
  rs.gToFormat = 1;
  rs.gDocType = TAP_FILE;
  rs.gFileID = "7";
  rs.gBERFilename = "CDAAAAABBBBB00001";
  rs.gFilenameSender = "AAAAA";
  rs.gFilenameRecipient = "BBBBB";
  rs.gFileSeqNo = "00001";
  rs.gEarliestCallTimeStamp = "99999999999999";
  rs.gLatestCallTimeStamp = "00000000000000";
  resetErrors();
  decoder = std::make_unique<Tap312Decoder>(rs);
}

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

XMLElement* DecoderFixture::load(const std::string& xml) {
  doc.Clear();
  if (doc.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS) return nullptr;
  return doc.RootElement();
}

XMLElement* DecoderFixture::loadInEvent(const std::string& event, const std::string& group) {
  XMLElement* e = load("<" + event + ">" + group + "</" + event + ">");
  if (e == nullptr) return nullptr;
  rs.gBaseElement = e;
  rs.gCEDID = 1;
  return e->FirstChildElement();
}

std::set<std::string> flagsOf(const XMLElement* e) {
  std::set<std::string> flags;
  if (e == nullptr) return flags;
  for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const char* n = a->Name();
    const bool prefix = std::strncmp(n, "fe", 2) == 0 || std::strncmp(n, "se", 2) == 0 ||
                        std::strncmp(n, "wa", 2) == 0 || std::strncmp(n, "mi", 2) == 0;
    if (prefix && n[2] >= '0' && n[2] <= '9') flags.insert(n);
  }
  return flags;
}

XMLElement* at(XMLElement* from, const std::string& path) {
  XMLElement* e = from;
  std::stringstream steps(path);
  std::string step;
  while (e && std::getline(steps, step, '/')) e = e->FirstChildElement(step.c_str());
  return e;
}

std::string printed(const tinyxml2::XMLNode* node) {
  tinyxml2::XMLPrinter printer;
  node->Accept(&printer);
  return printer.CStr();
}

}  // namespace qv::codec::test

namespace qv::codec::test {
std::string hex(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : text) {
    if (!out.empty()) out += ' ';
    out += digits[ch >> 4];
    out += digits[ch & 15];
  }
  return out;
}
}  // namespace qv::codec::test

namespace qv::codec::test {

void expectGoldenIn(const std::string& folder, const std::string& actual, const std::string& name) {
  const std::string path = folder + "/" + name;
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, readFile(path)) << "differs from " << path;
}

void collectFlags(const tinyxml2::XMLElement* e, std::map<std::string, int>& out) {
  for (const std::string& f : flagsOf(e)) ++out[std::string(e->Name()) + " " + f];
  for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    collectFlags(c, out);
}

}  // namespace qv::codec::test
