#pragma once
// The login dialog TFControle checks a login and its password, counts the
// failed tries in the account's row, enforces the change of a default
// password at the first login and the password age; the password change
// dialog TFUpdatePwd checks the old password and gives the account a new one.
#include <QDialog>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv::wb {

class TFControle : public QDialog {
 public:
  Session& session;
  TFControle(Session& session, QWidget* owner);

  void FormShow();
  void EdLoginCodeExit();
  void BtnOkClick();
  // Accepts the login: only now does it become the acting user.
  void StartWizard(const std::string& login);
  bool ChangePwdRequired(const std::string& login, std::string& pwdId);
  void StampLastTimeUsed(const std::string& login);
  static void GetPwdMaxAge(int& maxAge, int& warningDays);
  void LbChgPwdClick();

  QLineEdit* EdLoginCode = nullptr;
  QLineEdit* EdPassword = nullptr;
  QToolButton* BtnShowPassword = nullptr;
  QPushButton* LbChgPwd = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QLabel* StatusBar = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The password's age decides: accepted, a change offered, or a change due.
  void checkPasswordAge(const std::string& login, std::string& message);
};

class TFUpdatePwd : public QDialog {
 public:
  Session& session;
  TFUpdatePwd(Session& session, QWidget* owner);

  void FormShow();
  void EdLoginCodeExit();
  // Checks the typed old password; a failure gives its message.
  bool validateOldPwd(const std::string& login, const std::string& password, std::string& message);
  void BtnOkClick();

  // 1 while the change is due (the password expired): leaving without it ends the workbench.
  int Tag = 0;
  // The PWDID of the password row that a first-login change replaces ("" for none).
  std::string EdPasswordTag;

  QLineEdit* EdLoginCode = nullptr;
  QLineEdit* EdUserName = nullptr;
  QLineEdit* EdPassword = nullptr;
  QLineEdit* EdNewPwd = nullptr;
  QLineEdit* EdConfNewPwd = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QLabel* StatusBar = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;  // FormCloseQuery

 private:
  int tries_ = 0;
  bool changed_ = false;
};

TFControle* loginForm();
TFUpdatePwd* passwordChangeForm();

}  // namespace qv::wb
