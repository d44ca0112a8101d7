// The content transaction and the location service of release 3.10: the
// 3.12 groups with a fraud monitor indicator, data volumes of a content
// service that are left as they stand, an advised charge that is mandatory
// in its group, and a charged party's location reported with warnings as a
// customer's is.
#include <cstring>
#include <stdexcept>

#include "codec/core/xml_dom.hpp"
#include "codec/tap310/event_hooks.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/more_group_specs.hpp"

namespace qv::codec {

namespace {

const GroupSpec& identificationPair(const char* name) {
  for (const GroupSpec* g : specs::identificationPairs())
    if (std::strcmp(g->name, name) == 0) return *g;
  throw std::logic_error(std::string("no identification pair ") + name);
}

void leaveAsItStands(ChildSpec& r) {
  r.cond = Cond::None;
  r.conv = Conv::Read;
  r.rule = nullptr;
  r.ruleCodes = nullptr;
  r.after = nullptr;
}

}  // namespace

namespace tap310 {

void deriveContentLocationTables(ReleaseTables& tables) {
  tables.derive(specs::kContentTransactionBasicInfo)
      .addBefore({.name = "fraudMonitorIndicator", .conv = Conv::Text}, "rapFileSequenceNumber");
  tables.derive(specs::kContentServiceUsed)
      .change("dataVolumeIncoming", leaveAsItStands)
      .change("dataVolumeOutgoing", leaveAsItStands)
      .change("chargeRefundIndicator", [](ChildSpec& r) { r.cond = Cond::None; });
  // An advised charge information reports a missing advised charge, also
  // when it is empty; its currency is converted without a mark.
  tables.derive(specs::kAdvisedChargeInformation)
      .missing(Missing::AlsoEmpty)
      .change("advisedChargeCurrency", [](ChildSpec& r) { r.cond = Cond::Unmarked; })
      .change("advisedCharge", [](ChildSpec& r) { r.missing = "se30"; });
  tables.derive(identificationPair("ChargedPartyLocation"))
      .change("locationIdType", [](ChildSpec& r) { r.missing = "wa30"; })
      .change("locationIdentifier", [](ChildSpec& r) { r.missing = "wa31"; });

  tables.derive(specs::kLocationService)
      .addBefore({.name = "fraudMonitorIndicator", .conv = Conv::Text}, "rapFileSequenceNumber");
  tables.derive(specs::kLocationServiceUsage).change("chargingTimeStamp", [](ChildSpec& r) {
    r.before = tap310::keepChargingStamp;
  });
}

}  // namespace tap310

}  // namespace qv::codec
