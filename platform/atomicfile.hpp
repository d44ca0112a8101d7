#pragma once
// Files that another process polls for are written whole: under a temporary
// name in the same folder, then renamed into place.
#include <string>
#include <string_view>

namespace qv {

// A temporary name beside `finalPath` that no other process uses.
std::string tempPathFor(const std::string& finalPath);

// Renames `tempPath` onto `finalPath`; removes the temporary file on failure.
bool commitTempFile(const std::string& tempPath, const std::string& finalPath);

// Writes `content` straight under `path` (no rename); a failed write leaves
// no file. For a temporary file that is committed later.
bool writeWholeFile(const std::string& path, std::string_view content);

// Writes `content` to `finalPath` through a temporary file.
bool writeFileAtomic(const std::string& finalPath, std::string_view content);

bool removeFile(const std::string& path);

}  // namespace qv
