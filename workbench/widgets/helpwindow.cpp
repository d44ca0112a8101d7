/*
 * Shows a help page in a single window that is made on first use. A stored file name becomes an
 * absolute page path; the page, or a notice that it cannot be found, goes into the browser, and
 * the window is then shown and raised. The window and browser pointers are set together and
 * cleared together when the window is destroyed, so a call after its deletion builds a new one.
 */
#include "workbench/widgets/helpwindow.hpp"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"

namespace qv::wb {
namespace {

QDialog* theWindow = nullptr;
QTextBrowser* theBrowser = nullptr;

void makeWindow() {
  theWindow = new QDialog(nullptr, Qt::Window);
  theWindow->setObjectName("HelpWindow");
  theWindow->setWindowTitle("Help");
  theWindow->resize(760, 640);
  theBrowser = new QTextBrowser(theWindow);
  theBrowser->setObjectName("HelpBrowser");
  theBrowser->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(theWindow);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(theBrowser);
  QObject::connect(theWindow, &QObject::destroyed, [] {
    theWindow = nullptr;
    theBrowser = nullptr;
  });
}

// The pages ship as HTML; a stored name may still carry the ".chm" of the
// compiled help they replace.
QString htmlPageOf(const std::string& helpFile) {
  QString path = QString::fromStdString(helpFile);
  // "tap20.chm" and "TAP20.CHM" both lose their last four characters and gain ".html"; any other
  // name passes unchanged.
  if (path.endsWith(".chm", Qt::CaseInsensitive)) path = path.left(path.size() - 4) + ".html";
  return QFileInfo(path).absoluteFilePath();
}

}  // namespace

QDialog* helpWindow() { return theWindow; }
QTextBrowser* helpBrowser() { return theBrowser; }

void showHelpTopic(const std::string& helpFile, int context) {
  guarded("UShared.showHelpTopic", [&] {
    if (!theWindow) makeWindow();
    const QString page = htmlPageOf(helpFile);
    // isFile also turns away a path that names a directory.
    if (helpFile.empty() || !QFileInfo(page).isFile()) {
      theBrowser->setHtml("<p>The help file " +
                          (helpFile.empty() ? QString("of this release") : page.toHtmlEscaped()) +
                          " cannot be found.</p>");
    } else {
      QUrl url = QUrl::fromLocalFile(page);
      // Loaded without a fragment first, so a context without a topic leaves the page at its
      // start.
      theBrowser->setSource(url);
      const QString anchor = "ctx-" + QString::number(context);
      // The page as written: the browser's own HTML of it drops the ids of
      // the sections that hold the topics.
      QFile file(page);
      // The quotes are part of the search: without them "ctx-200" would be found inside
      // "ctx-20004". For context 0 the file isn't even opened.
      const bool hasTopic = context != 0 && file.open(QIODevice::ReadOnly) &&
                            QString::fromUtf8(file.readAll()).contains("\"" + anchor + "\"");
      if (hasTopic) {
        url.setFragment(anchor);
        theBrowser->setSource(url);
      }
    }
    theWindow->show();
    theWindow->raise();
  });
}

}  // namespace qv::wb
