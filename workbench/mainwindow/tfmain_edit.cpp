// The main window's editing requests: the selected node as the request's
// context, and the choice between the node value dialog and the search wizard.
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

bool TFMain::SetSearchContext(QTreeWidget*, UAPPTypes::TNodeContext&, std::string&) { return false; }

void TFMain::doEditNode(const std::string&, const std::string&, QTreeWidget*) {}

void TFMain::WMMainRequest(int) {}

}  // namespace qv::wb
