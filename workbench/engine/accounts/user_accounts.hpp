#pragma once
// The workbench's user accounts: rows of the data module's Users and
// PWD_LIST tables, a login with a history of passwords. Passwords are kept
// only in their one-way stored form and compared only through the
// engine's check. The administrator is the account whose login is the
// DefaultLogin setting; the default password of new and reset accounts is
// the DefaultPassword setting, kept hashed, and such an account must change
// it at its first login. Failed logins are counted in the account's row and
// lock it after the eighth. Main thread only.
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv {
class ClientDataSet;
}

namespace qv::wb {

// A password handed to the account routines: typed by a user, or the
// default password setting, of which only the stored form exists.
struct TPassword {
  std::string typed;
  std::string stored;
  static TPassword Typed(const std::string& text) { return {text, {}}; }
  // The DefaultPassword setting ("" when it is not set).
  static TPassword Default(Session& session);
  bool defined() const;
  bool isDefault() const { return typed.empty() && !stored.empty(); }
};

}  // namespace qv::wb

namespace qv::wb::UUSers {

// ---- settings ----------------------------------------------------------------
std::string DefaultLogin(Session& session);
void setDefaultLogin(Session& session, const std::string& login);
// The stored form of the default password ("" when none is set).
std::string DefaultPasswordStoredForm(Session& session);
// Sets the default password; false with the reason when it is too short.
bool setDefaultPassword(Session& session, const std::string& password, std::string& message);
// The administrator: the account of the DefaultLogin setting.
bool isAdministrator(Session& session, const std::string& login);
// What a start makes of the administrator. Without accounts (and without
// passwords) the installation is fresh and a first administrator may be
// made. With accounts, a lost or unknown setting is no fresh installation:
// the administrator is the account nobody created (the others were made by
// it), and the setting names it again; when the accounts do not tell, or
// the passwords remain without their accounts (users.xml missing or
// unreadable), no administrator is made and `message` says why.
struct AdministratorCheck {
  bool offerFirst = false;
  std::string message;
};
AdministratorCheck checkAdministrator(Session& session);
// Creates the first administrator with the password the user chose.
bool CreateAdministrator(Session& session, const std::string& login, const std::string& password,
                         std::string& message);

// ---- the routines of the users window and the login dialogs -------------------
bool CheckLoginAndPassword(const std::string& login, const TPassword& password);
// At most 40 characters and no blank.
bool validateUser(const std::string& login);
bool UserLoginExists(Session& session, const std::string& login);
bool PasswordAlreadyUsed(Session& session, const std::string& userId, const TPassword& password);
void DeactivateUserPasswords(Session& session, const std::string& userId);
bool CreateNewPassword(Session& session, const std::string& stamp, const TPassword& password,
                       const std::string& userId, const std::string& actingId, std::string& pwdId,
                       std::string& message);

struct TUserRecord {
  std::string login, name, pwdId, pwdUpdDate, password;
};
TUserRecord GetUserRecord(Session& session, const std::string& userId);

bool AddAppNewUser(Session& session, const std::string& actingLogin, const std::string& login,
                   const std::string& name, const TPassword& password, std::string& userId,
                   std::string& message);
bool UpdateAppUser(Session& session, const std::string& mode, const std::string& actingLogin,
                   const std::string& userId, const std::string& login, const std::string& name,
                   const TPassword& password, bool reuseAllowed, std::string& message);
bool SaveUserData(Session& session, const std::string& mode, const std::string& actingLogin,
                  const std::string& login, const std::string& name, const TPassword& password,
                  std::string& userId, std::string& message);
// The notice after a save or a reset ("" for none). It never holds a password.
std::string UserPasswordNotice(Session& session, const std::string& userId,
                               const std::string& mode);
// The account's name and the stored form of its active password.
bool GetUserInfos(Session& session, ClientDataSet& users, const std::string& login,
                  std::string& name, std::string& storedPassword, std::string& message);
std::string UserIdOf(Session& session, const std::string& login);

// ---- failed logins -----------------------------------------------------------
// Failed logins since the last good one, as the account's row keeps them.
int failedLogins(Session& session, const std::string& login);
void setFailedLogins(Session& session, const std::string& login, int count);
bool isLocked(Session& session, const std::string& login);
void lockAccount(Session& session, const std::string& login);

}  // namespace qv::wb::UUSers
