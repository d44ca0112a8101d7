// The value rules and decoder rows of release 3.11 beside those of 3.12, as
// tables of release x case: each row gives what each release leaves on the
// element, so the difference stays visible.
#include <gtest/gtest.h>

#include <optional>

#include "codec/core/ced_row.hpp"
#include "codec/tap311/tap311_decoder.hpp"
#include "codec/tap311/value_rules.hpp"
#include "codec/tap312/tests/test_support.hpp"
#include "codec/tap312/value_rules.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;
using Flags = std::set<std::string>;

// A leaf as the dump holds it: the characters as hexadecimal pairs.
std::string leaf(const std::string& name, const std::string& text) {
  // Encodes only the text: leaf("fileTypeIndicator", "T") holds 54 between its tags, the character
  // code of T. The element name stays plain.
  return "<" + name + ">" + hex(text) + "</" + name + ">";
}
// Unlike leaf, puts the digits in as they stand, leading zeros included. The rows for 3 against 03
// and 11 against 011 depend on that.
std::string number(const std::string& name, const std::string& digits) {
  return "<" + name + ">" + digits + "</" + name + ">";
}
// An element that is present but has no value. The rows using it show whether a release judges an
// empty value or passes over it.
std::string empty(const std::string& name) { return "<" + name + "/>"; }
// The children go in unescaped, so they must already be dump text made by these helpers. Calls
// nest to build deeper structures, and joined strings become siblings in the order given.
std::string group(const std::string& name, const std::string& children) {
  return "<" + name + ">" + children + "</" + name + ">";
}

// Both releases' decoders over one run state; `tap311` picks one.
struct Releases {
  // Must stay declared before tap311: members are constructed in order of declaration, and the
  // 3.11 decoder is built from this fixture's run state.
  DecoderFixture f;
  // Built for the 3.12 passes too, where it goes unused; the choice falls only in of().
  Tap311Decoder tap311{f.rs};
  // Both choices come back as the 3.12 type, so the tests call one interface. What differs in 3.11
  // has to show through virtual calls or through what the object itself holds.
  Tap312Decoder& of(bool is311) { return is311 ? tap311 : *f.decoder; }
};

// ---- header rules: batch control information ---------------------------------

TEST(Tap311Rules, HeaderRulesOfEachRelease) {
  // One element of the batch control information, with the complete set of flags expected on it
  // after decoding, 3.12 first and 3.11 second.
  struct Case {
    const char* element;
    std::string dump;  // the element as the dump holds it
    Flags flags312, flags311;
    bool staleFe20 = false;  // the element carries fe20 from an earlier validation
  };
  // The releaseVersionNumber rows separate form from value: 10 has the right form but the wrong
  // value (fe20), 011 has the value 11 in the wrong form (fe10), and 1 fails both. 3.12 flags none
  // of them. For rapFileSequenceNumber the rows mark the ends of the accepted range, 1 and 99999,
  // with 00000 and 100000 just outside.
  const Case cases[] = {
      {"specificationVersionNumber", number("specificationVersionNumber", "3"), {}, {}},
      {"specificationVersionNumber", number("specificationVersionNumber", "03"), {}, {"fe10"}},
      {"releaseVersionNumber", number("releaseVersionNumber", "11"), {}, {}},
      {"releaseVersionNumber", number("releaseVersionNumber", "10"), {}, {"fe20"}},
      {"releaseVersionNumber", number("releaseVersionNumber", "011"), {}, {"fe10"}},
      {"releaseVersionNumber", number("releaseVersionNumber", "1"), {}, {"fe10", "fe20"}},
      {"rapFileSequenceNumber", leaf("rapFileSequenceNumber", "00000"), {}, {"fe21"}},
      {"rapFileSequenceNumber", leaf("rapFileSequenceNumber", "100000"), {}, {"fe21"}},
      {"rapFileSequenceNumber", leaf("rapFileSequenceNumber", "1"), {}, {}},
      {"rapFileSequenceNumber", leaf("rapFileSequenceNumber", "99999"), {}, {}},
      // "T" leaves an earlier flag as it is; another single character deletes it.
      {"fileTypeIndicator", leaf("fileTypeIndicator", "T"), {"fe20"}, {"fe20"}, true},
      {"fileTypeIndicator", leaf("fileTypeIndicator", "X"), {"fe20"}, {}, true},
      {"fileTypeIndicator", leaf("fileTypeIndicator", "TT"), {}, {"fe20"}},
      // The file-name rules also judge an empty value in 3.11.
      {"sender", empty("sender"), {}, {"fe10", "fe100"}},
      {"fileSequenceNumber", empty("fileSequenceNumber"), {}, {"fe10", "fe100", "fe20"}},
  };
  // Each row runs once for each release, and the trace names both, so a failure tells which column
  // of the table is wrong.
  for (const Case& c : cases) {
    for (bool is311 : {false, true}) {
      SCOPED_TRACE(c.dump + (is311 ? " 3.11" : " 3.12"));
      // Made anew on each pass, so that no flag, document or run state left by 3.12 can reach the
      // 3.11 pass.
      Releases r;
      Element* bci = r.f.load(group("batchControlInfo", c.dump));
      // Has to come after the load and before the decoding, to stand for a flag that was already
      // there. The dump has a single child, so the first child is the element under test.
      if (c.staleFe20) bci->FirstChildElement()->SetAttribute("fe20", "Y");
      // The header group stands in no call event, so it is its own base element. It is set before
      // the decoder runs, since the decoder works on this run state.
      r.f.rs.gBaseElement = bci;
      r.of(is311).decodeBatchControlInfo(-1, -1, 0, bci);
      // Compares whole sets, so a flag too many fails the row just as a missing one does.
      EXPECT_EQ(flagsOf(at(bci, c.element)), is311 ? c.flags311 : c.flags312);
    }
  }
}

// ---- the call-event start rule ------------------------------------------------

TEST(Tap311Rules, CallEventStartRuleOfEachRelease) {
  // Fourteen nines, the length of a real stamp and later than any start used here, so a comparison
  // with it finds no start that is too late.
  const std::string notSet = "99999999999999";
  // The three stamps are in the order in which the rule takes them: start, charge detail,
  // charging.
  struct Case {
    const char* label;
    const char* base;
    std::string start, chargeDetail, charging;
    Flags flags312, flags311;
  };
  // Every element starts with se100 from an earlier validation.
  const Case cases[] = {
      {"start after the charge detail",
       "mobileOriginatedCall",
       "20240101120000",
       "20240101110000",
       notSet,
       {"se100"},
       {"se100"}},
      {"start after the charging stamp",
       "mobileOriginatedCall",
       "20240101120000",
       notSet,
       "20240101110000",
       {"se101"},
       {"se101"}},
      // 3.11 judges the charging stamp only beside a charge detail stamp of 14 characters.
      {"no charge detail stamp",
       "mobileTerminatedCall",
       "20240101120000",
       "",
       "20240101110000",
       {"se100", "se101"},
       {"se100"}},
      {"charge detail not set", "mobileOriginatedCall", "20240101120000", notSet, notSet, {}, {}},
      {"GPRS call",
       "gprsCall",
       "20240101120000",
       "20240101110000",
       "20240101110000",
       {"se100"},
       {"se100"}},
      {"not a kind of the rule",
       "supplServiceEvent",
       "20240101120000",
       "20240101110000",
       "20240101110000",
       {"se100"},
       {"se100"}},
  };
  // With se100 there from the outset, {"se100"} in the table can mean set by the rule or left
  // untouched, while {} proves that the rule deleted it. The row with no charge detail set shows
  // the deletion; the supplServiceEvent row shows an element that the rule leaves alone.
  for (const Case& c : cases) {
    for (bool is311 : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (is311 ? " 3.11" : " 3.12"));
      // No decoder is picked here: the rule functions are called directly, and the fixture
      // supplies just the document and the run state.
      DecoderFixture f;
      Element* base =
          f.load(std::string("<") + c.base + "><callEventStartTimeStamp/></" + c.base + ">");
      // This element stays empty. The rule gets its times as arguments and uses the element only
      // as the place for its flags.
      Element* stamp = base->FirstChildElement();
      stamp->SetAttribute("se100", "Y");
      // The kind of call event is given by the name of the base element, which is why the rows
      // change the base to reach or miss the rule.
      const RuleContext ctx{f.rs, 0, 0, 0, base, stamp, 1};
      // With start 12:00, charging 11:00 and the charge detail not set, both releases delete se100
      // and set se101. With an empty charge detail, 3.12 still sets se101 and keeps the old se100,
      // while 3.11 changes nothing.
      if (is311) tap311::validateCallEventStartTimestamp(ctx, c.start, c.chargeDetail, c.charging);
      else tap312::validateCallEventStartTimestamp(ctx, c.start, c.chargeDetail, c.charging);
      EXPECT_EQ(flagsOf(stamp), is311 ? c.flags311 : c.flags312);
    }
  }
}

// ---- decoder rows -------------------------------------------------------------

struct RowCase {
  // Goes into the trace output through PrintTo, so it should tell the rows apart.
  const char* label;
  const char* event;  // the call event the group stands in; nullptr: the group is the base
  // A pointer to a member of the 3.12 decoder. It can be applied to the 3.11 decoder as well,
  // because of() hands that out as the same base type.
  GroupDecoder decoder;
  std::string group;
  const char* element;  // below the group; "" the group itself
  Flags flags312, flags311;
};

// GoogleTest finds this overload by argument lookup and prints the label for a failing parameter,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.label; }

// Returns the group to decode, not the event around it. Only the branch without an event sets the
// base element here; in the other, that is left to loadInEvent.
Element* loadCase(DecoderFixture& f, const RowCase& c) {
  if (c.event) return f.loadInEvent(c.event, c.group);
  Element* g = f.load(c.group);
  f.rs.gBaseElement = g;
  return g;
}

// Carries just the parameter type. The decoders are made inside the test body, because each row
// needs a fresh set for each release.
class Tap311Rows : public ::testing::TestWithParam<RowCase> {};

// Runs one group decoder on the same dump under both releases and checks the flags of one element
// below the group, or of the group itself when the path is empty.
TEST_P(Tap311Rows, FlagsOfEachRelease) {
  const RowCase& c = GetParam();
  for (bool is311 : {false, true}) {
    SCOPED_TRACE(is311 ? "3.11" : "3.12");
    Releases r;
    Element* g = loadCase(r.f, c);
    // Stops the row here when the dump did not load, before the decoder is handed a null group.
    ASSERT_NE(g, nullptr);
    (r.of(is311).*c.decoder)(-1, -1, 0, g);
    EXPECT_EQ(flagsOf(at(g, c.element)), is311 ? c.flags311 : c.flags312);
  }
}

using D = Tap312Decoder;
// Shared by two CAMEL rows that differ only in the key: with camelServiceKey present, 3.12 still
// sets wa33 and 3.11 does not; without it both do.
const std::string kCamelLevel = number("camelServiceLevel", "1");

// clang-format off
INSTANTIATE_TEST_SUITE_P(Decoders, Tap311Rows, ::testing::Values(
  RowCase{"notification sender of another file", nullptr, &D::decodeNotification,
          group("notification", leaf("sender", "XXXXX")), "sender", {"fe100"}, {}},
  RowCase{"MO SIM toolkit indicator", "mobileOriginatedCall", &D::decodeMoBasicCallInformation,
          group("basicCallInformation", leaf("simToolkitIndicator", "2")), "simToolkitIndicator",
          {"wa20"}, {}},
  RowCase{"GPRS partial type indicator", "gprsCall", &D::decodeGprsBasicCallInformation,
          group("gprsBasicCallInformation", leaf("partialTypeIndicator", "X")),
          "partialTypeIndicator", {"se20"}, {}},
  RowCase{"GPRS empty cause for termination", "gprsCall", &D::decodeGprsBasicCallInformation,
          group("gprsBasicCallInformation", empty("causeForTerm")), "causeForTerm", {}, {"se20"}},
  RowCase{"empty guaranteed bit rate", "mobileOriginatedCall", &D::decodeBasicService,
          group("basicService", empty("guaranteedBitRate")), "guaranteedBitRate", {}, {"se20"}},
  RowCase{"empty call type level 1", "mobileOriginatedCall", &D::decodeCallTypeGroup,
          group("callTypeGroup", empty("callTypeLevel1")), "callTypeLevel1", {"se20"}, {}},
  RowCase{"CAMEL service with its key", "mobileOriginatedCall", &D::decodeCamelServiceUsed,
          group("camelServiceUsed", kCamelLevel + number("camelServiceKey", "1")), "",
          {"wa33"}, {}},
  RowCase{"CAMEL service without its key", "mobileOriginatedCall", &D::decodeCamelServiceUsed,
          group("camelServiceUsed", kCamelLevel), "", {"wa33"}, {"wa33"}},
  RowCase{"CAMEL service without children", "mobileOriginatedCall", &D::decodeCamelServiceUsed,
          "<camelServiceUsed/>", "", {"wa33"}, {"wa33"}},
  RowCase{"empty charge type", "mobileOriginatedCall", &D::decodeChargeInformation,
          group("ChargeInformation", group("chargeDetailList", group("ChargeDetail", empty("chargeType")))),
          "chargeDetailList/ChargeDetail/chargeType", {}, {"se20"}},
  RowCase{"empty third party number", "mobileOriginatedCall", &D::decodeThirdPartyInformation,
          group("thirdPartyInformation", empty("thirdPartyNumber")), "thirdPartyNumber", {},
          {"se10"}},
  RowCase{"unknown service code of a service used", "supplServiceEvent",
          &D::decodeSupplServiceUsed,
          group("supplServiceUsed", leaf("supplServiceCode", "ZZ")), "supplServiceCode",
          {"se20"}, {}},
  RowCase{"action code 7 for service FF", "supplServiceEvent", &D::decodeSupplServiceUsed,
          group("supplServiceUsed", leaf("supplServiceCode", "FF") +
                                        number("supplServiceActionCode", "7")),
          "supplServiceActionCode", {"se22"}, {"se22"}},
  RowCase{"long short description", "contentTransaction", &D::decodeContentServiceUsed,
          group("ContentServiceUsed", leaf("transactionShortDescription", std::string(25, 'a'))),
          "transactionShortDescription", {"wa100"}, {}},
  RowCase{"RAP batch control: empty sender", nullptr, &D::decodeRapBatchControlInfo,
          group("rapBatchControlInfoRap", empty("sender")), "sender", {}, {"fe10", "fe100"}},
  RowCase{"acknowledgement recipient of another file", nullptr, &D::decodeAcknowledgement,
          group("acknowledgement", leaf("recipient", "XXXXX")), "recipient", {"fe100"}, {}},
  RowCase{"acknowledgement: empty sender", nullptr, &D::decodeAcknowledgement,
          group("acknowledgement", empty("sender")), "sender", {}, {"fe10", "fe100"}},
  RowCase{"fatal return of another sequence number", nullptr, &D::decodeFatalReturn,
          group("fatalReturn", leaf("fileSequenceNumber", "00009")), "fileSequenceNumber",
          {"fe100"}, {}}
));
// clang-format on

// The "cond" each release gives an element ("-": none).
TEST(Tap311Rules, CondOfEachRelease) {
  // Unlike the flag tables, this one compares a single attribute. A "-" means that the attribute
  // is missing and "" that it is there but empty, and the two are different results:
  // exchangeRateCode has no "cond" in 3.12 and an empty one in 3.11.
  struct Case {
    const char* event;
    GroupDecoder decoder;
    std::string group;
    const char* element;
    const char* cond312;
    const char* cond311;
  };
  const Case cases[] = {
      {nullptr, &D::decodeBatchControlInfo,
       group("batchControlInfo",
             group("fileCreationTimeStamp", leaf("localTimeStamp", "20240101000000"))),
       "fileCreationTimeStamp", "-", "M"},
      {"mobileOriginatedCall", &D::decodeBasicService,
       group("basicService", number("userProtocolIndicator", "1")), "userProtocolIndicator", "M",
       ""},
      {"mobileOriginatedCall", &D::decodeChargeInformation,
       group("ChargeInformation", number("exchangeRateCode", "1")), "exchangeRateCode", "-", ""},
      {"mobileOriginatedCall", &D::decodeCamelServiceUsed,
       group("camelServiceUsed", number("defaultCallHandling", "1")), "defaultCallHandling", "",
       "M"},
      {"supplServiceEvent", &D::decodeSupplServiceUsed,
       group("supplServiceUsed", number("supplServiceActionCode", "1")), "supplServiceActionCode",
       "-", "M"},
      {"mobileOriginatedCall", &D::decodeDiscountInformation,
       group("discountInformation", number("discountCode", "1")), "discountCode", "M", "M"},
      {nullptr, &D::decodeTaxationList,
       group("taxation", group("Taxation", number("taxCode", "1"))), "Taxation/taxCode", "M", "M"},
      {nullptr, &D::decodeDiscountingList,
       group("discounting", group("Discounting", number("discountCode", "1"))),
       "Discounting/discountCode", "-", "M"},
      {nullptr, &D::decodeRapBatchControlInfo,
       group("rapBatchControlInfoRap",
             leaf("fileTypeIndicator", "T") + leaf("roamingPartner", "AAAAA")),
       "roamingPartner", "", "M"},
  };
  for (const Case& c : cases) {
    for (bool is311 : {false, true}) {
      SCOPED_TRACE(std::string(c.element) + (is311 ? " 3.11" : " 3.12"));
      Releases r;
      Element* g = c.event ? r.f.loadInEvent(c.event, c.group) : r.f.load(c.group);
      // The same rule as in loadCase: a group outside a call event is its own base.
      if (!c.event) r.f.rs.gBaseElement = g;
      (r.of(is311).*c.decoder)(-1, -1, 0, g);
      // A missing attribute comes back as null, which is turned into "-" so that it can be
      // compared as text and stays distinct from an empty value.
      const char* cond = at(g, c.element)->Attribute("cond");
      EXPECT_STREQ(cond ? cond : "-", is311 ? c.cond311 : c.cond312);
    }
  }
}

// ---- the time stamps of the call events -----------------------------------

std::string stamp(const char* name, const std::string& local) {
  // Every stamp built here has the same offset code, so two of them differ in their local time
  // alone.
  return group(name, leaf("localTimeStamp", local) + number("utcTimeOffsetCode", "1"));
}
// The charging stamp comes directly under BasicServiceUsed and before the charge detail stamp,
// which lies deeper, inside the lists of charge information and charge details.
std::string serviceUsed(const std::string& charging, const std::string& chargeDetail) {
  return group("basicServiceUsedList",
               group("BasicServiceUsed",
                     stamp("chargingTimeStamp", charging) +
                         group("chargeInformationList",
                               group("ChargeInformation",
                                     group("chargeDetailList",
                                           group("ChargeDetail",
                                                 stamp("chargeDetailTimeStamp", chargeDetail)))))));
}

// 3.11 compares the events' own time stamps; 3.12 keeps no time stamp. The
// second call has no start of its own: it is not judged against the first's.
TEST(Tap311Rules, TimeStampsOfEachRelease) {
  // The first call starts at 12:00, is charged at 13:00 and has its charge detail at 11:00, so
  // both its start and its charging stamp lie after the charge detail. In the second call charging
  // and charge detail are both 13:00, so neither is later than the other.
  const std::string split =
      "<callEventDetails><mobileOriginatedCall ced=\"1\">" +
      group("basicCallInformation", stamp("callEventStartTimeStamp", "20240101120000") +
                                        number("totalCallEventDuration", "60")) +
      serviceUsed("20240101130000", "20240101110000") +
      "</mobileOriginatedCall><mobileOriginatedCall ced=\"2\">" +
      group("basicCallInformation", number("totalCallEventDuration", "60")) +
      serviceUsed("20240101130000", "20240101130000") +
      "</mobileOriginatedCall></callEventDetails>";
  // Paths are relative to one call event, so the same charging path serves for both calls. The
  // start path is used for the first call only, as the second has no such element.
  const char* const start = "basicCallInformation/callEventStartTimeStamp";
  const char* const charging = "basicServiceUsedList/BasicServiceUsed/chargingTimeStamp";
  for (bool is311 : {false, true}) {
    SCOPED_TRACE(is311 ? "3.11" : "3.12");
    Releases r;
    r.f.rs.gGenCedDataset = false;
    // As the call-event list sets them up for a run.
    r.f.rs.gCallEventStartTimestamp = "00000000000000";
    // The start begins at the lowest value and the two charge stamps at the highest, so a stamp
    // that a call lacks cannot make a start look too late.
    r.f.rs.gChargeDetailTimestamp = r.f.rs.gChargingDetailTimestamp = "99999999999999";
    Element* root = r.f.load(split);
    tinyxml2::XMLElement* entry = r.f.newEntry("splitfile");
    SplitTotals totals;
    r.of(is311).decodeCEDSplitFile(-1, 0, 0, entry, root, 1, totals);
    // The calls are reached by their position in the dump, as both have the same element name.
    Element* first = root->FirstChildElement();
    Element* second = first->NextSiblingElement();
    // 12:00 is later than the charge detail at 11:00, which gives se100 in 3.11. 3.12 has no
    // stamps to compare, so its set stays empty.
    EXPECT_EQ(flagsOf(at(first, start)), is311 ? Flags{"se100"} : Flags{});
    EXPECT_EQ(flagsOf(at(first, charging)), is311 ? Flags{"se100"} : Flags{});
    // Expected empty under both releases: this is the check that nothing from the first call is
    // carried into the second.
    EXPECT_EQ(flagsOf(at(second, charging)), Flags{});
  }
}

// RAP 1.4 has no stop return; both releases decode every severe return
// (their call events, all in the split files, once).
TEST(Tap311Rules, ReturnsOfEachRelease) {
  // Four returns: a stop, a missing and two severe ones. Only the later severe return has error
  // details, so a mark on them shows that decoding went on past the first severe return.
  const std::string returns =
      group("returnDetails",
            group("stopReturn", leaf("lastSeqNumber", "00042")) +
                group("missingReturn", leaf("startMissingSeqNumber", "00001")) +
                group("severeReturn", leaf("fileSequenceNumber", "00001") + "<callEventDetail/>") +
                group("severeReturn",
                      leaf("fileSequenceNumber", "00002") + "<callEventDetail/>" +
                          group("errorDetail", group("ErrorDetail", number("errorCode", "31")))));
  struct Case {
    bool is311;
    // The decoder's own count of returns, which differs from the "count" attribute on the list
    // when a kind is passed over.
    int returns;
    const char* stopCond;         // "-": none
    const char* laterDetailCond;  // the later severe return's error details
  };
  // 3.11 leaves out the stop return, so it counts 3 of the 4 children and puts no "cond" on that
  // element.
  const Case cases[] = {{false, 4, "M", "M"}, {true, 3, "-", "M"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.is311 ? "3.11" : "3.12");
    Releases r;
    // Set before decoding, because the return details belong to a RAP file and the run state has
    // to say so.
    r.f.rs.gDocType = RAP_FILE;
    r.f.rs.gGenCedDataset = false;
    Element* list = r.f.load(returns);
    r.f.rs.gBaseElement = list;
    tinyxml2::XMLElement* entry = r.f.newEntry("mainfile");
    // Kept as one reference, since the count is a member of the decoder and must be read from the
    // same object that did the decoding.
    Tap312Decoder& d = r.of(c.is311);
    d.decodeReturnDetailList(-1, -1, 0, list, entry);
    EXPECT_EQ(d.gReturnDetailCount, c.returns);
    // The attribute is 4 under both releases: it takes in the stop return even where 3.11 does not
    // decode it.
    EXPECT_STREQ(list->Attribute("count"), "4");
    const char* stopCond = at(list, "stopReturn")->Attribute("cond");
    EXPECT_STREQ(stopCond ? stopCond : "-", c.stopCond);
    // The last child of the list is the second severe return, the only one that has an errorDetail
    // to look at.
    const char* detailCond =
        list->LastChildElement()->FirstChildElement("errorDetail")->Attribute("cond");
    EXPECT_STREQ(detailCond ? detailCond : "-", c.laterDetailCond);
  }
}

// A call event's discount code against the accounting block's list: 3.11
// judges only a code it holds, and writes it into the page row.
TEST(Tap311Rules, DiscountCodesOfEachRelease) {
  struct Case {
    std::string code;  // the element as the dump holds it
    bool withList;
    Flags flags312, flags311;
  };
  // The list holds only code 1. Code 5 is therefore unknown and gets se102 under both releases,
  // but only when the decoder has the list. An empty code counts as unknown in 3.12 and is not
  // judged in 3.11.
  const Case cases[] = {
      {number("discountCode", "5"), true, {"se102"}, {"se102"}},
      {number("discountCode", "1"), true, {}, {}},
      {empty("discountCode"), true, {"se102"}, {}},
      {number("discountCode", "5"), false, {}, {}},
  };
  for (const Case& c : cases) {
    for (bool is311 : {false, true}) {
      SCOPED_TRACE(c.code + (c.withList ? " with the list" : "") + (is311 ? " 3.11" : " 3.12"));
      Releases r;
      // The list and the call's own discount code are put under one event, so that a single load
      // yields both elements.
      Element* event =
          r.f.load("<mobileOriginatedCall>" +
                   group("discounting", group("Discounting", number("discountCode", "1"))) +
                   group("discountInformation", c.code) + "</mobileOriginatedCall>");
      r.f.rs.gBaseElement = event;
      r.f.rs.gCEDID = 1;
      // The run state gets only a pointer to this local row, so the row has to outlive the
      // decoding call.
      CedRow row;
      r.f.rs.gCEDRow = &row;
      Tap312Decoder& d = r.of(is311);
      // The decoder takes the list from this member, not by searching the event. When it is left
      // unset, code 5 gets no flag although the dump contains a list.
      if (c.withList) d.gDiscountingNode = event->FirstChildElement("discounting");
      d.decodeDiscountInformation(-1, -1, 1, event->FirstChildElement("discountInformation"));
      EXPECT_EQ(flagsOf(at(event, "discountInformation/discountCode")),
                is311 ? c.flags311 : c.flags312);
      // Only 3.11 writes the code into the page row.
      const char* written = row.Attribute("discountCode");
      // Writing the code does not depend on the judgement: 3.11 also writes code 5 when it is
      // flagged or when there is no list. Only an empty code leaves the row without the attribute.
      EXPECT_EQ(written != nullptr, is311 && c.code != empty("discountCode"));
      // The row is declared after the decoders and so is destroyed before them. Clearing the
      // pointer keeps the run state from holding the address of a dead object.
      r.f.rs.gCEDRow = nullptr;
    }
  }
}

}  // namespace
}  // namespace qv::codec::test
