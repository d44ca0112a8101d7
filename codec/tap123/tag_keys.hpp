#pragma once
// The tag table of releases 3.01, 3.02 and 3.03 (the keys of each block
// context and the types they take their tags from), read by the one tag
// algorithm.
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::tap123 {

TagTable tagTable();

}  // namespace qv::codec::enc::tap123
