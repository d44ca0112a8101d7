#include "converter/families.hpp"

#include <algorithm>

#include "converter/nrtrde_files.hpp"
#include "converter/return_files.hpp"
#include "converter/rule_tables.hpp"
#include "converter/tap123_family.hpp"
#include "converter/tap310_family.hpp"
#include "converter/tap311_312.hpp"
#include "converter/tap49_family.hpp"

namespace qv::conv {
namespace {

// Every family's directions. Asked for on first use: some tables are built
// by their family's form when the program starts.
std::vector<std::vector<FamilyDirection>> families() {
  return {newerDirections(),  tap310Directions(),     tap49Directions(),
          tap123Directions(), returnFileDirections(), nrtrdeDirections()};
}

// The tables of every direction, each once (directions of one family share
// a document part).
const std::vector<const Table*>& entries() {
  static const std::vector<const Table*> all = [] {
    std::vector<const Table*> tables;
    auto add = [&tables](const Table& table) {
      if (std::find(tables.begin(), tables.end(), &table) == tables.end()) tables.push_back(&table);
    };
    for (const std::vector<FamilyDirection>& directions : families())
      for (const FamilyDirection& direction : directions) {
        add(direction.document);
        add(direction.splitFile);
      }
    return tables;
  }();
  return all;
}

}  // namespace

const Table* findConverter(std::string_view name) {
  for (const Table* table : entries())
    if (name == table->name) return table;
  return nullptr;
}

}  // namespace qv::conv
