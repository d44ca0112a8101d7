// The RAP 1.4 files of the 3.10 tool: the RAP batch control info judges its
// sender and recipient also without text, an acknowledgement is not judged
// at all, and a fatal return can carry back the value-added service
// definitions, decoded as the other returned blocks are.
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/more_group_specs.hpp"

namespace qv::codec {

namespace {

const ChildSpec kVasInformationErrorChildren[] = {
    {.name = "vasInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeVasInfoList),
     .repeat = true},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeErrorDetailList,
     .repeat = true},
};
const GroupSpec kVasInformationError{"vASInformationError", kVasInformationErrorChildren};

}  // namespace

int Tap310Decoder::decodeVasInformationError(int gp, int p, int pos, dom::Element* e) {
  decodeGroup(gp, p, pos, e, kVasInformationError);
  return 0;
}

namespace tap310 {

void deriveRapTables(ReleaseTables& tables) {
  tables.derive(specs::kFatalReturn)
      .add({.name = "vASInformationError",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeVasInformationError)},
           "networkInfoError");
  // The roaming partner, the TAP currency, the end of a missing range and an
  // acknowledgement's file type are converted without any mark.
  const auto unmarked = [](ChildSpec& r) { r.cond = Cond::Unmarked; };
  tables.derive(specs::kRapBatchControlInfo)
      .change("sender", [](ChildSpec& r) { r.when = RuleWhen::Always; })
      .change("recipient", [](ChildSpec& r) { r.when = RuleWhen::Always; })
      .change("fileTypeIndicator", [](ChildSpec& r) { r.cond = Cond::M; })
      .change("roamingPartner", unmarked)
      .change("tapCurrency", unmarked);
  tables.derive(specs::kMissingReturn).change("endMissingSeqNumber", unmarked);
  const auto unjudged = [](ChildSpec& r) {
    r.rule = nullptr;
    r.ruleCodes = nullptr;
  };
  tables.derive(specs::kAcknowledgement)
      .change("sender", unjudged)
      .change("recipient", unjudged)
      .change("fileTypeIndicator", unmarked);
}

}  // namespace tap310

}  // namespace qv::codec
