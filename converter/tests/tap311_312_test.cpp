// The 3.11 and 3.12 family on decoded fixtures, for each of its four release
// pairs: the document part, and the call events of a split file.
#include "converter/tap311_312.hpp"

#include <gtest/gtest.h>

#include "codec/core/split_files.hpp"
#include "converter/convert_state.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {
namespace {

// A decoded header as the 3.12 tool writes it (absidx and counters included).
const std::string kHeaderDecoded =
    R"(<batchControlInfo feCount="3" seCount="0" cond="M" absidx="48">)"
    R"(<sender cond="M" fe100="Y" absidx="49">WERFD</sender>)"
    R"(<recipient cond="M" fe100="Y" absidx="50">XLKJE</recipient>)"
    R"(<fileSequenceNumber cond="M" absidx="51">31707</fileSequenceNumber>)"
    R"(<fileCreationTimeStamp absidx="52"><localTimeStamp cond="M" absidx="53">20050405090547</localTimeStamp>)"
    R"(<utcTimeOffset cond="M" absidx="54">+0200</utcTimeOffset><junk>1</junk></fileCreationTimeStamp>)"
    R"(<transferCutOffTimeStamp cond="M" wa100="Y" absidx="55"><localTimeStamp cond="M">20050405090547</localTimeStamp></transferCutOffTimeStamp>)"
    R"(<fileAvailableTimeStamp cond="M" absidx="58"><utcTimeOffset cond="M">+0200</utcTimeOffset></fileAvailableTimeStamp>)"
    R"(<specificationVersionNumber cond="M" absidx="61">3</specificationVersionNumber>)"
    R"(<releaseVersionNumber cond="M" absidx="62">12</releaseVersionNumber>)"
    R"(<fileTypeIndicator>T</fileTypeIndicator><rapFileSequenceNumber>00007</rapFileSequenceNumber>)"
    R"(<operatorSpecInformation repeat="Y" count="1"><OperatorSpecInformation>x</OperatorSpecInformation></operatorSpecInformation>)"
    R"(<unknownChild>1</unknownChild></batchControlInfo>)";

// Gives the header children expected for kHeaderDecoded. A rebuilt item loses its decoder
// attributes and gets its cond anew: sender drops fe100 and absidx, the creation stamp's
// localTimeStamp goes from "M" to "O", and fileTypeIndicator gains "C". The cut-off stamp, the
// available stamp and operatorSpecInformation keep the attributes they came with. The children
// junk and unknownChild are absent, so a child without a rule has to disappear.
std::string headerConverted(const char* creationCond, const char* release) {
  // The leftmost operand is made a std::string so that the whole chain joins strings; two bare
  // literals cannot be added.
  return std::string(R"(<sender cond="M">WERFD</sender><recipient cond="M">XLKJE</recipient>)") +
         R"(<fileSequenceNumber cond="M">31707</fileSequenceNumber>)" +
         R"(<fileCreationTimeStamp cond=")" + creationCond +
         R"("><localTimeStamp cond="O">20050405090547</localTimeStamp>)" +
         R"(<utcTimeOffset cond="M">+0200</utcTimeOffset></fileCreationTimeStamp>)" +
         R"(<transferCutOffTimeStamp cond="M" wa100="Y" absidx="55"><localTimeStamp cond="M">20050405090547</localTimeStamp></transferCutOffTimeStamp>)" +
         R"(<fileAvailableTimeStamp cond="M" absidx="58"><utcTimeOffset cond="M">+0200</utcTimeOffset></fileAvailableTimeStamp>)" +
         R"(<specificationVersionNumber cond="M">3</specificationVersionNumber>)" +
         R"(<releaseVersionNumber cond="M">)" + release + "</releaseVersionNumber>" +
         R"(<fileTypeIndicator cond="C">T</fileTypeIndicator><rapFileSequenceNumber cond="C">00007</rapFileSequenceNumber>)" +
         R"(<operatorSpecInformation repeat="Y" count="1"><OperatorSpecInformation>x</OperatorSpecInformation></operatorSpecInformation>)";
}

// The parts of a transfer batch that are carried as decoded.
const std::string kCarriedParts =
    R"(<accountingInfo feCount="0" absidx="63"><localCurrency cond="M" fe20="Y">EUR</localCurrency></accountingInfo>)"
    R"(<networkInfo cond="M"><recEntityInfo repeat="Y" count="1"><RecEntityInformation><recEntityId>foo</recEntityId></RecEntityInformation></recEntityInfo></networkInfo>)"
    R"(<messageDescriptionInfo repeat="Y" count="0"/>)"
    R"(<callEventDetails cond="M" repeat="Y" cedCount="4"><mobileSession callType="MSESS" totalCount="1"/></callEventDetails>)"
    R"(<auditControlInfo cond="M"><callEventDetailsCount cond="M">4</callEventDetailsCount></auditControlInfo>)";

struct PairCase {
  const char* from;
  const char* to;
  // Expected both as the text of releaseVersionNumber and in the state. It follows the target
  // release: the decoded header says 12 for each pair, and a pair ending in 311 must still give
  // 11.
  const char* release;
  // True where the target is 3.12. mobileSession and messagingEvent then reach the target;
  // otherwise they are dropped. The split file test also picks its table by this.
  bool keepsSessionsAndMessages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairCase. Without it a failing parameter is shown as raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

// The pairs with equal releases are no plain copies: 311 to 311 also rebuilds the header and drops
// sessions and messages, just as 312 to 311 does.
const PairCase kPairs[] = {
    {"311", "311", "11", false},
    {"311", "312", "12", true},
    {"312", "311", "11", false},
    {"312", "312", "12", true},
};

// GoogleTest builds a new fixture object for each test and parameter, so no release number or
// count in state passes from one pair to the next.
class Family11_12 : public ::testing::TestWithParam<PairCase> {
 protected:
  // Takes the pair from the table of served pairs instead of naming a converter, so each test that
  // calls it also checks that the pair is registered.
  const ServedPair& pair() const {
    const ServedPair* found = findServedPair("TAP", GetParam().from, GetParam().to);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // Wraps the given parts in a decoded root, converts into an empty document and returns the
  // children of the new root as compact text. Attributes of the root itself are therefore not
  // compared.
  std::string convertDocument(const std::string& decodedRootChildren) {
    auto source =
        parseXml("<DataInterChange absidx=\"46\">" + decodedRootChildren + "</DataInterChange>");
    auto target = std::make_unique<XMLDocument>();
    EXPECT_TRUE(convertTAP(pair(), *source, *target, state));
    return compactChildren(*target->RootElement());
  }
  // A member, so that a test can read what the conversion left in it after convertDocument
  // returns.
  ConvertState state;
};

TEST_P(Family11_12, TransferBatchHeaderIsRebuiltAndTheRestCarried) {
  const std::string converted =
      convertDocument(R"(<transferBatch feCount="0" cond="M" absidx="47">)" + kHeaderDecoded +
                      kCarriedParts + "<somethingElse/></transferBatch>");
  // feCount, seCount and absidx vanish from the batch and its batchControlInfo, which keep just
  // cond="M". The parts after the header come through unchanged, down to absidx="63" on
  // accountingInfo, and somethingElse is dropped.
  EXPECT_EQ(converted, R"(<transferBatch cond="M"><batchControlInfo cond="M">)" +
                           headerConverted("M", GetParam().release) + "</batchControlInfo>" +
                           kCarriedParts + "</transferBatch>");
  // The state ends with the target's release, not the one read: for 312 to 311 the source says 12
  // and this is 11.
  EXPECT_EQ(state.gReleaseVersionNo, GetParam().release);
}

// Reuses the batch header under another root part. The creation stamp's cond is the one difference
// expected among the children, "C" where the batch has "M".
TEST_P(Family11_12, NotificationGetsAConditionalCreationTimeStamp) {
  std::string notification = kHeaderDecoded;
  // Replaces just the start of the opening tag, so the attributes behind it stay and have to be
  // dropped by the conversion.
  notification.replace(0, std::string("<batchControlInfo").size(), "<notification");
  notification.replace(notification.rfind("</batchControlInfo>"), std::string::npos,
                       "</notification>");
  // The leading rapBatchControlInfo must leave no trace in the target.
  const std::string converted = convertDocument("<rapBatchControlInfo/>" + notification);
  EXPECT_EQ(converted, R"(<notification cond="M">)" + headerConverted("C", GetParam().release) +
                           "</notification>");
}

TEST_P(Family11_12, HeaderValuesWithoutTextAreLeftOut) {
  const std::string converted = convertDocument(
      "<notification><sender/><recipient>B</recipient><fileSequenceNumber><x>1</x>"
      "</fileSequenceNumber><releaseVersionNumber/><specificationVersionNumber></"
      "specificationVersionNumber>"
      "<fileTypeIndicator/><rapFileSequenceNumber/></notification>"
      "<transferBatch><batchControlInfo/></transferBatch>");
  // Text directly inside the item decides: fileSequenceNumber holds just an element and is left
  // out like the empty sender. An empty releaseVersionNumber is not filled with the target's
  // release either. The groups differ, for an empty batchControlInfo still appears with its cond.
  EXPECT_EQ(converted, R"(<notification cond="M"><recipient cond="M">B</recipient></notification>)"
                       R"(<transferBatch cond="M"><batchControlInfo cond="M"/></transferBatch>)");
}

TEST_P(Family11_12, CallEventsAreCarriedWholeAndNumberedAnew) {
  // Six events carry ced 1 to 6. The capitalised MobileOriginatedCall and summary stand among them
  // but are no events, so they must be neither carried nor counted.
  auto split = parseXml(
      R"(<callEventDetails dummy="N" cedCount="6" mocCount="1">)"
      R"(<mobileOriginatedCall splitid="1" ced="1" feCount="1" cond="M"><basicCallInformation ced="1" cond="M" fe30="Y"/></mobileOriginatedCall>)"
      R"(<mobileSession splitid="1" ced="2" cond="M"><chargedParty ced="2"/></mobileSession>)"
      R"(<gprsCall splitid="1" ced="3" cond="M"/>)"
      R"(<messagingEvent splitid="1" ced="4" cond="M"><networkElementList repeat="Y"/></messagingEvent>)"
      R"(<locationService splitid="1" ced="5"/><MobileOriginatedCall/><summary/>)"
      R"(<contentTransaction splitid="1" ced="6"/></callEventDetails>)");
  // The target release alone decides the table: 311 to 311 uses the 12_11 one, and 312 to 312 the
  // 11_12 one.
  const Table& table =
      GetParam().keepsSessionsAndMessages ? convertCEDSplitFile_11_12 : convertCEDSplitFile_12_11;
  EXPECT_EQ(pair().splitFileConverter, std::string(table.name));
  // Hides the fixture's member of the same name, so the counts checked below belong to this
  // conversion alone.
  ConvertState state;
  state.gCEDCount = 1000;  // the first split file held 1000 events
  auto targetDoc = parseXml("<callEventDetails/>");
  XMLElement& target = *targetDoc->RootElement();
  convertElement(table, *split->RootElement(), target, state);
  if (GetParam().keepsSessionsAndMessages) {
    // Numbering goes on from the preset count, so ced 1 to 6 become 1001 to 1006. Just the event's
    // own ced changes: chargedParty inside event 1002 keeps its ced="2".
    EXPECT_EQ(
        compactChildren(target),
        R"(<mobileOriginatedCall splitid="1" ced="1001" feCount="1" cond="M"><basicCallInformation ced="1" cond="M" fe30="Y"/></mobileOriginatedCall>)"
        R"(<mobileSession splitid="1" ced="1002" cond="M"><chargedParty ced="2"/></mobileSession>)"
        R"(<gprsCall splitid="1" ced="1003" cond="M"/>)"
        R"(<messagingEvent splitid="1" ced="1004" cond="M"><networkElementList repeat="Y"/></messagingEvent>)"
        R"(<locationService splitid="1" ced="1005"/><contentTransaction splitid="1" ced="1006"/>)");
    // One count per kind of event; the six ones match the six numbers given out.
    EXPECT_EQ(state.counters, (std::array<int, kEventCounters>{1, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  } else {
    // A dropped event uses up no number: gprsCall, third in the source, becomes 1002 because the
    // session before it is gone, and the last event is 1004 instead of 1006.
    EXPECT_EQ(
        compactChildren(target),
        R"(<mobileOriginatedCall splitid="1" ced="1001" feCount="1" cond="M"><basicCallInformation ced="1" cond="M" fe30="Y"/></mobileOriginatedCall>)"
        R"(<gprsCall splitid="1" ced="1002" cond="M"/>)"
        R"(<locationService splitid="1" ced="1003"/><contentTransaction splitid="1" ced="1004"/>)");
    // The last two counters are those of the session and the message, zero here because dropped
    // events are not counted.
    EXPECT_EQ(state.counters, (std::array<int, kEventCounters>{1, 0, 0, 0, 0, 1, 1, 1, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family11_12, ::testing::ValuesIn(kPairs),
                         [](const auto& info) {
                           // Test names may hold just letters, digits and underscores, so the
                           // spaced form of PrintTo would not do here.
                           return std::string(info.param.from) + "_to_" + info.param.to;
                         });

// Runs the root table directly, without convertTAP or a served pair. The notification comes first
// in the source and must come first in the target, so the order is the source's and not a fixed
// one of the table.
TEST(Family11_12, BothRootPartsConvertInTheSourcesOrder) {
  auto source = parseXml(
      "<DataInterChange><notification><sender>A</sender></notification>"
      "<transferBatch><accountingInfo/></transferBatch></DataInterChange>");
  ConvertState state;
  auto targetDoc = parseXml("<DataInterChange/>");
  XMLElement& target = *targetDoc->RootElement();
  convertElement(doConvert_11_12, *source->RootElement(), target, state);
  EXPECT_EQ(compactChildren(target),
            R"(<notification cond="M"><sender cond="M">A</sender></notification>)"
            R"(<transferBatch cond="M"><accountingInfo/></transferBatch>)");
}

}  // namespace
}  // namespace qv::conv::test
