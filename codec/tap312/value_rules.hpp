#pragma once
// The item checks of release 3.12: one free function per item or family of
// items. Each raises its flag on the element under test (through errorOn) or
// deletes it when the check holds, so validating a decoded file again leaves
// exactly the flags that still apply. Rules read no global: everything comes
// in through the context and the arguments.
#include <string>

#include "codec/core/dates.hpp"
#include "codec/core/rule_context.hpp"

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

// The rules of release 3.12 live in a namespace of their own: a later release's
// rule of the same name (in its namespace) does not meet them, and each table
// row names the rule it runs.
namespace qv::codec::tap312 {

// ---- one value, fixed code ------------------------------------------------
void validateTransactionShortDescription(const RuleContext& c, const std::string& text);
void validateCamelServiceKey(const RuleContext& c, long long value);
void validateDataVolumeOutgoing(const RuleContext& c, long long value);
void validateDataVolumeIncoming(const RuleContext& c, long long value);
void validateChargingId(const RuleContext& c, long long value);
void validateChargedUnits(const RuleContext& c, long long value);
void validateCharge(const RuleContext& c, long long value);
void validateNetworkInitPDPContext(const RuleContext& c, long long value);
void validateChargeRefundIndicator(const RuleContext& c, long long value);
void validateDefaultCallHandling(const RuleContext& c, long long value);
void validateClirIndicator(const RuleContext& c, long long value);
void validateTransparencyIndicator(const RuleContext& c, long long value);
void validateFnur(const RuleContext& c, long long value);
void validateUserProtocolIndicator(const RuleContext& c, long long value);
void validateRecEntityType(const RuleContext& c, long long value);
void validateCamelServiceLevel(const RuleContext& c, long long value);
void validateCauseForTerm(const RuleContext& c, long long value);
void validateCallTypeLevel1(const RuleContext& c, long long value);
void validateCallTypeLevel2(const RuleContext& c, long long value);
void validateTotalCallEventDuration(const RuleContext& c, long long value);
void validateSimToolkitIndicator(const RuleContext& c, const std::string& text);
void validateHSCSDIndicator(const RuleContext& c, const std::string& text);
void validateMaximumBitRate(const RuleContext& c, const std::string& text);
void validateGuaranteedBitRate(const RuleContext& c, const std::string& text);
void validatePartialTypeIndicator(const RuleContext& c, const std::string& text);
void validateTaxType(const RuleContext& c, const std::string& text);
void validateChargedItem(const RuleContext& c, const std::string& text);
void validateBCD(const RuleContext& c, const std::string& text);

// ---- a second value or several checks -------------------------------------
void validateRecipient(const RuleContext& c, const std::string& text, const std::string& expected);
void validateSender(const RuleContext& c, const std::string& text, const std::string& expected);
void validateFileSeqNo(const RuleContext& c, const std::string& text, const std::string& expected);

void validateTotalAdvisedCharge(const RuleContext& c, long value, long recalculated);
void validateTotalDiscountValue(const RuleContext& c, long value, long recalculated);
void validateTotalTaxValue(const RuleContext& c, long value, long recalculated);
void validateTotalCharge(const RuleContext& c, long value, long recalculated);
void validateTotalCommissionRefund(const RuleContext& c, long value, long recalculated);
void validateTotalCommission(const RuleContext& c, long value, long recalculated);
void validateTotalAdvisedChargeRefund(const RuleContext& c, long value, long recalculated);
void validateCallEventDetailsCount(const RuleContext& c, long value, long recalculated);
void validateTotalDiscountRefund(const RuleContext& c, long value, long recalculated);
void validateTotalTaxRefund(const RuleContext& c, long value, long recalculated);
void validateTotalChargeRefund(const RuleContext& c, long value, long recalculated);

// The element is the audit time-stamp group.
void validateEarliestCallTimeStamp(const RuleContext& c, const std::string& recalculated);
void validateLatestCallTimeStamp(const RuleContext& c, const std::string& recalculated);

void validateActionCode(const RuleContext& c, const std::string& actionCode,
                        const std::string& serviceCode);
void validateChargeType(const RuleContext& c, const std::string& text);
void validateBearerServiceCode(const RuleContext& c, const std::string& text);
void validateTeleServiceCode(const RuleContext& c, const std::string& text);
void validateSupplServiceCode(const RuleContext& c, const std::string& text);

void validateLocalTimeStamp(const RuleContext& c, const std::string& text);
void validateUtcTimeOffset(const RuleContext& c, const std::string& text);

// Cross-checks of the time stamps of one call event. The element of the
// context is the time-stamp group that bears the flags; null: nothing happens.
void validateCallEventStartTimestamp(const RuleContext& c, const std::string& start,
                                     const std::string& chargeDetail, const std::string& charging);
void validateChargingTimestamp(const RuleContext& c, dom::Element* flagged,
                               const std::string& charging, const std::string& start,
                               long long duration);
void validateChargeDetailTimestamp(const RuleContext& c, dom::Element* flagged,
                                   const std::string& chargeDetail, const std::string& start,
                                   const std::string& charging, long long charge,
                                   long long duration);
void validateChargeableUnits(const RuleContext& c, long long units, long long duration,
                             long long volumeIncoming, long long volumeOutgoing,
                             const std::string& chargedItem, const std::string& chargeType);

// The three code-table rules: range first, then (for a code inside a call
// event) membership in the accounting block's list; a null list skips that.
void validateTaxCode(const RuleContext& c, dom::Element* taxation, const std::string& text);
void validateDiscountCode(const RuleContext& c, dom::Element* discounting, const std::string& text);
void validateExchangeRateCode(const RuleContext& c, dom::Element* currencyConversion,
                              const std::string& text);

}  // namespace qv::codec::tap312
