#pragma once
// What start-up, the tool runs and the clean-up use of the workbench's shared
// layer (the log, special folders, the setup file, the general parameters,
// instance IDs, the workspace clean-up), in the form the main window calls it.
#include <functional>
#include <string>

#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

// ---- log -------------------------------------------------------------------
// Where "MsgLog.txt" goes: the data folder's "tmp".
void setLogFolder(Session& session, const std::string& folder);
void setProgramVersion(const std::string& version);
// One line: date, time, message, label, code, version, category.
void WriteMsgLog(const std::string& label, const std::string& message,
                 const std::string& category = "Standard", int code = 0);

// ---- special folders -------------------------------------------------------
constexpr int CSIDL_PERSONAL = 5;        // documents
constexpr int CSIDL_APPDATA = 26;        // roaming application data
constexpr int CSIDL_LOCAL_APPDATA = 28;  // local application data
// $XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_DOCUMENTS_DIR with their defaults
// under $HOME; the create flag creates the folder. "" when there is no home.
std::string GetSpecialFolderPath(int folder, bool create);

bool IsDefined(const std::string& text);

// ---- setup file ------------------------------------------------------------
bool GetSeupFileValues(const std::string& path, bool& firstRun, const std::string& attribute,
                       std::string& value, std::string& reason);
bool SetSetupFileValues(const std::string& path, bool firstRun, const std::string& attribute,
                        const std::string& value, std::string& reason);

// ---- general parameters ("params.xml", GeneralParams) ---------------------
// Writes the monitor file name into the file and reads the application type's
// values (only the elements present).
void GetGeneralParams(Session& session, const std::string& paramsPath, const std::string& workspace,
                      const std::string& appType, GeneralParams& params);
// Writes the values back into the elements that exist. False when the file is missing.
bool SaveLastConnectionInfo(Session& session, const std::string& paramsPath,
                            const std::string& appType, const GeneralParams& params);

// ---- instance IDs and clean-up ---------------------------------------------
// Five decimal characters from two random draws.
std::string NewSessionId();
// Draws again while "tmp" already holds a folder of that name, so a new
// session never inherits an old workspace (at most 100 draws).
std::string drawFreeInstanceId(const std::string& tmpFolder);

// Deletes the files of `folder` that match `mask` ("*.bat", "*.*") and, with
// the flag, the folder with its content. Symbolic links are removed, never
// followed. False after a failure.
bool DeleteInstanceTempFiles(const std::string& folder, const std::string& mask, bool removeFolder);

// "CLEANUP_PREVIOUS_SESSIONS": workspaces more than 12 hours old, never the
// current one; "CLEANUP_CURRENT_SESSION": the current workspace.
void DeleteTmpFiles(Session& session, const std::string& tmpFolder, const std::string& scope,
                    const std::string& currentInstanceId, int loadedCount);

// The split-file list with its columns and no rows, as the tools expect it.
bool saveEmptyCEDSplitFilesList(Session& session, const std::string& path);

}  // namespace qv::wb
