#pragma once
// Paths on this platform: "/" separators, one join helper, and file-name
// lookups that tolerate another letter case than the writer used.
#include <string>
#include <string_view>

namespace qv {

// Joins a folder and a name with one "/" (none added when the folder is empty).
std::string joinPath(std::string_view folder, std::string_view name);

// Finds `name` in `folder`: the exact name first, then a name that differs only
// in letter case. Answers the full path found, or the exact path when neither exists.
std::string findFileNoCase(const std::string& folder, const std::string& name);

// A plain file name: not empty, no "/" or "\", not "." or "..", no ".." part,
// no control characters.
bool isPlainName(std::string_view name);

// Only the digits 0-9, at least one.
bool isDigits(std::string_view text);

}  // namespace qv
