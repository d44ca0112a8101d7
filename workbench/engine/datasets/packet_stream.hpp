#pragma once
// A pull reader of a DATAPACKET file as the codec tools print it: the
// columns, then one ROW at a time, read from the file in blocks. An error
// list of a large file (hundreds of thousands of rows, hundreds of MB) is
// read without holding the file's text or a document tree of it.
//
// The reader takes only the flat form the tools write (a declaration,
// comments, elements with attributes, white space between them) and answers
// `Unsupported` at anything else, or at anything the document reader would
// refuse: the caller then hands the file to the document reader, which gives
// the rows or the error for it.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::wb {

class PacketStream {
 public:
  enum class Step { Row, End, Unsupported };

  // Opens the file and reads up to the packet's first row; `Unsupported`
  // when it cannot be opened or its columns are not in the form above.
  explicit PacketStream(const std::string& path);
  ~PacketStream();
  PacketStream(const PacketStream&) = delete;
  PacketStream& operator=(const PacketStream&) = delete;

  bool usable() const { return usable_; }
  // The columns of the packet's METADATA, in their order.
  const std::vector<FieldDef>& fields() const { return fields_; }
  // The next ROW: its value per column in `values` ("" where absent) and
  // whether each is present in `present`.
  Step nextRow(std::vector<std::string>& values, std::vector<bool>& present);

 private:
  struct Tag {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool closing = false;      // </NAME>
    bool selfClosing = false;  // <NAME ... />
  };
  enum class Scan { Tag, Eof, Unsupported };

  bool fill();
  Scan nextTag(Tag& tag);
  bool skipUntil(size_t from, std::string_view ending);
  static bool parseTag(std::string_view text, Tag& tag);
  bool isRow(const Tag& tag) const;
  bool wholeDocument() const;
  bool follow(const Tag& tag);
  bool enter(const Tag& tag);
  bool leave(const std::string& name);
  bool takeColumns();

  std::FILE* file_ = nullptr;
  std::string buffer_;
  size_t pos_ = 0;
  bool eof_ = false;
  bool usable_ = false;
  bool finished_ = false;
  Tag tag_;
  std::vector<FieldDef> fields_;
  std::vector<std::vector<std::pair<std::string, std::string>>>
      fieldTags_;                  // until the columns are taken
  std::vector<std::string> open_;  // names of the elements open at the reader's place
  bool rootSeen_ = false;
  bool metadataSeen_ = false;
  bool fieldsSeen_ = false;
  bool rowDataSeen_ = false;
  bool inMetadata_ = false;  // within the root's first METADATA
  bool inColumns_ = false;   // within that one's first FIELDS
  bool inRows_ = false;      // within the root's first ROWDATA
  bool columnsDone_ = false;
};

// Reads a DATAPACKET file into `target`, which comes back unfiltered, in the
// file's order, on its first row: through PacketStream when it takes the
// file, through the document reader otherwise. A file that cannot be read
// raises DataSetError as the document reader does and leaves `target` as it
// was. `progress` is called every few thousand rows with the rows read.
void loadPacketFile(ClientDataSet& target, const std::string& path,
                    const std::function<void(int rows)>& progress = {});

}  // namespace qv::wb
