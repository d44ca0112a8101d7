// Whole files with content transactions, location services, mobile sessions
// and messaging events, and RAP files, through the decode run; the public
// TAP 3.12 and RAP samples, and empty and zero-filled inputs, through the
// tool itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "codec/core/decode_run.hpp"
#include "codec/core/entry.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/split_text.hpp"
#include "codec/tap312/tests/test_support.hpp"
#include "codec/tap312/tests/tool_run_support.hpp"
#include "platform/process.hpp"

namespace qv::codec::test {
namespace {

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

// These paths come from macros the build defines. QV_BUILD_DIR must be a string literal, because
// the two lines below paste the rest of the path onto it by literal concatenation.
const std::string kData = QV_TAP312_TEST_DATA;
const std::string kConverter = QV_BUILD_DIR "/codec/asn1/qv_asn1conv_tap312";
const std::string kTool = QV_BUILD_DIR "/bin/qv12r15";

// Binds the shared golden check to this module's data folder. Callers strip the element numbers
// first from the decoded and split XML, while the _CED_1 and _ERR files are compared as written.
void expectGolden(const std::string& actual, const std::string& goldenName) {
  testkit::expectGolden(kData, actual, goldenName);
}

// ---- the four event kinds ---------------------------------------------------

std::string chargeInformationList(const std::string& item, long charge) {
  return el("chargeInformationList",
            el("ChargeInformation",
               text("chargedItem", item) + num("exchangeRateCode", 1) +
                   el("chargeDetailList",
                      el("ChargeDetail", text("chargeType", "00") + num("charge", charge)))));
}
// The type goes in before the identifier, and both tag names are parameters because they differ
// from group to group. pair("Network", "networkIdType", 1, "networkIdentifier", "NET1") gives a
// Network element holding networkIdType 1 and then networkIdentifier NET1.
std::string pair(const char* group, const char* type, long typeValue, const char* id,
                 const std::string& idValue) {
  return el(group, num(type, typeValue) + text(id, idValue));
}
// Used by the mobile session, inside its charge information, and by the messaging event, directly
// on the event.
std::string callTypeGroup() {
  return el("callTypeGroup",
            num("callTypeLevel1", 1) + num("callTypeLevel2", 0) + num("callTypeLevel3", 0));
}

// Gives 40 to the expected total of 130. The advised charge of 100 and the commission of 10 are
// not part of that total, so a change that began to add them would show. Its order time, 08:00, is
// the earliest in the four-event batch and must agree with the first audit value.
std::string contentTransaction() {
  return el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         dateTime("orderPlacedTimeStamp", "20240301080000") + num("totalTransactionDuration", 5)) +
          el("chargedPartyInformation",
             el("chargedPartyIdList", pair("ChargedPartyIdentification", "chargedPartyIdType", 1,
                                           "chargedPartyIdentifier", "262011234567890")) +
                 pair("chargedPartyEquipment", "equipmentIdType", 1, "equipmentId", "3569380")) +
          el("servingPartiesInformation",
             text("contentProviderName", "Provider") +
                 el("contentProviderIdList", pair("ContentProvider", "contentProviderIdType", 1,
                                                  "contentProviderIdentifier", "CP1")) +
                 el("networkList",
                    pair("Network", "networkIdType", 1, "networkIdentifier", "NET1"))) +
          el("contentServiceUsed",
             el("ContentServiceUsed",
                num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                    text("transactionShortDescription", "Ringtone") +
                    text("transactionIdentifier", "T1") + num("dataVolumeIncoming", 10) +
                    chargeInformationList("C", 40) +
                    el("advisedChargeInformation", text("advisedChargeCurrency", "EUR") +
                                                       num("advisedCharge", 100) +
                                                       num("commission", 10)))));
}

// Gives 30 to the total. The call reference is passed to el as ready element content, in the hex
// pairs XER uses for an octet string.
std::string locationService() {
  return el(
      "locationService",
      num("recEntityCode", 1) + el("callReference", "07 68 00 EC") +
          el("trackingCustomerInformation",
             el("trackingCustomerIdList", pair("TrackingCustomerIdentification", "customerIdType",
                                               1, "customerIdentifier", "C1"))) +
          el("lCSSPInformation",
             el("lCSSPIdentificationList", pair("LCSSPIdentification", "contentProviderIdType", 1,
                                                "contentProviderIdentifier", "SP1"))) +
          el("trackedCustomerInformation",
             el("trackedCustomerIdList", pair("TrackedCustomerIdentification", "customerIdType", 1,
                                              "customerIdentifier", "C2"))) +
          el("locationServiceUsage",
             el("lCSQosRequested", dateTime("lCSRequestTimestamp", "20240301090000") +
                                       num("responseTimeCategory", 1)) +
                 el("lCSQosDelivered", num("lCSTransactionStatus", 0)) +
                 dateTime("chargingTimeStamp", "20240301090000") + chargeInformationList("L", 30)));
}

// The three numbers go through bcd and not text. After decoding, the IMSI must read back as the
// same plain digits, which the golden test checks on the mobile session.
std::string chargedParty() {
  return el("chargedParty", bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678") +
                                bcd("imei", "35693803564380"));
}

// Gives 60 to the total, through a charge list nested in its session charge information and not
// through chargeInformationList, since the call type group has to stand between the exchange rate
// and the details.
std::string mobileSession() {
  return el("mobileSession",
            num("mobileSessionService", 1) + chargedParty() + text("eventReference", "EV1") +
                el("recEntityCodeList", num("RecEntityCode", 1)) +
                dateTime("serviceStartTimestamp", "20240301100000") + num("causeForTerm", 3) +
                num("totalCallEventDuration", 120) +
                el("nonChargedParty", text("nonChargedPublicUserId", "sip:b@example.org")) +
                el("sessionChargeInfoList",
                   el("SessionChargeInformation",
                      text("chargedItem", "D") + num("exchangeRateCode", 1) + callTypeGroup() +
                          el("chargeDetailList",
                             el("ChargeDetail", text("chargeType", "00") + num("charge", 60))))));
}

// The charge of 15 sits on the event itself, with no charge detail and so no charge type, and
// stays out of totalCharge. Its tax value of 3 is the only tax among the four events and makes up
// the whole expected totalTaxValue. Its start, 11:00, is the latest time and must agree with the
// second audit value.
std::string messagingEvent() {
  return el(
      "messagingEvent",
      num("messagingEventService", 1) + chargedParty() + text("eventReference", "EV2") +
          el("recEntityCodeList", num("RecEntityCode", 1)) +
          el("networkElementList",
             pair("NetworkElement", "elementType", 1, "elementId", "SMSC1") +
                 pair("NetworkElement", "elementType", 2, "elementId", "MMSC1")) +
          dateTime("serviceStartTimestamp", "20240301110000") + num("exchangeRateCode", 1) +
          callTypeGroup() + num("charge", 15) +
          el("taxInformationList", el("TaxInformation", num("taxCode", 1) + num("taxValue", 3))));
}

// Decodes a batch whose declared totals are right, so that no flag may appear. The golden files
// fix the whole text, and the checks after them name the values that matter most, which makes a
// failure easier to read than a long difference.
TEST(MoreEventsRun, FourKindsDecodedAgainstGoldenFiles) {
  ToolRun run("CDAAAAABBBBB00001");
  // Type-00 charges 40 + 30 + 60; the messaging charge is in no total.
  AuditValues audit{"20240301080000", "20240301110000", 130, 3, 0, 4};
  // writeXer takes the batch as XER and leaves its encoded form at run.src / run.name, where
  // decode picks it up. It has to succeed before anything else here means something, hence the
  // ASSERT.
  ASSERT_TRUE(run.writeXer(transferBatchXer(
      contentTransaction() + locationService() + mobileSession() + messagingEvent(), audit)));
  ASSERT_EQ(run.decode({"-D"}), 0);
  expectGolden(withoutAbsidx(readFile(run.path(".xml"))), "more_kinds.decoded.xml");
  expectGolden(withoutAbsidx(readFile(run.path("_ced_split_1.xml"))), "more_kinds_ced_split_1.xml");
  expectGolden(readFile(run.path("_CED_1.xml")), "more_kinds_CED_1.xml");
  expectGolden(readFile(run.path("_ERR.xml")), "more_kinds_ERR.xml");

  // The events are looked up in the split file and the audit block in the main one, so both
  // documents are loaded and both are searched for flags.
  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  std::map<std::string, int> flags;
  collectFlags(main.root(), flags);
  collectFlags(split.root(), flags);
  EXPECT_EQ(flags, (std::map<std::string, int>{}));
  XMLElement* auditBlock = at(main.root(), "transferBatch/auditControlInfo");
  // The calculated attribute is expected even though the declared totals agree with it: 40 + 30 +
  // 60 = 130, tax 3, and 4 events.
  EXPECT_STREQ(at(auditBlock, "totalCharge")->Attribute("calculated"), "130");
  EXPECT_STREQ(at(auditBlock, "totalTaxValue")->Attribute("calculated"), "3");
  EXPECT_STREQ(at(auditBlock, "callEventDetailsCount")->Attribute("calculated"), "4");

  XMLElement* session = split.root()->FirstChildElement("mobileSession");
  ASSERT_NE(session, nullptr);
  EXPECT_STREQ(at(session, "chargedParty/imsi")->GetText(), "262011234567890");
  EXPECT_STREQ(at(session, "chargedParty/imei")->Attribute("cond"), "M");
  // EXPECT_STREQ tells a null pointer from an empty string, so this requires the attribute to be
  // present and empty. An msisdn without cond would fail.
  EXPECT_STREQ(at(session, "chargedParty/msisdn")->Attribute("cond"), "");
  XMLElement* elements = at(split.root(), "messagingEvent/networkElementList");
  EXPECT_STREQ(elements->Attribute("count"), "2");
}

// Runs -D and then -V on the same folder. The second run works on the files of the first, so their
// contents are read into strings before it starts.
TEST(MoreEventsRun, SecondValidationChangesNothing) {
  ToolRun run("CDAAAAABBBBB00001");
  AuditValues audit{"20240301080000", "20240301110000", 1, 3, 0, 4};  // fe100 on the charge
  ASSERT_TRUE(run.writeXer(transferBatchXer(
      contentTransaction() + locationService() + mobileSession() + messagingEvent(), audit)));
  // A wrong total is a finding about the input and not a failed run, so the decode still answers 0
  // and reports the error in the _ERR file.
  ASSERT_EQ(run.decode({"-D"}), 0);
  const std::string main = readFile(run.path(".xml"));
  const std::string split = readFile(run.path("_ced_split_1.xml"));
  const std::string errors = readFile(run.path("_ERR.xml"));
  // Makes sure there is an error to carry over. Declaring 1 where 130 is calculated must give
  // fe100, otherwise the comparison of the error files below would show nothing about errors.
  ASSERT_NE(errors.find("\"fe100\""), std::string::npos);
  ASSERT_EQ(run.decode({"-V"}), 0);
  // Element numbers may differ between the two runs in the main file. The split and error files
  // must match byte for byte.
  EXPECT_EQ(withoutAbsidx(readFile(run.path(".xml"))), withoutAbsidx(main));
  EXPECT_EQ(readFile(run.path("_ced_split_1.xml")), split);
  EXPECT_EQ(readFile(run.path("_ERR.xml")), errors);
}

// ---- RAP files ----------------------------------------------------------------

std::string errorDetails() {
  // One detail with one context, used by the fatal return and by both severe returns. The count
  // attributes of 1 that the tests expect come from here.
  return el("errorDetail",
            el("ErrorDetail",
               el("errorContext", el("ErrorContext", num("pathItemId", 1) + num("itemLevel", 1))) +
                   num("errorCode", 100)));
}

// The event's charge is what the return adds to totalSevereReturnValue, so the two returns of 100
// and 50 give 150.
std::string severeReturn(long charge) {
  return el("severeReturn", text("fileSequenceNumber", "00001") +
                                el("callEventDetail", mocEvent("20240301080000", charge, false)) +
                                errorDetails());
}

// Sender, recipient and sequence number repeat the parts of the run's name: RC, BBBBB, AAAAA,
// 00001. The decoder compares parties with the file name and flags a mismatch with fe100, so a
// test that changes the name must change these as well.
std::string rapHeader() {
  return el("rapBatchControlInfoRap",
            text("sender", "BBBBB") + text("recipient", "AAAAA") +
                text("rapFileSequenceNumber", "00001") +
                dateTimeLong("rapFileCreationTimeStamp", "20240302000000") +
                dateTimeLong("rapFileAvailableTimeStamp", "20240302000100") +
                num("specificationVersionNumber", 3) + num("releaseVersionNumber", 12) +
                num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 5) +
                num("tapDecimalPlaces", 3) + text("tapCurrency", "EUR"));
}

// A stop, a missing, a fatal (its returned batch control names another
// sender) and two severe returns.
std::string returnBatchXer(long declaredValue, long declaredCount) {
  // The recipient is BBBBB, the sender of the RAP file itself. XXXXX is neither party of the
  // file's name, and that is what earns the sender its fe100.
  const std::string returnedHeader = el(
      "batchControlInfo",
      text("sender", "XXXXX") + text("recipient", "BBBBB") + text("fileSequenceNumber", "00001") +
          dateTimeLong("transferCutOffTimeStamp", "20240302000000") +
          dateTimeLong("fileAvailableTimeStamp", "20240302000100") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", 12));
  // Five returns in all, which is the calculated returnDetailsCount. The stop, missing and fatal
  // returns add nothing to the severe value and put no event into the split file.
  const std::string returns =
      el("stopReturn", text("lastSeqNumber", "00005")) +
      el("missingReturn",
         text("startMissingSeqNumber", "00002") + text("endMissingSeqNumber", "00003")) +
      el("fatalReturn", text("fileSequenceNumber", "00001") +
                            el("batchControlError", returnedHeader + errorDetails())) +
      severeReturn(100) + severeReturn(50);
  // The two declared audit values are parameters so that a test can choose agreement (150 and 5)
  // or disagreement (999 and 9) with what the returns add up to.
  return el("RapDataInterChange",
            el("returnBatch",
               rapHeader() + el("returnDetails", returns) +
                   el("rapAuditControlInfo", num("totalSevereReturnValue", declaredValue) +
                                                 num("returnDetailsCount", declaredCount))));
}

// The declared 999 and 9 are wrong on purpose. The calculated 150 and 5 can then come only from
// the returns, and the file's own values can be told apart from them.
TEST(RapRun, ReturnBatchWithEveryReturnKind) {
  ToolRun run("RCBBBBBAAAAA00001");
  ASSERT_TRUE(run.writeXer(returnBatchXer(999, 9), "RapDataInterChange"));
  ASSERT_EQ(run.decode({"-D"}, "RAP"), 0);
  expectGolden(withoutAbsidx(readFile(run.path(".xml"))), "rap_returns.decoded.xml");
  expectGolden(withoutAbsidx(readFile(run.path("_ced_split_1.xml"))),
               "rap_returns_ced_split_1.xml");
  // A RAP file lists no errors.
  EXPECT_FALSE(fs::exists(run.path("_ERR.xml")));

  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  XMLElement* batch = at(main.root(), "returnBatch");
  XMLElement* details = at(batch, "returnDetails");
  EXPECT_STREQ(details->Attribute("count"), "5");
  EXPECT_STREQ(at(details, "stopReturn/lastSeqNumber")->GetText(), "00005");
  EXPECT_STREQ(at(details, "missingReturn/endMissingSeqNumber")->Attribute("cond"), "");
  XMLElement* returnedSender = at(details, "fatalReturn/batchControlError/batchControlInfo/sender");
  // Compares the whole set of flags, so a second flag on the sender would fail as much as the lack
  // of this one.
  EXPECT_EQ(flagsOf(returnedSender), (std::set<std::string>{"fe100"}));
  // Every severe return is decoded as the first: its call event's list, its
  // error details and their contexts are marked and counted, so that the
  // encoder writes them whole.
  XMLElement* firstSevere = details->FirstChildElement("severeReturn");
  // The second severe return is checked as closely as the first, because code that handles only
  // the first child of a name would still pass the checks on firstSevere.
  XMLElement* secondSevere = firstSevere->NextSiblingElement("severeReturn");
  EXPECT_STREQ(at(firstSevere, "errorDetail")->Attribute("count"), "1");
  EXPECT_STREQ(firstSevere->Attribute("cond"), "M");
  EXPECT_STREQ(secondSevere->Attribute("cond"), "M");
  EXPECT_STREQ(at(secondSevere, "callEventDetail")->Attribute("cond"), "M");
  EXPECT_STREQ(at(secondSevere, "errorDetail")->Attribute("cond"), "M");
  EXPECT_STREQ(at(secondSevere, "errorDetail")->Attribute("count"), "1");
  EXPECT_STREQ(at(secondSevere, "errorDetail/ErrorDetail/errorContext")->Attribute("count"), "1");
  // Both severe returns' events are decoded once, from the split file.
  int events = 0;
  // Walks all children of the split root, whatever their names, so a stray element would raise the
  // count as well. For tapFileSequenceNumber only its presence is checked here; the golden file
  // fixes its value.
  for (XMLElement* e = split.root()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    ++events;
    EXPECT_STREQ(e->Attribute("cond"), "M");
    EXPECT_NE(e->Attribute("tapFileSequenceNumber"), nullptr);
  }
  EXPECT_EQ(events, 2);
  XMLElement* audit = at(batch, "rapAuditControlInfo");
  EXPECT_STREQ(at(audit, "totalSevereReturnValue")->Attribute("calculated"), "150");
  EXPECT_STREQ(at(audit, "returnDetailsCount")->Attribute("calculated"), "5");
  // The element's text stays the declared 9. The calculated 5 goes into the attribute and does not
  // replace it.
  EXPECT_STREQ(at(audit, "returnDetailsCount")->GetText(), "9");
}

// Under -R the file's values stay too, with the recalculated ones beside
// them: the encoder writes those when it recalculates.
TEST(RapRun, RecalculatedValuesGoBesideTheFilesOnes) {
  ToolRun run("RCBBBBBAAAAA00001");
  ASSERT_TRUE(run.writeXer(returnBatchXer(999, 9), "RapDataInterChange"));
  // The expected values are the same as those of the run without -R above: 999 and 9 as text, 150
  // and 5 as calculated.
  ASSERT_EQ(run.decode({"-D", "-R"}, "RAP"), 0);
  Loaded main(run.path(".xml"));
  ASSERT_TRUE(main.ok);
  XMLElement* audit = at(main.root(), "returnBatch/rapAuditControlInfo");
  EXPECT_STREQ(at(audit, "totalSevereReturnValue")->GetText(), "999");
  EXPECT_STREQ(at(audit, "totalSevereReturnValue")->Attribute("calculated"), "150");
  EXPECT_STREQ(at(audit, "returnDetailsCount")->GetText(), "9");
  EXPECT_STREQ(at(audit, "returnDetailsCount")->Attribute("calculated"), "5");
}

// An acknowledgement has no return batch and no audit block. The sender matches the file name but
// the recipient CCCCC does not match its AAAAA, so exactly one fe100 is expected, on the
// recipient.
TEST(RapRun, AcknowledgementAgainstGoldenFile) {
  ToolRun run("RCBBBBBAAAAA00001");
  ASSERT_TRUE(run.writeXer(
      el("RapDataInterChange",
         el("acknowledgement", text("sender", "BBBBB") + text("recipient", "CCCCC") +
                                   text("rapFileSequenceNumber", "00001") +
                                   dateTimeLong("ackFileCreationTimeStamp", "20240302000000") +
                                   dateTimeLong("ackFileAvailableTimeStamp", "20240302000100") +
                                   text("fileTypeIndicator", "T"))),
      "RapDataInterChange"));
  ASSERT_EQ(run.decode({"-D"}, "RAP"), 0);
  expectGolden(withoutAbsidx(readFile(run.path(".xml"))), "rap_ack.decoded.xml");
  Loaded main(run.path(".xml"));
  ASSERT_TRUE(main.ok);
  XMLElement* ack = at(main.root(), "acknowledgement");
  EXPECT_STREQ(at(ack, "sender")->GetText(), "BBBBB");
  EXPECT_EQ(flagsOf(at(ack, "recipient")), (std::set<std::string>{"fe100"}));
  EXPECT_STREQ(at(ack, "fileTypeIndicator")->Attribute("cond"), "");
}

// ---- through the tool -----------------------------------------------------------

struct ToolResult {
  // Stays -1 until a run has filled it, so an unused result cannot pass for success.
  int rc = -1;
  std::string console;
};

// A run of qv12r15 itself on the run's file, with its console output alone.
ToolResult runTool(ToolRun& run, const char* kind, const char* action) {
  // Tests call this twice on one ToolRun, for -D and then -V. Without the clearing, the second
  // result could carry the text of the first and mislead the searches in it.
  run.console.clear();
  const int rc = run.run({action}, kind);
  return {rc, run.console};
}

// Why the tool of this build cannot take part, or "".
std::string toolMissing() {
  // Answers the reason and does not skip by itself, because GTEST_SKIP returns only from the
  // function it stands in. It looks only for the file; a tool that is there but cannot decode is
  // recognised later by "not available" in its console output.
  if (!fs::exists(kTool)) return "qv12r15 is not built";
  return {};
}

// Describes one way to damage a good RAP file. When at is npos, value is not used.
struct RejectedCase {
  const char* label;
  std::size_t at;  // byte changed (npos: the file is cut in half instead)
  unsigned char value;
};

class RejectedRap : public ::testing::TestWithParam<RejectedCase> {};

// Starts from a batch whose declared values are right (150 and 5), damages its encoded bytes and
// runs the tool on the result. The refusal can then be due only to the damage.
TEST_P(RejectedRap, EndsWithDataError) {
  const RejectedCase& c = GetParam();
  if (const std::string why = toolMissing(); !why.empty()) GTEST_SKIP() << why;
  ToolRun run("RCBBBBBAAAAA00001");
  ASSERT_TRUE(run.writeXer(returnBatchXer(150, 5), "RapDataInterChange"));
  std::string der = readFile((run.src / run.name).string());
  // After the cut, the outer length promises more octets than the file holds. The other case
  // changes one octet and keeps the size, so the lengths still add up and only the tag is wrong.
  if (c.at == std::string::npos) der.resize(der.size() / 2);
  else der[c.at] = static_cast<char>(c.value);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the tool opens the file. Truncation matters for the shortened case, where old bytes would
  // otherwise remain at the end.
  std::ofstream((run.src / run.name).string(), std::ios::binary | std::ios::trunc) << der;
  const ToolResult r = runTool(run, "RAP", "-D");
  // This has to come before the check of the exit code, since a tool that cannot decode would fail
  // there for a reason that has nothing to do with the damage.
  if (r.console.find("not available") != std::string::npos)
    GTEST_SKIP() << "the tool of this build cannot decode: " << r.console;
  // Both kinds of damage must end with 65, and no decoded XML may be left that a later step could
  // take for a result.
  EXPECT_EQ(r.rc, 65) << r.console;
  EXPECT_FALSE(fs::exists(run.path(".xml"))) << c.label;
}

const RejectedCase kRejectedCases[] = {
    {"a universal tag where the return batch starts", 0, 0x30},
    {"cut in half", std::string::npos, 0},
};
// GoogleTest allows only letters, digits and underscores in these names, so the index is used and
// not the label with its spaces.
INSTANTIATE_TEST_SUITE_P(Files, RejectedRap, ::testing::ValuesIn(kRejectedCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Runs the program with its output into `log`; answers its exit code and
// the peak memory (kB) of it and of the programs it waited for.
std::pair<int, long> runMeasured(const std::vector<std::string>& args, const std::string& log) {
  // posix_spawn wants a null-terminated array of non-const pointers. They point into the strings
  // of args, which the caller keeps alive for the length of the call.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions are carried out in the order they are added. Descriptor 1 must be opened on the
  // log before 2 is made a copy of it; the other way round, error output would go to the caller's
  // standard output.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // Takes argv[0] as a path without searching PATH, and reports failure by its return value and
  // not through errno.
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return {-1, 0};
  int status = 0;
  struct rusage usage {};
  // wait4 gives the usage of this one child together with the descendants it has waited for.
  // ru_maxrss is in kB on Linux and is the peak of the largest single process, not a sum. A child
  // ended by a signal gives {-1, 0}, and that 0 would pass a memory limit, so callers must check
  // the exit code too.
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return {-1, 0};
  return {WEXITSTATUS(status), usage.ru_maxrss};
}

// An empty input and 10 MB of zero bytes (the end-of-contents tag, which no
// module has, at its first octets): each is refused with its exit code, in
// bounded memory, and leaves neither a dump, a decoded XML nor the unber
// batch behind.
TEST(HostileRun, EmptyAndZeroInputsAreRefusedInBoundedMemory) {
  if (const std::string why = toolMissing(); !why.empty()) GTEST_SKIP() << why;
  struct Case {
    const char* label;
    size_t zeros;
    int code;
    const char* message;
  };
  // The exit code and the message both differ between the cases, which shows that each input is
  // refused for its own reason. 10u << 20 is 10 * 1048576 = 10485760 bytes.
  const Case cases[] = {
      {"an empty file", 0, 65, "Empty or broken"},
      {"10 MB of zero bytes", 10u << 20, 71,
       "the value at byte 0 has the end-of-contents tag where no indefinite length is open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh run per case, so that files left by the first cannot be counted against the second.
    ToolRun run("CDAAAAABBBBB00001");
    // Makes the build's unber available below the folder passed as DATAPATH. If the build has
    // none, the case still runs without the link.
    fs::create_directories(run.data / "bin");
    if (fs::exists(QV_BUILD_DIR "/bin/unber"))
      fs::create_symlink(QV_BUILD_DIR "/bin/unber", run.data / "bin" / "unber");
    // For the empty case nothing is written, but opening the stream still creates the file, so the
    // tool finds an input of length 0.
    std::ofstream((run.src / run.name).string(), std::ios::binary) << std::string(c.zeros, '\0');
    // Kept outside run.dst, because the contents of that folder are listed and compared below.
    const std::string log = (run.root / "console.txt").string();
    const auto [rc, peakKb] =
        runMeasured({kTool, "-D", "FROMFILE=" + run.name, "FILEID=1", "FROMTD=TAP",
                     "FROMVERSION=312", "SPATH=" + run.src.string(), "DPATH=" + run.dst.string(),
                     "DATAPATH=" + run.data.string(), "INSTANCE=1"},
                    log);
    const std::string console = readFile(log);
    EXPECT_EQ(rc, c.code) << console;
    EXPECT_NE(console.find(c.message), std::string::npos) << console;
    // Far below what the input would cost if it were held whole many times
    // over, as it was once; sanitizer builds take more for their own books.
    EXPECT_LT(peakKb, 256 * 1024) << console;
    // Collected into a set because directory iteration has no fixed order. Neither of the two
    // files allowed here bears the name of the input.
    std::set<std::string> left;
    for (const auto& f : fs::directory_iterator(run.dst)) left.insert(f.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{"decode_1.xml", "metaval12.xml"})) << console;
    std::set<std::string> tmp;
    for (const auto& f : fs::directory_iterator(run.data / "tmp")) tmp.insert(f.path().filename());
    EXPECT_EQ(tmp, std::set<std::string>{"1"}) << "the unber batch is gone";
  }
}

// One table of these drives both sample suites: through the tool and in process.
struct SampleCase {
  const char* file;
  const char* kind;
  const char* name;  // the name the file is decoded under
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SampleCase. Without it, parameters are printed as raw bytes, here pointer values that can change
// from run to run.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.file; }

class Conformance : public ::testing::TestWithParam<SampleCase> {};

// Every output file of a run, by name, without the element numbers.
std::map<std::string, std::string> outputs(const ToolRun& run) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::directory_iterator(run.dst)) {
    const std::string name = f.path().filename().string();
    // rfind with position 0 tests for a prefix. It drops files not named after the run, such as
    // the decode_1.xml and metaval12.xml the tool leaves in the same folder.
    if (name.rfind(run.name, 0) != 0) continue;
    files[name] = withoutAbsidx(readFile(f.path().string()));
  }
  return files;
}

// Decodes a sample, remembers the outputs and validates them again. As the outputs are compared as
// maps, a file that -V adds or removes fails the test just like changed contents.
TEST_P(Conformance, SampleDecodesAndValidatesUnchanged) {
  const SampleCase& c = GetParam();
  if (!fs::exists(QV_SAMPLES_DIR)) GTEST_SKIP() << "no sample folder " << QV_SAMPLES_DIR;
  const std::string sample = std::string(QV_SAMPLES_DIR) + "/" + c.file;
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample " << sample;
  if (const std::string why = toolMissing(); !why.empty()) GTEST_SKIP() << why;
  ToolRun run(c.name);
  // Works on a copy under the name the case gives, so the sample stays untouched and the parties
  // in its header can be compared with a fitting file name.
  fs::copy_file(sample, (run.src / run.name).string());
  const ToolResult decoded = runTool(run, c.kind, "-D");
  if (decoded.console.find("not available") != std::string::npos)
    GTEST_SKIP() << "the tool of this build cannot decode: " << decoded.console;
  ASSERT_EQ(decoded.rc, 0) << decoded.console;
  ASSERT_TRUE(fs::exists(run.path(".xml")));
  // Must be taken before -V, which runs on the same output folder.
  const auto first = outputs(run);
  const ToolResult validated = runTool(run, c.kind, "-V");
  ASSERT_EQ(validated.rc, 0) << validated.console;
  EXPECT_EQ(outputs(run), first);
}

// Two cases can share a name because each test has a ToolRun of its own. The first two letters go
// with the kind: CD for TAP and RC for RAP.
const SampleCase kSamples[] = {
    {"tap_3_12_valid.ber", "TAP", "CDWERFDXLKJE31707"},
    {"tap_3_12_valid_some_cdr_indefinite.ber", "TAP", "CDWERFDXLKJE31707"},
    {"rap_ack.ber", "RAP", "RCWERFDXLKJE00001"},
};
INSTANTIATE_TEST_SUITE_P(Samples, Conformance, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return "sample" + std::to_string(info.index); });

// The same through the decode run in process, with the converter's dump: it
// holds while the tool of a build cannot run.
class ConformanceInProcess : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ConformanceInProcess, SampleDecodesAndValidatesUnchanged) {
  const SampleCase& c = GetParam();
  if (!fs::exists(QV_SAMPLES_DIR)) GTEST_SKIP() << "no sample folder " << QV_SAMPLES_DIR;
  const std::string sample = std::string(QV_SAMPLES_DIR) + "/" + c.file;
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample " << sample;
  ToolRun run(c.name);
  fs::copy_file(sample, (run.src / run.name).string());
  const bool rap = std::string(c.kind) == "RAP";
  // decode takes TAP as its kind unless told otherwise, so only RAP is passed.
  ASSERT_EQ(rap ? run.decode({"-D"}, "RAP") : run.decode({"-D"}), 0);
  ASSERT_TRUE(fs::exists(run.path(".xml")));
  const auto first = outputs(run);
  // Two empty maps would also be equal, so the main output is required to be in the snapshot.
  EXPECT_TRUE(first.count(run.name + ".xml"));
  ASSERT_EQ(rap ? run.decode({"-V"}, "RAP") : run.decode({"-V"}), 0);
  EXPECT_EQ(outputs(run), first);
}

INSTANTIATE_TEST_SUITE_P(Samples, ConformanceInProcess, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return "sample" + std::to_string(info.index); });

// ---- split files written from the events' prints ---------------------------

// Every call-event kind in one batch.
std::string everyKindBatch() {
  // The last value, 9, is the number of events below: five from the shared builders and four from
  // this file. The times are those of the first event, 08:00, and the GPRS event, 12:00. Adding an
  // event means adjusting these values too.
  AuditValues audit{"20240301080000", "20240301120000", 537, 20, 5, 9};
  return transferBatchXer(mocEvent("20240301080000", 100, true) + mtcEvent("20240301090000", 50) +
                              sseEvent("20240301100000", 30) + scuEvent("20240301110000", 20) +
                              gprsEvent("20240301120000", 200) + contentTransaction() +
                              locationService() + mobileSession() + messagingEvent(),
                          audit);
}

// The tool writes a split file's text straight from each event's print; it
// must be the text the copy of the event into a split document gives. The
// events' prints are cut out of asn1c's print of the whole file, line by line.
TEST(SplitText, EveryKindFromItsPrintEqualsTheCopiedEvent) {
  // Each event is rendered twice: from its piece of the print by appendSplitEventFromXer, and from
  // the parsed element by printSplitEvent. The two texts must be equal, and one walk over the list
  // feeds both.
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(everyKindBatch()));
  const std::string printPath = (run.root / "whole.xer").string();
  ASSERT_EQ(qv::spawnWait({kConverter, "-iber", "-oxer", "-p", "DataInterChange",
                           (run.src / run.name).string()},
                          printPath),
            0);
  const std::string print = readFile(printPath);
  // Maps line numbers to offsets: the start of line n is lineStarts[n - 1]. For the text "a\nbc\n"
  // it holds 0, 2 and 5.
  std::vector<size_t> lineStarts{0};
  for (size_t i = 0; i < print.size(); ++i)
    if (print[i] == '\n') lineStarts.push_back(i + 1);

  // tinyxml2 is used here for its line numbers, which say where to cut. The same text is parsed
  // again below into the dom type that printSplitEvent takes.
  auto doc = makeDocument();
  ASSERT_EQ(doc->Parse(print.c_str()), tinyxml2::XML_SUCCESS);
  XMLElement* list = at(doc->RootElement(), "transferBatch/callEventDetails");
  // The same events as the decoders' documents hold them.
  dom::Document events;
  ASSERT_TRUE(events.Parse(print));
  dom::Element* eventOfDom = at(events.RootElement(), "transferBatch/callEventDetails");
  ASSERT_NE(eventOfDom, nullptr);
  // From here eventOfDom and the loop's e must move together, one event at a time. If one got
  // ahead, the texts of two different events would be compared.
  eventOfDom = eventOfDom->FirstChildElement();
  ASSERT_NE(list, nullptr);
  RunState rs;
  rs.gDocType = TAP_FILE;
  std::set<std::string> kinds;
  // Raised before use, so the first event has number 1. Both renderings get the same number.
  long ced = 0;
  for (XMLElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
    ++ced;
    kinds.insert(e->Name());
    const XMLElement* next = e->NextSiblingElement();
    // GetLineNum counts from 1. An event reaches from the start of its own line to the start of
    // the next event's line, and the last one to the closing tag of the list. This relies on the
    // print starting each event on a new line.
    const size_t from = lineStarts[static_cast<size_t>(e->GetLineNum() - 1)];
    const size_t to = next ? lineStarts[static_cast<size_t>(next->GetLineNum() - 1)]
                           : print.find("</callEventDetails>", from);
    const std::string eventPrint = print.substr(from, to - from);
    std::string fromPrint;
    // Stops at the first event that cannot be rendered, since the text built so far would not be
    // worth comparing.
    ASSERT_TRUE(appendSplitEventFromXer(eventPrint, 3, ced, fromPrint)) << e->Name();
    ASSERT_NE(eventOfDom, nullptr);
    EXPECT_EQ(fromPrint, printSplitEvent(rs, eventOfDom, 3, ced)) << e->Name();
    eventOfDom = eventOfDom->NextSiblingElement();
  }
  // The names are kept in a set, so nine means nine different kinds; a repeated kind would not
  // make up for an absent one.
  EXPECT_EQ(kinds.size(), 9u);
}

// The tool's split files, decoded, equal those of the split over the whole
// dump's document.
TEST(SplitText, ToolSplitFilesEqualTheDocumentSplit) {
  if (std::string why = toolMissing(); !why.empty()) GTEST_SKIP() << why;
  // Both runs have the same file name but folders of their own, so anything derived from the name
  // is equal and any difference comes from the way the split was made.
  ToolRun inProcess("CDAAAAABBBBB00001"), tool("CDAAAAABBBBB00001");
  ASSERT_TRUE(inProcess.writeXer(everyKindBatch()));
  ASSERT_TRUE(tool.writeXer(everyKindBatch()));
  ASSERT_EQ(inProcess.decode({"-D"}), 0);
  ToolResult r = runTool(tool, "TAP", "-D");
  ASSERT_EQ(r.rc, 0) << r.console;
  // Compares the main file and the _CED_1 file as well as the split file, so the two ways must
  // agree on the outputs around the events too.
  for (const char* suffix : {"_ced_split_1.xml", ".xml", "_CED_1.xml"})
    EXPECT_EQ(withoutAbsidx(readFile(tool.path(suffix))),
              withoutAbsidx(readFile(inProcess.path(suffix))))
        << suffix;
}

}  // namespace
}  // namespace qv::codec::test
