#pragma once
// Exports of the open files (BER, decoded XML, call events as text or
// spreadsheet), the validation-error reports, the conversion report and
// mapping file, and the filter of a file's error list by the selected node.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UUtils {

// What an export writes. Unknown stands for every text that names no format
// (the export dialogs' empty choice among them).
enum class ExportFormat { Unknown, Ber, Text, Xml, Excel };
// The format a text names: "BER", "TEXT", "XML" or "EXCEL", as the dialogs
// show them and the parameter file keeps the last one (the exact text).
ExportFormat exportFormatOf(std::string_view text);
// The text of a format, the one exportFormatOf reads back; "" for Unknown.
const char* textOf(ExportFormat format);

std::string GetDataSetFieldsNameStr(ClientDataSet& dataset);
std::string GetDataSetRecordStr(ClientDataSet& dataset);
// Kinds "ERROR_LIST", "CED_LIST".
std::string GetExportFilePath(const std::string& kind, ExportFormat format,
                              const std::string& folder, const std::string& fileName);

// The files of a list that an export may write: a file without a name or
// without a plain one is left out (logged), as the name becomes part of a path.
std::vector<GridFile> exportableFiles(const std::vector<GridFile>& files);
// The open files (their slots), as the exports take them.
std::vector<GridFile> openFiles(Session& session);

// The kinds and releases of an encode.
struct TEncodeKinds {
  catalogue::FileKind fromFileType = catalogue::FileKind::Unknown;
  catalogue::FileKind toFileType = catalogue::FileKind::Unknown;
  std::string fromRelease, toRelease;
};

void RunSaveFile(Session& session, const std::vector<GridFile>& files, ExportFormat format,
                 const TEncodeKinds& kinds, const std::string& folder, bool flag, bool forced,
                 std::string& lastFile, bool& done);
void DataExportToTextFormat(Session& session, const std::string& folder,
                            const std::vector<GridFile>& files, std::string& lastFile, bool& done);
void DataExportToXMLFormat(Session& session, const std::string& folder,
                           const std::vector<GridFile>& files, std::string& lastFile, bool& done);
void DataExportToExcelFormat(Session& session, const std::string& folder,
                             const std::vector<GridFile>& files, std::string& lastFile, bool& done);
void StartEncodeFile(Session& session, const std::string& folder, const TEncodeKinds& kinds,
                     const std::vector<GridFile>& files, bool flag, bool forced, bool& done);

bool ExportTextErrorList(Session& session, int fileID, ExportFormat format,
                         const std::string& folder, std::string& pathWritten, bool fatal,
                         bool severe, bool warnings, int& rowsWritten, bool currentFileOnly);
bool ExportToExcel(Session& session, int fileID, ExportFormat format, const std::string& folder,
                   std::string& pathWritten, bool fatal, bool severe, bool warnings,
                   bool currentFileOnly);

// What a save dialog starts with: its file name and its filter ("text|mask|...").
struct TSaveDialogSetup {
  std::string fileName;
  std::string filter;
};
TSaveDialogSetup SetupSaveDialogFilter(ExportFormat format, const std::string& folder,
                                       const std::string& fileName);

bool ConvertResultExportToText(Session& session, const std::string& pathWithoutExtension);
bool SaveMapping(Session& session, const std::string& path);
void setErrorListFilter(Session& session, int fileID, const std::string& nodeName, int cedID);

// The text of the fixed-column error report of one file (the date line from `now`).
std::string errorReportHeader(const std::string& dateLine);
std::string errorReportLine(ClientDataSet& errors);

}  // namespace qv::wb::UUtils
