#pragma once
// The call events of one split file between an older release (3.01 to 3.10)
// and 3.11, as one form: the tables that every such family converts by, in
// one direction, which a family then changes by named rows where its
// release converts otherwise.
//
// The form holds what the older releases share: the basic call information,
// the location, the equipment one level deeper than in 3.11, a call's
// supplementary services as a list where 3.11 holds the first one's code and
// third party in the call itself, a service centre usage with its
// non-charged party, and a GPRS call whose data volumes are a list of usages
// where 3.11 holds one. Going up (an older release to 3.11) the first member
// of each list is taken; going down (3.11, or a 3.12 source read as 3.11,
// to the older release) a list of one is built.
#include <functional>
#include <vector>

#include "converter/rule_tables.hpp"
#include "converter/table_form.hpp"

namespace qv::conv {

class OlderCallEvents : public TableForm {
 public:
  using Changes = std::function<void(OlderCallEvents&)>;

  // Builds the form's tables, named "convert<part>_<pair>" (pair "10_11",
  // "11_10"...), then runs the family's changes. The calls' parts convert
  // their charges, wherever they stand, by the family's charge tables of the
  // direction (older_charges.hpp).
  OlderCallEvents(const char* pair, Way way, const TableForm& charges, const Changes& changes = {});

  // The split file's table: the call events counted in their slots.
  const Table& splitFile() const { return (*this)["CEDSplitFile"]; }

 private:
  void makeCallParts();
  void makeSupplementaryServices(const TableForm& charges);
  void makeServiceCentreUsage(const TableForm& charges);
  void makeGprs(const TableForm& charges);
  void makeEvents(const TableForm& charges);
  Row equipment() const;
};

}  // namespace qv::conv
