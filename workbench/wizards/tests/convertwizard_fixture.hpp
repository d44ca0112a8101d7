#pragma once
// The conversion wizard opened from the main window's Convert button, driven
// through its named controls while it shows modally.
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/wizards/convertwizard.hpp"
#include "workbench/wizards/loadfile.hpp"

namespace qvtest {

struct ConvertWizardRoad : MainWindow {
  fs::path in, out;
  // Called on each page the road passes (a road test takes its pictures).
  std::function<void(TFConvertWizard&, const char* page)> onPage;
  void at(TFConvertWizard& w, const char* page) {
    if (onPage) onPage(w, page);
  }

  void SetUp() override {
    MainWindow::SetUp();
    in = root / "in";
    out = root / "out";
    fs::create_directories(in);
  }

  // TAP 3.12 files of four call events, sender AAAAA, recipient BBBBB, with
  // the offset their events name (a conversion recalculates the audit stamps).
  void makeFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      ASSERT_TRUE(xerToBerFile(QV_ASN1CONV312,
                               withUtcOffsetInfo(transferBatchXer(4, name.substr(12))),
                               root / "gen.xer", in / name));
  }

  // QV_SCREENSHOT_DIR asks for a picture of each page as a road passes it
  // (scripts/workbench-screenshot runs the road tests under Xvfb).
  void picture(QWidget& w, const char* what) {
    const char* dir = std::getenv("QV_SCREENSHOT_DIR");
    if (!dir) return;
    w.raise();
    runPostedEvents();
    QGuiApplication::sync();  // drawn on the screen too
    runPostedEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const std::string path = std::string(dir) + "/" + what + ".png";
    EXPECT_TRUE(screen->grabWindow(0).save(QString::fromStdString(path), "PNG")) << path;
  }

  TFLoadFile* loadDialog() const { return dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile")); }

  // Starts the window; its start-up load dialog is closed.
  void startWindow(std::function<bool(const std::string&)> runBatch = nullptr) {
    start(std::move(runBatch));
    EXPECT_TRUE(waitUntil([&] { return loadDialog() && loadDialog()->isVisible(); },
                          "the start-up load dialog"));
    if (loadDialog()) loadDialog()->reject();
    EXPECT_TRUE(windowSettled(*main));
  }

  // The Convert button shows the wizard modally; `steps` run while it shows,
  // then it is closed (its Cancel button).
  void withWizard(const std::function<void(TFConvertWizard&)>& steps) {
    TFConvertWizard* wizard = convertWizard();
    ASSERT_NE(wizard, nullptr);
    bool ran = false;
    QTimer::singleShot(0, wizard, [&] {
      ran = true;
      steps(*wizard);
      if (wizard->isVisible()) wizard->BtnCancel->click();
    });
    control<QAction>(*main, "BtnConvert")->trigger();
    EXPECT_TRUE(ran);
  }

  // Runs `steps` while a modal dialog that `open` shows is up.
  static void whileShown(QDialog* dialog, const std::function<void()>& open,
                         const std::function<void()>& steps) {
    QTimer::singleShot(0, dialog, [&] {
      steps();
      if (dialog->isVisible()) dialog->reject();
    });
    open();
  }

  static void choose(QComboBox* box, const QString& text) {
    box->setCurrentText(text);
    emit box->textActivated(text);
  }

  static QStringList items(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
  }

  static QString cell(const QTableWidget* grid, int row, const QString& title) {
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title)
        return grid->item(row, c) ? grid->item(row, c)->text() : QString();
    return "<no column " + title + ">";
  }

  // Pages 1 and 2 as a user goes through them: TAP `fromRelease` to `toType`
  // `toRelease`, then the files of `in` that `mask` lists chosen in the load
  // dialog opened by "Select...".
  void chooseSourceAndFiles(TFConvertWizard& w, const QString& toRelease,
                            const QString& toType = "TAP", const QString& fromRelease = "3.12",
                            const QString& mask = "CD*;TD*") {
    w.BtnNext->click();
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage1");
    choose(w.CbFromFileType, "TAP");
    choose(w.CbFromVersion, fromRelease);
    choose(w.cbToFileType, toType);
    choose(w.cbToVersion, toRelease);
    at(w, "format");
    w.BtnNext->click();
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage2");
    w.BtnBrowseSourceLoc->click();
    TFLoadFile* load = loadDialog();
    ASSERT_TRUE(load && load->isVisible());
    EXPECT_EQ(load->lgOpenedFor, "CONVERSION");
    load->setFolder(QString::fromStdString(in.string()));
    load->CBFilter->setEditText(mask);
    load->displayFileSelection(mask);
    at(w, "files");
    load->BtnLoadAll->click();
    runPostedEvents();
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage3");
  }

  // Page 4: the output folder typed in, then page 5.
  void chooseOutputFolder(TFConvertWizard& w) {
    w.BtnNext->click();
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage4");
    w.LbEdDestFiles->setText(QString::fromStdString(out.string()));
    at(w, "folder");
    w.BtnNext->click();
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage5");
  }
};

}  // namespace qvtest
