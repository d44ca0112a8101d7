// The audit block of releases 3.04/3.09: its missing totals are reported in
// the order of their codes (the charge list fe30, then the tax, the discount
// and the number of call events, fe31 to fe33), since the file lacks them,
// and under -R also added from the recalculation, for the encoder.
#include <algorithm>
#include <cstring>

#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/audit_checks.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap49/tap49_decoder.hpp"

namespace qv::codec {

using dom::Element;

void Tap49Decoder::addRecalculatedTotal(Element* audit, const char* name) {
  if (this->audit.overflowed()) return tap312::reportTotalsOverflow(*this);
  if (std::strcmp(name, "totalChargeValueList") == 0)
    return tap310::addTotalChargeValueList(this->audit, audit, name);
  long long value = std::max(0L, rs_.gCEDCount);
  if (std::strcmp(name, "totalTaxValue") == 0) value = this->audit.gTotalTax;
  if (std::strcmp(name, "totalDiscountValue") == 0) value = this->audit.gTotalDiscountValue;
  addNode(audit, name, value, "");
}

int Tap49Decoder::decodeAuditControlInfo(int gp, int p, int pos, Element* e) {
  const GroupSpec& t = table(specs::kAuditControlInfo);
  const Seen seen = walkGroup(gp, p, pos, e, specs::kAuditControlInfo);
  if (!rs_.gToValidate || e->FirstChildElement() == nullptr) return 0;
  const bool fillIn = rs_.gUseRecalculatedAuditValue == 1;
  const RuleContext c = at(Here{gp, p, pos}, e);
  for (std::size_t row = 0; row < t.children.size(); ++row) {
    const ChildSpec& r = t.children[row];
    if (r.missing == nullptr) continue;
    const bool missing = !seen.has(row);
    if (missing && fillIn) addRecalculatedTotal(e, r.name);
    setFlag(c, r.missing, missing);
  }
  for (const char* stamp : {"earliestCallTimeStamp", "latestCallTimeStamp"}) {
    if (!seen.has(t, stamp)) addAuditControlMissingTimeStamp(*this, e, stamp, p, pos, seen.lastPos);
  }
  return 0;
}

}  // namespace qv::codec
