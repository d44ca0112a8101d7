// The NRTRDE value rules as a table of values and the flags and error rows
// they leave; a second run must leave the same flags.
#include "codec/nrtrde21/value_rules.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <set>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::nrtrde21 {
namespace {

using dom::Element;

// A run state whose error routine writes into packets of its own.
struct RuleFixture {
  // A failing rule appends a row to the record list and adds to the count row, so both must exist
  // before the first rule runs. Each test builds its own fixture and so starts with no rows and no
  // counts.
  RuleFixture() {
    rs.gToValidate = 1;
    rs.gFileID = "3";
    // The table's sender, recipient and sequence cases pass their expected text as an argument, so
    // none of them depends on this name.
    rs.gBERFilename = "NRAAAAABBBBB0000001";
    tinyxml2::XMLElement* packets = errors.NewElement("packets");
    // NewElement only creates the element, so it has to be linked in here; InsertNewChildElement
    // below creates and links in one step.
    errors.InsertEndChild(packets);
    // The list and the count row are siblings, so a walk over the list's children meets error rows
    // and not the totals.
    rs.gERRRecordList = packets->InsertNewChildElement("ROWDATA");
    rs.gErrCountRow = packets->InsertNewChildElement("ROW");
  }
  // The codes of the error rows written, in order.
  std::multiset<std::string> rowCodes() const {
    // A multiset keeps duplicates, which matters for "+1410": one run writes two wa220 rows, and a
    // plain set would show one. It also sorts the codes, so a comparison tells which rows were
    // written and how often, not in which sequence.
    std::multiset<std::string> codes;
    for (const tinyxml2::XMLElement* r = rs.gERRRecordList->FirstChildElement(); r;
         r = r->NextSiblingElement())
      codes.insert(r->Attribute("ErrorCode"));
    return codes;
  }
  // Points at nodes that `errors` owns, so the two belong in one fixture and must live equally
  // long.
  RunState rs;
  tinyxml2::XMLDocument errors;
  // Holds the elements under test, apart from the error rows, so flags and rows can be compared
  // separately.
  dom::Document doc;
};

// The error flags on an element: "Y" attributes with a severity prefix.
std::set<std::string> flagsOf(const Element* e) {
  // A plain set is enough here: an element has one attribute per name, so a code raised twice in a
  // run still leaves one flag.
  std::set<std::string> flags;
  for (const dom::XmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const std::string name = a->Name();
    // A name shorter than two characters is no problem: substr then answers what there is, and
    // that matches no prefix.
    const std::string prefix = name.substr(0, 2);
    // The value test is needed as well as the prefix: "waCount" also starts with "wa" but holds a
    // number. The count is kept on the base element, and a header item is its own base, so the
    // count can stand beside the flags.
    if ((prefix == "fe" || prefix == "se" || prefix == "wa") && std::string(a->Value()) == "Y")
      flags.insert(name);
  }
  return flags;
}

// One row of the table. Rules take a number, a text or two values, so each row wraps its call in a
// lambda that fixes the arguments and leaves only the context open; that gives all rows one type.
struct RuleCase {
  const char* label;
  const char* base;  // "Nrtrde" children are header items; "moc", "mtc", "gprs" events
  // Only the name of the element to create. The element stays without text, because the value
  // under test goes to the rule as an argument.
  const char* item;
  std::function<void(const RuleContext&)> rule;
  std::set<std::string> flags;      // left on the item
  // Kept apart from `flags` because the two can differ: "+1410" fails the range and the minutes
  // check, which gives two wa220 rows but one wa220 flag.
  std::multiset<std::string> rows;  // error rows written by one run
};

// GoogleTest finds this overload by the argument's type and prints the label for a failing case,
// instead of the bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.label; }

// Carries no state; the test body builds a RuleFixture for each row. The instantiation's prefix
// makes these cases the suite Table/NrtrdeRules, so the plain tests named NrtrdeRules further down
// form a separate suite.
class NrtrdeRules : public ::testing::TestWithParam<RuleCase> {};

// Builds the smallest tree a rule needs, runs the rule twice on the same element and compares the
// flags after both runs. Rows are compared after the first run only.
TEST_P(NrtrdeRules, LeaveExactlyTheFlagsOfFailingChecks) {
  const RuleCase& c = GetParam();
  RuleFixture f;
  Element* root = f.doc.NewElement(std::string(c.base) == "Nrtrde" ? "Nrtrde" : "callEvents");
  f.doc.InsertEndChild(root);
  // Stays null for a header item until the item itself exists, because the item then takes this
  // role.
  Element* base = std::string(c.base) == "Nrtrde" ? nullptr : root->InsertNewChildElement(c.base);
  Element* item = (base ? base : root)->InsertNewChildElement(c.item);
  // This also decides the codes of the UTC offset: the base is then named "utcTimeOffset", not
  // "moc", "mtc" or "gprs", so the rule raises wa128 and wa220 instead of se127 and se219.
  if (!base) base = item;            // a header item is its own base element
  item->SetAttribute("se999", "Y");  // a flag of another rule stays
  // The last value identifies the event in the error rows: the calling number test below passes 4
  // there and reads it back as CEDID.
  const RuleContext ctx{f.rs, 0, 0, 0, base, item, 1};

  c.rule(ctx);
  // The table lists only what the rule itself raises, so the flag planted above is added before
  // comparing. A rule that wiped all flags would fail here even in the rows that expect none.
  std::set<std::string> expected = c.flags;
  expected.insert("se999");
  EXPECT_EQ(flagsOf(item), expected);
  // Equality works both ways: a missing row fails the case, and so does an extra one.
  EXPECT_EQ(f.rowCodes(), c.rows);

  // The element now carries the flags of the first run. This catches a rule that toggles its flag,
  // or deletes it because it is already there.
  c.rule(ctx);
  EXPECT_EQ(flagsOf(item), expected) << "second run";
}

// Fourteen digits, the length both time stamp rules ask for: 2023, month 01, day 01, then
// 12:00:00. The header case and the event case share it.
const std::string kStamp = "20230101120000";

// clang-format off
const RuleCase kCases[] = {
  // version numbers
  {"specification 2", "Nrtrde", "specificationVersionNumber", [](auto& c) { nrtrde21::validateSpecificationVersionNumber(c, 2); }, {}, {}},
  {"specification 3", "Nrtrde", "specificationVersionNumber", [](auto& c) { nrtrde21::validateSpecificationVersionNumber(c, 3); }, {"fe216"}, {"fe216"}},
  {"specification without text (0)", "Nrtrde", "specificationVersionNumber", [](auto& c) { nrtrde21::validateSpecificationVersionNumber(c, 0); }, {"fe216"}, {"fe216"}},
  {"release 1", "Nrtrde", "releaseVersionNumber", [](auto& c) { nrtrde21::validateReleaseVersionNumber(c, 1); }, {}, {}},
  {"release 0", "Nrtrde", "releaseVersionNumber", [](auto& c) { nrtrde21::validateReleaseVersionNumber(c, 0); }, {"fe213"}, {"fe213"}},
  // sender, recipient, sequence number against the file name
  {"sender matches", "Nrtrde", "sender", [](auto& c) { nrtrde21::validateSender(c, "AAAAA", "AAAAA"); }, {}, {}},
  {"sender of another file", "Nrtrde", "sender", [](auto& c) { nrtrde21::validateSender(c, "CCCCC", "AAAAA"); }, {"fe404"}, {"fe404"}},
  {"sender of 4", "Nrtrde", "sender", [](auto& c) { nrtrde21::validateSender(c, "AAAA", "AAAA"); }, {"fe121"}, {"fe121"}},
  {"recipient of 6, other", "Nrtrde", "recipient", [](auto& c) { nrtrde21::validateRecipient(c, "BBBBBB", "BBBBB"); }, {"fe117", "fe402"}, {"fe117", "fe402"}},
  {"recipient matches", "Nrtrde", "recipient", [](auto& c) { nrtrde21::validateRecipient(c, "BBBBB", "BBBBB"); }, {}, {}},
  {"sequence 0000001", "Nrtrde", "sequenceNumber", [](auto& c) { nrtrde21::validateFileSeqNo(c, "0000001", "0000001"); }, {}, {}},
  {"sequence 9999999", "Nrtrde", "sequenceNumber", [](auto& c) { nrtrde21::validateFileSeqNo(c, "9999999", "9999999"); }, {}, {}},
  {"sequence of seven zeros", "Nrtrde", "sequenceNumber", [](auto& c) { nrtrde21::validateFileSeqNo(c, "0000000", "0000000"); }, {"fe214"}, {"fe214"}},
  {"sequence 123, not in the name", "Nrtrde", "sequenceNumber", [](auto& c) { nrtrde21::validateFileSeqNo(c, "123", "0000123"); }, {"fe120", "fe403"}, {"fe120", "fe403"}},
  {"sequence 123 as in the name", "Nrtrde", "sequenceNumber", [](auto& c) { nrtrde21::validateFileSeqNo(c, "123", "123"); }, {"fe120"}, {"fe120"}},
  {"sequence of letters", "Nrtrde", "sequenceNumber", [](auto& c) { nrtrde21::validateFileSeqNo(c, "ABCDEFG", "ABCDEFG"); }, {"fe214"}, {"fe214"}},
  // file available time stamp
  {"available 1 January 2023 noon", "Nrtrde", "fileAvailableTimeStamp", [](auto& c) { nrtrde21::validateFileAvailableTimeStamp(c, kStamp); }, {}, {}},
  {"available in century 21", "Nrtrde", "fileAvailableTimeStamp", [](auto& c) { nrtrde21::validateFileAvailableTimeStamp(c, "21230101120000"); }, {"wa210"}, {"wa210"}},
  {"available of 12 digits", "Nrtrde", "fileAvailableTimeStamp", [](auto& c) { nrtrde21::validateFileAvailableTimeStamp(c, "202301011200"); }, {"wa113"}, {"wa113"}},
  {"available hour 24", "Nrtrde", "fileAvailableTimeStamp", [](auto& c) { nrtrde21::validateFileAvailableTimeStamp(c, "20230101240000"); }, {"wa210"}, {"wa210"}},
  {"available 31 February passes", "Nrtrde", "fileAvailableTimeStamp", [](auto& c) { nrtrde21::validateFileAvailableTimeStamp(c, "19990231000000"); }, {}, {}},
  // call-event count
  {"count 3 of 3", "Nrtrde", "callEventsCount", [](auto& c) { nrtrde21::validateCallEventsCount(c, 3, 3); }, {}, {}},
  {"count 0 of 0", "Nrtrde", "callEventsCount", [](auto& c) { nrtrde21::validateCallEventsCount(c, 0, 0); }, {}, {}},
  {"count 5 of 3", "Nrtrde", "callEventsCount", [](auto& c) { nrtrde21::validateCallEventsCount(c, 5, 3); }, {"wa400"}, {"wa400"}},
  {"count -1 of 0", "Nrtrde", "callEventsCount", [](auto& c) { nrtrde21::validateCallEventsCount(c, -1, 0); }, {"wa400", "wa203"}, {"wa400", "wa203"}},
  // UTC offsets: the header's codes, then an event's
  {"header +0100", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+0100"); }, {}, {}},
  {"header -1300", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "-1300"); }, {}, {}},
  {"header +0110: minutes", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+0110"); }, {"wa220"}, {"wa220"}},
  {"header +1400: range", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+1400"); }, {"wa220"}, {"wa220"}},
  {"header +1410: range and minutes", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+1410"); }, {"wa220"}, {"wa220", "wa220"}},
  {"header 0100: format", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "0100"); }, {"wa128"}, {"wa128"}},
  {"header +14000: format and range", "Nrtrde", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+14000"); }, {"wa128", "wa220"}, {"wa128", "wa220"}},
  {"moc +0545", "moc", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+0545"); }, {}, {}},
  {"mtc +0110", "mtc", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "+0110"); }, {"se219"}, {"se219"}},
  {"gprs 0100", "gprs", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, "0100"); }, {"se127"}, {"se127"}},
  {"gprs empty", "gprs", "utcTimeOffset", [](auto& c) { nrtrde21::validateUtcTimeOffset(c, ""); }, {"se127"}, {"se127"}},
  // event items
  {"start noon", "moc", "callEventStartTimeStamp", [](auto& c) { nrtrde21::validateCallEventStartTimeStamp(c, kStamp); }, {}, {}},
  {"start month 13", "mtc", "callEventStartTimeStamp", [](auto& c) { nrtrde21::validateCallEventStartTimeStamp(c, "20231301120000"); }, {"se202"}, {"se202"}},
  {"start empty", "gprs", "callEventStartTimeStamp", [](auto& c) { nrtrde21::validateCallEventStartTimeStamp(c, ""); }, {"se104"}, {"se104"}},
  {"duration 0", "moc", "callEventDuration", [](auto& c) { nrtrde21::validateCallEventDuration(c, 0); }, {}, {}},
  {"duration without text (-1)", "moc", "callEventDuration", [](auto& c) { nrtrde21::validateCallEventDuration(c, -1); }, {"se201"}, {"se201"}},
  {"cause 0", "moc", "causeForTermination", [](auto& c) { nrtrde21::validateCauseForTerm(c, 0); }, {}, {}},
  {"cause 21", "mtc", "causeForTermination", [](auto& c) { nrtrde21::validateCauseForTerm(c, 21); }, {}, {}},
  {"cause 6", "moc", "causeForTermination", [](auto& c) { nrtrde21::validateCauseForTerm(c, 6); }, {"se204"}, {"se204"}},
  {"cause without text (-1)", "gprs", "causeForTermination", [](auto& c) { nrtrde21::validateCauseForTerm(c, -1); }, {"se204"}, {"se204"}},
  {"tele 11", "moc", "teleServiceCode", [](auto& c) { nrtrde21::validateTeleServiceCode(c, "11"); }, {}, {}},
  {"tele 13", "moc", "teleServiceCode", [](auto& c) { nrtrde21::validateTeleServiceCode(c, "13"); }, {"fe218"}, {"fe218"}},
  {"bearer A0", "mtc", "bearerServiceCode", [](auto& c) { nrtrde21::validateBearerServiceCode(c, "A0"); }, {}, {}},
  {"bearer a0 in lower case", "mtc", "bearerServiceCode", [](auto& c) { nrtrde21::validateBearerServiceCode(c, "a0"); }, {"fe200"}, {"fe200"}},
  {"suppl 2A", "moc", "supplementaryServiceCode", [](auto& c) { nrtrde21::validateSupplServiceCode(c, "2A"); }, {}, {}},
  {"suppl 21", "moc", "supplementaryServiceCode", [](auto& c) { nrtrde21::validateSupplServiceCode(c, "21"); }, {"se217"}, {"se217"}},
  {"dialled +49*12#", "moc", "dialledDigits", [](auto& c) { nrtrde21::validateDialledDigits(c, "+49*12#"); }, {}, {}},
  {"dialled with a letter", "moc", "dialledDigits", [](auto& c) { nrtrde21::validateDialledDigits(c, "49A1"); }, {"se209"}, {"se209"}},
  {"dialled empty", "moc", "dialledDigits", [](auto& c) { nrtrde21::validateDialledDigits(c, ""); }, {}, {}},
  {"connected digits", "moc", "connectedNumber", [](auto& c) { nrtrde21::validateConnectedNumber(c, "4930123"); }, {}, {}},
  {"connected with +", "moc", "connectedNumber", [](auto& c) { nrtrde21::validateConnectedNumber(c, "+4930"); }, {"se206"}, {"se206"}},
  {"calling digits", "mtc", "callingNumber", [](auto& c) { nrtrde21::validateCallingNumber(c, "4930123"); }, {}, {}},
  {"calling with +", "mtc", "callingNumber", [](auto& c) { nrtrde21::validateCallingNumber(c, "+4930"); }, {"waxx"}, {"waxx"}},
  {"imsi digits", "gprs", "imsi", [](auto& c) { nrtrde21::validateImsi(c, "262011234567890"); }, {}, {}},
  {"imsi empty", "gprs", "imsi", [](auto& c) { nrtrde21::validateImsi(c, ""); }, {"se116"}, {"se116"}},
  {"imsi with a letter", "moc", "imsi", [](auto& c) { nrtrde21::validateImsi(c, "26201A"); }, {"se116"}, {"se116"}},
  {"sgsn given", "gprs", "sgsnAddress", [](auto& c) { nrtrde21::validateSgsnAddress(c, "10.0.0.1"); }, {}, {}},
  {"sgsn empty", "gprs", "sgsnAddress", [](auto& c) { nrtrde21::validateSgsnAddress(c, ""); }, {"se122"}, {"se122"}},
  {"ggsn empty", "gprs", "ggsnAddress", [](auto& c) { nrtrde21::validateGgsnAddress(c, ""); }, {"se114"}, {"se114"}},
  {"charging id 0", "gprs", "chargingId", [](auto& c) { nrtrde21::validateChargingId(c, 0); }, {}, {}},
  {"charging id -1", "gprs", "chargingId", [](auto& c) { nrtrde21::validateChargingId(c, -1); }, {"se205"}, {"se205"}},
  {"volume in -1", "gprs", "dataVolumeIncoming", [](auto& c) { nrtrde21::validateDataVolumeIncoming(c, -1); }, {"se207"}, {"se207"}},
  {"volume out -1", "gprs", "dataVolumeOutgoing", [](auto& c) { nrtrde21::validateDataVolumeOutgoing(c, -1); }, {"se208"}, {"se208"}},
  {"volume out 5", "gprs", "dataVolumeOutgoing", [](auto& c) { nrtrde21::validateDataVolumeOutgoing(c, 5); }, {}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, NrtrdeRules, ::testing::ValuesIn(kCases));

// A rule that holds deletes the flag an earlier pass set.
TEST(NrtrdeRules, AHoldingRuleDeletesItsFlag) {
  RuleFixture f;
  // The event stands directly in the document, without "callEvents" above it; the offset rule
  // looks at the name of the base element, not at its parents.
  Element* moc = f.doc.NewElement("moc");
  f.doc.InsertEndChild(moc);
  Element* offset = moc->InsertNewChildElement("utcTimeOffset");
  const RuleContext ctx{f.rs, 0, 0, 0, moc, offset, 1};
  // Six characters fail the format check (se127), and 14000 is above 1300 (se219). The minutes
  // check applies to five characters only, so it adds nothing here.
  nrtrde21::validateUtcTimeOffset(ctx, "+14000");
  EXPECT_EQ(flagsOf(offset), (std::set<std::string>{"se127", "se219"}));
  // Five characters with a sign, 100 within the range and minutes "00": every check holds, so both
  // flags from the call before must go.
  nrtrde21::validateUtcTimeOffset(ctx, "+0100");
  // No foreign flag was planted in this test, so the set must be empty.
  EXPECT_TRUE(flagsOf(offset).empty());
}

// "waxx" is a warning: it counts as one in the error count row.
TEST(NrtrdeRules, TheCallingNumberCodeCountsAsAWarning) {
  RuleFixture f;
  Element* mtc = f.doc.NewElement("mtc");
  f.doc.InsertEndChild(mtc);
  Element* calling = mtc->InsertNewChildElement("callingNumber");
  // "+1" fails because a plus sign is not among the characters allowed for this item. The 4
  // differs from the zeros beside it, so finding it in the row shows which field it came from.
  nrtrde21::validateCallingNumber(RuleContext{f.rs, 0, 0, 0, mtc, calling, 4}, "+1");
  // The code has letters where the others have digits, and it must still be counted by its "wa"
  // prefix.
  EXPECT_EQ(f.rs.gErrCountRow->IntAttribute("Warning"), 1);
  // The event keeps a count of its own, on the base element and not on the item that failed.
  EXPECT_EQ(mtc->IntAttribute("waCount"), 1);
  // One rule with one check ran once, so the first row is the one to look at.
  const tinyxml2::XMLElement* row = f.rs.gERRRecordList->FirstChildElement();
  // Attribute answers a character pointer, so the texts need STREQ; EXPECT_EQ would compare
  // addresses.
  EXPECT_STREQ(row->Attribute("SeverityCode"), "wa");
  EXPECT_STREQ(row->Attribute("CEDID"), "4");
}

}  // namespace
}  // namespace qv::codec::nrtrde21
