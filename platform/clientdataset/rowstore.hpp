#pragma once
// The rows of a client dataset, kept compact: a table of a million rows
// (the hits of a search over ten large files) must not cost a heap object
// per value. Each row is a fixed-width record of 32-bit words in large
// chunks: a word per column holds an integer or Boolean value, or the number
// of a text in the store's pool, where every distinct text is held once.
// Integers that need more than 32 bits keep their decimal text in the pool,
// whole, also beyond 64 bits.
//
// A row is named by its slot; a removed row's slot and its texts are reused.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv {

// A stored value as read: the text of a text column points into the pool and
// stays valid until the row is changed or removed.
struct CellValue {
  bool null = true;
  int64_t number = 0;     // integer and Boolean columns (beyond 64 bits: the nearest bound)
  std::string_view text;  // text columns; an integer's decimal text when it is kept as text
};

// The value of an edited cell, read the same way as a stored one.
CellValue cellValueOf(const Cell& cell);
// The value as Field::asString gives it: "" when null, Booleans "True"/"False".
std::string cellText(const CellValue& value, FieldType type);

// Distinct texts, each held once and counted by the rows that use it.
class TextPool {
 public:
  uint32_t acquire(std::string_view text);
  // Takes the text of `id` once more when it is `text`, without a look-up.
  bool reacquire(uint32_t id, std::string_view text);
  void release(uint32_t id);
  std::string_view text(uint32_t id) const { return entries_[id].text; }
  size_t size() const { return ids_.size(); }
  void clear();

 private:
  struct Entry {
    std::string text;
    uint32_t uses = 0;
  };
  uint32_t freshEntry(std::string_view text);
  std::deque<Entry> entries_;  // a deque: the map's keys view texts that must not move
  std::vector<uint32_t> unused_;
  std::unordered_map<std::string_view, uint32_t> ids_;
};

class RowStore {
 public:
  using Slot = uint32_t;
  static constexpr Slot kNoSlot = UINT32_MAX;

  explicit RowStore(const std::vector<FieldDef>& fields);
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;

  // Stores a row (one cell per column) under its order of arrival.
  Slot add(const std::vector<Cell>& cells, uint64_t seq);
  void replace(Slot slot, const std::vector<Cell>& cells);
  void remove(Slot slot);
  void clear();

  CellValue cell(Slot slot, int column) const;
  std::vector<Cell> cells(Slot slot) const;
  uint64_t seq(Slot slot) const;
  // Distinct texts held (for tests and measurements).
  size_t distinctTexts() const { return texts_.size(); }

 private:
  static constexpr uint32_t kRowsPerChunk = 4096;
  uint32_t* record(Slot slot);
  const uint32_t* record(Slot slot) const;
  Slot freshSlot();
  void write(uint32_t* rec, const std::vector<Cell>& cells);
  void releaseTexts(const uint32_t* rec);
  bool usesPool(const uint32_t* rec, int column) const;

  // What each text column took lately: rows added one after another mostly
  // repeat the texts of the rows before them (a file name, an element name),
  // and those are taken without a look-up.
  struct ColumnTexts {
    static constexpr int kRecent = 4;
    uint32_t recent[kRecent] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    int next = 0;
  };
  uint32_t takeText(ColumnTexts& column, std::string_view text);

  std::vector<FieldType> types_;
  std::vector<ColumnTexts> columnTexts_;
  uint32_t bitmapWords_;  // words of each of the two bitmaps (null, text in the pool)
  uint32_t width_;        // words of a record
  std::vector<std::unique_ptr<uint32_t[]>> chunks_;
  Slot used_ = 0;  // slots handed out so far
  std::vector<Slot> removed_;
  TextPool texts_;
};

}  // namespace qv
