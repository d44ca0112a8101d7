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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "converter/rule_tables.hpp"
#include "converter/table_edit.hpp"

namespace qv::conv {

enum class Way {
  Up,    // the older release to 3.11
  Down,  // 3.11 to the older release
};

// The family's charges and CAMEL tables of the direction, which the calls'
// parts convert their charges by wherever they stand.
struct CallEventCharges {
  const Table& chargeInformation;
  const Table& chargeInformationList;
  const Table& basicServiceUsedList;
  const Table& camelServiceUsed;
};

class OlderCallEvents {
 public:
  using Changes = std::function<void(OlderCallEvents&)>;

  // Builds the form's tables, named "convert<part>_<pair>" (pair "10_11",
  // "11_10"...), then runs the family's changes.
  OlderCallEvents(const char* pair, Way way, const CallEventCharges& charges,
                  const Changes& changes = {});
  OlderCallEvents(const OlderCallEvents&) = delete;
  OlderCallEvents& operator=(const OlderCallEvents&) = delete;

  Way way() const { return way_; }

  // The table of that part, such as "MobileOriginatedCall" or "Destination";
  // a part the form has not throws std::logic_error.
  const Table& operator[](std::string_view part) const;
  // The table of that part, for named row changes.
  TableEdit edit(std::string_view part);
  // A table of the family's own, under the form's names: its rows may name
  // the form's tables and the form's rows may name it.
  const Table& add(const char* part, std::vector<Row> rows, std::vector<Row> after = {});
  const Table& addTable(const char* part, Table table);  // a list table, say; named as the form names

  // The split file's table: the call events counted in their slots.
  const Table& splitFile() const { return (*this)["CEDSplitFile"]; }

 private:
  struct Part {
    std::string name;
    Table table;
  };
  Table& part(std::string_view part) const;
  const Table& make(const char* part, std::vector<Row> rows, std::vector<Row> after = {});
  const Table& keep(const char* part, Table table);
  void makeCallParts();
  void makeSupplementaryServices(const CallEventCharges& charges);
  void makeServiceCentreUsage(const CallEventCharges& charges);
  void makeGprs(const CallEventCharges& charges);
  void makeEvents(const CallEventCharges& charges);
  Row equipment() const;

  std::string pair_;
  Way way_;
  std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace qv::conv
