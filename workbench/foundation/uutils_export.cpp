// Exports, error reports, the conversion report and the error-list filter.
#include "workbench/foundation/uutils_export.hpp"

#include <tinyxml2.h>

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <stdexcept>

#include "contract/exchanged_files.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "platform/text.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/file_lists.hpp"
#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/files_text.hpp"
#include "workbench/foundation/files_xlsx.hpp"
#include "workbench/foundation/guarded.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/results_state.hpp"
#include "workbench/foundation/tool_starts.hpp"
#include "workbench/foundation/umessages.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_versions.hpp"
#include "workbench/foundation/uutils.hpp"
#include "workbench/foundation/workbench_view.hpp"

namespace qv::wb::UUtils {
namespace {

// The spreadsheet export of call events and both error-list exports show this one text, so the
// wording stays the same wherever nothing was written.
const std::string kNoRecords = "No records exported !";
const std::string kDashes(221, '-');
const char kErrorHeader[] =
    "ID   Filename            Field                              ErrorCode    Description";
// Fixed text, not built from the dataset's field names: a change in the fields or field order of
// FileConversionMap has to be repeated here by hand.
const char kConversionHeader[] =
    "   FileID  | From | InputFilename    |FromFmt| FromVersion | To | OutputFilename  | ToFmt | "
    "ToVersion | Comment   | Status    | RetryCount";

// File IDs count from 1 while the vector counts from 0, so file 3 is found at index 2. An ID
// outside the vector, an empty slot and a dataset that is not active all give null. The pointer is
// borrowed: ErrorDatasets keeps the ownership.
ClientDataSet* errorDataset(int fileID) {
  auto& sets = UShared::ErrorDatasets;
  if (fileID < 1 || fileID > static_cast<int>(sets.size())) return nullptr;
  ClientDataSet* ds = sets[fileID - 1].get();
  return ds && ds->active() ? ds : nullptr;
}

// Uses the same ID-minus-one lookup as errorDataset. ID 0, a negative ID and an empty slot give
// null, which the XML export turns into an error.
XmlDocument* decodedDocument(int fileID) {
  auto& docs = UShared::BERXMLFiles;
  if (fileID < 1 || fileID > static_cast<int>(docs.size())) return nullptr;
  return docs[fileID - 1].get();
}

// The view gets the first chance to filter, and when it answers true nothing more is done here.
// Otherwise the ticked severities become conditions joined by "or": fatal and warnings together
// select the records whose SeverityCode is fe or wa.
void filterBySeverity(int fileID, ClientDataSet& errors, bool fatal, bool severe, bool warnings) {
  if (workbenchView().filterErrors(fileID, fatal, severe, warnings)) return;
  std::string filter;
  auto add = [&](bool on, const char* code) {
    if (!on) return;
    if (!filter.empty()) filter += " or ";
    filter += "SeverityCode = " + quotedFilterValue(code);
  };
  add(fatal, "fe");
  add(severe, "se");
  add(warnings, "wa");
  // Nothing ticked: nothing to show.
  if (filter.empty()) filter = "SeverityCode = 'fe' and SeverityCode = 'se'";
  // The fallback for no ticked box asks one field to equal two different codes, which no record
  // can satisfy. An empty text would not do, because that is what setErrorListFilter passes for an
  // unfiltered list.
  UDMTAP::FilterTable(errors, filter);
}

// Undoes filterBySeverity. The exports filter the same datasets that errorDataset hands to the
// rest of the program, so they call this for each chosen file once they end. If the view does not
// reapply its own choices, the filter is simply switched off.
void restoreErrorViewChoices(int fileID) {
  if (workbenchView().applyErrorViewChoices(fileID)) return;
  if (ClientDataSet* errors = errorDataset(fileID)) {
    errors->setFiltered(false);
  }
}

// Follows the system locale, short form for the date and long form for the time, so the text
// differs between machines and is meant for reading, not parsing.
std::string userDateTime(const QDateTime& when) {
  QLocale locale = QLocale::system();
  return locale.toString(when.date(), QLocale::ShortFormat).toStdString() + " " +
         locale.toString(when.time(), QLocale::LongFormat).toStdString();
}

// The open files that an error export covers.
std::vector<GridFile> errorExportFiles(int fileID, bool currentFileOnly) {
  std::vector<GridFile> chosen;
  // openFiles has already dropped unusable names. A fileID that is not among the open files
  // therefore gives an empty list, and the callers end with the message that no records were
  // exported.
  for (const GridFile& f : openFiles()) {
    if (currentFileOnly && f.id != fileID) continue;
    chosen.push_back(f);
    if (currentFileOnly) break;
  }
  return chosen;
}

}  // namespace

// Names become part of output and workspace paths, so the text, XML and spreadsheet exports filter
// their lists here before building one. An empty name is skipped silently, a name that is not
// plain is logged, and the remaining files keep their order. One bad name does not stop the
// others.
std::vector<GridFile> exportableFiles(const std::vector<GridFile>& files) {
  std::vector<GridFile> list;
  for (const GridFile& f : files) {
    if (f.name.empty()) continue;
    if (!isPlainName(f.name)) {
      WriteUtilsMsgLogLine("UUtils.export", "not a plain file name: " + f.name);
      continue;
    }
    list.push_back(f);
  }
  return list;
}

// A slot counts as open when its ID is above 0. The result thus holds IDs of at least 1, the
// lowest that errorDataset and decodedDocument accept.
std::vector<GridFile> openFiles() {
  std::vector<GridFile> open;
  for (const FileSlot& slot : fileLists().fileSlots)
    if (slot.fileId > 0) open.push_back({slot.fileId, slot.name});
  return exportableFiles(open);
}

std::string GetDataSetFieldsNameStr(ClientDataSet& dataset) {
  return guarded({.label = "UUtils.GetDataSetFieldsNameStr", .log = LogFile::Utilities}, {},
                 [&]() -> std::string {
                   std::string text;
                   for (int i = 0; i < dataset.fieldCount(); ++i) {
                     if (i) text += " | ";
                     text += dataset.fields(i).fieldName();
                   }
                   return text;
                 });
}

// The first field is treated apart: it is trimmed, replaced by "ok" when blank, and followed by
// seven spaces. Later fields are appended unchanged, even when empty, so the number of separators
// stays one less than the number of fields. Both the call-event export and the conversion report
// use this layout, so a change here alters both.
std::string GetDataSetRecordStr(ClientDataSet& dataset) {
  return guarded({.label = "UUtils.GetDataSetRecordStr", .log = LogFile::Utilities}, {},
                 [&]() -> std::string {
                   std::string text;
                   for (int i = 0; i < dataset.fieldCount(); ++i) {
                     std::string value = dataset.fields(i).asString();
                     if (i == 0) {
                       value = qv::trim(value);
                       text = (value.empty() ? "ok" : value) + "       ";
                     } else {
                       text += " | " + value;
                     }
                   }
                   return text;
                 });
}

// An empty folder or file name gives an empty path. For the spreadsheet format no extension is
// added: an error list ends in "_ERR", and a call-event list gets no suffix, so
// DataExportToExcelFormat appends ".xlsx" itself. Other combinations return the bare stem.
std::string GetExportFilePath(const std::string& kind, const std::string& format,
                              const std::string& folder, const std::string& fileName) {
  if (folder.empty() || fileName.empty()) return {};
  std::string path = folder + "/" + UShared::RemoveExtension(fileName);
  if (kind == "ERROR_LIST" && format == "TEXT") path += "_ERR.txt";
  if (kind == "ERROR_LIST" && format == "EXCEL") path += "_ERR";
  if (kind == "CED_LIST" && format == "TEXT") path += ".txt";
  // Removes one slash per pass and searches again from the start, so longer runs collapse too:
  // "/out///a" becomes "/out//a" and then "/out/a". This covers a folder passed with a trailing
  // slash.
  for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
  return path;
}

// Picks the exporter by format, and an unknown format does nothing. The caller has to set done to
// false first, because the text, XML and spreadsheet exports set it to true on success and
// otherwise leave it alone. For BER, done reports what startToolRun returned for the encode run.
void RunSaveFile(const std::vector<GridFile>& files, const std::string& format,
                 const TEncodeKinds& kinds, const std::string& folder, bool flag, bool forced,
                 std::string& lastFile, bool& done) {
  guarded({.label = "UUtils.RunSaveFile", .log = LogFile::Utilities}, [&] {
    if (format == "TEXT") DataExportToTextFormat(folder, files, lastFile, done);
    else if (format == "XML") DataExportToXMLFormat(folder, files, lastFile, done);
    else if (format == "BER") StartEncodeFile(folder, kinds, files, flag, forced, done);
    else if (format == "EXCEL") DataExportToExcelFormat(folder, files, lastFile, done);
    // A text or spreadsheet of the call events leaves the edits unsaved: Save stays offered.
    if (done && (format == "BER" || format == "XML")) workbenchView().enableSave(false);
  });
}

// Writes one text file per input: the list node name in brackets, a "#" line with the field names,
// then one line per call event. The output name keeps the old extension, so a.ber becomes
// a.ber.txt. lastFile receives the name without its folder.
void DataExportToTextFormat(const std::string& folder, const std::vector<GridFile>& files,
                            std::string& lastFile, bool& done) {
  guarded({.label = "UUtils.DataExportToTextFormat", .log = LogFile::Utilities}, [&] {
    // This is the shared template dataset, not a local one. Whatever it held is discarded, and
    // after the export it still holds the events of the last file handled.
    ClientDataSet& events = DMTAP->CDSTemplate;
    for (const GridFile& f : exportableFiles(files)) {
      std::string table = joinPath(programValues().workspace, f.name + "_CED.xml");
      // Each file exports its own call events: a file without a call-event
      // table exports none, not those of the file before it.
      UShared::emptyCDS(events);
      if (qv::isRegularFile(table)) events.loadFromFile(table);
      std::string text = "[" + resultsState().CEDListNodeName + "]\n";
      // Without a loaded table the file still gets its two heading lines, the second being just
      // "#".
      text += "#" + (events.active() ? GetDataSetFieldsNameStr(events) : std::string()) + "\n";
      if (events.active())
        for (events.first(); !events.eof(); events.next())
          text += GetDataSetRecordStr(events) + "\n";
      // A failed write skips this file and goes on with the next, so done means that at least one
      // file was written, not all of them.
      if (!writeFileAtomic(joinPath(folder, f.name + ".txt"), text)) continue;
      done = true;
      lastFile = f.name + ".txt";
    }
  });
}

namespace {

// The decoded document keeps in its call-event list only the counts of each
// kind; the events themselves are in the file's split files. The export puts
// them back in their order, so that the XML holds the whole file.
bool writeWholeDocument(XmlDocument& doc, const GridFile& f, const std::string& path) {
  // The order of the split IDs fixes the order of the events in the exported document.
  std::vector<std::string> parts;
  for (int split : UShared::fileSplitIds(f.id))
    parts.push_back(
        joinPath(programValues().workspace, contract::splitFileStem(f.name, split) + ".xml"));
  const std::string& listName = resultsState().CEDListNodeName;
  // Without split files the document is all there is of the file.
  const bool anyPart = std::any_of(parts.begin(), parts.end(),
                                   [](const std::string& p) { return qv::isRegularFile(p); });
  // If no split file exists, or the name of the list node is unknown, there is nothing to put back
  // and the document is saved as it stands.
  if (!anyPart || listName.empty()) return doc.save(path);
  XmlDocument whole;
  // The merge works on a copy made through the XML text. The open document must keep its counts,
  // because the program goes on using it after the export.
  if (!whole.loadFromText(doc.toText())) return false;
  XmlNode list = whole.findNode(listName);
  if (list.isNull()) return doc.save(path);
  tinyxml2::XMLElement* events = list.raw();
  // The children removed here are the counts. Left in place, they would be mixed with the real
  // events in the output.
  events->DeleteChildren();
  for (const std::string& partPath : parts) {
    XmlDocument part;
    // Once one split file is present, all of them must load. Throwing before the save keeps a
    // document with missing events from being written.
    if (!part.loadFromFile(partPath))
      throw std::runtime_error("cannot read the call events of " + f.name + " in " + partPath);
    // The events are the direct children of the split file's root. A tinyxml2 node belongs to its
    // document and cannot be inserted into another, and part is destroyed at the end of each pass,
    // so every event is deep-cloned into whole first.
    for (const tinyxml2::XMLElement* event = part.documentElement().raw()->FirstChildElement();
         event; event = event->NextSiblingElement())
      events->InsertEndChild(event->DeepClone(&whole.raw()));
  }
  return whole.save(path);
}

}  // namespace

// The first file that has no decoded document or cannot be saved throws and ends the loop. Files
// written before it stay on disk, and done and lastFile keep describing them.
void DataExportToXMLFormat(const std::string& folder, const std::vector<GridFile>& files,
                           std::string& lastFile, bool& done) {
  guarded({.label = "UUtils.DataExportToXMLFormat", .log = LogFile::Utilities}, [&] {
    for (const GridFile& f : exportableFiles(files)) {
      XmlDocument* doc = decodedDocument(f.id);
      if (!doc) throw std::runtime_error("no decoded document for file ID " + std::to_string(f.id));
      if (!writeWholeDocument(*doc, f, joinPath(folder, f.name + ".xml")))
        throw std::runtime_error("cannot save " + joinPath(folder, f.name + ".xml"));
      done = true;
      lastFile = f.name + ".xml";
    }
  });
}

void DataExportToExcelFormat(const std::string& folder, const std::vector<GridFile>& files,
                             std::string& lastFile, bool& done) {
  try {
    bool exported = false;
    for (const GridFile& f : exportableFiles(files)) {
      // The view has to show the file before its events are read. Nothing else in this loop ties
      // DSCEDData to the current file, so with the order reversed a sheet would get the rows of
      // whichever file was shown before.
      workbenchView().showLoadedFile(f.name);
      std::string path = GetExportFilePath("CED_LIST", "EXCEL", folder, f.name) + ".xlsx";
      std::string error;
      ClientDataSet& events = *DMTAP->DSCEDData.DataSet;
      std::string written = events.active() ? files::writeDataSetXlsx(path, events, error) : "";
      // An empty result stands for two cases: the dataset was not active, which leaves error empty
      // and gets the fixed text, or the writer failed and supplied its own. Either one stops the
      // remaining files.
      if (written.empty())
        throw std::runtime_error(error.empty() ? "no call events to export" : error);
      done = true;
      exported = true;
      lastFile = written;
    }
    // Reached without an exported file when the list had no usable name, since a failure on a file
    // throws past this point.
    if (!exported) showFilesMessage(kNoRecords);
  } catch (const std::exception& e) {
    WriteUtilsMsgLogLine("UUtils.DataExportToExcelFormat", e.what());
    showFilesMessage(e.what());
  }
}

// The save's recalculation choice decides the encode runs' recalculation:
// unticked, the tool writes the totals the file holds.
void StartEncodeFile(const std::string& folder, const TEncodeKinds& kinds,
                     const std::vector<GridFile>& files, bool recalculate, bool forced,
                     bool& done) {
  // Cleared first, unlike in the other exporters, so an exception on the way cannot leave an old
  // true behind.
  done = false;
  ToolRunRequest request;
  // The same name serves as source and destination; the two folders set below keep the files
  // apart.
  for (const GridFile& f : files) request.files.push_back({std::to_string(f.id), f.name, f.name});
  request.fromFileType = kinds.fromFileType;
  request.toFileType = kinds.toFileType;
  request.fromRelease = kinds.fromRelease;
  request.toRelease = kinds.toRelease;
  std::string workspace = programValues().workspace;
  // Drops one trailing slash from the workspace: "/work/" is passed on as "/work".
  if (!workspace.empty() && workspace.back() == '/') workspace.pop_back();
  request.sourceFolder = workspace;
  request.destinationFolder = folder;
  request.action = "encode";
  request.forced = forced;
  request.recalculate = recalculate;
  std::string errorText;
  done = startToolRun(request, errorText);
}

std::string errorReportHeader(const std::string& dateLine) {
  return dateLine + "\n\n\n" + kDashes + "\n" + kErrorHeader + "\n" + kDashes + "\n";
}

// Formats the record under the cursor and does not move it; the caller walks the dataset. The
// padded widths are 5, 20, 37 and 10, and the description comes last, unpadded, because nothing
// has to line up after it.
std::string errorReportLine(ClientDataSet& errors) {
  return UShared::PadRightStr(errors.fieldByName("FileID").asString(), 5) +
         UShared::PadRightStr(errors.fieldByName("Filename").asString(), 20) +
         UShared::PadRightStr(errors.fieldByName("Field").asString(), 37) +
         UShared::PadRightStr(errors.fieldByName("ErrorCode").asString(), 10) +
         errors.fieldByName("ErrorDesc").asString() + "\n";
}

// Writes a report for each chosen file, even one without errors, but returns true only if some
// written report had rows. With two files of 3 and 0 rows, rowsWritten is 3, the result is true
// and pathWritten names the second file.
bool ExportTextErrorList(int fileID, const std::string& format, const std::string& folder,
                         std::string& pathWritten, bool fatal, bool severe, bool warnings,
                         int& rowsWritten, bool currentFileOnly) {
  bool done = false;
  rowsWritten = 0;
  // Declared outside the guarded block so that the view choices can be restored for these files
  // even if the export breaks off halfway.
  std::vector<GridFile> chosen;
  guarded({.label = "UUtils.ExportTextErrorList", .log = LogFile::Utilities}, [&] {
    chosen = errorExportFiles(fileID, currentFileOnly);
    for (const GridFile& f : chosen) {
      std::string path = GetExportFilePath("ERROR_LIST", format, folder, f.name);
      QDateTime now = QDateTime::currentDateTime();
      std::string text = errorReportHeader(
          getStoreDateStr(now) + " " +
          QLocale::system().toString(now.time(), QLocale::LongFormat).toStdString());
      int rows = 0;
      if (ClientDataSet* errors = errorDataset(f.id)) {
        filterBySeverity(f.id, *errors, fatal, severe, warnings);
        for (errors->first(); !errors->eof(); errors->next(), ++rows)
          text += errorReportLine(*errors);
        // Puts the cursor back on the first record, as the loop has left the shared dataset at its
        // end.
        errors->first();
        text += kDashes + "\n";
      }
      // Rows of a report that could not be written are not added to rowsWritten, and the next file
      // is still tried.
      if (!writeFileAtomic(path, text)) continue;
      pathWritten = path;
      rowsWritten += rows;
      if (rows > 0) done = true;
    }
  });
  for (const GridFile& f : chosen) restoreErrorViewChoices(f.id);
  showFilesMessage(done ? UMessages::LoadResString(64237) : kNoRecords);
  return done;
}

// Files without an active error dataset are passed over, so unlike the text report they leave no
// output. The first write that fails ends the loop, and the message shows its reason.
bool ExportToExcel(int fileID, const std::string& format, const std::string& folder,
                   std::string& pathWritten, bool fatal, bool severe, bool warnings,
                   bool currentFileOnly) {
  bool done = false;
  std::vector<GridFile> chosen;
  try {
    chosen = errorExportFiles(fileID, currentFileOnly);
    for (const GridFile& f : chosen) {
      ClientDataSet* errors = errorDataset(f.id);
      if (!errors) continue;
      std::string path = GetExportFilePath("ERROR_LIST", format, folder, f.name);
      pathWritten = path;
      // The shared data source is pointed at the file being exported and stays on the last one
      // afterwards.
      DMTAP->DSBERFileErrors.DataSet = errors;
      filterBySeverity(f.id, *errors, fatal, severe, warnings);
      std::string error;
      if (files::writeDataSetXlsx(path, *errors, error).empty()) throw std::runtime_error(error);
      done = true;
    }
  } catch (const std::exception& e) {
    WriteUtilsMsgLogLine("UUtils.ExportToExcel", e.what());
    showFilesMessage(e.what());
  }
  for (const GridFile& f : chosen) restoreErrorViewChoices(f.id);
  if (!done) showFilesMessage(kNoRecords);
  return done;
}

// Without a file name the dialog starts on a mask in the folder, such as *.txt. The spreadsheet
// format differs: it passes the given name without the folder, or the folder alone. Formats not
// named here, BER among them, get the mask "*".
TSaveDialogSetup SetupSaveDialogFilter(const std::string& format, const std::string& folder,
                                       const std::string& fileName) {
  TSaveDialogSetup s;
  bool named = !fileName.empty();
  if (format == "TEXT") {
    s.fileName = named ? joinPath(folder, fileName) : joinPath(folder, "*.txt");
    s.filter = "Text files (*.txt)|*.txt";
  } else if (format == "XML") {
    s.fileName = named ? joinPath(folder, fileName) : joinPath(folder, "*.xml");
    s.filter = "XML files (*.xml)|*.xml";
  } else if (format == "EXCEL") {
    s.fileName = named ? fileName : folder;
    s.filter = "(*.xlsx,*.xls)|*.xlsx|*.xls";
  } else {
    s.fileName = named ? joinPath(folder, fileName) : joinPath(folder, "*");
    s.filter = "*";
  }
  return s;
}

bool ConvertResultExportToText(const std::string& pathWithoutExtension) {
  return guarded({.label = "UUtils.ConvertResultExportToText", .log = LogFile::Utilities}, false,
                 [&]() -> bool {
                   ClientDataSet& list = DMTAP->FileConversionMap;
                   std::string text = "File Conversion Report    Date: " +
                                      userDateTime(QDateTime::currentDateTime()) + "\n\n" +
                                      kConversionHeader + "\n";
                   if (list.active()) {
                     // A second cursor on the same rows does the walking, so the record selected
                     // in the conversion list stays where it is.
                     ClientDataSet cursor(list.name());
                     cursor.cloneCursor(list, true);
                     for (cursor.first(); !cursor.eof(); cursor.next())
                       text += "  " + GetDataSetRecordStr(cursor) + "\n";
                   }
                   // A report that could not be written is no completed export.
                   if (!writeFileAtomic(pathWithoutExtension + ".txt", text))
                     throw std::runtime_error("cannot write " + pathWithoutExtension + ".txt");
                   return true;
                   return false;
                 });
}

// Writes one line per conversion, source name, comma, destination name, with no heading. An
// inactive list gives an empty file and still counts as success; a failed write throws, and the
// false given to guarded becomes the answer.
bool SaveMapping(const std::string& path) {
  return guarded({.label = "UUtils.SaveMapping", .log = LogFile::Utilities}, false, [&]() -> bool {
    ClientDataSet& list = DMTAP->FileConversionMap;
    std::string text;
    if (list.active()) {
      ClientDataSet cursor(list.name());
      cursor.cloneCursor(list, true);
      for (cursor.first(); !cursor.eof(); cursor.next())
        text += cursor.fieldByName("SrcFilename").asString() + "," +
                cursor.fieldByName("DestFilename").asString() + "\n";
    }
    if (!writeFileAtomic(path, text)) throw std::runtime_error("cannot write " + path);
    return true;
    return false;
  });
}

// Narrows the error list to the selected node. An empty name or one of the three top-level names
// lifts the filter, the call-event list node selects by event, and any other node selects by field
// name. Without an active error dataset neither the filter nor the displayed count changes.
void setErrorListFilter(int fileID, const std::string& nodeName, int cedID) {
  guarded({.label = "UUtils.setErrorListFilter", .log = LogFile::Utilities}, [&] {
    ClientDataSet* errors = errorDataset(fileID);
    if (!errors) return;
    std::string filter;
    // A reference into the shared files state, so the assignments below record there whether the
    // list is filtered.
    bool& unfiltered = filesState().ErrorListUnfiltered;
    std::string quoted = quotedFilterValue(nodeName);
    if (nodeName.empty() || nodeName == "transferBatch" || nodeName == "DataInterChange" ||
        nodeName == "Nrtrde") {
      unfiltered = true;
    } else if (nodeName == resultsState().CEDListNodeName) {
      // A cedID of -1 means that no single event is selected, so the errors of all events are
      // wanted and those whose own CEDID is -1 are left out. With cedID 7 the filter is "CEDID =
      // 7".
      filter = cedID == -1 ? "CEDID <> -1 " : "CEDID = " + std::to_string(cedID);
      unfiltered = false;
    } else {
      // Without an event the node matches by Field or BaseBloc. With one, Parent counts as well,
      // and the parentheses keep the CEDID condition applied to all three alternatives.
      if (cedID == -1) filter = "Field = " + quoted + " or BaseBloc = " + quoted;
      else
        filter = "CEDID = " + std::to_string(cedID) + " and (Field = " + quoted +
                 " or BaseBloc = " + quoted + " or Parent = " + quoted + ")";
      unfiltered = false;
    }
    UDMTAP::FilterTable(*errors, filter);
    // The count is read after the filter is set, so the order of these two calls matters.
    workbenchView().showNodeErrorCount("Error Count : " + std::to_string(errors->recordCount()));
  });
}

}  // namespace qv::wb::UUtils
