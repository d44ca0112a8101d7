/*
 * Reads and writes the XML and list files of a conversion so that a target name gets its content
 * only after the whole text is stored under a temporary name. ConvertedFiles extends this to
 * several documents: save() queues temporaries, commit() moves them to their final names in the
 * order they were saved, and discard(), which the destructor also runs, removes those still
 * queued.
 */
#include "converter/uconvert_files.hpp"

#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/atomicfile.hpp"

namespace qv::conv {
namespace {

// The document saved beside `finalPath` under a temporary name; "" when it
// cannot be saved (nothing is left then).
// The document is printed whole first, so that every write is checked.
std::string saveUnderTemporaryName(const TiXmlDocument& doc, const std::string& finalPath) {
  TiXmlPrinter printer;
  doc.Accept(&printer);
  std::string temp = qv::tempPathFor(finalPath);
  return qv::writeWholeFile(temp, printer.Str()) ? temp : std::string();
}

}  // namespace

bool loadXml(TiXmlDocument& doc, const std::string& path) {
  // TinyXML keeps this setting in a static, so it also holds for later parses. It has to precede
  // LoadFile, or runs of blanks inside element text would shrink to one.
  TiXmlBase::SetCondenseWhiteSpace(false);
  return doc.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY);
}

bool saveXml(const TiXmlDocument& doc, const std::string& path) {
  const std::string temp = saveUnderTemporaryName(doc, path);
  return !temp.empty() && qv::commitTempFile(temp, path);
}

bool copyFromfileToFile(const std::string& source, const std::string& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fputs("Cannot read File", stdout);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!qv::writeFileAtomic(target, bytes.str())) {
    std::fputs("Cannot read File", stdout);
    return false;
  }
  return true;
}

ConvertedFiles::~ConvertedFiles() { discard(); }

bool ConvertedFiles::save(const TiXmlDocument& doc, const std::string& finalPath) {
  std::string temp = saveUnderTemporaryName(doc, finalPath);
  if (temp.empty()) return false;
  pending_.emplace_back(std::move(temp), finalPath);
  return true;
}

// Stops at the first failure. Names already moved stay in committed_, and the entries after the
// failed one stay queued for discard().
bool ConvertedFiles::commit() {
  while (!pending_.empty()) {
    auto [temp, final] = pending_.front();
    pending_.erase(pending_.begin());
    if (!qv::commitTempFile(temp, final)) return false;
    committed_.push_back(final);
  }
  return true;
}

void ConvertedFiles::discard() {
  for (const auto& [temp, final] : pending_) qv::removeFile(temp);
  pending_.clear();
}

}  // namespace qv::conv
