#pragma once
// The per-user data folder, filled once from the installation, its setup file,
// and the per-session instance workspace.
#include <functional>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

// <special folder>/Morvanta/Quorvelin/<major>/<appType>, built and created level
// by level. Answers the deepest level that exists; may set `reason`.
std::string BuildAppDataPath(int specialFolder, const std::string& major,
                             const std::string& appType, std::string& reason);

// Local application data first, then roaming. A path that stops short of the
// last level counts as a failed attempt, so the workbench never works in a
// maker's or product's folder of its own.
std::string GetAppDataFolder(const std::string& appType, const std::string& major,
                             std::string& reason);

bool CopyBinFilesToDataFolder(const std::string& install, const std::string& data,
                              std::string& reason);
bool CopyDBFilesToDataFolder(const std::string& install, const std::string& data,
                             std::string& reason);
bool CopySampleFilesToDataFolder(const std::string& install, const std::string& data,
                                 std::string& reason);
bool CreateTmpDataFolder(const std::string& install, const std::string& data, std::string& reason);

// Prepares the persistent tables (the data module's; `firstRun` defines them).
// Answers whether they were loaded; sets `reason` when not.
using SetDataBaseFn = std::function<bool(bool firstRun, std::string& reason)>;

// bin, db, sample and tmp ready (two attempts); then the tables, and on a first
// run "N" written into the setup file with the tools location.
bool CreateDataFolders(const std::string& install, const std::string& data, bool& firstRun,
                       const std::string& userAPILocation, std::string& reason,
                       const SetDataBaseFn& setDataBase);

// "params.xml" with its defaults.
bool createParamFile(const std::string& path, const std::string& workspace);

// setup.xml and params.xml exist in the data folder.
bool processStartupInstructions(const std::string& data, const std::string& workspace);

// Creates the workspace with its empty "cedSplitFilesList.xml" when it does not exist.
// `status` gets the progress text of status panel 1 ("" clears it).
bool prepareInstanceWorkspace(Session& session, const std::string& workspace,
                              const std::function<void(const std::string&)>& status);

// Deletes "db", "sample" and "tmp" of the data folder.
void ResetAppDataFolders(const std::string& data);

}  // namespace qv::wb
