#pragma once
// The document part between an older release (3.01 to 3.10) and 3.11, as one
// form: the header, accounting, network and audit tables, in one direction,
// which a family then changes by named rows where its release converts
// otherwise.
//
// The header, accounting and audit keep their structure but for the release
// number, a few "cond" marks and the total charge: a list of totals by
// charge type in the older releases, one total in 3.11 (going up the first
// total is taken, going down a list of one is built for the charge type of
// all charges). 3.11 has no network type (left out going up, "0" going
// down), and its recording entity's identifier is a plain text where the
// older releases hold a choice of address kinds, which its type decides.
#include <functional>
#include <string>

#include "converter/table_form.hpp"

namespace qv::conv {

class OlderDocument : public TableForm {
 public:
  using Changes = std::function<void(OlderDocument&)>;

  // Builds the form's tables, named "convert<part>_<pair>" and the root's
  // "doConvert_<pair>", then runs the family's changes.
  OlderDocument(const char* pair, Way way, const Changes& changes = {});

  // The document part's table.
  const Table& root() const { return (*this)["doConvert"]; }

 private:
  void makeHeader();
  void makeAccounting();
  void makeNetwork();
  void makeAudit();
  void makeBatch();
};

// The identifier of an older recording entity (a choice of address kinds):
// the text of its last gmlcAddress, mscId or msisdn with text, or the address
// in its last gsnaddress ("" when that holds none); "" when none gives one.
std::string getRecEntityId(const XMLElement& recEntityId);

}  // namespace qv::conv
