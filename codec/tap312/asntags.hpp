#pragma once
// Tag numbers of the TAP element types, by element name and base block, for
// the path items of RAP error contexts: one algorithm over the key sets of
// the release's encoder tables (EncoderTables::tags).
#include <string>
#include <vector>

namespace qv::codec::enc {

// What getTag answers for a type that is an untagged CHOICE: it has no tag.
inline constexpr const char* kUntaggedChoiceTag = "XXX";

// The APPLICATION tag number of the element's type in the base block, as
// decimal text (kUntaggedChoiceTag for an untagged CHOICE); "" when the
// block does not list the name. A block number that names no block
// resolves only the two enclosing names and prints a warning line.
std::string getTag(const std::string& name, int baseBlock);

// Every (block, name) the table lists, for tests: the block numbers in use.
const int* tagBlockNumbers();  // ends with -1
// The names one block lists (the fallback list for any other number).
std::vector<std::string> tagBlockNames(int baseBlock);

}  // namespace qv::codec::enc
