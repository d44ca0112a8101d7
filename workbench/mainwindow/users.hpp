#pragma once
// TFUsers ("Cashiers"): the administrator's window of the user accounts. It
// lists them, creates an account with the default password, renames one and
// resets its password to the default password, and sets that password.
#include <QDialog>
#include <memory>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv::wb {

class DBGrid;

class TFUsers : public QDialog {
 public:
  Session& session;
  TFUsers(Session& session, QWidget* owner);
  ~TFUsers() override;

  // Only the administrator opens the window: anyone else logs in first.
  int exec() override;

  void FormShow();
  void BtnQryClick();
  void DisplayUser();
  void DisplayCurrentUser();
  void BtnNewUserClick();
  void BtnEditClick();
  void BtnSaveUserClick();
  void BtnResetPwdClick();
  void BtnDefaultPwdClick();
  void btnClearUserClick();

  // "dsBrowse", "dsEdit", "dsInsert"; empty until an account was shown.
  std::string mode;

  QLabel* PnlHeader = nullptr;
  QPushButton* BtnNewUser = nullptr;
  QPushButton* BtnEdit = nullptr;
  QWidget* DBNAccounts = nullptr;
  QPushButton* BtnClose = nullptr;
  QPushButton* BtnResetPwd = nullptr;
  QPushButton* BtnDefaultPwd = nullptr;
  QGroupBox* GbSearch = nullptr;
  QComboBox* CBKey = nullptr;
  QLineEdit* EdValue = nullptr;
  QPushButton* BtnQry = nullptr;
  QPushButton* btnClearUser = nullptr;
  QTableWidget* dbgCashier = nullptr;
  QFrame* PCashier = nullptr;
  QLineEdit* Edlogin = nullptr;
  QLineEdit* edName = nullptr;
  QPushButton* BtnSaveUser = nullptr;
  QLabel* StatusBarPanels[2] = {nullptr, nullptr};

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // FormCloseQuery

 private:
  void buildControls();
  std::unique_ptr<DBGrid> grid_;
};

TFUsers* usersForm();

}  // namespace qv::wb
