/*
 * Keeps the accounts in the Users table and their passwords, old ones included, in PWD_LIST,
 * linked by USERID and by the user's PWDID. SaveUserData() checks the input and passes it to
 * AddAppNewUser() or UpdateAppUser(), which both use CreateNewPassword() to retire the active
 * password and add a new row. The administrator is the existing account named by the DefaultLogin
 * preference; checkAdministrator() tries to restore that setting when it is lost. Failed logins
 * and lock-outs are columns of the Users row. Functions that reach the tables through dm() need
 * the session's data module to exist.
 */
#include "workbench/engine/accounts/user_accounts.hpp"

#include <QString>
#include <stdexcept>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"

namespace qv::wb {

// Carries just the stored form, with no typed text. Without a usable setting both parts are empty,
// defined() is false, and a save is refused as "Invalid Password".
TPassword TPassword::Default(Session& session) {
  return {{}, UUSers::DefaultPasswordStoredForm(session)};
}

bool TPassword::defined() const { return UShared::IsDefined(typed) || !stored.empty(); }

}  // namespace qv::wb

namespace qv::wb::UUSers {
namespace {

// Turns a missing data module into an exception, which the guarded() callers report like other
// failures.
TDMTAP& dm(Session& session) {
  if (!session.DMTAP) throw std::runtime_error("The data module does not exist");
  return *session.DMTAP;
}

std::string trimmed(const std::string& text) {
  return QString::fromStdString(text).trimmed().toStdString();
}

std::string loginFilter(const std::string& login) { return "LOGIN = " + quotedFilterValue(login); }
// The id goes in unquoted because USERID is a numeric key, so callers should pass a defined id; a
// login is text and needs quoting.
std::string userFilter(const std::string& userId) { return "USERID = " + userId; }
std::string activeFilter(const std::string& userId) {
  return "USERID = " + userId + " And PWD_ACTIVE = " + quotedFilterValue("Y");
}

std::string valueOf(ClientDataSet& table, const char* field, const std::string& filter) {
  return UDMTAP::GetTableFieldValue(table, field, filter);
}

// An empty text leaves the column without a value (integers too).
void setText(ClientDataSet& table, const char* field, const std::string& value) {
  if (value.empty()) table.fieldByName(field).clear();
  else table.fieldByName(field).setAsString(value);
}

// Posted rows are written to the table's file here, so routines that post rows themselves call
// this afterwards.
void save(ClientDataSet& table) { table.saveToFile(table.fileName()); }

// The largest key of the table plus one, so a key is never given twice,
// also after a restart.
std::string nextKey(ClientDataSet& table, const char* field) {
  ClientDataSet rows(table.name());
  rows.cloneCursor(table, true);
  // Starting from 0 makes the first key of an empty table "1"; keys 3 and 7 give "8". The clone
  // does the walking, so the table keeps its own position.
  int largest = 0;
  for (rows.first(); !rows.eof(); rows.next())
    largest = std::max(largest, rows.fieldByName(field).asInteger());
  return std::to_string(largest + 1);
}

// Puts the table on the row whose key field holds the key, ready to edit.
bool editRow(ClientDataSet& table, const char* keyField, const std::string& key) {
  // A filter left on the table could hide the row from the search. It stays off afterwards, and on
  // success the caller must post the edit.
  table.setFiltered(false);
  if (!table.locate(keyField, {key})) return false;
  table.edit();
  return true;
}

// Whether the password is the one a stored form was made from. The default
// password exists only as its stored form, which rows made from it carry.
bool matches(const TPassword& password, const std::string& stored) {
  if (!password.typed.empty()) return UUtils::VerifyPassword(password.typed, stored);
  // The default has no typed text to verify, so the stored forms are compared as text. Hashing the
  // same password twice gives different salts, so rows made from an earlier default setting do not
  // match the current one, even if the password was the same.
  return !password.stored.empty() && trimmed(stored) == password.stored;
}

std::string storedFormOf(const TPassword& password) {
  // A typed password gets a fresh hash, while the default is copied unchanged; matches() depends
  // on that copy being identical.
  return password.typed.empty() ? password.stored : UUtils::HashPassword(password.typed);
}

std::string stamp() { return UShared::GetNowStampStr(24); }

// The checks of a save: a login and a password, and a one-word login of at
// most 40 characters.
bool acceptable(const std::string& login, const TPassword& password, std::string& message) {
  // Has to run before validateUser(), which accepts an empty login. The minimum length of a
  // password is not looked at here.
  if (!CheckLoginAndPassword(login, password)) {
    message = UShared::IsDefined(login) ? "Invalid Password" : "Invalid Login";
    return false;
  }
  if (!validateUser(login)) {
    // validateUser() fails for two reasons without telling which, so the length is tested again to
    // choose the text. A login that is both too long and has a blank gets the length message.
    message = QString::fromStdString(login).size() > 40
                  ? "Invalid user login code length. Expected max length is 40 !"
                  : "Invalid space character in user login code. Expected is one-word login !";
    return false;
  }
  return true;
}

std::string preference(Session& session, const char* name) {
  return UDMTAP::GetPreferenceOption(session, name);
}

void setPreference(Session& session, const char* name, const std::string& value) {
  ClientDataSet& prefs = dm(session).Preferences;
  const std::string filter = "OptionName = " + quotedFilterValue(name);
  // One row per option: an existing one is updated, and a new one is appended only when there is
  // none.
  if (UDMTAP::GetTableRecordCount(prefs, filter) > 0) {
    UDMTAP::UpdateTableFieldValue(prefs, "OptionValue", value, filter);
    return;
  }
  prefs.setFiltered(false);
  prefs.append();
  prefs.fieldByName("OptionName").setAsString(name);
  prefs.fieldByName("OptionValue").setAsString(value);
  prefs.post();
  save(prefs);
}

}  // namespace

// ---- settings ----------------------------------------------------------------

std::string DefaultLogin(Session& session) { return preference(session, "DefaultLogin"); }

void setDefaultLogin(Session& session, const std::string& login) {
  setPreference(session, "DefaultLogin", login);
}

std::string DefaultPasswordStoredForm(Session& session) {
  // Trimmed here because matches() compares this value directly with trimmed rows.
  const std::string stored = trimmed(preference(session, "DefaultPassword"));
  // Only a stored form is a usable setting: a password written into the
  // table by hand would give accounts nobody can log in to.
  return UUtils::IsHashedPassword(stored) ? stored : std::string();
}

bool setDefaultPassword(Session& session, const std::string& password, std::string& message) {
  // Checked on the typed text, since the length can no longer be told from the hash. The setting
  // is hashed once and that result is then copied into the accounts made from it.
  if (!UUtils::IsPasswordLongEnough(password, message)) return false;
  setPreference(session, "DefaultPassword", UUtils::HashPassword(password));
  return true;
}

bool isAdministrator(Session& session, const std::string& login) {
  // The first test matters when the setting is lost: an empty login would otherwise equal an empty
  // DefaultLogin. The last one rejects a setting that names an account no longer in the table.
  return UShared::IsDefined(login) && login == DefaultLogin(session) &&
         UserLoginExists(session, login);
}

// Not a pure check: when a single account can be identified as the administrator, it writes the
// DefaultLogin setting back. The flag in the result is true just for an installation with neither
// accounts nor passwords; the other outcomes carry a message or, when all is well, nothing.
AdministratorCheck checkAdministrator(Session& session) {
  if (isAdministrator(session, DefaultLogin(session))) return {};
  const int accounts = UDMTAP::GetTableRecordCount(dm(session).Users, "");
  const int passwords = UDMTAP::GetTableRecordCount(dm(session).PWD_LIST, "");
  if (accounts <= 0 && passwords <= 0) return {true, {}};
  // Passwords without accounts mean that the users table was lost, not that the installation is
  // new, so this case must be kept apart from the one above.
  if (accounts <= 0)
    return {false,
            "The user accounts are missing: db/users.xml cannot be read while db/pwd_list.xml "
            "holds their passwords. The installation is damaged: no administrator is made. "
            "Restore db/users.xml from a copy, or install the workbench again."};
  std::vector<std::string> creators;
  ClientDataSet rows(dm(session).Users.name());
  rows.cloneCursor(dm(session).Users, true);
  rows.setFiltered(false);
  // CreateAdministrator() passes an empty acting login, which leaves CREATEDBY without a value. If
  // A has none while B and C were created by A, the list holds A alone.
  for (rows.first(); !rows.eof(); rows.next())
    if (trimmed(rows.fieldByName("CREATEDBY").asString()).empty())
      creators.push_back(rows.fieldByName("LOGIN").asString());
  // With two or more candidates, or none, picking one could give the rights to the wrong account,
  // so the setting is left alone.
  if (creators.size() == 1 && UShared::IsDefined(creators.front())) {
    setDefaultLogin(session, creators.front());
    return {false, "The setting that names the administrator was lost (db/Preferences.xml). " +
                       creators.front() +
                       ", the account the others were made by, is the administrator again."};
  }
  return {false,
          "The setting that names the administrator was lost (db/Preferences.xml), and the "
          "accounts do not tell which of them is the administrator: no administrator is made. "
          "Sign in with an existing account, and have the setting restored."};
}

bool CreateAdministrator(Session& session, const std::string& typedLogin,
                         const std::string& password, std::string& message) {
  // The login is stored trimmed and in capitals: " ops " becomes "OPS". The same form goes into
  // the setting, because isAdministrator() compares the two exactly.
  const std::string login = QString::fromStdString(typedLogin).trimmed().toUpper().toStdString();
  if (!acceptable(login, TPassword::Typed(password), message) ||
      !UUtils::IsPasswordLongEnough(password, message))
    return false;
  std::string userId;
  // The empty acting login marks this account as created by nobody, which checkAdministrator()
  // later uses to recognise it. The login also serves as the user's name.
  if (!AddAppNewUser(session, "", login, login, TPassword::Typed(password), userId, message))
    return false;
  // Set after the account exists, so that a failed creation leaves no setting naming a missing
  // user. If this step fails instead, the empty CREATEDBY still lets checkAdministrator() find the
  // account.
  setDefaultLogin(session, login);
  return true;
}

// ---- the routines of the users window and the login dialogs -------------------

bool CheckLoginAndPassword(const std::string& login, const TPassword& password) {
  return UShared::IsDefined(login) && password.defined();
}

bool validateUser(const std::string& login) {
  // Counts characters as QString does, not bytes, and looks for the blank character alone. An
  // empty login passes, so callers test for that separately.
  return QString::fromStdString(login).size() <= 40 && login.find(' ') == std::string::npos;
}

bool UserLoginExists(Session& session, const std::string& login) {
  return UDMTAP::GetTableRecordCount(dm(session).Users, loginFilter(login)) > 0;
}

std::string UserIdOf(Session& session, const std::string& login) {
  return valueOf(dm(session).Users, "USERID", loginFilter(login));
}

// Covers inactive rows as well as the active one, since old passwords stay in the table. A typed
// password is hashed again for each hashed row until one matches, so a long history takes
// noticeable time. An undefined user or password counts as not used.
bool PasswordAlreadyUsed(Session& session, const std::string& userId, const TPassword& password) {
  if (!UShared::IsDefined(userId) || !password.defined()) return false;
  ClientDataSet rows("PWD_LIST");
  // Rows that cannot be read may hold it: refuse rather than guess.
  return guarded("UUSers.PasswordAlreadyUsed", true, [&]() -> bool {
    rows.cloneCursor(dm(session).PWD_LIST, true);
    rows.setFilter(userFilter(userId));
    rows.setFiltered(true);
    for (rows.first(); !rows.eof(); rows.next())
      if (matches(password, rows.fieldByName("PASSWORD").asString())) return true;
    return false;
  });
}

void DeactivateUserPasswords(Session& session, const std::string& userId) {
  ClientDataSet& passwords = dm(session).PWD_LIST;
  // The keys are collected first and the rows changed afterwards. Setting PWD_ACTIVE to "N" while
  // walking would take the row out of the filter that drives the loop, and the walk could skip the
  // next one.
  std::vector<std::string> active;
  {
    ClientDataSet rows("PWD_LIST");
    rows.cloneCursor(passwords, true);
    rows.setFilter(activeFilter(userId));
    rows.setFiltered(true);
    for (rows.first(); !rows.eof(); rows.next())
      active.push_back(rows.fieldByName("PWDID").asString());
  }
  for (const std::string& pwdId : active) {
    if (!editRow(passwords, "PWDID", pwdId)) continue;
    passwords.fieldByName("PWD_ACTIVE").setAsString("N");
    passwords.fieldByName("DISABLE_DATE").setAsString(stamp());
    passwords.post();
  }
  save(passwords);
  // The user's link to the password is emptied too. AddAppNewUser() and UpdateAppUser() write the
  // PWDID into the Users row after this has run.
  UDMTAP::UpdateTableFieldValue(dm(session).Users, "PWDID", "", userFilter(userId));
}

bool CreateNewPassword(Session& session, const std::string& when, const TPassword& password,
                       const std::string& userId, const std::string& actingId, std::string& pwdId,
                       std::string& message) {
  ClientDataSet& passwords = dm(session).PWD_LIST;
  return guarded(
      {.label = "UUSers.CreateNewPassword",
       .before =
           [&](const std::string&) {
             // Drops a half-filled row after a failure, so that the shared table is not left in an
             // insert or edit state for its next user.
             if (passwords.state() != DataSetState::Browse) passwords.cancel();
           },
       .after = [&](const std::string& what) { message = what; }},
      false, [&]() -> bool {
        // Runs before the new row is added; the other way round, the new password would be
        // switched off together with the old ones.
        DeactivateUserPasswords(session, userId);
        pwdId = nextKey(passwords, "PWDID");
        // When the user sets the password personally, this moment counts as its first use. When
        // someone else does, the two usage columns stay without a value.
        const bool own = actingId == userId;
        passwords.append();
        passwords.fieldByName("PWDID").setAsString(pwdId);
        passwords.fieldByName("USERID").setAsString(userId);
        // The hashing for a typed password takes place here, and an exception from it goes through
        // the handler above, which cancels the row.
        passwords.fieldByName("PASSWORD").setAsString(storedFormOf(password));
        passwords.fieldByName("CREATEDATE").setAsString(when);
        passwords.fieldByName("PWD_ACTIVE").setAsString("Y");
        setText(passwords, "CREATED_BY", session.accounts.CurrentUserLogin);
        setText(passwords, "LUID", actingId);
        setText(passwords, "FIRST_TIME_USED", own ? when : "");
        setText(passwords, "LAST_TIME_USED", own ? when : "");
        // A password someone else knows must be changed at the first login.
        passwords.fieldByName("CHG_ON_FIRST_LOGON").setAsString(password.isDefault() ? "Y" : "N");
        passwords.fieldByName("DISABLE_DATE").clear();
        passwords.post();
        save(passwords);
        return true;
      });
}

// The password member holds the stored form, not readable text. It keeps its initial value when
// the user has no PWDID, so the PWDID filter is not built from an undefined key.
TUserRecord GetUserRecord(Session& session, const std::string& userId) {
  TUserRecord r;
  ClientDataSet& users = dm(session).Users;
  r.login = valueOf(users, "LOGIN", userFilter(userId));
  r.name = valueOf(users, "NAME", userFilter(userId));
  r.pwdId = valueOf(users, "PWDID", userFilter(userId));
  r.pwdUpdDate = valueOf(users, "PWDUPDDATE", userFilter(userId));
  if (UShared::IsDefined(r.pwdId))
    r.password = valueOf(dm(session).PWD_LIST, "PASSWORD", "PWDID = " + r.pwdId);
  return r;
}

bool AddAppNewUser(Session& session, const std::string& actingLogin, const std::string& login,
                   const std::string& name, const TPassword& password, std::string& userId,
                   std::string& message) {
  ClientDataSet& users = dm(session).Users;
  return guarded(
      {.label = "UUSers.AddAppNewUser",
       .before =
           [&](const std::string&) {
             if (users.state() != DataSetState::Browse) users.cancel();
           },
       .after =
           [&](const std::string& what) { message = what + ", " + login + " already exists !"; }},
      false, [&]() -> bool {
        if (UserLoginExists(session, login)) {
          message = login + " already exists !";
          return false;
        }
        const std::string when = stamp();
        // The id is fixed before the password row is written, because that row refers to it while
        // the Users row does not exist yet.
        userId = nextKey(users, "USERID");
        std::string acting = UserIdOf(session, actingLogin);
        // Without a known acting user, as for the first administrator, the new account counts as
        // its own creator. In CreateNewPassword() this makes the password an own one with its
        // usage dates filled.
        if (!UShared::IsDefined(acting)) acting = userId;
        std::string pwdId;
        // The password comes first, so a failure here returns before a Users row without a
        // password can be written.
        if (!CreateNewPassword(session, when, password, userId, acting, pwdId, message))
          return false;
        users.setFiltered(false);
        users.append();
        users.fieldByName("USERID").setAsString(userId);
        users.fieldByName("PWDID").setAsString(pwdId);
        users.fieldByName("LOGIN").setAsString(login);
        users.fieldByName("NAME").setAsString(name);
        users.fieldByName("DISABLE_DATE").clear();
        users.fieldByName("LOGIN_ATTEMPTS").setAsInteger(0);
        users.fieldByName("LUID").setAsString(acting);
        // Uses the login as passed in, not the replacement id: an empty one leaves the column
        // without a value, which is the mark checkAdministrator() looks for.
        setText(users, "CREATEDBY", actingLogin);
        users.fieldByName("DISABLED").setAsString("N");
        users.fieldByName("PWDUPDDATE").setAsString(when);
        users.fieldByName("CREATEDATE").setAsString(when);
        users.post();
        save(users);
        return true;
      });
}

bool UpdateAppUser(Session& session, const std::string& mode, const std::string& actingLogin,
                   const std::string& userId, const std::string& login, const std::string& name,
                   const TPassword& password, bool reuseAllowed, std::string& message) {
  ClientDataSet& users = dm(session).Users;
  return guarded(
      {.label = "UUSers.UpdateAppUser",
       .before =
           [&](const std::string&) {
             if (users.state() != DataSetState::Browse) users.cancel();
           },
       .after = [&](const std::string& what) { message = what; }},
      false, [&]() -> bool {
        const std::string acting = UserIdOf(session, actingLogin);
        const std::string when = stamp();
        if (!UShared::IsDefined(userId)) return false;
        // Must be read before the passwords are deactivated, because that step empties the PWDID
        // in the Users row. The copies of key and date made next are what gets written back when
        // the password stays the same.
        const TUserRecord current = GetUserRecord(session, userId);
        std::string pwdId = current.pwdId, pwdDate = current.pwdUpdDate;
        if (matches(password, current.password)) {
          // The same password again: only a reset keeps it, as the active one.
          if (mode != "dsEdit") return false;
          // All active rows are switched off and the current one is switched on again, so that it
          // ends up as the only active one even if several were.
          DeactivateUserPasswords(session, userId);
          UDMTAP::UpdateTableFieldValue(dm(session).PWD_LIST, "PWD_ACTIVE", "Y",
                                        "PWDID = " + current.pwdId);
        } else if (!reuseAllowed && PasswordAlreadyUsed(session, userId, password)) {
          message = "You cannot re-use an old password.\rPlease try another password.";
          return false;
        } else {
          if (!CreateNewPassword(session, when, password, userId, acting, pwdId, message))
            return false;
          // The date moves on only with a new password row; keeping the same password also keeps
          // its old date.
          pwdDate = when;
        }
        if (!UShared::IsDefined(login)) {
          message = "User login not defined for User " + name + ". The value is empty.";
          return true;
        }
        if (!UShared::IsDefined(name)) {
          message = "Invalid User name. The value is empty.";
          return true;
        }
        if (!editRow(users, "USERID", userId)) return true;
        setText(users, "PWDID", pwdId);
        users.fieldByName("LOGIN").setAsString(login);
        users.fieldByName("NAME").setAsString(name);
        setText(users, "PWDUPDDATE", pwdDate);
        // A reset to the default password also lifts a lock-out.
        if (password.isDefault()) {
          // These three columns hold the lock-out state that setFailedLogins() and lockAccount()
          // write, so they are reset together. A typed password leaves them untouched.
          users.fieldByName("LOGIN_ATTEMPTS").setAsInteger(0);
          users.fieldByName("DISABLED").setAsString("N");
          users.fieldByName("DISABLE_DATE").clear();
        }
        users.post();
        save(users);
        return true;
      });
}

// `userId` is an output in both modes: the new key after an insert, or the key found for the login
// in an edit. Other modes return false without a message, as does an edit of an unknown login.
bool SaveUserData(Session& session, const std::string& mode, const std::string& actingLogin,
                  const std::string& login, const std::string& typedName, const TPassword& password,
                  std::string& userId, std::string& message) {
  return guarded("UUSers.SaveUserData", false, [&]() -> bool {
    message.clear();
    if (!acceptable(login, password, message)) return false;
    // An undefined name falls back to the login, so the name is not empty when it reaches the
    // tables.
    const std::string name = UShared::IsDefined(typedName) ? typedName : login;
    if (mode == "dsInsert")
      return AddAppNewUser(session, actingLogin, login, name, password, userId, message);
    if (mode != "dsEdit") return false;
    userId = UserIdOf(session, login);
    if (!UShared::IsDefined(userId)) return false;
    return UpdateAppUser(session, mode, actingLogin, userId, login, name, password,
                         session.accounts.PasswordReuseAllowed, message);
  });
}

std::string UserPasswordNotice(Session& session, const std::string& userId,
                               const std::string& mode) {
  const std::string pwdId = valueOf(dm(session).Users, "PWDID", userFilter(userId));
  if (!UShared::IsDefined(pwdId)) return {};
  // Reads the state back from the tables, so it belongs after a save. A password that is not
  // active is reported before the mode is considered, and a user without a PWDID gets no notice.
  if (valueOf(dm(session).PWD_LIST, "PWD_ACTIVE", "PWDID = " + pwdId) != "Y")
    return "Password reset has failed !";
  // The password itself is never shown: the administrator set it.
  if (mode == "dsInsert")
    return "The account has the default password. It must be changed at the first login.";
  if (mode == "dsEdit")
    return "The user password has been reset to the default password. It must be changed at the "
           "next login.";
  return {};
}

bool GetUserInfos(Session& session, ClientDataSet& users, const std::string& login,
                  std::string& name, std::string& storedPassword, std::string& message) {
  return guarded(
      {.label = "UUSers.GetUserInfos", .after = [&](const std::string& what) { message = what; }},
      false, [&]() -> bool {
        // Filters a clone, so the position and filter of the caller's table stay as they are.
        ClientDataSet account(users.name());
        account.cloneCursor(users, true);
        account.setFilter(loginFilter(login));
        account.setFiltered(true);
        account.first();
        if (account.eof()) {
          message = "Login code not found in the users table";
          return false;
        }
        name = account.fieldByName("NAME").asString();
        const std::string userId = account.fieldByName("USERID").asString();
        // Takes the row that is marked active for the user and does not follow the PWDID in the
        // Users row. The result is a stored form, meant for a check such as
        // UUtils::VerifyPassword().
        storedPassword = trimmed(valueOf(dm(session).PWD_LIST, "PASSWORD", activeFilter(userId)));
        return true;
      });
}

// ---- failed logins -----------------------------------------------------------

int failedLogins(Session& session, const std::string& login) {
  // toInt() gives 0 for an empty or non-numeric text, so a column without a value counts as no
  // failed logins.
  return QString::fromStdString(valueOf(dm(session).Users, "LOGIN_ATTEMPTS", loginFilter(login)))
      .toInt();
}

// Stores the count as given; adding one to failedLogins() or going back to 0 is left to the
// caller, and no limit is applied here.
void setFailedLogins(Session& session, const std::string& login, int count) {
  UDMTAP::UpdateTableFieldValue(dm(session).Users, "LOGIN_ATTEMPTS", std::to_string(count),
                                loginFilter(login));
}

bool isLocked(Session& session, const std::string& login) {
  // Anything but "Y" counts as not locked, so a column without a value does not shut a user out.
  return valueOf(dm(session).Users, "DISABLED", loginFilter(login)) == "Y";
}

// Leaves the count of failed logins alone. In this code the lock is lifted by UpdateAppUser() when
// it resets the account to the default password.
void lockAccount(Session& session, const std::string& login) {
  UDMTAP::UpdateTableFieldValue(dm(session).Users, "DISABLED", "Y", loginFilter(login));
  UDMTAP::UpdateTableFieldValue(dm(session).Users, "DISABLE_DATE", stamp(), loginFilter(login));
}

}  // namespace qv::wb::UUSers
