#pragma once
// What each type of a target's ASN.1 module holds, as the decoded XML names
// it: a SEQUENCE's and a CHOICE's components by their identifiers, a list's
// members by their type's name (or, for a list of a CHOICE, by its
// alternatives). The tables are written from the published modules when the
// converter is built (components_gen/), one per module set of the catalogue.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::conv {

// The generated tables (see components_gen/components_gen.cpp for the text).
struct ComponentSetText {
  const char* set;
  const char* text;
};
// The module set a file of a release is written with, by its code: a TAP
// release's own ("TAP"), that of the release's tool ("TOOL": a return file
// answering the release, and a file of the release whose header names no
// release), an NRTRDE release's ("NRT").
struct ReleaseComponentSet {
  const char* kind;
  const char* code;
  const char* set;
};
const std::vector<ComponentSetText>& componentSetTexts();
const std::vector<ReleaseComponentSet>& releaseComponentSets();

class TargetComponents {
 public:
  struct Type {
    enum Kind : char {
      Sequence = 'S',
      Choice = 'C',
      List = 'L',
      Integer = 'I',
      Octets = 'O',
      Unknown = 'U',  // a type the set's modules do not define: anything goes
    };
    Kind kind = Unknown;
    std::vector<std::pair<std::string, const Type*>> elements;  // by name

    // The type of the element of that name below a value of this type;
    // nullptr when the type has no place for it.
    const Type* element(std::string_view name) const;
    bool holdsElements() const { return kind == Sequence || kind == Choice || kind == List; }
  };

  // The tables of the set, or of the set a target is written with (kinds and
  // codes as ReleaseComponentSet gives them); nullptr when there are none.
  static const TargetComponents* ofSet(std::string_view set);
  static const TargetComponents* ofTarget(std::string_view kind, std::string_view code);

  // The root type of that name, and the type of the element a path of names
  // leads to from it; nullptr when there is none.
  const Type* root(std::string_view name) const;
  const Type* at(std::string_view root, const std::vector<std::string_view>& path) const;

 private:
  explicit TargetComponents(std::string_view text);

  std::vector<Type> types_;
  std::map<std::string, const Type*, std::less<>> roots_;
};

}  // namespace qv::conv
