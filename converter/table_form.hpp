#pragma once
// A set of converter tables that one form builds for one release pair and
// direction, found by their part's name; the family deriving from the form
// changes named rows and adds tables of its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "converter/rule_tables.hpp"
#include "converter/table_edit.hpp"

namespace qv::conv {

enum class Way {
  Up,    // an older release to 3.11
  Down,  // 3.11 (or 3.12 read as 3.11) to an older release
};

class TableForm {
 public:
  TableForm(const TableForm&) = delete;
  TableForm& operator=(const TableForm&) = delete;

  Way way() const { return way_; }

  // The table of that part, such as "MobileOriginatedCall" or "ChargeDetail";
  // a part the form has not throws std::logic_error.
  const Table& operator[](std::string_view part) const;
  // The table of that part, for named row changes.
  TableEdit edit(std::string_view part);
  // A table of the family's own, under the form's names ("convert<part>_<pair>"):
  // its rows may name the form's tables and the form's rows may name it. A
  // part the form has already throws std::logic_error.
  const Table& add(const char* part, std::vector<Row> rows, std::vector<Row> after = {});
  // The same for a list table (its name is the form's).
  const Table& addList(const char* part, const char* member, Marks marks, const Table& table);

 protected:
  // `pair` names the direction's tables: "10_11" going up, "11_10" going down.
  TableForm(const char* pair, Way way) : pair_(pair), way_(way) {}
  Table& part(std::string_view part) const;
  const Table& keep(const char* part, Table table);

 private:
  struct Part {
    std::string name;
    Table table;
  };
  std::string pair_;
  Way way_;
  std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace qv::conv
