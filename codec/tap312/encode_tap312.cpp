// The release encoder of the TAP 3.12 tool: the fillers, then asn1c's DER encoder.
#include <cstdlib>
#include <memory>

#include <DataInterChange.h>
#include <RapDataInterChange.h>
#include <TransferBatch.h>
#include <der_encoder.h>

#include "codec/core/encode_run.hpp"
#include "codec/tap312/event_stream.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec {
namespace {

class Tap312Encoder : public ReleaseEncoder {
 public:
  ~Tap312Encoder() override {
    if (value_) ASN_STRUCT_FREE(*type_, value_);
  }

  bool encodesKind(int kind) const override { return kind == TAP_FILE || kind == RAP_FILE; }

  void fill(RunState& rs, dom::Element& root, int kind, EventSlices* slices) override {
    state_ = std::make_unique<enc::EncoderState>(rs);
    state_->slices = slices;
    type_ = kind == RAP_FILE ? &asn_DEF_RapDataInterChange : &asn_DEF_DataInterChange;
    value_ = std::calloc(1, kind == RAP_FILE ? sizeof(RapDataInterChange_t)
                                             : sizeof(DataInterChange_t));
    if (!value_) throw std::bad_alloc();
    if (kind == RAP_FILE)
      enc::fillRapDataInterChange(*state_, root, static_cast<RapDataInterChange_t*>(value_));
    else
      enc::fillDataInterChange(*state_, root, static_cast<DataInterChange_t*>(value_));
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
    enc::derEncode(type_, value_, sink);
  }

 private:
  std::unique_ptr<enc::EncoderState> state_;
  asn_TYPE_descriptor_t* type_ = nullptr;
  void* value_ = nullptr;
};

}  // namespace

std::unique_ptr<ReleaseEncoder> makeReleaseEncoder(RunState&) {
  return std::make_unique<Tap312Encoder>();
}

}  // namespace qv::codec
