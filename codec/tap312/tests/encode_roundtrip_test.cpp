// The tool decodes a file (-D) and encodes the decoded file again (-E): the
// output must be the input's DER.
#include <CallEventDetailList.h>
#include <DataInterChange.h>
#include <TransferBatch.h>
#include <ber_decoder.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "codec/tap312/event_stream.hpp"
#include "codec/testkit/tool_run.hpp"
#include "encode_fixtures.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;
using namespace qv::codec::enc;
using namespace qv::codec::enc::test;

namespace {

// qv12r15 of this build on one file: decodes then encodes `ber`; answers the
// encoded bytes ("" and a skip reason in `skip` when this build's tool
// cannot decode).
struct Tool : qv::codec::testkit::ToolRun {
  explicit Tool(const std::string& name)
      : ToolRun({QV_RELEASE_TOOL, QV_RELEASE_VERSION, QV_RELEASE_RAP_VERSION, "TAP",
                 QV_RELEASE_CONVERTER, "", QV_RELEASE_METAVAL},
                name) {}

  std::string roundTrip(const std::string& ber, const char* kind, std::string& skip) {
    if (!fs::exists(QV_BUILD_DIR "/bin/qv12r15")) {
      skip = "the tool is not built";
      return "";
    }
    writeInput(ber);
    int rc = run({"-D"}, kind);
    // "... the decode run is not available", "... the decoders of this release are not available"
    if (rc != 0 && console.find("not available") != std::string::npos) {
      skip = "the tool of this build has no decode run";
      return "";
    }
    EXPECT_EQ(rc, 0) << console;
    EXPECT_TRUE(fs::exists(path())) << console;
    rc = run({"-E"}, kind);
    EXPECT_EQ(rc, 0) << console;
    return encoded();
  }
};

Node headerOnlyBatch() { return transferBatchHeaderFixture(); }

// A batch whose call events fill three split files.
Node batchOfEvents(int events) {
  Node batch = transferBatchHeaderFixture();
  std::vector<Node> list;
  for (int i = 0; i < events; ++i) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "202401%02d%06d", 1 + i / 1000, i % 1000);
    list.push_back(
        group("mobileOriginatedCall",
              {group("basicCallInformation",
                     {group("chargeableSubscriber",
                            {group("simChargeableSubscriber", {bcd("imsi", "262011234567890")})}),
                      dateTime("callEventStartTimeStamp", stamp, "1"),
                      integer("totalCallEventDuration", std::to_string(i))})}));
  }
  std::vector<Node>& blocks = batch.children[0].children;
  blocks.insert(blocks.end() - 1, group("callEventDetails", list));
  return batch;
}

}  // namespace

TEST(EncodeRoundTrip, GeneratedFilesComeBackByteForByte) {
  const std::pair<const char*, Node> files[] = {
      {"CDDEUD1FRAF200042", notificationFixture()},
      {"CDDEUD1FRAF200043", headerOnlyBatch()},
      {"CDDEUD1FRAF200044", batchOfEvents(2500)},
  };
  for (const auto& [name, fixture] : files) {
    SCOPED_TRACE(name);
    Tool tool(name);
    std::string der = derFromXer(toXer(fixture), "DataInterChange");
    std::string skip;
    std::string again = tool.roundTrip(der, "TAP", skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(hex(again), hex(der));
  }
}

TEST(EncodeRoundTrip, EveryCallEventKind) {
  for (const auto& [kind, event] : everyEventKind()) {
    SCOPED_TRACE(kind);
    std::string name = std::string("CDDEUD1FRAF2") + kind;
    Tool tool(name);
    std::string der = derFromXer(toXer(batchWithEvents({event})), "DataInterChange");
    std::string skip;
    std::string again = tool.roundTrip(der, "TAP", skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(hex(again), hex(der));
  }
}

// The public samples of this release: DER inputs come back unchanged; inputs
// with indefinite lengths come back as the converter's DER of them.
TEST(EncodeRoundTrip, Samples) {
  const fs::path samples = QV_SAMPLES_DIR;
  if (!fs::exists(samples)) GTEST_SKIP() << "no samples folder at " << samples;
  struct Sample {
    const char* file;
    const char* kind;
    const char* root;
  };
  const Sample list[] = {
      {"tap_3_12_valid.ber", "TAP", "DataInterChange"},
      {"tap_3_12_valid_some_cdr_indefinite.ber", "TAP", "DataInterChange"},
      {"rap_ack.ber", "RAP", "RapDataInterChange"},
  };
  for (const Sample& s : list) {
    SCOPED_TRACE(s.file);
    fs::path path = samples / s.file;
    if (!fs::exists(path)) continue;
    const std::string input = readFile(path.string());
    Tool tool(s.file);
    std::string skip;
    std::string again = tool.roundTrip(input, s.kind, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    // The converter's DER of the input (the input itself when it is DER).
    std::string xer = runConverter(input, "-iber -oxer", s.root);
    EXPECT_EQ(hex(again), hex(derFromXer(xer, s.root)));
  }
}

// The DER of the events encoded one by one goes out the same whether it was
// held in memory or, for a large file, spilled to a file in part.
TEST(EncodeRoundTrip, SpilledEventDerComesOutInPlace) {
  const std::string header = derFromXer(toXer(headerOnlyBatch()), "DataInterChange");
  void* decoded = nullptr;
  ASSERT_EQ(
      ber_decode(nullptr, &asn_DEF_DataInterChange, &decoded, header.data(), header.size()).code,
      RC_OK);
  auto* tap = static_cast<DataInterChange_t*>(decoded);
  ASSERT_EQ(tap->present, DataInterChange_PR_transferBatch);
  TransferBatch_t& batch = tap->choice.transferBatch;
  ASSERT_EQ(batch.callEventDetails, nullptr);
  // An empty list stands for the list the events are written into.
  batch.callEventDetails =
      static_cast<CallEventDetailList_t*>(std::calloc(1, sizeof(CallEventDetailList_t)));
  const std::string events(3 * 100000 + 7, '\x5a');

  auto encode = [&](EncodedEvents& der) {
    std::string out;
    const qv::codec::ByteSink sink = [&out](const void* bytes, size_t count) {
      out.append(static_cast<const char*>(bytes), count);
      return true;
    };
    DerOutput output{&sink};
    encodeWithEncodedEvents(&asn_DEF_TransferBatch, &batch, "callEventDetails", der, output);
    return out;
  };
  EncodedEvents held;
  held.held = events;
  const std::string expected = encode(held);
  EXPECT_NE(expected.find(events), std::string::npos);
  EncodedEvents spilled;
  const fs::path folder = fs::temp_directory_path();
  ASSERT_TRUE(spilled.spilled.append(folder.string(), events.substr(0, 100000)));
  ASSERT_TRUE(spilled.spilled.append(folder.string(), events.substr(100000, 200000)));
  spilled.held = events.substr(300000);
  EXPECT_EQ(encode(spilled), expected);
  ASN_STRUCT_FREE(asn_DEF_DataInterChange, decoded);
}
