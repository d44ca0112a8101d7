// User accounts over the main window: the first administrator of a fresh
// installation, the users window that only the administrator opens, the
// default password, failed logins kept across a restart with the lock-out
// after the eighth, and the forced change of a default password.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/accounts/user_accounts.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/login.hpp"
#include "workbench/mainwindow/newpassword.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/users.hpp"
#include "workbench/widgets/dbgrid.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

// All three have 14 characters, above the minimum of 10, and none is part of another, so a search
// for one cannot hit a different one.
const std::string kAdminPassword = "Admin-Secret-1";
const std::string kDefaultPassword = "Welcome-2-Desk";
const std::string kNewPassword = "My-Own-Pass-77";

// The fixture of these tests. `answer` is what message boxes get as their reply and `boxes`
// collects their texts; a test sets the first before the step that asks and clears the second
// before the step it checks.
struct Accounts : MainWindow {
  void SetUp() override {
    MainWindow::SetUp();
    // Cleared before start(), so the window comes up with nobody logged in, whatever ran earlier.
    session.accounts = TAccountValues{};
    answer = QMessageBox::Yes;
    start();
  }
  void TearDown() override {
    session.accounts = TAccountValues{};
    MainWindow::TearDown();
  }
  // A second start of the workbench on the same data folder.
  void restart(bool closeQuestion = true) {
    // The window goes before the tables it shows. The old TDMTAP is reset explicitly because the
    // assignment alone would build the new one while the old still exists; this way the new one
    // depends only on what was saved.
    main.reset();
    session.DMTAP.reset();
    session.DMTAP = std::make_unique<TDMTAP>();
    session.accounts = TAccountValues{};
    start();
    if (closeQuestion) closeFirstAdministratorQuestion();
  }
  TFNewPassword* firstAdministratorQuestion() {
    // Looked up by object name, as the same dialog class also serves to set the default password.
    // Null means the question is not there.
    return main->findChild<TFNewPassword*>("TFFirstAdministrator");
  }
  void closeFirstAdministratorQuestion() {
    if (TFNewPassword* q = firstAdministratorQuestion()) q->reject();
    // Lets the work that closing the dialog has queued finish before the test goes on.
    runPostedEvents();
  }
  // The administrator, the default password and one clerk with it.
  void prepareAccounts() {
    // The order matters: the clerk takes the default password, so that must be set first. An
    // ASSERT that fails here leaves only this helper, not the calling test.
    std::string message, id;
    ASSERT_TRUE(UUSers::CreateAdministrator(session, "ADMIN", kAdminPassword, message)) << message;
    ASSERT_TRUE(UUSers::setDefaultPassword(session, kDefaultPassword, message)) << message;
    ASSERT_TRUE(UUSers::AddAppNewUser(session, "ADMIN", "CLERK", "CLERK",
                                      TPassword::Default(session), id, message))
        << message;
    // SetUp started the window before any account existed, so the question is still open at this
    // point.
    closeFirstAdministratorQuestion();
  }
  // Types a login into the login dialog (shown, not modal) and presses OK.
  TFControle* logIn(const std::string& login, const std::string& password) {
    // The click runs the whole login before it returns, including any dialog it opens, so a
    // whenModal for such a dialog must be set up before this call. The dialog is returned for its
    // state and result to be checked.
    TFControle* dialog = loginForm();
    if (!dialog->isVisible()) dialog->show();
    dialog->EdLoginCode->setText(QString::fromStdString(login));
    dialog->EdPassword->setText(QString::fromStdString(password));
    dialog->BtnOk->click();
    return dialog;
  }
  int rowCount(qv::ClientDataSet& table, const std::string& filter) {
    return UDMTAP::GetTableRecordCount(table, filter);
  }
  // Reads the active row only: a changed password leaves its old row in the table with PWD_ACTIVE
  // 'N', and without the filter that row could answer.
  std::string passwordField(const std::string& login, const char* field) {
    return UDMTAP::GetTableFieldValue(
        session.DMTAP->PWD_LIST, field,
        "USERID = " + UUSers::UserIdOf(session, login) + " And PWD_ACTIVE = 'Y'");
  }
  // No message box ever showed one of these passwords.
  void expectNoPasswordShown() {
    // Searches what `boxes` holds at the time of the call, so texts removed by an earlier clear
    // are not covered.
    for (const QString& box : boxes)
      for (const std::string& p : {kAdminPassword, kDefaultPassword, kNewPassword})
        EXPECT_FALSE(box.contains(QString::fromStdString(p))) << box.toStdString();
  }
};

// Fills and confirms the next modal dialog of this type when it opens.
template <typename D, typename F>
void whenModal(F&& fill) {
  // The zero timer fires on the next turn of an event loop, which is the one the modal dialog runs
  // in exec(). Call this right before the step that opens the dialog. It works once, and does
  // nothing if the active modal widget is of another type.
  QTimer::singleShot(0, [fill] {
    if (auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget())) fill(dialog);
  });
}

}  // namespace

// Goes through each refusal, then one accepted entry, then a restart, to show that the question
// comes back neither after the answer nor at the next start.
TEST_F(Accounts, FirstStartAsksForTheAdministratorOnce) {
  TFNewPassword* question = firstAdministratorQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->isVisible());
  // The length rule stands in the dialog before any try.
  EXPECT_TRUE(question->LbPasswordRule->isVisible());
  EXPECT_EQ(question->LbPasswordRule->text(), "The password length is at least 10 characters");
  // Each row breaks one rule and keeps the rest valid, so the message names the rule that refused
  // it. "short" is typed twice to match, leaving its length of 5 as the only fault.
  struct Case {
    const char *login, *password, *confirmation, *message;
  } refused[] = {
      {"", "Admin-Secret-1", "Admin-Secret-1",
       "Mandatory field is missing !\nPlease enter the Login."},
      {"ADMIN", "", "Admin-Secret-1",
       "Mandatory field is missing !\nPlease enter the New Password."},
      {"ADMIN", "Admin-Secret-1", "",
       "Mandatory field is missing !\nPlease enter the Confirm New Password."},
      {"ADMIN", "short", "short", "The password length is at least 10 characters"},
      {"ADMIN", "Admin-Secret-1", "Admin-Secret-2", "Confirmation password mismatch !"},
      {"ADM IN", "Admin-Secret-1", "Admin-Secret-1",
       "Invalid space character in user login code. Expected is one-word login !"},
  };
  // Typed as a user types, and Enter in the last field: OK is the default button.
  auto type = [](QLineEdit* edit, const char* text) {
    // Select all and delete, so the previous row's text is gone. With an empty text nothing is
    // typed and the field stays empty, as the mandatory-field rows need.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    boxes.clear();
    type(question->EdLoginCode, c.login);
    type(question->EdNewPwd, c.password);
    type(question->EdConfNewPwd, c.confirmation);
    QTest::keyClick(question->EdConfNewPwd, Qt::Key_Return);
    // Exactly one box: a refusal stops at the first broken rule, and the dialog stays open for
    // another try.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), c.message);
    EXPECT_TRUE(question->isVisible());
  }
  // Typed in lower case on purpose; the checks below expect the login as "ADMIN".
  question->EdLoginCode->setText("admin");
  question->EdNewPwd->setText(QString::fromStdString(kAdminPassword));
  question->EdConfNewPwd->setText(QString::fromStdString(kAdminPassword));
  boxes.clear();
  question->BtnOk->click();
  runPostedEvents();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(firstAdministratorQuestion(), nullptr);
  EXPECT_EQ(UUSers::DefaultLogin(session), "ADMIN");
  EXPECT_TRUE(UUSers::isAdministrator(session, "ADMIN"));
  // The chosen password is kept in its one-way form only, and needs no change.
  EXPECT_TRUE(UUtils::IsHashedPassword(passwordField("ADMIN", "PASSWORD")));
  // The administrator chose this password personally, unlike an account that is given the default
  // one.
  EXPECT_EQ(passwordField("ADMIN", "CHG_ON_FIRST_LOGON"), "N");
  for (const char* table : {"users.xml", "pwd_list.xml"})
    EXPECT_EQ(readFile(dataFolder() / "db" / table).find(kAdminPassword), std::string::npos);
  // Nobody is logged in by creating the account.
  EXPECT_EQ(session.accounts.CurrentUserLogin, "");
  // Passes false so that restart does not close the question itself, which would make the next
  // check pass for the wrong reason.
  restart(false);
  EXPECT_EQ(firstAdministratorQuestion(), nullptr);
  // Keys after a restart follow the largest one the tables hold.
  std::string id, message;
  ASSERT_TRUE(UUSers::AddAppNewUser(session, "ADMIN", "CLERK", "CLERK",
                                    TPassword::Typed(kNewPassword), id, message));
  // The administrator is the only account before this, so the next key is 2. A counter that began
  // again after the restart would not give it.
  EXPECT_EQ(id, "2");
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "PWDID", "LOGIN = 'CLERK'"), "2");
}

// A start after db/Preferences.xml could not be read (cut, empty, binary,
// another root, missing) is no fresh installation while accounts exist:
// nobody is offered the administrator's place, the account the others were
// made by is the administrator again, and the user is told. A missing
// users.xml beside pwd_list.xml is a damaged installation, said as such,
// and no administrator is made.
TEST_F(Accounts, ADamagedSettingOrAccountsTableMakesNoNewAdministrator) {
  prepareAccounts();
  const fs::path db = dataFolder() / "db";
  const fs::path kept = root / "kept db";
  // The undamaged tables are kept outside the data folder, and each case below starts from this
  // copy.
  fs::copy(db, kept, fs::copy_options::recursive);
  struct Case {
    const char* what;
    const char* file;
    // Gets the path of the file to spoil. The binary case passes its length of 10 explicitly,
    // because its first byte is zero and a plain C string would end there, leaving the file empty
    // like the case before it.
    std::function<void(const fs::path&)> damage;
    const char* told;  // what the box says
    // True where the accounts survive and ADMIN can be found again; false where users.xml itself
    // is gone.
    bool administratorBack;
  } cases[] = {
      {"cut", "Preferences.xml",
       [](const fs::path& p) {
         const std::string text = readFile(p);
         writeFile(p, text.substr(0, text.size() / 2));
       },
       "ADMIN, the account the others were made by, is the administrator again.", true},
      {"empty", "Preferences.xml", [](const fs::path& p) { writeFile(p, ""); },
       "ADMIN, the account the others were made by, is the administrator again.", true},
      {"binary", "Preferences.xml",
       [](const fs::path& p) { writeFile(p, std::string("\x00\x01\xFF\xFE<DATA\x00", 10)); },
       "ADMIN, the account the others were made by, is the administrator again.", true},
      {"another root", "Preferences.xml",
       [](const fs::path& p) { writeFile(p, "<setup><firstRun>N</firstRun></setup>"); },
       "ADMIN, the account the others were made by, is the administrator again.", true},
      {"missing", "Preferences.xml", [](const fs::path& p) { fs::remove(p); },
       "ADMIN, the account the others were made by, is the administrator again.", true},
      {"missing", "users.xml", [](const fs::path& p) { fs::remove(p); },
       "The installation is damaged: no administrator is made.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.what);
    // Removed completely before the copy: fs::copy without an overwrite option fails on files that
    // already exist, and files from the previous case must not stay.
    fs::remove_all(db);
    fs::copy(kept, db, fs::copy_options::recursive);
    c.damage(db / c.file);
    boxes.clear();
    // The question must stay open if it appears, since its absence is what the next check proves.
    restart(false);
    EXPECT_EQ(firstAdministratorQuestion(), nullptr)
        << "nobody is offered the administrator's place";
    // The start may show more than one box, so the texts are joined and the expected sentence is
    // searched for in all of them.
    const std::string said = [&] {
      std::string all;
      for (const QString& b : boxes) all += b.toStdString() + "|";
      return all;
    }();
    EXPECT_NE(said.find(c.told), std::string::npos) << said;
    EXPECT_EQ(UUSers::isAdministrator(session, "ADMIN"), c.administratorBack);
    EXPECT_FALSE(UUSers::isAdministrator(session, "CLERK"));
    if (!c.administratorBack) {
      // Preferences.xml is intact in this case, so the administrator's login is still known
      // although the users table has no rows.
      EXPECT_EQ(rowCount(session.DMTAP->Users, ""), 0) << "no account is made";
      EXPECT_EQ(UUSers::DefaultLogin(session), "ADMIN") << "the setting stays as it was";
    }
  }
}

TEST_F(Accounts, OnlyTheAdministratorOpensTheUsersWindow) {
  prepareAccounts();
  TFUsers* users = usersForm();
  ASSERT_NE(users, nullptr);
  users->show();
  runPostedEvents();
  // With nobody logged in, show() alone must not bring up the window.
  EXPECT_FALSE(users->isVisible());
  // Asked to open, the window asks for a login first; a clerk is not let in.
  whenModal<TFControle>([](TFControle* login) {
    login->EdLoginCode->setText("CLERK");
    login->EdPassword->setText(QString::fromStdString(kDefaultPassword));
    login->BtnOk->click();  // the first-login change is asked: answered No
  });
  // The clerk still has the default password, so the login asks for a change. The answer No ends
  // that login, and exec() is rejected with nobody logged in.
  answer = QMessageBox::No;
  EXPECT_EQ(users->exec(), QDialog::Rejected);
  EXPECT_EQ(boxes.back(), "Only the administrator opens the users window.");
  EXPECT_EQ(session.accounts.CurrentUserLogin, "");
  // The administrator is.
  answer = QMessageBox::Yes;
  logIn("ADMIN", kAdminPassword);
  EXPECT_FALSE(loginForm()->isVisible());
  EXPECT_EQ(session.accounts.CurrentUserLogin, "ADMIN");
  users->show();
  runPostedEvents();
  EXPECT_TRUE(users->isVisible());
  // The two rows are ADMIN and CLERK.
  EXPECT_EQ(users->dbgCashier->rowCount(), 2);
  EXPECT_EQ(users->mode, "dsBrowse");
  users->hide();
  expectNoPasswordShown();
}

TEST_F(Accounts, NewAccountsGetTheDefaultPasswordToChange) {
  std::string message;
  // Creates the administrator alone instead of calling prepareAccounts, because the first part
  // needs an installation without a default password.
  ASSERT_TRUE(UUSers::CreateAdministrator(session, "ADMIN", kAdminPassword, message));
  closeFirstAdministratorQuestion();
  logIn("ADMIN", kAdminPassword);
  TFUsers* users = usersForm();
  users->show();
  runPostedEvents();
  // Enters an account as the user would. The boxes are cleared just before saving, so that
  // afterwards they hold only what the save said.
  auto enter = [&](const char* login, const char* name) {
    users->BtnNewUser->click();
    users->Edlogin->setText(login);
    users->edName->setText(name);
    boxes.clear();
    users->BtnSaveUser->click();
  };
  enter("clerk", "Desk clerk");
  EXPECT_EQ(boxes, std::vector<QString>{
                       "No default password is set. Press \"Default Password\" to set it."});
  EXPECT_FALSE(UUSers::UserLoginExists(session, "CLERK"));

  // Set up before the click on BtnDefaultPwd, which does not return until its dialog is closed.
  whenModal<TFNewPassword>([](TFNewPassword* d) {
    d->EdNewPwd->setText(QString::fromStdString(kDefaultPassword));
    d->EdConfNewPwd->setText(QString::fromStdString(kDefaultPassword));
    d->BtnOk->click();
  });
  users->BtnDefaultPwd->click();
  ASSERT_FALSE(UUSers::DefaultPasswordStoredForm(session).empty());
  EXPECT_EQ(readFile(dataFolder() / "db" / "Preferences.xml").find(kDefaultPassword),
            std::string::npos);

  // The same entry that was refused above now succeeds, so the default password was the only thing
  // missing.
  enter("clerk", "Desk clerk");
  EXPECT_EQ(boxes,
            std::vector<QString>{
                "The account has the default password. It must be changed at the first login."});
  const std::string adminId = UUSers::UserIdOf(session, "ADMIN"),
                    clerkId = UUSers::UserIdOf(session, "CLERK");
  const std::string clerk = "LOGIN = 'CLERK'";
  // Names are stored in upper case: "Desk clerk" becomes "DESK CLERK".
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "NAME", clerk), "DESK CLERK");
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "CREATEDBY", clerk), "ADMIN");
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "LUID", clerk), adminId);
  EXPECT_NE(adminId, clerkId);
  // Compares stored form with stored form; the clear text does not appear in either.
  EXPECT_EQ(passwordField("CLERK", "PASSWORD"), UUSers::DefaultPasswordStoredForm(session));
  EXPECT_EQ(passwordField("CLERK", "CHG_ON_FIRST_LOGON"), "Y");
  EXPECT_EQ(passwordField("CLERK", "CREATED_BY"), "ADMIN");
  EXPECT_EQ(passwordField("CLERK", "FIRST_TIME_USED"), "");
  // The count after one successful entry, used below to show that refused entries and a plain edit
  // add no password row.
  const int passwords = rowCount(session.DMTAP->PWD_LIST, "PWDID > 0");

  // A known login, or one with a blank, is refused and adds no password.
  enter("CLERK", "");
  EXPECT_EQ(boxes, std::vector<QString>{"CLERK already exists !"});
  enter(" ab cd ", "   ");
  EXPECT_EQ(boxes, std::vector<QString>{
                       "Invalid space character in user login code. Expected is one-word login !"});
  EXPECT_EQ(rowCount(session.DMTAP->PWD_LIST, "PWDID > 0"), passwords);

  // Saving the clerk, whose password still is the default one, changes no password.
  const std::string changed = UDMTAP::GetTableFieldValue(session.DMTAP->Users, "PWDUPDDATE", clerk);
  // The window shows and edits the table's current row, so the clerk is located first and then
  // displayed.
  ASSERT_TRUE(session.DMTAP->Users.locate("LOGIN", {"CLERK"}));
  users->DisplayCurrentUser();
  users->BtnEdit->click();
  users->edName->setText("Front desk");
  boxes.clear();
  users->BtnSaveUser->click();
  // rfind with position 0 is a starts-with test. The box speaks of a reset, but the date and the
  // row counts below must stay as they were.
  EXPECT_EQ(boxes.front().toStdString().rfind(
                "The user password has been reset to the default password", 0),
            0u);
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "NAME", clerk), "FRONT DESK");
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "PWDUPDDATE", clerk), changed);
  EXPECT_EQ(rowCount(session.DMTAP->PWD_LIST, "PWDID > 0"), passwords);
  EXPECT_EQ(rowCount(session.DMTAP->PWD_LIST, "USERID = " + clerkId + " And PWD_ACTIVE = 'Y'"), 1);
  users->hide();
  expectNoPasswordShown();
}

TEST_F(Accounts, FailedLoginsLockTheAccountAcrossARestart) {
  prepareAccounts();
  TFControle* login = nullptr;
  // Six failures get the plain message; the seventh adds the "Last try" warning and the eighth
  // locks the account.
  for (int i = 1; i <= 6; ++i) {
    boxes.clear();
    login = logIn("CLERK", "Wrong-Password-" + std::to_string(i));
    EXPECT_EQ(boxes, std::vector<QString>{"The Password is not correct !"}) << i;
  }
  EXPECT_EQ(UUSers::failedLogins(session, "CLERK"), 6);
  login->hide();
  restart();
  // The count must come from the saved tables, as restart has replaced everything held in memory.
  EXPECT_EQ(UUSers::failedLogins(session, "CLERK"), 6);
  boxes.clear();
  login = logIn("CLERK", "Wrong-Password-7");
  EXPECT_EQ(boxes, std::vector<QString>{"The Password is not correct !\rLast try !"});
  // The eighth, too short, is told so and emptied, then the dialog closes.
  boxes.clear();
  // A password of 5 characters is refused for its length but still counts as a try: 6 + 1 + 1 = 8.
  login = logIn("CLERK", "short");
  EXPECT_EQ(boxes, std::vector<QString>{"The password length is at least 10 characters"});
  EXPECT_TRUE(login->EdPassword->text().isEmpty());
  EXPECT_FALSE(login->isVisible());
  EXPECT_TRUE(UUSers::isLocked(session, "CLERK"));

  restart();
  boxes.clear();
  // The right password this time, so the refusal can come only from the lock, which has also
  // outlived the restart.
  login = logIn("CLERK", kDefaultPassword);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().startsWith("This account is locked"));
  EXPECT_EQ(session.accounts.CurrentUserLogin, "");
  login->hide();

  // The administrator's reset lifts the lock.
  logIn("ADMIN", kAdminPassword);
  TFUsers* users = usersForm();
  users->show();
  runPostedEvents();
  // The reset applies to the row selected in the table, so the clerk must be the current one.
  ASSERT_TRUE(session.DMTAP->Users.locate("LOGIN", {"CLERK"}));
  boxes.clear();
  users->BtnResetPwd->click();
  // First the question, answered Yes by the fixture's setting, then the result.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].startsWith("CLERK: You are about to reset the password"));
  EXPECT_TRUE(boxes[1].startsWith("The user password has been reset to the default password"));
  EXPECT_FALSE(UUSers::isLocked(session, "CLERK"));
  EXPECT_EQ(UUSers::failedLogins(session, "CLERK"), 0);
  users->hide();
  expectNoPasswordShown();
}

TEST_F(Accounts, ADefaultPasswordIsChangedAtTheFirstLogin) {
  prepareAccounts();
  // Remembered before the change, to find the old password's row again once a new one has taken
  // its place.
  const std::string oldPwdId =
      UDMTAP::GetTableFieldValue(session.DMTAP->Users, "PWDID", "LOGIN = 'CLERK'");
  // Declining the change declines the login.
  answer = QMessageBox::No;
  boxes.clear();
  TFControle* login = logIn("CLERK", kDefaultPassword);
  EXPECT_EQ(boxes, std::vector<QString>{"The current password needs to be changed on first "
                                        "logon.\rWould you like to change it now? "});
  EXPECT_FALSE(login->isVisible());
  EXPECT_EQ(login->result(), QDialog::Rejected);
  EXPECT_EQ(session.accounts.CurrentUserLogin, "");

  answer = QMessageBox::Yes;
  std::string changeLogin;
  // Starts with the value the check below refuses, as does the empty changeLogin, so the test
  // fails if the change dialog never opens.
  bool changeLoginEditable = true;
  // Captures by reference, which works because the dialog is filled inside the logIn call below,
  // while these locals still exist.
  whenModal<TFUpdatePwd>([&](TFUpdatePwd* change) {
    changeLogin = change->EdLoginCode->text().toStdString();
    changeLoginEditable = change->EdLoginCode->isEnabled();
    change->EdPassword->setText(QString::fromStdString(kDefaultPassword));
    change->EdNewPwd->setText(QString::fromStdString(kNewPassword));
    change->EdConfNewPwd->setText(QString::fromStdString(kNewPassword));
    change->BtnOk->click();
  });
  login = logIn("CLERK", kDefaultPassword);
  EXPECT_EQ(changeLogin, "CLERK");
  EXPECT_FALSE(changeLoginEditable);
  // The dialog stays for a login with the new password, which is not filled in.
  EXPECT_TRUE(login->isVisible());
  EXPECT_TRUE(login->EdPassword->text().isEmpty());
  // Changing the password is not a login: the clerk has to enter the new one first.
  EXPECT_EQ(session.accounts.CurrentUserLogin, "");
  const std::string clerkId = UUSers::UserIdOf(session, "CLERK");
  EXPECT_EQ(rowCount(session.DMTAP->PWD_LIST, "USERID = " + clerkId + " And PWD_ACTIVE = 'Y'"), 1);
  // The old row stays in the table, marked inactive, instead of being deleted or overwritten.
  EXPECT_EQ(
      UDMTAP::GetTableFieldValue(session.DMTAP->PWD_LIST, "PWD_ACTIVE", "PWDID = " + oldPwdId),
      "N");
  EXPECT_EQ(passwordField("CLERK", "CHG_ON_FIRST_LOGON"), "N");
  // The stored form cannot be compared with the typed text directly, so VerifyPassword does the
  // matching.
  EXPECT_TRUE(UUtils::VerifyPassword(kNewPassword, passwordField("CLERK", "PASSWORD")));

  boxes.clear();
  logIn("CLERK", kNewPassword);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_FALSE(login->isVisible());
  EXPECT_EQ(login->result(), QDialog::Accepted);
  EXPECT_EQ(session.accounts.CurrentUserLogin, "CLERK");
  // The user's PWDID now leads to the new password's row, and that is the row where the successful
  // login leaves its time.
  EXPECT_FALSE(
      UDMTAP::GetTableFieldValue(
          session.DMTAP->PWD_LIST, "LAST_TIME_USED",
          "PWDID = " + UDMTAP::GetTableFieldValue(session.DMTAP->Users, "PWDID", "LOGIN = 'CLERK'"))
          .empty());
  expectNoPasswordShown();
}
