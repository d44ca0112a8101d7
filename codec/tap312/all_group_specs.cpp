/*
 * Gathers the group specs defined elsewhere into one fixed table and hands it out as a read-only
 * span of pointers. The table holds addresses only: no spec is copied, and none of its contents
 * are read here. Callers therefore see the same spec objects that the names in the specs namespace
 * refer to, in the order written below.
 */
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

// Each call returns a view of the same table, so calling it repeatedly costs no allocation and the
// pointers compare equal between calls. The caller owns nothing and must not free what it gets.
std::span<const GroupSpec* const> allGroupSpecs() {
  using namespace specs;
  // Static because the returned span only points at the array: with an automatic array it would
  // dangle as soon as the function returned. The size is deduced from the initializer, so a new
  // spec needs just its own line here and no count to update. The compiler does not notice a spec
  // that is left out; it would simply be absent for whoever walks the span. Every entry is the
  // address of an object, so no null check is needed on the elements.
  static const GroupSpec* const kAll[] = {&kBatchControlInfo,
                                          &kNotification,
                                          &kAccountingInfo,
                                          &kTaxation,
                                          &kDiscounting,
                                          &kCurrencyConversion,
                                          &kNetworkInfo,
                                          &kUtcTimeOffsetInfo,
                                          &kRecEntityInformation,
                                          &kMessageDescriptionInformation,
                                          &kAuditControlInfo,
                                          &kTotalAdvisedChargeValue,
                                          &kDestination,
                                          &kSimChargeableSubscriber,
                                          &kMinChargeableSubscriber,
                                          &kChargeableSubscriber,
                                          &kNetworkLocation,
                                          &kHomeLocationInformation,
                                          &kGeographicalLocation,
                                          &kLocationInformation,
                                          &kEquipmentIdentifier,
                                          &kBasicServiceCodeList,
                                          &kBasicService,
                                          &kCallTypeGroup,
                                          &kChargeInformation,
                                          &kChargeDetail,
                                          &kTaxInformation,
                                          &kDiscountInformation,
                                          &kBasicServiceUsed,
                                          &kThirdPartyInformation,
                                          &kGprsDestination,
                                          &kThreeGcamelDestination,
                                          &kCamelServiceUsed,
                                          &kMobileOriginatedCall,
                                          &kMobileTerminatedCall,
                                          &kMoBasicCallInformation,
                                          &kMtBasicCallInformation,
                                          &kCallOriginator,
                                          &kSupplServiceEvent,
                                          &kSupplServiceUsed,
                                          &kServiceCentreUsage,
                                          &kScuBasicInformation,
                                          &kScuChargeableSubscriber,
                                          &kGsmChargeableSubscriber,
                                          &kScuChargeType,
                                          &kScuTimeStamps,
                                          &kGprsCall,
                                          &kGprsBasicCallInformation,
                                          &kGprsChargeableSubscriber,
                                          &kGprsLocationInformation,
                                          &kGprsNetworkLocation,
                                          &kGprsServiceUsed};
  // The array converts to a span that takes its length from the array type. There is no end marker
  // in the table, so a reader must go by the span's size.
  return kAll;
}

}  // namespace qv::codec
