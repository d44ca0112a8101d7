/*
 * Checks the time stamp rules of the decoder: date arithmetic, the earliest and latest call
 * stamps, and the flags set when a group lacks an item or has an offset code that is not listed.
 * The tests on groups parse a small document, point the run state at its parts and call one
 * function on the group. They then look at what it left behind: attributes and texts on the
 * elements, error rows, and the calls the fake decoder recorded. Each case builds a Fixture of its
 * own, so no flags or rows carry over.
 */
#include "codec/core/dates.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/testkit/xer.hpp"
#include "codec/tests/fake_decoder.hpp"

using namespace qv::codec;
using qv::codec::dom::Element;
using qv::codec::fakes::FakeDecoder;
// The dump form of a character value: "32 30 ..." as asn1c prints short values.
using qv::codec::testkit::hex;

namespace {

// Holds the run state together with the documents it refers to, so that both live equally long. rs
// stands before decoder, which is built from it.
struct Fixture {
  RunState rs;
  FakeDecoder decoder{rs};
  dom::Document doc;
  tinyxml2::XMLDocument packets;
  tinyxml2::XMLElement* errors = nullptr;

  explicit Fixture(const std::string& xml) {
    EXPECT_TRUE(doc.Parse(xml)) << xml;
    // Every real stamp lies between these two, so the first one seen becomes both the earliest and
    // the latest.
    rs.gEarliestCallTimeStamp = "99999999999999";
    rs.gLatestCallTimeStamp = "00000000000000";
    errors = packets.NewElement("ROWDATA");
    packets.InsertEndChild(errors);
    rs.gERRRecordList = errors;
    auto* count = packets.NewElement("ROW");
    // The count row stands beside ROWDATA, not in it, so rowCount() sees the error rows only.
    packets.InsertEndChild(count);
    rs.gErrCountRow = count;
    rs.gBaseElement = doc.RootElement();
  }
  Element* find(const char* name) { return findIn(doc.RootElement(), name); }
  // Searches depth first, so the first match in document order wins: "utcTimeOffsetCode" finds the
  // one in the offset list, which stands before the call event.
  static Element* findIn(Element* e, const char* name) {
    if (!e) return nullptr;
    if (std::string(e->Name()) == name) return e;
    for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      if (auto* hit = findIn(c, name)) return hit;
    return nullptr;
  }
  int rowCount() const {
    int n = 0;
    for (auto* r = errors->FirstChildElement(); r; r = r->NextSiblingElement()) ++n;
    return n;
  }
};

// Codes 1 and 2 are the only ones listed. The texts stand here in plain characters, not as
// hexadecimal pairs.
const char* kUtcList =
    "<utcTimeOffsetInfo>"
    "<UtcTimeOffsetInfo><utcTimeOffsetCode>1</utcTimeOffsetCode><utcTimeOffset>+0100</"
    "utcTimeOffset></UtcTimeOffsetInfo>"
    "<UtcTimeOffsetInfo><utcTimeOffsetCode>2</utcTimeOffsetCode><utcTimeOffset>+0200</"
    "utcTimeOffset></UtcTimeOffsetInfo>"
    "</utcTimeOffsetInfo>";

// Puts the group below an event and a parent, since the expected flags depend on these names. An
// empty cond still writes the attribute, with an empty value.
std::string mocWith(const std::string& groupChildren, const char* cond = "M",
                    const char* group = "callEventStartTimeStamp",
                    const char* event = "mobileOriginatedCall",
                    const char* parent = "basicCallInformation") {
  return std::string("<r>") + kUtcList + "<" + event + "><" + parent + "><" + group + " cond=\"" +
         cond + "\">" + groupChildren + "</" + group + "></" + parent + "></" + event + "></r>";
}

}  // namespace

TEST(Dates, IncTimestamp) {
  struct Case {
    const char* stamp;
    long long seconds;
    const char* result;
  };
  // The steps cross ends of days, months and years. 1900 is no leap year, being a century not
  // divisible by 400, while 2000 is one. Three days and an hour take 30 April 22:00 to 3 May
  // 23:00.
  const Case cases[] = {
      {"20080228235959", 1, "20080229000000"},
      {"20070228235959", 1, "20070301000000"},
      {"20081231235959", 1, "20090101000000"},
      {"19000228235959", 1, "19000301000000"},
      {"20000228235959", 1, "20000229000000"},
      {"20080704122016", 0, "20080704122016"},
      {"20080430220000", 3 * 86400 + 3600, "20080503230000"},
      {"20080131120000", 86400, "20080201120000"},
  };
  for (const auto& c : cases) EXPECT_EQ(incTimestamp(c.stamp, c.seconds), c.result) << c.stamp;
}

TEST(Dates, SetFirstLastDate) {
  RunState rs;
  rs.gEarliestCallTimeStamp = "99999999999999";
  rs.gLatestCallTimeStamp = "00000000000000";
  setFirstLastDate(rs, "20080101000000", "1");
  EXPECT_EQ(rs.gEarliestCallTimeStamp, "20080101000000");
  EXPECT_EQ(rs.gLatestCallTimeStamp, "20080101000000");
  // An earlier stamp moves only the earliest one, and its offset code goes with it; the latest
  // keeps code 1 from the first call.
  setFirstLastDate(rs, "20071231235959", "2");
  EXPECT_EQ(rs.gEarliestCallTimeStamp, "20071231235959");
  EXPECT_EQ(rs.gEarliestUTCTOCode, "2");
  EXPECT_EQ(rs.gLatestCallTimeStamp, "20080101000000");
  EXPECT_EQ(rs.gLatestUTCTOCode, "1");
}

TEST(Dates, CallEventStartGroupFillsRowAndStamps) {
  Fixture f(mocWith("<localTimeStamp>" + hex("20080704122016") +
                    "</localTimeStamp><utcTimeOffsetCode>1</utcTimeOffsetCode>"));
  f.rs.gUtcTOInfoListNode = f.find("utcTimeOffsetInfo");
  CedRow row;
  f.rs.gCEDRow = &row;
  auto* group = f.find("callEventStartTimeStamp");
  decodeDateTime(f.decoder, 0, 1, 2, group);

  // The hexadecimal text is replaced in place by its characters, and both items get a cond that
  // the input did not give them.
  EXPECT_STREQ(group->FirstChildElement("localTimeStamp")->GetText(), "20080704122016");
  EXPECT_STREQ(group->FirstChildElement("localTimeStamp")->Attribute("cond"), "M");
  EXPECT_STREQ(group->FirstChildElement("utcTimeOffsetCode")->Attribute("cond"), "M");
  EXPECT_STREQ(f.rs.gCEDRow->Attribute("callEventStartTimeStamp"), "20080704122016");
  EXPECT_STREQ(f.rs.gCEDRow->Attribute("utcTimeOffsetCode"), "1");
  EXPECT_EQ(f.rowCount(), 0);
  EXPECT_EQ(f.rs.gEarliestCallTimeStamp, "20080704122016");
  EXPECT_EQ(f.rs.gLatestCallTimeStamp, "20080704122016");
  EXPECT_EQ(f.rs.gEarliestUTCTOCode, "1");
  // Only the stamp is reported to the decoder, already in characters; the offset code makes no
  // call.
  ASSERT_EQ(f.decoder.calls.size(), 1u);
  EXPECT_EQ(f.decoder.calls[0], "localTimeStamp 1,2,0 localTimeStamp=20080704122016");
}

// Missing items of DateTime groups, by where the group stands.
TEST(Dates, DateTimeMissingItemCodes) {
  struct Case {
    const char* children;
    const char* cond;
    const char* group;
    const char* event;
    const char* parent;
    const char* flag;    // expected on the group, "" for none
    const char* noFlag;  // a flag that must not be there
  };
  const std::string stamp = "<localTimeStamp>" + hex("20080704122016") + "</localTimeStamp>";
  const std::string code = "<utcTimeOffsetCode>1</utcTimeOffsetCode>";
  const Case cases[] = {
      {"<utcTimeOffsetCode>1</utcTimeOffsetCode>", "M", "callEventStartTimeStamp",
       "mobileOriginatedCall", "basicCallInformation", "se31", "se30"},
      {"<utcTimeOffsetCode>1</utcTimeOffsetCode>", "M", "callEventStartTimeStamp",
       "mobileTerminatedCall", "basicCallInformation", "se31", "se30"},
      {"", "M", "callEventStartTimeStamp", "mobileOriginatedCall", "basicCallInformation", "se30",
       "se31"},
      // optional group: no time-stamp flag, a missing code still counts
      {"<utcTimeOffsetCode>1</utcTimeOffsetCode>", "", "callEventStartTimeStamp",
       "mobileOriginatedCall", "basicCallInformation", "", "se31"},
      {"", "", "depositTimeStamp", "serviceCentreUsage", "x", "wa30", "se30"},
      {"", "", "completionTimeStamp", "serviceCentreUsage", "x", "wa30", "se30"},
      {"<utcTimeOffsetCode>1</utcTimeOffsetCode>", "M", "pDPContextStartTimestamp", "gprsCall",
       "gprsBasicCallInformation", "se33", "wa30"},
      {"", "M", "pDPContextStartTimestamp", "gprsCall", "gprsBasicCallInformation", "wa30", "se33"},
  };
  for (const auto& c : cases) {
    std::string children = c.children;
    // An empty entry stands for a group with the stamp alone, so its code is missing; the other
    // entries hold the code alone, so their stamp is missing.
    if (children.empty()) children = stamp;
    Fixture f(mocWith(children, c.cond, c.group, c.event, c.parent));
    f.rs.gUtcTOInfoListNode = f.find("utcTimeOffsetInfo");
    auto* group = f.find(c.group);
    decodeDateTime(f.decoder, 0, 1, 2, group);
    if (*c.flag) {
      EXPECT_STREQ(group->Attribute(c.flag), "Y") << c.group << " " << c.children;
    }
    EXPECT_EQ(group->Attribute(c.noFlag), nullptr) << c.group << " " << c.children;
    if (auto* code = group->FirstChildElement("utcTimeOffsetCode")) {
      // A code that is present is marked mandatory even where the group's own cond is empty.
      EXPECT_STREQ(code->Attribute("cond"), "M") << c.group;
    }
  }
  (void)code;
}

TEST(Dates, UtcOffsetCodeRule) {
  struct Case {
    const char* code;
    const char* flag;
  };
  // 100 and -1 fail the range check. 5 is in range but not in the offset list, which has only 1
  // and 2, so it gets the other flag. 2 is listed and gets none.
  const Case cases[] = {{"100", "fe20"}, {"-1", "fe20"}, {"5", "se100"}, {"2", ""}};
  for (const auto& c : cases) {
    Fixture f(mocWith("<utcTimeOffsetCode>" + std::string(c.code) + "</utcTimeOffsetCode>"));
    f.rs.gUtcTOInfoListNode = f.find("utcTimeOffsetInfo");
    auto* group = f.find("callEventStartTimeStamp");
    decodeDateTime(f.decoder, 0, 1, 2, group);
    // Taken from the group, because f.find() would return the code in the offset list. The group
    // lacks a stamp and is flagged for that itself, so only the leaf's flags count here.
    auto* leaf = group->FirstChildElement("utcTimeOffsetCode");
    if (*c.flag) {
      EXPECT_STREQ(leaf->Attribute(c.flag), "Y") << c.code;
    }
    if (!*c.flag) {
      EXPECT_EQ(leaf->Attribute("fe20"), nullptr);
      EXPECT_EQ(leaf->Attribute("se100"), nullptr);
    }
  }
  // A code of the list itself is only range-checked.
  Fixture f(std::string("<r>") + kUtcList + "</r>");
  auto* leaf = f.find("utcTimeOffsetCode");
  // 7 is not listed either, but the parent passed here is the list itself, so the lookup that
  // flagged 5 above does not apply.
  validateUtcTimeOffsetCode(f.rs, 0, 0, 0, f.rs.gBaseElement, f.find("utcTimeOffsetInfo"), leaf,
                            "7", -1);
  EXPECT_EQ(leaf->Attribute("se100"), nullptr);
  EXPECT_EQ(f.rowCount(), 0);
}

TEST(Dates, DateTimeLongMissingItems) {
  struct Case {
    const char* parent;
    const char* group;
    const char* children;
    const char* flag;
  };
  const std::string stamp = "<localTimeStamp>" + hex("20080704122016") + "</localTimeStamp>";
  const std::string offset = "<utcTimeOffset>" + hex("+0100") + "</utcTimeOffset>";
  // "S" gives the group only a stamp, so the offset is missing; "O" gives only an offset, so the
  // stamp is missing. The flag depends on the parent too: fileCreationTimeStamp without an offset
  // gets wa35 in batchControlInfo but wa34 in notification.
  const Case cases[] = {
      {"batchControlInfo", "fileCreationTimeStamp", "S", "wa35"},
      {"batchControlInfo", "fileCreationTimeStamp", "O", "wa30"},
      {"batchControlInfo", "fileAvailableTimeStamp", "S", "fe33"},
      {"batchControlInfo", "transferCutOffTimeStamp", "O", "fe30"},
      {"notification", "fileCreationTimeStamp", "S", "wa34"},
      {"notification", "fileAvailableTimeStamp", "O", "wa31"},
      {"notification", "transferCutOffTimeStamp", "S", "wa36"},
  };
  for (const auto& c : cases) {
    std::string children = std::string(c.children) == "S" ? stamp : offset;
    Fixture f("<r><" + std::string(c.parent) + "><" + c.group + ">" + children + "</" + c.group +
              "></" + c.parent + "></r>");
    auto* group = f.find(c.group);
    decodeDateTimeLong(f.decoder, 0, 1, 2, group);
    EXPECT_STREQ(group->Attribute(c.flag), "Y") << c.parent << "/" << c.group;
    EXPECT_EQ(f.rowCount(), 1);
  }

  // In the audit block a missing local time stamp is recorded without a code
  // or flag, and a missing offset is not checked.
  Fixture f("<r><auditControlInfo><earliestCallTimeStamp>" + offset +
            "</earliestCallTimeStamp></auditControlInfo></r>");
  auto* group = f.find("earliestCallTimeStamp");
  // The empty error code is reported on standard output, so capturing has to start before the
  // call.
  testing::internal::CaptureStdout();
  decodeDateTimeLong(f.decoder, 0, 1, 2, group);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(f.rowCount(), 1);
  EXPECT_STREQ(f.errors->FirstChildElement()->Attribute("ErrorCode"), "");
  EXPECT_EQ(group->FirstAttribute(), nullptr);
  EXPECT_NE(out.find("Invalid error code"), std::string::npos);
  // The row is recorded, but it does not count as a fatal error.
  EXPECT_STREQ(f.rs.gErrCountRow->Attribute("Fatal"), nullptr);
  EXPECT_STREQ(f.find("utcTimeOffset")->GetText(), "+0100");
  EXPECT_STREQ(f.find("utcTimeOffset")->Attribute("cond"), "M");
}

TEST(Dates, AuditMissingTimeStamps) {
  // The calculated value goes into an attribute in both modes; the text shows it only with 1 and
  // reads "NA" with 0.
  for (int recalculated : {0, 1}) {
    Fixture f(std::string("<r>") + kUtcList + "<auditControlInfo/></r>");
    f.rs.gUtcTOInfoListNode = f.find("utcTimeOffsetInfo");
    f.rs.gUseRecalculatedAuditValue = recalculated;
    auto* audit = f.find("auditControlInfo");
    addAuditControlMissingTimeStamp(f.decoder, audit, "earliestCallTimeStamp", 0, 1, 2);
    // The fixture's starting values are still in place, so there is nothing to add.
    EXPECT_EQ(audit->FirstChildElement(), nullptr);  // no stamp seen yet

    // A single stamp serves as earliest and latest, and its code 2 is looked up in the offset
    // list, giving "+0200".
    setFirstLastDate(f.rs, "20080704122016", "2");
    addAuditControlMissingTimeStamp(f.decoder, audit, "earliestCallTimeStamp", 0, 1, 2);
    addAuditControlMissingTimeStamp(f.decoder, audit, "latestCallTimeStamp", 0, 1, 3);
    auto* earliest = audit->FirstChildElement("earliestCallTimeStamp");
    ASSERT_NE(earliest, nullptr);
    auto* stamp = earliest->FirstChildElement("localTimeStamp");
    auto* offset = earliest->FirstChildElement("utcTimeOffset");
    EXPECT_STREQ(stamp->Attribute("calculated"), "20080704122016");
    EXPECT_STREQ(offset->Attribute("calculated"), "+0200");
    EXPECT_STREQ(stamp->GetText(), recalculated ? "20080704122016" : "NA");
    EXPECT_STREQ(offset->GetText(), recalculated ? "+0200" : "NA");
    // One call for each element added; the first attempt, which added none, made no call.
    ASSERT_EQ(f.decoder.calls.size(), 2u);
    EXPECT_EQ(f.decoder.calls[0], "earliest earliestCallTimeStamp 20080704122016");
    EXPECT_EQ(f.decoder.calls[1], "latest latestCallTimeStamp 20080704122016");
  }
}

TEST(Dates, TimeStampReaders) {
  dom::Document doc;
  doc.Parse("<g><localTimeStamp>" + hex("20080704122016") + "</localTimeStamp></g>");
  std::string out;
  EXPECT_EQ(getLocalTimeStamp(doc.RootElement(), out), "20080704122016");
  std::string raw;
  // This reader returns the text as it stands, still in hexadecimal, where getLocalTimeStamp turns
  // it into characters.
  EXPECT_EQ(getTimeStampValue(doc.RootElement(), raw), hex("20080704122016"));
  std::string kept = "unchanged";
  dom::Document empty;
  empty.Parse("<g><localTimeStamp/></g>");
  // An empty element leaves the caller's string as it was, and that string is what comes back.
  EXPECT_EQ(getLocalTimeStamp(empty.RootElement(), kept), "unchanged");
  // The results follow the clock, so only their lengths can be checked: 4 for a year from the
  // given format, 14 for a full stamp when a string is passed.
  EXPECT_EQ(getSystemDateTimeLong("%Y").size(), 4u);
  std::string buffer;
  EXPECT_EQ(getSystemDateTimeLong(buffer).size(), 14u);
}
