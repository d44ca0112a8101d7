#pragma once
// A converted document holds only what the target's module has a place for.
// An element whose parent's type in the target has no component of its name
// is taken out and counted, so that the run says what it left out instead of
// handing the encoder an element it refuses. An element that holds no value
// where its type needs one (a choice without an alternative, a number
// without digits) is taken out without a word: the source held nothing there.
#include <string_view>
#include <vector>

#include "converter/convert_state.hpp"
#include "converter/rule_tables.hpp"
#include "converter/target_components.hpp"

namespace qv::conv {

// An element that stands for something else than a value of the module
// (the call event kinds a decoded document counts; the group whose error
// flags the encoder makes a return's error details from), named with its
// parent: it is kept as it is.
struct Placeholder {
  const char* parent;
  const char* name;
};

// Whether the element holds a value: a text or an element.
bool holdsValue(const XMLElement& element);

// Keeps below `element`, a value of `type`, only what the types hold, at
// every depth; a list that loses members gets its new "count".
void keepWhatTheTargetHolds(XMLElement& element, const TargetComponents::Type& type,
                            ElementsLeftOut& leftOut,
                            const std::vector<Placeholder>& placeholders = {});

// The same for the element that `path` leads to from the root `root` of the
// run's target module (names as the decoded XML writes them), counting into
// the state's elementsLeftOut; nothing goes when the run has no tables of
// its target.
void keepWhatTheTargetHolds(XMLElement& element, std::string_view root,
                            const std::vector<std::string_view>& path, ConvertState& state,
                            const std::vector<Placeholder>& placeholders = {});

}  // namespace qv::conv
