#include "converter/table_form.hpp"

#include <stdexcept>

namespace qv::conv {

namespace {

// "convert<part>_<pair>"; a part named as a verb (the document's "doConvert")
// keeps its name: "doConvert_10_11".
std::string tableName(std::string_view part, const std::string& pair) {
  const bool verb = !part.empty() && part.front() >= 'a' && part.front() <= 'z';
  return (verb ? "" : "convert") + std::string(part) + "_" + pair;
}

}  // namespace

Table& TableForm::part(std::string_view name) const {
  const std::string wanted = tableName(name, pair_);
  for (const auto& part : parts_)
    if (part->name == wanted) return part->table;
  throw std::logic_error("the tables " + pair_ + " have no part " + std::string(name));
}

const Table& TableForm::operator[](std::string_view name) const { return part(name); }

TableEdit TableForm::edit(std::string_view name) { return TableEdit(part(name)); }

const Table& TableForm::add(const char* name, std::vector<Row> rows, std::vector<Row> after) {
  return keep(name, Table{"", std::move(rows), std::move(after)});
}

const Table& TableForm::addList(const char* name, const char* member, Marks marks,
                                const Table& table) {
  return keep(name, Table{"", {}, {}, ListMember{member, marks, &table}});
}

// Each table is held apart, so the rows that point at it stay valid as the
// form grows.
const Table& TableForm::keep(const char* name, Table table) {
  auto kept = std::make_unique<Part>();
  kept->name = tableName(name, pair_);
  for (const auto& part : parts_)
    if (part->name == kept->name)
      throw std::logic_error("the tables " + pair_ + " have " + name + " twice");
  kept->table = std::move(table);
  kept->table.name = kept->name.c_str();
  parts_.push_back(std::move(kept));
  return parts_.back()->table;
}

}  // namespace qv::conv
