#pragma once
// What the tests read back from the files a tool wrote: the error flags of
// an element, the element at a path, the call-event ranges of the split
// files, the summary of the call events by kind, and the error details an
// encode rebuilt for a return file.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qv::codec::testkit {

// The error flags raised on an element ("fe30", "se101", "waxx" ...), of a
// decoder's document or of one a tool wrote, read back with tinyxml2: the
// attributes of a severity's prefix set to "Y" (its counts hold numbers).
template <class AnElement>
std::set<std::string> flagsOf(const AnElement* e) {
  std::set<std::string> flags;
  if (e == nullptr) return flags;
  for (const auto* a = e->FirstAttribute(); a; a = a->Next()) {
    const std::string n = a->Name();
    const bool prefix =
        n.starts_with("fe") || n.starts_with("se") || n.starts_with("wa") || n.starts_with("mi");
    if (prefix && n.size() > 2 && std::string(a->Value()) == "Y") flags.insert(n);
  }
  return flags;
}

// Every error flag in a subtree, counted as "element code".
template <class AnElement>
void collectFlags(const AnElement* e, std::map<std::string, int>& out) {
  for (const std::string& f : flagsOf(e)) ++out[std::string(e->Name()) + " " + f];
  for (const AnElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    collectFlags(c, out);
}
template <class AnElement>
std::map<std::string, int> flagsBelow(const AnElement* e) {
  std::map<std::string, int> out;
  collectFlags(e, out);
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

// The first and last call event of each split file, as the decode list's
// entry of the file names them.
std::vector<std::pair<int, int>> splitRanges(const std::string& decodeList);
// The summary children of a decoded transfer batch's call events: each kind
// with its count, in the order they stand.
std::vector<std::pair<std::string, int>> callTypeTotals(const std::string& decodedFile);

// Each rebuilt ErrorDetail of every block of that name in an encode's
// working copy, as "name@level#occurrence ... : code" ("name=tag@level"
// with `withTags`).
std::vector<std::string> rebuiltDetails(const std::string& xml, const std::string& block,
                                        bool withTags = false);
// Each ErrorDetail of every block of that name in a return file's decoded
// XML, as the file holds it: "tag@level#occurrence ... : code".
std::vector<std::string> writtenDetails(const std::string& decodedXml, const std::string& block);
// A rebuilt detail with tags ("name=tag@level ...") as the file holds it
// ("tag@level ...", an item without a tag as 0).
std::string withoutNames(const std::string& detail);

}  // namespace qv::codec::testkit
