#pragma once
// The item checks of releases 3.01-3.03 whose value lists no later release
// has in this form. The tool's other rules are those it shares with the
// 3.04/3.09 tool (tap_early) and those of release 3.12.
#include <string>

#include "codec/core/rule_context.hpp"

namespace qv::codec::tap123 {

// The charged items A, D, E, F, I, N, V, W and X.
void validateChargedItem(const RuleContext& c, const std::string& text);
// The action codes 0 to 6; "7" for the service "FF" also raises se22.
void validateActionCode(const RuleContext& c, const std::string& actionCode,
                        const std::string& serviceCode);
// The bearer service codes of the releases, coded by the list that holds them.
void validateBearerServiceCode(const RuleContext& c, const std::string& text);
// The supplementary service codes of the releases ("FF" is none of them).
void validateSupplServiceCode(const RuleContext& c, const std::string& text);
// The tax types 01 to 15.
void validateTaxType(const RuleContext& c, const std::string& text);
// The start of a MOC, MTC or GPRS call against its charge detail time stamp
// (se100); these releases have no check against the charging time stamp.
// The element of the context is the start time stamp; null: nothing happens.
void validateCallEventStartTimestamp(const RuleContext& c, const std::string& start,
                                     const std::string& chargeDetail);

}  // namespace qv::codec::tap123
