#include "codec/nrtrde21/tests/decoder_fixture.hpp"

#include <sstream>

namespace qv::codec::nrtrde21::test {

using tinyxml2::XMLElement;

DecoderFixture::DecoderFixture() {
  rs.gToValidate = 1;
  rs.gToFormat = 0;  // the documents hold text already
  rs.gDocType = NRTRDE_FILE;
  rs.gFromVersion = "21";
  rs.gGenCedDataset = false;
  rs.gFileID = "3";
  rs.gBERFilename = "NRAAAAABBBBB0000001";
  rs.gFilenameSender = "AAAAA";
  rs.gFilenameRecipient = "BBBBB";
  rs.gFileSeqNo = "0000001";
  XMLElement* packets = errors.NewElement("packets");
  errors.InsertEndChild(packets);
  rs.gERRRecordList = packets->InsertNewChildElement("ROWDATA");
  rs.gErrCountRow = packets->InsertNewChildElement("ROW");
}

XMLElement* DecoderFixture::load(const std::string& xml) {
  doc.Clear();
  if (doc.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS) return nullptr;
  return doc.RootElement();
}

std::multiset<std::string> DecoderFixture::rowCodes() const {
  std::multiset<std::string> codes;
  for (const XMLElement* r = rs.gERRRecordList->FirstChildElement(); r; r = r->NextSiblingElement())
    codes.insert(r->Attribute("ErrorCode"));
  return codes;
}

const XMLElement* DecoderFixture::rowOf(const std::string& code) const {
  for (const XMLElement* r = rs.gERRRecordList->FirstChildElement(); r; r = r->NextSiblingElement())
    if (code == r->Attribute("ErrorCode")) return r;
  return nullptr;
}

std::set<std::string> flagsOf(const XMLElement* e) {
  std::set<std::string> flags;
  if (e == nullptr) return flags;
  for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const std::string name = a->Name();
    const std::string prefix = name.substr(0, 2);
    const bool code = (prefix == "fe" || prefix == "se" || prefix == "wa") &&
                      name.find("Count") == std::string::npos;
    if (code && std::string(a->Value()) == "Y") flags.insert(name);
  }
  return flags;
}

std::map<std::string, int> flagsBelow(const XMLElement* e) {
  std::map<std::string, int> out;
  for (const std::string& f : flagsOf(e)) ++out[std::string(e->Name()) + " " + f];
  for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    for (const auto& [key, n] : flagsBelow(c)) out[key] += n;
  return out;
}

XMLElement* at(XMLElement* from, const std::string& path) {
  XMLElement* e = from;
  std::stringstream steps(path);
  std::string step;
  while (e && std::getline(steps, step, '/')) e = e->FirstChildElement(step.c_str());
  return e;
}

}  // namespace qv::codec::nrtrde21::test
