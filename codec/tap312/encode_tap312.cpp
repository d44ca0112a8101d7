// The release encoder of the TAP 3.12 tool: the fillers, then asn1c's DER encoder.
#include <cstdlib>
#include <memory>

#include <DataInterChange.h>
#include <RapDataInterChange.h>
#include <TransferBatch.h>
#include <der_encoder.h>

#include "codec/core/encode_run.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec {
namespace {

struct SinkState {
  const ByteSink* sink;
  bool failed = false;
};

int writeOut(const void* bytes, size_t count, void* key) {
  auto* state = static_cast<SinkState*>(key);
  if ((*state->sink)(bytes, count)) return 0;
  state->failed = true;
  return -1;
}

class Tap312Encoder : public ReleaseEncoder {
 public:
  ~Tap312Encoder() override {
    if (value_) ASN_STRUCT_FREE(*type_, value_);
  }

  bool encodesKind(int kind) const override { return kind == TAP_FILE || kind == RAP_FILE; }

  void fill(RunState& rs, TiXmlElement& root, int kind, EventSlices* slices) override {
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
    // Nothing outside the module is written: asn1c's own check comes first
    // (the call events were checked one by one as they were encoded).
    enc::checkConstraints(type_, value_, type_->xml_tag);
    SinkState state{&sink};
    auto* tap = static_cast<DataInterChange_t*>(value_);
    if (state_->eventsEncoded && type_ == &asn_DEF_DataInterChange &&
        tap->present == DataInterChange_PR_transferBatch) {
      encodeTransferBatch(tap->choice.transferBatch, state);
      return;
    }
    check(der_encode(type_, value_, writeOut, &state), state, type_);
  }

 private:
  static void check(const asn_enc_rval_t& rv, const SinkState& state, asn_TYPE_descriptor_t* td) {
    if (state.failed) throw EncodeError("the output could not be written");
    if (rv.encoded < 0)
      throw EncodeError(std::string("the DER encoder refused the type ") +
                        (rv.failed_type ? rv.failed_type->name : td->name));
  }

  // The transfer batch as the DER encoder writes it, with the call events
  // already encoded one by one: the batch's blocks in the module's order.
  void encodeTransferBatch(TransferBatch_t& batch, SinkState& state) {
    asn_TYPE_descriptor_t* td = &asn_DEF_TransferBatch;
    std::string content;
    SinkState collect{nullptr};
    ByteSink toContent = [&content](const void* bytes, size_t count) {
      content.append(static_cast<const char*>(bytes), count);
      return true;
    };
    collect.sink = &toContent;
    for (int i = 0; i < td->elements_count; ++i) {
      asn_TYPE_member_t& m = td->elements[i];
      void* component = *reinterpret_cast<void**>(reinterpret_cast<char*>(&batch) + m.memb_offset);
      if (!component) continue;
      if (&batch.callEventDetails == reinterpret_cast<CallEventDetailList**>(
                                         reinterpret_cast<char*>(&batch) + m.memb_offset)) {
        const std::string& events = state_->eventDer;
        check({der_write_tags(m.type, events.size(), 0, 1, 0, writeOut, &collect), nullptr, nullptr},
              collect, m.type);
        content += events;
        continue;
      }
      check(der_encode(m.type, component, writeOut, &collect), collect, m.type);
    }
    check({der_write_tags(td, content.size(), 0, 1, 0, writeOut, &state), nullptr, nullptr}, state,
          td);
    if (!sink_write(state, content)) throw EncodeError("the output could not be written");
  }

  static bool sink_write(SinkState& state, const std::string& bytes) {
    return (*state.sink)(bytes.data(), bytes.size());
  }

 public:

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
