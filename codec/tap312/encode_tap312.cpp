// The release encoder of the TAP 3.12 tool: the fillers, then asn1c's DER encoder.
#include <DataInterChange.h>
#include <TransferBatch.h>
#include <der_encoder.h>
#include <qv_asn1_set.h>

#include <cstdlib>
#include <memory>
#if QV_ASN1_SET_HAS_RAP
#include <RapDataInterChange.h>
#include <ReturnBatch.h>
#endif

#include "codec/core/encode_run.hpp"
#include "codec/tap312/event_stream.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec {
namespace {

// The RAP root of the module set; a set of a TAP module alone has none.
#if QV_ASN1_SET_HAS_RAP
constexpr bool kHasRap = true;
asn_TYPE_descriptor_t* const kRapRoot = &asn_DEF_RapDataInterChange;
constexpr size_t kRapRootSize = sizeof(RapDataInterChange_t);
#else
constexpr bool kHasRap = false;
asn_TYPE_descriptor_t* const kRapRoot = nullptr;
constexpr size_t kRapRootSize = 0;
#endif

class Tap312Encoder : public ReleaseEncoder {
 public:
  ~Tap312Encoder() override {
    if (value_) ASN_STRUCT_FREE(*type_, value_);
  }

  bool encodesKind(int kind) const override {
    return kind == TAP_FILE || (kind == RAP_FILE && kHasRap);
  }

  void fill(RunState& rs, dom::Element& root, int kind, EventSlices* slices) override {
    // A run may fill again after a try it did not take.
    if (value_) ASN_STRUCT_FREE(*type_, value_);
    value_ = nullptr;
    state_ = std::make_unique<enc::EncoderState>(rs);
    if (kind == RAP_FILE && !kHasRap) throw EncodeError("this module set has no RAP files");
    const bool rap = kind == RAP_FILE;
    (rap ? state_->returnSlices : state_->slices) = slices;
    type_ = rap ? kRapRoot : &asn_DEF_DataInterChange;
    value_ = std::calloc(1, rap ? kRapRootSize : sizeof(DataInterChange_t));
    if (!value_) throw std::bad_alloc();
    if (rap) enc::fillRapDataInterChange(*state_, root, kRapRoot, value_);
    else enc::fillDataInterChange(*state_, root, static_cast<DataInterChange_t*>(value_));
  }

  void encode(const ByteSink& sink) override {
    auto* tap = static_cast<DataInterChange_t*>(value_);
    if (state_->eventsEncoded && type_ == &asn_DEF_DataInterChange &&
        tap->present == DataInterChange_PR_transferBatch) {
      // Nothing outside the module is written: asn1c's own check comes first
      // (the call events were checked one by one as they were encoded).
      enc::checkConstraints(type_, value_, type_->xml_tag);
      enc::DerOutput out{&sink};
      enc::encodeWithEncodedEvents(&asn_DEF_TransferBatch, &tap->choice.transferBatch,
                                   "callEventDetails", state_->eventDer, out);
      return;
    }
    if (state_->eventsEncoded && state_->returnSlices) {
      // The returns are in no structure: written any other way they would be lost.
      if (!encodeReturnBatch(sink))
        throw EncodeError("the returns were encoded apart from a return batch");
      return;
    }
    enc::derEncode(type_, value_, sink);
  }

 private:
  // A return batch whose returns were encoded one by one, written around
  // their DER after asn1c's check of the rest; false for any other value.
  bool encodeReturnBatch(const ByteSink& sink) {
#if QV_ASN1_SET_HAS_RAP
    auto* rap = static_cast<RapDataInterChange_t*>(value_);
    if (type_ != kRapRoot || rap->present != RapDataInterChange_PR_returnBatch) return false;
    enc::checkConstraints(type_, value_, type_->xml_tag);
    enc::DerOutput out{&sink};
    enc::encodeWithEncodedEvents(&asn_DEF_ReturnBatch, &rap->choice.returnBatch, "returnDetails",
                                 state_->eventDer, out);
    return true;
#else
    (void)sink;
    return false;
#endif
  }

  std::unique_ptr<enc::EncoderState> state_;
  asn_TYPE_descriptor_t* type_ = nullptr;
  void* value_ = nullptr;
};

}  // namespace

std::unique_ptr<ReleaseEncoder> makeReleaseEncoder(RunState&) {
  return std::make_unique<Tap312Encoder>();
}

}  // namespace qv::codec
