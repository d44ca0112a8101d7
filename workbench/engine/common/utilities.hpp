#pragma once
// Routines of the utility unit: its own log, number and date texts, the
// program version, the configuration files and the user passwords.
#include <QDateTime>
#include <functional>
#include <string>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QLineEdit;

namespace qv::wb::UUtils {

// ---- log -----------------------------------------------------------------
// Appends a line to "MsgLog.txt" in the installation folder; the file starts
// anew once it holds 20 KB. Serialised; a failed write is lost silently.
void WriteUtilsMsgLog(const std::string& label, const std::string& message,
                      const std::string& version, const std::string& category, int code);
std::string UtilsMsgLogPath();
// A line under the program's version and log category, with code 0: what
// the utilities' own routines log.
void WriteUtilsMsgLogLine(const std::string& label, const std::string& message);

// ---- small routines ------------------------------------------------------
std::string IntToZeroPadStr(long long value, int width);
std::string getStoreDateStr(const QDateTime& when);  // "YYYY/MM/DD"
// "major.minor.release" of the program; major and build into the variables.
std::string GetVersion(const std::string& fileName, int& major, int& build);
void DisplayCurrFileInfos(Session& session, catalogue::FileKind fileType,
                          const std::string& version, int fileID);

// ---- configuration files -------------------------------------------------
void GetGeneralParams(Session& session, std::string& lastBERVers, std::string& lastExportDir,
                      std::string& lastTemplate, std::string& lastExportFormat,
                      std::string& localCurrency, std::string& lastLoadedFileDIR,
                      std::string& lastLoadedFileFilter, std::string& monitorFileName,
                      std::string& lastToFileType);
void SaveLastConnectionInfo(Session& session, const std::string& lastBERVers,
                            const std::string& lastExportDir, const std::string& lastTemplate,
                            const std::string& lastExportFormat,
                            const std::string& lastLoadedFileDIR,
                            const std::string& lastLoadedFileFilter,
                            const std::string& lastToFileType);
bool GetSeupFileValues(const std::string& filePath, const std::string& attributeName,
                       bool& firstRun, std::string& attributeValue, std::string& errorMessage);
bool SetSetupFileValues(const std::string& filePath, bool firstRun,
                        const std::string& attributeName, const std::string& attributeValue,
                        std::string& errorMessage);

// ---- passwords -----------------------------------------------------------
// The key of the older reversible form; a setting (default "QWENPRUB").
std::string& PasswordCipherKey();

// Shows a message to the user (a message box; tests replace it).
extern std::function<void(const std::string&)> ShowMessage;

bool IsPasswordLongEnough(const std::string& password, std::string& message);
void ValidatePassword(QLineEdit* edit);
// The message of a failed try counted `tries`: the caller's text for the 1st
// to 6th, "Last try !" for the 7th, none after that.
std::string FailedTryMessage(int tries, const std::string& failureText);
bool ControlePWD(Session& session, QLineEdit* edit, const std::string& storedPassword, int& tries,
                 std::string& message, const std::string& wrongPasswordMessage);
bool GetUserPassword(Session& session, const std::string& login, std::string& userId,
                     std::string& passwordId, std::string& storedPassword, std::string& createDate,
                     std::string& errorMessage);
std::string EncodePassword(const std::string& password, const std::string& key);
std::string DecodePassword(const std::string& stored, const std::string& key);

// The stored form of new passwords: "$P" + cost + "$" + salt + "$" + hash,
// PBKDF2-HMAC-SHA256 with 2^cost rounds (2^20: above the rounds recommended
// today for this function), 50 characters in all.
constexpr int kPasswordCost = 20;
std::string HashPassword(const std::string& password, int cost = kPasswordCost);
bool IsHashedPassword(const std::string& stored);
// True when the typed password is the one the stored value (either form) holds.
bool VerifyPassword(const std::string& typed, const std::string& stored);

}  // namespace qv::wb::UUtils
