// The version history window after two changes made as a user makes them,
// with the real tools: a generated TAP 3.12 file loaded through the load
// dialog, two values changed through the tree's "Edit Single" and the node
// value dialog (each followed by the tool's validation run), then the Edit
// menu's history entry, before and after an undo.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/mainwindow/modifvers.hpp"
#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::string kHistoryFile = "CDAAAAABBBBB00001";

struct History : MainWindow {
  void TearDown() override {
    if (main) {
      main->offerModifiedFilesForSaving = [] { return true; };  // the changes stay unsaved
      session.values.DecodeRunActive = session.values.ValidationRunActive = false;
      control<QTimer>(*main, "tmrFollowProcess")->stop();
      main->close();
    }
    MainWindow::TearDown();
  }

  bool runEnded() const {
    return !session.values.DecodeRunActive && !session.values.ValidationRunActive &&
           !control<QTimer>(*main, "tmrFollowProcess")->isActive();
  }

  // The field `name` of the batch control block, selected in the tree.
  bool selectField(const QString& name) {
    for (QTreeWidgetItem* item : TreeNodes::allNodes(control<QTreeWidget>(*main, "BERFileTree"))) {
      if (!item->text(0).startsWith(name) || !item->parent() ||
          !item->parent()->text(0).startsWith("batchControlInfo"))
        continue;
      control<QTreeWidget>(*main, "BERFileTree")->setCurrentItem(item);
      return true;
    }
    return false;
  }

  // "Edit Single" on a field, the new value typed and Run pressed, then the
  // validation run that follows awaited.
  void change(const QString& field, const QString& value) {
    // The drawing thread draws the tree a little after the load's end.
    ASSERT_TRUE(processEventsUntil([&] { return selectField(field); })) << field.toStdString();
    const auto validations = [this] { return main->messages().count("Validation completed."); };
    const qsizetype before = validations();
    QTimer::singleShot(0, [value] {
      auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
      if (!dialog || !dialog->isVisible()) return;
      dialog->EdNewVal->setText(value);
      dialog->BtnSave->click();
    });
    main->findChild<QAction*>("MEditSingle")->trigger();
    ASSERT_TRUE(waitUntil([&] { return validations() > before && runEnded(); },
                          "the validation run of the change"))
        << main->messages().join("|").toStdString();
    ASSERT_TRUE(windowSettled(*main));
  }

  // The rows the history window lists, each as its cells joined by "|", and
  // its column titles; the window is opened from the Edit menu and closed.
  std::vector<std::string> shownHistory(QStringList* titles = nullptr) {
    std::vector<std::string> rows;
    QTimer::singleShot(0, [&] {
      auto* history = dynamic_cast<TFModifVers*>(dialogForm("TFModifVers"));
      if (!history || !history->isVisible()) return;
      QTableWidget* grid = history->DBGrid1;
      for (int c = 0; titles && c < grid->columnCount(); ++c)
        *titles << grid->horizontalHeaderItem(c)->text();
      for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
          cells << (grid->item(r, c) ? grid->item(r, c)->text() : "");
        rows.push_back(cells.join('|').toStdString());
      }
      history->reject();
    });
    control<QAction>(*main, "MModifVers")->trigger();
    return rows;
  }

  // The rows of "ChangeLog.xml" in the same form.
  std::vector<std::string> changeLog() {
    qv::ClientDataSet log("log");
    log.loadFromFile((workspace() / "ChangeLog.xml").string());
    log.open();
    std::vector<std::string> rows;
    for (log.first(); !log.eof(); log.next()) {
      QStringList cells;
      for (size_t c = 0; c < log.columns().size(); ++c)
        cells << QString::fromStdString(log.fields(static_cast<int>(c)).asString());
      rows.push_back(cells.join('|').toStdString());
    }
    return rows;
  }
};

// The cells of a row after its SeqNo.
std::string withoutSeqNo(const std::string& row) { return row.substr(row.find('|') + 1); }

}  // namespace

TEST_F(History, ListsTheVersionsOfTwoChangesAndFollowsAnUndo) {
  const fs::path in = root / "in";
  fs::create_directories(in);
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(2), root / "gen.xer", in / kHistoryFile));
  if (std::string why = installDecoder(root, install, in, kHistoryFile); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1);

  change("recipient", "CCCCC");
  change("sender", "DDDDD");
  ASSERT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled());

  QStringList titles;
  const std::vector<std::string> rows = shownHistory(&titles);
  EXPECT_EQ(titles.join(' ').toStdString(),
            "SeqNo PrevVersion Version NextVersion FileID Filename CrudAction Current Modified");
  auto* history = dynamic_cast<TFModifVers*>(dialogForm("TFModifVers"));
  EXPECT_EQ(history->windowTitle(), "ModifVers");
  EXPECT_EQ(history->Label1->text(), "File Modification History for UNDO/REDO");
  EXPECT_TRUE(history->Label1->font().bold());
  ASSERT_EQ(rows.size(), 3u);
  // The decoded version and one per change, the last one current.
  EXPECT_EQ(withoutSeqNo(rows[0]), "-1|0|1|1|" + kHistoryFile + "_0.xml|CREATE|N|N");
  EXPECT_EQ(withoutSeqNo(rows[1]), "0|1|2|1|" + kHistoryFile + "_1.xml|UPDATE|N|Y");
  EXPECT_EQ(withoutSeqNo(rows[2]), "1|2|3|1|" + kHistoryFile + "|UPDATE|Y|Y");
  EXPECT_LT(std::stoi(rows[0]), std::stoi(rows[1]));
  EXPECT_LT(std::stoi(rows[1]), std::stoi(rows[2]));

  // Undo moves the current mark back; the window shows what the pass saved.
  control<QAction>(*main, "BtnUndo")->trigger();
  ASSERT_TRUE(waitUntil([this] { return !main->undoRedoPass; }, "the end of the undo pass"));
  const std::vector<std::string> undone = shownHistory();
  ASSERT_EQ(undone.size(), 3u);
  EXPECT_EQ(withoutSeqNo(undone[1]), "0|1|2|1|" + kHistoryFile + "|UPDATE|Y|Y");
  EXPECT_EQ(withoutSeqNo(undone[2]), "1|2|3|1|" + kHistoryFile + "_2|UPDATE|N|Y");
  EXPECT_EQ(undone, changeLog());
}
