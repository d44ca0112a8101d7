#pragma once
// The TAP 3.10 decoders: the 3.12 decoders with the groups release 3.10
// decodes differently, as tables derived from the 3.12 ones by named row
// changes, and the groups only 3.10 has: the value-added service event and
// its service used, and the value-added service definitions of the header.
// The 3.10 module has no mobile session and no messaging event; an empty
// call event's page row gets no call type.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

class Tap310Decoder : public Tap312Decoder {
 public:
  explicit Tap310Decoder(RunState& rs);

  const GroupSpec& table(const GroupSpec& base) const override { return tables_.of(base); }

  // The members of an operator-specific list are marked optional ("O").
  int decodeOperatorSpecInfoList(dom::Element* list) override;
  // The offset codes of the release by the place of the stamp.
  void validateUtcTimeOffset(int gp, int p, int pos, dom::Element* leaf,
                             const std::string& text) override;

  // ---- groups only release 3.10 has ------------------------------------------
  int decodeVasInfoList(int gp, int p, int pos, dom::Element* e);
  int decodeVasInformation(int gp, int p, int pos, dom::Element* e);
  int decodeValueAddedService(int gp, int p, int pos, dom::Element* e);
  int decodeValueAddedServiceUsedList(int gp, int p, int pos, dom::Element* e);
  int decodeValueAddedServiceUsed(int gp, int p, int pos, dom::Element* e);
  int decodeEquipmentInformation(int gp, int p, int pos, dom::Element* e);
  int decodeSupplServiceUsedList(int gp, int p, int pos, dom::Element* e);
  int decodeDualServiceRequested(int gp, int p, int pos, dom::Element* e);
  int decodeHSCSDInformation(int gp, int p, int pos, dom::Element* e);
  int decodeBasicHSCSDParameters(int gp, int p, int pos, dom::Element* e);
  int decodeChannelCodingAcceptableList(int gp, int p, int pos, dom::Element* e);
  int decodeHSCSDParameterModificationList(int gp, int p, int pos, dom::Element* e);
  int decodeHSCSDParameterModification(int gp, int p, int pos, dom::Element* e);
  int decodeGprsServiceUsageList(int gp, int p, int pos, dom::Element* e);
  int decodeGprsServiceUsage(int gp, int p, int pos, dom::Element* e);
  int decodeQoSRequested(int gp, int p, int pos, dom::Element* e);
  int decodeQoSUsed(int gp, int p, int pos, dom::Element* e);
  // The GSM and UMTS quality of service, requested or used alike.
  int decodeGSMQoS(int gp, int p, int pos, dom::Element* e);
  int decodeUMTSQoS(int gp, int p, int pos, dom::Element* e);
  int decodeCamelCallReference(int gp, int p, int pos, dom::Element* e);
  int decodeCamelModificationList(int gp, int p, int pos, dom::Element* e);
  int decodeRemotePdpAddressList(int gp, int p, int pos, dom::Element* e);
  int decodeTotalChargeValueList(int gp, int p, int pos, dom::Element* e);
  int decodeTotalChargeValue(int gp, int p, int pos, dom::Element* e);
  int decodeRecEntityId(int gp, int p, int pos, dom::Element* e);
  int decodeIpAddress(int gp, int p, int pos, dom::Element* e);
  int decodeCalledNumAnalysisList(int gp, int p, int pos, dom::Element* e);
  int decodeCalledNumAnalysis(int gp, int p, int pos, dom::Element* e);
  int decodeCountryCodeList(int gp, int p, int pos, dom::Element* e);
  int decodeIacList(int gp, int p, int pos, dom::Element* e);
  // The value-added service block a fatal return carries back.
  int decodeVasInformationError(int gp, int p, int pos, dom::Element* e);

  // ---- groups release 3.10 decodes differently -------------------------------
  // The non-charged party of a service centre usage (3.12: of a mobile session).
  int decodeNonChargedParty(int gp, int p, int pos, dom::Element* e) override;
  // Without the check of a charge detail's stamp against the call's end.
  void validateChargeDetailStamps(int p, int pos, int d) override;
  // Without the call's start, no charging stamp is after the call's end.
  void validateChargingStamp(const Here& h) override;
  // The 3.10 CAMEL service used: its own groups, and no warning for every service.
  int decodeCamelServiceUsed(int gp, int p, int pos, dom::Element* e) override;
  // The charge totals are a list by charge type, filled in under -R.
  int decodeAuditControlInfo(int gp, int p, int pos, dom::Element* e) override;
  void fillInMissingTotal(dom::Element* audit, const char* name) override;
  // Every working value of a call event starts anew with each event.
  void startCallEvent() override;

 protected:
  // A release derived from 3.10, with its own kinds of call event and versions.
  Tap310Decoder(RunState& rs, const TapSplitRelease& release);
  // Whether the members of a supplementary service list are marked mandatory.
  virtual bool supplServicesMarkedMandatory() const { return true; }

 private:
  ReleaseTables tables_;
};

namespace tap310 {
// The kinds of call event and split versions of release 3.10, for a release
// that derives its own from them.
const TapSplitRelease& splitRelease();
}  // namespace tap310

namespace tap310 {
// The 3.10 tables of each family of groups, derived from the 3.12 ones.
void deriveHeaderTables(ReleaseTables& tables);
void deriveChargeTables(ReleaseTables& tables);
void deriveCircuitEventTables(ReleaseTables& tables);
void deriveGprsTables(ReleaseTables& tables);
void deriveCamelTables(ReleaseTables& tables);
void deriveAuditTables(ReleaseTables& tables);
void deriveNetworkTables(ReleaseTables& tables);
void deriveContentLocationTables(ReleaseTables& tables);
void deriveRapTables(ReleaseTables& tables);
// The list of charge totals made from the recalculation: a member per charge
// type with charges or refunds, the type "00" always.
void addTotalChargeValueList(const AuditTotals& audit, dom::Element* parent, const char* name);
}  // namespace tap310

}  // namespace qv::codec
