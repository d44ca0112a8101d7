#pragma once
// One call event drawn into the call-event detail tree, with a line-by-line
// fallback when its split file does not load as XML, and the selection of
// the node that an error row or a search hit names.
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QTreeWidget;

namespace qv::wb::UUtils {

bool DisplayCEDTree(Session& session, int fileID, int cedID, int nodeIndex, QTreeWidget* tree);
bool DrawCEDDetailTree(Session& session, int fileID, int cedID, QTreeWidget* tree);
void gotoCEDTreeViewNode(Session& session, QTreeWidget* tree, const std::string& grandParentName,
                         const std::string& parentName, const std::string& fieldName, int cedID,
                         int parentIndex, int fieldIndex);

}  // namespace qv::wb::UUtils

namespace qv::wb {

// Shows the call event's raw lines of the split file; false when the file
// cannot be opened. `message` tells how many lines were shown, or why none.
bool LoadCEDLinesFromFile(const std::string& fileName, int cedID, QTreeWidget* tree,
                          std::string& message);

}  // namespace qv::wb
