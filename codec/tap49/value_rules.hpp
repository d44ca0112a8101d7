#pragma once
// The item checks of releases 3.04/3.09 that neither release 3.10 nor the
// 3.01-3.03 tool has in this form. The tool's other rules are those of
// tap_early (shared with the 3.01-3.03 tool), of release 3.10 (the same value
// lists) and of release 3.12.
#include <string>

#include "codec/core/rule_context.hpp"

namespace qv::codec::tap49 {

// The form and range codes of a local time stamp by the name of its group
// (the content transaction's order stamp is "orderPlacementTimeStamp"); a
// group without codes, or a stamp without text, is not judged.
void validateLocalTimeStamp(const RuleContext& c, const std::string& text);
// Levels 1 and 2 of an MO call or a GPRS call.
void validateCallTypeLevel1(const RuleContext& c, long long value);

}  // namespace qv::codec::tap49
