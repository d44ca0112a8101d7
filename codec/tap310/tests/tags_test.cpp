// The tag table of release 3.10: the contexts 0 to 15 read from the 3.10
// module (the tool's type descriptors), with the names the table leaves out,
// "XXX" for the untagged CHOICEs and the two names of any other context.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "codec/tap312/asntags.hpp"
#include "codec/tap312/tests/tag_lookup.hpp"

namespace {

using qv::codec::enc::tagBlockNames;

// The console text goes back through the reference parameter and is not checked here, so each
// caller decides whether a warning is expected. It is overwritten on every call.
std::string tagQuietly(const std::string& name, int block, std::string& console) {
  const qv::codec::enc::testing_tags::TagAnswer a =
      qv::codec::enc::testing_tags::tagOf(name, block);
  console = a.console;
  return a.tag;
}

// "name tag name tag ..." as a map.
std::map<std::string, std::string> pairs(const std::string& text) {
  // Splitting is by whitespace alone, so "sender 196 recipient 182" gives two entries. An empty
  // tag cannot be written in this form, a last word without a partner is dropped, and a repeated
  // name keeps its last tag.
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  std::string name, tag;
  while (in >> name >> tag) out[name] = tag;
  return out;
}

// The short contexts in full: every name they hold and its text.
TEST(Tap310Tags, TheShortContextsHoldExactlyTheirNames) {
  // Adjacent literals are joined without a separator, so each piece but the last of a context must
  // end in a space. Without it "109 " and "rapFileSequenceNumber" would fuse into one word and
  // shift every pair after it. The order of the pairs is free, because both sides are compared as
  // maps.
  const std::map<int, std::string> contexts = {
      {0,
       "notification 2 sender 196 recipient 182 fileSequenceNumber 109 "
       "rapFileSequenceNumber 181 fileCreationTimeStamp 108 fileAvailableTimeStamp 107 "
       "transferCutOffTimeStamp 227 localTimeStamp 16 utcTimeOffset 231 "
       "specificationVersionNumber 201 releaseVersionNumber 189 fileTypeIndicator 110 "
       "OperatorSpecInformation 163 operatorSpecInformation 162 transferBatch 1"},
      {1,
       "transferBatch 1 batchControlInfo 4 accountingInfo 5 networkInfo 6 "
       "messageDescriptionInfo 8 callEventDetails 3 auditControlInfo 15"},
      {2,
       "batchControlInfo 4 sender 196 recipient 182 fileSequenceNumber 109 "
       "fileCreationTimeStamp 108 transferCutOffTimeStamp 227 fileAvailableTimeStamp 107 "
       "localTimeStamp 16 utcTimeOffset 231 specificationVersionNumber 201 "
       "releaseVersionNumber 189 fileTypeIndicator 110 rapFileSequenceNumber 181 "
       "OperatorSpecInformation 163 operatorSpecInformation 162 transferBatch 1"},
      {3,
       "accountingInfo 5 taxation 211 Taxation 216 taxCode 212 taxType 217 taxRate 215 "
       "discounting 95 Discounting 94 discountCode 91 discountApplied XXX "
       "fixedDiscountValue 93 discountRate 92 localCurrency 135 tapCurrency 210 "
       "currencyConversionInfo 80 CurrencyConversion 106 exchangeRateCode 105 "
       "numberOfDecimalPlaces 159 exchangeRate 104 tapDecimalPlaces 244 transferBatch 1"},
      {4,
       "networkInfo 6 utcTimeOffsetInfo 234 UtcTimeOffsetInfo 233 utcTimeOffsetCode 232 "
       "utcTimeOffset 231 recEntityInfo 188 RecEntityInformation 183 recEntityCode 184 "
       "recEntityType 186 recEntityId XXX gmlcAddress 296 mscId 151 msisdn 152 "
       "gsnaddress XXX networkType 157 calledNumAnalysis 249 CalledNumAnalysis 246 "
       "calledNumAnalysisCode 247 countryCodeTable 78 CountryCode 77 iacTable 127 Iac 126 "
       "transferBatch 1"},
      {5,
       "messageDescriptionInfo 8 MessageDescriptionInformation 143 "
       "messageDescriptionCode 141 messageDescription 142 transferBatch 1"},
      {6,
       "vasInfo 7 VasInformation 238 vasCode 237 vasShortDesc 240 vasDesc 239 "
       "transferBatch 1"},
      {15,
       "auditControlInfo 15 earliestCallTimeStamp 101 latestCallTimeStamp 133 "
       "localTimeStamp 16 utcTimeOffset 231 totalChargeValueList 224 TotalChargeValue 222 "
       "chargeType 71 totalCharge 241 totalChargeRefund 355 totalTaxRefund 353 "
       "totalTaxValue 226 totalDiscountValue 225 totalDiscountRefund 354 "
       "totalAdvisedChargeValueList 361 TotalAdvisedChargeValue 360 "
       "advisedChargeCurrency 348 totalAdvisedCharge 356 totalAdvisedChargeRefund 357 "
       "totalCommission 358 totalCommissionRefund 359 callEventDetailsCount 43 "
       "operatorSpecInformation 162 OperatorSpecInformation 163 transferBatch 1"},
  };
  for (const auto& [block, text] : contexts) {
    // Names the context in a failure message, since the assertions below are the same for each
    // one.
    SCOPED_TRACE(block);
    const auto expected = pairs(text);
    const auto names = tagBlockNames(block);
    // Duplicates have to be caught on the list itself: the map filled below would fold two equal
    // names into one entry and hide them.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    std::map<std::string, std::string> actual;
    for (const std::string& name : names) {
      std::string console;
      actual[name] = tagQuietly(name, block, console);
      // A name the table lists for a context must be answered there without a console line.
      EXPECT_EQ(console, "") << name;
    }
    // Comparing whole maps fails in both directions, on a name missing from the table as well as
    // on one added to it, and on a changed tag.
    EXPECT_EQ(actual, expected);
  }
}

// Samples single lookups, including ones that must find nothing. The answer depends on name and
// context together: "sender" is 196 in context 0, empty without a warning in 7, and empty with a
// warning in 16.
TEST(Tap310Tags, ValuesOfTheTable) {
  struct Case {
    const char* name;
    int block;
    const char* tag;
    const char* warning;  // the console line's label, "" none
  };
  // Names are case-sensitive, as "taxation" 211 and "Taxation" 216 in context 3 show. The rows
  // with -1 and 16 lie just outside 0 to 15 on either side; there "callEventDetails" still gives
  // 3, while "sender" and "batchControlInfo" give an empty tag and the warning.
  const Case cases[] = {
      {"sender", 0, "196", ""},
      {"sender", 7, "", ""},
      {"chargeDetailTimeStamp", 7, "74", ""},
      {"modificationTimestamp", 7, "150", ""},
      {"gprsUsageTimeStamp", 9, "74", ""},
      {"chargingTimeStamp", 14, "74", ""},
      {"trackedCustomerHomeIdList", 13, "376", ""},
      {"TrackedCustomerHomeId", 13, "377", ""},
      {"imeiOrEsn", 7, "XXX", ""},
      {"ChannelCoding", 7, "60", ""},
      {"channelCodingUsed", 7, "60", ""},
      {"hSCSDInformation", 7, "", ""},
      {"HSCSDParameterModification", 8, "", ""},
      {"basicServiceCodeList", 7, "37", ""},
      {"dualServiceRequested", 7, "XXX", ""},
      {"thirdPartyInformation", 7, "219", ""},
      {"thirdPartyNumber", 7, "33", ""},
      {"clirIndicator", 7, "75", ""},
      // The same types inside an MTC and an SSE hold the same names.
      {"basicServiceCodeList", 8, "37", ""},
      {"thirdPartyInformation", 8, "219", ""},
      {"thirdPartyNumber", 10, "33", ""},
      {"clirIndicator", 10, "75", ""},
      {"callEventDetails", -1, "3", ""},
      {"transferBatch", -1, "1", ""},
      {"batchControlInfo", -1, "", "Warning1"},
      {"callEventDetails", 16, "3", ""},
      {"sender", 16, "", "Warning1"},
      {"discountApplied", 3, "XXX", ""},
      {"gsnaddress", 4, "XXX", ""},
      {"iPTextV4Address", 4, "", ""},
      {"vasInfo", 1, "", ""},
      {"taxation", 3, "211", ""},
      {"Taxation", 3, "216", ""},
      {"valueAddedService", 14, "13", ""},
      {"callEventDetails", 14, "3", ""},
      {"chargeableSubscriber", 11, "XXX", ""},
      {"mobileSession", 7, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.block));
    std::string console;
    EXPECT_EQ(tagQuietly(c.name, c.block, console), c.tag);
    // Tests the first character, so "" means that the console must stay empty. With a label the
    // whole text is compared, line breaks included: a "batchControlInfo" lookup in context -1 must
    // print an empty line and then "Warning1: Invalid tag value for element batchControlInfo". The
    // else belongs to this if, because EXPECT_EQ expands to a complete statement.
    if (*c.warning)
      EXPECT_EQ(console,
                std::string("\n") + c.warning + ": Invalid tag value for element " + c.name + "\n");
    else EXPECT_EQ(console, "");
  }
}

// The untagged CHOICEs of each call-event context: exactly these give "XXX".
TEST(Tap310Tags, TheUntaggedChoicesOfEachCallEvent) {
  // The empty sets of 12 and 13 are real expectations: those contexts are still walked, and one
  // "XXX" there fails the test.
  const std::map<int, std::set<std::string>> choices = {
      {7,
       {"chargeableSubscriber", "serviceCode", "threeGcamelDestination", "dualServiceRequested",
        "imeiOrEsn"}},
      {8,
       {"chargeableSubscriber", "serviceCode", "threeGcamelDestination", "dualServiceRequested",
        "imeiOrEsn"}},
      {9,
       {"chargeableSubscriber", "threeGcamelDestination", "qosRequested", "qosUsed", "imeiOrEsn"}},
      {10, {"chargeableSubscriber", "imeiOrEsn"}},
      {11, {"chargeableSubscriber"}},
      {12, {}},
      {13, {}},
      {14, {"chargeableSubscriber"}},
  };
  for (const auto& [block, expected] : choices) {
    SCOPED_TRACE(block);
    std::set<std::string> actual;
    const auto names = tagBlockNames(block);
    // The names of these contexts are not spelled out in full, so their count is only held between
    // 49 and 140, both included. The lower bound matters most for 12 and 13, where an empty name
    // list would otherwise match the empty set of choices.
    EXPECT_GE(names.size(), 49u);
    EXPECT_LE(names.size(), 140u);
    for (const std::string& name : names) {
      std::string console;
      const std::string tag = tagQuietly(name, block, console);
      // An empty tag is the answer for a name the context does not hold, so a listed name must
      // never give one.
      EXPECT_FALSE(tag.empty()) << name;
      EXPECT_EQ(console, "") << name;
      if (tag == "XXX") actual.insert(name);
    }
    // Set equality catches a choice that has gained a number as well as a numbered name that has
    // turned into "XXX".
    EXPECT_EQ(actual, expected);
  }
}

}  // namespace
