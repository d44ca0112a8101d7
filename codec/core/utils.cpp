/*
 * Small stateless helpers that build paths, probe and copy files, edit text and number XML
 * elements. Failures come back as plain values such as false, 0 or an empty string, so a caller
 * cannot tell their causes apart. The text helpers return a new string, except strrep, which
 * changes its argument. Only setAbsoluteIndex carries a count from call to call, in a variable the
 * caller owns.
 */
#include "codec/core/utils.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdio>

#include "codec/core/declares.hpp"
#include "platform/atomicfile.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {

std::string getFileFullname(std::string_view folder, std::string_view name,
                            std::string_view extension) {
  if (name.empty()) return {};
  std::string out;
  if (!folder.empty()) {
    out.append(folder);
    out += '/';
  }
  out.append(name);
  out.append(extension);
  return out;
}

// Tests by opening for reading, so an unreadable file counts as absent while a readable folder
// counts as present.
bool fileExists(const std::string& path) {
  // Opened without blocking: a FIFO without a writer would hold the tool.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool regularFileExists(const std::string& path) {
  const int fd = qv::openRegularForReading(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

long long getFilesize(const std::string& path) {
  struct stat st {};
  // A failed stat gives 0, the same answer as an empty file.
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<long long>(st.st_size);
}

int copyfile(const std::string& source, const std::string& destination) {
  std::string text;
  if (!qv::readWholeFile(source, text)) {
    // No earlier copy stays behind to be taken for this one.
    qv::removeFile(destination);
    std::fputs("Cannot read File", stdout);
    return 0;
  }
  std::string copy;
  // The spare 1/32 leaves room for added CRs; shorter lines only cost a reallocation.
  copy.reserve(text.size() + text.size() / 32);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    size_t last = end;
    // One CR before the break is dropped so CR LF input is not doubled: "a\r\nb" becomes
    // "a\r\nb\r\n". An empty source stays empty.
    if (last > at && text[last - 1] == '\r') --last;
    copy.append(text, at, last - at);
    copy += "\r\n";
    at = end + 1;
  }
  // The copy is a working file: created anew and renamed into place, so a
  // link planted under its name is replaced, never written through.
  if (!qv::writeFileAtomic(destination, copy)) std::fputs("Cannot read File", stdout);
  return 0;
}

bool stringContains(std::string_view text, std::string_view part) {
  // Empty text contains nothing, not even an empty part, which find alone would report at 0.
  if (text.empty()) return false;
  return text.find(part) != std::string_view::npos;
}

std::string stringCharReplace(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out)
    if (c == from) c = to;
  return out;
}

std::string& strrep(std::string& buffer, std::string_view pattern, std::string_view replacement) {
  // An empty pattern would match at the same position forever.
  if (pattern.empty()) return buffer;
  std::string out;
  out.reserve(buffer.size());
  size_t pos = 0;
  for (;;) {
    size_t hit = buffer.find(pattern, pos);
    if (hit == std::string::npos) break;
    out.append(buffer, pos, hit - pos);
    out.append(replacement);
    // The search resumes behind the match in the untouched buffer, so inserted text is never
    // searched again: "a" to "aa" ends, and "aaa" with "aa" to "b" gives "ba".
    pos = hit + pattern.size();
  }
  out.append(buffer, pos, std::string::npos);
  buffer.swap(out);
  return buffer;
}

// The element takes the incoming counter, and the counter returns as the last number given. From
// 1, a root with children a (holding b) and c gets 1, 2, 3, 4, so raise it before numbering
// another tree.
void setAbsoluteIndex(tinyxml2::XMLElement* element, long& counter) {
  if (!element) endRun(EXIT_OK);
  // Iterative walk: call-event lists can nest deeply enough that recursion
  // over a whole file is a needless risk.
  element->SetAttribute("absidx", std::to_string(counter).c_str());
  tinyxml2::XMLElement* node = element->FirstChildElement();
  while (node) {
    ++counter;
    node->SetAttribute("absidx", std::to_string(counter).c_str());
    if (auto* child = node->FirstChildElement()) {
      node = child;
      continue;
    }
    // Climbs from a leaf to the nearest ancestor with a next sibling, stopping at the start
    // element so its own siblings stay unnumbered.
    while (node && node != element && !node->NextSiblingElement()) {
      auto* parent = node->Parent() ? node->Parent()->ToElement() : nullptr;
      node = parent;
    }
    if (!node || node == element) break;
    node = node->NextSiblingElement();
  }
}

// Pads with leading zeros, at most 15, and never truncates: "42" at width 5 gives "00042", at
// width 1 "42".
std::string formatNumber(std::string_view number, int width) {
  std::string out;
  int pad = width - static_cast<int>(number.size());
  if (pad > 15) pad = 15;
  if (pad > 0) out.assign(static_cast<size_t>(pad), '0');
  out.append(number);
  return out;
}

}  // namespace qv::codec
