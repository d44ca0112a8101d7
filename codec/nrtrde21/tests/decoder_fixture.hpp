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

// The error flags on an element ("se312", "waxx" ...), of the decoder's
// document or of one read back with tinyxml2.
template <class AnElement>
std::set<std::string> flagsOf(const AnElement* e) {
  std::set<std::string> flags;
  if (e == nullptr) return flags;
  for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
    const std::string name = a->Name();
    const std::string prefix = name.substr(0, 2);
    const bool code = (prefix == "fe" || prefix == "se" || prefix == "wa") &&
                      name.find("Count") == std::string::npos;
    if (code && std::string(a->Value()) == "Y") flags.insert(name);
  }
  return flags;
}
// Every error flag in a subtree, counted as "element code".
template <class AnElement>
std::map<std::string, int> flagsBelow(const AnElement* e) {
  std::map<std::string, int> out;
  for (const std::string& f : flagsOf(e)) ++out[std::string(e->Name()) + " " + f];
  for (const AnElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    for (const auto& [key, n] : flagsBelow(c)) out[key] += n;
  return out;
}
// The element at a "/"-separated path below `from` (first match per step).
template <class AnElement>
AnElement* at(AnElement* from, const std::string& path) {
  AnElement* e = from;
  std::stringstream steps(path);
  std::string step;
  while (e && std::getline(steps, step, '/')) e = e->FirstChildElement(step.c_str());
  return e;
}

}  // namespace qv::codec::nrtrde21::test
