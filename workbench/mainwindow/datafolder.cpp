/*
 * Builds the per-user data folder from the installation and sets up the files a session needs in
 * it. GetAppDataFolder picks the place, then CreateDataFolders runs the bin, db, sample and tmp
 * steps and hands over to the caller's table loader. processStartupInstructions comes after that,
 * because it takes setup.xml from the sample folder those steps fill. Copies skip what is already
 * there, so a later start or a second attempt adds only what is lacking and keeps the user's own
 * files. Failures travel as a false or empty result, with a text in `reason` or in the message
 * log.
 */
#include "workbench/mainwindow/datafolder.hpp"

#include <tinyxml2.h>

#include <filesystem>

#include "contract/exchanged_files.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/waits.hpp"

namespace fs = std::filesystem;

namespace qv::wb {
namespace {

// The error_code overload does not throw on a file system error; a path that cannot be examined
// counts as absent.
bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// create_directory makes the last level only, so the parent must exist. It answers false for a
// folder that is already there, hence the result comes from is_directory: an existing folder
// succeeds, a plain file of that name does not.
bool makeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directory(path, ec);
  return fs::is_directory(path, ec);
}

// Merges into `to` and leaves files already there as they are. An error goes to the log and not to
// the caller, so callers test for what they need afterwards.
void copyTree(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  if (ec) WriteMsgLog("UMain.copyFolder", from + " -> " + to + ": " + ec.message());
}

void copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::skip_existing, ec);
}

}  // namespace

// `path` is the level being tried and `built` the last one known to exist. If the `major` level
// cannot be created, the answer is the product folder above it and `reason` names the level that
// failed. An empty answer means that there is no base folder or that the base itself could not be
// made.
std::string BuildAppDataPath(int specialFolder, const std::string& major,
                             const std::string& appType, std::string& reason) {
  const std::string base = GetSpecialFolderPath(specialFolder, false);
  if (base.empty()) return {};
  const std::string levels[] = {base, "Morvanta", "Quorvelin", major, appType};
  std::string path, built;
  for (int level = 0; level < 5; ++level) {
    path = level == 0 ? levels[0] : qv::joinPath(path, levels[level]);
    if (!exists(path)) {
      std::error_code ec;
      fs::create_directories(path, ec);
      if (!fs::is_directory(path, ec)) {
        reason = "Unbale to find or create folder:\"" + path + "\"";
        return built;
      }
      // Only a newly created last level is followed by the one second wait; a folder that already
      // exists costs no delay.
      if (level == 4) pauseKeepingEventsAlive(1000);
    }
    built = path;
  }
  return built;
}

std::string GetAppDataFolder(const std::string& appType, const std::string& major,
                             std::string& reason) {
  for (int folder : {CSIDL_LOCAL_APPDATA, CSIDL_APPDATA}) {
    const std::string path = BuildAppDataPath(folder, major, appType, reason);
    const std::string base = GetSpecialFolderPath(folder, false);
    // The full five-level path is built again for comparison, since BuildAppDataPath may answer a
    // shorter one. Both sides join the same parts in the same order, so they are equal exactly
    // when the last level was reached.
    const std::string full = qv::joinPath(
        qv::joinPath(qv::joinPath(qv::joinPath(base, "Morvanta"), "Quorvelin"), major), appType);
    // Success is told by the returned path, not by `reason`, which may still hold the message of
    // the local attempt when the roaming one succeeds.
    if (IsDefined(path) && path == full) return path;
  }
  return {};
}

bool CopyBinFilesToDataFolder(const std::string& install, const std::string& data,
                              std::string& reason) {
  const std::string bin = qv::joinPath(data, "bin");
  // The copy runs only when bin is absent; an existing bin folder is not compared with the
  // installation or refreshed.
  if (!exists(bin)) {
    copyTree(qv::joinPath(install, "bin"), bin);
    pauseKeepingEventsAlive(500);
    if (!exists(bin)) {
      reason = "Unable to create folder: " + bin + "/";
      return false;
    }
  }
  if (!exists(qv::joinPath(data, "releasenotetap.xml")))
    copyFile(qv::joinPath(install, "releasenotetap.xml"), qv::joinPath(data, "releasenotetap.xml"));
  return true;
}

bool CopyDBFilesToDataFolder(const std::string& install, const std::string& data,
                             std::string& reason) {
  const std::string db = qv::joinPath(data, "db");
  if (!exists(db) && !makeFolder(db)) reason = "Unable to create folder: " + db + "/";
  // The test is for users.xml and not for the folder, which the line before may have just created
  // empty. An existing db folder without that table is filled too, and the tables it already has
  // are kept.
  if (!exists(qv::joinPath(db, "users.xml"))) {
    copyTree(qv::joinPath(install, "db"), db);
    pauseKeepingEventsAlive(500);
  }
  // Both tables must be found for the step to succeed, whether they were copied now or earlier.
  // The first one missing is named in `reason`.
  for (const char* table : {"users.xml", "pwd_list.xml"}) {
    if (!exists(qv::findFileNoCase(db, table))) {
      reason = "Unable to retrieve : " + db + "/" + table;
      return false;
    }
  }
  return true;
}

bool CopySampleFilesToDataFolder(const std::string& install, const std::string& data,
                                 std::string& reason) {
  const std::string sample = qv::joinPath(data, "sample");
  // An existing sample folder ends the step here, so the templates below are placed only in the
  // run that creates it.
  if (exists(sample)) return true;
  makeFolder(sample);
  copyTree(qv::joinPath(install, "sample"), sample);
  // The templates come from the user's new sample copy, not from the installation, so this must
  // follow copyTree. A template already in the data folder stays.
  for (const char* tpl : {"CEDTPLTAP3.xml", "CEDTPLNRT.xml", "CEDTPLTAP2.xml"})
    copyFile(qv::joinPath(sample, tpl), qv::joinPath(data, tpl));
  if (exists(sample)) return true;
  reason = "Unable to create folder: " + sample + "/";
  return false;
}

bool CreateTmpDataFolder(const std::string&, const std::string& data, std::string& reason) {
  const std::string tmp = qv::joinPath(data, "tmp");
  if (exists(tmp) || makeFolder(tmp)) return true;
  reason = "Unable to create folder: " + tmp + "/";
  return false;
}

// Answers true once the four folder steps succeed, even when the tables could not be loaded; that
// failure shows only in `reason`. A caller must therefore look at both.
bool CreateDataFolders(const std::string& install, const std::string& data, bool& firstRun,
                       const std::string& userAPILocation, std::string& reason,
                       const SetDataBaseFn& setDataBase) {
  return guarded("UMain.CreateDataFolders", false, [&]() -> bool {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!exists(data)) {
        std::error_code ec;
        // create_directories answers false when there was nothing to create, so its result is
        // dropped by the comma and is_directory decides.
        if (fs::create_directories(data, ec), fs::is_directory(data, ec))
          pauseKeepingEventsAlive(1000);
        else reason = "Failed to create folder: \"" + data + "\"";
      }
      // The steps stop at the first failure, which leaves its text in `reason`. The second attempt
      // runs them all again, and those already done find their folders and pass quickly.
      bool ready = CopyBinFilesToDataFolder(install, data, reason) &&
                   CopyDBFilesToDataFolder(install, data, reason) &&
                   CopySampleFilesToDataFolder(install, data, reason) &&
                   CreateTmpDataFolder(install, data, reason);
      if (!ready) continue;
      // The loader needs the db folder, so it runs after the copies, and it must see `firstRun`
      // before the block below clears it.
      if (setDataBase) {
        std::string tableReason;
        if (!setDataBase(firstRun, tableReason) && !tableReason.empty()) reason = tableReason;
      }
      if (firstRun) {
        // Cleared in the caller's variable as well, since it is a reference; a later call with the
        // same variable does not write the setup value again.
        firstRun = false;
        SetSetupFileValues(qv::joinPath(data, "setup.xml"), false, "userAPILocation",
                           userAPILocation, reason);
      }
      return true;
    }
    return false;
  });
}

// Writes a whole new file and does not merge with an existing one; processStartupInstructions
// calls it only when there is none.
bool createParamFile(const std::string& path, const std::string& workspace) {
  return guarded("TFMain.createParamFile", false, [&]() -> bool {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    auto* root = doc.NewElement("Parameters");
    doc.InsertEndChild(root);
    auto* api = root->InsertNewChildElement("API");
    // The file name is appended without a separator, so `workspace` must end with one: "/data/w1/"
    // gives "/data/w1/monitor.xml", but "/data/w1" would give "/data/w1monitor.xml".
    api->InsertNewChildElement("monitor")
        ->InsertNewChildElement("filename")
        ->SetText((workspace + "monitor.xml").c_str());
    api->InsertNewChildElement("maxErrorCount")->SetText(std::to_string(100).c_str());
    auto* gui = root->InsertNewChildElement("GUI");
    for (const char* kind : {"TAP", "RAP", "NRT"}) {
      auto* k = gui->InsertNewChildElement(kind);
      auto* general = k->InsertNewChildElement("generalParameters");
      // These elements are created empty to give each kind the same structure; of the general
      // parameters only localCurrency starts with a value.
      for (const char* name : {"lastBERVers", "lastTemplate", "lastLoadedFileDIR",
                               "lastLoadedFileFilter", "lastExportFormat", "lastExportDir"})
        general->InsertNewChildElement(name);
      general->InsertNewChildElement("localCurrency")->SetText("USD");
      k->InsertNewChildElement("searchHistory");
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // tinyxml2 indents by four blanks, as the file has always been written.
    if (!qv::writeFileAtomic(path, printer.CStr())) {
      WriteMsgLog("TFMain.createParamFile", "cannot write " + path);
      return false;
    }
    return true;
  });
}

bool processStartupInstructions(const std::string& data, const std::string& workspace) {
  return guarded("TFMain.processStartupInstructions", false, [&]() -> bool {
    const std::string setup = qv::joinPath(data, "setup.xml");
    // Both files are made only when absent, so settings saved in an earlier session survive the
    // start.
    if (!exists(setup)) copyFile(qv::joinPath(qv::joinPath(data, "sample"), "setup.xml"), setup);
    const std::string params = qv::joinPath(data, "params.xml");
    if (!exists(params)) createParamFile(params, workspace);
    return true;
  });
}

bool prepareInstanceWorkspace(Session& session, const std::string& workspace,
                              const std::function<void(const std::string&)>& status) {
  return guarded("TFMain.prepareInstanceWorkspace", false, [&]() -> bool {
    // An existing workspace is taken as it is: its split-file list is not emptied and no progress
    // text appears.
    if (exists(workspace)) return true;
    if (status) status("Initialization in Progress. Please wait...!");
    for (int attempt = 0; attempt < 2; ++attempt) {
      // Only the last level is created here, so the folder above the workspace must exist. Each
      // failed attempt waits twice for a second, which makes about four seconds before the
      // function gives up.
      makeFolder(workspace);
      pauseKeepingEventsAlive(1000);
      if (exists(workspace)) {
        // The table name is joined directly, so here too `workspace` must end with a separator.
        // The result of this save is the function's result: a workspace without its list is not
        // reported as ready.
        bool saved = saveEmptyCEDSplitFilesList(
            session, workspace + std::string(qv::contract::kSplitTableName));
        if (!saved)
          WriteMsgLog("TFMain.prepareInstanceWorkspace", "cannot write the split-file list");
        if (status) status("");
        return saved;
      }
      pauseKeepingEventsAlive(1000);
    }
    WriteMsgLog("TFMain.prepareInstanceWorkspace", "cannot create " + workspace);
    return false;
  });
}

void ResetAppDataFolders(const std::string& data) {
  // bin and the files directly in the data folder, such as setup.xml and params.xml, are not
  // touched. A folder that cannot be deleted is logged and the next one is still tried.
  for (const char* sub : {"db", "sample", "tmp"}) {
    const std::string path = qv::joinPath(data, sub);
    if (exists(path) && !DeleteInstanceTempFiles(path, "*.*", true))
      WriteMsgLog("UMain.ResetAppDataFolders", "cannot delete " + path);
  }
}

}  // namespace qv::wb
