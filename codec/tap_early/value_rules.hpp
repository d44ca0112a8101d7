#pragma once
// The item checks the 3.04/3.09 tool and the 3.01-3.03 tool have in common,
// written once for both. Where release 3.10 judges an item the same way, its
// rule is the one named here; the others are these releases' own. Each raises
// its flag on the element under test (through errorOn) or deletes it when the
// check holds; a place without a code is not judged.
#include <string>

#include "codec/core/rule_context.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/value_rules.hpp"

namespace qv::codec::tap_early {

// The same checks as release 3.10's.
using tap310::validateChargeableUnits;
using tap310::validateChargeDetailTimestamp;
using tap310::validateChargeType;
using tap310::validateTeleServiceCode;
// The same check as release 3.12's: a charging stamp after the call's end.
using tap312::validateChargingTimestamp;

// The offset's form only ("+" or "-" and four characters), with the code of
// its place; an offset without text, or at a place without a code, is not judged.
void validateUtcTimeOffset(const RuleContext& c, const std::string& text);
// A negative duration of an MO, MT or GPRS call.
void validateTotalCallEventDuration(const RuleContext& c, long long value);
// Recording entity types 1 to 4.
void validateRecEntityType(const RuleContext& c, long long value);
// The causes 1, 3, 4, 5 and 16 to 20.
void validateCauseForTerm(const RuleContext& c, long long value);

}  // namespace qv::codec::tap_early
