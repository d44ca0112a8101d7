#pragma once
// What every value rule of every release passes through to errorOn, and the
// flag it sets or deletes on the element under test.
#include <string>

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

struct RunState;

// The run's error packets, METAVAL and file names (held by the run state), the
// position triple of the element, the base element, the element under test
// and the call-event number.
struct RuleContext {
  RunState& rs;
  int gp;
  int p;
  int pos;
  dom::Element* base;
  dom::Element* element;
  long cedId;
};

// Records `code` through errorOn and sets the flag attribute named by it. An
// empty code is still recorded (errorOn reports it as invalid) but sets no flag.
void raiseFlag(const RuleContext& c, const char* code, const std::string& value = {});
void clearFlag(const RuleContext& c, const char* code);
// Raises the code when `fails`, deletes it otherwise, so that validating a
// decoded file again leaves exactly the flags that still apply.
void setFlag(const RuleContext& c, const char* code, bool fails);

}  // namespace qv::codec
