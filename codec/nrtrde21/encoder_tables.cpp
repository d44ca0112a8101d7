// The encoder tables of NRTRDE 2.1: what its encoder does beyond the one walk
// over asn1c's descriptors. Its files have no RAP returns, no tag contexts
// and no time-stamp groups; the walk fills everything else by name.
#include "codec/nrtrde21/encoder_tables.hpp"

#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/event_stream.hpp"

namespace qv::codec::enc {

namespace nrtrde21 {

namespace {

// Every item is optional: an element without a value is left out, since an
// INTEGER without content octets is no valid encoding.
constexpr ComponentRule kLeftOutWhenEmpty{Detail::None, true, false, false, false};
// The list the decoder inserted into a file that had none stays out.
constexpr ComponentRule kLeftOutWhenInserted{Detail::None, false, false, true, false};

EncoderTables makeTables() {
  EncoderTables t;
  t.componentRules = {{"Nrtrde", "callEvents", kLeftOutWhenInserted}};
  for (const char* integer :
       {"specificationVersionNumber", "releaseVersionNumber", "callEventsCount",
        "callEventDuration", "causeForTermination", "callReference", "chargeAmount",
        "dataVolumeIncoming", "dataVolumeOutgoing", "chargingId", "locationArea", "cellId"})
    t.componentRules.push_back({nullptr, integer, kLeftOutWhenEmpty});
  t.typeHooks = {
      {"Nrtrde", fillNrtrde},
      // fillCallEventList: every event of a known kind, of the document and
      // of the split files, each encoded as it is filled.
      {"CallEventList", fillCallEventDetailList},
      {"Sender", fillParty},
      {"Recipient", fillParty},
  };
  return t;
}

}  // namespace

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = makeTables();
  return kTables;
}

}  // namespace nrtrde21

const EncoderTables& releaseEncoderTables() { return nrtrde21::encoderTables(); }

}  // namespace qv::codec::enc
