#pragma once
// The tag table of releases 3.04 and 3.09 (the keys of each block context and
// the types they take their tags from), read by the one tag algorithm.
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::tap49 {

TagTable tagTable();

}  // namespace qv::codec::enc::tap49
