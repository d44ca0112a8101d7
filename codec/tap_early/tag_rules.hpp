#pragma once
// What the tag tables of the early TAP releases (3.01 to 3.09) read alike
// from their module, compiled into each of their tools against the tool's
// generated headers.
#include <vector>

#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::early {

// Adds the type of every component name the exceptions do not hold yet and
// whose type is not its name with the first letter in upper case: the first
// component of that name met from the interchange downwards.
void addModuleExceptions(std::vector<TypeException>& exceptions);

}  // namespace qv::codec::enc::early
