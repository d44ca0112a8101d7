// Value lists and value checks.
#include "workbench/engine/meta/vocabularies.hpp"

#include <QComboBox>
#include <QListWidget>
#include <map>

#include "catalogue/catalogue.hpp"
#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb {

std::string GetCallTypeNodeName(Session& session, const std::string& code) {
  static const std::map<std::string, std::pair<const char*, const char*>> kNames = {
      {"MOC", {"mobileOriginatedCall", "moc"}}, {"MTC", {"mobileTerminatedCall", "mtc"}},
      {"SSE", {"supplServiceEvent", ""}},       {"SCU", {"serviceCentreUsage", ""}},
      {"GPRS", {"gprsCall", "gprs"}},           {"VAS", {"valueAddedService", ""}},
      {"CONT", {"contentTransaction", ""}},     {"LOCS", {"locationService", ""}},
      {"MSESS", {"mobileSession", ""}},         {"MSG", {"messagingEvent", ""}}};
  auto it = kNames.find(code);
  if (it == kNames.end()) return {};
  const FileKind kind = session.values.CurrentFileType;
  if (kind == FileKind::Tap) return it->second.first;
  if (kind == FileKind::Nrtrde) return it->second.second;
  return {};
}

std::string GetXMLLineTagName(const std::string& line) {
  size_t open = line.find('<');
  if (open == std::string::npos) return {};
  size_t end = line.find(' ', open + 1);
  if (end == std::string::npos) end = line.find('>', open + 1);
  if (end == std::string::npos) return {};
  return qv::trim(line.substr(open + 1, end - open - 1));
}

}  // namespace qv::wb

namespace qv::wb::UUtils {

const std::vector<std::string>& searchOperators() {
  static const std::vector<std::string> kOperators = {
      "EQUAL", "LESS_THAN", "GREATER_THAN", "BETWEEN", "LIKE", "DIFFERENT_FROM", "ANY"};
  return kOperators;
}

std::vector<std::string> ValueListItems(Session& session, const std::string& listName) {
  const std::vector<std::string>& kOperators = searchOperators();
  static const std::map<std::string, std::vector<std::string>> kLists = {
      {"SEARCH_HIST", kOperators},
      {"SEARCH_OPER", kOperators},
      {"TAPFILETYPE", {"TAP"}},
      {"NRTRDEFILETYPE", {"NRTRDE"}},
      {"RAPFILETYPE", {"RAP"}},
      {"ALLBERFILETYPE", {"TAP", "RAP", "NRTRDE"}},
      {"TAPVERS", catalogue::releasesOf(FileKind::Tap)},
      {"NRTRDEVERS", catalogue::releasesOf(FileKind::Nrtrde)},
      {"RAPVERS", catalogue::releasesOf(FileKind::Rap)},
      {"TAPTEMPLATES", {"CEDTPLTAP3", "CEDTPLTAP2"}},
      {"ALLTYPEFILTER", {"TD*;CD*", "CD*", "TD*", "NR*;ND*", "NR*"}},
      {"CONVERT_STATUS", {"ALL", "Pending", "Timeout", "Converted", "Failed"}}};
  if (listName == "BERTYPEFILTER") {
    const FileKind kind = session.values.CurrentFileType;
    if (kind == FileKind::Tap) return {"TD*;CD*", "CD*", "TD*"};
    if (kind == FileKind::Nrtrde) return {"NR*;ND*", "NR*"};
    if (kind == FileKind::Rap) return {"RC*", "RT*", "AC*", "AT*"};
    return {};
  }
  auto it = kLists.find(listName);
  return it == kLists.end() ? std::vector<std::string>{} : it->second;
}

void FillCombo(Session& session, const std::string& listName, QComboBox* combo, bool clear) {
  guarded({.label = "UUtils.FillCombo", .log = LogFile::Utilities}, [&] {
    if (!combo) return;
    if (clear) combo->clear();
    for (const std::string& item : ValueListItems(session, listName))
      combo->addItem(QString::fromStdString(item));
  });
}

void FillCombo(Session& session, const std::string& listName, QListWidget* list, bool clear) {
  guarded({.label = "UUtils.FillCombo", .log = LogFile::Utilities}, [&] {
    if (!list) return;
    if (clear) list->clear();
    for (const std::string& item : ValueListItems(session, listName))
      list->addItem(QString::fromStdString(item));
  });
}

std::string getVersionDetails(const std::string& release, std::string& specification,
                              std::string& releaseNumber) {
  const catalogue::ReleaseFacts* facts = catalogue::releaseNamed(release);
  if (!facts) return {};
  size_t dot = release.find('.');
  specification = release.substr(0, dot);
  releaseNumber = release.substr(dot + 1);
  return facts->code;
}

bool IsNumericString(const std::string& value) {
  std::string text = qv::trim(value);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsBCDString(const std::string& value) {
  std::string text = qv::trim(value);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > 'E') return false;
  return true;
}

std::vector<GridFile> FillProcessList(Session& session, const std::vector<std::string>& names) {
  std::vector<GridFile> files;
  guarded({.label = "UUTils.FillProcessList", .log = LogFile::Utilities}, [&] {
    for (const std::string& listed : names) {
      std::string name = qv::trim(listed);
      if (name.empty()) continue;
      int fileID = UShared::GetBERFileFileID(session, name);
      // A name that is not a loaded file has no decoded document to process.
      if (fileID < 1) {
        UUtils::WriteUtilsMsgLogLine("UUTils.FillProcessList", name + " is not a loaded file");
        continue;
      }
      files.push_back({fileID, name});
      setFileRewritten(session, fileID, false);
    }
  });
  return files;
}

}  // namespace qv::wb::UUtils
