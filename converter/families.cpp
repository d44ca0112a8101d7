#include "converter/families.hpp"

#include <vector>

#include "converter/nrtrde_files.hpp"
#include "converter/return_files.hpp"
#include "converter/tap123_family.hpp"
#include "converter/tap310_family.hpp"
#include "converter/tap311_312.hpp"
#include "converter/tap49_family.hpp"

namespace qv::conv {
namespace {

// Each family adds its entries here. Collected on first use: some tables are
// built by their family's form when the program starts.
const std::vector<const Table*>& entries() {
  static const std::vector<const Table*> all{
    &doConvert_11_12,
    &convertCEDSplitFile_12_11,
    &convertCEDSplitFile_11_12,
    &doConvert_10_11,
    &doConvert_11_10,
    &convertCEDSplitFile_10_11,
    &convertCEDSplitFile_11_10,
    &doConvert_49_11,
    &doConvert_11_49,
    &convertCEDSplitFile_49_11,
    &convertCEDSplitFile_11_49,
    &doConvert_123_11,
    &doConvert_11_123,
    &convertCEDSplitFile_123_11,
    &convertCEDSplitFile_11_123,
    &AddFatalReturn,
    &fillSevereReturnTable,
    &doConvertToNRT,
    &convertCallEvents,
  };
  return all;
}

}  // namespace

const Table* findConverter(std::string_view name) {
  for (const Table* table : entries())
    if (name == table->name) return table;
  return nullptr;
}

}  // namespace qv::conv
