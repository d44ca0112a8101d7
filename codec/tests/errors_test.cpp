/*
 * Builds small XML documents in memory, passes their elements to errorOn and reads back what it
 * leaves behind: rows in the error list, totals on a counter row, and per-block counters on the
 * decoded elements. One RunState goes with each run, and the texts of the messages come from a
 * METAVAL document looked up by error code. The golden test covers the whole path up to the saved
 * file, while the others cover missing packets, the names that count as blocks, and values that
 * XML or the column width cannot take as they are.
 */
#include "codec/core/errors.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/xml_dom.hpp"
#include "platform/tests/test_files.hpp"

using namespace qv::codec;

namespace {

using qv::testfiles::readFile;

// Each message is the text of a child named after the error code, inside an element that carries
// the same code as an attribute with "Y". The wa100 child is empty, which gives the case of a code
// that is known but has no text; mi7 and xx5, used further down, have no entry at all.
const char* kMetaval =
    "<DataInterChange>"
    "<transferBatch fe30=\"Y\"><fe30>Mandatory item Batch Control Info missing within group.</fe30>"
    "<batchControlInfo fe31=\"Y\"><fe31>Mandatory item Sender missing within group.</fe31>"
    "<sender fe100=\"Y\">ABCDE<fe100>Sender not a valid PLMN code.</fe100></sender>"
    "<recipient wa100=\"Y\">ABCDE<wa100></wa100></recipient>"
    "</batchControlInfo>"
    "<callEventDetails><mobileOriginatedCall><basicCallInformation>"
    "<chargeableSubscriber se30=\"Y\"><se30>Mandatory item Chargeable Subscriber missing.</se30>"
    "</chargeableSubscriber></basicCallInformation></mobileOriginatedCall></callEventDetails>"
    "</transferBatch></DataInterChange>";

// The recipient holds FGHIJ here but ABCDE in METAVAL, so a row that took its value from the wrong
// document would differ from the golden file.
const char* kDecoded =
    "<DataInterChange><transferBatch><batchControlInfo><sender>ABCDE</sender>"
    "<recipient>FGHIJ</recipient></batchControlInfo></transferBatch></DataInterChange>";

// The root is callEventDetails itself, with no transfer batch above it, and each level below
// repeats the number 1001 that the test passes as ced.
const char* kSplit =
    "<callEventDetails dummy=\"N\"><mobileOriginatedCall ced=\"1001\"><basicCallInformation "
    "ced=\"1001\">"
    "<chargeableSubscriber ced=\"1001\"><simChargeableSubscriber/></chargeableSubscriber>"
    "</basicCallInformation></mobileOriginatedCall></callEventDetails>";

}  // namespace

// One run's error rows against a golden "_ERR.xml", with the counters they raise.
TEST(Errors, RowsMatchGolden) {
  dom::Document metaval, decoded, split;
  ASSERT_TRUE(metaval.Parse(kMetaval));
  ASSERT_TRUE(decoded.Parse(kDecoded));
  ASSERT_TRUE(split.Parse(kSplit));

  tinyxml2::XMLDocument errList, errCount;
  auto* listPacket = errList.NewElement("DATAPACKET");
  errList.InsertEndChild(listPacket);
  // The structure goes in ahead of ROWDATA because the saved text is compared whole with the
  // golden file, where the order of siblings counts.
  genERRListStructure(listPacket);
  auto* rows = listPacket->InsertNewChildElement("ROWDATA");
  auto* countPacket = errCount.NewElement("DATAPACKET");
  errCount.InsertEndChild(countPacket);
  auto* countRow = countPacket->InsertNewChildElement("ROWDATA")->InsertNewChildElement("ROW");
  // Three counters start at 0, but Missing is left out: the mi7 call has to bring it into being,
  // and it is expected to read 1 afterwards.
  countRow->SetAttribute("Fatal", 0);
  countRow->SetAttribute("Severe", 0);
  countRow->SetAttribute("Warning", 0);

  // The same RunState serves all seven calls, so anything errorOn keeps in it carries over to the
  // next row. Reordering the calls can therefore change more than the order of the rows.
  RunState rs;
  auto* tb = decoded.RootElement()->FirstChildElement("transferBatch");
  auto* bci = tb->FirstChildElement("batchControlInfo");
  auto* sender = bci->FirstChildElement("sender");
  auto* recipient = bci->FirstChildElement("recipient");
  // The base for the split case is the single call event, not the file's root, so the severe error
  // is counted on mobileOriginatedCall.
  auto* moc = split.RootElement()->FirstChildElement();
  auto* subscriber = moc->FirstChildElement()->FirstChildElement("chargeableSubscriber");
  // Every call must answer "Y", even the one whose code has no known severity, since callers get
  // the flag text in any case.
  auto on = [&](int gp, int p, int pos, dom::Element* base, dom::Element* e, const char* code,
                long ced, const char* value) {
    EXPECT_STREQ(errorOn(rs, rows, countRow, metaval.RootElement(), "CDAAAAABBBBB00001", "7", gp, p,
                         pos, base, e, code, ced, value),
                 "Y");
  };
  // Capturing starts before the first call, so the comparison below also proves that the six calls
  // with a known severity print nothing.
  testing::internal::CaptureStdout();
  on(-1, -1, 0, tb, tb, "fe30", -1, "");              // the block itself
  on(-1, 0, 0, tb, bci, "fe31", -1, "");              // directly under the block, a group
  on(0, 0, 0, tb, sender, "fe100", -1, "");           // a leaf: its own text is the value
  on(0, 0, 1, tb, recipient, "wa100", -1, "FGHIJ!");  // a value given; empty METAVAL text
  on(0, 0, 0, moc, subscriber, "se30", 1001, "");     // inside a call event of a split file
  on(0, 0, 0, tb, sender, "mi7", -1, "");             // the first missing error
  on(0, 0, 0, tb, sender, "xx5", -1, "");             // no such severity
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "\nWarning: Invalid error code: xx5 for sender\n");

  // The first two letters of the code choose the counter: fe30, fe31 and fe100 make 3 fatal, se30
  // makes 1 severe, wa100 1 warning and mi7 1 missing. That is six of the seven calls; xx5 raises
  // none of them.
  EXPECT_EQ(countRow->IntAttribute("Fatal"), 3);
  EXPECT_EQ(countRow->IntAttribute("Severe"), 1);
  EXPECT_EQ(countRow->IntAttribute("Warning"), 1);
  EXPECT_EQ(countRow->IntAttribute("Missing"), 1);
  // The same prefix names the attribute on the base element passed in, not on the element in
  // error: fe100 was reported on sender, yet transferBatch holds the count.
  EXPECT_EQ(tb->IntAttribute("feCount"), 3);
  EXPECT_EQ(tb->IntAttribute("miCount"), 1);
  EXPECT_EQ(moc->IntAttribute("seCount"), 1);

  std::string path = ::testing::TempDir() + "errors_test_ERR.xml";
  ASSERT_TRUE(savePacket(errList, path));
  // A difference here does not end the test, so the temporary file is still removed.
  EXPECT_EQ(readFile(path), readFile(QV_TEST_DATA "/errors_golden_ERR.xml"));
  std::remove(path.c_str());
}

// Without the packets nothing is written or counted, and the flag text is still "Y".
TEST(Errors, NoPacketsNoRows) {
  dom::Document decoded;
  decoded.Parse(kDecoded);
  RunState rs;
  auto* tb = decoded.RootElement()->FirstChildElement();
  EXPECT_STREQ(errorOn(rs, nullptr, nullptr, nullptr, "f", "1", -1, -1, 0, tb, tb, "fe30", -1, ""),
               "Y");
  EXPECT_EQ(tb->Attribute("feCount"), nullptr);
  EXPECT_EQ(rs.lgErrorSeqNo, 0);

  // Without METAVAL the description ends with the bare code.
  std::string desc = getErrorDescription(rs, nullptr, "1", tb, tb, nullptr, "fe30", "fe", "30", -1);
  // The path lists the ancestors from the root down, joined by dots; "fe" turns into "Fatal Error"
  // and "30" is the number after it.
  EXPECT_EQ(desc, "transferBatch: Fatal Error 30 at DataInterChange.transferBatch {fe30}");
}

TEST(Errors, BlockNames) {
  for (const char* name :
       {"DataInterChange", "transferBatch", "notification", "callEventDetails", "Nrtrde",
        "CallEventList", "RapDataInterChange", "returnBatch", "acknowledgement"})
    EXPECT_TRUE(elementIsBase(name)) << name;
  // The comparison is case-sensitive, and having children does not make an element a block.
  EXPECT_FALSE(elementIsBase("TransferBatch"));
  EXPECT_FALSE(elementIsBase("batchControlInfo"));
}

// A rule's value with octets XML cannot carry shows as hexadecimal text, and
// texts cut to the column width never end inside a UTF-8 character: the
// error list stays well-formed XML.
TEST(Errors, RowValuesStayWellFormed) {
  dom::Document decoded;
  // 200 three-byte characters: 600 bytes, cut to the 512 of the column.
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "\xE2\x82\xAC";
  // The long text sits in sender, so a call with an empty value takes it as the field value, as
  // for any leaf.
  decoded.Parse("<DataInterChange><transferBatch><batchControlInfo><sender>" + longText +
                "</sender></batchControlInfo></transferBatch></DataInterChange>");
  auto* tb = decoded.RootElement()->FirstChildElement();
  auto* sender = tb->FirstChildElement()->FirstChildElement();
  tinyxml2::XMLDocument errList;
  auto* rows = errList.NewElement("ROWDATA");
  errList.InsertEndChild(rows);
  RunState rs;
  // The explicit length of 4 keeps the zero octet, at which a plain C string would end. The octets
  // 41 01 00 42 must then show as 41010042. Rows are given without a counter row, so the list has
  // to be written even when nothing can be counted.
  errorOn(rs, rows, nullptr, nullptr, "f", "1", 0, 0, 0, tb, sender, "fe100", -1,
          std::string("A\x01\0B", 4));
  errorOn(rs, rows, nullptr, nullptr, "f", "1", 0, 0, 0, tb, sender, "fe100", -1, "");
  auto* first = rows->FirstChildElement("ROW");
  EXPECT_NE(std::string(first->Attribute("ErrorDesc")).find("sender(41010042)"), std::string::npos)
      << first->Attribute("ErrorDesc");
  for (auto* row = first; row; row = row->NextSiblingElement("ROW")) {
    for (const char* column : {"FieldValue", "ErrorDesc"}) {
      const char* text = row->Attribute(column);
      // A column may be absent from a row; the checks apply to those that are there.
      if (!text) continue;
      const std::string value = text;
      EXPECT_LE(value.size(), 512u);
      EXPECT_TRUE(standsAsXmlText(value)) << column << ": " << value;  // whole characters
    }
  }
  // 512 / 3 leaves room for 170 whole characters, and 170 * 3 = 510; a cut at exactly 512 would
  // leave two octets of the next one.
  EXPECT_EQ(std::string(first->NextSiblingElement("ROW")->Attribute("FieldValue")).size(), 510u);
}
