#pragma once
// Every error code a release's decoders (and the shared time-stamp decoders
// they run) can raise, with the base element and the element it goes on, read
// from the release's tables. The release's METAVAL must describe each of them.
#include <span>
#include <string>
#include <vector>

namespace qv::codec {

class Tap312Decoder;

struct RaisedCode {
  const char* base;     // the base element's path from its document's root child
  const char* element;  // the flagged element's path below the base; "" for the base itself
  const char* code;
};

// The codes of release 3.12.
std::span<const RaisedCode> raisedCodes();
// The codes a release's decoder can raise, read from its tables.
std::vector<RaisedCode> raisedCodesOf(Tap312Decoder& decoder);

// One token of a row's `ruleCodes`: "code", "below/path:code", either with
// "@base,base" (the rule judges under those base elements only).
struct RuleCode {
  std::string below;  // the element below the row's that bears the code; "": the row's own
  std::string code;
  std::string bases;  // comma-separated base element names; "": every base
};
RuleCode parseRuleCode(const std::string& token);

}  // namespace qv::codec
