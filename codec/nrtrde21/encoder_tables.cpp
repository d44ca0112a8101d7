// The encoder tables of NRTRDE 2.1: what its encoder does beyond the one walk
// over asn1c's descriptors. Its files have no RAP returns, no tag contexts
// and no time-stamp groups; the walk fills everything else by name.
#include "codec/nrtrde21/encoder_tables.hpp"

#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/event_stream.hpp"

namespace qv::codec::enc {

namespace nrtrde21 {

namespace {

// The list the decoder inserted into a file that had none stays out.
constexpr ComponentRule kLeftOutWhenInserted{Detail::None, false, true, false};
// Every item is optional in the ASN.1; the module's comments mark those the
// standard requires ("*m.m."). Of those, the texts are refused empty here
// (an INTEGER without its value is refused whatever it is).
constexpr ComponentRule kValueRequired{Detail::None, false, false, false, true};
constexpr const char* kRequiredTexts[] = {
    "sender",
    "recipient",
    "sequenceNumber",
    "fileAvailableTimeStamp",
    "utcTimeOffset",
    "imsi",
    "callEventStartTimeStamp",
    "recEntityId",
    "accessPointNameNI",
    "sgsnAddress",
    "ggsnAddress",
};

EncoderTables makeTables() {
  EncoderTables t;
  t.componentRules = {{"Nrtrde", "callEvents", kLeftOutWhenInserted}};
  for (const char* text : kRequiredTexts)
    t.componentRules.push_back({nullptr, text, kValueRequired});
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
