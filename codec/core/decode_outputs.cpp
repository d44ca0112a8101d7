/*
 * Tells by name which files in a folder a decode of one file wrote, and removes them.
 * removeDecodeOutputs goes through the folder itself, not its subfolders, and asks
 * isDecodeOutputOf about each name. It goes on after a failure and answers what is left, so the
 * caller decides whether that ends the run.
 */
#include "codec/core/decode_outputs.hpp"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"

namespace qv::codec {
namespace {

// name = fromFile + ending + digits + ".xml"
bool isNumberedOutput(std::string_view name, std::string_view fromFile, std::string_view ending) {
  const std::string_view extension = contract::kXmlExtension;
  // At least one digit must remain between ending and extension.
  if (name.size() <= fromFile.size() + ending.size() + extension.size()) return false;
  if (name.substr(0, fromFile.size()) != fromFile) return false;
  name.remove_prefix(fromFile.size());
  if (name.substr(0, ending.size()) != ending) return false;
  name.remove_prefix(ending.size());
  if (name.substr(name.size() - extension.size()) != extension) return false;
  return qv::isDigits(name.substr(0, name.size() - extension.size()));
}

}  // namespace

bool isDecodeOutputOf(std::string_view name, std::string_view fromFile) {
  // With an empty name, a bare ending and number would match.
  if (fromFile.empty()) return false;
  for (const std::string& whole :
       {contract::dumpFile(fromFile), contract::decodedFile(fromFile),
        contract::errListFile(fromFile), contract::errCountFile(fromFile)})
    if (name == whole) return true;
  return isNumberedOutput(name, fromFile, contract::kCedPageEnding) ||
         isNumberedOutput(name, fromFile, contract::kSplitFileEnding);
}

std::vector<std::string> removeDecodeOutputs(const std::string& folder,
                                             const std::string& fromFile) {
  std::vector<std::string> left;
  std::error_code ec;
  const std::filesystem::path where = folder.empty() ? "." : folder;
  for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isDecodeOutputOf(name, fromFile)) continue;
    std::error_code kindError;
    // symlink_status does not follow links, so a link to a folder is itself removed.
    if (it->symlink_status(kindError).type() == std::filesystem::file_type::directory) continue;
    const std::string path = qv::joinPath(folder, name);
    // A file already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) left.push_back(path);
  }
  // A listing that breaks off may have missed outputs, so the folder itself is reported.
  if (ec && ec != std::errc::no_such_file_or_directory) left.push_back(folder);
  return left;
}

}  // namespace qv::codec
