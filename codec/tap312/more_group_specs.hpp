#pragma once
// The tables of the content, location, session, messaging and RAP decoders,
// one per group, defined beside their decoders.
#include <span>

#include "codec/tap312/child_walk.hpp"

namespace qv::codec {

namespace specs {
// Content transaction.
extern const GroupSpec kContentTransaction, kContentTransactionBasicInfo, kChargedPartyInformation,
    kServingPartiesInformation, kContentServiceUsed, kAdvisedChargeInformation;
// Customer and service-provider groups, and the identification pairs.
extern const GroupSpec kTrackingCustomerInformation, kTrackedCustomerInformation, kLCSSPInformation;
std::span<const GroupSpec* const> identificationPairs();
// Location service.
extern const GroupSpec kLocationService, kLocationServiceUsage, kLCSQosRequested;
// Mobile session and messaging event.
extern const GroupSpec kMobileSession, kMessagingEvent, kChargedParty, kNonChargedParty,
    kRequestedDestination, kSessionChargeInformation;
// RAP.
extern const GroupSpec kRapBatchControlInfo, kStopReturn, kMissingReturn, kFatalReturn,
    kSevereReturn, kErrorDetail, kErrorContext, kRapAuditControlInfo, kAcknowledgement;
std::span<const GroupSpec* const> returnedBlockErrors();
}  // namespace specs

// The tables of the TAP call events above, for the checks that cover them all.
std::span<const GroupSpec* const> moreGroupSpecs();
// The RAP tables: their errors are flags only (no list, no METAVAL text).
std::span<const GroupSpec* const> rapGroupSpecs();

}  // namespace qv::codec
