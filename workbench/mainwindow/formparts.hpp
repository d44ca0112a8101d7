#pragma once
// Small pieces the dialog forms of the main window share.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/session/startup.hpp"

class QTableWidget;
class QTableWidgetItem;

namespace qv::wb {

// The error and message grids' shading of one item of a row, given to their
// grids as they fill rows: odd record numbers on the inactive-border colour,
// even ones on the window colour.
void shadeAlternateRow(QTableWidgetItem& item, int row);

// The general help file of the installation in the help window, at a help
// context (nothing while the main window offers no help).
void showGeneralHelp(int context);

// The displayed file: its ID and the name the loaded-file box shows.
int displayedFileId();
std::string displayedFileName();

// Opens a file or a web address with the desktop's program for it, as the
// shell's "open" does; tests replace the opener.
std::function<bool(const QString& target)>& externalOpener();
bool openExternal(const QString& target);

}  // namespace qv::wb
