/*
 * Small helpers shared by the forms: row shading, and access to the main window and the desktop
 * that also works without a main window.
 */
#include "workbench/mainwindow/formparts.hpp"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTableWidget>
#include <QUrl>

#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

// Rows count from 0, so row 0 gets the blue-grey shade, row 1 white, row 2 blue-grey again.
void shadeAlternateRow(QTableWidgetItem& item, int row) {
  static const QColor odd(191, 205, 219), even(Qt::white);
  item.setBackground((row + 1) % 2 == 1 ? odd : even);
}

int displayedFileId() {
  TFMain* main = mainWindow();
  return main ? main->displayedFileId() : -1;
}

std::string displayedFileName() {
  TFMain* main = mainWindow();
  return main ? main->displayedFileName() : std::string();
}

void showGeneralHelp(int context) {
  if (TFMain* main = mainWindow()) main->showGeneralHelp(context);
}

// The reference lets a caller assign another opener; after assigning an empty one, openExternal
// answers false.
std::function<bool(const QString& target)>& externalOpener() {
  static std::function<bool(const QString&)> opener = [](const QString& target) {
    // An existing path must become a file URL; anything else is parsed as a URL as it stands.
    const bool isFile = QFileInfo::exists(target);
    return QDesktopServices::openUrl(isFile ? QUrl::fromLocalFile(target) : QUrl(target));
  };
  return opener;
}

bool openExternal(const QString& target) { return externalOpener() && externalOpener()(target); }

}  // namespace qv::wb
