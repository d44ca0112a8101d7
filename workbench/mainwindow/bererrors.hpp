#pragma once
// TFBERErrors ("Validation Errors"): the error counts of the loaded files, the
// error list of one file by severity, and the audit-control totals the codec
// tool recalculated. From an error the user goes to its element in the tree,
// edits its value or saves the error lists.
#include <QDialog>
#include <memory>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv {
class ClientDataSet;
}

namespace qv::wb {

class DBGrid;

// The filter text on SeverityCode for the chosen severities ('xx' for none).
std::string severityFilter(bool fatal, bool severe, bool warnings);

class TFBERErrors : public QDialog {
 public:
  Session& session;
  TFBERErrors(Session& session, QWidget* owner);
  ~TFBERErrors() override;

  // Filters the file's error dataset by severity (also used by the exports).
  void filterErrors(int fileID, bool fatal, bool severe, bool warnings);
  // The check boxes' choice applied to the file's error dataset.
  void applySeverityBoxes(int fileID);
  void ShowFileErrorDetails();
  void ChangeSelectedFile(int fileID, bool switchDisplay);
  void displayAuditCtrlRecalculated(int fileID);

  void FormShow();
  void DBGridErrorListDblClick();
  void DBNavErrListClick();
  void BtnEditClick();
  void BtnExportClick();
  void BtnHelpClick();

  int lgFileID = 0;  // the file whose errors are shown and exported
  int lgCEDID = 0;   // the CEDID of the error last opened by a double click

  QTableWidget* DBGridErrorCount = nullptr;
  QWidget* DBNavErrCount = nullptr;
  QTableWidget* DBGridErrorList = nullptr;
  QWidget* DBNavErrList = nullptr;
  QCheckBox* ChkBoxFatal = nullptr;
  QCheckBox* ChkBoxSevere = nullptr;
  QCheckBox* ChkBoxWarnings = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnExport = nullptr;
  QPushButton* BtnHelp = nullptr;
  QPushButton* BtnClose = nullptr;
  QGroupBox* GrpBoxCalc = nullptr;
  QLineEdit* EdFilename = nullptr;
  QLineEdit* EdEarliestTime = nullptr;
  QLineEdit* EdEarliestUTCOffset = nullptr;
  QLineEdit* EdLatesTime = nullptr;
  QLineEdit* EdLatestUTCOffset = nullptr;
  QLineEdit* EdTotalTaxValue = nullptr;
  QLineEdit* EdTotalDiscValue = nullptr;
  QLineEdit* EdTotalCharge = nullptr;
  QLineEdit* EdCEDCount = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  ClientDataSet* errorsOf(int fileID) const;
  void refreshLists();
  bool shownBefore_ = false;
  std::unique_ptr<DBGrid> countGrid_, listGrid_;
};

// The form the program block created (null before).
TFBERErrors* errorListForm();

}  // namespace qv::wb
