#pragma once
// What the outer encoding of a partner file says about it before any tool
// reads it: a roaming file is one BER element with a root's application tag,
// and all of it is in the file.
#include <string>

namespace qv::wb {

// Why the file at `path` cannot be a whole roaming file, "" when its outer
// element looks whole: "the file is empty", "it is not a BER file", "it is
// cut short: it holds N bytes of the M its encoding announces".
std::string outlineFault(const std::string& path);

}  // namespace qv::wb
