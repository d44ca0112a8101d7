#pragma once
// The TAP 3.12 decoders: the base of every release's decoder class.
//
// Each decoder is a virtual member named after its ASN.1 type, so that a later
// release overrides only the groups it decodes differently and every shared
// routine that calls, say, decodeChargeInformation reaches the release's own.
// Most decoders are one table of children read by the walker (child_walk.hpp).
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "codec/core/release_decoder.hpp"
#include "codec/tap312/audit_totals.hpp"
#include "codec/tap312/child_walk.hpp"
#include "codec/tap312/value_rules.hpp"

namespace qv::codec {

// A kind of call event of a TAP release: its place in the split files, its
// decoder and whether the call-event start rule runs after it.
struct TapEventKind {
  EventKind kind;
  GroupDecoder decoder;
  bool startTimeRule;
};

// What a TAP release's split decoder takes from the release: its kinds of
// call event and the FROMVERSION codes whose split files it decodes.
struct TapSplitRelease {
  std::span<const TapEventKind> kinds;
  std::span<const char* const> versions;
};

class Tap312Decoder : public ReleaseDecoder {
 public:
  // The decoders of release 3.12.
  explicit Tap312Decoder(RunState& rs);

  // ---- roots and the split decoder --------------------------------------
  int decodeTransferBatch(int gp, int p, int pos, dom::Element* transferBatch,
                          tinyxml2::XMLElement* entry) override;
  int decodeNotification(int gp, int p, int pos, dom::Element* notification) override;
  int decodeReturnBatch(int gp, int p, int pos, dom::Element* returnBatch,
                        tinyxml2::XMLElement* entry) override;
  int decodeAcknowledgement(int gp, int p, int pos, dom::Element* ack) override;

  std::span<const EventKind> eventKinds() const override { return eventKinds_; }
  std::span<const SplitCounter> splitCounters() const override;
  std::span<const SummaryKind> summaryKinds() const override;
  bool decodesSplitVersion(const std::string& fromVersion) const override;
  void startCallEvent() override;
  void decodeCallEvent(std::size_t kind, int p, int pos, int index, dom::Element* event) override;
  // The decoder of a kind of call event (an index into eventKinds()).
  GroupDecoder eventDecoder(std::size_t kind) const { return release_.kinds[kind].decoder; }
  // After a call event of a kind that asks for it (MOC, MTC, GPRS), while validating.
  virtual void validateCallEventStartTimestamp(const Here& event);
  // Whether a stated audit total of 0 is judged against its recalculation
  // (the early releases leave such a total unjudged).
  virtual bool judgesZeroTotals() const { return true; }
  // Whether a leaf may carry an empty "cond" (its conversion's mark or its
  // row's); the early releases mark a leaf "M" or not at all, bar the few
  // items their tables mark otherwise through a hook.
  virtual bool marksLeavesEmpty() const { return true; }
  // Whether the call-event list the decoder inserts into a batch that has
  // none counts as found (the early releases never report it missing).
  virtual bool insertedCallEventListIsFound() const { return false; }

  // The table the release decodes a group with: `base` itself in release
  // 3.12; a later release answers its table derived from `base`
  // (ReleaseTables). Every group decoder asks, so a release that changes one
  // group's rows keeps the 3.12 routine.
  virtual const GroupSpec& table(const GroupSpec& base) const { return base; }

  // The value rules the shared time-stamp decoders run.
  void validateLocalTimeStamp(int gp, int p, int pos, dom::Element* leaf,
                              const std::string& text) override;
  void validateUtcTimeOffset(int gp, int p, int pos, dom::Element* leaf,
                             const std::string& text) override;
  void validateEarliestCallTimeStamp(int gp, int p, int pos, dom::Element* group,
                                     const std::string& recalculated) override;
  void validateLatestCallTimeStamp(int gp, int p, int pos, dom::Element* group,
                                   const std::string& recalculated) override;

  // The call-event list of the transfer batch being decoded.
  virtual int decodeCallEventDetails(int gp, int p, int pos, dom::Element* e);

  // ---- header blocks ------------------------------------------------------
  virtual int decodeBatchControlInfo(int gp, int p, int pos, dom::Element* e);
  virtual int decodeOperatorSpecInfoList(dom::Element* list);

  // ---- accounting, network and message description ------------------------
  virtual int decodeAccountingInfo(int gp, int p, int pos, dom::Element* e);
  virtual int decodeTaxationList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeTaxation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeDiscountingList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeDiscounting(int gp, int p, int pos, dom::Element* e);
  virtual int decodeDiscountApplied(int gp, int p, int pos, dom::Element* e);
  virtual int decodeCurrencyConversionList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeCurrencyConversion(int gp, int p, int pos, dom::Element* e);
  virtual int decodeNetworkInfo(int gp, int p, int pos, dom::Element* e);
  virtual int decodeUtcTimeOffsetInfoList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeUtcTimeOffsetInfo(int gp, int p, int pos, dom::Element* e);
  virtual int decodeRecEntityInfoList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeRecEntityInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMessageDescriptionInfoList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMessageDescriptionInformation(int gp, int p, int pos, dom::Element* e);

  // ---- audit control --------------------------------------------------------
  virtual int decodeAuditControlInfo(int gp, int p, int pos, dom::Element* e);
  // Under -R, a missing total of the audit block (a row of its table with a
  // missing-item code) added from the recalculation, for the encoder.
  virtual void fillInMissingTotal(dom::Element* audit, const char* name);
  virtual int decodeTotalAdvisedChargeValueList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeTotalAdvisedChargeValue(int gp, int p, int pos, dom::Element* e);

  // ---- call events ----------------------------------------------------------
  virtual int decodeMobileOriginatedCall(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMobileTerminatedCall(int gp, int p, int pos, dom::Element* e);
  virtual int decodeSupplServiceEvent(int gp, int p, int pos, dom::Element* e);
  virtual int decodeServiceCentreUsage(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGprsCall(int gp, int p, int pos, dom::Element* e);
  virtual int decodeContentTransaction(int gp, int p, int pos, dom::Element* e);
  virtual int decodeLocationService(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMobileSession(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMessagingEvent(int gp, int p, int pos, dom::Element* e);

  // ---- content transaction, location service, session and messaging parts --
  virtual int decodeContentTransactionBasicInfo(int gp, int p, int pos, dom::Element* e);
  virtual int decodeChargedPartyInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeServingPartiesInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeContentServiceUsedList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeContentServiceUsed(int gp, int p, int pos, dom::Element* e);
  virtual int decodeAdvisedChargeInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeTrackingCustomerInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeTrackedCustomerInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeLCSSPInformation(int gp, int p, int pos, dom::Element* e);
  // One decoder per identification-pair group; a list decoder per list of them.
  virtual int decodeIdentificationPair(int gp, int p, int pos, dom::Element* e);
  virtual int decodeIdentificationList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeLocationServiceUsage(int gp, int p, int pos, dom::Element* e);
  virtual int decodeLCSQosRequested(int gp, int p, int pos, dom::Element* e);
  virtual int decodeLCSQosDelivered(int gp, int p, int pos, dom::Element* e);
  virtual int decodeChargedParty(int gp, int p, int pos, dom::Element* e);
  virtual int decodeNonChargedParty(int gp, int p, int pos, dom::Element* e);
  virtual int decodeRequestedDestination(int gp, int p, int pos, dom::Element* e);
  virtual int decodeSessionChargeInfoList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeSessionChargeInformation(int gp, int p, int pos, dom::Element* e);

  // ---- RAP return batch and acknowledgement ---------------------------------
  virtual int decodeRapBatchControlInfo(int gp, int p, int pos, dom::Element* e);
  virtual int decodeReturnDetailList(int gp, int p, int pos, dom::Element* e,
                                     tinyxml2::XMLElement* entry);
  // Whether the release's returns hold stop returns (RAP 1.5); an element of
  // that name is no return otherwise.
  virtual bool hasStopReturns() const { return true; }
  virtual int decodeStopReturn(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMissingReturn(int gp, int p, int pos, dom::Element* e);
  virtual int decodeFatalReturn(int gp, int p, int pos, dom::Element* e);
  virtual int decodeSevereReturn(int gp, int p, int pos, dom::Element* e,
                                 tinyxml2::XMLElement* entry);
  // The error blocks of a fatal return: the returned block, then "errorDetail".
  virtual int decodeReturnedBlockError(int gp, int p, int pos, dom::Element* e);
  virtual int decodeErrorDetailList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeErrorDetail(int gp, int p, int pos, dom::Element* e);
  virtual int decodeErrorContextList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeErrorContext(int gp, int p, int pos, dom::Element* e);
  virtual int decodeRapAuditControlInfo(int gp, int p, int pos, dom::Element* e);

  // ---- call-event components ------------------------------------------------
  virtual int decodeDestination(int gp, int p, int pos, dom::Element* e);
  virtual int decodeSimChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMinChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  virtual int decodeChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  virtual int decodeNetworkLocation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeHomeLocationInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGeographicalLocation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeLocationInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeEquipmentIdentifier(int gp, int p, int pos, dom::Element* e);
  virtual int decodeBasicServiceCodeList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeBasicService(int gp, int p, int pos, dom::Element* e);
  virtual int decodeCallTypeGroup(int gp, int p, int pos, dom::Element* e);

  // ---- charges --------------------------------------------------------------
  virtual int decodeChargeInformationList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeChargeInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeChargeDetailList(int gp, int p, int pos, dom::Element* e,
                                     const char* chargedItem);
  virtual int decodeChargeDetail(int gp, int p, int pos, dom::Element* e, const char* chargedItem);
  // The check of the charge detail just decoded (member d of its list) against the
  // service's stamps: what the releases judge differently in the list.
  virtual void validateChargeDetailStamps(int p, int pos, int d);
  // The check of the charging stamp of the service just decoded (gChargingDetailNode,
  // at h) against the end of the call.
  virtual void validateChargingStamp(const Here& h);
  virtual int decodeTaxInformationList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeTaxInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeDiscountInformation(int gp, int p, int pos, dom::Element* e);

  // ---- services, third party, GPRS destination, CAMEL ---------------------
  virtual int decodeBasicServiceUsedList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeBasicServiceUsed(int gp, int p, int pos, dom::Element* e);
  virtual int decodeThirdPartyInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGprsDestination(int gp, int p, int pos, dom::Element* e);
  virtual int decodeThreeGcamelDestination(int gp, int p, int pos, dom::Element* e);
  virtual int decodeCamelServiceUsed(int gp, int p, int pos, dom::Element* e);

  // ---- MOC and MTC ------------------------------------------------------------
  virtual int decodeMoBasicCallInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeMtBasicCallInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeCallOriginator(int gp, int p, int pos, dom::Element* e);

  // ---- SSE and SCU ------------------------------------------------------------
  virtual int decodeSupplServiceUsed(int gp, int p, int pos, dom::Element* e);
  virtual int decodeScuBasicInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeScuChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGsmChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  virtual int decodeScuChargeType(int gp, int p, int pos, dom::Element* e);
  virtual int decodeScuTimeStamps(int gp, int p, int pos, dom::Element* e);

  // ---- GPRS -------------------------------------------------------------------
  virtual int decodeGprsBasicCallInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGprsChargeableSubscriber(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGprsLocationInformation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGprsNetworkLocation(int gp, int p, int pos, dom::Element* e);
  virtual int decodeRecEntityCodeList(int gp, int p, int pos, dom::Element* e);
  virtual int decodeGprsServiceUsed(int gp, int p, int pos, dom::Element* e);

  // ---- the walker -----------------------------------------------------------
  // Walks the element's children by the release's table for `spec`, then
  // makes the group's missing-item and pair checks. Answers what was met.
  Seen decodeGroup(int gp, int p, int pos, dom::Element* e, const GroupSpec& spec);
  // The walk alone, by the release's table for `spec`.
  Seen walkGroup(int gp, int p, int pos, dom::Element* e, const GroupSpec& spec);

  // The tables a group decoder walks, found by running it on `probe` without
  // walking: each element it hands to the walker, with the release's table.
  // For the list of the codes the release can raise (raised_codes.hpp).
  struct Walked {
    dom::Element* element;
    const GroupSpec* table;
  };
  std::vector<Walked> tablesWalkedBy(GroupDecoder decoder, dom::Element* probe);
  Seen walkChildren(int gp, int p, int pos, dom::Element* e, std::span<const ChildSpec> children);
  // `spec` is the release's table (as table() answers it).
  void checkMissing(int gp, int p, int pos, dom::Element* e, const GroupSpec& spec,
                    const Seen& seen);
  // A list: each element child through `member` with "cond" "M" and/or "ced"
  // as asked, then "count".
  void decodeList(int gp, int p, int pos, dom::Element* list, GroupDecoder member, bool memberCondM,
                  bool memberCed);
  // Neither of two items: `neither`; both: `both`, when there is such a code
  // (each deleted otherwise).
  void checkPair(int gp, int p, int pos, dom::Element* e, bool first, bool second,
                 const char* neither, const char* both);

  // The error context of an element at `h` (base element and call event of the run).
  RuleContext at(const Here& h, dom::Element* e);
  // The number of the call event being decoded, as its elements' "ced" holds it.
  const char* cedText();
  void setRowColumn(const char* column, const std::string& value);

  // ---- working values of the run --------------------------------------------
  // List anchors of the accounting and network blocks (null until met).
  dom::Element* gTaxationNode = nullptr;
  dom::Element* gDiscountingNode = nullptr;
  dom::Element* gExchangeRateNode = nullptr;

  // Per call event.
  dom::Element* gCallEventStartNode = nullptr;
  dom::Element* gChargeDetailNode = nullptr;
  dom::Element* gChargingDetailNode = nullptr;
  long long gTotalCallEventDuration = 0;
  long long gCharge = 0;
  long long gDataVolumeIncoming = 0;
  long long gDataVolumeOutcoming = 0;

  AuditTotals audit;
  // An amount of a call event for the audit totals; one beyond 64 bits
  // leaves the totals unusable, as a sum that overflowed does.
  long amountOf(const Leaf& leaf);

  // Within one charge information / charge detail / advised charge value.
  std::string chargedItem;
  std::string detailChargedItem;  // the charged item handed to the current charge detail
  std::string chargeType;
  long charge = 0;
  std::string wideCharge;  // the charge's decimal text when it lies beyond 64 bits
  std::string supplServiceCode;
  std::string advisedChargeCurrency;

  // Within one advised charge information of a content service used.
  std::string adviceCurrency;
  long adviceCharge = 0;
  long adviceCommission = 0;
  // Returns met in the return batch: the recalculated "returnDetailsCount".
  int gReturnDetailCount = 0;
  // The decode-list entry while a severe return's call events are decoded.
  tinyxml2::XMLElement* returnBatchEntry = nullptr;
  // The severe returns' call events (all in the split files) are decoded.
  bool severeReturnEventsDecoded = false;
  // The decode-list entry while a transfer batch is decoded.
  tinyxml2::XMLElement* transferBatchEntry = nullptr;

  // Adapters that let the tables name decoders of other shapes.
  int decodeOperatorSpecInfoListAt(int gp, int p, int pos, dom::Element* e);
  int decodeChargeDetailListOfItem(int gp, int p, int pos, dom::Element* e);

 protected:
  // A later release's decoders, with its own kinds of call event and versions.
  Tap312Decoder(RunState& rs, const TapSplitRelease& release);
  Leaf convertLeaf(dom::Element* child, const ChildSpec& spec);

 private:
  TapSplitRelease release_;
  std::vector<EventKind> eventKinds_;
  // cedText() of the call event numbered cedTextOf_ (made once per event).
  long cedTextOf_ = -2;
  std::string cedText_;
  std::vector<Walked>* walked_ = nullptr;  // set while a decoder is probed
};

namespace tap312 {
// The kinds of call event and split versions of release 3.12, for a later
// release that derives its own from them.
const TapSplitRelease& splitRelease();
}  // namespace tap312

// A release's kinds of call event made from another's: the kinds named left
// out (each must be there: std::logic_error otherwise), `change` applied to
// every kind kept.
std::vector<TapEventKind> withoutEventKinds(std::span<const TapEventKind> kinds,
                                            std::initializer_list<const char*> left,
                                            const std::function<void(TapEventKind&)>& change = {});

// Every table of the decoders, for the checks that cover them all.
std::span<const GroupSpec* const> allGroupSpecs();

}  // namespace qv::codec
