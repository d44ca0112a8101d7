#pragma once
// The decoders' tables, one per group, defined beside their decoders.
#include "codec/tap312/child_walk.hpp"

namespace qv::codec::specs {

// The transfer batch's blocks; header blocks.
extern const GroupSpec kTransferBatch, kBatchControlInfo, kNotification;
// Accounting, network and message description.
extern const GroupSpec kAccountingInfo, kTaxation, kDiscounting, kDiscountApplied,
    kCurrencyConversion, kNetworkInfo, kUtcTimeOffsetInfo, kRecEntityInformation,
    kMessageDescriptionInformation;
// Audit control.
extern const GroupSpec kAuditControlInfo, kTotalAdvisedChargeValue;
// Call-event components.
extern const GroupSpec kDestination, kSimChargeableSubscriber, kMinChargeableSubscriber,
    kChargeableSubscriber, kNetworkLocation, kHomeLocationInformation, kGeographicalLocation,
    kLocationInformation, kEquipmentIdentifier, kBasicServiceCodeList, kBasicService,
    kCallTypeGroup;
// Charges.
extern const GroupSpec kChargeInformation, kChargeDetail, kTaxInformation, kDiscountInformation;
// Services, third party, GPRS destination, CAMEL.
extern const GroupSpec kBasicServiceUsed, kThirdPartyInformation, kGprsDestination,
    kThreeGcamelDestination, kCamelServiceUsed;
// MOC and MTC.
extern const GroupSpec kMobileOriginatedCall, kMobileTerminatedCall, kMoBasicCallInformation,
    kMtBasicCallInformation, kCallOriginator;
// SSE and SCU.
extern const GroupSpec kSupplServiceEvent, kSupplServiceUsed, kServiceCentreUsage,
    kScuBasicInformation, kScuChargeableSubscriber, kGsmChargeableSubscriber, kScuChargeType,
    kScuTimeStamps;
// GPRS.
extern const GroupSpec kGprsCall, kGprsBasicCallInformation, kGprsChargeableSubscriber,
    kGprsLocationInformation, kGprsNetworkLocation, kGprsServiceUsed;

}  // namespace qv::codec::specs
