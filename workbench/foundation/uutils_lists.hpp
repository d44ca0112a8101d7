#pragma once
// Fixed vocabularies of the dialogs and the search engine, release texts,
// call-type element names, value checks and the grid of files to process.
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QTableWidget;

namespace qv::wb::UUtils {

// The items of a value list (empty for an unknown list name).
std::vector<std::string> ValueListItems(const std::string& listName);
void FillCombo(const std::string& listName, QComboBox* combo, bool clear);
void FillCombo(const std::string& listName, QListWidget* list, bool clear);
std::string getVersionDetails(const std::string& release, std::string& specification,
                              std::string& releaseNumber);
bool IsNumericString(const std::string& value);
bool IsBCDString(const std::string& value);
int FillProcessList(bool selectedOnly, QListWidget* list, QTableWidget* grid);

}  // namespace qv::wb::UUtils

namespace qv::wb {

std::string GetCallTypeNodeName(const std::string& code);
std::string GetXMLLineTagName(const std::string& line);

}  // namespace qv::wb
