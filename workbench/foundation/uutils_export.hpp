#pragma once
// Exports of the open files (BER, decoded XML, call events as text or
// spreadsheet), the validation-error reports, the conversion report and
// mapping file, and the filter of a file's error list by the selected node.
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"

class QTableWidget;

namespace qv::wb::UUtils {

std::string GetDataSetFieldsNameStr(ClientDataSet& dataset);
std::string GetDataSetRecordStr(ClientDataSet& dataset);
// Kinds "ERROR_LIST", "CED_LIST"; formats "TEXT", "XML", "BER", "EXCEL".
std::string GetExportFilePath(const std::string& kind, const std::string& format,
                              const std::string& folder, const std::string& fileName);

// One file of a file grid (column 0 its ID, column 1 its name).
struct GridFile {
  int id = 0;
  std::string name;
};
// The files of a grid. Rows without a usable ID or a plain name are left out:
// the name becomes part of a path; `skipFreeSlots` leaves out the ID -1.
std::vector<GridFile> gridFiles(QTableWidget* grid, bool skipFreeSlots);

// The four kind and version texts of an encode.
struct TEncodeKinds {
  std::string fromFileType, toFileType, fromRelease, toRelease;
};

void RunSaveFile(QTableWidget* fileGrid, const std::string& format, const TEncodeKinds& kinds,
                 const std::string& folder, bool flag, bool forced, std::string& lastFile,
                 bool& done);
void DataExportToTextFormat(const std::string& folder, QTableWidget* fileGrid,
                            std::string& lastFile, bool& done);
void DataExportToXMLFormat(const std::string& folder, QTableWidget* fileGrid,
                           std::string& lastFile, bool& done);
void DataExportToExcelFormat(const std::string& folder, QTableWidget* fileGrid,
                             std::string& lastFile, bool& done);
void StartEncodeFile(const std::string& folder, const TEncodeKinds& kinds, QTableWidget* fileGrid,
                     bool flag, bool forced, bool& done);

bool ExportTextErrorList(int fileID, const std::string& format, const std::string& folder,
                         std::string& pathWritten, bool fatal, bool severe, bool warnings,
                         int& rowsWritten, bool currentFileOnly);
bool ExportToExcel(int fileID, const std::string& format, const std::string& folder,
                   std::string& pathWritten, bool fatal, bool severe, bool warnings,
                   bool currentFileOnly);

// What a save dialog starts with: its file name and its filter ("text|mask|...").
struct TSaveDialogSetup {
  std::string fileName;
  std::string filter;
};
TSaveDialogSetup SetupSaveDialogFilter(const std::string& format, const std::string& folder,
                                       const std::string& fileName);

bool ConvertResultExportToText(const std::string& pathWithoutExtension);
bool SaveMapping(const std::string& path);
void setErrorListFilter(int fileID, const std::string& nodeName, int cedID);

// The text of the fixed-column error report of one file (the date line from `now`).
std::string errorReportHeader(const std::string& dateLine);
std::string errorReportLine(ClientDataSet& errors);

}  // namespace qv::wb::UUtils
