#pragma once
// A validating run state with error packets of its own and an NRTRDE decoder,
// for decoding documents written as decoded XML (values already text).
#include <tinyxml2.h>

#include <map>
#include <set>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/nrtrde21/nrtrde21_decoder.hpp"

namespace qv::codec::nrtrde21::test {

struct DecoderFixture {
  DecoderFixture();

  // Parses `xml` into `doc`; answers the root element.
  tinyxml2::XMLElement* load(const std::string& xml);
  // The codes of the error rows written, in order of rows.
  std::multiset<std::string> rowCodes() const;
  // The first error row of `code`, or null.
  const tinyxml2::XMLElement* rowOf(const std::string& code) const;

  RunState rs;
  tinyxml2::XMLDocument errors;
  tinyxml2::XMLDocument doc;
  NrtrdeDecoder decoder{rs};
};

// The error flags on an element ("se312", "waxx" ...).
std::set<std::string> flagsOf(const tinyxml2::XMLElement* e);
// Every error flag in a subtree, counted as "element code".
std::map<std::string, int> flagsBelow(const tinyxml2::XMLElement* e);
// The element at a "/"-separated path below `from` (first match per step).
tinyxml2::XMLElement* at(tinyxml2::XMLElement* from, const std::string& path);

}  // namespace qv::codec::nrtrde21::test
