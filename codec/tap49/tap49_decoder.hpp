#pragma once
// The TAP 3.04 and 3.09 decoders (one ASN.1 for both): the 3.10 decoders with
// the groups these releases name or judge differently, as tables derived from
// the 3.10 ones by named row changes, and the groups only they have: the
// chargeable subscriber of a service centre usage or value-added service,
// the CAMEL destination and the party identifiers of a content transaction.
// The releases have no location service. RAP 1.4 return files ("49") have
// their returned call events decoded like a transfer batch's.
#include "codec/tap310/tap310_decoder.hpp"

namespace qv::codec {

class Tap49Decoder : public Tap310Decoder {
 public:
  explicit Tap49Decoder(RunState& rs);

  // The release's table for `base`: derived from the 3.10 one where 3.04/3.09 differ.
  const GroupSpec& table(const GroupSpec& base) const override {
    return tables_.of(Tap310Decoder::table(base));
  }

  // The members of an operator-specific list get no mark.
  int decodeOperatorSpecInfoList(dom::Element* list) override;
  // The missing totals in the order of their codes, reported, and under -R added.
  int decodeAuditControlInfo(int gp, int p, int pos, dom::Element* e) override;
  // The members of a list of advised-charge totals are marked mandatory.
  int decodeTotalAdvisedChargeValueList(int gp, int p, int pos, dom::Element* e) override;
  // A stated audit total of 0 is not judged.
  bool judgesZeroTotals() const override { return false; }
  // A leaf is marked "M" or not at all (a supplementary service's parameters excepted).
  bool marksLeavesEmpty() const override { return false; }
  // The list put in place of a batch's call events is never reported missing.
  bool insertedCallEventListIsFound() const override { return true; }
  // The offset's form only, with the codes of its place.
  void validateUtcTimeOffset(int gp, int p, int pos, dom::Element* leaf,
                             const std::string& text) override;
  // The form and range codes of a local time stamp by the name of its group.
  void validateLocalTimeStamp(int gp, int p, int pos, dom::Element* leaf,
                              const std::string& text) override;

  // ---- groups only releases 3.04/3.09 have ---------------------------------------
  int decodeScuVasChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  int decodeCamelDestination(int gp, int p, int pos, dom::Element* e);
  int decodeDualServiceRequested(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyIdList(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyId(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyIdentification(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyHomeIdList(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyHomeId(int gp, int p, int pos, dom::Element* e);
  int decodeHomeIdentifier(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyLocationList(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyLocation(int gp, int p, int pos, dom::Element* e);
  int decodeLocationIdentifier(int gp, int p, int pos, dom::Element* e);
  int decodeChargedPartyEquipment(int gp, int p, int pos, dom::Element* e);
  int decodeContentProviderIdList(int gp, int p, int pos, dom::Element* e);
  int decodeContentProviderId(int gp, int p, int pos, dom::Element* e);
  int decodeInternetServiceProviderIdList(int gp, int p, int pos, dom::Element* e);
  int decodeInternetServiceProviderId(int gp, int p, int pos, dom::Element* e);
  int decodeProviderId(int gp, int p, int pos, dom::Element* e);
  int decodeNetworkIdList(int gp, int p, int pos, dom::Element* e);
  int decodeNetwork(int gp, int p, int pos, dom::Element* e);
  int decodeNetworkID(int gp, int p, int pos, dom::Element* e);

 protected:
  // A missing audit total `name` added from the recalculation (none when the
  // recalculated amounts overflowed).
  void addRecalculatedTotal(dom::Element* audit, const char* name);
  // A release derived from 3.04/3.09, with its own kinds of call event and versions.
  Tap49Decoder(RunState& rs, const TapSplitRelease& release);
  // The members of a supplementary service list get no mark.
  bool supplServicesMarkedMandatory() const override { return false; }

 private:
  ReleaseTables tables_;
};

namespace tap49 {
// The kinds of call event and split versions of releases 3.04/3.09, for a
// release that derives its own from them.
const TapSplitRelease& splitRelease();
}  // namespace tap49

namespace tap49 {
// The 3.04/3.09 tables of each family of groups, derived from the 3.10 ones.
void deriveHeaderTables(Tap49Decoder& d, ReleaseTables& tables);
void deriveChargeTables(Tap49Decoder& d, ReleaseTables& tables);
void deriveCircuitEventTables(Tap49Decoder& d, ReleaseTables& tables);
void deriveGprsTables(Tap49Decoder& d, ReleaseTables& tables);
void deriveContentTables(Tap49Decoder& d, ReleaseTables& tables);
void deriveRapTables(Tap49Decoder& d, ReleaseTables& tables);
}  // namespace tap49

}  // namespace qv::codec
