/*
 * Builds paths, finds files whose letter case may differ from the name asked for, and checks the
 * form of names and numbers.
 */
#include "platform/path.hpp"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace qv {

std::string joinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

// An exact match wins; otherwise the first entry in directory order that differs only in case.
// With no match the exact path comes back, so a result does not prove the file exists.
std::string findFileNoCase(const std::string& folder, const std::string& name) {
  std::string exact = joinPath(folder, name);
  struct stat st {};
  if (::stat(exact.c_str(), &st) == 0) return exact;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return exact;
  std::string found;
  while (dirent* e = ::readdir(dir)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = joinPath(folder, e->d_name);
      break;
    }
  }
  ::closedir(dir);
  return found.empty() ? exact : found;
}

// Refuses ".." anywhere, so "a..b" fails too, as do separators of either kind and control
// characters.
bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool isDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace qv
