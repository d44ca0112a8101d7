/*
 * Asks for a new password twice, with an optional login, and offers this dialog for the first
 * administrator. The dialog checks only its own fields; storing the account is left to onAccept,
 * which its opener must set before the user presses OK. Every refusal travels back as a message
 * text, shown once at the end of BtnOkClick while the dialog stays open. The field and button
 * helpers at the top are free functions, so other dialogs can build the same parts.
 */
#include "workbench/mainwindow/newpassword.hpp"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/engine/accounts/user_accounts.hpp"
#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

void makeLoginField(QLineEdit* edit) {
  edit->setMaxLength(50);
  // textEdited fires for the user's typing and not for setText, so rewriting the text here does
  // not call this handler again. setText moves the cursor to the end, hence the position saved
  // before and restored after; otherwise a letter typed mid-word would throw the cursor to the
  // end.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const int at = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(at);
  });
}

void makePasswordField(QLineEdit* edit) {
  edit->setMaxLength(50);
  edit->setEchoMode(QLineEdit::Password);
}

// Sets both button pointers through its reference parameters, so the caller can connect OK after
// the call; only Cancel is connected here. The returned row has no parent until the caller adds it
// to a layout.
QLayout* okCancelButtons(QDialog* owner, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  ok = named(new QPushButton("&OK", owner), "BtnOk");
  cancel = named(new QPushButton("&Cancel", owner), "BtnCancel");
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, owner, &QDialog::reject);
  return row;
}

TFNewPassword::TFNewPassword(QWidget* owner, const QString& title, const QString& explanation,
                             bool askLogin)
    : QDialog(owner) {
  setObjectName("TFNewPassword");
  setWindowTitle(title);
  auto* outer = new QVBoxLayout(this);
  LbExplanation = named(new QLabel(explanation, this), "LbExplanation");
  LbExplanation->setWordWrap(true);
  auto* form = new QFormLayout;
  EdLoginCode = named(new QLineEdit(this), "EdLoginCode");
  EdNewPwd = named(new QLineEdit(this), "EdNewPwd");
  EdConfNewPwd = named(new QLineEdit(this), "EdConfNewPwd");
  makeLoginField(EdLoginCode);
  makePasswordField(EdNewPwd);
  makePasswordField(EdConfNewPwd);
  if (askLogin) form->addRow("Login", EdLoginCode);
  else EdLoginCode->hide();
  form->addRow("New Password", EdNewPwd);
  form->addRow("Confirm New Password", EdConfNewPwd);
  // The length rule is known before the first try, not learnt from a refusal.
  LbPasswordRule = named(new QLabel(QString::fromStdString(UMessages::LoadResString(64271)), this),
                         "LbPasswordRule");
  outer->addWidget(LbExplanation);
  outer->addLayout(form);
  outer->addWidget(LbPasswordRule);
  outer->addLayout(okCancelButtons(this, BtnOk, BtnCancel));
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

// The checks run in a chain, and the first that fails sets the message: empty field, mismatch,
// password length, then onAccept. The login is trimmed, so one of blanks only counts as missing,
// while the password is taken exactly as typed.
void TFNewPassword::BtnOkClick() {
  std::string message;
  guarded("TFNewPassword.BtnOkClick", [&] {
    const std::string login = EdLoginCode->text().trimmed().toStdString();
    const std::string password = EdNewPwd->text().toStdString();
    // The message names the first empty field, in the order they are shown.
    const char* missing = !EdLoginCode->isHidden() && login.empty() ? "Login"
                          : password.empty()                        ? "New Password"
                          : EdConfNewPwd->text().isEmpty()          ? "Confirm New Password"
                                                                    : nullptr;
    if (missing)
      message = std::string("Mandatory field is missing !\nPlease enter the ") + missing + ".";
    else if (EdConfNewPwd->text() != EdNewPwd->text()) message = "Confirmation password mismatch !";
    else if (UUtils::IsPasswordLongEnough(password, message) && onAccept &&
             onAccept(login, password, message))
      accept();
  });
  if (!message.empty()) showMessageBox(QMessageBox::Warning, QString::fromStdString(message));
}

void askFirstAdministratorIfNone(Session& session, QWidget* mainWindow) {
  guarded("TFNewPassword.askFirstAdministrator", [&] {
    auto* main = dynamic_cast<TFMain*>(mainWindow);
    if (!main || !session.window.environmentReady || !session.DMTAP ||
        !session.DMTAP->Users.active())
      return;
    const UUSers::AdministratorCheck check = UUSers::checkAdministrator(session);
    if (!check.message.empty())
      showMessageBox(QMessageBox::Warning, QString::fromStdString(check.message));
    if (!check.offerFirst) return;
    auto* dialog = new TFNewPassword(main, "Administrator",
                                     "No administrator account exists yet. Choose the login and "
                                     "the password of the administrator, "
                                     "who keeps the user accounts.",
                                     true);
    dialog->setObjectName("TFFirstAdministrator");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and the callback runs later, so the captured session must outlive the
    // dialog. The dialog is on the heap and deletes itself on close for the same reason.
    dialog->onAccept = [&session](const std::string& login, const std::string& password,
                                  std::string& message) {
      return UUSers::CreateAdministrator(session, login, password, message);
    };
    dialog->open();
  });
}

}  // namespace qv::wb
