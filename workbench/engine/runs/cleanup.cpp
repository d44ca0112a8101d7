// Removal of instance workspaces and of a stopped run's batch files.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <filesystem>

#include "platform/path.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb::UShared {
namespace {

// The Windows mask "*.*" names every file, with or without a point.
bool matchesMask(const std::string& mask, const std::string& name) {
  // Tested before fnmatch, which would take the point in "*.*" literally and pass over a name such
  // as "LOCK".
  if (mask == "*.*" || mask == "*") return true;
  // Other masks ignore case, so "*.xml" also takes "A.XML".
  return ::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

// Works in two passes: the mask removes entries directly inside the folder, then removeFolder
// takes away the whole tree. Without removeFolder, subfolders and what they hold stay, whatever
// the mask.
bool DeleteInstanceTempFiles(const std::string& folder, const std::string& mask,
                             bool removeFolder) {
  return guarded({.label = "UShared.DeleteInstanceTempFiles",
                  .message = [&](const std::string& what) { return what + ", spy="; }},
                 false, [&]() -> bool {
                   DIR* dir = ::opendir(folder.c_str());
                   if (!dir) throw std::runtime_error("Cannot open folder " + folder);
                   std::vector<std::string> doomed;
                   // Paths are gathered first and removed after closedir, because readdir gives no
                   // firm promise about entries that disappear while the folder is being read.
                   while (dirent* e = ::readdir(dir)) {
                     std::string name = e->d_name;
                     std::string path = joinPath(folder, name);
                     struct stat st {};
                     // lstat: a symbolic link is a file to remove, never a folder to enter.
                     if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
                     if (matchesMask(mask, name)) doomed.push_back(path);
                   }
                   ::closedir(dir);
                   bool ok = true;
                   // The unlink stands left of the && so that it runs for each path; with ok
                   // first, one failure would skip all the remaining files.
                   for (const auto& path : doomed) ok = (::unlink(path.c_str()) == 0) && ok;
                   if (removeFolder) {
                     // With an error_code, remove_all reports through ec instead of throwing its
                     // own exception, and a folder that is already gone is no error.
                     std::error_code ec;
                     std::filesystem::remove_all(folder,
                                                 ec);  // removes links, does not follow them
                     if (ec) throw std::runtime_error(ec.message() + " " + folder);
                   }
                   // Judged last, so a file that could not be unlinked does not keep remove_all
                   // from being tried.
                   if (!ok)
                     throw std::runtime_error("Some files of " + folder + " could not be deleted");
                   return true;
                 });
}

// Decides for one folder under tmp. The current-session mode goes by name and number of loaded
// files and ignores folderTime; the previous-sessions mode goes by age alone, so the caller has to
// leave out the running instance. Any other mode answers false.
bool canCleanup(Session& session, const std::string& mode, const std::string& folderName,
                const QDateTime& folderTime) {
  const ProgramValues& pv = session.values;
  if (mode == "CLEANUP_CURRENT_SESSION")
    return folderName == pv.instanceId && pv.LoadedFileCount <= 30;
  if (mode == "CLEANUP_PREVIOUS_SESSIONS") {
    return guarded({.label = "UShared.canCleanup",
                    .message = [](const std::string& what) { return what + ", spy="; }},
                   true, [&] {
                     if (!folderTime.isValid())
                       throw std::runtime_error("No folder time for " + folderName);
                     // The absolute value makes a folder time ahead of the clock count by its
                     // distance from now.
                     long long seconds =
                         std::llabs(folderTime.secsTo(QDateTime::currentDateTime()));
                     // The division drops the remainder: 46799 seconds (12 h 59 min 59 s) give 12
                     // and the folder stays, 46800 give 13 and it may go.
                     return seconds / 3600 > 12;
                   });
  }
  return false;
}

void DeleteTmpFiles(Session& session, const std::string& mode) {
  guarded({.label = "UShared.DeleteTmpFiles",
           .message = [&](const std::string& what) { return what + ", spy="; }},
          [&] {
            const ProgramValues& pv = session.values;
            // Without a data folder "tmp" would name a folder beside the program.
            if (pv.dataFolder.empty()) throw std::runtime_error("No data folder");
            std::string tmp = joinPath(pv.dataFolder, "tmp");
            DIR* dir = ::opendir(tmp.c_str());
            if (!dir) throw std::runtime_error("Cannot open folder " + tmp);
            // The list is complete and the folder closed before the first removal, since the
            // removals change the very folder being read.
            std::vector<std::pair<std::string, QDateTime>> folders;
            while (dirent* e = ::readdir(dir)) {
              std::string name = e->d_name;
              if (name.empty() || name[0] == '.') continue;  // ".", ".." and hidden folders
              struct stat st {};
              if (::lstat(joinPath(tmp, name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
              // A folder's modification time moves when entries are added, removed or renamed in
              // it, not when a file inside is rewritten in place; canCleanup measures age from
              // this time.
              folders.emplace_back(name, QDateTime::fromSecsSinceEpoch(st.st_mtime));
            }
            ::closedir(dir);
            for (const auto& [name, time] : folders) {
              // The running instance's workspace is never an earlier session's.
              if (mode == "CLEANUP_PREVIOUS_SESSIONS" && name == pv.instanceId) continue;
              if (canCleanup(session, mode, name, time))
                DeleteInstanceTempFiles(joinPath(tmp, name) + "/", "*.*", true);
            }
          });
}

}  // namespace qv::wb::UShared

namespace qv::wb {

void TBackGroundTaskThread::Execute() {
  try {
    UShared::DeleteTmpFiles(session, "CLEANUP_PREVIOUS_SESSIONS");
  } catch (...) {
    // DeleteTmpFiles logs its own failures.
  }
}

// The run flags are set before followRun goes out, because a directly connected slot runs inside
// the emit and must already find the decode run active. RefreshWanted allows one draw, which
// refreshDisplayFirstDecodedFile uses up.
void StartFollowProcessTimer(Session& session) {
  ProgramValues& pv = session.values;
  pv.DecodeRunActive = true;
  pv.ValidationRunActive = false;
  pv.RefreshWanted = true;
  emit session.events().followRun(2000);
  pv.ConversionStopRequested = false;
}

}  // namespace qv::wb
