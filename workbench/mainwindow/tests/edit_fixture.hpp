#pragma once
// The window as the editing road tests drive it, with the real tools: the
// folders of the files loaded and saved, the waits for a run's end, the tree
// and field-list lookups, the node value dialog, and the save as BER through
// the export dialog.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <utility>

#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"
#include "workbench/wizards/exportfile.hpp"

namespace qvtest {

struct EditingWindow : MainWindow {
  fs::path in, out;

  void SetUp() override {
    MainWindow::SetUp();
    in = root / "in";
    out = root / "out";
    fs::create_directories(in);
    fs::create_directories(out);
  }
  void TearDown() override {
    stopRunsAndClose(true);  // a test may leave a file unsaved
    MainWindow::TearDown();
  }

  // Keeps the events going until `done`, then until the window has drawn
  // what it shows; answers whether `done` came and holds.
  bool waitFor(const std::function<bool()>& done, int ms = kWaitBoundMs) {
    return processEventsUntil(done, ms) && windowSettled(*main) && done();
  }
  bool runEnded() const {
    return !session.values.DecodeRunActive && !session.values.ValidationRunActive &&
           !control<QTimer>(*main, "tmrFollowProcess")->isActive();
  }

  static QString nodeName(const QTreeWidgetItem* item) { return treeNodeName(item); }
  QTreeWidgetItem* treeNode(const QString& name, const QString& under = {}) {
    return treeNodeNamed(*main, name, under);
  }
  void clickNode(QTreeWidgetItem* item) { clickTreeNode(*main, item); }

  // The events of a double click as the window system sends them.
  static void doubleClick(QWidget* widget, const QPoint& pos) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
  }

  int fieldListRow(const QString& field) {
    QTableWidget* grid = control<QTableWidget>(*main, "ListValueDBGrid");
    for (int c = 0; c < grid->columnCount(); ++c) {
      QTableWidgetItem* title = grid->horizontalHeaderItem(c);
      if (!title || title->text() != "Field") continue;
      for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, c) && grid->item(r, c)->text() == field) return r;
    }
    return -1;
  }

  // The node value dialog, opened by `open`, gets `value` and Run; answers
  // the field name and current value it showed.
  std::pair<QString, QString> editInDialog(const std::function<void()>& open,
                                           const QString& value) {
    std::pair<QString, QString> shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
      if (!dialog || !dialog->isVisible()) return;
      shown = {dialog->EdNodeName->text(), dialog->EdCurrVal->text()};
      if (dialog->EdNewVal->isVisible()) dialog->EdNewVal->setText(value);
      else dialog->CbNewValue->setCurrentText(value);
      dialog->BtnSave->click();
    });
    open();
    return shown;
  }
  // The end of the validation run that follows a change, and its reload;
  // the change's own result, which the search wizard shows a moment after
  // its search, has been shown too (so it writes over no later run's status).
  bool validated() {
    return waitFor([this] {
             return session.window.validationStarted && runEnded() && changeResultShown();
           }) &&
           main->messages().contains("Validation completed.");
  }
  static bool changeResultShown() {
    QDialog* wizard = dialogForm("TFSearchWizard");
    auto* pending = wizard ? wizard->findChild<QTimer*>("tmrSearchResult") : nullptr;
    return !pending || !pending->isActive();
  }

  // The batch control's recipient changed through the field list and the
  // node value dialog, and the validation run that follows awaited.
  void changeRecipient(const QString& value) {
    // The tree is drawn a little after the load's end.
    waitFor([&] { return treeNode("recipient", "batchControlInfo") != nullptr; });
    QTreeWidgetItem* recipient = treeNode("recipient", "batchControlInfo");
    ASSERT_NE(recipient, nullptr);
    clickNode(recipient);
    const int row = fieldListRow("recipient");
    ASSERT_GE(row, 0);
    QTableWidget* list = control<QTableWidget>(*main, "ListValueDBGrid");
    const QPoint cell = list->visualItemRect(list->item(row, 1)).center();
    editInDialog([&] { doubleClick(list->viewport(), cell); }, value);
    ASSERT_TRUE(validated()) << messageText();
  }

  // Save: the export dialog on the modified files, as BER to the empty folder
  // `out`. Answers how many files the dialog offered; the dialog is closed
  // when the save leaves it open.
  int saveThroughDialog() {
    int offered = -1;
    QTimer::singleShot(0, [&] {
      TFExportFile* dialog = exportFileDialog();
      if (!dialog || !dialog->isVisible()) return;
      offered = dialog->LbFilesToExport->count();
      dialog->CBFormat->setCurrentText("BER");
      dialog->JvEdExportTo->setText(QString::fromStdString(out.string()));
      dialog->BtnSaveAll->click();
      if (dialog->isVisible()) dialog->BtnClose->click();
    });
    control<QAction>(*main, "MSave")->trigger();
    return offered;
  }
};

}  // namespace qvtest
