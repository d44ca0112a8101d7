#pragma once
// TFNodeModif: the small modal dialog that changes or deletes the value of
// one leaf of a loaded file. It works on the program-wide node context its
// opener filled and hands the change to the search engine as one precise
// request on the selected node.
#include <QDialog>
#include <functional>
#include <string>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::wb {

class TFNodeModif : public QDialog {
 public:
  Session& session;
  TFNodeModif(Session& session, QWidget* owner);

  void setNewValue(QComboBox* combo, QLineEdit* edit);
  void SubmitModifRequest(const std::string& actionCode);
  // Checks a new value against its element's list of values, or its type
  // and width, from META; false, with the rule named, when it does not fit.
  bool acceptedByItsType(const std::string& value);
  void BtnSaveClick();
  void BtnCloseClick() { close(); }
  void done(int result) override;  // FormCloseQuery: runs on every way out

  // The main window's checks before a change: false drops the request.
  std::function<bool()> noFileLoading;
  std::function<bool()> noFileValidating;

  QLineEdit* EdNodeName = nullptr;
  QLineEdit* EdCurrVal = nullptr;
  QComboBox* CbNewValue = nullptr;
  QLineEdit* EdNewVal = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnClose = nullptr;
  QLabel* StatusPanel1 = nullptr;  // panel 1 of StatusBar1

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void FormShow();
  bool hasLov_ = false;
  std::string lov_;
  // The node as the dialog showed it. The event loop runs on while the dialog
  // is open, and a late redraw of the tree refocuses the last search result
  // through the program-wide context: the request must still be about the
  // node the user saw.
  UAPPTypes::TNodeContext shown_;
};

}  // namespace qv::wb
