// A converted document keeps only what its target's module holds: the tables
// the build writes from the modules, and the check a converted document
// goes through before it is saved.
#include "converter/kept_elements.hpp"

#include <gtest/gtest.h>

#include "converter/convert_state.hpp"
#include "converter/target_components.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {
namespace {

using Type = TargetComponents::Type;

// Components worked out by hand from the modules' text: what a type holds
// differs between the releases.
TEST(TargetComponents, HoldWhatTheModulesSay) {
  // Each row asks whether the type at the end of a path holds a component. The path itself has to
  // exist in the row's release even where held is false: longitude is missing from 3.11, but
  // geographicalLocation is still found there. Rows often come in twos with only the release or
  // the kind changed, so that a table built from the wrong module shows up as a wrong answer in
  // one of the two.
  const struct {
    // Kind and code choose the module together: code 303 gives a notification with a
    // fileTypeIndicator under TAP and one without it under TOOL.
    const char* kind;
    const char* code;
    std::vector<std::string_view> path;  // from DataInterChange
    const char* name;
    bool held;
  } cases[] = {
      {"TAP",
       "311",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "camelServiceUsed"},
       "exchangeRateCode",
       true},
      {"TAP",
       "310",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "camelServiceUsed"},
       "exchangeRateCode",
       false},
      {"TAP",
       "310",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "camelServiceUsed",
        "camelChargeInformation"},
       "chargeDetailList",
       true},
      // A list's member is named by its type.
      {"TAP",
       "310",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "basicServiceUsedList",
        "BasicServiceUsed", "chargeInformationList", "ChargeInformation", "chargeDetailList"},
       "ChargeDetail",
       true},
      {"TAP",
       "311",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "basicServiceUsedList",
        "BasicServiceUsed", "chargeInformationList", "ChargeInformation", "chargeDetailList",
        "ChargeDetail"},
       "dayCategory",
       false},
      {"TAP",
       "310",
       {"transferBatch", "callEventDetails", "gprsCall", "gprsLocationInformation",
        "geographicalLocation"},
       "longitude",
       true},
      {"TAP",
       "311",
       {"transferBatch", "callEventDetails", "gprsCall", "gprsLocationInformation",
        "geographicalLocation"},
       "longitude",
       false},
      // A third party's numbering plan went with 3.11.
      {"TAP",
       "302",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "supplServiceUsedList",
        "SupplServiceUsed", "thirdPartyInformation"},
       "numberingPlan",
       true},
      {"TAP",
       "311",
       {"transferBatch", "callEventDetails", "mobileOriginatedCall", "thirdPartyInformation"},
       "numberingPlan",
       false},
      // 3.02 and 3.03 have a module of their own; their tool's is 3.01's.
      {"TAP", "303", {"notification"}, "fileTypeIndicator", true},
      {"TOOL", "303", {"notification"}, "fileTypeIndicator", false},
      {"TAP",
       "301",
       {"transferBatch", "auditControlInfo", "totalChargeValueList", "TotalChargeValue"},
       "totalChargeRefund",
       false},
      // A list of a CHOICE holds its alternatives.
      {"TAP", "312", {"transferBatch", "callEventDetails"}, "messagingEvent", true},
      {"TAP", "311", {"transferBatch", "callEventDetails"}, "messagingEvent", false},
  };
  for (const auto& c : cases) {
    // The rows share the same assertions, so the trace tells which one failed, as in "TAP 311
    // exchangeRateCode".
    SCOPED_TRACE(std::string(c.kind) + " " + c.code + " " + c.name);
    const TargetComponents* target = TargetComponents::ofTarget(c.kind, c.code);
    // A missing target or path ends the whole test here, leaving the later rows unchecked, because
    // the next step dereferences the pointer. A wrong answer about a component only fails its own
    // row.
    ASSERT_NE(target, nullptr);
    const Type* type = target->at("DataInterChange", c.path);
    // Checked apart from the component, so that a mistyped path is not taken for a component the
    // release lacks, which would let a row with held false pass for the wrong reason.
    ASSERT_NE(type, nullptr);
    // A null element means the type lacks the name. For longitude, 310 gives a pointer and true,
    // 311 gives null and false.
    EXPECT_EQ(type->element(c.name) != nullptr, c.held);
  }
  // Paths start at a root given by name, and the root depends on the target: Nrtrde here,
  // RapDataInterChange for the tool's 310, DataInterChange in the rows above.
  const TargetComponents* nrtrde = TargetComponents::ofTarget("NRT", "21");
  ASSERT_NE(nrtrde, nullptr);
  ASSERT_NE(nrtrde->at("Nrtrde", {"callEvents"}), nullptr);
  EXPECT_NE(nrtrde->at("Nrtrde", {"callEvents", "gprs"})->element("imsi"), nullptr);
  const TargetComponents* returns = TargetComponents::ofTarget("TOOL", "310");
  ASSERT_NE(returns, nullptr);
  EXPECT_NE(returns->at("RapDataInterChange", {"returnBatch", "returnDetails"}), nullptr);
}

// Runs the check on a parsed document and returns what remains below its root. The counts go into
// the caller's leftOut, so one call yields both results a test compares. Kind and code must name a
// target with a DataInterChange root, and the xml must have that same root element, since the walk
// pairs the two from the top. Without placeholders no part of the document is exempt.
std::string kept(const char* kind, const char* code, const std::string& xml,
                 ElementsLeftOut& leftOut, const std::vector<Placeholder>& placeholders = {}) {
  auto doc = parseXml(xml);
  const Type* root = TargetComponents::ofTarget(kind, code)->root("DataInterChange");
  // Elements are removed from the parsed document in place, so the text has to be taken after this
  // call.
  keepWhatTheTargetHolds(*doc->RootElement(), *root, leftOut, placeholders);
  return compactChildren(*doc->RootElement());
}

// An element the target lacks is counted if it has a value and dropped silently if it has none,
// even when it carries an attribute. Losing its content does not remove every parent:
// geographicalLocation stays as an empty element, while a CHOICE left without an alternative goes
// too. For threeGcamelDestination that means camelDestination is counted once and the emptied
// CHOICE adds no entry of its own, so the decision about a parent has to follow the one about its
// children.
TEST(KeptElements, WhatTheTargetLacksGoesCountedAndEmptyValuesItCannotTakeGoSilently) {
  const struct {
    const char* what;
    const char* kind;
    const char* code;
    // Both leave out the DataInterChange element. The comparison is of exact text, so expected has
    // to be written compactly, with an emptied element in its self-closing form.
    std::string source, expected;
    // Keyed by the parent's name and the element's own, not by the full path. The two longitudes
    // under different gprsCall elements therefore add up to 2 under one key, while the single
    // latitude gives 1. An empty map says that nothing with a value was lost.
    ElementsLeftOut leftOut;
  } cases[] = {
      {"a 3.03 notification's file type indicator in a file of 3.01's module",
       "TOOL",
       "303",
       "<notification><sender>DEUD1</sender><fileTypeIndicator>T</fileTypeIndicator>"
       "</notification>",
       "<notification><sender>DEUD1</sender></notification>",
       {{{"notification", "fileTypeIndicator"}, 1}}},
      {"the same in a file of 3.03's own module",
       "TAP",
       "303",
       "<notification><fileTypeIndicator>T</fileTypeIndicator></notification>",
       "<notification><fileTypeIndicator>T</fileTypeIndicator></notification>",
       {}},
      {"coordinates of a GPRS location at every depth, a list member's too",
       "TAP",
       "311",
       "<transferBatch><callEventDetails><gprsCall><gprsLocationInformation>"
       "<geographicalLocation><servingBid>1</servingBid><longitude>5</longitude>"
       "<latitude>6</latitude></geographicalLocation></gprsLocationInformation></gprsCall>"
       "<gprsCall><gprsLocationInformation><geographicalLocation><longitude>7</longitude>"
       "</geographicalLocation></gprsLocationInformation></gprsCall></callEventDetails>"
       "</transferBatch>",
       "<transferBatch><callEventDetails><gprsCall><gprsLocationInformation>"
       "<geographicalLocation><servingBid>1</servingBid></geographicalLocation>"
       "</gprsLocationInformation></gprsCall><gprsCall><gprsLocationInformation>"
       "<geographicalLocation/></gprsLocationInformation></gprsCall></callEventDetails>"
       "</transferBatch>",
       {{{"geographicalLocation", "longitude"}, 2}, {{"geographicalLocation", "latitude"}, 1}}},
      {"an element without a value the target lacks goes without a word",
       "TAP",
       "311",
       "<notification><fileTypeIndicator/><unknown a=\"1\"/></notification>",
       "<notification><fileTypeIndicator/></notification>",
       {}},
      {"a CHOICE without alternative and an INTEGER without digits go without a word; an "
       "empty text stays",
       "TAP",
       "311",
       "<transferBatch><callEventDetails><mobileOriginatedCall><camelServiceUsed>"
       "<exchangeRateCode/><threeGcamelDestination ced=\"1\"/><cseInformation/>"
       "</camelServiceUsed></mobileOriginatedCall></callEventDetails></transferBatch>",
       "<transferBatch><callEventDetails><mobileOriginatedCall><camelServiceUsed>"
       "<cseInformation/></camelServiceUsed></mobileOriginatedCall></callEventDetails>"
       "</transferBatch>",
       {}},
      {"a CHOICE whose one alternative the target lacks goes, the alternative counted",
       "TAP",
       "311",
       "<transferBatch><callEventDetails><mobileOriginatedCall><camelServiceUsed>"
       "<threeGcamelDestination><camelDestination>1</camelDestination>"
       "</threeGcamelDestination></camelServiceUsed></mobileOriginatedCall></callEventDetails>"
       "</transferBatch>",
       "<transferBatch><callEventDetails><mobileOriginatedCall><camelServiceUsed/>"
       "</mobileOriginatedCall></callEventDetails></transferBatch>",
       {{{"threeGcamelDestination", "camelDestination"}, 1}}},
      {"a third party's numbering plan going to 3.11, its number kept",
       "TAP",
       "311",
       "<transferBatch><callEventDetails><mobileOriginatedCall><thirdPartyInformation>"
       "<numberingPlan>1</numberingPlan><thirdPartyNumber>4930</thirdPartyNumber>"
       "</thirdPartyInformation></mobileOriginatedCall></callEventDetails></transferBatch>",
       "<transferBatch><callEventDetails><mobileOriginatedCall><thirdPartyInformation>"
       "<thirdPartyNumber>4930</thirdPartyNumber></thirdPartyInformation>"
       "</mobileOriginatedCall></callEventDetails></transferBatch>",
       {{{"thirdPartyInformation", "numberingPlan"}, 1}}},
      {"a refund total going to 3.01, the charge kept",
       "TAP",
       "301",
       "<transferBatch><auditControlInfo><totalChargeValueList><TotalChargeValue>"
       "<chargeType>00</chargeType><totalCharge>5</totalCharge>"
       "<totalChargeRefund>2</totalChargeRefund></TotalChargeValue></totalChargeValueList>"
       "</auditControlInfo></transferBatch>",
       "<transferBatch><auditControlInfo><totalChargeValueList><TotalChargeValue>"
       "<chargeType>00</chargeType><totalCharge>5</totalCharge></TotalChargeValue>"
       "</totalChargeValueList></auditControlInfo></transferBatch>",
       {{{"TotalChargeValue", "totalChargeRefund"}, 1}}},
      {"a list that loses a member counts what it holds",
       "TAP",
       "311",
       "<transferBatch><batchControlInfo><operatorSpecInformation count=\"2\">"
       "<OperatorSpecInformation>a</OperatorSpecInformation><Other>b</Other>"
       "</operatorSpecInformation></batchControlInfo></transferBatch>",
       "<transferBatch><batchControlInfo><operatorSpecInformation count=\"1\">"
       "<OperatorSpecInformation>a</OperatorSpecInformation></operatorSpecInformation>"
       "</batchControlInfo></transferBatch>",
       {{{"operatorSpecInformation", "Other"}, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each row, since the map is compared as a whole and entries from an earlier row
    // would make it differ.
    ElementsLeftOut leftOut;
    // The root is added here because kept returns only the children of the root, which is the form
    // expected has.
    EXPECT_EQ(kept(c.kind, c.code, "<DataInterChange>" + c.source + "</DataInterChange>", leftOut),
              c.expected);
    // Comparing the whole map catches an element counted without need as well as one that was
    // missed or counted under another parent.
    EXPECT_EQ(leftOut, c.leftOut);
  }
}

// The decoded document's call-event list names the kinds its split files
// hold: it is kept as it is.
TEST(KeptElements, APlaceholderIsKeptAsItIs) {
  // The elements stand for events held elsewhere and carry attributes only. The cedCount of 3 is
  // the sum of the totals 2 and 1, not the number of the two elements, so it must not be recounted
  // from the children.
  const std::string list =
      "<callEventDetails cedCount=\"3\"><mobileOriginatedCall callType=\"MOC\" totalCount=\"2\"/>"
      "<valueAddedService callType=\"VAS\" totalCount=\"1\"/></callEventDetails>";
  ElementsLeftOut leftOut;
  // The placeholder is named by parent and element, like the keys of the counts. It covers only
  // callEventDetails within transferBatch; the same string serves as input and expected text, so a
  // changed attribute or a dropped element fails the test.
  EXPECT_EQ(kept("TAP", "311",
                 "<DataInterChange><transferBatch>" + list + "</transferBatch></DataInterChange>",
                 leftOut, {{"transferBatch", "callEventDetails"}}),
            "<transferBatch>" + list + "</transferBatch>");
  // Unchanged text alone would not show this: the placeholder's content must not be reported as
  // left out either.
  EXPECT_TRUE(leftOut.empty());
}

}  // namespace
}  // namespace qv::conv::test
