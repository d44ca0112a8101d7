/*
 * Passes file messages to the session's view and holds small text and file helpers. Both copy
 * routines prepare the content under a temporary name and leave the last step to commitTempFile.
 */
#include "workbench/engine/session/files_state.hpp"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "platform/atomicfile.hpp"
#include "platform/text.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {

void showFilesMessage(Session& session, const std::string& text) {
  session.view().showMessage(text);
}

}  // namespace qv::wb

namespace qv::wb::files {

std::string lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 may have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

long long parseInteger(const std::string& text) {
  std::string t = qv::trim(text);
  size_t used = 0;
  long long value = std::stoll(t, &used, 10);  // raises on no digits and on overflow
  // stoll stops at the first character it cannot use: "12a" uses 2 of 3 characters and is refused.
  if (used != t.size()) throw std::invalid_argument("'" + text + "' is not a valid integer value");
  return value;
}

bool copyFileWhole(const std::string& from, const std::string& to) {
  std::string temp = tempPathFor(to);
  std::error_code ec;
  std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    // A failed copy can leave a partial file behind.
    removeFile(temp);
    return false;
  }
  return commitTempFile(temp, to);
}

bool snapshotFileWhole(const std::string& from, const std::string& to) {
  std::string temp = tempPathFor(to);
  // A hard link copies no data but fails across file systems, hence the full copy as fallback.
  if (::link(from.c_str(), temp.c_str()) != 0) return copyFileWhole(from, to);
  return commitTempFile(temp, to);
}

}  // namespace qv::wb::files
