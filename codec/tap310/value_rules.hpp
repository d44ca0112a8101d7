#pragma once
// The item checks of release 3.10 that release 3.12 does not have, or has with
// other codes, value sets or tests. Every other rule of the tool is the 3.12
// one. Each raises its flag on the element under test (through errorOn) or
// deletes it when the check holds; a place without a code is not judged.
#include <string>

#include "codec/core/rule_context.hpp"

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec::tap310 {

// ---- the header of a transfer batch or notification ---------------------------
void validateSpecificationVersionNumber(const RuleContext& c, const std::string& text);
void validateReleaseVersionNumber(const RuleContext& c, const std::string& text);
void validateFileTypeIndicator(const RuleContext& c, const std::string& text);
void validateRapFileSequenceNumber(const RuleContext& c, const std::string& text);

// ---- codes by place -------------------------------------------------------------
void validateUtcTimeOffset(const RuleContext& c, const std::string& text);
void validateChargeType(const RuleContext& c, const std::string& text);
void validateBearerServiceCode(const RuleContext& c, const std::string& text);
void validateTeleServiceCode(const RuleContext& c, const std::string& text);
void validateSupplServiceCode(const RuleContext& c, const std::string& text);

// ---- value sets of the release --------------------------------------------------
void validateChargedItem(const RuleContext& c, const std::string& text);
void validateTaxType(const RuleContext& c, const std::string& text);
void validateCallTypeLevel1(const RuleContext& c, long long value);
void validateCallTypeLevel2(const RuleContext& c, long long value);
void validateChargeableUnits(const RuleContext& c, long long value);

// The charge detail's stamp against the charging stamp of its service; the
// element of the context is the charge-detail stamp group that bears the flag
// (null: nothing happens). Release 3.10 has no check against the call's end.
void validateChargeDetailTimestamp(const RuleContext& c, const std::string& chargeDetail,
                                   const std::string& charging, long long charge);

}  // namespace qv::codec::tap310
