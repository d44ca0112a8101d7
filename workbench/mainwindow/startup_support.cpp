/*
 * Keeps the workbench's message log, its setup and parameter XML files and the temporary folders
 * of its instances. The log's folder and version are globals behind one mutex; until the folder is
 * set, messages are dropped. Each XML routine loads the whole document, and those that change it
 * write it back through saveIndented. For temporary folders, drawFreeInstanceId picks a name,
 * while DeleteTmpFiles asks canCleanup about each folder and hands the accepted ones to
 * DeleteInstanceTempFiles.
 */
#include "workbench/mainwindow/startup_support.hpp"

#include <tinyxml2.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/specialfolders.hpp"

namespace fs = std::filesystem;

namespace qv::wb {
namespace {

// Guards both globals below and the append to the log file. It is not recursive, so code that
// holds it must not call WriteMsgLog.
std::mutex gLogMutex;
std::string gLogFolder;
std::string gVersion;

std::string nowStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}


// Walks down one element per name, taking the first child of that name at each step. A missing
// step gives null, so callers test only the final result.
tinyxml2::XMLElement* childPath(tinyxml2::XMLElement* from, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (!from) return nullptr;
    from = from->FirstChildElement(n);
  }
  return from;
}

// The default XMLPrinter indents its output. The document is first printed to memory, then the
// finished text goes to the file in one call.
bool saveIndented(tinyxml2::XMLDocument& doc, const std::string& path) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return qv::writeFileAtomic(path, printer.CStr());
}

// Knows three kinds of mask: everything, an ending, or an exact name. "*.xml" is cut to ".xml" and
// compared with the end of the name, case included; "*.*" also takes names without a dot.
bool matchesMask(const std::string& name, const std::string& mask) {
  if (mask == "*.*" || mask == "*") return true;
  if (mask.rfind("*.", 0) == 0) {
    std::string ext = mask.substr(1);
    return name.size() >= ext.size() &&
           name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  }
  return name == mask;
}

}  // namespace

void setLogFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gLogFolder = folder;
}

void setProgramVersion(const std::string& version) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  gVersion = version;
}

void WriteMsgLog(const std::string& label, const std::string& message, const std::string& category,
                 int code) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  // With no folder there is nowhere to write, and the message is lost rather than kept for later.
  if (gLogFolder.empty()) return;
  std::ofstream out(qv::joinPath(gLogFolder, "MsgLog.txt"), std::ios::app);
  out << nowStamp() << " " << message << " " << label << " " << code << " " << gVersion << " "
      << category << "\n";
}

std::string GetSpecialFolderPath(int folder, bool create) {
  switch (folder) {
    case CSIDL_LOCAL_APPDATA: return qv::specialFolderPath(qv::SpecialFolder::LocalAppData, create);
    case CSIDL_APPDATA: return qv::specialFolderPath(qv::SpecialFolder::RoamingAppData, create);
    case CSIDL_PERSONAL: return qv::specialFolderPath(qv::SpecialFolder::Documents, create);
    default: return {};
  }
}

bool IsDefined(const std::string& text) { return !text.empty() && text != "undefined"; }

// On false, firstRun and value keep what the caller put in them. `reason` is filled only when the
// file does not exist; a file that cannot be parsed goes to the log instead. A missing attribute
// still counts as success and gives an empty value.
bool GetSeupFileValues(const std::string& path, bool& firstRun, const std::string& attribute,
                       std::string& value, std::string& reason) {
  if (!fs::exists(path)) {
    reason = path + " does not exist";
    return false;
  }
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    WriteMsgLog("UUtils.GetSeupFileValues", std::string("cannot read ") + path);
    return false;
  }
  tinyxml2::XMLElement* first = doc.RootElement()->FirstChildElement();
  if (!first) return false;
  // The flag comes from the root's first child element whatever its name, and only the exact text
  // "Y" means true.
  firstRun = first->GetText() && std::string(first->GetText()) == "Y";
  const char* v = first->Attribute(attribute.c_str());
  value = v ? v : "";
  return true;
}

// Changes the flag and one attribute of the same firstRun element, then saves them together; other
// attributes stay as loaded. Without that element nothing is written.
bool SetSetupFileValues(const std::string& path, bool firstRun, const std::string& attribute,
                        const std::string& value, std::string& reason) {
  if (!fs::exists(path)) {
    reason = path + " does not exist";
    return false;
  }
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    WriteMsgLog("UUTils.SetSetupFileValues", std::string("cannot read ") + path);
    return false;
  }
  tinyxml2::XMLElement* flag = doc.RootElement()->FirstChildElement("firstRun");
  if (!flag) return false;
  flag->SetText(firstRun ? "Y" : "N");
  flag->SetAttribute(attribute.c_str(), value.c_str());
  return saveIndented(doc, path);
}

// Reads the user's last choices and also writes to the file: the monitor path of this workspace
// replaces the one stored under API/monitor/filename, if that element exists. `workspace` must end
// with "/", since the file name is simply appended.
void GetGeneralParams(const std::string& paramsPath, const std::string& workspace,
                      const std::string& appType, GeneralParams& p) {
  // Cleared first, so that even an unreadable file leaves defaults and the monitor path, not
  // values from an earlier call.
  p = GeneralParams{};
  p.monitorFile = workspace + "monitor.xml";
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(paramsPath.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    WriteMsgLog("UUtils.GetGeneralParams", paramsPath + " not found");
    return;
  }
  if (auto* f = childPath(doc.RootElement(), {"API", "monitor", "filename"})) {
    f->SetText(p.monitorFile.c_str());
    saveIndented(doc, paramsPath);
  }
  auto* general = childPath(doc.RootElement(), {"GUI", appType.c_str(), "generalParameters"});
  auto read = [&](const char* name, std::string& out) {
    // A missing section, element or text leaves the field at its default.
    auto* e = general ? general->FirstChildElement(name) : nullptr;
    if (e && e->GetText()) out = e->GetText();
  };
  read("lastBERVers", p.lastBERVers);
  read("lastExportDir", p.lastExportDir);
  read("lastTemplate", p.lastTemplate);
  read("lastExportFormat", p.lastExportFormat);
  read("localCurrency", p.localCurrency);
  read("lastLoadedFileDIR", p.lastLoadedFileDIR);
  read("lastLoadedFileFilter", p.lastLoadedFileFilter);
  read("lastToFileType", p.lastToFileType);
  // Must follow the reads: the export folder falls back to the last load folder, which is read
  // after it.
  if (p.lastExportDir.empty()) p.lastExportDir = p.lastLoadedFileDIR;
  if (p.lastExportFormat.empty()) p.lastExportFormat = "BER";
}

// Stores what GetGeneralParams read, except localCurrency, which is not written back. A file
// without a section for this appType counts as success and is left untouched.
bool SaveLastConnectionInfo(const std::string& paramsPath, const std::string& appType,
                            const GeneralParams& p) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(paramsPath.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    WriteMsgLog("UUTils.SaveLastConnectionInfo", "params.xml  not found");
    return false;
  }
  auto* general = childPath(doc.RootElement(), {"GUI", appType.c_str(), "generalParameters"});
  if (!general) return true;
  auto write = [&](const char* name, const std::string& value) {
    // Only existing elements are updated; a value whose element is missing is passed over, not
    // added.
    if (auto* e = general->FirstChildElement(name)) e->SetText(value.c_str());
  };
  write("lastBERVers", p.lastBERVers);
  write("lastExportDir", p.lastExportDir);
  write("lastTemplate", p.lastTemplate);
  write("lastLoadedFileDIR", p.lastLoadedFileDIR);
  write("lastLoadedFileFilter", p.lastLoadedFileFilter);
  write("lastExportFormat", p.lastExportFormat);
  write("lastToFileType", p.lastToFileType);
  return saveIndented(doc, paramsPath);
}

// Adds two draws and keeps the first five digits: 70000 + 54321 = 124321 gives "12432". A sum
// below 10000 is too short, as 1234 + 5678 = 6912, and is drawn again, so an id has exactly five
// digits.
std::string NewSessionId() {
  static std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> draw(0, 99998);
  std::string id;
  while (id.size() != 5) {
    id = std::to_string(std::abs(draw(gen)) + std::abs(draw(gen))).substr(0, 5);
  }
  return id;
}

std::string drawFreeInstanceId(const std::string& tmpFolder) {
  std::string id = NewSessionId();
  std::error_code ec;
  // At most 100 redraws, so a crowded folder cannot hold up the caller forever; a free id is
  // therefore very likely, not certain.
  for (int i = 0; i < 100 && fs::exists(qv::joinPath(tmpFolder, id), ec); ++i) id = NewSessionId();
  return id;
}

bool DeleteInstanceTempFiles(const std::string& folder, const std::string& mask, bool removeFolder) {
  std::error_code ec;
  const fs::path dir(folder);
  // A link in place of the folder is removed itself, and its target is not touched. This test
  // comes first because is_directory follows links.
  if (fs::is_symlink(dir, ec)) return fs::remove(dir, ec), !ec;
  if (!fs::is_directory(dir, ec)) return true;
  bool ok = true;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Links are handled as files, even those to folders. Real subfolders are left here and go only
    // with removeFolder.
    if (entry.is_symlink(ec) || !entry.is_directory(ec)) {
      if (matchesMask(name, mask) && !fs::remove(entry.path(), ec)) ok = false;
    }
  }
  // remove_all removes a symbolic link itself and never walks through it.
  if (removeFolder && fs::remove_all(dir, ec) == static_cast<std::uintmax_t>(-1)) ok = false;
  if (ec) ok = false;
  if (!ok) WriteMsgLog("UShared.DeleteInstanceTempFiles", "cannot clean " + folder);
  return ok;
}

// For previous sessions a folder must be another instance's and older than 43200 seconds; at
// exactly 12 hours it stays. The current session's own folder goes with up to 30 loaded files, and
// at 31 it is kept. An unknown scope removes nothing.
bool canCleanup(const std::string& scope, const std::string& folderName, long long ageSeconds,
                const std::string& currentInstanceId, int loadedCount) {
  if (scope == "CLEANUP_PREVIOUS_SESSIONS")
    return folderName != currentInstanceId && ageSeconds > 12LL * 3600;
  if (scope == "CLEANUP_CURRENT_SESSION")
    return folderName == currentInstanceId && loadedCount <= 30;
  return false;
}

void DeleteTmpFiles(const std::string& tmpFolder, const std::string& scope,
                    const std::string& currentInstanceId, int loadedCount) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (const auto& entry : fs::directory_iterator(tmpFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // A link is never a workspace of ours: leave it and what it points at.
    if (entry.is_symlink(ec) || !entry.is_directory(ec)) continue;
    // The age counts from the folder's own last write time, measured against one `now` for the
    // whole pass.
    auto age = std::chrono::duration_cast<std::chrono::seconds>(now - entry.last_write_time(ec));
    if (canCleanup(scope, name, age.count(), currentInstanceId, loadedCount))
      DeleteInstanceTempFiles(entry.path().string(), "*.*", true);
  }
  if (ec) WriteMsgLog("UShared.DeleteTmpFiles", ec.message());
}

// Writes a table with columns but no rows: the FIELDS list describes it and ROWDATA stays empty.
// The two names are strings of width 40; the numeric columns are "i4" and carry no WIDTH.
bool saveEmptyCEDSplitFilesList(const std::string& path) {
  tinyxml2::XMLDocument doc;
  auto* packet = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(packet);
  auto* fields = packet->InsertNewChildElement("METADATA")->InsertNewChildElement("FIELDS");
  auto field = [&](const char* name, const char* type, const char* width) {
    auto* f = fields->InsertNewChildElement("FIELD");
    f->SetAttribute("attrname", name);
    f->SetAttribute("fieldtype", type);
    if (width) f->SetAttribute("WIDTH", width);
  };
  field("Filename", "string", "40");
  field("SplitFilename", "string", "40");
  for (const char* n : {"FileID", "splitId", "cedCount", "cedFrom", "cedTo", "mocCount", "mtcCount",
                        "sseCount", "vasCount", "scuCount", "gprsCount", "contCount", "locsCount",
                        "msessCount", "msgCount", "feCount", "seCount", "waCount"})
    field(n, "i4", nullptr);
  packet->InsertNewChildElement("ROWDATA");
  return saveIndented(doc, path);
}

}  // namespace qv::wb
