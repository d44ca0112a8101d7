#pragma once
// Small text and file helpers of the file routines.
#include <string>

namespace qv::wb::files {

std::string lower(std::string text);
// A decimal integer (optional sign, surrounding blanks allowed); raises
// std::invalid_argument when the text is no number.
long long parseInteger(const std::string& text);
// Copies a file byte for byte through a temporary file beside the target.
bool copyFileWhole(const std::string& from, const std::string& to);
// `to` becomes the content `from` has now, as a second name of the same
// file where the folder allows (a copy elsewhere). Every writer of the
// workspace writes a temporary file and renames it into place, so a later
// write of `from` gives it a new file and leaves `to` as it was.
bool snapshotFileWhole(const std::string& from, const std::string& to);

}  // namespace qv::wb::files
