#pragma once
// An in-memory table with typed columns, indexes, filter expressions, cloned
// cursors and load/save as DATAPACKET XML (the format the codec tools write).
//
// Column and index names compare without regard to letter case; text values
// in filters compare exactly. Failures raise DataSetError.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class DataSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FieldType { String, Integer, Boolean };

struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;         // characters a text column is shown in; a longer text is kept whole
  std::string xmlType;  // the packet's fieldtype when loaded ("i4", "string" ...)
};

enum IndexOption : unsigned {
  ixPrimary = 1,
  ixUnique = 2,
  ixDescending = 4,
  ixCaseInsensitive = 8,
};

struct IndexDef {
  std::string name;
  std::string fields;  // "A;B;C"
  unsigned options = 0;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };

// One stored value; `null` when the column has no value.
struct Cell {
  bool null = true;
  std::string text;    // the value as text (every type)
  int64_t number = 0;  // integer and Boolean columns
};

class ClientDataSet;

// A column of the current row.
class Field {
 public:
  Field(ClientDataSet* ds, int index) : ds_(ds), index_(index) {}
  const std::string& fieldName() const;
  FieldType dataType() const;
  int size() const;
  int index() const { return index_; }

  bool isNull() const;
  std::string asString() const;  // "" when null; Booleans "True"/"False"; integers whole
  int32_t asInteger() const;     // 0 when null; for the numbers the workbench counts by
  int64_t asLargeInt() const;    // 0 when null; beyond 64 bits the nearest bound
  bool asBoolean() const;        // false when null

  void setAsString(const std::string& value);
  void setAsInteger(int32_t value);
  void setAsBoolean(bool value);
  void clear();

 private:
  ClientDataSet* ds_;
  int index_;
};

class ClientDataSet {
 public:
  explicit ClientDataSet(std::string name = {});
  ~ClientDataSet();
  ClientDataSet(const ClientDataSet&) = delete;
  ClientDataSet& operator=(const ClientDataSet&) = delete;

  // The component name, used in log messages.
  const std::string& name() const { return name_; }

  // Structure, used by createDataSet.
  std::vector<FieldDef>& fieldDefs() { return fieldDefs_; }
  std::vector<IndexDef>& indexDefs() { return indexDefs_; }
  void addFieldDef(const std::string& name, FieldType type, int size = 0);
  void addIndexDef(const std::string& name, const std::string& fields, unsigned options = 0);

  // Creates the table empty from the field and index definitions.
  void createDataSet();
  // Opens the table: from its file when it has a file name and is not yet open.
  void open();
  void close();
  bool active() const;
  DataSetState state() const { return state_; }

  const std::string& fileName() const { return fileName_; }
  void setFileName(const std::string& path) { fileName_ = path; }
  void loadFromFile(const std::string& path = {});
  void saveToFile(const std::string& path = {});
  void loadFromXml(const std::string& packet);
  std::string saveToXml();

  // Columns of the open table.
  int fieldCount() const;
  Field fields(int index);
  Field fieldByName(std::string_view name);
  std::optional<Field> findField(std::string_view name);
  const std::vector<FieldDef>& columns() const;

  // Indexes of the open table (shared by every cursor of the table).
  void addIndex(const std::string& name, const std::string& fields, unsigned options = 0);
  std::vector<IndexDef> indexes() const;
  // Makes an index the active order (by name, letter case ignored); "" for none.
  void setIndexName(const std::string& name);
  const std::string& indexName() const { return indexName_; }
  // Orders by the named fields ("A;B"), ascending, exact text.
  void setIndexFieldNames(const std::string& fields);
  const std::string& indexFieldNames() const { return indexFieldNames_; }

  // Filtering: the expression applies while filtered is on.
  void setFilter(const std::string& expression);
  const std::string& filter() const { return filter_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }

  // Navigation over the rows that pass the filter, in the active order.
  void first();
  void last();
  void next();
  void prior();
  bool eof() const;
  bool bof() const;
  int recordCount();
  int recNo();  // 1-based; 0 when there is no row
  // Moves straight to a row of the view (1 = first); false, and no move, when
  // the view has no such row.
  bool setRecNo(int recNo);
  bool isEmpty() { return recordCount() == 0; }

  // Changes.
  void insert();
  void append();
  void edit();
  void post();
  void cancel();
  void deleteRecord();
  void emptyDataSet();

  // Moves to the first row whose fields ("A;B") hold the values; false (and
  // no move) when none does.
  bool locate(const std::string& fields, const std::vector<std::string>& values,
              bool caseInsensitive = false);
  // Moves to the row whose active-index key equals the values.
  bool findKey(const std::vector<std::string>& values);

  // Shares the source's rows and indexes; with reset, none of the source's
  // filter, order or position is taken over.
  void cloneCursor(ClientDataSet& source, bool reset = true);

 private:
  friend class Field;
  struct Store;
  struct Compiled;
  using Slot = uint32_t;  // a row of the store
  static constexpr Slot kNoRow = UINT32_MAX;

  Store& store() const;
  void checkActive() const;
  void checkBrowseMode();
  void refreshView();
  void moveToFirst();
  void invalidateView();
  void positionOn(Slot row, uint64_t seq);
  void placeInView(Slot row);
  void setCurrent(Slot row);
  bool rowLess(Slot a, Slot b) const;
  Cell& writableCell(int index);
  // The column's value in the edited row or the current one; null when there is no row.
  std::string currentText(int index) const;
  bool currentNull(int index) const;
  int64_t currentNumber(int index) const;
  int fieldIndex(std::string_view name) const;
  int searchField(std::string_view name) const;
  std::vector<int> fieldIndexes(const std::string& fields) const;
  void checkUnique(const std::vector<Cell>& cells, Slot self) const;
  void setActiveOrder(std::vector<int> fields, unsigned options);
  void compileFilter();
  bool passesFilter(Slot row) const;

  std::string name_;
  std::vector<FieldDef> fieldDefs_;
  std::vector<IndexDef> indexDefs_;
  std::string fileName_;
  std::shared_ptr<Store> store_;
  DataSetState state_ = DataSetState::Inactive;

  std::string filter_;
  bool filtered_ = false;
  std::shared_ptr<Compiled> compiled_;
  std::string indexName_;
  std::string indexFieldNames_;
  std::vector<int> orderFields_;
  unsigned orderOptions_ = 0;

  std::vector<Slot> view_;
  uint64_t viewVersion_ = UINT64_MAX;
  Slot current_ = kNoRow;
  uint64_t currentSeq_ = 0;  // with the slot, names the row: a removed row's slot is reused
  int pos_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  // A filter switched or changed moves the cursor to the first row; the
  // move waits for the view's next use, so that several changes in a row
  // (a filter off, another on, an order) build the view once.
  bool pendingFirst_ = false;
  std::vector<Cell> buffer_;  // the row being edited or inserted
  mutable size_t lastFieldFound_ = 0;
  // The fields named lately, by where the name's text lies: callers name the
  // same fields with the same literals row after row. An entry is a guess,
  // checked against the field's name before it is used.
  struct NamedField {
    const char* text = nullptr;
    size_t size = 0;
    int index = -1;
  };
  mutable std::array<NamedField, 64> namedFields_{};
};

// Doubles the single quotes of a value and puts it in single quotes, for
// filter texts built from values.
std::string quotedFilterValue(const std::string& value);

}  // namespace qv
