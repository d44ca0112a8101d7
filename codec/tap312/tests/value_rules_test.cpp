// The value rules as tables of good and bad values and the flags they leave.
#include "codec/tap312/value_rules.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;
using namespace tap312;  // the rules under test

// One row describes an element, a rule call on it and the exact outcome. The row "tax type 4"
// builds accountingInfo/Taxation/taxType, calls the tax type rule with "4" and expects the flag
// fe20 and one error row; its neighbour with "04" expects neither. The rows are filled by
// position, so a new member or another order of members affects every row of the table.
struct RuleCase {
  // Appears in failure messages and in the printed parameter. The tests themselves are named by
  // row index, since no name generator is given, so a row inserted in the middle renumbers those
  // after it.
  const char* label;
  // Some rules decide by this name: call type level 1 with value 3 raises se20 in
  // mobileOriginatedCall and nothing in mobileTerminatedCall. Rows whose outcome does not hang on
  // the base use a neutral "x".
  const char* base;  // name of the base element
  // The parents can select the code as well: charge type 05 raises se20 under ChargeDetail but
  // fe21 under Taxation. The path must not be empty, because the loop in the test would then
  // insert one element without a name.
  const char* path;  // parents and the element under test, below the base
  // The value under test is fixed inside the lambda, and the element itself stays without text.
  // This suits rules that take the value as an argument and use the element for its place and its
  // flags.
  std::function<void(const RuleContext&)> rule;
  // Compared as a whole set, so a surplus flag fails as surely as a lacking one. Sequence 123456
  // against file number 12345 expects three: fe10 for its length, fe20 for its range and fe100 for
  // the mismatch.
  std::set<std::string> flags;  // flags on the element afterwards
  // Counted apart from the flags because the two can differ. Charge type 05 under an unknown
  // parent writes a row but leaves no flag, and UTC offset +1410 writes two rows for the single
  // flag fe24.
  int errors;                   // error rows written
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.label; }

// Builds base/path in a fresh document, runs the rule twice (the second run
// must leave the same flags) and answers the element.
class ValueRules : public ::testing::TestWithParam<RuleCase> {};

// Builds the path, runs the rule and compares flags and rows, then runs it again on the element
// that already carries its flags. The fixture is new for each row, so the error count starts at 0.
TEST_P(ValueRules, LeaveExactlyTheFlagsOfFailingChecks) {
  const RuleCase& c = GetParam();
  DecoderFixture f;
  Element* e = f.doc.NewElement(c.base);
  f.doc.InsertEndChild(e);
  // Kept before the loop moves on to the innermost element, because the rules need both ends of
  // the path.
  Element* base = e;
  std::string path = c.path;
  // "Taxation/taxType" is cut at 8, which inserts Taxation and continues at 9; the last step ends
  // at the length 16, and 17 stops the loop. Replacing npos by the length is essential: npos + 1
  // wraps round to 0, and the loop would start over without end.
  for (size_t at = 0; at <= path.size();) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    e = e->InsertNewChildElement(path.substr(at, slash - at).c_str());
    at = slash + 1;
  }
  e->SetAttribute("se999", "Y");  // an unrelated flag stays
  // The context carries the fixture's run state, so the rows a rule raises land in the error
  // document that errorRowCount reads.
  const RuleContext ctx{f.rs, 0, 0, 0, base, e, 1};
  c.rule(ctx);
  std::set<std::string> expected = c.flags;
  expected.insert("se999");
  EXPECT_EQ(flagsOf(e), expected) << c.label;
  // Has to be read before the second run, because it expects the rows of a single run.
  EXPECT_EQ(f.errorRowCount(), c.errors) << c.label;
  c.rule(ctx);
  // Only the flags are compared this time; how many rows a repeated run adds is left open.
  EXPECT_EQ(flagsOf(e), expected) << c.label << " (second run)";
}

// Stands for an absent stamp in the order checks. Compared as text it sorts after any real stamp,
// so a start of 20080101120001 is not later than it and raises nothing.
const std::string kNine14 = "99999999999999";

// clang-format off
const RuleCase kCases[] = {
  // one value, fixed code
  {"short description 24", "contentTransaction", "x", [](auto& c) { validateTransactionShortDescription(c, std::string(24, 'a')); }, {}, 0},
  {"short description 25", "contentTransaction", "x", [](auto& c) { validateTransactionShortDescription(c, std::string(25, 'a')); }, {"wa100"}, 1},
  {"camel key -1", "gprsCall", "camelServiceKey", [](auto& c) { validateCamelServiceKey(c, -1); }, {"wa20"}, 1},
  {"camel key 0", "gprsCall", "camelServiceKey", [](auto& c) { validateCamelServiceKey(c, 0); }, {}, 0},
  {"volume -1", "gprsCall", "dataVolumeIncoming", [](auto& c) { validateDataVolumeIncoming(c, -1); }, {"se20"}, 1},
  {"charge 0", "gprsCall", "charge", [](auto& c) { validateCharge(c, 0); }, {}, 0},
  {"charge -5", "gprsCall", "charge", [](auto& c) { validateCharge(c, -5); }, {"se20"}, 1},
  {"network init 1", "gprsCall", "n", [](auto& c) { validateNetworkInitPDPContext(c, 1); }, {}, 0},
  {"network init 0", "gprsCall", "n", [](auto& c) { validateNetworkInitPDPContext(c, 0); }, {"se20"}, 1},
  {"clir 1", "mobileOriginatedCall", "c", [](auto& c) { validateClirIndicator(c, 1); }, {}, 0},
  {"clir 2", "mobileOriginatedCall", "c", [](auto& c) { validateClirIndicator(c, 2); }, {"se20"}, 1},
  {"fnur 8", "x", "fnur", [](auto& c) { validateFnur(c, 8); }, {}, 0},
  {"fnur 0", "x", "fnur", [](auto& c) { validateFnur(c, 0); }, {"wa20"}, 1},
  {"user protocol 6", "x", "u", [](auto& c) { validateUserProtocolIndicator(c, 6); }, {"se20"}, 1},
  {"rec entity type 6", "networkInfo", "t", [](auto& c) { validateRecEntityType(c, 6); }, {}, 0},
  {"rec entity type 0", "networkInfo", "t", [](auto& c) { validateRecEntityType(c, 0); }, {"fe20"}, 1},
  {"camel level 4", "x", "l", [](auto& c) { validateCamelServiceLevel(c, 4); }, {"se20"}, 1},
  {"cause 21", "x", "c", [](auto& c) { validateCauseForTerm(c, 21); }, {}, 0},
  {"cause 6", "x", "c", [](auto& c) { validateCauseForTerm(c, 6); }, {"se20"}, 1},
  {"call type 1 100 in MOC", "mobileOriginatedCall", "c", [](auto& c) { validateCallTypeLevel1(c, 100); }, {}, 0},
  {"call type 1 3 in MOC", "mobileOriginatedCall", "c", [](auto& c) { validateCallTypeLevel1(c, 3); }, {"se20"}, 1},
  {"call type 1 3 in MTC: not checked", "mobileTerminatedCall", "c", [](auto& c) { validateCallTypeLevel1(c, 3); }, {}, 0},
  {"call type 2 15 in GPRS", "gprsCall", "c", [](auto& c) { validateCallTypeLevel2(c, 15); }, {}, 0},
  {"call type 2 6 in GPRS", "gprsCall", "c", [](auto& c) { validateCallTypeLevel2(c, 6); }, {"se20"}, 1},
  {"duration -1 in MTC", "mobileTerminatedCall", "d", [](auto& c) { validateTotalCallEventDuration(c, -1); }, {"se20"}, 1},
  {"duration -1 in GPRS: not checked", "gprsCall", "d", [](auto& c) { validateTotalCallEventDuration(c, -1); }, {}, 0},
  {"sim toolkit 0", "x", "s", [](auto& c) { validateSimToolkitIndicator(c, "0"); }, {"wa20"}, 1},
  {"hscsd 1", "x", "h", [](auto& c) { validateHSCSDIndicator(c, "1"); }, {}, 0},
  {"bit rate 8", "x", "b", [](auto& c) { validateMaximumBitRate(c, "8"); }, {"se20"}, 1},
  {"partial type f", "x", "p", [](auto& c) { validatePartialTypeIndicator(c, "f"); }, {"se20"}, 1},
  {"tax type 04", "accountingInfo", "Taxation/taxType", [](auto& c) { validateTaxType(c, "04"); }, {}, 0},
  {"tax type 4", "accountingInfo", "Taxation/taxType", [](auto& c) { validateTaxType(c, "4"); }, {"fe20"}, 1},
  {"charged item X", "x", "chargedItem", [](auto& c) { validateChargedItem(c, "X"); }, {}, 0},
  {"charged item I", "x", "chargedItem", [](auto& c) { validateChargedItem(c, "I"); }, {"se20"}, 1},
  // BCD digits
  {"camel number 12AB", "x", "camelDestinationNumber", [](auto& c) { validateBCD(c, "12AB"); }, {}, 0},
  {"camel number 12F", "x", "camelDestinationNumber", [](auto& c) { validateBCD(c, "12F"); }, {"se10"}, 1},
  {"msisdn 12AB", "x", "msisdn", [](auto& c) { validateBCD(c, "12AB"); }, {"se10"}, 1},
  {"msisdn empty", "x", "msisdn", [](auto& c) { validateBCD(c, ""); }, {"se10"}, 1},
  {"camel number empty", "x", "camelDestinationNumber", [](auto& c) { validateBCD(c, ""); }, {"se10"}, 1},
  // header items against the file name
  {"sender matches", "batchControlInfo", "sender", [](auto& c) { validateSender(c, "AAAAA", "AAAAA"); }, {}, 0},
  {"sender of another file", "batchControlInfo", "sender", [](auto& c) { validateSender(c, "AAAAA", "CCCCC"); }, {"fe100"}, 1},
  {"recipient too short", "batchControlInfo", "recipient", [](auto& c) { validateRecipient(c, "BBBB", "BBBB"); }, {"fe10"}, 1},
  {"sequence 00000", "batchControlInfo", "fileSequenceNumber", [](auto& c) { validateFileSeqNo(c, "00000", "00000"); }, {"fe20"}, 1},
  {"sequence 99999", "batchControlInfo", "fileSequenceNumber", [](auto& c) { validateFileSeqNo(c, "99999", "99999"); }, {}, 0},
  {"sequence 123456", "batchControlInfo", "fileSequenceNumber", [](auto& c) { validateFileSeqNo(c, "123456", "12345"); }, {"fe10", "fe100", "fe20"}, 3},
  // audit totals
  {"total charge 0 matches", "auditControlInfo", "totalCharge", [](auto& c) { validateTotalCharge(c, 0, 0); }, {}, 0},
  {"total charge differs", "auditControlInfo", "totalCharge", [](auto& c) { validateTotalCharge(c, 10, 11); }, {"fe100"}, 1},
  {"total charge -1", "auditControlInfo", "totalCharge", [](auto& c) { validateTotalCharge(c, -1, -1); }, {"fe20"}, 1},
  {"refund total 0 matches", "auditControlInfo", "totalChargeRefund", [](auto& c) { validateTotalChargeRefund(c, 0, 0); }, {"fe20"}, 1},
  {"event count 0 matches", "auditControlInfo", "callEventDetailsCount", [](auto& c) { validateCallEventDetailsCount(c, 0, 0); }, {"fe20"}, 1},
  {"event count 3 of 3", "auditControlInfo", "callEventDetailsCount", [](auto& c) { validateCallEventDetailsCount(c, 3, 3); }, {}, 0},
  // action code
  {"action 7 with FF", "supplServiceEvent", "supplServiceUsed/supplServiceActionCode", [](auto& c) { validateActionCode(c, "7", "FF"); }, {"se22"}, 1},
  {"action 8", "supplServiceEvent", "supplServiceUsed/supplServiceActionCode", [](auto& c) { validateActionCode(c, "8", "11"); }, {"se20"}, 1},
  {"action 0", "supplServiceEvent", "supplServiceUsed/supplServiceActionCode", [](auto& c) { validateActionCode(c, "0", "FF"); }, {}, 0},
  // charge type by parent
  {"charge type 00 under Taxation", "accountingInfo", "Taxation/chargeType", [](auto& c) { validateChargeType(c, "00"); }, {"wa22"}, 1},
  {"charge type 00 under ChargeDetail", "x", "ChargeDetail/chargeType", [](auto& c) { validateChargeType(c, "00"); }, {}, 0},
  {"charge type 05 under ChargeDetail", "x", "ChargeDetail/chargeType", [](auto& c) { validateChargeType(c, "05"); }, {"se20"}, 1},
  {"charge type 05 under Taxation", "accountingInfo", "Taxation/chargeType", [](auto& c) { validateChargeType(c, "05"); }, {"fe21"}, 1},
  {"charge type 05 elsewhere: no code", "x", "y/chargeType", [](auto& c) { validateChargeType(c, "05"); }, {}, 1},
  // service codes by parent
  {"tele 11 in serviceCode", "x", "serviceCode/teleServiceCode", [](auto& c) { validateTeleServiceCode(c, "11"); }, {}, 0},
  {"tele 13 in serviceCode", "x", "serviceCode/teleServiceCode", [](auto& c) { validateTeleServiceCode(c, "13"); }, {"se20"}, 1},
  {"bearer 13 in code list", "x", "basicServiceCodeList/bearerServiceCode", [](auto& c) { validateBearerServiceCode(c, "13"); }, {"wa21"}, 1},
  {"bearer D0 in serviceCode", "x", "serviceCode/bearerServiceCode", [](auto& c) { validateBearerServiceCode(c, "D0"); }, {}, 0},
  {"suppl FF under MOC", "mobileOriginatedCall", "supplServiceCode", [](auto& c) { validateSupplServiceCode(c, "FF"); }, {"se22"}, 1},
  {"suppl 15 under MOC", "mobileOriginatedCall", "supplServiceCode", [](auto& c) { validateSupplServiceCode(c, "15"); }, {"wa21"}, 1},
  {"suppl 15 under supplServiceUsed", "x", "supplServiceUsed/supplServiceCode", [](auto& c) { validateSupplServiceCode(c, "15"); }, {"se20"}, 1},
  {"suppl FF under supplServiceUsed", "x", "supplServiceUsed/supplServiceCode", [](auto& c) { validateSupplServiceCode(c, "FF"); }, {}, 0},
  // local time stamps
  {"stamp month 13", "x", "callEventStartTimeStamp/localTimeStamp", [](auto& c) { validateLocalTimeStamp(c, "20081304122016"); }, {"se20"}, 1},
  {"stamp of 13 characters", "x", "callEventStartTimeStamp/localTimeStamp", [](auto& c) { validateLocalTimeStamp(c, "2008070412201"); }, {"se10"}, 1},
  {"stamp century 18", "x", "fileAvailableTimeStamp/localTimeStamp", [](auto& c) { validateLocalTimeStamp(c, "18080704122016"); }, {"fe20"}, 1},
  {"stamp 31 February", "x", "fileCreationTimeStamp/localTimeStamp", [](auto& c) { validateLocalTimeStamp(c, "20080231122016"); }, {}, 0},
  {"stamp under another parent", "x", "rapFileCreationTimeStamp/localTimeStamp", [](auto& c) { validateLocalTimeStamp(c, "2008070412201"); }, {}, 1},
  // UTC offsets
  {"offset +0530", "x", "notification/fileCreationTimeStamp/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "+0530"); }, {}, 0},
  {"offset +0520", "x", "notification/fileCreationTimeStamp/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "+0520"); }, {"wa20"}, 1},
  {"offset +1400", "x", "utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "+1400"); }, {"fe21"}, 1},
  {"offset +1410", "x", "batchControlInfo/fileAvailableTimeStamp/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "+1410"); }, {"fe24"}, 2},
  {"offset without sign", "x", "batchControlInfo/transferCutOffTimeStamp/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "0530"); }, {"wa13"}, 1},
  {"offset +05300", "x", "auditControlInfo/earliestCallTimeStamp/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "+05300"); }, {"wa15", "wa25"}, 2},
  {"offset -1300 in latest", "x", "auditControlInfo/latestCallTimeStamp/utcTimeOffset", [](auto& c) { validateUtcTimeOffset(c, "-1300"); }, {}, 0},
  // chargeable units
  {"MOC item D units over duration", "mobileOriginatedCall", "u", [](auto& c) { validateChargeableUnits(c, 61, 60, 0, 0, "D", "00"); }, {"fe100"}, 1},
  {"MOC item D units of duration", "mobileOriginatedCall", "u", [](auto& c) { validateChargeableUnits(c, 60, 60, 0, 0, "D", "00"); }, {}, 0},
  {"GPRS item W over incoming", "gprsCall", "u", [](auto& c) { validateChargeableUnits(c, 100, 0, 50, 200, "W", "00"); }, {"fe103"}, 1},
  {"GPRS item V within outgoing", "gprsCall", "u", [](auto& c) { validateChargeableUnits(c, 100, 0, 50, 200, "V", "00"); }, {}, 0},
  {"GPRS item X over both", "gprsCall", "u", [](auto& c) { validateChargeableUnits(c, 251, 0, 50, 200, "X", "00"); }, {"fe101"}, 1},
  {"SSE negative units", "supplServiceEvent", "u", [](auto& c) { validateChargeableUnits(c, -1, 0, 0, 0, "", ""); }, {"se20"}, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ValueRules, ::testing::ValuesIn(kCases));

// The time-stamp order checks of one call event.
struct StampCase {
  const char* label;
  // The order rules depend on the kind of event: a start one second after the charging stamp
  // raises se101 in mobileTerminatedCall but nothing in gprsCall.
  const char* base;
  // Takes the element a second time because the charging and charge detail rules want it as an
  // argument of its own. The start rule finds it in the context, so its rows leave the second
  // parameter unnamed.
  std::function<void(const RuleContext&, Element*)> rule;
  // An empty set means that the rule must stay silent. Error rows are not counted for these cases,
  // and the rule runs once.
  std::set<std::string> flags;
};

void PrintTo(const StampCase& c, std::ostream* os) { *os << c.label; }

// The table's tests are registered as Table/StampRules, so the plain test of the same suite name
// further down forms a separate suite and does not clash with this fixture class.
class StampRules : public ::testing::TestWithParam<StampCase> {};

// The end of the call is the start plus the duration: 12:00:00 plus 60 seconds gives 12:01:00. A
// charging stamp of 12:01:00 passes and 12:01:01 raises se100, so equality is allowed. A charge
// detail at 12:01:01 raises se101 with charge 5, but nothing with charge 0.
TEST_P(StampRules, CompareTheStampsOfOneEvent) {
  const StampCase& c = GetParam();
  DecoderFixture f;
  Element* base = f.doc.NewElement(c.base);
  f.doc.InsertEndChild(base);
  // The neutral name shows that these rules get by without the real name of the stamp element,
  // unlike the local time stamp rule, whose code depends on the parent's name.
  Element* stamp = base->InsertNewChildElement("stamp");
  // The context and the second argument must name the same element, since the flags are read from
  // this one whichever of the two the rule uses.
  c.rule(RuleContext{f.rs, 0, 0, 0, base, stamp, 1}, stamp);
  EXPECT_EQ(flagsOf(stamp), c.flags) << c.label;
}

// clang-format off
const StampCase kStampCases[] = {
  {"start after charge detail", "mobileOriginatedCall", [](auto& c, auto*) { validateCallEventStartTimestamp(c, "20080101120001", "20080101120000", kNine14); }, {"se100"}},
  {"start after charging", "mobileTerminatedCall", [](auto& c, auto*) { validateCallEventStartTimestamp(c, "20080101120001", kNine14, "20080101120000"); }, {"se101"}},
  {"start after charging in GPRS", "gprsCall", [](auto& c, auto*) { validateCallEventStartTimestamp(c, "20080101120001", kNine14, "20080101120000"); }, {}},
  {"no charging stamp", "mobileTerminatedCall", [](auto& c, auto*) { validateCallEventStartTimestamp(c, "20080101120001", kNine14, kNine14); }, {}},
  {"start rule in SSE", "supplServiceEvent", [](auto& c, auto*) { validateCallEventStartTimestamp(c, "20080101120001", "20080101120000", "20080101120000"); }, {}},
  {"charging after end of call", "mobileOriginatedCall", [](auto& c, auto* e) { validateChargingTimestamp(c, e, "20080101120101", "20080101120000", 60); }, {"se100"}},
  {"charging at end of call", "mobileOriginatedCall", [](auto& c, auto* e) { validateChargingTimestamp(c, e, "20080101120100", "20080101120000", 60); }, {}},
  {"charge detail after end of call", "mobileOriginatedCall", [](auto& c, auto* e) { validateChargeDetailTimestamp(c, e, "20080101120101", "20080101120000", kNine14, 5, 60); }, {"se101"}},
  {"charge detail after end, no charge", "mobileOriginatedCall", [](auto& c, auto* e) { validateChargeDetailTimestamp(c, e, "20080101120101", "20080101120000", kNine14, 0, 60); }, {}},
  {"charging after charge detail", "mobileOriginatedCall", [](auto& c, auto* e) { validateChargeDetailTimestamp(c, e, "20080101120010", "20080101120000", "20080101120020", 5, 60); }, {"se100"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, StampRules, ::testing::ValuesIn(kStampCases));

// Passes the same stamps as the table's first row, which raises se100 when an element is there.
// With a null element the rule must return without a row and without following the pointer.
TEST(StampRules, NoElementTouchesNothing) {
  DecoderFixture f;
  Element* base = f.doc.NewElement("mobileOriginatedCall");
  f.doc.InsertEndChild(base);
  validateCallEventStartTimestamp(RuleContext{f.rs, 0, 0, 0, base, nullptr, 1}, "20080101120001",
                                  "20080101120000", kNine14);
  EXPECT_EQ(f.errorRowCount(), 0);
}

// The answer is 0 for a plausible time and 1 for an implausible one, so a caller must not read it
// as a success flag.
TEST(Datetime, PassesOnlyPlausibleTimes) {
  EXPECT_EQ(validateDatetime("20080704122016"), 0);
  EXPECT_EQ(validateDatetime("short"), 0);  // the length is the caller's check
  // Each of these four spoils one field of yyyyMMddhhmmss: day 00, hour 24, minute 60 and century
  // 21. The day is not measured against its month; the table above lets 31 February pass.
  EXPECT_EQ(validateDatetime("20080700122016"), 1);
  EXPECT_EQ(validateDatetime("20080704242016"), 1);
  EXPECT_EQ(validateDatetime("20080704126016"), 1);
  EXPECT_EQ(validateDatetime("21080704122016"), 1);
}

// The code-table rules: range, then the accounting list for codes of a call event.
TEST(CodeTables, RangeEverywhereListOnlyInsideCallEvents) {
  // All calls share one document and one base element named x, so only the place of the code can
  // tell a definition from a use. The order of the TaxInformation elements in the text matters,
  // because the checks below step through them as siblings.
  DecoderFixture f;
  Element* root = f.load(
      "<x><taxation><Taxation><taxCode>1</taxCode></Taxation></taxation>"
      "<taxation2><Taxation><taxCode>1000</taxCode></Taxation></taxation2>"
      "<TaxInformation><taxCode>1000</taxCode></TaxInformation>"
      "<TaxInformation><taxCode>1</taxCode></TaxInformation>"
      "<TaxInformation><taxCode>01</taxCode></TaxInformation>"
      "<TaxInformation><taxCode>-1</taxCode></TaxInformation></x>");
  // The accounting list used as reference; it defines code 1 only. The out-of-range definition
  // stands in a separate taxation2, so that it does not become part of this list.
  Element* table = at(root, "taxation");
  // Takes the value from the element's own text, so the code passed in must not be null. The flags
  // stay on the element, which is why each check uses a different one.
  auto check = [&](Element* code, Element* anchor) {
    validateTaxCode(RuleContext{f.rs, 0, 0, 0, root, code, 1}, anchor, code->GetText());
    return flagsOf(code);
  };
  // Under Taxation the code is a definition and is checked for range alone: 1000 is missing from
  // the list too, yet se100 is not raised.
  EXPECT_EQ(check(at(root, "taxation2/Taxation/taxCode"), table), std::set<std::string>{"fe20"});
  Element* info = at(root, "TaxInformation");
  // The same 1000 inside TaxInformation is a use of a code, so it fails both checks: the range
  // with fe20 and the list with se100.
  EXPECT_EQ(check(info->FirstChildElement(), table), (std::set<std::string>{"fe20", "se100"}));
  info = info->NextSiblingElement();
  EXPECT_EQ(check(info->FirstChildElement(), table), std::set<std::string>{});
  info = info->NextSiblingElement();  // "01" is not "1"
  // The list is compared as text while the range goes by the number, so "01" is in range but is
  // not found.
  EXPECT_EQ(check(info->FirstChildElement(), table), std::set<std::string>{"se100"});
  info = info->NextSiblingElement();
  // Without a list to search, the lookup is skipped and only the range check speaks. That is why
  // -1, which the list does not hold either, leaves fe20 alone.
  EXPECT_EQ(check(info->FirstChildElement(), nullptr), std::set<std::string>{"fe20"});
}

}  // namespace
}  // namespace qv::codec::test
