#pragma once
// What a request's operands and replacement value must look like for the
// element they name. A value the element cannot hold finds nothing, and as a
// replacement it would be written into the decoded files and refused by the
// encoder only when the file is saved; the wizard refuses it on step 1,
// before any file is touched. Each answer is "" (accepted) or the message.
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::USearchWizard {

// The replacement check of the request page: "imsi" and "calledNumber" take
// digits, "camelDestinationNumber" BCD digits.
std::string characterRefusal(const std::string& fieldName, const std::string& value);
// The element's own rule: a whole number for an integer element (as the
// release's META describes it), a date and time of 14 digits, the fixed or
// largest width of the elements that have one.
std::string valueRefusal(Session& session, const std::string& fieldName, const std::string& value);
// The operands of a request: the numeric operators compare whole numbers;
// "EQUAL" and "DIFFERENT_FROM" compare values the element can hold.
std::string operandRefusal(Session& session, const std::string& fieldName, const std::string& op,
                           const std::string& operand1, const std::string& operand2);

}  // namespace qv::wb::USearchWizard
