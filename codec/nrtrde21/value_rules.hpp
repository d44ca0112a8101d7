#pragma once
// The item checks of NRTRDE 2.1: one function per item. Several share their
// names with TAP rules but raise other codes, so they live in a namespace of
// their own. Each check raises its flag on the element under test (through
// errorOn) or deletes it when the check holds, so that validating a decoded
// file again leaves exactly the flags that still apply.
#include <string>

#include "codec/core/rule_context.hpp"

namespace qv::codec::nrtrde21 {

// ---- header ---------------------------------------------------------------
void validateSpecificationVersionNumber(const RuleContext& c, long long value);
void validateReleaseVersionNumber(const RuleContext& c, long long value);
// `expected`: the sender, recipient or sequence number cut from the file name.
void validateSender(const RuleContext& c, const std::string& text, const std::string& expected);
void validateRecipient(const RuleContext& c, const std::string& text, const std::string& expected);
void validateFileSeqNo(const RuleContext& c, const std::string& text, const std::string& expected);
void validateFileAvailableTimeStamp(const RuleContext& c, const std::string& text);
void validateCallEventsCount(const RuleContext& c, long declared, long recalculated);

// The header's and every event's offset; the base element chooses the codes.
void validateUtcTimeOffset(const RuleContext& c, const std::string& text);

// ---- call events ------------------------------------------------------------
void validateCallEventStartTimeStamp(const RuleContext& c, const std::string& text);
void validateCallEventDuration(const RuleContext& c, long long value);
void validateCauseForTerm(const RuleContext& c, long long value);
void validateTeleServiceCode(const RuleContext& c, const std::string& text);
void validateBearerServiceCode(const RuleContext& c, const std::string& text);
void validateSupplServiceCode(const RuleContext& c, const std::string& text);
void validateDialledDigits(const RuleContext& c, const std::string& text);
void validateConnectedNumber(const RuleContext& c, const std::string& text);
void validateCallingNumber(const RuleContext& c, const std::string& text);
void validateImsi(const RuleContext& c, const std::string& text);
void validateSgsnAddress(const RuleContext& c, const std::string& text);
void validateGgsnAddress(const RuleContext& c, const std::string& text);
void validateChargingId(const RuleContext& c, long long value);
void validateDataVolumeIncoming(const RuleContext& c, long long value);
void validateDataVolumeOutgoing(const RuleContext& c, long long value);

}  // namespace qv::codec::nrtrde21
