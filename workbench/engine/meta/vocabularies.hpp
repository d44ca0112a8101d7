#pragma once
// Fixed vocabularies of the dialogs and the search engine, release texts,
// call-type element names, value checks and the list of files to process.
#include <string>
#include <vector>

#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QComboBox;
class QListWidget;

namespace qv::wb::UUtils {

// The items of a value list (empty for an unknown list name).
std::vector<std::string> ValueListItems(Session& session, const std::string& listName);
// The search operators, in the order the search wizard's lists show them;
// the search engine evaluates each (CompareValue).
const std::vector<std::string>& searchOperators();
void FillCombo(Session& session, const std::string& listName, QComboBox* combo, bool clear);
void FillCombo(Session& session, const std::string& listName, QListWidget* list, bool clear);
std::string getVersionDetails(const std::string& release, std::string& specification,
                              std::string& releaseNumber);
bool IsNumericString(const std::string& value);
bool IsBCDString(const std::string& value);
// The open files of a list of names (blanks around a name ignored): a name
// that is not a loaded file is left out. Each file's document counts as
// current again.
std::vector<GridFile> FillProcessList(Session& session, const std::vector<std::string>& names);

}  // namespace qv::wb::UUtils

namespace qv::wb {

std::string GetCallTypeNodeName(Session& session, const std::string& code);
std::string GetXMLLineTagName(const std::string& line);

}  // namespace qv::wb
