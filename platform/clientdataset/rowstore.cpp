/*
 * Packs rows into records of 32-bit words and reads them back, while a pool counts the uses of
 * each text. A record holds two words of sequence number, a null bitmap, a bitmap of pooled
 * columns and then one word per column. write lays this out, and cell, usesPool and releaseTexts
 * rely on the same offsets, so a change of layout touches them all. Each pooled bit of a live row
 * stands for one use in the pool, taken by write and given back by releaseTexts.
 */
#include "platform/clientdataset/rowstore.hpp"

#include <cstdlib>
#include <cstring>

namespace qv {
namespace {

constexpr uint32_t kSeqWords = 2;

// Column 35, for example, is bit 3 of word 1.
bool bitOf(const uint32_t* bitmap, int column) {
  return (bitmap[column / 32] >> (column % 32)) & 1u;
}
void setBitOf(uint32_t* bitmap, int column) { bitmap[column / 32] |= 1u << (column % 32); }

bool fitsWord(int64_t number) { return number >= INT32_MIN && number <= INT32_MAX; }

}  // namespace

CellValue cellValueOf(const Cell& cell) { return CellValue{cell.null, cell.number, cell.text}; }

std::string cellText(const CellValue& value, FieldType type) {
  if (value.null) return {};
  switch (type) {
    case FieldType::String:
      return std::string(value.text);
    case FieldType::Boolean:
      return value.number ? "True" : "False";
    case FieldType::Integer:
      break;
  }
  // A pooled integer shows its stored text, since number alone would lose digits beyond 64 bits.
  return value.text.empty() ? std::to_string(value.number) : std::string(value.text);
}

// ---- TextPool ------------------------------------------------------------

uint32_t TextPool::freshEntry(std::string_view text) {
  uint32_t id;
  if (!unused_.empty()) {
    id = unused_.back();
    unused_.pop_back();
  } else {
    id = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[id];
  entry.text.assign(text);
  entry.uses = 1;
  return id;
}

uint32_t TextPool::acquire(std::string_view text) {
  auto known = ids_.find(text);
  if (known != ids_.end()) {
    ++entries_[known->second].uses;
    return known->second;
  }
  const uint32_t id = freshEntry(text);
  // The key views the entry's own string, not the caller's text, which may be gone after the call.
  ids_.emplace(std::string_view(entries_[id].text), id);
  return id;
}

// The id may be stale: its entry can be free or reused for another text. The uses test matters for
// an empty text, which would otherwise match a freed entry.
bool TextPool::reacquire(uint32_t id, std::string_view text) {
  if (id >= entries_.size()) return false;
  Entry& entry = entries_[id];
  if (entry.uses == 0 || entry.text != text) return false;
  ++entry.uses;
  return true;
}

// Needs an id still in use, once per use taken; at zero the count would wrap around.
void TextPool::release(uint32_t id) {
  Entry& entry = entries_[id];
  if (--entry.uses > 0) return;
  // The map's key views this text, so it must be erased before the text is emptied. The swap then
  // gives up the string's memory, which a plain clear could keep.
  ids_.erase(std::string_view(entry.text));
  std::string().swap(entry.text);
  unused_.push_back(id);
}

void TextPool::clear() {
  ids_.clear();
  entries_.clear();
  unused_.clear();
}

// ---- RowStore ------------------------------------------------------------

RowStore::RowStore(const std::vector<FieldDef>& fields) {
  for (const FieldDef& f : fields) types_.push_back(f.type);
  columnTexts_.assign(types_.size(), ColumnTexts{});
  // Rounds up to whole words: 4 columns need 1 word per bitmap and a width of 2 + 2 + 4 = 8, while
  // 33 columns need 2 and a width of 39.
  bitmapWords_ = static_cast<uint32_t>((types_.size() + 31) / 32);
  width_ = kSeqWords + 2 * bitmapWords_ + static_cast<uint32_t>(types_.size());
}

uint32_t* RowStore::record(Slot slot) {
  // Slot 5000 is row 904 of chunk 1. Chunks stay where they are when more are added, so the
  // pointer remains good until clear.
  return chunks_[slot / kRowsPerChunk].get() + size_t(slot % kRowsPerChunk) * width_;
}

const uint32_t* RowStore::record(Slot slot) const {
  return chunks_[slot / kRowsPerChunk].get() + size_t(slot % kRowsPerChunk) * width_;
}

RowStore::Slot RowStore::freshSlot() {
  if (!removed_.empty()) {
    Slot slot = removed_.back();
    removed_.pop_back();
    return slot;
  }
  if (used_ == kNoSlot) throw DataSetError("Too many rows in a dataset");
  // True when the chunks are full: with 4096 slots used and one chunk, 4096 / 4096 equals 1.
  if (used_ / kRowsPerChunk == chunks_.size())
    // Left unfilled: a small table's chunk costs only the pages its rows touch.
    chunks_.push_back(std::make_unique_for_overwrite<uint32_t[]>(size_t(kRowsPerChunk) * width_));
  return used_++;
}

bool RowStore::usesPool(const uint32_t* rec, int column) const {
  return bitOf(rec + kSeqWords + bitmapWords_, column);
}

// recent is a ring that only a miss advances, so the oldest entry is the one overwritten.
uint32_t RowStore::takeText(ColumnTexts& column, std::string_view text) {
  for (uint32_t id : column.recent)
    if (texts_.reacquire(id, text)) return id;
  const uint32_t id = texts_.acquire(text);
  column.recent[column.next] = id;
  column.next = (column.next + 1) % ColumnTexts::kRecent;
  return id;
}

void RowStore::write(uint32_t* rec, const std::vector<Cell>& cells) {
  uint32_t* nulls = rec + kSeqWords;
  uint32_t* pooled = nulls + bitmapWords_;
  uint32_t* values = pooled + bitmapWords_;
  // Clears both bitmaps, which lie side by side; a new chunk or a reused slot holds leftover bits.
  // Texts of an earlier row are not released here, so the caller must see to that.
  std::memset(nulls, 0, 2 * bitmapWords_ * sizeof(uint32_t));
  for (size_t c = 0; c < types_.size(); ++c) {
    const int column = static_cast<int>(c);
    const Cell& cell = cells[c];
    if (cell.null) {
      setBitOf(nulls, column);
      values[c] = 0;
    } else if (types_[c] == FieldType::String) {
      setBitOf(pooled, column);
      values[c] = takeText(columnTexts_[c], cell.text);
    } else if (fitsWord(cell.number)) {
      // Negative numbers keep their bit pattern, and cell casts back through int32_t to restore
      // the sign.
      values[c] = static_cast<uint32_t>(static_cast<int32_t>(cell.number));
    } else {
      setBitOf(pooled, column);
      // The decimal text, whole: it may hold more than 64 bits.
      values[c] = texts_.acquire(cell.text.empty() ? std::to_string(cell.number) : cell.text);
    }
  }
}

void RowStore::releaseTexts(const uint32_t* rec) {
  const uint32_t* values = rec + kSeqWords + 2 * bitmapWords_;
  for (size_t c = 0; c < types_.size(); ++c)
    if (usesPool(rec, static_cast<int>(c))) texts_.release(values[c]);
}

RowStore::Slot RowStore::add(const std::vector<Cell>& cells, uint64_t seq) {
  Slot slot = freshSlot();
  uint32_t* rec = record(slot);
  rec[0] = static_cast<uint32_t>(seq);
  rec[1] = static_cast<uint32_t>(seq >> 32);
  write(rec, cells);
  return slot;
}

void RowStore::replace(Slot slot, const std::vector<Cell>& cells) {
  // The new texts are taken before the old ones are let go, so a text the
  // row keeps is not dropped from the pool and made again.
  uint32_t* rec = record(slot);
  std::vector<uint32_t> old(rec, rec + width_);
  // write does not touch the sequence words, so a replaced row keeps its order of arrival.
  write(rec, cells);
  releaseTexts(old.data());
}

// The slot must be live: a second removal would release its texts again and hand the slot out
// twice.
void RowStore::remove(Slot slot) {
  releaseTexts(record(slot));
  removed_.push_back(slot);
}

void RowStore::clear() {
  chunks_.clear();
  removed_.clear();
  used_ = 0;
  texts_.clear();
  columnTexts_.assign(types_.size(), ColumnTexts{});
}

uint64_t RowStore::seq(Slot slot) const {
  const uint32_t* rec = record(slot);
  return uint64_t(rec[0]) | (uint64_t(rec[1]) << 32);
}

CellValue RowStore::cell(Slot slot, int column) const {
  const uint32_t* rec = record(slot);
  CellValue v;
  if (bitOf(rec + kSeqWords, column)) return v;
  v.null = false;
  const uint32_t value = rec[kSeqWords + 2 * bitmapWords_ + column];
  if (types_[column] == FieldType::String) {
    v.text = texts_.text(value);
  } else if (usesPool(rec, column)) {
    v.text = texts_.text(value);
    // strtoll needs a terminated string, which a view does not promise, hence the copy.
    v.number = std::strtoll(std::string(v.text).c_str(), nullptr, 10);  // stops at 64 bits
  } else {
    v.number = static_cast<int32_t>(value);
  }
  return v;
}

// Returns copies that outlive changes to the row. Integers carry their text too, so passing the
// result to replace keeps a value beyond 64 bits whole.
std::vector<Cell> RowStore::cells(Slot slot) const {
  std::vector<Cell> out(types_.size());
  for (size_t c = 0; c < types_.size(); ++c) {
    const CellValue v = cell(slot, static_cast<int>(c));
    out[c].null = v.null;
    out[c].number = v.number;
    out[c].text = cellText(v, types_[c]);
  }
  return out;
}

}  // namespace qv
