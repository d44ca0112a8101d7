/*
 * Builds workspace file names by joining a base name with the endings from the header, so that
 * each spelling is kept in one place. The functions only make strings: they neither touch the disk
 * nor check the name they are given.
 */
#include "contract/exchanged_files.hpp"

namespace qv::contract {
namespace {

// The third part may be left out and then adds nothing. The views need to last only for the call,
// so a temporary from std::to_string can be passed.
std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size());
  out.append(a).append(b).append(c);
  return out;
}

}  // namespace

std::string decodedFile(std::string_view name) { return joined(name, kXmlExtension); }
std::string dumpFile(std::string_view name) { return joined(name, kDumpEnding); }
std::string rapBatchControlFile(std::string_view name) {
  return joined(name, kRapBatchControlEnding);
}
std::string errListFile(std::string_view name) {
  return joined(name, kErrListEnding, kXmlExtension);
}
std::string errCountFile(std::string_view name) {
  return joined(name, kErrCountEnding, kXmlExtension);
}
std::string cedPageStem(std::string_view name, int split) {
  return joined(name, kCedPageEnding, std::to_string(split));
}
// Split 3 of "F" gives "F_CED_3.xml", without leading zeros.
std::string cedPageFile(std::string_view name, int split) {
  return cedPageStem(name, split).append(kXmlExtension);
}
// Takes the split as written, so "03" stays "03".
std::string cedPageFile(std::string_view name, std::string_view split) {
  return joined(name, kCedPageEnding, split).append(kXmlExtension);
}
std::string splitFileStem(std::string_view name, std::string_view split) {
  return joined(name, kSplitFileEnding, split);
}
std::string splitFileStem(std::string_view name, int split) {
  return splitFileStem(name, std::to_string(split));
}
std::string fileListName(std::string_view prefix, std::string_view fileId) {
  return joined(prefix, fileId, kXmlExtension);
}
std::string fileListName(std::string_view prefix, int fileId) {
  return fileListName(prefix, std::to_string(fileId));
}

}  // namespace qv::contract
