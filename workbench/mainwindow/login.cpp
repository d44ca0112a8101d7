/*
 * Runs the login and the change of a password in two dialogs. The login dialog finds the account,
 * checks its lock and password, stamps the use, and then accepts the login, offers a change or
 * demands one. Both dialogs go through checkAccountPassword for a known account, so failed tries
 * add up in its row whichever dialog they come from. The login dialog passes its demands on in Tag
 * and EdPasswordTag, set before the change dialog runs; that dialog takes the login from the login
 * dialog's field when shown. A change does not log the user in.
 */
#include "workbench/mainwindow/login.hpp"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/engine/accounts/user_accounts.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/newpassword.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {
namespace {

const char kWrongPassword[] = "The Password is not correct !";
const char kLocked[] =
    "This account is locked after too many failed logins. The administrator can reset its "
    "password.";

// For logins and names only: the ends are trimmed, which would alter a password that begins or
// ends with a space.
std::string text(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

QLabel* headerPanel(QWidget* owner, const QString& caption) {
  auto* header = new QLabel(caption, owner);
  header->setFrameShape(QFrame::StyledPanel);
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  return header;
}

// The account's row, by login, through the engine's table lookup.
std::string accountValue(Session& session, const char* field, const std::string& login) {
  return UDMTAP::GetTableFieldValue(session.DMTAP->Users, field,
                                    "LOGIN = " + quotedFilterValue(login));
}

QMessageBox::StandardButton ask(const QString& question) {
  return showMessageBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No);
}

// Checks a typed password against the account's stored one. The tries are
// the account's own, kept in its row across restarts; a good password clears
// them, the eighth failure locks the account. Answers whether it matched;
// `closeDialog` when the tries are spent.
bool checkAccountPassword(Session& session, QLineEdit* edit, const std::string& login,
                          const std::string& stored, std::string& message, bool& closeDialog) {
  // The count is read from the row, handed to ControlePWD by name, and the value left in it is
  // written back, so a failure survives closing the dialog.
  int tries = UUSers::failedLogins(session, login);
  const bool ok = UUtils::ControlePWD(session, edit, stored, tries, message, kWrongPassword);
  UUSers::setFailedLogins(session, login, ok ? 0 : tries);
  // The limit is passed at 8: a count of 7 after a failure keeps the dialog open, 8 closes it and
  // locks the account.
  closeDialog = !ok && tries > 7;
  if (closeDialog) UUSers::lockAccount(session, login);
  return ok;
}

}  // namespace

// ---- login dialog ----------------------------------------------------------------

TFControle::TFControle(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  guarded("TFControle.FormCreate", [&] {
    setObjectName("TFControle");
    setWindowTitle("Login");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(headerPanel(this, "Login"));
    auto* panel = named(new QFrame(this), "Panel1");
    auto* form = new QFormLayout(panel);
    EdLoginCode = named(new QLineEdit(panel), "EdLoginCode");
    EdPassword = named(new QLineEdit(panel), "EdPassword");
    makeLoginField(EdLoginCode);
    makePasswordField(EdPassword);
    BtnShowPassword = named(new QToolButton(panel), "BtnShowPassword");
    BtnShowPassword->setText("...");
    BtnShowPassword->setToolTip("Show Password");
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(EdPassword);
    passwordRow->addWidget(BtnShowPassword);
    LbChgPwd = named(new QPushButton("Change your password", panel), "LbChgPwd");
    LbChgPwd->setFlat(true);
    LbChgPwd->setCursor(Qt::PointingHandCursor);
    QFont underlined = LbChgPwd->font();
    underlined.setUnderline(true);
    LbChgPwd->setFont(underlined);
    form->addRow("Login", EdLoginCode);
    form->addRow("Password", passwordRow);
    form->addRow("", LbChgPwd);
    QLayout* buttons = okCancelButtons(this, BtnOk, BtnCancel);
    StatusBar = named(new QLabel(this), "StatusBar");
    StatusBar->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(panel);
    outer->addLayout(buttons);
    outer->addWidget(StatusBar);
    // A click on the panel's background acts as OK.
    panel->installEventFilter(this);
    // editingFinished comes on Enter and on loss of focus, so the name lookup also runs when the
    // user tabs on.
    connect(EdLoginCode, &QLineEdit::editingFinished, this, [this] { EdLoginCodeExit(); });
    // The password is readable only while the button is held down.
    connect(BtnShowPassword, &QToolButton::pressed, this,
            [this] { EdPassword->setEchoMode(QLineEdit::Normal); });
    connect(BtnShowPassword, &QToolButton::released, this,
            [this] { EdPassword->setEchoMode(QLineEdit::Password); });
    connect(LbChgPwd, &QPushButton::clicked, this, [this] { LbChgPwdClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  });
}

// Installed on the panel alone. Returning true ends the press here, so it is not handled a second
// time by the panel.
bool TFControle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    BtnOkClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// FormShow hangs on the show event, so each showing starts with an empty password field, not just
// the first.
void TFControle::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFControle::FormShow() {
  guarded("TFControle.FormShow", [&] {
    // The login of the administrator is offered; no password is ever filled in.
    EdLoginCode->setText(QString::fromStdString(UUSers::DefaultLogin(session)));
    EdPassword->clear();
    EdPassword->setEchoMode(QLineEdit::Password);
    StatusBar->clear();
    EdLoginCode->setFocus();
  });
}

void TFControle::EdLoginCodeExit() {
  guarded("TFControle.EdLoginCodeExit", [&] {
    const std::string login = text(EdLoginCode);
    // An empty or unknown login is passed over without a message and leaves the status bar as it
    // was; BtnOkClick is where the user is told.
    if (!UShared::IsDefined(login) || !UUSers::UserLoginExists(session, login)) return;
    StatusBar->setText(QString::fromStdString(accountValue(session, "NAME", login)));
  });
}

// The steps only fill in the message, and it is shown once at the end, after any accept or reject.
// An exception's text arrives the same way through the after handler.
void TFControle::BtnOkClick() {
  std::string message;
  guarded(
      {.label = "TFControle.BtnOkClick", .after = [&](const std::string& what) { message = what; }},
      [&] {
        const std::string login = text(EdLoginCode);
        // Taking the focus from the login field makes it emit editingFinished, which brings the
        // user name in the status bar up to date.
        BtnOk->setFocus();
        if (login.empty()) {
          message = "Mandatory field is missing !";
        } else if (std::string name, stored; UUSers::GetUserInfos(session, session.DMTAP->Users,
                                                                  login, name, stored, message)) {
          bool spent = false;
          // The lock is tested before the password, so even the right password does not open a
          // locked account, and the stored count is not touched.
          if (UUSers::isLocked(session, login)) {
            message = kLocked;
          } else if (!checkAccountPassword(session, EdPassword, login, stored, message, spent)) {
            if (spent) reject();
          } else {
            // Stamped as soon as the password has matched, thus also when the user then declines a
            // demanded change and is not let in.
            StampLastTimeUsed(login);
            std::string pwdId;
            if (!ChangePwdRequired(login, pwdId)) {
              checkPasswordAge(login, message);
            } else if (ask("The current password needs to be changed on first logon.\rWould you "
                           "like "
                           "to change it now? ") == QMessageBox::Yes) {
              if (TFUpdatePwd* change = passwordChangeForm()) {
                // The ID of the row to be replaced has to be in place before exec, because the
                // change dialog compares it in its own OK step. Nothing is accepted here
                // afterwards: the login dialog stays open for the new password.
                change->EdPasswordTag = pwdId;
                change->exec();
              }
            } else {
              reject();
            }
          }
        }
      });
  if (!message.empty()) showMessageBox(QMessageBox::Information, QString::fromStdString(message));
}

// Works out the days left and picks one of three ways. With 99999999 and 5 from GetPwdMaxAge, a
// password made 10 days ago has 99999989 days left, more than 5, and is accepted at once. From 5
// down to 1 day left a change is offered, at 0 or less it is due.
void TFControle::checkPasswordAge(const std::string& login, std::string& message) {
  std::string userId, pwdId, stored, created;
  if (!UUtils::GetUserPassword(session, login, userId, pwdId, stored, created, message)) return;
  // Points the account's row at the password row just read; the other steps here find that row
  // again through the account's PWDID.
  UDMTAP::UpdateTableFieldValue(session.DMTAP->Users, "PWDID", pwdId, "USERID = " + userId);
  int maxAge = 0, warning = 0;
  GetPwdMaxAge(maxAge, warning);
  const QDate made = QDate::fromString(QString::fromStdString(created), "yyyy/MM/dd");
  // A creation date that does not parse counts as age 0, as if the password had been made today.
  const long long age = made.isValid() ? made.daysTo(QDate::currentDate()) : 0;
  const long long remaining = maxAge - age;
  TFUpdatePwd* change = passwordChangeForm();
  if (remaining > warning) {
    StartWizard(login);
  } else if (remaining >= 1) {
    const QString question =
        remaining == 1
            ? QString("Your password will expiry tomorrow.\rWould you like to change it now?")
            : "Your password will expiry in " + QString::number(remaining) +
                  " days.\rWould you like to change it now?";
    // Declining still logs in, since the password is valid for now. After Yes the login is not
    // accepted, whether or not the password was changed.
    if (ask(question) == QMessageBox::Yes && change) change->exec();
    else StartWizard(login);
  } else {
    // Set before the question, so the change dialog's done() finds it. It stays set after a No,
    // and a change dialog opened later by the link is then still a due one.
    if (change) change->Tag = 1;
    if (ask("Your current password has expired.\r Would you like to change it now? ") ==
            QMessageBox::Yes &&
        change)
      change->exec();
  }
}

// The one place that accepts a login. The acting user is set before accept(), so code that runs
// once the dialog has closed already finds it.
void TFControle::StartWizard(const std::string& login) {
  guarded("TFControle.StartWizard", [&] {
    session.accounts.CurrentUserLogin = login;
    accept();
  });
}

bool TFControle::ChangePwdRequired(const std::string& login, std::string& pwdId) {
  const std::string userId = accountValue(session, "USERID", login);
  pwdId = accountValue(session, "PWDID", login);
  // Both IDs go unquoted into filters such as "PWDID = 12", so an undefined one must stop here.
  // The account then counts as needing no change.
  if (!UShared::IsDefined(userId) || !UShared::IsDefined(pwdId)) return false;
  return UDMTAP::GetTableFieldValue(session.DMTAP->PWD_LIST, "CHG_ON_FIRST_LOGON",
                                    "PWDID = " + pwdId) == "Y";
}

void TFControle::StampLastTimeUsed(const std::string& login) {
  const std::string pwdId = accountValue(session, "PWDID", login);
  if (UShared::IsDefined(pwdId))
    UDMTAP::UpdateTableFieldValue(session.DMTAP->PWD_LIST, "LAST_TIME_USED",
                                  UShared::GetNowStampStr(24), "PWDID = " + pwdId);
}

// Fixed values, the same for each account; checkPasswordAge relies on the warning span being
// smaller than the maximum age.
void TFControle::GetPwdMaxAge(int& maxAge, int& warningDays) {
  maxAge = 99999999;
  warningDays = 5;
}

void TFControle::LbChgPwdClick() {
  if (TFUpdatePwd* change = passwordChangeForm()) change->exec();
}

// ---- password change dialog ------------------------------------------------------

TFUpdatePwd::TFUpdatePwd(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  guarded("TFUpdatePwd.FormCreate", [&] {
    setObjectName("TFUpdatePwd");
    setWindowTitle("Modify Password");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(headerPanel(this, "Modify Password"));
    auto* form = new QFormLayout;
    EdLoginCode = named(new QLineEdit(this), "EdLoginCode");
    EdUserName = named(new QLineEdit(this), "EdUserName");
    EdPassword = named(new QLineEdit(this), "EdPassword");
    EdNewPwd = named(new QLineEdit(this), "EdNewPwd");
    EdConfNewPwd = named(new QLineEdit(this), "EdConfNewPwd");
    makeLoginField(EdLoginCode);
    EdUserName->setMaxLength(50);
    for (QLineEdit* e : {EdPassword, EdNewPwd, EdConfNewPwd}) makePasswordField(e);
    form->addRow("Login", EdLoginCode);
    form->addRow("User Name", EdUserName);
    form->addRow("Old Password", EdPassword);
    form->addRow("New Password", EdNewPwd);
    form->addRow("Confirm New Password", EdConfNewPwd);
    QLayout* buttons = okCancelButtons(this, BtnOk, BtnCancel);
    StatusBar = named(new QLabel(this), "StatusBar");
    StatusBar->setFrameShape(QFrame::StyledPanel);
    outer->addLayout(form);
    outer->addLayout(buttons);
    outer->addWidget(StatusBar);
    connect(EdLoginCode, &QLineEdit::editingFinished, this, [this] { EdLoginCodeExit(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  });
}

void TFUpdatePwd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Starts a new attempt: tries and result are cleared, the login is taken over from the login
// dialog. Tag and EdPasswordTag are left alone because the login dialog sets them just before
// exec; clearing them here would lose the demand.
void TFUpdatePwd::FormShow() {
  guarded("TFUpdatePwd.FormShow", [&] {
    tries_ = 0;
    changed_ = false;
    for (QLineEdit* e : {EdPassword, EdNewPwd, EdConfNewPwd}) e->clear();
    TFControle* login = loginForm();
    const std::string typed = login ? text(login->EdLoginCode) : std::string();
    if (typed.empty()) {
      EdLoginCode->setEnabled(true);
      EdLoginCode->clear();
      EdUserName->clear();
      EdLoginCode->setFocus();
    } else if (UUSers::UserLoginExists(session, typed)) {
      EdLoginCode->setText(QString::fromStdString(typed));
      // The login is fixed, so the change applies to the account named in the login dialog. A
      // typed login that does not exist takes neither branch and leaves these fields as they were.
      EdLoginCode->setEnabled(false);
      const QString name = QString::fromStdString(accountValue(session, "NAME", typed));
      EdUserName->setText(name);
      StatusBar->setText(name);
      EdUserName->setFocus();
    }
  });
}

void TFUpdatePwd::EdLoginCodeExit() {
  guarded("TFUpdatePwd.EdLoginCodeExit", [&] {
    const std::string login = text(EdLoginCode);
    if (!UShared::IsDefined(login)) return;
    const QString name = QString::fromStdString(accountValue(session, "NAME", login));
    EdUserName->setText(name);
    StatusBar->setText(name);
  });
}

bool TFUpdatePwd::validateOldPwd(const std::string& login, const std::string& password,
                                 std::string& message) {
  // ControlePWD is given the field, not the text, so the password to be checked has to stand in
  // it.
  EdPassword->setText(QString::fromStdString(password));
  // The lookup's own message goes to notFound and is not shown, so an unknown login is answered
  // through the password check's message.
  std::string name, stored, notFound;
  const bool known =
      UUSers::GetUserInfos(session, session.DMTAP->Users, login, name, stored, notFound);
  bool ok = false, spent = false;
  if (known && UUSers::isLocked(session, login)) {
    message = kLocked;
  } else if (known) {
    ok = checkAccountPassword(session, EdPassword, login, stored, message, spent);
  } else {
    // A login that names no account fails like a wrong password.
    ok = UUtils::ControlePWD(session, EdPassword, "", tries_, message, kWrongPassword);
    // There is no row to count in, so the dialog's own tries_ serves. It is shared with the
    // confirmation mismatches and starts at 0 at each showing.
    spent = !ok && tries_ > 7;
  }
  if (!ok) {
    if (spent) reject();
    EdPassword->setFocus();
  }
  return ok;
}

// The order of the checks decides which message the user gets: missing fields, old password,
// length of the new one, user ID, confirmation, then the update. A step that fails leaves the
// account's password as it is.
void TFUpdatePwd::BtnOkClick() {
  std::string message;
  guarded("TFUpdatePwd.BtnOkClick", [&] {
    const std::string login = text(EdLoginCode), name = text(EdUserName);
    // Passwords are taken as typed, without trimming, so spaces at the ends count.
    const std::string oldPassword = EdPassword->text().toStdString(),
                      newPassword = EdNewPwd->text().toStdString();
    if (oldPassword.empty() || login.empty() || newPassword.empty() ||
        EdConfNewPwd->text().isEmpty()) {
      message = "Mandatory field is missing !";
    } else if (validateOldPwd(login, oldPassword, message) &&
               UUtils::IsPasswordLongEnough(newPassword, message)) {
      const std::string userId = UUSers::UserIdOf(session, login);
      if (!UShared::IsDefined(userId)) {
        message = "Invalid User ID for user login = " + login;
        WriteMsgLog("TFUpdatePwd.BtnOkClick", message);
      } else if (EdConfNewPwd->text() != EdNewPwd->text()) {
        // Raised before the test below: with 7 tries behind it, the next mismatch makes 8 and
        // closes the dialog.
        message = UUtils::FailedTryMessage(++tries_, "Confirmation password mismatch !");
        UUtils::ValidatePassword(EdConfNewPwd);
        if (tries_ > 7) reject();
      } else {
        // Read before UpdateAppUser, so that it names the password row in use before the change.
        const std::string oldPwdId = accountValue(session, "PWDID", login);
        // The owner, who just proved the old password, makes the change.
        if (UUSers::UpdateAppUser(session, "dsInsert", login, userId, login, name,
                                  TPassword::Typed(newPassword),
                                  session.accounts.PasswordReuseAllowed, message)) {
          // Only a change demanded at first login retires the old row here, and only if the
          // account still pointed at that row. One stamp is used for the three dates, so they
          // agree.
          if (!EdPasswordTag.empty() && EdPasswordTag == oldPwdId) {
            const std::string now = UShared::GetNowStampStr(24), row = "PWDID = " + oldPwdId;
            UDMTAP::UpdateTableFieldValue(session.DMTAP->PWD_LIST, "PWD_ACTIVE", "N", row);
            for (const char* f : {"FIRST_TIME_USED", "LAST_TIME_USED", "DISABLE_DATE"})
              UDMTAP::UpdateTableFieldValue(session.DMTAP->PWD_LIST, f, now, row);
          }
          // Read back from the table, so the dialog shows the stored name and not the typed one.
          const QString newName = QString::fromStdString(accountValue(session, "NAME", login));
          EdUserName->setText(newName);
          StatusBar->setText(newName);
          // The new password is typed again to log in; it is never filled in.
          if (TFControle* loginDialog = loginForm()) loginDialog->EdPassword->clear();
          // These must be settled before accept(), which runs done(): with Tag still 1 and
          // changed_ false, a successful change would close the main window.
          Tag = 0;
          changed_ = true;
          // Cleared so that a later change, not demanded by a first login, does not retire a row
          // on account of this one.
          EdPasswordTag.clear();
          accept();
        }
      }
    }
  });
  if (!message.empty()) showMessageBox(QMessageBox::Information, QString::fromStdString(message));
}

// OK, Cancel and Escape all end here. With Tag 1, a Cancel leaves changed_ false and closes the
// main window; after a successful change it stays open.
void TFUpdatePwd::done(int result) {
  // Worked out before the base call, which emits signals whose handlers could alter these members.
  const bool due = Tag == 1 && !changed_;
  QDialog::done(result);
  // An expired password that was not changed ends the workbench.
  if (due)
    if (TFMain* main = mainWindow()) main->close();
}

// The cast also turns a missing form or a plain dialog of that name into nullptr, so callers have
// to test the result.
TFControle* loginForm() { return dynamic_cast<TFControle*>(dialogForm("TFControle")); }
TFUpdatePwd* passwordChangeForm() { return dynamic_cast<TFUpdatePwd*>(dialogForm("TFUpdatePwd")); }

}  // namespace qv::wb
