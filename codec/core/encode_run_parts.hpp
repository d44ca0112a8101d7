#pragma once
// What the encode run's two ways of encoding a RAP document share: the
// whole-document way (encode_run.cpp) and the piecewise one (rap_pieces.cpp).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/encode_run.hpp"
#include "platform/atomicfile.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {

namespace dom {
class Document;
}  // namespace dom

// <SPATH>/<name>_ced_split_<id>.xml
std::string splitFilePath(const RunState& rs, const std::string& name, const std::string& id);

// A split file as the encoder's fast way reads it, for a file of the form
// the tools print with the root its kind has; false for any other (the
// library then reads it and says what is wrong with it).
bool readSplitFileFast(dom::Document& doc, const std::string& path, int kind);

// The BER output under a temporary name beside its final one: renamed into
// place by commit(), removed on every other way out.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path) : path_(path), temp_(qv::tempPathFor(path)) {}
  ~OutputFile() {
    if (file_) std::fclose(file_);
    if (!committed_) qv::removeFile(temp_);
  }
  bool open() { return (file_ = qv::createNewFile(temp_)) != nullptr; }
  bool write(const void* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file_) == count;
  }
  void commit() {
    bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (!written) throw EncodeError(std::string("write error: ") + std::strerror(errno));
    if (!qv::commitTempFile(temp_, path_))
      throw EncodeError("the output \"" + path_ + "\" cannot be written");
    committed_ = true;
  }

 private:
  std::string path_, temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace qv::codec
