// The encoder's DER writer against asn1c's own DER encoder on the same
// values, read by asn1c from their XER: batches of every kind of call event
// written alike (length and octets), and a value asn1c refuses refused
// alike, naming the same type and value.
#include "codec/tap312/der_writer.hpp"

#include <CallEventDetail.h>
#include <CallEventDetailList.h>
#include <DataInterChange.h>
#include <der_encoder.h>
#include <gtest/gtest.h>
#include <xer_decoder.h>

#include <string>

#include "encode_fixtures.hpp"

using namespace qv::codec::enc;
using namespace qv::codec::enc::test;

namespace {

int append(const void* bytes, size_t count, void* key) {
  static_cast<std::string*>(key)->append(static_cast<const char*>(bytes), count);
  return 0;
}

// A DataInterChange value read by asn1c from XER.
struct Decoded {
  explicit Decoded(const std::string& xer) {
    const asn_dec_rval_t rv =
        xer_decode(nullptr, &asn_DEF_DataInterChange, &value, xer.data(), xer.size());
    EXPECT_EQ(rv.code, RC_OK) << xer;
  }
  ~Decoded() { ASN_STRUCT_FREE(asn_DEF_DataInterChange, value); }
  Decoded(const Decoded&) = delete;
  Decoded& operator=(const Decoded&) = delete;
  void* value = nullptr;
};

TEST(DerWriter, WritesWhatAsn1cWrites) {
  for (const auto& [kind, event] : everyEventKind()) {
    SCOPED_TRACE(kind);
    // Two events: the list's length covers more than one member.
    Decoded batch(toXer(batchOf({event, event})));
    ASSERT_NE(batch.value, nullptr);
    std::string theirs, ours;
    const asn_enc_rval_t expected =
        der_encode(&asn_DEF_DataInterChange, batch.value, append, &theirs);
    ASSERT_GT(expected.encoded, 0);
    const asn_enc_rval_t written =
        writeDer(&asn_DEF_DataInterChange, batch.value, 0, 0, append, &ours);
    EXPECT_EQ(written.encoded, expected.encoded);
    EXPECT_EQ(hex(ours), hex(theirs));
    // Measured only, as asn1c measures without a sink.
    EXPECT_EQ(writeDer(&asn_DEF_DataInterChange, batch.value, 0, 0, nullptr, nullptr).encoded,
              expected.encoded);
  }
}

TEST(DerWriter, RefusesWhatAsn1cRefuses) {
  Decoded batch(toXer(batchOf({moc("20240101100000"), mtc()})));
  ASSERT_NE(batch.value, nullptr);
  auto* root = static_cast<DataInterChange_t*>(batch.value);
  ASSERT_EQ(root->present, DataInterChange_PR_transferBatch);
  CallEventDetailList_t* events = root->choice.transferBatch.callEventDetails;
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->list.count, 2);
  // The second event names no kind: no CHOICE can be written without one.
  CallEventDetail_t* unnamed = events->list.array[1];
  const CallEventDetail_PR kind = unnamed->present;
  unnamed->present = CallEventDetail_PR_NOTHING;
  std::string theirs, ours;
  const asn_enc_rval_t expected =
      der_encode(&asn_DEF_DataInterChange, batch.value, append, &theirs);
  const asn_enc_rval_t written =
      writeDer(&asn_DEF_DataInterChange, batch.value, 0, 0, append, &ours);
  unnamed->present = kind;  // freed as what it holds
  EXPECT_EQ(expected.encoded, -1);
  EXPECT_EQ(written.encoded, -1);
  EXPECT_EQ(written.failed_type, expected.failed_type);
  EXPECT_EQ(written.structure_ptr, expected.structure_ptr);
  EXPECT_EQ(written.structure_ptr, unnamed);
  EXPECT_EQ(ours, "") << "nothing is written before a value is refused";
}

}  // namespace
