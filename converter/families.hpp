#pragma once
// The converter tables that the release pairs name, found by name.
#include <string_view>

namespace qv::conv {

struct Table;

// The family entry (a document-part or split-file converter) of that name, or nullptr.
const Table* findConverter(std::string_view name);

}  // namespace qv::conv
