#pragma once
// Every error code the 3.12 decoders (and the shared time-stamp decoders they
// run) can raise, with the base element and the element it goes on. METAVAL
// must describe each of them.
#include <span>

namespace qv::codec {

struct RaisedCode {
  const char* base;     // the base element's path from its document's root child
  const char* element;  // the flagged element's path below the base; "" for the base itself
  const char* code;
};

std::span<const RaisedCode> raisedCodes();

}  // namespace qv::codec
