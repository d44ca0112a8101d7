/*
 * Lets the administrator list, add, rename and reset user accounts in a modal dialog. Showing it
 * runs FormShow, BtnQryClick and DisplayUser in turn, which reopen the session's Users dataset,
 * fill the grid and copy the current record into the edit fields. The dataset's cursor is shared
 * by the grid, the navigator and the buttons, so whatever moves it must also refill the fields.
 * The string mode decides what Save does: New and Edit set it, and DisplayCurrentUser puts it back
 * to browsing. Both Save and the password reset write through UUSers::SaveUserData, and closing
 * writes the tables back to their files.
 */
#include "workbench/mainwindow/users.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "workbench/engine/accounts/user_accounts.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/login.hpp"
#include "workbench/mainwindow/newpassword.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/widgets/dbgrid.hpp"

namespace qv::wb {
namespace {

const char kAdministratorOnly[] = "Only the administrator opens the users window.";
const char kNoDefaultPassword[] =
    "No default password is set. Press \"Default Password\" to set it.";

// Asks again on each call, because the current login can change while the login form is open.
bool administratorActs(Session& session) {
  return UUSers::isAdministrator(session, session.accounts.CurrentUserLogin);
}

QString cut(const QString& text, int length) { return text.left(length); }

// An empty text shows no box, so callers can pass their message whether or not something was
// reported.
void tell(const std::string& message) {
  if (!message.empty()) showMessageBox(QMessageBox::Information, QString::fromStdString(message));
}

}  // namespace

TFUsers::TFUsers(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  guarded("TFUsers.FormCreate", [&] {
    setObjectName("TFUsers");
    setWindowTitle("Cashiers");
    buildControls();
  });
}

// Defined here because the header only forward-declares DBGrid, and destroying the unique_ptr
// needs the complete type.
TFUsers::~TFUsers() = default;

void TFUsers::buildControls() {
  auto* outer = new QVBoxLayout(this);
  PnlHeader = named(new QLabel("Users", this), "PnlHeader");
  PnlHeader->setFrameShape(QFrame::StyledPanel);
  auto* tools = new QHBoxLayout;
  BtnNewUser = named(new QPushButton("&New", this), "BtnNewUser");
  BtnNewUser->setToolTip("New");
  BtnEdit = named(new QPushButton("&Edit", this), "BtnEdit");
  BtnEdit->setToolTip("Edit");
  // The fields are refilled explicitly because the grid signals only a change of cell. When the
  // row stays the same, this call alone refills them and returns mode to browsing.
  DBNAccounts = makeDBNavigator("DBNAccounts", [this](const std::string& button) {
    ClientDataSet& users = session.DMTAP->Users;
    if (!users.active() || users.isEmpty()) return;
    navigateDataSet(users, button);
    grid_->showCurrentRow();
    DisplayCurrentUser();
  });
  // makeDBNavigator returns a bar without a parent; from here on the dialog owns it.
  DBNAccounts->setParent(this);
  // The buttons are found by the object names that makeDBNavigator gave them.
  for (const char* hidden : {"nbFirst", "nbLast"})
    if (QWidget* b = DBNAccounts->findChild<QWidget*>(hidden)) b->hide();
  if (QWidget* b = DBNAccounts->findChild<QWidget*>("nbPrior")) b->setToolTip("Prior record");
  if (QWidget* b = DBNAccounts->findChild<QWidget*>("nbNext")) b->setToolTip("Next record");
  BtnClose = named(new QPushButton("&Close", this), "BtnClose");
  BtnClose->setToolTip("Close");
  BtnResetPwd = named(new QPushButton("Reset &Password", this), "BtnResetPwd");
  BtnDefaultPwd = named(new QPushButton("De&fault Password", this), "BtnDefaultPwd");
  BtnDefaultPwd->setToolTip("The password of new and reset accounts");
  for (QWidget* w : std::initializer_list<QWidget*>{BtnNewUser, BtnEdit, DBNAccounts, BtnClose,
                                                    BtnResetPwd, BtnDefaultPwd})
    tools->addWidget(w);

  GbSearch = named(new QGroupBox("Search By", this), "GbSearch");
  auto* search = new QFormLayout(GbSearch);
  CBKey = named(new QComboBox(GbSearch), "CBKey");
  CBKey->addItems({"Account", "Description"});
  EdValue = named(new QLineEdit(GbSearch), "EdValue");
  BtnQry = named(new QPushButton("...", GbSearch), "BtnQry");
  BtnQry->setToolTip("Display");
  btnClearUser = named(new QPushButton("Clea&r", GbSearch), "btnClearUser");
  search->addRow("Key", CBKey);
  search->addRow("Value", EdValue);
  search->addRow(BtnQry, btnClearUser);
  GbSearch->hide();
  GbSearch->setEnabled(false);

  dbgCashier = named(new QTableWidget(this), "dbgCashier");
  dbgCashier->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without a data module the grid gets a null source and can show column titles only.
  grid_ = std::make_unique<DBGrid>(
      dbgCashier, session.DMTAP ? &session.DMTAP->UsersDS : nullptr,
      std::vector<DBGridColumn>{{"LOGIN", "Login", 200}, {"NAME", "Name", 200}});
  PCashier = named(new QFrame(this), "PCashier");
  PCashier->setFrameShape(QFrame::StyledPanel);
  auto* edit = new QFormLayout(PCashier);
  Edlogin = named(new QLineEdit(PCashier), "Edlogin");
  makeLoginField(Edlogin);
  // The login field stays locked until New enables it.
  Edlogin->setEnabled(false);
  edName = named(new QLineEdit(PCashier), "edName");
  BtnSaveUser = named(new QPushButton("&Save", PCashier), "BtnSaveUser");
  // Return in an edit field presses Save.
  BtnSaveUser->setDefault(true);
  edit->addRow("Login", Edlogin);
  edit->addRow("Name", edName);
  edit->addRow("", BtnSaveUser);

  auto* status = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    StatusBarPanels[i] = new QLabel(this);
    StatusBarPanels[i]->setFrameShape(QFrame::StyledPanel);
    StatusBarPanels[i]->setMinimumWidth(i == 0 ? 200 : 300);
    status->addWidget(StatusBarPanels[i]);
  }
  outer->addWidget(PnlHeader);
  outer->addLayout(tools);
  outer->addWidget(GbSearch);
  outer->addWidget(dbgCashier);
  outer->addWidget(PCashier);
  outer->addLayout(status);

  // A click on the row that is already current changes no cell, so currentCellChanged stays
  // silent. Handling the click as well lets the user drop an unfinished New or Edit by clicking
  // the same row.
  auto showClicked = [this](int row, int) {
    grid_->moveToRow(row);
    DisplayCurrentUser();
  };
  connect(dbgCashier, &QTableWidget::cellClicked, this, showClicked);
  connect(dbgCashier, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previous, int) {
            // Row -1 comes when refresh() empties the table, and an equal previous row means only
            // the column changed; both are skipped. The dataset moves before the fields are read,
            // and they are refilled only if the record was reached.
            if (row >= 0 && row != previous && grid_->moveToRow(row)) DisplayCurrentUser();
          });
  connect(BtnNewUser, &QPushButton::clicked, this, [this] { BtnNewUserClick(); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
  connect(BtnSaveUser, &QPushButton::clicked, this, [this] { BtnSaveUserClick(); });
  connect(BtnResetPwd, &QPushButton::clicked, this, [this] { BtnResetPwdClick(); });
  connect(BtnDefaultPwd, &QPushButton::clicked, this, [this] { BtnDefaultPwdClick(); });
  connect(BtnQry, &QPushButton::clicked, this, [this] { BtnQryClick(); });
  connect(EdValue, &QLineEdit::editingFinished, this, [this] { BtnQryClick(); });
  connect(btnClearUser, &QPushButton::clicked, this, [this] { btnClearUserClick(); });
  // reject() ends in done(), so closing this way also saves the tables.
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives one chance to log in. The test is repeated afterwards because the login may have been
// cancelled or made by another user; in that case the window is not shown and the caller gets
// Rejected.
int TFUsers::exec() {
  if (!administratorActs(session)) {
    if (TFControle* login = loginForm()) login->exec();
    if (!administratorActs(session)) {
      tell(kAdministratorOnly);
      return QDialog::Rejected;
    }
  }
  return QDialog::exec();
}

void TFUsers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // However the window was opened, it shows nothing to anyone but the administrator.
  if (!administratorActs(session)) {
    // Closing waits for the next turn of the event loop, since the dialog is still in the middle
    // of being shown. With the dialog as context, the timer does nothing once the dialog is
    // destroyed.
    QTimer::singleShot(0, this, [this] { reject(); });
    return;
  }
  FormShow();
}

void TFUsers::FormShow() {
  guarded("TFUsers.FormShow", [&] { BtnQryClick(); });
}

void TFUsers::BtnQryClick() {
  guarded("TFUsers.BtnQryClick", [&] { DisplayUser(); });
}

void TFUsers::DisplayUser() {
  guarded("TFUsers.DisplayUser", [&] {
    ClientDataSet& users = session.DMTAP->Users;
    // Opened again from its file, as the other dialogs left it.
    users.close();
    users.open();
    // Must come before refresh(), which keeps the dataset's current record and makes its row
    // current in the grid.
    users.first();
    grid_->refresh();
    // With no accounts, the fields, mode and status panel stay as they were.
    if (!users.isEmpty()) DisplayCurrentUser();
  });
}

// Copies the current record into the edit fields and ends any New or Edit in progress, so text
// typed but not saved is lost. Without a record the fields keep their text, but mode and the count
// are still set.
void TFUsers::DisplayCurrentUser() {
  guarded("TFUsers.DisplayCurrentUser", [&] {
    ClientDataSet& users = session.DMTAP->Users;
    if (users.active() && !users.isEmpty()) {
      Edlogin->setText(QString::fromStdString(users.fieldByName("LOGIN").asString()));
      edName->setText(QString::fromStdString(users.fieldByName("NAME").asString()));
    }
    mode = "dsBrowse";
    StatusBarPanels[0]->setText(QString::fromStdString(UMessages::LoadResString(64268)) +
                                QString::number(users.active() ? users.recordCount() : 0));
  });
}

// Only prepares the fields; the dataset gets no new record before Save. Moving to another row in
// between ends the insert through DisplayCurrentUser.
void TFUsers::BtnNewUserClick() {
  guarded("TFUsers.BtnNewUserClick", [&] {
    for (QWidget* w : std::initializer_list<QWidget*>{PCashier, Edlogin, edName})
      w->setEnabled(true);
    Edlogin->clear();
    edName->clear();
    Edlogin->setFocus();
    mode = "dsInsert";
  });
}

// The fields already hold the current record from DisplayCurrentUser, so only the panel and mode
// need to change. Without a record there is nothing to edit and mode stays as it is.
void TFUsers::BtnEditClick() {
  guarded("TFUsers.BtnEditClick", [&] {
    if (!session.DMTAP->Users.active() || session.DMTAP->Users.isEmpty()) return;
    PCashier->setEnabled(true);
    mode = "dsEdit";
  });
}

// The two texts are collected inside the guarded block and shown after it, when the list has
// already been reloaded.
void TFUsers::BtnSaveUserClick() {
  std::string message, notice;
  guarded("TFUsers.BtnSaveUserClick", [&] {
    // The login is cut before it is trimmed, so leading blanks count towards the 50 characters:
    // two blanks and 50 letters leave 48 letters. A typed " anna " becomes "ANNA".
    const std::string login = cut(Edlogin->text(), 50).trimmed().toUpper().toStdString();
    std::string name = cut(edName->text().trimmed(), 50).toUpper().toStdString();
    // An account without a name takes its login as name.
    if (name.empty()) name = login;
    // While browsing nothing is written; the message tells the user to press Edit or New,
    // depending on whether the login exists.
    if (mode == "dsBrowse") {
      message =
          UUSers::UserLoginExists(session, login)
              ? "'" + login + "' already exists. \r\rPress \"Edit\" button to modify the user."
              : "Press \"New\" button to create new user.";
      return;
    }
    const TPassword password = TPassword::Default(session);
    std::string userId;
    if (UUSers::SaveUserData(session, mode, session.accounts.CurrentUserLogin, login, name,
                             password, userId, message)) {
      // Must be fetched before BtnQryClick, because reloading the list sets mode back to
      // "dsBrowse" and the notice depends on the mode that was saved.
      notice = UUSers::UserPasswordNotice(session, userId, mode);
      EdValue->setText(QString::fromStdString(login));
      BtnQryClick();
    } else if (message.empty()) {
      // A failure without a reason gets a general text. "Invalid Password" is replaced only when
      // no default password is defined, so that the user is sent to the button that sets one.
      message = "Transaction failed";
    } else if (message == "Invalid Password" && !password.defined()) {
      message = kNoDefaultPassword;
    }
  });
  tell(notice);
  tell(message);
}

void TFUsers::BtnResetPwdClick() {
  ClientDataSet& users = session.DMTAP->Users;
  if (!users.active() || users.isEmpty()) return;
  // Login and name come from the dataset, not from the edit fields, so text typed but not saved
  // does not get written along with the reset.
  const std::string login = users.fieldByName("LOGIN").asString();
  const std::string name = users.fieldByName("NAME").asString();
  const QString question =
      QString::fromStdString(login) +
      ": You are about to reset the password of the select user. \r\r Click Yes to confirm?";
  if (showMessageBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes)
    return;
  // Read only after the user confirmed; without a default password the account is left untouched.
  const TPassword password = TPassword::Default(session);
  if (!password.defined()) {
    tell(kNoDefaultPassword);
    return;
  }
  std::string userId, message;
  // The mode is passed as a fixed "dsEdit", so a reset works the same whether the window is
  // browsing, editing or inserting.
  if (UUSers::SaveUserData(session, "dsEdit", session.accounts.CurrentUserLogin, login, name,
                           password, userId, message))
    tell(UUSers::UserPasswordNotice(session, userId, "dsEdit"));
}

void TFUsers::BtnDefaultPwdClick() {
  TFNewPassword dialog(
      this, "Default Password",
      "The password that new accounts and reset accounts get. Each account must change it at "
      "its first login.",
      false);
  // The first argument is not needed here. The result and the message of setDefaultPassword go
  // back to the dialog that called.
  dialog.onAccept = [this](const std::string&, const std::string& password, std::string& message) {
    return UUSers::setDefaultPassword(session, password, message);
  };
  dialog.exec();
}

void TFUsers::btnClearUserClick() {
  EdValue->clear();
  EdValue->setFocus();
}

// Accepting and rejecting both end here, so each way of closing the dialog saves. Tables that are
// not open or have no file name are skipped.
void TFUsers::done(int result) {
  guarded("TFUsers.FormCloseQuery", [&] {
    for (ClientDataSet* table : {&session.DMTAP->Users, &session.DMTAP->PWD_LIST})
      if (table->active() && !table->fileName().empty()) table->saveToFile(table->fileName());
    EdValue->clear();
  });
  // Comes last because it hides the window and ends exec().
  QDialog::done(result);
}

// Null when no such form exists or the form of that name has another type.
TFUsers* usersForm() { return dynamic_cast<TFUsers*>(dialogForm("TFUsers")); }

}  // namespace qv::wb
