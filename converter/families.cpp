#include "converter/families.hpp"

#include "converter/cqvtap10_11.hpp"
#include "converter/cqvtap11_12.hpp"
#include "converter/cqvtapnr.hpp"
#include "converter/cqvtaptorap.hpp"

namespace qv::conv {
namespace {

// Each family adds its entries here.
const Table* const kEntries[] = {
    &doConvert_11_12,
    &convertCEDSplitFile_12_11,
    &convertCEDSplitFile_11_12,
    &doConvert_10_11,
    &doConvert_11_10,
    &convertCEDSplitFile_10_11,
    &convertCEDSplitFile_11_10,
    &AddFatalReturn,
    &fillSevereReturnTable,
    &doConvertToNRT,
    &convertCallEvents,
};

}  // namespace

const Table* findConverter(std::string_view name) {
  for (const Table* table : kEntries)
    if (name == table->name) return table;
  return nullptr;
}

}  // namespace qv::conv
