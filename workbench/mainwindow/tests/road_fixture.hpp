#pragma once
// The main road with the real tools: the build's qv12r15 in the test's
// installation, and the main window's batch files run by qvcmd.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "platform/process.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/tap_files.hpp"
#include "workbench/mainwindow/tests/test_waits.hpp"
#include "workbench/mainwindow/tests/workbench_fixture.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/loadfile.hpp"

namespace qvtest {

inline fs::path buildBin() { return fs::path(QV_BUILD_DIR) / "bin"; }

// A codec tool of the build with the tables it reads, and the file kind and
// version of its command lines.
struct ToolFiles {
  const char* tool;
  const char* metaval;
  const char* meta;
  const char* kind;     // FROMTD
  const char* version;  // FROMVERSION
};
inline constexpr ToolFiles kTap312Tool{"qv12r15", "metaval12.xml", "meta12.xml", "TAP", "312"};
inline constexpr ToolFiles kNrtrde21Tool{"qvnrtrde21", "metavalnr21.xml", "metanr21.xml", "NRT",
                                         "21"};
inline constexpr ToolFiles kTap310Tool{"qv10r14", "metaval10.xml", "meta10.xml", "TAP", "310"};
inline constexpr ToolFiles kTap311Tool{"qv11r14", "metaval11.xml", "meta11.xml", "TAP", "311"};
inline constexpr ToolFiles kTap49Tool{"qv49r14", "metaval49.xml", "meta49.xml", "TAP", "309"};
inline constexpr ToolFiles kTap123Tool{"qv123r14", "metaval49.xml", "meta123.xml", "TAP", "302"};

// Copies the build's tool with its tables into the installation and tries
// it on `ber` (a file in `in`): "" when it decodes here, else why not.
inline std::string installDecoder(const fs::path& root, const fs::path& install, const fs::path& in,
                                  const std::string& ber, const ToolFiles& t = kTap312Tool) {
  const fs::path bin = buildBin();
  for (const char* f : {t.tool, t.metaval, t.meta})
    if (fs::exists(bin / f))
      fs::copy_file(bin / f, install / "bin" / f, fs::copy_options::overwrite_existing);
  const fs::path probe = root / "probe";
  fs::create_directories(probe / "tmp" / "10001");
  fs::copy_file(bin / t.metaval, probe / "tmp" / "10001" / t.metaval,
                fs::copy_options::overwrite_existing);
  qv::spawnWait({(bin / t.tool).string(), "FROMFILE=" + ber, "TOFILE=" + ber, "FILEID=1",
                 std::string("FROMTD=") + t.kind, std::string("TOTD=") + t.kind,
                 std::string("FROMVERSION=") + t.version, std::string("TOVERSION=") + t.version,
                 "SPATH=" + in.string(), "DPATH=" + (probe / "tmp" / "10001").string(),
                 "INSTANCE=10001", "DATAPATH=" + probe.string(), "-D"},
                (root / "probe.txt").string(), bin.string());
  const bool decoded = fs::exists(probe / "tmp" / "10001" / (ber + ".xml"));
  fs::remove_all(probe);
  if (decoded) return {};
  return std::string(t.tool) + " does not decode yet: " + readFile(root / "probe.txt");
}

// Runs a batch file of the main window with the real qvcmd, in its folder
// (the workspace).
inline bool runWithQvcmd(const std::string& batchPath) {
  return qv::spawnDetached({(buildBin() / "qvcmd").string(), batchPath},
                           fs::path(batchPath).parent_path().string());
}

// The load dialog as a user fills it: the file type and release (3.12 of
// TAP unless said), the folder, the mask and the version filter, then Load
// All; the run is followed until every started file is loaded and the
// window has drawn what it shows. Answers how many files the dialog listed.
inline int loadThroughDialog(qv::wb::Session& session, qv::wb::TFMain& main, const fs::path& folder,
                             const QString& mask, bool filterVersion = false,
                             const QString& fileType = "TAP", const QString& release = "3.12") {
  auto* load = dynamic_cast<qv::wb::TFLoadFile*>(qv::wb::dialogForm("TFLoadFile"));
  if (!load) return -1;
  if (!load->isVisible()) main.openFileSelection("LOADING");
  runPostedEvents();
  if (load->CbFileType->currentText() != fileType) {
    load->CbFileType->setCurrentText(fileType);
    emit load->CbFileType->textActivated(fileType);
  }
  load->setFolder(QString::fromStdString(folder.string()));
  load->CbVersion->setCurrentText(release);
  load->CBFilter->setEditText(mask);
  load->CBoxAutoVersionFilter->setChecked(filterVersion);
  load->displayFileSelection(mask);
  const int listed = load->SelectedFileList->count();
  const int startedBefore = session.results.StartedFileCount;
  load->BtnLoadAll->click();
  // The run starts once the dialog has closed (a posted call), then it is
  // followed to its end.
  runPostedEvents();
  EXPECT_TRUE(
      waitUntil([&] { return !session.values.DecodeRunActive; }, "the end of the decode run"))
      << "files started: " << session.results.StartedFileCount - startedBefore;
  EXPECT_TRUE(windowSettled(main));
  return listed;
}

// A tree node's element name: its text without the value and the mandatory
// mark, which a drawing puts after two blanks and a refresh after one.
inline QString treeNodeName(const QTreeWidgetItem* item) {
  QString text = item->text(0).section(':', 0, 0).trimmed();
  if (text.endsWith("(M)")) text.chop(3);
  return text.trimmed();
}

// The first node of the main tree named `name`, below a node named `under`
// when one is given.
inline QTreeWidgetItem* treeNodeNamed(qv::wb::TFMain& main, const QString& name,
                                      const QString& under = {}) {
  for (QTreeWidgetItem* item :
       qv::wb::TreeNodes::allNodes(control<QTreeWidget>(main, "BERFileTree"))) {
    if (treeNodeName(item) != name) continue;
    if (under.isEmpty()) return item;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
      if (treeNodeName(up) == under) return item;
  }
  return nullptr;
}

}  // namespace qvtest
