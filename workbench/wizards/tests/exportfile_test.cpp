// The export dialog from the main window's "Save as": the four formats
// written and read back, the lists of modified and loaded files, the saved
// marks, the folder and format kept for the next start.
#include "workbench/wizards/exportfile.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "platform/process.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/desktop_files.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/wizards/tests/convertwizard_fixture.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::vector<std::string> kNames{"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"};

struct ExportDialog : ConvertWizardRoad {
  std::vector<std::string> opened;
  std::vector<std::string> picked;

  void SetUp() override {
    ConvertWizardRoad::SetUp();
    setDesktopFileHooks([this](const std::string& p) { opened.push_back(p); },
                        [this](const std::string& folder, const std::string&) {
                          picked.push_back(folder);
                          return std::string();
                        });
  }
  void TearDown() override {
    setDesktopFileHooks(nullptr, nullptr);
    ConvertWizardRoad::TearDown();
  }

  // Both files loaded and shown once (their call-event pages are made), both
  // with a modified current version.
  void loadModifiedFiles() {
    startWindow();
    loadDecodedFiles(kNames);
    for (int i = 1; i >= 0; --i) {
      control<QComboBox>(*main, "cbLoadedFiles")->setCurrentIndex(i);
      main->cbLoadedFilesExit();
      ASSERT_TRUE(windowSettled(*main));
    }
    qv::ClientDataSet& versions = session.DMTAP->FileModifVers;
    if (!versions.active()) UDMTAP::DefineDataSetStructure(session, versions);
    versions.emptyDataSet();  // one current version of each file, modified
    for (int id = 1; id <= 2; ++id) {
      versions.append();
      versions.fieldByName("SeqNo").setAsInteger(id);
      versions.fieldByName("FileID").setAsInteger(id);
      versions.fieldByName("Filename").setAsString(kNames[id - 1]);
      versions.fieldByName("Current").setAsString("Y");
      versions.fieldByName("Modified").setAsString("Y");
      versions.post();
    }
  }

  static QStringList listed(const TFExportFile& d) {
    QStringList names;
    for (int i = 0; i < d.LbFilesToExport->count(); ++i)
      names << d.LbFilesToExport->item(i)->text();
    return names;
  }
  static QStringList selected(const TFExportFile& d) {
    QStringList names;
    for (int i = 0; i < d.LbFilesToExport->count(); ++i)
      if (d.LbFilesToExport->item(i)->isSelected()) names << d.LbFilesToExport->item(i)->text();
    return names;
  }
  std::string modifiedFlag(int id) {
    qv::ClientDataSet rows;
    rows.cloneCursor(session.DMTAP->FileModifVers, true);
    for (rows.first(); !rows.eof(); rows.next())
      if (rows.fieldByName("FileID").asInteger() == id)
        return rows.fieldByName("Modified").asString();
    return "?";
  }
  // The dialog through "Save as", `steps` run while it shows.
  void withDialog(const std::function<void(TFExportFile&)>& steps) {
    TFExportFile* d = exportFileDialog();
    ASSERT_NE(d, nullptr);
    whileShown(
        d, [&] { main->MSaveAsClick(); }, [&] { steps(*d); });
  }
  fs::path golden(const char* name) {
    return fs::path(QV_SOURCE_DIR) / "workbench/wizards/tests/golden" / name;
  }
};

TEST_F(ExportDialog, ListsFormatsAndTheFolderKept) {
  loadModifiedFiles();
  session.values.params.lastExportFormat = "XML";
  withDialog([&](TFExportFile& d) {
    EXPECT_EQ(d.CBFormat->currentText(), "XML");
    EXPECT_EQ(items(d.CBFormat), QStringList({"BER", "TEXT", "XML", "EXCEL"}));
    EXPECT_EQ(items(d.cbToFileType), QStringList({"TAP"}));
    EXPECT_EQ(d.cbToVersion->currentText(), "3.12");
    EXPECT_FALSE(d.cbToVersion->isEnabled());
    EXPECT_FALSE(d.CBoxRecalAuditCtrl->isEnabled());  // only for BER
    d.CBFormat->setCurrentText("BER");
    EXPECT_TRUE(d.CBoxRecalAuditCtrl->isEnabled());
    EXPECT_EQ(d.LbLoadedFiles->text(), "Modified Files");
    EXPECT_EQ(listed(d), QStringList({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"}));
    EXPECT_EQ(selected(d), listed(d));
    EXPECT_EQ(d.LbPleaseWait->text(), "File Count: 2");
    // All loaded files, the displayed one chosen.
    session.results.CurrentFileID = 2;
    d.CkBoxShowModifiedOnly->click();
    EXPECT_EQ(d.LbLoadedFiles->text(), "All Loaded Files");
    EXPECT_EQ(selected(d), QStringList({"CDAAAAABBBBB00002"}));
    d.CkBoxShowModifiedOnly->click();
    EXPECT_EQ(selected(d), listed(d));
    d.JvEdExportTo->setText(QString::fromStdString(out.string()));
    d.CBFormat->setCurrentText("EXCEL");
    picture(d, "export_dialog");
  });
  EXPECT_EQ(session.values.params.lastExportDir, out.string());
  EXPECT_EQ(session.values.params.lastExportFormat, "EXCEL");
}

// The output's type and release are those of the files loaded now: a TAP
// file keeps its release when it is one the dialogs know, an NRTRDE or RAP
// file goes out as the one release of its kind.
TEST_F(ExportDialog, TargetTypeAndReleaseOfEachKind) {
  startWindow();
  const struct {
    const char* kind;
    const char* release;
    QStringList types;
    QStringList releases;
  } cases[] = {
      {"TAP", "3.12", {"TAP"}, {"3.12"}},     {"TAP", "3.9", {"TAP"}, {"3.9"}},
      {"TAP", "2.2", {"TAP"}, {"2.2"}},       {"TAP", "3.5", {"TAP"}, {}},
      {"NRTRDE", "2.1", {"NRTRDE"}, {"2.1"}}, {"RAP", "3.12", {"RAP"}, {"1.4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.release);
    session.values.CurrentFileType = qv::catalogue::fileKindOf(c.kind);
    session.values.loadRelease = c.release;
    withDialog([&](TFExportFile& d) {
      EXPECT_EQ(items(d.cbToFileType), c.types);
      EXPECT_EQ(items(d.cbToVersion), c.releases);
      EXPECT_FALSE(d.cbToVersion->isEnabled());
    });
  }
}

// One file as text opens it; both as XML offer the folder; the outputs
// equal the golden files; a spreadsheet reads back.
TEST_F(ExportDialog, TextXmlAndSpreadsheetWrittenAndReadBack) {
  loadModifiedFiles();
  fs::create_directories(out);
  withDialog([&](TFExportFile& d) {
    d.JvEdExportTo->setText(QString::fromStdString(out.string()));
    d.CBFormat->setCurrentText("TEXT");
    d.LbFilesToExport->item(1)->setSelected(false);
    d.BtnSaveSelect->click();
    EXPECT_EQ(opened, std::vector<std::string>{(out / "CDAAAAABBBBB00001.txt").string()});
    EXPECT_TRUE(d.isVisible());
    d.CBFormat->setCurrentText("XML");
    answer = QMessageBox::Yes;  // the folder is no longer empty
    d.BtnSaveAll->click();
    EXPECT_EQ(picked, std::vector<std::string>{out.string()});
    d.CBFormat->setCurrentText("EXCEL");
    d.BtnSaveAll->click();
  });
  EXPECT_EQ(readFile(out / "CDAAAAABBBBB00001.txt"), readFile(golden("export_text.txt")));
  EXPECT_EQ(readFile(out / "CDAAAAABBBBB00002.xml"), readFile(golden("export_xml.xml")));
  EXPECT_EQ(boxes.back(), "2 files have been saved.");
  for (const std::string& name : kNames) EXPECT_TRUE(fs::exists(out / (name + ".xlsx"))) << name;
  if (std::string(QV_PYTHON3).empty() ||
      qv::spawnWait({QV_PYTHON3, "-c", "import openpyxl"}, (root / "py.txt").string()) != 0)
    GTEST_SKIP()
        << "python3-openpyxl is not installed (scripts/setup): the spreadsheet is not read back";
  writeFile(
      root / "read.py",
      "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n"
      "for row in ws.iter_rows(values_only=True):\n    print('\\t'.join(repr(v) for v in row))\n");
  ASSERT_EQ(qv::spawnWait({QV_PYTHON3, (root / "read.py").string(),
                           (out / "CDAAAAABBBBB00001.xlsx").string()},
                          (root / "cells.txt").string()),
            0);
  EXPECT_EQ(readFile(root / "cells.txt"), readFile(golden("export_cells.txt")));
}

// Saving one of two modified files leaves the other marked: closing the
// workbench still offers it.
TEST_F(ExportDialog, SaveSelectedLeavesTheOtherFileModified) {
  loadModifiedFiles();
  fs::create_directories(out);
  withDialog([&](TFExportFile& d) {
    d.JvEdExportTo->setText(QString::fromStdString(out.string()));
    d.CBFormat->setCurrentText("XML");
    d.LbFilesToExport->item(0)->setSelected(false);
    d.BtnSaveSelect->click();
  });
  EXPECT_EQ(modifiedFlag(1), "Y");
  EXPECT_EQ(modifiedFlag(2), "N");
  EXPECT_EQ(opened, std::vector<std::string>{(out / "CDAAAAABBBBB00002.xml").string()});
  // Without modified files the Save button asks nothing.
  TFExportFile* d = exportFileDialog();
  int shown = 0;
  QTimer::singleShot(0, d, [&] {
    if (d->isVisible()) ++shown, d->reject();
  });
  EXPECT_EQ(d->SaveModifiedFiles(), 1);
  EXPECT_EQ(shown, 1);
}

// A text file the save cannot write is named with its path and is not
// counted as saved; the other file is written. Both stay modified: a text of
// the call events does not hold the file's edits.
TEST_F(ExportDialog, ATextFileThatCannotBeWrittenIsNamed) {
  loadModifiedFiles();
  fs::create_directories(out / (kNames[1] + ".txt"));  // a folder where the file would go
  answer = QMessageBox::Yes;                           // the folder is not empty
  withDialog([&](TFExportFile& d) {
    d.JvEdExportTo->setText(QString::fromStdString(out.string()));
    d.CBFormat->setCurrentText("TEXT");
    boxes.clear();
    d.BtnSaveAll->click();
  });
  EXPECT_TRUE(fs::is_regular_file(out / (kNames[0] + ".txt")));
  const QStringList messages = main->messages();
  EXPECT_TRUE(messages.contains("Export operation has failed !"))
      << messages.join("|").toStdString();
  EXPECT_TRUE(messages.contains(
      QString::fromStdString(kNames[1] + " not saved: " + (out / (kNames[1] + ".txt")).string() +
                             " could not be written")))
      << messages.join("|").toStdString();
  EXPECT_FALSE(std::find(boxes.begin(), boxes.end(), QString("2 files have been saved.")) !=
               boxes.end());
  EXPECT_EQ(modifiedFlag(1), "Y");
  EXPECT_EQ(modifiedFlag(2), "Y");
}

TEST_F(ExportDialog, AMissingFolderSavesNothing) {
  loadModifiedFiles();
  writeFile(root / "file", "x");
  withDialog([&](TFExportFile& d) {
    d.JvEdExportTo->setText(QString::fromStdString((root / "file" / "sub").string()));
    d.CBFormat->setCurrentText("TEXT");
    boxes.clear();
    d.BtnSaveAll->click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], "The selected directory does not exit");
  });
  EXPECT_EQ(modifiedFlag(1), "Y");
  EXPECT_TRUE(opened.empty());
}

}  // namespace
