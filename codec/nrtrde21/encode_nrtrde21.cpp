// The release encoder of the NRTRDE 2.1 tool: every document is an Nrtrde,
// filled by the shared walk with the NRTRDE tables, checked against the
// module's constraints and DER-encoded.
#include <Nrtrde.h>
#include <der_encoder.h>

#include <cstdlib>
#include <memory>

#include "codec/core/encode_run.hpp"
#include "codec/tap312/event_stream.hpp"
#include "codec/tap312/fill_errors.hpp"

namespace qv::codec {
namespace {

class NrtrdeEncoder : public ReleaseEncoder {
 public:
  ~NrtrdeEncoder() override {
    if (value_) ASN_STRUCT_FREE(asn_DEF_Nrtrde, value_);
  }

  // The file kind is the tool's one, whatever the command line names.
  int encodedKind(int) const override { return NRTRDE_FILE; }
  bool encodesKind(int kind) const override { return kind == NRTRDE_FILE; }

  void fill(RunState& rs, dom::Element& root, int, EventSlices* slices) override {
    state_ = std::make_unique<enc::EncoderState>(rs);
    state_->slices = slices;
    value_ = static_cast<Nrtrde_t*>(std::calloc(1, sizeof(Nrtrde_t)));
    if (!value_) throw std::bad_alloc();
    enc::Filler f(*state_);
    f.fill(&asn_DEF_Nrtrde, root, value_, {}, 0);
  }

  void encode(const ByteSink& sink) override {
    if (!state_->eventsEncoded) {
      enc::derEncode(&asn_DEF_Nrtrde, value_, sink);
      return;
    }
    // The events of the split files were checked and encoded one by one.
    enc::checkConstraints(&asn_DEF_Nrtrde, value_, "Nrtrde");
    enc::DerOutput out{&sink};
    enc::encodeWithEncodedEvents(&asn_DEF_Nrtrde, value_, "callEvents", state_->eventDer, out);
  }

 private:
  std::unique_ptr<enc::EncoderState> state_;
  Nrtrde_t* value_ = nullptr;
};

}  // namespace

std::unique_ptr<ReleaseEncoder> makeReleaseEncoder(RunState&) {
  return std::make_unique<NrtrdeEncoder>();
}

}  // namespace qv::codec
