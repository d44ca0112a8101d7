#pragma once
// The value rules release 3.11 has of its own: four header rules of the batch
// control information, and its form of the call-event start rule. Every other
// rule of the release is the 3.12 rule (codec/tap312/value_rules.hpp). Like
// those, each raises its flag through errorOn or deletes it when it holds.
#include <string>

#include "codec/core/rule_context.hpp"

namespace qv::codec::tap311 {

// The header rules judge the text's leading digits (0 when it has none); a
// format check and a value check are independent, so both may fail together.
void validateSpecificationVersionNumber(const RuleContext& c, const std::string& text);
void validateReleaseVersionNumber(const RuleContext& c, const std::string& text);
void validateRapFileSequenceNumber(const RuleContext& c, const std::string& text);
void validateFileTypeIndicator(const RuleContext& c, const std::string& text);

// The start of a MOC, MTC or GPRS call against its charge detail time stamp
// (se100) and, for a MOC or MTC, against its charging time stamp (se101).
// The element of the context is the start time stamp; null: nothing happens.
void validateCallEventStartTimestamp(const RuleContext& c, const std::string& start,
                                     const std::string& chargeDetail, const std::string& charging);

}  // namespace qv::codec::tap311
