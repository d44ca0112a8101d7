#pragma once
// A validating run state with error packets of its own and an NRTRDE decoder,
// for decoding documents written as decoded XML (values already text).
#include <tinyxml2.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/nrtrde21/nrtrde21_decoder.hpp"
#include "codec/testkit/decoded_files.hpp"

namespace qv::codec::nrtrde21::test {

struct DecoderFixture {
  DecoderFixture();

  // Parses `xml` into `doc`; answers the root element.
  dom::Element* load(const std::string& xml);
  // The codes of the error rows written, in order of rows.
  std::multiset<std::string> rowCodes() const;
  // The first error row of `code`, or null.
  const tinyxml2::XMLElement* rowOf(const std::string& code) const;

  RunState rs;
  tinyxml2::XMLDocument errors;
  dom::Document doc;  // the document the decoder works on
  NrtrdeDecoder decoder{rs};
};

using testkit::at;
using testkit::flagsBelow;
using testkit::flagsOf;

}  // namespace qv::codec::nrtrde21::test
