// The release encoder of the TAP 3.12 tool: the fillers, then asn1c's DER encoder.
#include <cstdlib>
#include <memory>

#include <DataInterChange.h>
#include <RapDataInterChange.h>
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

  void fill(RunState& rs, TiXmlElement& root, int kind) override {
    state_ = std::make_unique<enc::EncoderState>(rs);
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
    SinkState state{&sink};
    asn_enc_rval_t rv = der_encode(type_, value_, writeOut, &state);
    if (state.failed) throw EncodeError("the output could not be written");
    if (rv.encoded < 0)
      throw EncodeError(std::string("the DER encoder refused the type ") +
                        (rv.failed_type ? rv.failed_type->name : type_->name));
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
