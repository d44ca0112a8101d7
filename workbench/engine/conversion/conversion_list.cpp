// Conversion list, conversion follow-up, RAP batch control file, decode retry.
#include "workbench/engine/conversion/conversion_list.hpp"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "contract/conversion_report.hpp"
#include "contract/exchanged_files.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/file_outline.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/runs/release_tools.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb::UUtils {

// A decode run retries its files once 10 minutes have passed since a conversion started.
constexpr qint64 kRetryAfterSeconds = 10 * 60;

namespace {

constexpr int kDefaultIdleLimit = 10;
constexpr int kLoadedStatus = 30;  // of a LoadedFiles row: decoded and in the views
constexpr int kTickMs = 5000;      // tmrConvertProgress between two ticks with progress

// A destination name is joined to the destination folder: only plain names are looked for.
bool existsIn(const std::string& folder, const std::string& name) {
  return isPlainName(name) && qv::isRegularFile(joinPath(folder, name));
}

// The converter's report on the file of that destination name, when it
// wrote one in the workspace (it removes an earlier one when it starts).
bool conversionReport(const std::string& workspace, const std::string& destination,
                      contract::ConversionReport& report) {
  if (!isPlainName(destination)) return false;
  std::string text;
  const std::string path = joinPath(workspace, contract::conversionReportFile(destination));
  return qv::isRegularFile(path) && readWholeFile(path, text) &&
         contract::parseConversionReport(text, report);
}

// The report's lines as the result shows them, one a line. A failed run
// says last why it wrote nothing (after what it left out on the way): that
// reason comes first.
std::string reportText(const contract::ConversionReport& report) {
  std::vector<std::string> lines = report.lines;
  if (!report.converted && lines.size() > 1)
    std::rotate(lines.begin(), lines.end() - 1, lines.end());
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void updateConversionReport(int fileID, const std::string& text) {
  if (text.empty()) conversionReports().erase(fileID);
  else conversionReports()[fileID] = text;
}

std::vector<std::string> mappingLinesFor(const std::string& rule, const std::string& mappingFile) {
  if (rule != "MAPFILE" || !qv::isRegularFile(mappingFile)) return {};
  return readMappingLines(mappingFile);
}

struct ListRow {
  int fileID;
  std::string source, destination;
};

// The rows of the list, all of them, in list order.
std::vector<ListRow> listRows(ClientDataSet& list) {
  std::vector<ListRow> rows;
  ClientDataSet cursor(list.name());
  cursor.cloneCursor(list, true);
  for (cursor.first(); !cursor.eof(); cursor.next())
    rows.push_back({cursor.fieldByName("FileID").asInteger(),
                    cursor.fieldByName("SrcFilename").asString(),
                    cursor.fieldByName("DestFilename").asString()});
  return rows;
}

void appendListRow(ClientDataSet& list, int fileID, const std::string& name,
                   const std::string& version, FileKind sourceKind, const std::string& sourceFormat,
                   FileKind destKind, const std::string& destination, const std::string& destFormat,
                   const std::string& destVersion, const std::string& comment,
                   const std::string& status) {
  while (list.locate("SrcFilename", {name})) list.deleteRecord();
  list.append();
  try {
    list.fieldByName("FILEID").setAsInteger(fileID);
    list.fieldByName("SrcFilename").setAsString(name);
    list.fieldByName("SrcVersion").setAsString(version);
    list.fieldByName("SrcFileType").setAsString(catalogue::textOf(sourceKind));
    list.fieldByName("SrcFormat").setAsString(sourceFormat);
    list.fieldByName("DestFileType").setAsString(catalogue::textOf(destKind));
    list.fieldByName("DestFilename").setAsString(destination);
    list.fieldByName("DestFormat").setAsString(destFormat);
    list.fieldByName("DestVersion").setAsString(destVersion);
    list.fieldByName("Comment").setAsString(comment);
    list.fieldByName("Status").setAsString(status);
    list.post();
  } catch (...) {
    list.cancel();
    throw;
  }
}

// Numbers the rows 1, 2 ... in list order and makes those still to convert
// the files of the run.
void renumberAndFillRunList(Session& session, ClientDataSet& list) {
  list.setFiltered(false);
  list.setIndexFieldNames("");
  std::vector<ListRow> pending;
  int position = 0;
  for (list.first(); !list.eof(); list.next()) {
    ++position;
    list.edit();
    list.fieldByName("FileID").setAsInteger(position);
    list.post();
    if (list.fieldByName("Status").asString().empty())
      pending.push_back({position, list.fieldByName("SrcFilename").asString(),
                         list.fieldByName("DestFilename").asString()});
  }
  list.setIndexFieldNames("FileID");
  std::vector<RunFile>& run = session.fileLists.decodeRun;
  run.clear();
  for (const ListRow& row : pending)
    run.push_back({std::to_string(row.fileID), row.source, row.destination});
}

int idleLimit(Session& session) {
  if (!session.preferenceControls.convertMaxRetry) return kDefaultIdleLimit;
  const std::string text = *session.preferenceControls.convertMaxRetry;
  return guarded({.label = "FMain.tmrConvertProgressTimer",
                  .log = LogFile::Utilities,
                  .message =
                      [&](const std::string&) {
                        return "'" + text + "' is not a valid integer value" + " One";
                      }},
                 kDefaultIdleLimit,
                 [&]() -> int { return static_cast<int>(files::parseInteger(text)); });
}

std::string senderUtcOffset(Session& session, const std::string& sender) {
  try {
    ClientDataSet& offsets = session.DMTAP->CDSUTC_TimeOffset;
    if (!offsets.active()) return "+0000";
    ClientDataSet cursor(offsets.name());
    cursor.cloneCursor(offsets, true);
    if (!cursor.locate("PLMNCode", {sender}, true)) return "+0000";
    std::string offset = cursor.fieldByName("UTCTOffset").asString();
    return offset.empty() ? "+0000" : offset;
  } catch (const std::exception&) {
    return "+0000";
  }
}

void addChild(XmlNode parent, const std::string& name, const std::string& text, bool mandatory) {
  XmlNode child = parent.addChild(name);
  if (!text.empty()) child.setText(text);
  if (mandatory) child.setAttribute("cond", "M");
}

}  // namespace

void FillConversionListDataset(Session& session, FileKind sourceKind, FileKind destKind,
                               const std::string& sourceFormat, const std::string& destFormat,
                               const std::string& destVersion,
                               const std::vector<ConversionSource>& sources,
                               const std::string& rule, const std::string& mappingFile) {
  guarded({.label = "UUtils.FillConversionListDataset", .log = LogFile::Utilities}, [&] {
    std::vector<std::string> lines = mappingLinesFor(rule, mappingFile);
    ClientDataSet& list = session.DMTAP->FileConversionMap;
    ClientDataSet& handedOut = session.DMTAP->CDSTmpFileSequence;
    list.open();
    handedOut.open();
    // "SEQUENCE" numbering starts again from the partner table.
    UShared::emptyCDS(handedOut);
    if (ConversionView* wizard = session.conversionView) wizard->enableSequenceUpdate(false);
    UShared::emptyCDS(list);
    const std::string& destFolder = session.files.ConvertDestFolder;
    for (const ConversionSource& source : sources) {
      guarded({.label = "UUtils.FillConversionListDataset 2", .log = LogFile::Utilities}, [&] {
        const int fileID = source.fileID;
        const std::string& name = source.name;
        const std::string& version = source.release;
        std::string dataType = getFileDataType(sourceKind, name);
        std::string destination =
            getDestinationFilename(session, dataType, sourceKind, name, destKind, rule, &lines);
        std::string comment = validateFilename(catalogue::textOf(destKind), destination);
        std::string status = existsIn(destFolder, destination) ? "Converted" : "";
        appendListRow(list, fileID, name, version, sourceKind, sourceFormat, destKind, destination,
                      destFormat, destVersion, comment, status);
      });
    }
    renumberAndFillRunList(session, list);
    list.first();
  });
}

void RefreshConversionListDataset(Session& session, FileKind destKind,
                                  const std::string& destFormat, const std::string& destVersion,
                                  const std::string& rule, const std::string& mappingFile) {
  guarded({.label = "UUtils.RefreshConversionListDataset", .log = LogFile::Utilities}, [&] {
    std::vector<std::string> lines = mappingLinesFor(rule, mappingFile);
    ClientDataSet& list = session.DMTAP->FileConversionMap;
    list.open();
    ClientDataSet cursor(list.name());
    cursor.cloneCursor(list, true);
    for (cursor.first(); !cursor.eof(); cursor.next()) {
      const FileKind sourceKind =
          catalogue::fileKindOf(cursor.fieldByName("SrcFileType").asString());
      std::string name = cursor.fieldByName("SrcFilename").asString();
      std::string dataType = getFileDataType(sourceKind, name);
      std::string destination =
          getDestinationFilename(session, dataType, sourceKind, name, destKind, rule, &lines);
      cursor.edit();
      try {
        cursor.fieldByName("DestFileType").setAsString(catalogue::textOf(destKind));
        cursor.fieldByName("DestFilename").setAsString(destination);
        cursor.fieldByName("DestFormat").setAsString(destFormat);
        cursor.fieldByName("DestVersion").setAsString(destVersion);
        cursor.fieldByName("Comment").setAsString(
            validateFilename(catalogue::textOf(destKind), destination));
        cursor.post();
      } catch (...) {
        cursor.cancel();
        throw;
      }
    }
  });
}

void updateConversionStatus(ClientDataSet& dataset, int fileID, const std::string& status) {
  guarded({.label = "UUtils.updateConversionStatus",
           .log = LogFile::Utilities,
           .before =
               [&](const std::string&) {
                 if (dataset.active()) dataset.cancel();
               }},
          [&] {
            if (!dataset.locate("FileID", {std::to_string(fileID)})) return;
            dataset.edit();
            dataset.fieldByName("Status").setAsString(status);
            dataset.post();
          });
}

void applyStatusFilter(ClientDataSet& dataset, const std::string& choice) {
  guarded({.label = "UUtils.applyStatusFilter", .log = LogFile::Utilities}, [&] {
    std::string filter;
    if (choice == "ALL") {
      for (const char* s : {"Pending", "Converted", "Failed", "Timeout"}) {
        if (!filter.empty()) filter += " or ";
        filter += "Status = " + quotedFilterValue(s);
      }
    } else {
      filter = "Status = " + quotedFilterValue(choice);
    }
    dataset.setFiltered(false);
    dataset.setFilter(filter);
    dataset.setFiltered(true);
  });
}

void RefreshConvertionProgress(Session& session, const std::string& destFolder, int& converted,
                               int& pending, int& failed) {
  int refused = 0;
  RefreshConvertionProgress(session, destFolder, converted, pending, failed, refused);
}

void RefreshConvertionProgress(Session& session, const std::string& destFolder, int& converted,
                               int& pending, int& failed, int& refused) {
  converted = pending = failed = refused = 0;
  guarded({.label = "UUtils.RefreshConvertionProgress",
           .log = LogFile::Utilities,
           .after =
               [&](const std::string&) {
                 if (ConversionView* wizard = session.conversionView)
                   wizard->enableConversionControls(true);
               }},
          [&] {
            ClientDataSet& list = session.DMTAP->FileConversionMap;
            const std::string& workspace = session.values.workspace;
            for (const ListRow& row : listRows(list)) {
              contract::ConversionReport report;
              const bool reported = conversionReport(workspace, row.destination, report);
              if (reported && !report.converted) {
                // The converter ended without a result and said why: a file of
                // that name in the output folder is not its.
                updateConversionStatus(list, row.fileID, "Failed");
                updateConversionReport(row.fileID, reportText(report));
                ++failed;
                ++refused;
              } else if (existsIn(destFolder, row.destination)) {
                updateConversionStatus(list, row.fileID, "Converted");
                // What the converter left out of the file.
                if (reported) updateConversionReport(row.fileID, reportText(report));
                ++converted;
              } else if (!UShared::toolRunGoing(session, row.fileID)) {
                // Its batch has ended (it removes itself) without a result, or the
                // start left it out: what an earlier run left in the workspace does
                // not make it pending.
                updateConversionStatus(list, row.fileID, "Failed");
                if (!conversionReports().count(row.fileID))
                  updateConversionReport(row.fileID, "The converter ended without writing " +
                                                         row.destination +
                                                         " and said nothing of it.");
                ++failed;
                ++refused;
              } else if (isPlainName(row.source) &&
                         (qv::isRegularFile(findFileNoCase(
                              workspace, contract::splitFileStem(row.source, 1) + ".xml")) ||
                          qv::isRegularFile(joinPath(workspace, row.source + ".hex.xml")))) {
                updateConversionStatus(list, row.fileID, "Pending");
                ++pending;
              } else {
                ++failed;
              }
            }
            list.last();
          });
}

namespace {

// The open files (decoded into the views): name by file ID.
std::map<int, std::string> openFilesByID(Session& session) {
  std::map<int, std::string> open;
  ClientDataSet& loaded = session.DMTAP->LoadedFiles;
  if (!loaded.active()) return open;
  ClientDataSet cursor(loaded.name());
  cursor.cloneCursor(loaded, true);
  cursor.setFiltered(false);
  for (cursor.first(); !cursor.eof(); cursor.next())
    if (cursor.fieldByName("Status").asInteger() == kLoadedStatus)
      open[cursor.fieldByName("FileID").asInteger()] = cursor.fieldByName("Filename").asString();
  return open;
}

// Why a file of the list cannot run under its file ID now; "" when it can.
std::string idRefusal(Session& session, const std::map<int, std::string>& open, int fileID,
                      const std::string& source) {
  const std::string id = std::to_string(fileID);
  for (const auto& [openID, name] : open)
    if (name == source && openID != fileID)
      return "Not converted: the file is open under file ID " + std::to_string(openID) + ".";
  const auto holder = open.find(fileID);
  if (holder != open.end() && holder->second != source)
    return "Not converted: its file ID " + id + " is that of the open file " + holder->second + ".";
  if (UShared::toolRunGoing(session, fileID))
    return "Not converted: a run of file ID " + id + " is still going.";
  return {};
}

// A row the start leaves out, with the reason the result shows beside it.
void leaveOut(ClientDataSet& list, int fileID, const std::string& status,
              const std::string& reason) {
  updateConversionStatus(list, fileID, status);
  updateConversionReport(fileID, reason);
}

}  // namespace

void prepareConversionRun(Session& session, const std::string& destFolder) {
  ClientDataSet& list = session.DMTAP->FileConversionMap;
  std::vector<RunFile>& run = session.fileLists.decodeRun;
  run.clear();
  const std::string& workspace = session.values.workspace;
  const std::map<int, std::string> open = openFilesByID(session);
  for (const ListRow& row : listRows(list)) {
    const std::string id = std::to_string(row.fileID);
    if (existsIn(destFolder, row.destination)) {
      leaveOut(list, row.fileID, "Converted",
               row.destination + " is already in " + destFolder + ": not converted again.");
      continue;
    }
    if (std::string refusal = idRefusal(session, open, row.fileID, row.source); !refusal.empty()) {
      leaveOut(list, row.fileID, "Failed", refusal);
      continue;
    }
    // What an earlier run left under this ID and name (its decode list, its
    // decoded or converted document) would make the tools skip this file's
    // decoding and convert that run's files. An open file's stay: its
    // conversion starts from what it holds.
    if (!open.count(row.fileID) && isPlainName(row.source)) {
      qv::removeFile(joinPath(workspace, contract::fileListName(contract::kDecodeListPrefix, id)));
      qv::removeFile(joinPath(workspace, row.source + ".xml"));
    }
    updateConversionStatus(list, row.fileID, "");
    run.push_back({id, row.source, row.destination});
  }
}

std::map<int, std::string>& conversionReports() {
  static std::map<int, std::string> reports;
  return reports;
}

void removeConversionReports(Session& session) {
  conversionReports().clear();
  guarded({.label = "UUtils.removeConversionReports", .log = LogFile::Utilities}, [&] {
    const std::string& workspace = session.values.workspace;
    for (const ListRow& row : listRows(session.DMTAP->FileConversionMap))
      if (isPlainName(row.destination))
        qv::removeFile(joinPath(workspace, contract::conversionReportFile(row.destination)));
  });
}

bool followupConversion(Session& session, const std::string& destFolder, int& lastConvertedCount) {
  FilesState& state = session.files;
  guarded({.label = "UUtils.followupConversion",
           .log = LogFile::Utilities,
           .after =
               [&](const std::string&) {
                 if (ConversionView* wizard = session.conversionView)
                   wizard->enableConversionControls(true);
               }},
          [&] {
            int limit = idleLimit(session);
            ClientDataSet& list = session.DMTAP->FileConversionMap;
            int total = static_cast<int>(listRows(list).size());
            int converted = 0, pending = 0, failed = 0, refused = 0;
            RefreshConvertionProgress(session, destFolder, converted, pending, failed, refused);
            // A tick without progress waits for large files by coming later: the
            // window stays responsive while the converter writes.
            const int wait = outputWaitLength(session.results.LargestFileSize);
            if (converted != lastConvertedCount) {
              lastConvertedCount = converted;
              emit session.events().setConversionFollowUpInterval(kTickMs);
            } else if (converted < total) {
              ++state.ConvertIdleTicks;
              emit session.events().setConversionFollowUpInterval(kTickMs + wait);
            }
            // A file the converter refused will not come: the run ends once every
            // file is converted or refused.
            if (converted + refused >= total || state.ConvertIdleTicks > limit) {
              emit session.events().setConversionFollowUp(false);
              state.ConversionRunning = false;
            }
            if (lastConvertedCount >= total) {
              lastConvertedCount = total;
              state.ConversionRunning = false;
            }
            if (ConversionView* wizard = session.conversionView)
              wizard->showConvertCount(total, converted, pending, failed, !state.ConversionRunning);
          });
  return state.ConversionRunning;
}

void generateRapBatchCtrlInfo(Session& session, const std::string& toFile,
                              const std::string& specification, const std::string& release,
                              const std::string& rapSpecification, const std::string& rapRelease) {
  guarded({.label = "UUtils.generateRapBatchCtrlInfo", .log = LogFile::Utilities}, [&] {
    if (!isPlainName(toFile)) throw std::runtime_error("not a plain file name: " + toFile);
    std::string path = joinPath(session.values.workspace, toFile + "_rapbci.xml");
    TFilenameSegments name = getFilenameSegments(FileKind::Rap, toFile);
    std::string fileType = name.prefix == "RT" ? "T" : "";
    XmlDocumentPtr doc = UShared::createXMLFile(path, "rapBatchControlInfoRap");
    if (!doc) throw std::runtime_error("cannot create " + path);
    std::string stamp = QDateTime::currentDateTime().toString("yyyyMMddHHmmss").toStdString();
    std::string offset = senderUtcOffset(session, name.sender);
    XmlNode root = doc->documentElement();
    root.setAttribute("cond", "M");
    addChild(root, "sender", name.sender, true);
    addChild(root, "recipient", name.recipient, true);
    addChild(root, "rapFileSequenceNumber", name.sequence, true);
    for (const char* group : {"rapFileCreationTimeStamp", "rapFileAvailableTimeStamp"}) {
      XmlNode g = root.addChild(group);
      g.setAttribute("cond", "M");
      addChild(g, "localTimeStamp", stamp, true);
      addChild(g, "utcTimeOffset", offset, true);
    }
    addChild(root, "specificationVersionNumber", specification, false);
    addChild(root, "releaseVersionNumber", release, false);
    addChild(root, "rapSpecificationVersionNumber", rapSpecification, true);
    addChild(root, "rapReleaseVersionNumber", rapRelease, true);
    addChild(root, "fileTypeIndicator", fileType, false);
    addChild(root, "roamingPartner", name.recipient, false);
    if (!doc->save(path)) throw std::runtime_error("cannot save " + path);
  });
}

namespace {

// What the workbench knows of why the files of a decode run never became
// ready: the release has no tool here that decodes it, or the tool ended
// without the outputs.
// The file's own fault comes with the tool's failure: it is what a user can
// act on (an empty, foreign or cut-short file).
std::string notReadyCause(Session& session, const std::string& sourcePath) {
  const FileKind kind = session.values.loadFileKind;
  const std::string& release = session.values.loadRelease;
  if (std::string refusal = decodeRefusal(kind, release); !refusal.empty()) return refusal;
  const std::string tool = releaseTool(kind, release);
  if (!toolInstalled(session, tool)) return "its codec tool " + tool + " is not installed";
  const std::string fault = sourcePath.empty() ? std::string() : outlineFault(sourcePath);
  return tool + " ended without writing its outputs" + (fault.empty() ? "" : ": " + fault);
}

// Where the load took a file from ("" when the loaded-files table does not say).
std::string sourcePathOf(Session& session, int fileID, const std::string& name) {
  if (!session.DMTAP || !isPlainName(name)) return {};
  ClientDataSet cursor(session.DMTAP->LoadedFiles.name());
  cursor.cloneCursor(session.DMTAP->LoadedFiles, true);
  cursor.setFiltered(false);
  for (cursor.first(); !cursor.eof(); cursor.next()) {
    if (cursor.fieldByName("FileID").asInteger() != fileID) continue;
    auto folder = cursor.findField("FilePath");
    return folder && !folder->asString().empty() ? joinPath(folder->asString(), name)
                                                 : std::string();
  }
  return {};
}

// A file that never became ready gives its ID back: its slot, its rows in
// the file lists and the loaded-file box, its place in the count of started
// files, and the decode list of its failed run, so that a next press tries
// it (or another file) afresh under that ID.
void giveBackFileID(Session& session, int fileID, const std::string& name) {
  emit session.events().removeLoadedFileName(name);
  UShared::UpdateLoadedFilesCDS(session.DMTAP->LoadedFiles, "dsDelete", fileID, name, 0, "");
  UShared::UpdateLoadedFilesCDS(session.DMTAP->FileNavigation, "dsDelete", fileID, name, 0, "");
  removeFileDocRef(session, fileID);
  qv::removeFile(
      joinPath(session.values.workspace,
               contract::fileListName(contract::kDecodeListPrefix, std::to_string(fileID))));
  int& started = session.results.StartedFileCount;
  started = std::max(0, started - 1);
}

}  // namespace

void redecodeUnLoadedFiles(Session& session) {
  ResultsState& results = session.results;
  guarded(
      {.label = "UUtils.redecodeUnLoadedFiles;",
       .log = LogFile::Utilities,
       .after =
           [&](const std::string&) {
             if (results.StallCount > 2) session.values.DecodeRunActive = false;
           }},
      [&] {
        emit session.events().showDisplayData();
        if (session.values.LoadedFileCount >= results.StartedFileCount) return;
        int notDecoded = 0, stillDecoding = 0;
        std::vector<std::pair<int, std::string>> failed;  // the files that never became ready
        const std::vector<std::string> names = session.view().loadedFileNames();
        for (const std::string& name : names) {
          int fileID = UShared::GetBERFileFileID(session, name);
          if (UShared::isBERFiloaded(session, name, fileID)) continue;
          // A large file's tool runs longer than the waits of two ticks: while
          // its batch is still running the file is being decoded, not failed.
          if (UShared::toolRunGoing(session, fileID)) {
            ++stillDecoding;
            continue;
          }
          std::string splitPath;
          int splitID = 0;
          if (!UDMTAP::GetCEDFilename(session, name, 1, splitPath, splitID, "TREE_DISPLAY", true) ||
              !qv::isRegularFile(splitPath)) {
            ++notDecoded;
            failed.emplace_back(fileID, name);
          } else if (UShared::decodeListResult(session, fileID).empty()) ++stillDecoding;
        }
        // A file whose tool is still writing it keeps the run going: ending it
        // as completed would leave that file unloaded.
        if (notDecoded == 0 && stillDecoding > 0) return;
        if (notDecoded == 0) {
          if (results.StallCount >= 2)
            UShared::notifyDecodeCompleted(session, UMessages::LoadResString(64235));
          return;
        }
        FileKind& fileType = session.values.CurrentFileType;
        if (fileType == FileKind::Unknown) fileType = FileKind::Tap;
        if (!session.files.DecodeRetryDone) {
          QueueDecodeRetryBatch(session);
        } else if (results.StallCount >= 2) {
          AddToMessagesList(session, -1, -1,
                            std::to_string(notDecoded) + " file(s) could not be decoded !", 0);
          // Each by name, with what is known of the cause: the tools run hidden.
          for (const auto& [fileID, name] : failed)
            AddToMessagesList(session, -1, -1,
                              name + " could not be decoded: " +
                                  notReadyCause(session, sourcePathOf(session, fileID, name)) + ".",
                              0);
          UShared::notifyDecodeCompleted(session, UMessages::LoadResString(64236));
          for (const auto& [fileID, name] : failed) giveBackFileID(session, fileID, name);
        }
      });
}

}  // namespace qv::wb::UUtils

namespace qv::wb {

void QueueDecodeRetryBatch(Session& session) {
  FilesState& state = session.files;
  if (state.DecodeRetryDone) return;
  // Without a conversion since the program began the start is the zero date.
  const QDateTime& start = state.ConversionStartTime;
  if (!start.isValid() || start.secsTo(QDateTime::currentDateTime()) >= UUtils::kRetryAfterSeconds)
    state.DecodeRetryDone = true;
}

}  // namespace qv::wb
