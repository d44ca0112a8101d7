#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

std::span<const GroupSpec* const> allGroupSpecs() {
  using namespace specs;
  static const GroupSpec* const kAll[] = {
      &kBatchControlInfo, &kNotification, &kAccountingInfo, &kTaxation, &kDiscounting, &kCurrencyConversion, &kNetworkInfo, &kUtcTimeOffsetInfo, &kRecEntityInformation, &kMessageDescriptionInformation, &kAuditControlInfo, &kTotalAdvisedChargeValue};
  return kAll;
}

}  // namespace qv::codec
