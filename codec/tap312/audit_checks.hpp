#pragma once
// The check of one declared audit total against its recalculation, for the
// audit tables of every release.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec::tap312 {

using TotalRule = void (*)(const RuleContext&, long, long);

// Writes "calculated" on a TAP file's total; under -R the recalculation
// replaces the text, and a refund or commission total that recalculates
// below 1 is marked for the encoder to leave out ("del"). While validating,
// the rule judges the (replaced) value.
void checkTotal(Tap312Decoder& d, dom::Element* child, const Here& h, const Leaf& leaf,
                long recalculated, bool refundOrCommission, TotalRule rule);

// Says once, on the console, that the recalculated totals are left out
// because the call events' amounts add up beyond what a total holds.
void reportTotalsOverflow(Tap312Decoder& d);

}  // namespace qv::codec::tap312
