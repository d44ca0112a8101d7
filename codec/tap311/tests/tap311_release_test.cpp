// Release 3.11 beside 3.12, as tables of release x case: the split decoder's
// kinds and versions, and the encoder's tag contexts.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "codec/tap311/tap311_decoder.hpp"
#include "codec/tap312/asntags.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tests/release_pair.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;

TEST(Tap311Release, SplitVersionsOfEachRelease) {
  const SplitVersionCase cases[] = {{"312", true, true},
                                    {"311", false, true},
                                    {"310", false, false},
                                    {"309", false, false},
                                    {"", false, false}};
  expectSplitVersions<Tap311Decoder, Tap312Decoder>(cases);
}

// One split file through each release's split decoder: an empty call event,
// and the two kinds that release 3.11 does not have.
TEST(Tap311Release, KindsOfEachRelease) {
  const char* split =
      "<callEventDetails><mobileOriginatedCall ced=\"1\"/>"
      "<mobileSession ced=\"2\"><x/></mobileSession>"
      "<messagingEvent ced=\"3\"><x/></messagingEvent></callEventDetails>";
  struct Case {
    bool tap311;
    const char* msessCount;
    bool emptyMocTyped;  // the empty MOC's page row has its call type
    bool sessionTaken;   // the session event is one of the release's kinds ("cond" "M")
  };
  const Case cases[] = {{false, "1", true, true}, {true, "0", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap311 ? "3.11" : "3.12");
    DecoderPair<Tap311Decoder, Tap312Decoder> pair;
    const auto decoded = pair.decodeSplit(c.tap311, split);
    Element* root = decoded.root;
    EXPECT_STREQ(root->Attribute("cedCount"), "3");
    EXPECT_STREQ(root->Attribute("mocCount"), "1");
    EXPECT_STREQ(root->Attribute("msessCount"), c.msessCount);
    EXPECT_EQ(at(root, "mobileSession")->Attribute("cond") != nullptr, c.sessionTaken);
    EXPECT_EQ(decoded.firstPage.find("callType=\"MOC\"") != std::string::npos, c.emptyMocTyped)
        << decoded.firstPage;
  }
}

// The codes each release can raise come from its tables and kinds: 3.11's
// are 3.12's without those of the session and messaging events, with the
// codes of its own rules and without those of the rules it does not run.
TEST(Tap311Release, RaisedCodesOfEachRelease) {
  auto key = [](const RaisedCode& r) {
    return std::string(r.base) + " | " + r.element + " | " + r.code;
  };
  std::set<std::string> codes312, codes311;
  for (const RaisedCode& r : raisedCodes()) {
    const std::string base = r.base;
    if (base != "callEventDetails/mobileSession" && base != "callEventDetails/messagingEvent")
      codes312.insert(key(r));
  }
  DecoderFixture f;
  Tap311Decoder tap311(f.rs);
  for (const RaisedCode& r : raisedCodesOf(tap311)) codes311.insert(key(r));
  std::set<std::string> added, left;
  for (const std::string& c : codes311)
    if (!codes312.count(c)) added.insert(c);
  for (const std::string& c : codes312)
    if (!codes311.count(c)) left.insert(c);
  const std::string bci = "transferBatch/batchControlInfo | ";
  const std::string moc = "callEventDetails/mobileOriginatedCall | ";
  const std::set<std::string> expectedAdded = {
      bci + "specificationVersionNumber | fe10",
      bci + "specificationVersionNumber | fe20",
      bci + "releaseVersionNumber | fe10",
      bci + "releaseVersionNumber | fe20",
      bci + "fileTypeIndicator | fe20",
      bci + "rapFileSequenceNumber | fe21",
      moc + "supplServiceCode | se10",
      moc + "thirdPartyInformation/thirdPartyNumber | se10",
      "callEventDetails/gprsCall | gprsBasicCallInformation/totalCallEventDuration | se20",
  };
  const std::set<std::string> expectedLeft = {
      "notification | sender | fe10",
      "notification | sender | fe100",
      "notification | recipient | fe10",
      "notification | recipient | fe100",
      "notification | fileSequenceNumber | fe10",
      "notification | fileSequenceNumber | fe100",
      "notification | fileSequenceNumber | fe20",
      moc + "supplServiceCode | wa21",
      moc + "supplServiceCode | se22",
      moc + "basicCallInformation/simToolkitIndicator | wa20",
      "callEventDetails/gprsCall | gprsBasicCallInformation/partialTypeIndicator | se20",
      "callEventDetails/supplServiceEvent | supplServiceUsed/supplServiceCode | se20",
      "callEventDetails/contentTransaction | contentServiceUsed/ContentServiceUsed/"
      "transactionShortDescription | wa100",
  };
  EXPECT_EQ(added, expectedAdded);
  EXPECT_EQ(left, expectedLeft);
}

// Every code the 3.11 decoders can raise has its description in metaval11.xml.
TEST(Tap311Release, MetavalDescribesEveryRaisedCode) {
  DecoderFixture f;
  Tap311Decoder tap311(f.rs);
  const std::vector<RaisedCode> codes = raisedCodesOf(tap311);
  EXPECT_GT(expectMetavalDescribes(QV_METAVAL11, codes), 400);
}

// The RAP error contexts of the 3.11 tool have no session and messaging
// contexts: their numbers name no block and get the two-name list, with a
// warning for a name outside it. (The tool's type descriptors are those of
// the 3.11 module.)
TEST(Tap311Release, TagContextsOfTheRelease) {
  ASSERT_NE(&enc::releaseEncoderTables(), &enc::tap312::encoderTables());
  struct Case {
    const char* name;
    int block;
    const char* tag;
    bool warns;
  };
  const Case cases[] = {
      {"mobileSession", 16, "", true},           {"messagingEvent", 17, "", true},
      {"callEventDetails", 16, "3", false},      {"sender", 0, "196", false},
      {"basicCallInformation", 8, "153", false}, {"chargeableSubscriber", 11, "430", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.block));
    testing::internal::CaptureStdout();
    const std::string tag = enc::getTag(c.name, c.block);
    const bool warned = !testing::internal::GetCapturedStdout().empty();
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(warned, c.warns);
  }
  for (const int* n = enc::tagBlockNumbers(); *n != -1; ++n)
    EXPECT_TRUE(*n != 16 && *n != 17) << *n;
}

}  // namespace
}  // namespace qv::codec::test
