/*
 * Keeps a table in memory and moves a cursor over a filtered and sorted view of it. The rows live
 * in a Store that cloned cursors share, while each cursor has its own view, position and edit
 * buffer. Changes of rows raise the Store's version, and a cursor whose viewVersion_ differs
 * rebuilds its view when it is next used. insert() and edit() fill the buffer, Field objects read
 * and write it, and post() checks the unique indexes before it moves the buffer into the Store.
 * Moving the cursor or changing filter or order posts a pending edit first.
 */
#include "platform/clientdataset/clientdataset.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "platform/atomicfile.hpp"
#include "platform/clientdataset/datapacket.hpp"
#include "platform/clientdataset/filterexpr.hpp"
#include "platform/clientdataset/rowstore.hpp"
#include "platform/regularfile.hpp"

namespace qv {

// The rows and indexes that a table and its cloned cursors share.
struct ClientDataSet::Store {
  // Members are initialised in the order of their declaration, so `fields` is filled before
  // `records` is built from it. Keep them in this order.
  explicit Store(std::vector<FieldDef> columns) : fields(std::move(columns)), records(fields) {}
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
  RowStore records;
  std::vector<RowStore::Slot> rows;  // in order of arrival
  // Raised by each post, delete and emptying. Cursors compare it with their viewVersion_, where
  // UINT64_MAX marks a view that has to be rebuilt.
  uint64_t version = 0;
  uint64_t nextSeq = 0;  // a row's seq is its order of arrival: the table's own order
};

// The filter with its column names already resolved to indexes, so it fits only the columns it was
// compiled for. passesFilter() lets each row through when the node is null.
struct ClientDataSet::Compiled {
  std::shared_ptr<const filterexpr::Node> node;
};

namespace {

// An output stream's buffer that writes into an open stdio file (stdio
// buffers the writes).
class FileOutput : public std::streambuf {
 public:
  explicit FileOutput(std::FILE* file) : file_(file) {}

 protected:
  // A call with eof carries no character to write, so it has to answer something other than eof to
  // count as a success.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
  }
  // A short count makes the stream turn bad, which is how saveToFile() learns of a failed write.
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<size_t>(size), file_));
  }

 private:
  // Not owned: the caller closes it, after the last use of the stream.
  std::FILE* file_;
};

// Column and index names are ASCII: letter case is ignored for A to Z.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// "A; B" gives "A" and "B". Blanks are dropped wherever they stand, inside a name too. A trailing
// semicolon adds nothing, but "A;;B" gives an empty name in the middle.
std::vector<std::string> splitFields(const std::string& fields) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : fields) {
    if (c == ';') {
      out.push_back(cur);
      cur.clear();
    } else if (c != ' ') {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string lowered(const std::string& s) {
  std::string out = s;
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast
  // to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Two integers' decimal texts (no leading zeros) in the order of their values.
int compareDecimals(std::string_view a, std::string_view b) {
  // Both texts must hold at least one character, which the caller checks.
  const bool negativeA = a.front() == '-', negativeB = b.front() == '-';
  if (negativeA != negativeB) return negativeA ? -1 : 1;
  // Without leading zeros the longer text has the larger magnitude, and for negative numbers the
  // result is turned round: "-12" is longer than "-5", so r is 1 and the answer -1.
  int r = a.size() != b.size() ? (a.size() < b.size() ? -1 : 1) : a.compare(b);
  r = r < 0 ? -1 : (r > 0 ? 1 : 0);
  return negativeA ? -r : r;
}

int compareCells(const CellValue& a, const CellValue& b, FieldType type, bool caseInsensitive) {
  // Null sorts before any value, and two nulls are equal. A unique index therefore takes two null
  // keys for a duplicate.
  if (a.null || b.null) return a.null == b.null ? 0 : (a.null ? -1 : 1);
  if (type != FieldType::String) {
    if (a.number != b.number) return a.number < b.number ? -1 : 1;
    // Values beyond 64 bits share the bound: their texts tell them apart.
    if (type == FieldType::Integer && !a.text.empty() && !b.text.empty())
      return compareDecimals(a.text, b.text);
    return 0;
  }
  int r = caseInsensitive ? lowered(std::string(a.text)).compare(lowered(std::string(b.text)))
                          : a.text.compare(b.text);
  // Brings the result to -1, 0 or 1, as a string comparison may give any number.
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool fileExists(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts as a file, while a folder does
  // not.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string readFile(const std::string& path) {
  std::string text;
  if (!readWholeFile(path, text)) throw DataSetError("Cannot open file " + path);
  return text;
}

}  // namespace

// ---- Field ---------------------------------------------------------------

const std::string& Field::fieldName() const { return ds_->store().fields[index_].name; }
FieldType Field::dataType() const { return ds_->store().fields[index_].type; }
int Field::size() const { return ds_->store().fields[index_].size; }

// A Field is a dataset and a column number and holds no value: each call reads the row the cursor
// is on at that moment, or the edit buffer while a row is being changed.
bool Field::isNull() const { return ds_->currentNull(index_); }

std::string Field::asString() const { return ds_->currentText(index_); }

// Null reads as 0. A text column is converted on each call by building an integer cell from its
// text.
int64_t Field::asLargeInt() const {
  if (ds_->currentNull(index_)) return 0;
  if (dataType() != FieldType::String) return ds_->currentNumber(index_);
  return datapacket::makeCell(FieldDef{fieldName(), FieldType::Integer, 0, {}},
                              ds_->currentText(index_))
      .number;
}

int32_t Field::asInteger() const {
  if (ds_->currentNull(index_)) return 0;
  // Only the low 32 bits are returned: 4294967301, which is 2^32 + 5, gives 5. asLargeInt()
  // returns the full 64-bit number.
  if (dataType() != FieldType::String) return static_cast<int32_t>(ds_->currentNumber(index_));
  Cell n = datapacket::makeCell(FieldDef{fieldName(), FieldType::Integer, 0, {}},
                                ds_->currentText(index_));
  return static_cast<int32_t>(n.number);
}

bool Field::asBoolean() const {
  if (ds_->currentNull(index_)) return false;
  if (dataType() != FieldType::String) return ds_->currentNumber(index_) != 0;
  return datapacket::makeCell(FieldDef{fieldName(), FieldType::Boolean, 0, {}},
                              ds_->currentText(index_))
             .number != 0;
}

// A text column's width is how wide the grids show it: a longer text is
// kept whole (a call event's number as long as its module allows, in a
// column the page declares narrower), never refused or cut here.
void Field::setAsString(const std::string& value) {
  // An integer column takes a value of any width, as a loaded packet holds it.
  ds_->writableCell(index_) = datapacket::makeCell(ds_->store().fields[index_], value);
}

void Field::setAsInteger(int32_t value) {
  // Other column types go through their text, so the cell is made by the same conversion as for
  // setAsString().
  if (dataType() != FieldType::Integer) {
    setAsString(std::to_string(value));
    return;
  }
  // The cell a text of the number would make, without reading the text back.
  Cell c;
  c.null = false;
  c.number = value;
  c.text = std::to_string(value);
  ds_->writableCell(index_) = std::move(c);
}

void Field::setAsBoolean(bool value) {
  if (dataType() == FieldType::String) {
    setAsString(value ? "True" : "False");
    return;
  }
  Cell c;
  c.null = false;
  c.number = value ? 1 : 0;
  // Number and text of a cell have to agree: a Boolean column stores 1 with "True", any other
  // non-text column 1 with "1".
  c.text = dataType() == FieldType::Boolean ? (value ? "True" : "False") : std::to_string(c.number);
  ds_->writableCell(index_) = std::move(c);
}

// Like the setters this needs edit or insert mode; writableCell() throws otherwise.
void Field::clear() { ds_->writableCell(index_) = Cell{}; }

// ---- ClientDataSet: structure --------------------------------------------

ClientDataSet::ClientDataSet(std::string name) : name_(std::move(name)) {}
ClientDataSet::~ClientDataSet() = default;

// The one gate to the shared rows: whatever goes through it throws on a closed table, so callers
// need no check of their own.
ClientDataSet::Store& ClientDataSet::store() const {
  if (!store_) throw DataSetError(name_ + ": Cannot perform this operation on a closed dataset");
  return *store_;
}

void ClientDataSet::checkActive() const { (void)store(); }

// Only notes the definition. It takes effect with the next createDataSet(), which also finds
// duplicate names; an open table is not changed.
void ClientDataSet::addFieldDef(const std::string& name, FieldType type, int size) {
  fieldDefs_.push_back(FieldDef{name, type, size, {}});
}

// Used when the table is created, or loaded while it was closed. For an open table addIndex() is
// the way.
void ClientDataSet::addIndexDef(const std::string& name, const std::string& fields,
                                unsigned options) {
  indexDefs_.push_back(IndexDef{name, fields, options});
}

int ClientDataSet::fieldIndex(std::string_view name) const {
  const auto& fields = store().fields;
  const size_t n = fields.size();
  // A small cache keyed by the address of the name's text, which pays off when callers pass the
  // same literal again and again. The shift drops the low address bits before the slot is chosen.
  NamedField& named =
      namedFields_[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % namedFields_.size()];
  // An address may later hold another text, and the columns may have been replaced, so a hit
  // counts only after the index is in range and the column's name matches again.
  if (named.text == name.data() && named.size == name.size() && named.index >= 0 &&
      static_cast<size_t>(named.index) < n && sameName(fields[named.index].name, name))
    return named.index;
  const int found = searchField(name);
  // A miss is stored as -1, which the check above rejects, so an unknown name is searched for anew
  // each time.
  named = NamedField{name.data(), name.size(), found};
  return found;
}

int ClientDataSet::searchField(std::string_view name) const {
  // Callers name the columns of a row mostly in their order: the search
  // starts after the column last found.
  const auto& fields = store().fields;
  const size_t n = fields.size();
  size_t i = lastFieldFound_;
  for (size_t k = 0; k < n; ++k) {
    // With 5 columns and the last find at 2, the order is 3, 4, 0, 1, 2. The comparison with n
    // also covers a remembered position from a wider table.
    if (++i >= n) i = 0;
    if (sameName(fields[i].name, name)) {
      lastFieldFound_ = i;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Keeps the order of the list, as it is the order of the sort keys; an unknown name throws.
std::vector<int> ClientDataSet::fieldIndexes(const std::string& fields) const {
  std::vector<int> out;
  for (const auto& f : splitFields(fields)) {
    int i = fieldIndex(f);
    if (i < 0) throw DataSetError(name_ + ": Field '" + f + "' not found");
    out.push_back(i);
  }
  return out;
}

void ClientDataSet::createDataSet() {
  // The columns are checked before the store is replaced, so a duplicate name leaves an existing
  // table as it was.
  std::vector<FieldDef> columns;
  for (const auto& def : fieldDefs_) {
    for (const auto& known : columns)
      if (sameName(known.name, def.name))
        throw DataSetError(name_ + ": Duplicate field name '" + def.name + "'");
    columns.push_back(def);
  }
  // A new store, not a cleared one: cursors cloned earlier keep the old rows. It has to be in
  // place before the loop below, since fieldIndexes() looks names up in the current store.
  store_ = std::make_shared<Store>(std::move(columns));
  for (const auto& ix : indexDefs_) {
    (void)fieldIndexes(ix.fields);  // every index field must exist
    store_->indexes.push_back(ix);
  }
  state_ = DataSetState::Browse;
  compileFilter();
  // An order chosen before the table existed applies when its fields do.
  try {
    if (!indexFieldNames_.empty()) setIndexFieldNames(indexFieldNames_);
    else setIndexName(indexName_);
  } catch (const DataSetError&) {
    // The wanted order doesn't fit these columns, so the table opens in order of arrival.
    setIndexName("");
  }
  first();
}

void ClientDataSet::open() {
  // Opening an open table does nothing; in particular it does not read the file again.
  if (store_) return;
  if (fileName_.empty() || !fileExists(fileName_))
    throw DataSetError(name_ + ": Missing data provider or data packet" +
                       (fileName_.empty() ? std::string() : " (" + fileName_ + ")"));
  loadFromFile(fileName_);
}

// Gives up this cursor's share of the rows, which live on while a clone holds them. A pending edit
// is dropped, not posted. Filter, order and definitions stay for the next opening.
void ClientDataSet::close() {
  store_.reset();
  state_ = DataSetState::Inactive;
  view_.clear();
  current_ = kNoRow;
  buffer_.clear();
  viewVersion_ = UINT64_MAX;
  pos_ = -1;
  eof_ = bof_ = true;
  pendingFirst_ = false;
}

bool ClientDataSet::active() const { return store_ != nullptr; }

const std::vector<FieldDef>& ClientDataSet::columns() const { return store().fields; }
int ClientDataSet::fieldCount() const { return static_cast<int>(store().fields.size()); }

Field ClientDataSet::fields(int index) {
  if (index < 0 || index >= fieldCount()) throw DataSetError(name_ + ": Field index out of range");
  return Field(this, index);
}

Field ClientDataSet::fieldByName(std::string_view name) {
  int i = fieldIndex(name);
  if (i < 0) throw DataSetError(name_ + ": Field '" + std::string(name) + "' not found");
  return Field(this, i);
}

// Answers nullopt for an unknown column where fieldByName() throws. A closed table still throws.
std::optional<Field> ClientDataSet::findField(std::string_view name) {
  int i = fieldIndex(name);
  if (i < 0) return std::nullopt;
  return Field(this, i);
}

// ---- Load and save -------------------------------------------------------

void ClientDataSet::loadFromXml(const std::string& packet) {
  // The packet is parsed into a store of its own, so a packet that fails to parse leaves the
  // present table untouched.
  std::shared_ptr<Store> fresh;
  datapacket::parse(
      packet,
      [&fresh](std::vector<FieldDef> columns) {
        // The parser has to deliver the columns before the first row, as the row callback writes
        // into the store made here.
        fresh = std::make_shared<Store>(std::move(columns));
      },
      [&fresh](const std::vector<Cell>& cells) {
        // Rows are numbered in the order of the packet, which makes that the table's own order.
        fresh->rows.push_back(fresh->records.add(cells, fresh->nextSeq));
        ++fresh->nextSeq;
      });
  // Indexes of the table carry over where their fields exist in the packet.
  std::vector<IndexDef> keep = store_ ? store_->indexes : indexDefs_;
  auto previous = store_;
  // Switched before the checks because fieldIndex(), checkUnique() and compileFilter() all work on
  // store_. The catch below puts the old store back.
  store_ = fresh;
  try {
    for (const auto& ix : keep) {
      bool present = true;
      for (const auto& f : splitFields(ix.fields)) present = present && fieldIndex(f) >= 0;
      if (present) fresh->indexes.push_back(ix);
    }
    // Each row is compared with all others for each unique index, so loading a large table with
    // one costs time in the square of its rows.
    for (Slot row : fresh->rows) checkUnique(fresh->records.cells(row), row);
    compileFilter();
  } catch (...) {
    store_ = previous;
    throw;
  }
  // The definitions follow the packet, so a later createDataSet() builds the loaded columns, not
  // the ones defined before.
  fieldDefs_ = fresh->fields;
  state_ = DataSetState::Browse;
  // The fresh store counts its versions from 0 again, and an old view could match that number by
  // chance.
  viewVersion_ = UINT64_MAX;
  // The remembered slot belongs to the previous store and means nothing in this one.
  current_ = kNoRow;
  // The order is bound anew to the loaded columns.
  try {
    if (!indexFieldNames_.empty()) setIndexFieldNames(indexFieldNames_);
    else setIndexName(indexName_);
  } catch (const DataSetError&) {
    setIndexName("");
  }
  first();
}

void ClientDataSet::loadFromFile(const std::string& path) {
  const std::string& target = path.empty() ? fileName_ : path;
  if (target.empty()) throw DataSetError(name_ + ": No file name");
  std::string text = readFile(target);
  try {
    loadFromXml(text);
  } catch (const DataSetError& e) {
    // Adds the file to the message, since the parser sees only text and cannot name it.
    throw DataSetError(std::string(e.what()) + " (" + target + ")");
  }
}

std::string ClientDataSet::saveToXml() {
  // Posts a pending edit so that it is part of the output. Filter and order have no effect: all
  // rows are written, in order of arrival.
  checkBrowseMode();
  return datapacket::write(store().fields, store().records, store().rows);
}

void ClientDataSet::saveToFile(const std::string& path) {
  const std::string& target = path.empty() ? fileName_ : path;
  if (target.empty()) throw DataSetError(name_ + ": No file name to save to");
  checkBrowseMode();
  // Streamed into a temporary file that then takes the file's place: a
  // table of a million rows is never held as one text. The temporary file
  // is created new: whatever is already under its name, a planted link
  // included, is never opened or written through.
  const std::string temporary = tempPathFor(target);
  std::FILE* file = createNewFile(temporary);
  if (!file) throw DataSetError(name_ + ": Cannot write " + target);
  bool written = false;
  {
    // This inner block ends the life of the stream before the file is closed, so nothing can write
    // to a closed file.
    FileOutput buffer(file);
    std::ostream out(&buffer);
    try {
      datapacket::write(out, store().fields, store().records, store().rows);
      // Errors may show in the stream or in the stdio file, so both are asked before the write
      // counts as done.
      written = out.flush().good() && !std::ferror(file);
    } catch (...) {
      std::fclose(file);
      removeFile(temporary);
      throw;
    }
  }
  // fclose stands first so that it runs whatever `written` says. It flushes the stdio buffer, so a
  // full disk may show only here.
  written = std::fclose(file) == 0 && written;
  if (!written) {
    removeFile(temporary);
    throw DataSetError(name_ + ": Cannot write " + target);
  }
  // No clean-up is needed on this path, as commitTempFile() removes the temporary file itself when
  // the rename fails.
  if (!commitTempFile(temporary, target)) throw DataSetError(name_ + ": Cannot write " + target);
}

// ---- Indexes and order ---------------------------------------------------

void ClientDataSet::addIndex(const std::string& name, const std::string& fields, unsigned options) {
  checkActive();
  for (const auto& ix : store().indexes)
    if (sameName(ix.name, name))
      throw DataSetError(name_ + ": Duplicate index name '" + name + "'");
  (void)fieldIndexes(fields);
  IndexDef def{name, fields, options};
  // Added before the check because checkUnique() walks the store's own list. If the present rows
  // break the new index, it is taken out again and the error passed on. The active order does not
  // change.
  store().indexes.push_back(def);
  try {
    for (Slot row : store().rows) checkUnique(store().records.cells(row), row);
  } catch (...) {
    store().indexes.pop_back();
    throw;
  }
}

// A closed table answers with the definitions it would be opened with.
std::vector<IndexDef> ClientDataSet::indexes() const {
  return store_ ? store_->indexes : indexDefs_;
}

void ClientDataSet::setActiveOrder(std::vector<int> fields, unsigned options) {
  orderFields_ = std::move(fields);
  orderOptions_ = options;
  // Only marks the view: the sorting waits until the rows are next asked for.
  invalidateView();
}

void ClientDataSet::setIndexName(const std::string& name) {
  checkBrowseMode();
  // An index name and a list of field names exclude each other; setting one clears the other, and
  // an empty name returns to the order of arrival.
  indexFieldNames_.clear();
  if (name.empty()) {
    indexName_.clear();
    if (store_) setActiveOrder({}, 0);
    return;
  }
  if (!store_) {  // applied when the table opens
    indexName_ = name;
    return;
  }
  for (const auto& ix : store_->indexes) {
    if (sameName(ix.name, name)) {
      // Takes over the spelling of the definition, as the search ignores letter case.
      indexName_ = ix.name;
      setActiveOrder(fieldIndexes(ix.fields), ix.options);
      return;
    }
  }
  throw DataSetError(name_ + ": Index '" + name + "' not found");
}

void ClientDataSet::setIndexFieldNames(const std::string& fields) {
  checkBrowseMode();
  indexName_.clear();
  indexFieldNames_ = fields;
  // On a closed table only the text is kept; createDataSet() and loadFromXml() apply it later.
  if (store_) setActiveOrder(fieldIndexes(fields), 0);
}

// ---- Filter --------------------------------------------------------------

void ClientDataSet::compileFilter() {
  compiled_.reset();
  // Without a compiled filter all rows pass. Column names are resolved to indexes here, so this
  // has to run again whenever the columns change.
  if (!filtered_ || !store_) return;
  auto c = std::make_shared<Compiled>();
  c->node = filterexpr::compile(filter_, [this](const std::string& n) { return fieldIndex(n); });
  compiled_ = c;
}

void ClientDataSet::setFilter(const std::string& expression) {
  checkBrowseMode();
  std::string previous = filter_;
  filter_ = expression;
  try {
    // The expression is compiled only while filtering is on and the table is open; at other times
    // a faulty text is kept and shows up when it is put to use.
    compileFilter();
  } catch (...) {
    // Puts the last working filter back, so a refused expression changes nothing the caller can
    // see.
    filter_ = previous;
    compileFilter();
    throw;
  }
  if (filtered_) {
    invalidateView();
    // The jump to the first row waits for the next use of the view, so setting filter text and
    // switch one after the other costs a single rebuild.
    if (store_) pendingFirst_ = true;
  }
}

void ClientDataSet::setFiltered(bool on) {
  checkBrowseMode();
  bool previous = filtered_;
  filtered_ = on;
  try {
    compileFilter();
  } catch (...) {
    filtered_ = previous;
    compileFilter();
    throw;
  }
  invalidateView();
  if (store_) pendingFirst_ = true;
}

// ---- View and navigation -------------------------------------------------

void ClientDataSet::invalidateView() { viewVersion_ = UINT64_MAX; }

// Brings the view up to date when its version is not the store's: collects the rows that pass the
// filter, sorts them if an order is set, then finds the cursor's row again. Anything that uses
// view_ or pos_ has to call this first.
void ClientDataSet::refreshView() {
  Store& s = store();
  if (viewVersion_ == s.version) {
    if (pendingFirst_) moveToFirst();
    return;
  }
  view_.clear();
  for (Slot row : s.rows)
    if (passesFilter(row)) view_.push_back(row);
  // Rows often arrive in the order asked for (the hits of a file by call
  // event): a view already in order is not sorted again.
  const auto less = [this](Slot a, Slot b) { return rowLess(a, b); };
  if (!orderFields_.empty() && !std::is_sorted(view_.begin(), view_.end(), less))
    std::sort(view_.begin(), view_.end(), less);
  viewVersion_ = s.version;
  if (pendingFirst_) moveToFirst();
  else positionOn(current_, currentSeq_);
}

void ClientDataSet::moveToFirst() {
  pendingFirst_ = false;
  // An empty view has position -1, no current row, and both bof and eof set.
  pos_ = view_.empty() ? -1 : 0;
  setCurrent(view_.empty() ? kNoRow : view_[0]);
  bof_ = true;
  eof_ = view_.empty();
}

bool ClientDataSet::eof() const {
  // A jump still waiting would change the flags, so it is carried out before they are read; this
  // is why a const method alters the view.
  if (pendingFirst_ && store_) const_cast<ClientDataSet*>(this)->refreshView();
  return eof_;
}

bool ClientDataSet::bof() const {
  if (pendingFirst_ && store_) const_cast<ClientDataSet*>(this)->refreshView();
  return bof_;
}

bool ClientDataSet::passesFilter(Slot row) const {
  return !compiled_ || !compiled_->node ||
         filterexpr::evaluate(*compiled_->node, store().fields, store().records, row);
}

void ClientDataSet::setCurrent(Slot row) {
  current_ = row;
  // The seq is kept beside the slot so that a new row in a reused slot is not mistaken for this
  // one.
  currentSeq_ = row == kNoRow ? 0 : store().records.seq(row);
}

// The active order; rows of equal keys keep the table's own order.
bool ClientDataSet::rowLess(Slot a, Slot b) const {
  const Store& s = store();
  bool desc = orderOptions_ & ixDescending;
  bool ci = orderOptions_ & ixCaseInsensitive;
  for (int f : orderFields_) {
    int r = compareCells(s.records.cell(a, f), s.records.cell(b, f), s.fields[f].type, ci);
    // Descending turns round the keys only. Equal keys still come in order of arrival, and since
    // seq differs for each row, std::sort needs no stability.
    if (r != 0) return desc ? r > 0 : r < 0;
  }
  return s.records.seq(a) < s.records.seq(b);
}

// Back on the row (a slot and the seq it had, as a removed row's slot is
// reused), or on the same position when the row is gone.
void ClientDataSet::positionOn(Slot row, uint64_t seq) {
  if (view_.empty()) {
    pos_ = -1;
    setCurrent(kNoRow);
    eof_ = bof_ = true;
    return;
  }
  if (row != kNoRow) {
    for (size_t i = 0; i < view_.size(); ++i) {
      if (view_[i] == row && store().records.seq(row) == seq) {
        pos_ = static_cast<int>(i);
        setCurrent(row);
        return;
      }
    }
  }
  // The row is gone, so the cursor takes the one now at its place. After the last of 5 rows went,
  // position 4 becomes 3; a position of -1 becomes 0.
  pos_ = std::clamp(pos_, 0, static_cast<int>(view_.size()) - 1);
  setCurrent(view_[pos_]);
}

// Posts a pending edit instead of refusing the call. A key violation is therefore thrown from the
// method that moved the cursor, and the edit stays open.
void ClientDataSet::checkBrowseMode() {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) post();
}

void ClientDataSet::first() {
  checkBrowseMode();
  refreshView();
  moveToFirst();
}

void ClientDataSet::last() {
  checkBrowseMode();
  refreshView();
  // On an empty view this gives -1, the same as moveToFirst().
  pos_ = static_cast<int>(view_.size()) - 1;
  setCurrent(view_.empty() ? kNoRow : view_.back());
  eof_ = true;
  bof_ = view_.empty();
}

void ClientDataSet::next() {
  checkBrowseMode();
  refreshView();
  bof_ = false;
  // At the last row the cursor stays where it is and only eof is set. With 3 rows the third call
  // of next() after first() ends a loop on eof().
  if (pos_ + 1 < static_cast<int>(view_.size())) {
    setCurrent(view_[++pos_]);
    eof_ = false;
  } else {
    eof_ = true;
  }
}

void ClientDataSet::prior() {
  checkBrowseMode();
  refreshView();
  eof_ = false;
  if (pos_ > 0) {
    setCurrent(view_[--pos_]);
    bof_ = false;
  } else {
    bof_ = true;
  }
}

// Counts what this cursor sees, so rows kept out by its filter are missing from the number.
int ClientDataSet::recordCount() {
  refreshView();
  return static_cast<int>(view_.size());
}

int ClientDataSet::recNo() {
  refreshView();
  // Counted from 1; 0 means there is no row.
  return pos_ < 0 ? 0 : pos_ + 1;
}

bool ClientDataSet::setRecNo(int recNo) {
  checkBrowseMode();
  refreshView();
  // The position is unchanged when the number is out of range, but a pending edit has been posted
  // by then.
  if (recNo < 1 || recNo > static_cast<int>(view_.size())) return false;
  pos_ = recNo - 1;
  setCurrent(view_[pos_]);
  eof_ = bof_ = false;
  return true;
}

// ---- Changes -------------------------------------------------------------

std::string ClientDataSet::currentText(int index) const {
  // While a row is being changed, reads see the buffer, so a value just set is returned before it
  // is posted. Other cursors on the same store don't see it until then.
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
    return buffer_[index].null ? std::string() : buffer_[index].text;
  const_cast<ClientDataSet*>(this)->refreshView();
  if (current_ == kNoRow) return {};
  return cellText(store().records.cell(current_, index), store().fields[index].type);
}

bool ClientDataSet::currentNull(int index) const {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_[index].null;
  const_cast<ClientDataSet*>(this)->refreshView();
  return current_ == kNoRow || store().records.cell(current_, index).null;
}

int64_t ClientDataSet::currentNumber(int index) const {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_[index].number;
  const_cast<ClientDataSet*>(this)->refreshView();
  return current_ == kNoRow ? 0 : store().records.cell(current_, index).number;
}

Cell& ClientDataSet::writableCell(int index) {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw DataSetError(name_ + ": Dataset not in edit or insert mode");
  // The store is never handed out for writing; the change stays in the buffer until post().
  return buffer_[index];
}

void ClientDataSet::checkUnique(const std::vector<Cell>& cells, Slot self) const {
  const Store& s = store();
  for (const auto& ix : s.indexes) {
    if (!(ix.options & ixUnique)) continue;
    std::vector<int> keys = fieldIndexes(ix.fields);
    bool ci = ix.options & ixCaseInsensitive;
    for (Slot row : s.rows) {
      // A row being edited must not collide with its own stored version. For a new row `self` is
      // kNoRow, so all rows are compared.
      if (row == self) continue;
      bool same = true;
      for (int k : keys)
        same = same && compareCells(s.records.cell(row, k), cellValueOf(cells[k]), s.fields[k].type,
                                    ci) == 0;
      if (same) throw DataSetError(name_ + ": Key violation (" + ix.name + ")");
    }
  }
}

void ClientDataSet::insert() {
  checkActive();
  // Insert called during another insert or edit posts that one first, so adding rows in a loop
  // needs no post() between them.
  checkBrowseMode();
  buffer_.assign(store().fields.size(), Cell{});
  state_ = DataSetState::Insert;
}

// The place of a new row follows from the active order or its arrival, never from the cursor, so
// appending and inserting are the same.
void ClientDataSet::append() { insert(); }

void ClientDataSet::edit() {
  checkActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  refreshView();
  if (current_ == kNoRow) {
    // With no row to change, editing starts a new one.
    insert();
    return;
  }
  // A copy of the row, so cancel() only has to drop it.
  buffer_ = store().records.cells(current_);
  state_ = DataSetState::Edit;
}

void ClientDataSet::post() {
  checkActive();
  if (state_ != DataSetState::Insert && state_ != DataSetState::Edit) return;
  Store& s = store();
  pendingFirst_ = false;  // the cursor stays on the posted row
  // Has to be read before the version is raised below, as the view never matches afterwards.
  bool viewCurrent = viewVersion_ == s.version;
  if (state_ == DataSetState::Insert) {
    // Checked before anything is stored: on a violation the buffer and the mode stay, and the
    // caller can correct the values or cancel.
    checkUnique(buffer_, kNoRow);
    Slot row = s.records.add(buffer_, s.nextSeq++);
    s.rows.push_back(row);
    setCurrent(row);
  } else {
    checkUnique(buffer_, current_);
    s.records.replace(current_, buffer_);
    // An edit may change a sort key or the filter's answer, so the row is taken out and placed
    // anew. If it is not where the cursor expects it, the whole view is rebuilt.
    if (viewCurrent && pos_ >= 0 && pos_ < static_cast<int>(view_.size()) &&
        view_[pos_] == current_)
      view_.erase(view_.begin() + pos_);
    else viewCurrent = false;
  }
  buffer_.clear();
  state_ = DataSetState::Browse;
  ++s.version;
  // Rows posted one after another (a tree of many nodes, a page of events)
  // keep the view up to date without rebuilding it each time.
  if (viewCurrent) placeInView(current_);
  else refreshView();
  eof_ = bof_ = view_.empty();
}

// Expects a view that is current except for this one row, which must not be in it. Marks the view
// as valid for the new version without a rebuild.
void ClientDataSet::placeInView(Slot row) {
  viewVersion_ = store().version;
  if (!passesFilter(row)) {
    // The posted row is hidden by the filter, so the cursor goes to the row now at the same
    // position.
    positionOn(kNoRow, 0);
    return;
  }
  // A row posted after the others nearly always goes last (rows appended in
  // the table's own order); a search of the view is needed only otherwise.
  auto at = view_.empty() || !rowLess(row, view_.back())
                ? view_.end()
                : std::lower_bound(view_.begin(), view_.end(), row,
                                   [this](Slot a, Slot b) { return rowLess(a, b); });
  // Taken before the insert, which makes the iterator invalid.
  pos_ = static_cast<int>(at - view_.begin());
  view_.insert(at, row);
  setCurrent(row);
}

void ClientDataSet::cancel() {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    buffer_.clear();
    state_ = DataSetState::Browse;
  }
}

void ClientDataSet::deleteRecord() {
  checkActive();
  // A row not yet posted is not in the store, so dropping the buffer is all there is to do. A
  // pending edit, by contrast, is cancelled and its stored row deleted.
  if (state_ == DataSetState::Insert) {
    cancel();
    return;
  }
  cancel();
  refreshView();
  if (current_ == kNoRow)
    throw DataSetError(name_ + ": Cannot perform this operation on an empty dataset");
  Store& s = store();
  // The last row of the table (a run taking back the rows it just added)
  // goes without a walk over the others.
  if (!s.rows.empty() && s.rows.back() == current_) s.rows.pop_back();
  else s.rows.erase(std::remove(s.rows.begin(), s.rows.end(), current_), s.rows.end());
  s.records.remove(current_);
  ++s.version;
  // refreshView() above has set pos_ to the current row. The following row moves up into its place
  // and becomes current.
  view_.erase(view_.begin() + pos_);
  viewVersion_ = s.version;
  // Forgets the slot that was just freed, which a later row may get.
  setCurrent(kNoRow);
  positionOn(kNoRow, 0);
  eof_ = bof_ = view_.empty();
}

void ClientDataSet::emptyDataSet() {
  checkActive();
  cancel();
  store().rows.clear();
  // The rows are gone for all cursors that share the store; the raised version makes each of them
  // rebuild its view.
  store().records.clear();
  ++store().version;
  setCurrent(kNoRow);
  first();
}

// ---- Search --------------------------------------------------------------

bool ClientDataSet::locate(const std::string& fields, const std::vector<std::string>& values,
                           bool caseInsensitive) {
  // Searches the rows of the view from its start, so a row hidden by the filter is not found. On
  // failure the cursor stays where it was.
  checkBrowseMode();
  std::vector<int> keys = fieldIndexes(fields);
  if (keys.size() != values.size())
    throw DataSetError(name_ + ": Locate: values do not match fields");
  const Store& s = store();
  std::vector<Cell> wanted;
  for (size_t i = 0; i < keys.size(); ++i) {
    try {
      // The wanted values are converted once, by the rules of their columns, so each row is
      // compared as typed values and not as text.
      wanted.push_back(datapacket::makeCell(s.fields[keys[i]], values[i]));
    } catch (const DataSetError&) {
      return false;  // no row can hold a value its column cannot take
    }
    if (s.fields[keys[i]].type == FieldType::String && values[i].empty()) wanted.back() = Cell{};
  }
  refreshView();
  for (size_t r = 0; r < view_.size(); ++r) {
    bool match = true;
    for (size_t i = 0; i < keys.size() && match; ++i) {
      const CellValue c = s.records.cell(view_[r], keys[i]);
      const CellValue w = cellValueOf(wanted[i]);
      // Null and empty text count as the same when searching: an empty wanted value finds both.
      bool bothEmpty = (c.null || c.text.empty()) && (w.null || w.text.empty());
      match = bothEmpty ||
              (!w.null && compareCells(c, w, s.fields[keys[i]].type, caseInsensitive) == 0);
    }
    if (match) {
      pos_ = static_cast<int>(r);
      setCurrent(view_[r]);
      // Neither flag is set after a find, even on the first or last row.
      eof_ = bof_ = false;
      return true;
    }
  }
  return false;
}

bool ClientDataSet::findKey(const std::vector<std::string>& values) {
  checkBrowseMode();
  if (orderFields_.empty()) throw DataSetError(name_ + ": No index currently active");
  if (values.size() > orderFields_.size()) throw DataSetError(name_ + ": Too many key values");
  std::string names;
  // Fewer values than key fields are allowed and match the leading ones: with the order "A;B" and
  // one value, only A is compared. The rows are walked one by one through locate().
  for (size_t i = 0; i < values.size(); ++i)
    names += (i ? ";" : "") + store().fields[orderFields_[i]].name;
  return locate(names, values, orderOptions_ & ixCaseInsensitive);
}

void ClientDataSet::cloneCursor(ClientDataSet& source, bool reset) {
  // Asked before this cursor closes, so a closed source leaves it as it was.
  source.checkActive();
  close();
  // Both cursors now hold the same rows, and what one posts the other sees at its next refresh. A
  // pending edit of the source stays in the source's buffer.
  store_ = source.store_;
  fieldDefs_ = store_->fields;
  state_ = DataSetState::Browse;
  if (reset) {
    filter_.clear();
    filtered_ = false;
    indexName_.clear();
    indexFieldNames_.clear();
    orderFields_.clear();
    orderOptions_ = 0;
  } else {
    filter_ = source.filter_;
    filtered_ = source.filtered_;
    indexName_ = source.indexName_;
    indexFieldNames_ = source.indexFieldNames_;
    orderFields_ = source.orderFields_;
    orderOptions_ = source.orderOptions_;
  }
  // Compiled anew for this cursor instead of sharing the source's result, as the filter may have
  // been cleared above.
  compileFilter();
  invalidateView();
  first();
}

std::string quotedFilterValue(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    out += c;
    // A quote inside the value is doubled so that it does not end the literal: it's becomes
    // 'it''s'.
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

}  // namespace qv
