// Exports, error reports, the conversion report and the error-list filter.
#include "workbench/engine/export/exports.hpp"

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
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/export/xlsx_workbook.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb::UUtils {
namespace {

const std::string kNoRecords = "No records exported !";
// The parentheses matter: they give 221 dashes, whereas braces would be read as a list of
// characters.
const std::string kDashes(221, '-');
const char kErrorHeader[] =
    "ID   Filename            Field                              ErrorCode    Description";
const char kConversionHeader[] =
    "   FileID  | From | InputFilename    |FromFmt| FromVersion | To | OutputFilename  | ToFmt | "
    "ToVersion | Comment   | Status    | RetryCount";

// File IDs count from 1 and the list from 0, so file 1 is at index 0 and an ID of 0 or past the
// end gives nullptr. A data set that is missing or not active gives nullptr too, so callers need
// one test before they read rows. The session keeps ownership of the returned pointer.
ClientDataSet* errorDataset(Session& session, int fileID) {
  auto& sets = session.ErrorDatasets;
  if (fileID < 1 || fileID > static_cast<int>(sets.size())) return nullptr;
  ClientDataSet* ds = sets[fileID - 1].get();
  return ds && ds->active() ? ds : nullptr;
}

// Uses the same numbering from 1 as errorDataset; the result can also be nullptr for a valid ID
// whose slot holds no document.
XmlDocument* decodedDocument(Session& session, int fileID) {
  auto& docs = session.BERXMLFiles;
  if (fileID < 1 || fileID > static_cast<int>(docs.size())) return nullptr;
  return docs[fileID - 1].get();
}

// Lets the view apply the filter first and builds one here when the view returns false. The filter
// stays on the session's own data set after the call, so the exports call restoreErrorViewChoices
// when they have finished.
void filterBySeverity(Session& session, int fileID, ClientDataSet& errors, bool fatal, bool severe,
                      bool warnings) {
  if (session.view().filterErrors(fileID, fatal, severe, warnings)) return;
  std::string filter;
  // Joins the chosen severities with or: fatal and warnings without severe give a test for fe,
  // then " or ", then a test for wa.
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
  UDMTAP::FilterTable(errors, filter);
}

// Undoes filterBySeverity after an export. If the view does not restore its own choices, the
// filter is switched off; a file without an active error data set needs nothing.
void restoreErrorViewChoices(Session& session, int fileID) {
  if (session.view().applyErrorViewChoices(fileID)) return;
  if (ClientDataSet* errors = errorDataset(session, fileID)) {
    errors->setFiltered(false);
  }
}

// Date and time follow the system's locale, so the same moment can be written differently on two
// machines.
std::string userDateTime(const QDateTime& when) {
  QLocale locale = QLocale::system();
  return locale.toString(when.date(), QLocale::ShortFormat).toStdString() + " " +
         locale.toString(when.time(), QLocale::LongFormat).toStdString();
}

// The open files that an error export covers.
std::vector<GridFile> errorExportFiles(Session& session, int fileID, bool currentFileOnly) {
  std::vector<GridFile> chosen;
  for (const GridFile& f : openFiles(session)) {
    if (currentFileOnly && f.id != fileID) continue;
    chosen.push_back(f);
    if (currentFileOnly) break;
  }
  return chosen;
}

}  // namespace

// The exports join these names to a folder to build paths, so a name that isPlainName rejects is
// logged and left out. Empty names are dropped without a log line. The order of the rest is kept.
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

std::vector<GridFile> openFiles(Session& session) {
  std::vector<GridFile> open;
  // A slot whose file ID is 0 or less counts as not open.
  for (const FileSlot& slot : session.fileLists.fileSlots)
    if (slot.fileId > 0) open.push_back({slot.fileId, slot.name});
  return exportableFiles(open);
}

// Joins the names with " | " between them, so fields A and B give "A | B" and a data set without
// fields gives an empty text.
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

// Formats the current record and does not move the cursor; the caller walks the rows. The text and
// conversion reports both use it for their lines.
std::string GetDataSetRecordStr(ClientDataSet& dataset) {
  return guarded({.label = "UUtils.GetDataSetRecordStr", .log = LogFile::Utilities}, {},
                 [&]() -> std::string {
                   std::string text;
                   for (int i = 0; i < dataset.fieldCount(); ++i) {
                     std::string value = dataset.fields(i).asString();
                     // The first value is trimmed and followed by seven spaces, and an empty one
                     // becomes "ok". Later values are taken as they are: " 12 " and "A" give "12",
                     // seven spaces, then " | A".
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

namespace {

struct FormatText {
  ExportFormat format;
  const char* text;
};

// One table serves both directions, so exportFormatOf and textOf cannot disagree. Unknown has no
// entry and is what a failed search returns.
constexpr FormatText kFormatTexts[] = {
    {ExportFormat::Ber, "BER"},
    {ExportFormat::Text, "TEXT"},
    {ExportFormat::Xml, "XML"},
    {ExportFormat::Excel, "EXCEL"},
};

}  // namespace

// The comparison is exact and depends on case: "XML" is found, "xml" gives Unknown.
ExportFormat exportFormatOf(std::string_view text) {
  for (const FormatText& f : kFormatTexts)
    if (text == f.text) return f.format;
  return ExportFormat::Unknown;
}

// Unknown gives an empty text and not a null pointer, so the result can be used as a string
// directly.
const char* textOf(ExportFormat format) {
  for (const FormatText& f : kFormatTexts)
    if (f.format == format) return f.text;
  return "";
}

// Returns an empty path if the folder or the file name is empty. Kinds and formats without a rule
// below get no extension, so the call-event Excel export has to append ".xlsx" itself.
std::string GetExportFilePath(const std::string& kind, ExportFormat format,
                              const std::string& folder, const std::string& fileName) {
  if (folder.empty() || fileName.empty()) return {};
  std::string path = folder + "/" + UShared::RemoveExtension(fileName);
  if (kind == "ERROR_LIST" && format == ExportFormat::Text) path += "_ERR.txt";
  if (kind == "ERROR_LIST" && format == ExportFormat::Excel) path += "_ERR";
  if (kind == "CED_LIST" && format == ExportFormat::Text) path += ".txt";
  // Removes one slash of a pair and searches again, so "a///b" becomes "a//b" and then "a/b". This
  // covers a folder that already ends in a slash, and it also shortens a double slash at the
  // start.
  for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
  return path;
}

// Chooses the exporter for the format. The text, XML and Excel exporters set done to true but do
// not reset it, so the caller must pass it in as false to learn whether anything was written; the
// BER branch resets it itself. That branch also leaves lastFile unchanged and passes flag on as
// the recalculation choice.
void RunSaveFile(Session& session, const std::vector<GridFile>& files, ExportFormat format,
                 const TEncodeKinds& kinds, const std::string& folder, bool flag, bool forced,
                 std::string& lastFile, bool& done) {
  guarded({.label = "UUtils.RunSaveFile", .log = LogFile::Utilities}, [&] {
    switch (format) {
      case ExportFormat::Text:
        DataExportToTextFormat(session, folder, files, lastFile, done);
        break;
      case ExportFormat::Xml:
        DataExportToXMLFormat(session, folder, files, lastFile, done);
        break;
      case ExportFormat::Ber:
        StartEncodeFile(session, folder, kinds, files, flag, forced, done);
        break;
      case ExportFormat::Excel:
        DataExportToExcelFormat(session, folder, files, lastFile, done);
        break;
      case ExportFormat::Unknown:
        break;
    }
    // A text or spreadsheet of the call events leaves the edits unsaved: Save stays offered.
    if (done && (format == ExportFormat::Ber || format == ExportFormat::Xml))
      emit session.events().enableSave(false);
  });
}

// Writes one text per file: the list name in brackets, a line with # and the field names, then a
// line for each record. An event table that is not active leaves just "#" on the second line. The
// shared CDSTemplate data set is reloaded for each file, so its earlier contents are lost.
void DataExportToTextFormat(Session& session, const std::string& folder,
                            const std::vector<GridFile>& files, std::string& lastFile, bool& done) {
  guarded({.label = "UUtils.DataExportToTextFormat", .log = LogFile::Utilities}, [&] {
    ClientDataSet& events = session.DMTAP->CDSTemplate;
    for (const GridFile& f : exportableFiles(files)) {
      std::string table = joinPath(session.values.workspace, f.name + "_CED.xml");
      // Each file exports its own call events: a file without a call-event
      // table exports none, not those of the file before it.
      UShared::emptyCDS(events);
      if (qv::isRegularFile(table)) events.loadFromFile(table);
      std::string text = "[" + session.results.CEDListNodeName + "]\n";
      text += "#" + (events.active() ? GetDataSetFieldsNameStr(events) : std::string()) + "\n";
      if (events.active())
        for (events.first(); !events.eof(); events.next())
          text += GetDataSetRecordStr(events) + "\n";
      // A file that cannot be written is passed over and the next one is tried, so done means that
      // at least one file was written.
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
bool writeWholeDocument(Session& session, XmlDocument& doc, const GridFile& f,
                        const std::string& path) {
  // The order of the IDs from fileSplitIds becomes the order of the events in the exported file.
  std::vector<std::string> parts;
  for (int split : UShared::fileSplitIds(session, f.id))
    parts.push_back(
        joinPath(session.values.workspace, contract::splitFileStem(f.name, split) + ".xml"));
  const std::string& listName = session.results.CEDListNodeName;
  // Without split files the document is all there is of the file.
  const bool anyPart = std::any_of(parts.begin(), parts.end(),
                                   [](const std::string& p) { return qv::isRegularFile(p); });
  // Checks whether at least one split file exists, not whether they are complete. If one exists
  // and another is missing, the load below fails and the export stops instead of writing a file
  // with a gap.
  if (!anyPart || listName.empty()) return doc.save(path);
  XmlDocument whole;
  // Works on a copy made through the document's text, so the decoded document in the session keeps
  // its counts while the copy receives the events.
  if (!whole.loadFromText(doc.toText())) return false;
  XmlNode list = whole.findNode(listName);
  if (list.isNull()) return doc.save(path);
  tinyxml2::XMLElement* events = list.raw();
  // The counts must go before the events are added, or the list would hold both.
  events->DeleteChildren();
  for (const std::string& partPath : parts) {
    XmlDocument part;
    if (!part.loadFromFile(partPath))
      throw std::runtime_error("cannot read the call events of " + f.name + " in " + partPath);
    for (const tinyxml2::XMLElement* event = part.documentElement().raw()->FirstChildElement();
         event; event = event->NextSiblingElement())
      events->InsertEndChild(event->DeepClone(&whole.raw()));
  }
  // Reached after the split files have been read, so a failed read leaves no half-filled export
  // behind.
  return whole.save(path);
}

}  // namespace

// The first file without a decoded document, or one that cannot be saved, throws and ends the
// loop. Files written before it remain, and done and lastFile still describe them.
void DataExportToXMLFormat(Session& session, const std::string& folder,
                           const std::vector<GridFile>& files, std::string& lastFile, bool& done) {
  guarded({.label = "UUtils.DataExportToXMLFormat", .log = LogFile::Utilities}, [&] {
    for (const GridFile& f : exportableFiles(files)) {
      XmlDocument* doc = decodedDocument(session, f.id);
      if (!doc) throw std::runtime_error("no decoded document for file ID " + std::to_string(f.id));
      if (!writeWholeDocument(session, *doc, f, joinPath(folder, f.name + ".xml")))
        throw std::runtime_error("cannot save " + joinPath(folder, f.name + ".xml"));
      done = true;
      lastFile = f.name + ".xml";
    }
  });
}

void DataExportToExcelFormat(Session& session, const std::string& folder,
                             const std::vector<GridFile>& files, std::string& lastFile,
                             bool& done) {
  try {
    bool exported = false;
    for (const GridFile& f : exportableFiles(files)) {
      // The rows below come from DSCEDData and not from f, so the signal has to go out first: the
      // export takes whatever data set is attached once the listeners have run.
      emit session.events().showLoadedFile(f.name);
      std::string path =
          GetExportFilePath("CED_LIST", ExportFormat::Excel, folder, f.name) + ".xlsx";
      std::string error;
      ClientDataSet& events = *session.DMTAP->DSCEDData.DataSet;
      std::string written = events.active() ? files::writeDataSetXlsx(path, events, error) : "";
      // An empty result stands for failure. If the events were not active no writer ran and error
      // is still empty, so a text of its own is given.
      if (written.empty())
        throw std::runtime_error(error.empty() ? "no call events to export" : error);
      done = true;
      exported = true;
      // Takes the string returned by the writer, whereas the text and XML exports set a bare file
      // name here.
      lastFile = written;
    }
    // Reached when no file had a usable name; a failed write goes to the handler below and shows
    // its own message.
    if (!exported) showFilesMessage(session, kNoRecords);
  } catch (const std::exception& e) {
    WriteUtilsMsgLogLine("UUtils.DataExportToExcelFormat", e.what());
    showFilesMessage(session, e.what());
  }
}

// The save's recalculation choice decides the encode runs' recalculation:
// unticked, the tool writes the totals the file holds.
void StartEncodeFile(Session& session, const std::string& folder, const TEncodeKinds& kinds,
                     const std::vector<GridFile>& files, bool recalculate, bool forced,
                     bool& done) {
  // Reset first, so a value left from an earlier export cannot pass for a started run.
  done = false;
  ToolRunRequest request;
  // The name is given twice, so the request carries the same file name in both places.
  for (const GridFile& f : files) request.files.push_back({std::to_string(f.id), f.name, f.name});
  request.fromFileType = kinds.fromFileType;
  request.toFileType = kinds.toFileType;
  request.fromRelease = kinds.fromRelease;
  request.toRelease = kinds.toRelease;
  std::string workspace = session.values.workspace;
  // Removes one trailing slash from the workspace; the check for empty comes first because back()
  // on an empty string is undefined.
  if (!workspace.empty() && workspace.back() == '/') workspace.pop_back();
  request.sourceFolder = workspace;
  request.destinationFolder = folder;
  request.action = "encode";
  request.forced = forced;
  request.recalculate = recalculate;
  std::string errorText;
  done = startToolRun(session, request, errorText);
}

std::string errorReportHeader(const std::string& dateLine) {
  return dateLine + "\n\n\n" + kDashes + "\n" + kErrorHeader + "\n" + kDashes + "\n";
}

// Formats the current error record. The widths 5, 20, 37 and 10 put the description after 72
// characters, and being last it needs no padding.
std::string errorReportLine(ClientDataSet& errors) {
  return UShared::PadRightStr(errors.fieldByName("FileID").asString(), 5) +
         UShared::PadRightStr(errors.fieldByName("Filename").asString(), 20) +
         UShared::PadRightStr(errors.fieldByName("Field").asString(), 37) +
         UShared::PadRightStr(errors.fieldByName("ErrorCode").asString(), 10) +
         errors.fieldByName("ErrorDesc").asString() + "\n";
}

// Writes a report for each chosen file, even when it has no error rows, but returns true only if
// at least one row was written. For two files with 3 and 0 rows, rowsWritten is 3, the result is
// true and pathWritten names the second report.
bool ExportTextErrorList(Session& session, int fileID, ExportFormat format,
                         const std::string& folder, std::string& pathWritten, bool fatal,
                         bool severe, bool warnings, int& rowsWritten, bool currentFileOnly) {
  bool done = false;
  rowsWritten = 0;
  // Declared outside the guarded block so that the loop after it can restore the views even if an
  // export throws halfway.
  std::vector<GridFile> chosen;
  guarded({.label = "UUtils.ExportTextErrorList", .log = LogFile::Utilities}, [&] {
    chosen = errorExportFiles(session, fileID, currentFileOnly);
    for (const GridFile& f : chosen) {
      std::string path = GetExportFilePath("ERROR_LIST", format, folder, f.name);
      QDateTime now = QDateTime::currentDateTime();
      std::string text = errorReportHeader(
          getStoreDateStr(now) + " " +
          QLocale::system().toString(now.time(), QLocale::LongFormat).toStdString());
      int rows = 0;
      if (ClientDataSet* errors = errorDataset(session, f.id)) {
        filterBySeverity(session, f.id, *errors, fatal, severe, warnings);
        for (errors->first(); !errors->eof(); errors->next(), ++rows)
          text += errorReportLine(*errors);
        // Puts the cursor back on the first row, because the data set is the session's own and not
        // a copy.
        errors->first();
        text += kDashes + "\n";
      }
      if (!writeFileAtomic(path, text)) continue;
      pathWritten = path;
      rowsWritten += rows;
      if (rows > 0) done = true;
    }
  });
  for (const GridFile& f : chosen) restoreErrorViewChoices(session, f.id);
  showFilesMessage(session, done ? UMessages::LoadResString(64237) : kNoRecords);
  return done;
}

// Unlike the text report, a file without an active error data set is skipped, and a written
// workbook counts as success even if the filter left no rows. The first failed write ends the
// loop; files written before it still make the result true.
bool ExportToExcel(Session& session, int fileID, ExportFormat format, const std::string& folder,
                   std::string& pathWritten, bool fatal, bool severe, bool warnings,
                   bool currentFileOnly) {
  bool done = false;
  std::vector<GridFile> chosen;
  try {
    chosen = errorExportFiles(session, fileID, currentFileOnly);
    for (const GridFile& f : chosen) {
      ClientDataSet* errors = errorDataset(session, f.id);
      if (!errors) continue;
      std::string path = GetExportFilePath("ERROR_LIST", format, folder, f.name);
      // Set before the write, so after a failure it names the file that was being attempted.
      pathWritten = path;
      session.DMTAP->DSBERFileErrors.DataSet = errors;
      filterBySeverity(session, f.id, *errors, fatal, severe, warnings);
      std::string error;
      if (files::writeDataSetXlsx(path, *errors, error).empty()) throw std::runtime_error(error);
      done = true;
    }
  } catch (const std::exception& e) {
    WriteUtilsMsgLogLine("UUtils.ExportToExcel", e.what());
    showFilesMessage(session, e.what());
  }
  // Runs after the handler, so the views are restored whether the loop finished or threw.
  for (const GridFile& f : chosen) restoreErrorViewChoices(session, f.id);
  if (!done) showFilesMessage(session, kNoRecords);
  return done;
}

// Without a file name, the text and XML cases suggest a wildcard in the folder. The Excel case
// does not join the two: it offers the name alone, or the folder if there is no name. BER and
// Unknown share the last branch.
TSaveDialogSetup SetupSaveDialogFilter(ExportFormat format, const std::string& folder,
                                       const std::string& fileName) {
  TSaveDialogSetup s;
  bool named = !fileName.empty();
  if (format == ExportFormat::Text) {
    s.fileName = named ? joinPath(folder, fileName) : joinPath(folder, "*.txt");
    s.filter = "Text files (*.txt)|*.txt";
  } else if (format == ExportFormat::Xml) {
    s.fileName = named ? joinPath(folder, fileName) : joinPath(folder, "*.xml");
    s.filter = "XML files (*.xml)|*.xml";
  } else if (format == ExportFormat::Excel) {
    s.fileName = named ? fileName : folder;
    s.filter = "(*.xlsx,*.xls)|*.xlsx|*.xls";
  } else {
    s.fileName = named ? joinPath(folder, fileName) : joinPath(folder, "*");
    s.filter = "*";
  }
  return s;
}

bool ConvertResultExportToText(Session& session, const std::string& pathWithoutExtension) {
  return guarded({.label = "UUtils.ConvertResultExportToText", .log = LogFile::Utilities}, false,
                 [&]() -> bool {
                   ClientDataSet& list = session.DMTAP->FileConversionMap;
                   std::string text = "File Conversion Report    Date: " +
                                      userDateTime(QDateTime::currentDateTime()) + "\n\n" +
                                      kConversionHeader + "\n";
                   if (list.active()) {
                     ClientDataSet cursor(list.name());
                     // Walks a clone so that the position in the conversion list itself does not
                     // move while the report is built.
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

// Writes one line per conversion, source name then target name with a comma between. A list that
// is not active gives an empty file and still returns true; a failed write throws, which leads to
// the fallback false.
bool SaveMapping(Session& session, const std::string& path) {
  return guarded({.label = "UUtils.SaveMapping", .log = LogFile::Utilities}, false, [&]() -> bool {
    ClientDataSet& list = session.DMTAP->FileConversionMap;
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

// Narrows a file's error list to the node chosen in the tree. Without an active error data set it
// returns early and leaves both the filter and ErrorListUnfiltered as they were.
void setErrorListFilter(Session& session, int fileID, const std::string& nodeName, int cedID) {
  guarded({.label = "UUtils.setErrorListFilter", .log = LogFile::Utilities}, [&] {
    ClientDataSet* errors = errorDataset(session, fileID);
    if (!errors) return;
    std::string filter;
    bool& unfiltered = session.files.ErrorListUnfiltered;
    std::string quoted = quotedFilterValue(nodeName);
    // These names, and an empty one, leave the filter empty so that the whole list shows. Testing
    // for empty first also keeps an empty node name from matching an empty CEDListNodeName in the
    // next branch.
    if (nodeName.empty() || nodeName == "transferBatch" || nodeName == "DataInterChange" ||
        nodeName == "Nrtrde") {
      unfiltered = true;
    } else if (nodeName == session.results.CEDListNodeName) {
      // A cedID of -1 means no particular call event, so errors that belong to some call event are
      // kept. With 7 the filter is "CEDID = 7".
      filter = cedID == -1 ? "CEDID <> -1 " : "CEDID = " + std::to_string(cedID);
      unfiltered = false;
    } else {
      // Without a call event the node name is looked for in Field and BaseBloc. With one, Parent
      // is searched as well, and the parentheses keep the CEDID test in force for all three
      // alternatives, since and binds tighter than or.
      if (cedID == -1) filter = "Field = " + quoted + " or BaseBloc = " + quoted;
      else
        filter = "CEDID = " + std::to_string(cedID) + " and (Field = " + quoted +
                 " or BaseBloc = " + quoted + " or Parent = " + quoted + ")";
      unfiltered = false;
    }
    UDMTAP::FilterTable(*errors, filter);
    // Sent after the filter is set, so the count is taken from the list in its new state.
    emit session.events().showNodeErrorCount("Error Count : " +
                                             std::to_string(errors->recordCount()));
  });
}

}  // namespace qv::wb::UUtils
