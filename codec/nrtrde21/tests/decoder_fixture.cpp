/*
 * Sets up a run state that validates and collects error rows in a document of its own, then
 * answers questions about those rows.
 */
#include "codec/nrtrde21/tests/decoder_fixture.hpp"

namespace qv::codec::nrtrde21::test {

using tinyxml2::XMLElement;

DecoderFixture::DecoderFixture() {
  rs.gToValidate = 1;
  rs.gToFormat = 0;  // the documents hold text already
  rs.gDocType = NRTRDE_FILE;
  rs.gFromVersion = "21";
  rs.gGenCedDataset = false;
  rs.gFileID = "3";
  // The name is NR, sender, recipient and sequence number; the three fields below must repeat its
  // parts, or valid headers fail the file-name rules.
  rs.gBERFilename = "NRAAAAABBBBB0000001";
  rs.gFilenameSender = "AAAAA";
  rs.gFilenameRecipient = "BBBBB";
  rs.gFileSeqNo = "0000001";
  XMLElement* packets = errors.NewElement("packets");
  errors.InsertEndChild(packets);
  // Both pointers lead into `errors`, which owns the nodes.
  rs.gERRRecordList = packets->InsertNewChildElement("ROWDATA");
  rs.gErrCountRow = packets->InsertNewChildElement("ROW");
}

dom::Element* DecoderFixture::load(const std::string& xml) {
  if (!doc.Parse(xml)) return nullptr;
  return doc.RootElement();
}

std::multiset<std::string> DecoderFixture::rowCodes() const {
  // A code raised twice stays in twice, so repeats can be checked.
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

}  // namespace qv::codec::nrtrde21::test
