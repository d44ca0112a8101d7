/*
 * Opens saved files and asks the user for one, through replaceable hooks or, when a hook is empty,
 * through Qt's desktop services and file dialog.
 */
#include "workbench/mainwindow/desktop_files.hpp"

#include <QDesktopServices>
#include <QFileDialog>
#include <QStringList>
#include <QUrl>

namespace qv::wb {
namespace {

// Returned by reference so that setDesktopFileHooks can assign to the one static instance.
OpenWithDesktopFn& openHook() {
  static OpenWithDesktopFn hook;
  return hook;
}

PickFileFn& pickHook() {
  static PickFileFn hook;
  return hook;
}

// "Text files (*.txt)|*.txt" as the Qt dialog reads a filter.
QString qtFilter(const std::string& filter) {
  QStringList masks;
  // Labels are dropped and only parts starting with '*' are kept: "Text|*.txt|Data|*.xml" becomes
  // "Files (*.txt *.xml)".
  for (const QString& part : QString::fromStdString(filter).split('|'))
    if (part.startsWith('*')) masks << part;
  return masks.isEmpty() ? QString() : "Files (" + masks.join(' ') + ")";
}

}  // namespace

// Replaces both hooks at once; passing empty functions brings back the Qt behaviour.
void setDesktopFileHooks(OpenWithDesktopFn open, PickFileFn pick) {
  openHook() = std::move(open);
  pickHook() = std::move(pick);
}

void openWithDesktop(const std::string& path) {
  if (openHook()) {
    openHook()(path);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string pickFile(QWidget* parent, const std::string& folder, const std::string& filter) {
  if (pickHook()) return pickHook()(folder, filter);
  return QFileDialog::getOpenFileName(parent, "Open", QString::fromStdString(folder),
                                      qtFilter(filter))
      .toStdString();
}

}  // namespace qv::wb
