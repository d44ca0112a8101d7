/*
 * Gathers pointers to the decoders' tables into two separate lists, one for TAP call events and
 * one for RAP. Each list starts with the tables the header names one by one, then appends those
 * handed out by identificationPairs() or returnedBlockErrors(). The vectors are built on the first
 * call and don't change afterwards, so the returned spans stay valid until static destruction. A
 * new table has to be added here or in one of those two functions to appear in a list.
 */
#include "codec/tap312/more_group_specs.hpp"

#include <vector>

namespace qv::codec {

std::span<const GroupSpec* const> moreGroupSpecs() {
  using namespace specs;
  static const std::vector<const GroupSpec*> kAll = [] {
    std::vector<const GroupSpec*> all = {&kContentTransaction,
                                         &kContentTransactionBasicInfo,
                                         &kChargedPartyInformation,
                                         &kServingPartiesInformation,
                                         &kContentServiceUsed,
                                         &kAdvisedChargeInformation,
                                         &kTrackingCustomerInformation,
                                         &kTrackedCustomerInformation,
                                         &kLCSSPInformation,
                                         &kLocationService,
                                         &kLocationServiceUsage,
                                         &kLCSQosRequested,
                                         &kMobileSession,
                                         &kMessagingEvent,
                                         &kChargedParty,
                                         &kNonChargedParty,
                                         &kRequestedDestination,
                                         &kSessionChargeInformation};
    // The 18 tables named above and the 17 pairs make 35 entries.
    for (const GroupSpec* g : identificationPairs()) all.push_back(g);
    return all;
  }();
  return kAll;
}

std::span<const GroupSpec* const> rapGroupSpecs() {
  using namespace specs;
  static const std::vector<const GroupSpec*> kAll = [] {
    std::vector<const GroupSpec*> all = {
        &kRapBatchControlInfo, &kStopReturn,          &kMissingReturn,
        &kFatalReturn,         &kSevereReturn,        &kErrorDetail,
        &kErrorContext,        &kRapAuditControlInfo, &kAcknowledgement};
    for (const GroupSpec* g : returnedBlockErrors()) all.push_back(g);
    return all;
  }();
  return kAll;
}

}  // namespace qv::codec
