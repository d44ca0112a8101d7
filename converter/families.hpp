#pragma once
// The converter tables that the release pairs name, found by name. Each
// family says which of its tables those are, one direction at a time; the
// lookup is made from the families.
#include <string_view>
#include <vector>

namespace qv::conv {

struct Table;

// One direction of a family, as a served pair names its converters: the
// table of the document part and the table of one split file's call events.
struct FamilyDirection {
  const Table& document;
  const Table& splitFile;
};

// The family entry (a document-part or split-file converter) of that name, or nullptr.
const Table* findConverter(std::string_view name);

}  // namespace qv::conv
