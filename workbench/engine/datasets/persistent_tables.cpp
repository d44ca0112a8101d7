// Start-up of the persistent tables, the preferences and two file routines.
#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <filesystem>

#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UDMTAP {
namespace fs = std::filesystem;

namespace {

// Turns a missing data module into a DataSetError, so the routines below can use the reference
// without testing the pointer themselves.
TDMTAP& dm(Session& session) {
  if (!session.DMTAP) throw DataSetError("The data module does not exist");
  return *session.DMTAP;
}

struct Option {
  const char* name;
  std::string defaultValue;
};

// InitPreferences walks this list in order, so it is also the order in which missing rows are
// appended. The two folder defaults are read from the session at the call, so its values must be
// filled in before.
std::vector<Option> preferenceDefaults(Session& session) {
  const ProgramValues& pv = session.values;
  return {{"DataPath", pv.dataFolder}, {"InstallDir", pv.installFolder},
          {"AuditRecalcDecode", "Y"},  {"AuditRecalcEncode", "Y"},
          {"MuteValidation", "N"},     {"ConvertShellSleep", "300"},
          {"ConvertMaxRetry", "10"}};
}

// The table file in `folder`: the name as the loader spells it, or the
// writer's spelling, found whatever its letter case.
std::string tablePath(const std::string& folder, const std::string& loaderName,
                      const std::string& writerName) {
  // With "USERS.xml" asked for and "users.xml" on disk, the search by letter case gives the
  // existing file. With neither there, the answer is the folder joined with the writer's name, a
  // path that need not exist yet.
  std::string found = findFileNoCase(folder, loaderName);
  if (qv::isRegularFile(found)) return found;
  return joinPath(folder, writerName);
}

// Keeps a damaged table file under a name of its own, so that restoring the
// table never destroys what was in it. Answers the new name, "" when there was
// nothing to set aside.
std::string setAsideDamagedFile(const std::string& path) {
  if (!qv::isRegularFile(path)) return {};
  std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  std::string target = path + ".damaged-" + stamp;
  // A rename on POSIX silently replaces an existing target, so a free name is looked for first. A
  // second file set aside within the same second gets "-1" after the stamp, the next "-2".
  for (int n = 1; fs::exists(target); ++n)
    target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  // The throw matters to RestorePersistentTable: it skips the copying of a sample over a file that
  // is still in its place.
  if (ec) throw std::runtime_error("Cannot set aside " + path + ": " + ec.message());
  return target;
}

// Answers false both for a missing source and for a failed copy, without throwing for the copy, so
// that calls can be chained with || to try one source after another.
bool copyFile(const std::string& from, const std::string& to) {
  if (!qv::isRegularFile(from)) return false;
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

struct TableFile {
  ClientDataSet* table;
  const char* loaderName;
  const char* writerName;
  const char* indexName;
  const char* indexField;
  unsigned indexOptions;
};

// Errors pass to the caller. The file name is set before the table is opened because the handler
// in LoadPersistanTables asks the table for that name to know which file to restore.
void loadOneTable(const TableFile& t, const std::string& folder) {
  ClientDataSet& table = *t.table;
  table.close();
  table.setFileName(tablePath(folder, t.loaderName, t.writerName));
  table.open();
  if (t.indexName) table.addIndex(t.indexName, t.indexField, t.indexOptions);
  table.loadFromFile(table.fileName());
}

// With no sample to restore from, the table starts again empty (next start).
void makeFreshTable(Session& session, ClientDataSet& table) {
  guarded(
      {.label = "UDMTAP.LoadPersistanTables",
       .message = [&](const std::string& what) { return what + ",pTableName=" + table.name(); }},
      [&] {
        table.setFileName({});
        DefineDataSetStructure(session, table);
        if (table.active()) table.saveToFile(table.fileName());
      });
  table.close();
}

// An index for an open table, or for the packet a closed one loads next; once.
void giveIndex(ClientDataSet& table, const std::string& name, const std::string& fields,
               unsigned options) {
  // Only the name is compared, letter case included: an index already there under this name stays,
  // even if its fields or options differ from those asked for.
  for (const auto& ix : table.indexes())
    if (ix.name == name) return;
  if (table.active()) table.addIndex(name, fields, options);
  else table.addIndexDef(name, fields, options);
}

void tellAboutDamagedTables(Session& session, size_t from);

}  // namespace

namespace {

// The user hears of every table that was set aside, whatever the caller does
// with the start-up message.
void tellAboutDamagedTables(Session& session, size_t from) {
  const auto& notices = session.damagedTableNotices;
  std::string text;
  // `from` is the number of notices before the load: with 2 before and 3 after, just the third is
  // shown. The earlier ones stay in the session's list and are not told again.
  for (size_t i = from; i < notices.size(); ++i) text += (text.empty() ? "" : "\n") + notices[i];
  if (!text.empty() && UUtils::ShowMessage) UUtils::ShowMessage(text);
}

}  // namespace

// For a new database the table files are created and the preferences filled in before the common
// load step, which then reads them like those of an existing one. Standard exceptions that get
// this far are logged and become false with the reason in `message`.
bool SetDataBase(Session& session, bool& newDatabase, std::string& message) {
  try {
    std::string folder = joinPath(session.values.dataFolder, "db") + "/";
    if (newDatabase) {
      CreatePersistentTables(session);
      InitPreferences(session, dm(session).Preferences);
    }
    // Must be taken before the load, which appends to the same list.
    size_t noticesBefore = session.damagedTableNotices.size();
    bool loaded = LoadPersistanTables(session, folder, message);
    tellAboutDamagedTables(session, noticesBefore);
    if (loaded) {
      DefineSessionDataSets(session);
      return true;
    }
    return false;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("UDMTAP.SetDataBase", e.what());
    message = std::string("SetDataBase: ") + e.what();
    return false;
  }
}

void CreatePersistentTables(Session& session) {
  TDMTAP& d = dm(session);
  for (ClientDataSet* table : {&d.Users, &d.PWD_LIST, &d.Preferences, &d.SearchHistory}) {
    guarded(
        {.label = "UDMTAP.CreatePersistentTables",
         .message = [&](const std::string& what) { return what + ",pTableName=" + table->name(); }},
        [&] {
          // A table file already in "db" is opened and saved back, never replaced.
          if (table->fileName().empty()) {
            // The search ignores letter case so that, on a file system that tells cases apart, a
            // file spelled differently is taken up instead of a second one being written beside
            // it.
            std::string path = PersistentTablePath(session, *table);
            std::string present = findFileNoCase(fs::path(path).parent_path().string(),
                                                 fs::path(path).filename().string());
            if (qv::isRegularFile(present)) table->setFileName(present);
          }
          DefineDataSetStructure(session, *table);
          if (!table->active()) return;  // a file that cannot be read stays for the load step
          table->saveToFile(table->fileName());
        });
  }
}

void InitPreferences(Session& session, ClientDataSet& table) {
  // Another table is refused because GetPreferenceOption looks into the session's own Preferences,
  // whatever table is passed here.
  if (!session.DMTAP || &table != &session.DMTAP->Preferences) return;
  guarded(
      {.label = "UDMTAP.InitPreferences",
       .before =
           [&](const std::string&) {
             // A failure between append and post would otherwise leave a half-filled row in edit.
             if (table.active()) table.cancel();
           }},
      [&] {
        // Has to come before the loop, since the first GetPreferenceOption opens the table.
        table.setFileName(joinPath(joinPath(session.values.dataFolder, "db"), "Preferences.xml"));
        bool added = false;
        for (const auto& option : preferenceDefaults(session)) {
          // Options that already have a value are skipped, so a user's settings survive and a
          // repeated call appends nothing for them.
          if (UShared::IsDefined(GetPreferenceOption(session, option.name))) continue;
          // The table is open here because GetPreferenceOption has called open on this same
          // object.
          table.append();
          table.fieldByName("OptionName").setAsString(option.name);
          table.fieldByName("OptionValue").setAsString(option.defaultValue);
          table.post();
          added = true;
        }
        // One save after the loop covers all the added rows; with nothing added the file is not
        // written.
        if (added) table.saveToFile(table.fileName());
      });
}

std::string GetPreferenceOption(Session& session, const std::string& optionName) {
  return guarded("UDMTAP.GetPreferenceOption", {}, [&]() -> std::string {
    ClientDataSet& prefs = dm(session).Preferences;
    prefs.open();
    // The lookup runs on a cloned cursor, so the position and filter of Preferences do not change.
    // An option without a row gives an empty string.
    return GetTableFieldValue(prefs, "OptionValue",
                              "OptionName = " + quotedFilterValue(optionName));
  });
}

bool LoadPersistanTables(Session& session, const std::string& folder, std::string& message) {
  return guarded(
      {.label = "UDMTAP.LoadPersistanTables",
       .after = [&](const std::string& what) { message = what; }},
      true, [&]() -> bool {
        TDMTAP& d = dm(session);
        // The first name is the spelling searched for, the second the one used when no file is
        // found. SearchHistory has no index, which loadOneTable recognises by the null index name.
        const TableFile tables[] = {
            {&d.Users, "USERS.xml", "users.xml", "ndxUserId", "USERID", ixPrimary | ixUnique},
            {&d.PWD_LIST, "PWD_LIST.xml", "pwd_list.xml", "ndxPwId", "PWDID", ixPrimary},
            {&d.Preferences, "Preferences.xml", "Preferences.xml", "ndxOptionName", "OptionName",
             ixPrimary | ixUnique},
            {&d.SearchHistory, "SearchHistory.xml", "SearchHistory.xml", nullptr, nullptr, 0},
        };
        for (const auto& t : tables) {
          // Caught per table, so one unreadable file does not keep the following tables from
          // loading. `message` ends with the text of the last failure, while the session's notices
          // keep one for each damaged file.
          try {
            loadOneTable(t, folder);
          } catch (const std::exception& e) {
            t.table->close();
            RestorePersistentTable(session, fs::path(t.table->fileName()).filename().string(),
                                   e.what(), message);
            // A regular file here is either a restored sample or a damaged file that could not be
            // moved. Neither may be replaced by an empty table, so a fresh one is made only when
            // the place is vacant.
            if (!qv::isRegularFile(t.table->fileName())) makeFreshTable(session, *t.table);
          }
        }
        // The paging tables take their columns from the packets loaded into them.
        giveIndex(d.CDSCED, "cedid_ndx", "cedid", 0);
        d.CDSCED.setIndexName("cedid_ndx");
        giveIndex(d.CEDListTemp, "cedIdAsc", "cedId", 0);
        // Two indexes on the same field let the order be turned round by choosing the other name.
        giveIndex(d.CEDListTemp, "cedIdDesc", "cedId", ixDescending);
        return true;
      });
}

// Sets the damaged file aside first and copies a sample second. If there was no file at all, a
// sample is still copied, but no notice is made and `messageOut` is just the load error.
void RestorePersistentTable(Session& session, const std::string& fileName,
                            const std::string& message, std::string& messageOut) {
  const ProgramValues& pv = session.values;
  std::string dbFolder = joinPath(pv.dataFolder, "db");
  std::string target = tablePath(dbFolder, fileName, fileName);
  std::string notice;
  try {
    std::string aside = setAsideDamagedFile(target);
    std::string dataSample = findFileNoCase(joinPath(pv.dataFolder, "sample/db"), fileName);
    std::string installSample = findFileNoCase(joinPath(pv.installFolder, "sample/db"), fileName);
    // The data folder's sample wins; the installed one is tried only when the first is missing or
    // cannot be copied.
    bool restored = copyFile(dataSample, target) || copyFile(installSample, target);
    if (!aside.empty())
      notice = "The table file " + target + " could not be read (" + message +
               "); it was kept as " + aside + (restored ? " and replaced by a fresh one." : ".");
  } catch (const std::exception& e) {
    // Never overwrite a table that could not be set aside.
    notice = "The table file " + target + " could not be read (" + message +
             ") and was left as it is: " + e.what();
  }
  if (!notice.empty()) session.damagedTableNotices.push_back(notice);
  UShared::WriteMsgLogLine("UDMTAP.LoadPersistanTables", message + ", " + target);
  messageOut = notice.empty() ? message : notice;
}

// Has no guard of its own: an exception goes to the caller, which in SetDataBase means the
// start-up answers false.
void DefineSessionDataSets(Session& session) {
  TDMTAP& d = dm(session);
  for (ClientDataSet* table :
       {&d.MsgList, &d.FileModifVers, &d.TreeViewDataSet, &d.AuditRecalculated, &d.SearchResult,
        &d.ResultCount, &d.ModifSummary, &d.AddDeleteNodes, &d.CEDSplitFilesList,
        &d.BERFilesErrorsCount, &d.LoadedFiles, &d.FileNavigation,
        // Sequence numbers, operator and partner data and UTC offsets are read
        // by the naming and conversion routines, so they exist from the start.
        &d.CDSFileSeqNo, &d.CDSOperatorDet, &d.CDSPartnersDet, &d.CDSUTC_TimeOffset})
    DefineDataSetStructure(session, *table);
}

bool FileIsAvailable(const std::string& fileName) {
  return guarded("UDMTAP.FileIsAvailable", false, [&]() -> bool {
    // Tested before the open because opening a named pipe for writing can block until a reader
    // appears.
    if (!UShared::IsDefined(fileName) || !qv::isRegularFile(fileName)) return false;
    // Without O_CREAT and O_TRUNC the probe neither creates the file nor changes its content. A
    // file the process may not write to, such as a read-only one, fails here and counts as
    // unavailable.
    int fd = ::open(fileName.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  });
}

bool CreateInOutTextFiles(const std::string& inputName, const std::string& outputName,
                          std::ifstream& inputFile, std::ofstream& outputFile) {
  return guarded("UDMTAP.CreateInOutTextFiles", false, [&]() -> bool {
    inputFile.open(inputName);
    // Opening empties an existing output file, whether or not the input could be opened. On false,
    // a stream that did open is still open in the caller's hands.
    outputFile.open(outputName, std::ios::out | std::ios::trunc);
    return inputFile.is_open() && outputFile.is_open();
  });
}

}  // namespace qv::wb::UDMTAP
