#pragma once
// The workbench's message texts, fetched by their identifier. The texts keep
// their exact blanks: callers join them to numbers and names.
#include <string>

namespace qv::wb::UMessages {

// The text of an identifier; "" for an identifier the table does not hold.
const std::string& LoadResString(int id);

}  // namespace qv::wb::UMessages
