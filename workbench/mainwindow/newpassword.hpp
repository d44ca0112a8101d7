#pragma once
// TFNewPassword: asks for a new password twice, and for a login when the
// account is still to be made. It serves the first administrator of a fresh
// installation and the default password that the administrator sets for new
// and reset accounts.
#include <QDialog>
#include <functional>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace qv::wb {

class TFNewPassword : public QDialog {
 public:
  // With `askLogin` the dialog also asks for the login.
  TFNewPassword(QWidget* owner, const QString& title, const QString& explanation, bool askLogin);

  // Runs once the fields passed their checks; false keeps the dialog open
  // with the message.
  std::function<bool(const std::string& login, const std::string& password, std::string& message)>
      onAccept;

  void BtnOkClick();

  QLabel* LbExplanation = nullptr;
  QLabel* LbPasswordRule = nullptr;  // the length a password needs
  QLineEdit* EdLoginCode = nullptr;
  QLineEdit* EdNewPwd = nullptr;
  QLineEdit* EdConfNewPwd = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
};

// A login field as the account dialogs have it: letters forced to upper
// case, at most 50 characters.
void makeLoginField(QLineEdit* edit);
// A password field: at most 50 characters, shown as "*".
void makePasswordField(QLineEdit* edit);
// The dialogs' row of "&OK" (the default button) and "&Cancel" (rejects).
QLayout* okCancelButtons(QDialog* owner, QPushButton*& ok, QPushButton*& cancel);

// At the first start of an installation without an administrator, the
// administrator's login and password are asked for, over the main window.
void askFirstAdministratorIfNone(Session& session, QWidget* mainWindow);

}  // namespace qv::wb
