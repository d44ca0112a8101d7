#pragma once
// Release x case tables of value rules: a rule run on an element built at a
// path below its base element, and the adapters that bind a rule to a value.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {

using Rule = std::function<void(const RuleContext&)>;

// The flags the rule leaves on base/path, run twice (the second run must
// leave the same flags).
inline std::set<std::string> flagsAfter(const char* base, const std::string& path,
                                        const Rule& rule) {
  DecoderFixture f;
  dom::Element* b = f.doc.NewElement(base);
  f.doc.InsertEndChild(b);
  dom::Element* e = b;
  for (size_t at = 0; at <= path.size();) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    e = e->InsertNewChildElement(path.substr(at, slash - at).c_str());
    at = slash + 1;
  }
  const RuleContext c{f.rs, 0, 0, 0, b, e, 1};
  rule(c);
  const std::set<std::string> once = flagsOf(e);
  rule(c);
  EXPECT_EQ(flagsOf(e), once) << "second run";
  return once;
}

template <void (*R)(const RuleContext&, const std::string&)>
Rule text(const char* t) {
  return [t](const RuleContext& c) { R(c, t); };
}
template <void (*R)(const RuleContext&, long long)>
Rule number(long long v) {
  return [v](const RuleContext& c) { R(c, v); };
}
inline const Rule kNone = [](const RuleContext&) {};

}  // namespace qv::codec::test
