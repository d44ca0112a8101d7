#pragma once
// Every error code the NRTRDE decoders can raise and where, read from their
// tables; METAVAL must describe each of them.
#include <string>
#include <vector>

namespace qv::codec::nrtrde21 {

struct RaisedCode {
  std::string base;     // the base element's path from the root ("" the root itself)
  std::string element;  // the flagged element's path below the base ("" the base itself)
  std::string code;
};

std::vector<RaisedCode> raisedCodes();

}  // namespace qv::codec::nrtrde21
