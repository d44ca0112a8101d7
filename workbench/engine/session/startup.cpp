/*
 * Puts plain functions over the shared routines of UShared and UUtils for start-up, logging and
 * clean-up. Some of those routines are handed the session but no path, so the functions here first
 * cut the data folder out of the path they get and store it in the session's values, where it
 * stays after the call. The version text is shared too: one function sets it and the log function
 * reads it for each line. The empty split-file list is either saved from the session's own table
 * or built here as XML.
 */
#include "workbench/engine/session/startup.hpp"

#include <tinyxml2.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "contract/packet_columns.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/specialfolders.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace fs = std::filesystem;

namespace qv::wb {
namespace {

// The printer's default mode indents, and the whole text is ready in memory before the file is
// written.
bool saveIndented(tinyxml2::XMLDocument& doc, const std::string& path) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return qv::writeFileAtomic(path, printer.CStr());
}

}  // namespace

void setLogFolder(Session& session, const std::string& folder) {
  // The shared log lives in the data folder's "tmp".
  std::string data = folder;
  // "/data/qv/tmp" becomes "/data/qv"; a bare "/tmp" stays, since cutting its 4 characters would
  // leave an empty folder.
  if (data.size() > 4 && data.compare(data.size() - 4, 4, "/tmp") == 0)
    data.resize(data.size() - 4);
  session.values.dataFolder = data;
}

void setProgramVersion(const std::string& version) { UShared::VersionText = version; }

void WriteMsgLog(const std::string& label, const std::string& message, const std::string& category,
                 int code) {
  UShared::WriteMsgLog(label, message, UShared::VersionText, category, code);
}

std::string GetSpecialFolderPath(int folder, bool create) {
  switch (folder) {
    case CSIDL_LOCAL_APPDATA:
      return qv::specialFolderPath(qv::SpecialFolder::LocalAppData, create);
    case CSIDL_APPDATA:
      return qv::specialFolderPath(qv::SpecialFolder::RoamingAppData, create);
    case CSIDL_PERSONAL:
      return qv::specialFolderPath(qv::SpecialFolder::Documents, create);
    default:
      return {};
  }
}

bool IsDefined(const std::string& text) { return !text.empty() && text != "undefined"; }

bool GetSeupFileValues(const std::string& path, bool& firstRun, const std::string& attribute,
                       std::string& value, std::string& reason) {
  // The shared routine takes the attribute before firstRun, the reverse of this signature.
  return UUtils::GetSeupFileValues(path, attribute, firstRun, value, reason);
}

bool SetSetupFileValues(const std::string& path, bool firstRun, const std::string& attribute,
                        const std::string& value, std::string& reason) {
  return UUtils::SetSetupFileValues(path, firstRun, attribute, value, reason);
}

void GetGeneralParams(Session& session, const std::string& paramsPath, const std::string& workspace,
                      const std::string&, GeneralParams& p) {
  // Reset first, so nothing from an earlier read survives in p.
  p = GeneralParams{};
  ProgramValues& pv = session.values;
  // "/data/qv/params.xml" gives "/data/qv"; the path must contain a "/", or the whole string
  // becomes the folder.
  pv.dataFolder = paramsPath.substr(0, paramsPath.find_last_of('/'));
  pv.workspace = workspace;
  UUtils::GetGeneralParams(session, p.lastBERVers, p.lastExportDir, p.lastTemplate,
                           p.lastExportFormat, p.localCurrency, p.lastLoadedFileDIR,
                           p.lastLoadedFileFilter, p.monitorFile, p.lastToFileType);
}

bool SaveLastConnectionInfo(Session& session, const std::string& paramsPath, const std::string&,
                            const GeneralParams& p) {
  // Tested before the session changes, so a missing file leaves dataFolder as it was.
  if (!fs::exists(paramsPath)) return false;
  session.values.dataFolder = paramsPath.substr(0, paramsPath.find_last_of('/'));
  // localCurrency and monitorFile, which GetGeneralParams fills, are not handed over for saving.
  UUtils::SaveLastConnectionInfo(session, p.lastBERVers, p.lastExportDir, p.lastTemplate,
                                 p.lastExportFormat, p.lastLoadedFileDIR, p.lastLoadedFileFilter,
                                 p.lastToFileType);
  return true;
}

std::string NewSessionId() { return UShared::NewSessionId(); }

std::string drawFreeInstanceId(const std::string& tmpFolder) {
  std::string id = NewSessionId();
  std::error_code ec;
  // An error while looking counts as "not there" and ends the loop, as does the hundredth redraw.
  for (int i = 0; i < 100 && fs::exists(qv::joinPath(tmpFolder, id), ec); ++i) id = NewSessionId();
  return id;
}

bool DeleteInstanceTempFiles(const std::string& folder, const std::string& mask,
                             bool removeFolder) {
  std::error_code ec;
  // A missing folder counts as success. exists() follows links, so a link with no target needs the
  // second test to reach the removal.
  if (!fs::exists(folder, ec) && !fs::is_symlink(folder, ec)) return true;
  return UShared::DeleteInstanceTempFiles(folder, mask, removeFolder);
}

void DeleteTmpFiles(Session& session, const std::string& tmpFolder, const std::string& scope,
                    const std::string& currentInstanceId, int loadedCount) {
  ProgramValues& pv = session.values;
  // The shared clean-up gets only the scope, so folder, current instance and file count must be in
  // the session before the call.
  pv.dataFolder = tmpFolder.substr(0, tmpFolder.find_last_of('/'));
  pv.instanceId = currentInstanceId;
  pv.LoadedFileCount = loadedCount;
  UShared::DeleteTmpFiles(session, scope);
}

bool saveEmptyCEDSplitFilesList(Session& session, const std::string& path) {
  // A table without columns cannot supply the layout, so the XML below is used instead.
  if (session.DMTAP && session.DMTAP->CEDSplitFilesList.fieldCount() > 0) {
    return guarded("TFMain.prepareInstanceWorkspace", false, [&] {
      session.DMTAP->CEDSplitFilesList.setFileName(path);
      // This empties the session's live list as well, not just the saved copy.
      session.DMTAP->CEDSplitFilesList.emptyDataSet();
      session.DMTAP->CEDSplitFilesList.saveToFile(path);
      return fs::exists(path);
    });
  }
  tinyxml2::XMLDocument doc;
  auto* packet = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(packet);
  auto* fields = packet->InsertNewChildElement("METADATA")->InsertNewChildElement("FIELDS");
  for (const contract::Column& c : contract::splitTableColumns()) {
    auto* f = fields->InsertNewChildElement("FIELD");
    f->SetAttribute("attrname", c.name);
    f->SetAttribute("fieldtype", contract::fieldTypeName(c.type));
    // A width of 0 means the column has none, and the attribute is left out.
    if (c.width != 0) f->SetAttribute("WIDTH", c.width);
  }
  packet->InsertNewChildElement("ROWDATA");
  return saveIndented(doc, path);
}

}  // namespace qv::wb
