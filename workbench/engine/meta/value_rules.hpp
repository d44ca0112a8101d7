#pragma once
// What a leaf's value must be, as the release's META file says it from the
// ASN.1 modules: its type, the common string type or built-in type it is
// written as, and its width. An editor checks a typed value against it, so
// a value outside the module never reaches a file.
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UUtils {

struct TValueRule {
  std::string element;  // the element's name, for the messages
  std::string type;     // the type it is declared with ("Recipient")
  std::string
      base;  // "AsciiString", "NumberString", "HexString", "BCDString", "Currency", "INTEGER" ...
  std::string size;  // "5" or "1..63"; empty without a width
};

// Why `value` does not fit `rule`, naming the rule; empty when it fits.
std::string valueRuleViolation(const TValueRule& rule, const std::string& value);

// The rule of a field from the META copy of the loaded release (found as
// the list of values is); false when META has no element or no type for it.
bool FieldValueRule(Session& session, const std::string& baseBloc,
                    const std::string& grandParentName, const std::string& parentName,
                    const std::string& fieldName, int cedID, TValueRule& rule);

}  // namespace qv::wb::UUtils
