#pragma once
// The main road with the real tools: the build's qv12r15 in the test's
// installation, and the main window's batch files run by qvcmd.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <string>

#include "platform/process.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/tests/tap_files.hpp"
#include "workbench/mainwindow/tests/workbench_fixture.hpp"
#include "workbench/wizards/loadfile.hpp"

namespace qvtest {

inline fs::path buildBin() { return fs::path(QV_BUILD_DIR) / "bin"; }

// Copies the build's qv12r15 with its tables into the installation and tries
// it on `ber` (a file in `in`): "" when it decodes here, else why not.
inline std::string installDecoder(const fs::path& root, const fs::path& install, const fs::path& in,
                                  const std::string& ber) {
  const fs::path bin = buildBin();
  for (const char* f : {"qv12r15", "metaval12.xml", "meta12.xml"})
    if (fs::exists(bin / f)) fs::copy_file(bin / f, install / "bin" / f, fs::copy_options::overwrite_existing);
  const fs::path probe = root / "probe";
  fs::create_directories(probe / "tmp" / "10001");
  fs::copy_file(bin / "metaval12.xml", probe / "tmp" / "10001" / "metaval12.xml",
                fs::copy_options::overwrite_existing);
  qv::spawnWait({(bin / "qv12r15").string(), "FROMFILE=" + ber, "TOFILE=" + ber, "FILEID=1", "FROMTD=TAP",
                 "TOTD=TAP", "FROMVERSION=312", "TOVERSION=312", "SPATH=" + in.string(),
                 "DPATH=" + (probe / "tmp" / "10001").string(), "INSTANCE=10001",
                 "DATAPATH=" + probe.string(), "-D"},
                (root / "probe.txt").string(), bin.string());
  if (fs::exists(probe / "tmp" / "10001" / (ber + ".xml"))) return {};
  return "qv12r15 does not decode yet: " + readFile(root / "probe.txt");
}

// Runs a batch file of the main window with the real qvcmd, in its folder
// (the workspace).
inline bool runWithQvcmd(const std::string& batchPath) {
  return qv::spawnDetached({(buildBin() / "qvcmd").string(), batchPath},
                           fs::path(batchPath).parent_path().string());
}

// Keeps the events going until `done` or the time is up; answers `done`.
inline bool processEventsUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// The load dialog as a user fills it: the folder, release 3.12, the mask and
// the version filter, then Load All; the run is followed until every started
// file is loaded. Answers how many files the dialog listed.
inline int loadThroughDialog(qv::wb::TFMain& main, const fs::path& folder, const QString& mask,
                             bool filterVersion = false) {
  auto* load = dynamic_cast<qv::wb::TFLoadFile*>(qv::wb::dialogForm("TFLoadFile"));
  if (!load) return -1;
  if (!load->isVisible()) main.openFileSelection("LOADING");
  QApplication::processEvents();
  load->setFolder(QString::fromStdString(folder.string()));
  load->CbVersion->setCurrentText("3.12");
  load->CBFilter->setEditText(mask);
  load->CBoxAutoVersionFilter->setChecked(filterVersion);
  load->displayFileSelection(mask);
  const int listed = load->SelectedFileList->count();
  const int startedBefore = main.s.startedCount;
  load->BtnLoadAll->click();
  // The run may start once the dialog has closed: first its start, then its end.
  processEventsUntil([&] { return main.s.loading || main.s.startedCount != startedBefore; }, 10000);
  processEventsUntil([&] { return !main.s.loading; }, 90000);
  for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return listed;
}

}  // namespace qvtest
