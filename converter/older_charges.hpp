#pragma once
// The charges and the CAMEL service of the calls between an older release
// (3.01 to 3.10) and 3.11, as one form: the tables every such family
// converts a charge by, in one direction, which a family then changes by
// named rows where its release converts otherwise.
//
// 3.11 has no day category and no time band in a charge detail: they are
// left out going up and built empty going down. An older CAMEL service holds
// a charge information of its own, whose exchange rate code, taxes and
// discount 3.11 holds in the service itself: going up they are taken (its
// charged item, call type group and charge details have no place there and
// are left out); going down the charge information is built from them.
#include <functional>

#include "converter/table_form.hpp"

namespace qv::conv {

class OlderCharges : public TableForm {
 public:
  using Changes = std::function<void(OlderCharges&)>;

  // Builds the form's tables, named "convert<part>_<pair>", then runs the
  // family's changes.
  OlderCharges(const char* pair, Way way, const Changes& changes = {});

 private:
  void makeCharges();
  void makeServices();
  void makeCamel();
};

// After a 3.11 CAMEL service's walk going down: the older charge information
// from what the service held, an empty charged item, its exchange rate code
// (when it has one) and, of the parts the row's table lists (the taxes and
// the discount), those it had, converted by the part's rows.
void camelChargeInformationFromHeld(HookCall& call);

}  // namespace qv::conv
