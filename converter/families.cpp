#include "converter/families.hpp"

#include "converter/cqvtap10_11.hpp"
#include "converter/cqvtap11_12.hpp"
#include "converter/cqvtap123_11.hpp"
#include "converter/cqvtap49_11.hpp"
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

}  // namespace

const Table* findConverter(std::string_view name) {
  for (const Table* table : kEntries)
    if (name == table->name) return table;
  return nullptr;
}

}  // namespace qv::conv
