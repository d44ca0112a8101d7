// qv10r14's encode run on decoded TAP 3.10 and RAP 1.4 files: a file that is
// decoded and encoded again, unedited, gives its input bytes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "codec/tap310/tests/tool_run.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "CDDEUD1FRAF100001";

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Decodes the input, encodes the decoded file, and compares the bytes.
void expectRoundTrip(ToolRun& t, const char* kind = "TAP") {
  ASSERT_EQ(t.run({"-D"}, kind), 0) << t.console;
  ASSERT_EQ(t.encode({"-E"}, kind), 0) << t.console;
  const std::string input = t.input(), encoded = t.encoded();
  ASSERT_FALSE(encoded.empty()) << t.console;
  EXPECT_EQ(encoded.size(), input.size());
  EXPECT_EQ(hexOf(encoded), hexOf(input));
}

// 40 events hold every event kind of the release; 2,500 are decoded into
// three split files (events 1-1000, 1001-2000, 2001-2500) that the encode
// merges back in order.
TEST(Tap310Encode, GeneratedFilesComeBackByteForByte) {
  for (long events : {40L, 2500L}) {
    SCOPED_TRACE(events);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(events));
    expectRoundTrip(t);
    EXPECT_EQ(fs::exists(t.dst / (t.name + "_ced_split_3.xml")), events > 2000);
  }
}

TEST(Tap310Encode, ThePublicSampleComesBackByteForByte) {
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "tap_3_10_sample.ber";
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t("CDSMPL1SMPL200001");
  fs::copy_file(sample, t.src / t.name);
  expectRoundTrip(t);
}

std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

TEST(Tap310Encode, ANotificationComesBackByteForByte) {
  ToolRun t("CDDEUD1FRAF100002");
  const std::string notification = el(
      "notification",
      text("sender", "DEUD1") + text("recipient", "FRAF1") + text("fileSequenceNumber", "00002") +
          text("rapFileSequenceNumber", "00001") +
          dateTimeLong("fileCreationTimeStamp", "20040705010000") +
          dateTimeLong("fileAvailableTimeStamp", "20040705010000") +
          dateTimeLong("transferCutOffTimeStamp", "20040705000000") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", 10) +
          text("fileTypeIndicator", "T") +
          el("operatorSpecInformation", text("OperatorSpecInformation", "note one") +
                                            text("OperatorSpecInformation", "note two")));
  ASSERT_TRUE(t.writeXer(el("DataInterChange", notification)));
  expectRoundTrip(t);
}

// ---- RAP 1.4 -------------------------------------------------------------------------

std::string errorDetail(long code) {
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}

// A severe return whose call event of the kind carries one charge of type 00.
std::string severeReturn(const char* sequence, const std::string& event) {
  return el("severeReturn", text("fileSequenceNumber", sequence) + el("callEventDetail", event) +
                                errorDetail(30));
}

std::string chargeOf(long charge) {
  return el("chargeInformationList",
            el("ChargeInformation",
               text("chargedItem", "D") +
                   el("chargeDetailList",
                      el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                             text("dayCategory", "I") + text("timeBand", "P")))));
}

std::string stamp(const char* name) {
  return el(name, text("localTimeStamp", "20040701100000") + num("utcTimeOffsetCode", 0));
}

std::string mocOf(long charge) {
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               el("chargeableSubscriber",
                  el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 60)) +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          chargeOf(charge))));
}

std::string vasEventOf(long charge) {
  return el("valueAddedService",
            el("chargeableSubscriber",
               el("gsmChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                el("valueAddedServiceUsed",
                   num("vasCode", 1) + stamp("chargingTimeStamp") +
                       el("chargeInformation",
                          text("chargedItem", "E") +
                              el("chargeDetailList",
                                 el("ChargeDetail", text("chargeType", "00") +
                                                        num("charge", charge))))));
}

std::string locationServiceOf(long charge) {
  return el("locationService",
            num("recEntityCode", 1) +
                el("locationServiceUsage", stamp("chargingTimeStamp") + chargeOf(charge)));
}

// Every error block of a fatal return, and severe returns of three kinds.
std::string returnBatchXer(long declaredValue, long declaredCount) {
  const std::string control = el(
      "rapBatchControlInfoRap",
      text("sender", "FRAF1") + text("recipient", "DEUD1") + text("rapFileSequenceNumber", "00001") +
          dateTimeLong("rapFileCreationTimeStamp", "20040705010000") +
          dateTimeLong("rapFileAvailableTimeStamp", "20040705010000") +
          num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4) +
          num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
  const std::string header = text("sender", "DEUD1") + text("recipient", "FRAF1") +
                             text("fileSequenceNumber", "00008");
  const std::string fatal = el(
      "fatalReturn",
      text("fileSequenceNumber", "00008") + el("transferBatchError", errorDetail(30)) +
          el("notificationError", el("notification", header) + errorDetail(31)) +
          el("batchControlError", el("batchControlInfo", header) + errorDetail(32)) +
          el("accountingInfoError",
             el("accountingInfo", text("localCurrency", "EUR") + num("tapDecimalPlaces", 3)) +
                 errorDetail(33)) +
          el("networkInfoError",
             el("networkInfo",
                el("utcTimeOffsetInfo",
                   el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) +
                                               text("utcTimeOffset", "+0200")))) +
                 errorDetail(34)) +
          el("vASInformationError",
             el("vasInfo", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1"))) +
                 errorDetail(35)) +
          el("messageDescriptionError",
             el("messageDescriptionInfo",
                el("MessageDescriptionInformation",
                   num("messageDescriptionCode", 1) + text("messageDescription", "text"))) +
                 errorDetail(36)) +
          el("auditControlInfoError",
             el("auditControlInfo", num("callEventDetailsCount", 2)) + errorDetail(37)));
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007") +
                                                  text("endMissingSeqNumber", "00007")) +
                              fatal + severeReturn("00009", mocOf(100)) +
                              severeReturn("00009", vasEventOf(150)) +
                              severeReturn("00010", locationServiceOf(50)));
  const std::string audit = el("rapAuditControlInfo", num("totalSevereReturnValue", declaredValue) +
                                                          num("returnDetailsCount", declaredCount));
  return el("RapDataInterChange", el("returnBatch", control + returns + audit));
}

// A RAP file is encoded with its error details made anew from the flags of
// its decoded form, and its severe returns keep their call events: the
// file the tool writes decodes and encodes to itself.
TEST(Tap310Encode, ReturnBatchesComeBackByteForByte) {
  const std::string name = "RCFRAF1DEUD100001";
  std::string bytes;
  {
    ToolRun t(name);
    ASSERT_TRUE(t.writeXer(returnBatchXer(300, 5), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
    bytes = t.encoded();
    ASSERT_FALSE(bytes.empty());
    // The severe returns' call events are in the encoded file.
    const std::string rebuilt = t.decoded("_tmp.xml");
    for (const char* kind : {"<mobileOriginatedCall", "<valueAddedService", "<locationService"})
      EXPECT_NE(rebuilt.find(kind), std::string::npos) << kind;
  }
  ToolRun t(name);
  t.writeInput(bytes);
  expectRoundTrip(t, "RAP");
}

TEST(Tap310Encode, AnAcknowledgementComesBackByteForByte) {
  ToolRun t("RCFRAF1DEUD100002");
  ASSERT_TRUE(t.writeXer(
      el("RapDataInterChange",
         el("acknowledgement", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                                   text("rapFileSequenceNumber", "00001") +
                                   dateTimeLong("ackFileCreationTimeStamp", "20040705010000") +
                                   dateTimeLong("ackFileAvailableTimeStamp", "20040705010000") +
                                   text("fileTypeIndicator", "T"))),
      "RapDataInterChange"));
  expectRoundTrip(t, "RAP");
}

// ---- recalculated audit totals (-R) ------------------------------------------------

// Replaces the text of the first element of that name in a saved document.
void setText(const fs::path& file, const std::string& element, const std::string& value) {
  std::string xml = qv::testfiles::readFile(file.string());
  const std::regex pattern("(<" + element + "\\b[^>]*>)[^<]*(</" + element + ">)");
  xml = std::regex_replace(xml, pattern, "$01" + value + "$02",
                           std::regex_constants::format_first_only);
  qv::testfiles::writeFile(file.string(), xml);
}

// The generator writes true totals: whatever the decoded file says, -R
// encodes them again; without -R the edited values are encoded.
TEST(Tap310Encode, RecalculatedAuditTotalsOfATransferBatch) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;
    bool recalculate;
    bool sameAsInput;
  };
  const std::vector<std::pair<std::string, std::string>> wrong = {
      {"callEventDetailsCount", "7"}, {"totalTaxValue", "5"}, {"totalCharge", "1"},
      {"totalDiscountValue", "3"}};
  const Case cases[] = {
      {"unedited, -R", {}, true, true},
      {"wrong totals, -R", wrong, true, true},
      {"wrong totals, no -R", wrong, false, false},
      {"a charge total of another charge type, -R", {{"chargeType", "01"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(40));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    for (const auto& [element, value] : c.edits) setText(t.dst / (t.name + ".xml"), element, value);
    std::vector<std::string> switches = {"-E"};
    if (c.recalculate) switches.push_back("-R");
    ASSERT_EQ(t.encode(switches), 0) << t.console;
    EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
  }
}

// With -R a total of a charge type read before that type, or of a type no
// charge has, is 0; a total of the empty currency is that of the amounts
// without a currency.
TEST(Tap310Encode, RecalculatedTotalsOfChargeTypesAndCurrencies) {
  const std::string charges = el(
      "totalChargeValueList",
      el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 5)) +
          el("TotalChargeValue", text("chargeType", "04") + num("totalCharge", 6)));
  const std::string advised = el(
      "totalAdvisedChargeValueList",
      el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "EURO") +
                                        num("totalAdvisedCharge", 9)));
  ToolRun t(kName);
  ASSERT_TRUE(t.writeXer(el("DataInterChange",
                            el("transferBatch", el("callEventDetails", "") +
                                                    el("auditControlInfo", charges + advised)))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  // The first total comes before its charge type.
  const fs::path decodedFile = t.dst / (t.name + ".xml");
  std::string xml = qv::testfiles::readFile(decodedFile.string());
  const std::string swapped = std::regex_replace(
      xml, std::regex("(<chargeType\\b[^>]*>[^<]*</chargeType>)(\\s*)(<totalCharge\\b[^>]*>[^<]*</totalCharge>)"),
      "$3$2$1", std::regex_constants::format_first_only);
  ASSERT_NE(swapped, xml);
  qv::testfiles::writeFile(decodedFile.string(), swapped);
  ASSERT_EQ(t.encode({"-E", "-R"}), 0) << t.console;
  ToolRun again(kName);
  again.writeInput(t.encoded());
  ASSERT_EQ(again.run({"-D"}), 0) << again.console;
  const std::string decoded = withoutAbsidx(again.decoded());
  const std::regex zero("<totalCharge\\b[^>]*>0</totalCharge>");
  EXPECT_EQ(std::distance(std::sregex_iterator(decoded.begin(), decoded.end(), zero),
                          std::sregex_iterator()),
            2)
      << decoded;
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<totalAdvisedCharge\\b[^>]*>0<")));
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<advisedChargeCurrency\\b[^>]*>EURO<")));
}

// -R on a return batch: the severe value is the sum of the type-00 charges
// of the severe returns' call events, the count that of the returns.
TEST(Tap310Encode, RecalculatedAuditOfAReturnBatch) {
  struct Case {
    long value, count;
    std::vector<std::string> switches;
  };
  const Case cases[] = {{300, 5, {"-E"}}, {999, 9, {"-E", "-R"}}, {0, 0, {"-E", "-R"}}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.switches.size()));
    ToolRun t("RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(returnBatchXer(c.value, c.count), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.encode(c.switches, "RAP"), 0) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    if (expected.empty()) expected = t.encoded();
    else EXPECT_EQ(hexOf(t.encoded()), hexOf(expected));
  }
}

}  // namespace
}  // namespace qv::codec::tap310::test
