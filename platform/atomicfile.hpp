#pragma once
// Files that another process polls for are written whole: under a temporary
// name in the same folder, then renamed into place.
#include <cstdio>
#include <string>
#include <string_view>

namespace qv {

// A temporary name beside `finalPath` that no other process uses.
std::string tempPathFor(const std::string& finalPath);

// Renames `tempPath` onto `finalPath`; removes the temporary file on failure.
bool commitTempFile(const std::string& tempPath, const std::string& finalPath);

// Creates the file at `path` anew and opens it with `mode` ("wb", "w+b"):
// nullptr (errno set) when anything is there already, a symbolic link
// planted in its place included, which is never written through. For the
// temporary files that are committed later and other working files.
std::FILE* createNewFile(const std::string& path, const char* mode = "wb");

// Writes `content` under `path`, created anew (no rename); a failed write
// leaves no file. For a temporary file that is committed later.
bool writeWholeFile(const std::string& path, std::string_view content);

// Writes `content` to `finalPath` through a temporary file.
bool writeFileAtomic(const std::string& finalPath, std::string_view content);

bool removeFile(const std::string& path);

}  // namespace qv
