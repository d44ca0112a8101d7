/*
 * Works out a user folder from the environment: the XDG variable first, then a fixed folder below
 * $HOME. An empty string stands for "no path" in each helper, so a missing or relative $HOME
 * carries through to the caller. The folder is created only on request.
 */
#include "platform/specialfolders.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qv {
namespace {

// XDG variables count only when they hold an absolute path.
std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string underHome(const char* relative) {
  std::string home = absoluteEnv("HOME");
  return home.empty() ? std::string() : home + "/" + relative;
}

}  // namespace

std::string specialFolderPath(SpecialFolder folder, bool create) {
  std::string path;
  switch (folder) {
    case SpecialFolder::LocalAppData:
      path = absoluteEnv("XDG_DATA_HOME");
      if (path.empty()) path = underHome(".local/share");
      break;
    case SpecialFolder::RoamingAppData:
      path = absoluteEnv("XDG_CONFIG_HOME");
      if (path.empty()) path = underHome(".config");
      break;
    case SpecialFolder::Documents:
      path = absoluteEnv("XDG_DOCUMENTS_DIR");
      if (path.empty()) path = underHome("Documents");
      break;
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || !create) return path;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The folder's presence decides, not the result of create_directories, which is also false for a
  // folder that already exists.
  return std::filesystem::is_directory(path, ec) ? path : std::string();
}

}  // namespace qv
