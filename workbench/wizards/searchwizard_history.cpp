// The search wizard's history: the last requests in the persistent table
// SearchHistory, listed newest first in CbLastSearch and put back into the
// tabs when one is picked.
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QTabWidget>
#include <algorithm>
#include <exception>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// The table holds at most this many rows before the next request starts it afresh.
constexpr int kHistoryRows = 10;

// Builds the text for one history row. An update numbered 7 with node N, operator =, operands 1
// and 2 and replacement 3 reads "7: N = 1 2->3". An action other than search, delete or update
// shows just the number and colon. CbLastSearchChange later relies on the number coming first.
std::string historyLine(ClientDataSet& row) {
  auto f = [&](const char* name) { return row.fieldByName(name).asString(); };
  std::string line = std::to_string(row.fieldByName("SeqNo").asInteger()) + ": ";
  const std::string action = f("ActionCode");
  if (action == modes::kSearch || action == modes::kDelete || action == modes::kUpdate)
    line += f("NodeName") + " " + f("Operator") + " " + f("Operand1") + " " + f("Operand2");
  if (action == modes::kUpdate) line += "->" + f("ReplaceWith");
  return line;
}

// The number in front of a history line; false for a line that does not start with one.
bool historyNumber(const std::string& line, int& seqNo) {
  // Takes what stands before the first colon, so "12: N = 5" gives 12. Without a colon the whole
  // line is tested.
  const std::string key = qv::trim(line.substr(0, line.find(':')));
  // Nine digits at most keep the value within an int, since 999999999 is below 2147483647, so stoi
  // cannot overflow.
  if (key.empty() || key.size() > 9) return false;
  for (char c : key)
    if (c < '0' || c > '9') return false;
  seqNo = std::stoi(key);
  return true;
}

}  // namespace

// Appends the current request to the history, saves the table and refills the list. Without an
// open history table it does nothing.
void TFSearchWizard::updateSearchHistory(const std::string& action) {
  guarded("TFSearchWizard.updateSearchHistory", [&] {
    if (!session.DMTAP) return;
    ClientDataSet& history = session.DMTAP->SearchHistory;
    if (!history.active()) return;
    const QDateTime now = QDateTime::currentDateTime();
    const std::string when =
        UUtils::getStoreDateStr(now) + " " +
        QLocale::system().toString(now.time(), QLocale::LongFormat).toStdString();
    std::string field, op, operand1, operand2, replaceWith;
    GetSearchParams(action, field, op, operand1, operand2, replaceWith);
    // The numbering and the row count below must cover the whole table, not a filtered part of it.
    history.setFiltered(false);
    UShared::GetNextSeqNo(history, 0, historyCounter);
    // The count is taken before the append: a table with 10 rows still takes an eleventh, and the
    // request after that finds 11, empties the table and becomes number 1.
    if (history.recordCount() > kHistoryRows) {
      UShared::emptyCDS(history);
      historyCounter = 1;
    }
    history.append();
    try {
      history.fieldByName("SeqNo").setAsInteger(historyCounter);
      history.fieldByName("ActionCode").setAsString(action);
      history.fieldByName("NodeName").setAsString(field);
      history.fieldByName("Operator").setAsString(op);
      history.fieldByName("Operand1").setAsString(operand1);
      history.fieldByName("Operand2").setAsString(operand2);
      history.fieldByName("ReplaceWith").setAsString(replaceWith);
      history.fieldByName("ProcessTime").setAsString(when);
      history.post();
    } catch (...) {
      // Drops the half-filled row so the table does not stay in the middle of an append, then
      // passes the error on.
      history.cancel();
      throw;
    }
    const std::string path = UDMTAP::PersistentTablePath(session, history);
    // An empty path means there is no place to save to, and the row then stays in memory only.
    if (!path.empty()) history.saveToFile(path);
    FillSearchHistoryCombo();
  });
}

// Rebuilds the list from the table and puts the newest request back into the tabs.
void TFSearchWizard::FillSearchHistoryCombo() {
  guarded("USearchWizard.FillSearchHistoryCombo", [&] {
    // Signals are blocked while the list is cleared and filled, so that these steps do not count
    // as the user picking an entry.
    CbLastSearch->blockSignals(true);
    CbLastSearch->clear();
    CbLastSearch->blockSignals(false);
    if (!session.DMTAP || !session.DMTAP->SearchHistory.active()) return;
    // Sorting and walking happen on a clone, so the history table keeps its own order and current
    // row.
    ClientDataSet rows(session.DMTAP->SearchHistory.name());
    rows.cloneCursor(session.DMTAP->SearchHistory, true);
    rows.setFiltered(false);
    rows.setIndexFieldNames("SeqNo");
    int highest = -1;
    QStringList lines;
    // Walks from the highest SeqNo down to get the newest first. The break on record 1 ends the
    // walk once the oldest row has been listed.
    for (rows.last(); !rows.bof() && rows.recordCount() > 0; rows.prior()) {
      lines << QString::fromStdString(historyLine(rows));
      highest = std::max(highest, rows.fieldByName("SeqNo").asInteger());
      if (rows.recNo() == 1) break;
    }
    CbLastSearch->blockSignals(true);
    CbLastSearch->addItems(lines);
    CbLastSearch->setCurrentIndex(lines.isEmpty() ? -1 : 0);
    CbLastSearch->blockSignals(false);
    // With no history the tabs keep what they show and the counter stays as it is.
    if (highest < 0) return;
    if (rows.locate("SeqNo", {std::to_string(highest)}))
      DisplaySearchParams(
          rows.fieldByName("NodeName").asString(), rows.fieldByName("Operator").asString(),
          rows.fieldByName("Operand1").asString(), rows.fieldByName("Operand2").asString(),
          rows.fieldByName("ReplaceWith").asString());
    // The counter takes up the highest number found in the table.
    historyCounter = highest;
  });
}

void TFSearchWizard::CbLastSearchChange() {
  guarded("TFSearchWizard.CbLastSearchChange", [&] {
    // A change counts only while the search tab is in front, so the other tabs are not
    // overwritten.
    if (PcltSearch->currentWidget() != TabSheetSearch) return;
    const std::string line = qv::trim(CbLastSearch->currentText().toStdString());
    if (!UShared::IsDefined(line)) return;
    std::string field, op, operand1, operand2, replaceWith;
    int seqNo = -1;
    // Only the number is looked up: nothing of the text reaches the table.
    if (historyNumber(line, seqNo))
      UUtils::DecodeSearchHistoryInfo(session, std::to_string(seqNo) + ":", 0, field, op, operand1,
                                      operand2, replaceWith);
    // A line without a leading number leaves all five values empty, and those are what is shown.
    DisplaySearchParams(field, op, operand1, operand2, replaceWith);
  });
}

}  // namespace qv::wb
