// The main window's views offscreen: the drawing thread, the call-event grid
// over a file of 2500 call events, the error counts and the detail window's
// requests.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "workbench/engine/search/search_progress.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/adddeletenodes.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const char* kindCode(int ced) {
  static const char* codes[] = {"MOC", "MTC", "GPRS"};
  return codes[(ced - 1) % 3];
}

// The split-file list's count column of that kind.
const char* countColumn(int ced) {
  static const char* columns[] = {"mocCount", "mtcCount", "gprsCount"};
  return columns[(ced - 1) % 3];
}

std::string pagePacket(int fileId, int from, int to) {
  std::string xml =
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"status\" fieldtype=\"string\" WIDTH=\"2\"/>"
      "<FIELD attrname=\"cedId\" fieldtype=\"i4\"/><FIELD attrname=\"fileID\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"callType\" fieldtype=\"string\" "
      "WIDTH=\"10\"/></FIELDS></METADATA><ROWDATA>";
  for (int ced = from; ced <= to; ++ced)
    xml += "<ROW RowState=\"4\" status=\"" + std::string(ced % 7 == 0 ? "se" : "") + "\" cedId=\"" +
           std::to_string(ced) + "\" fileID=\"" + std::to_string(fileId) + "\" callType=\"" +
           kindCode(ced) + "\"/>";
  return xml + "</ROWDATA></DATAPACKET>";
}

// A decoded file as the tools leave it: call events in splits of 1000, the
// error packets with the counts given, and the decode list.
void writeDecodedFile(Session& session, const fs::path& ws, int id, const std::string& name,
                      int events, int fatal, int severe, int warning) {
  const int moc = (events + 2) / 3, mtc = (events + 1) / 3, gprs = events / 3;
  writeFile(ws / (name + ".xml"),
            "<DataInterChange><transferBatch cond=\"M\"><batchControlInfo cond=\"M\">"
            "<sender cond=\"M\" se10=\"Y\">ABCDE</sender><recipient cond=\"M\">FGHIJ</recipient>"
            "</batchControlInfo><callEventDetails cedCount=\"" +
                std::to_string(events) +
                "\">"
                "<mobileOriginatedCall totalCount=\"" +
                std::to_string(moc) +
                "\"/>"
                "<mobileTerminatedCall totalCount=\"" +
                std::to_string(mtc) +
                "\"/>"
                "<gprsCall totalCount=\"" +
                std::to_string(gprs) +
                "\"/></callEventDetails>"
                "</transferBatch></DataInterChange>");
  writeFile(
      ws / (name + "_ERRCOUNT.xml"),
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Fatal\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Severe\" fieldtype=\"i4\"/><FIELD attrname=\"Warning\" fieldtype=\"i4\"/>"
      "</FIELDS></METADATA><ROWDATA><ROW RowState=\"4\" Fatal=\"" +
          std::to_string(fatal) + "\" Severe=\"" + std::to_string(severe) + "\" Warning=\"" +
          std::to_string(warning) + "\"/></ROWDATA></DATAPACKET>");
  writeFile(
      ws / (name + "_ERR.xml"),
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"SeqNo\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"FileID\" fieldtype=\"i4\"/><FIELD attrname=\"CEDID\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Field\" fieldtype=\"string\" WIDTH=\"40\"/>"
      "<FIELD attrname=\"BaseBloc\" fieldtype=\"string\" WIDTH=\"40\"/>"
      "<FIELD attrname=\"Parent\" fieldtype=\"string\" WIDTH=\"40\"/>"
      "<FIELD attrname=\"ErrorDesc\" fieldtype=\"string\" "
      "WIDTH=\"200\"/></FIELDS></METADATA><ROWDATA>"
      "<ROW RowState=\"4\" SeqNo=\"1\" FileID=\"" +
          std::to_string(id) +
          "\" CEDID=\"-1\" Field=\"sender\" BaseBloc=\"batchControlInfo\" "
          "Parent=\"batchControlInfo\""
          " ErrorDesc=\"bad sender\"/></ROWDATA></DATAPACKET>");
  qv::ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
  const std::string path = (ws / "cedSplitFilesList.xml").string();
  list.close();
  list.loadFromFile(path);
  list.open();
  for (int split = 1, from = 1; from <= events; ++split, from += 1000) {
    const int to = std::min(events, from + 999);
    writeFile(ws / (name + "_CED_" + std::to_string(split) + ".xml"), pagePacket(id, from, to));
    std::map<std::string, int> counts{{"mocCount", 0}, {"mtcCount", 0}, {"gprsCount", 0}};
    for (int ced = from; ced <= to; ++ced) ++counts[countColumn(ced)];
    appendSplitRow(list, id, name, split, from, to, counts);
  }
  list.saveToFile(path);
  writeFile(ws / ("decode_" + std::to_string(id) + ".xml"),
            "<fileList><mainfile result=\"decoded\" fromName=\"" + name + "\"/></fileList>");
}

struct Views : MainWindow {
  // The workbench with one decoded file loaded and drawn.
  void loadFile(int events, int fatal, int severe, int warning) {
    start();
    ASSERT_TRUE(loadAsLoadDialog({QString::fromStdString(input("F").string())}, "TAP", "3.12"));
    writeDecodedFile(session, session.values.workspace, 1, "F", events, fatal, severe, warning);
    for (int i = 0; i < 4 && session.values.DecodeRunActive; ++i) main->tmrFollowProcessTimer();
    ASSERT_TRUE(windowSettled(*main));
    ASSERT_FALSE(session.values.DecodeRunActive);
  }
  std::vector<int> gridCEDIDs() {
    std::vector<int> ids;
    const int column = [&] {
      for (int c = 0; c < control<QTableWidget>(*main, "DBGridCED")->columnCount(); ++c)
        if (control<QTableWidget>(*main, "DBGridCED")->horizontalHeaderItem(c)->text() == "cedId")
          return c;
      return -1;
    }();
    for (int r = 0; column >= 0 && r < control<QTableWidget>(*main, "DBGridCED")->rowCount(); ++r)
      ids.push_back(control<QTableWidget>(*main, "DBGridCED")->item(r, column)->text().toInt());
    return ids;
  }
};

}  // namespace

// A text that breaks its line with a carriage return shows two lines in the
// box the user reads, whichever way the line is broken.
TEST(MessageBoxes, ACarriageReturnBreaksTheLine) {
  application();
  setMessageBoxFn({});
  for (const char* text : {"The application data folder will be recreated !\rPlease confirm.",
                           "The application data folder will be recreated !\r\nPlease confirm."}) {
    QString shown;
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->button(QMessageBox::No)->click();
      }
    });
    EXPECT_EQ(showMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(shown, "The application data folder will be recreated !\nPlease confirm.");
  }
}

// Requests made before the worker wakes collapse into the later one; one made
// while another is drawn runs next.
TEST(DrawingThread, LaterRequestWins) {
  application();
  QObject receiver;
  std::mutex m;
  std::vector<int> drawn;
  bool requestWhileDrawing = true;
  TMainThread* thread = nullptr;
  thread = new TMainThread(&receiver, [&](int action) {
    {
      std::lock_guard<std::mutex> lock(m);
      drawn.push_back(action);
    }
    if (requestWhileDrawing) {
      requestWhileDrawing = false;
      thread->setAction(1);
      thread->setAction(1);
    }
  });
  thread->setAction(1);
  thread->setAction(2);
  EXPECT_FALSE(thread->idle()) << "a request waits for the worker";
  thread->start();
  EXPECT_TRUE(waitUntil([&] { return thread->idle(); }, "the drawing of the requests"));
  thread->setAction(0);  // no request: nothing is drawn
  EXPECT_TRUE(thread->idle());
  runPostedEvents();
  thread->stop();
  thread->wait();
  delete thread;
  EXPECT_EQ(drawn, (std::vector<int>{2, 1}));
}

// A search's progress reaches status panel 0 through the display thread:
// nothing while no hit is counted, then "text :  count" and the description
// every 3 s, and the line goes when the search stops. The test shortens the
// pause and counts the thread's passes: "nothing" is the line after two.
TEST_F(Views, SearchProgressLineShowsTheHitsSoFar) {
  start();
  TDisplayThread* display = main->displayThread();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->interval(), 3000);
  display->setInterval(10);
  const auto twoPassesLater = [display] {
    const int from = display->passes();
    EXPECT_TRUE(waitUntil([&] { return display->passes() >= from + 2; },
                          "two passes of the display thread"));
    runPostedEvents();  // what the passes posted has been shown
  };
  main->searchProgress("START", " found.");
  reportSearchProgress(session, "Searching F", 0);
  twoPassesLater();
  EXPECT_EQ(main->statusText(0), "") << "no hit yet";
  reportSearchProgress(session, "Searching F", 41);
  countSearchHit(session);
  EXPECT_TRUE(waitUntil([&] { return main->statusText(0) == "Searching F :  42 found."; },
                        "the progress line"))
      << main->statusText(0).toStdString();
  main->searchProgress("STOP", "");
  EXPECT_TRUE(
      waitUntil([&] { return main->statusText(0).isEmpty(); }, "the line cleared by the stop"));
  twoPassesLater();
  EXPECT_EQ(main->statusText(0), "") << "the stop clears the count, so the line stays away";
}

// The pending add and delete list, read only, with its columns in order.
TEST_F(Views, AddDeleteListShowsThePendingRows) {
  start();
  UUtils::AddFieldToFieldList(session, 1, "ADD", 1, "A", "chargeType", "", "", "chargeDetail",
                              "chargeInformation", "", -1, 0, 0, 0, 3, "Y", "00");
  UUtils::AddFieldToFieldList(session, 1, "ADD", 1, "S", "taxInformation", "", "",
                              "chargeInformation", "", "", -1, 0, 0, 0, 3, "Y", "");
  auto* list = dynamic_cast<TFAddDeleteNodes*>(dialogForm("TFAddDeleteNodes"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "Add Delete Node Context");
  list->show();
  runPostedEvents();
  QTableWidget* grid = list->DBGrid1;
  QStringList titles;
  for (int c = 0; c < grid->columnCount(); ++c) titles << grid->horizontalHeaderItem(c)->text();
  EXPECT_EQ(
      titles.join(","),
      "SeqNo,FileID,NodeType,Level,FieldName,HostName,Parent,ParentParent,CEDID,SplitId,Value");
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 4)->text(), "chargeType");
  EXPECT_EQ(grid->item(0, 10)->text(), "00");
  EXPECT_EQ(grid->item(1, 10)->text(), "N/A") << "a structure has no value of its own";
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  list->close();
}

TEST_F(Views, CallEventGridPagesAndCountsOfA2500EventFile) {
  loadFile(2500, 0, 1, 0);
  // The drawing selects the call-event list: the first page of all kinds.
  ASSERT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
  std::vector<int> ids = gridCEDIDs();
  ASSERT_EQ(ids.size(), 1100u);
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 1100);
  EXPECT_EQ(control<QLineEdit>(*main, "EdMOC")->text(), "834");
  EXPECT_EQ(control<QLineEdit>(*main, "EdMTC")->text(), "833");
  EXPECT_EQ(control<QLineEdit>(*main, "EdGPRS")->text(), "833");
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "2500");
  EXPECT_EQ(control<QLabel>(*main, "LbTAPFileName")->text(), "F");
  // Next inside a page only moves; Next on its last row loads the page from there.
  main->DBNavCEDClick("nbNext");
  EXPECT_EQ(gridCEDIDs().front(), 1);
  main->DBGridCEDCellClick(1099);
  EXPECT_EQ(session.window.currentCEDID, 1100);
  main->DBNavCEDClick("nbNext");
  ids = gridCEDIDs();
  ASSERT_EQ(ids.size(), 1100u);
  EXPECT_EQ(ids.front(), 1100);
  EXPECT_EQ(ids.back(), 2199);
  // Last loads the page that runs down from the highest call event; again, nothing.
  main->DBNavCEDClick("nbLast");
  ids = gridCEDIDs();
  ASSERT_EQ(ids.size(), 1100u);
  EXPECT_EQ(ids.front(), 2500);
  EXPECT_EQ(ids.back(), 1401);
  main->DBNavCEDClick("nbLast");
  EXPECT_EQ(gridCEDIDs().front(), 2500);
  // Going to a call event outside the page loads the page that starts with it.
  main->SelectGridLine(1300, "test");
  ids = gridCEDIDs();
  ASSERT_EQ(ids.size(), 1100u);
  EXPECT_EQ(ids.front(), 1300);
  EXPECT_EQ(ids.back(), 2399);
  // Zero loads nothing and is kept as the current call event.
  main->SelectGridLine(0, "test");
  EXPECT_EQ(gridCEDIDs().front(), 1300);
  EXPECT_EQ(session.window.currentCEDID, 0);
  // Rows are coloured by kind; "se" shows the error image, not its text.
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->item(0, 0)->text(), "");
}

TEST_F(Views, ErrorCountsColourTheBoxes) {
  loadFile(3, 0, 1, 2);
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdFatal")->text(), "0");
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdSever")->text(), "1");
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdWarning")->text(), "2");
  EXPECT_TRUE(control<QLineEdit>(*main, "LbEdSever")->styleSheet().contains("#ff0000"));
  EXPECT_TRUE(control<QLineEdit>(*main, "LbEdWarning")->styleSheet().contains("#ffff00"));
  EXPECT_TRUE(control<QLineEdit>(*main, "LbEdFatal")->styleSheet().contains("#e3e3e3"));
  // A file without counts shows three zeros.
  main->displayFileErrorCount(7);
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdSever")->text(), "0");
  EXPECT_TRUE(control<QLineEdit>(*main, "LbEdSever")->styleSheet().contains("#e3e3e3"));
}

TEST_F(Views, ClickOnAFlaggedFieldFiltersItsErrors) {
  loadFile(3, 0, 1, 0);
  QTreeWidgetItem* sender = nullptr;
  for (QTreeWidgetItem* item : control<QTreeWidget>(*main, "BERFileTree")
                                   ->findItems("sender", Qt::MatchStartsWith | Qt::MatchRecursive))
    sender = item;
  ASSERT_NE(sender, nullptr);
  control<QTreeWidget>(*main, "BERFileTree")->scrollToItem(sender);
  const QRect r = control<QTreeWidget>(*main, "BERFileTree")->visualItemRect(sender);
  main->BERFileTreeClick(r.topLeft() + QPoint(4, r.height() / 2));
  EXPECT_EQ(control<QLabel>(*main, "LbNodeErrorCount")->text(), "Error Count : 1");
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridErrors")->rowCount(), 1);
  // The field list shows the sender's structure, on the sender.
  EXPECT_FALSE(control<QTableWidget>(*main, "ListValueDBGrid")->isHidden());
  EXPECT_EQ(control<QTableWidget>(*main, "ListValueDBGrid")->rowCount(), 2);
  // Beside the label: the field list shows, nothing is filtered anew.
  main->BERFileTreeClick(QPoint(r.right() - 2, r.center().y()));
  EXPECT_EQ(control<QLabel>(*main, "LbNodeErrorCount")->text(), "Error Count : 1");
}

TEST_F(Views, DetailWindowRequestsReachTheMainWindow) {
  loadFile(3, 0, 0, 0);
  // Each request opens the search wizard on the detail tree, with its scope.
  // The search wizard as the requests open it: its showing written down.
  struct OpeningsRecorder : SearchWizardView {
    OpeningsRecorder(Session& session, SearchWizardView& wizard)
        : session(session), wizard(wizard) {
      session.searchWizardView = this;
    }
    ~OpeningsRecorder() override { session.searchWizardView = &wizard; }
    Session& session;
    SearchWizardView& wizard;
    std::vector<std::string> received;
    std::string currentAction() override { return wizard.currentAction(); }
    void focusSearchHit() override { wizard.focusSearchHit(); }
    void setUp(const TSearchWizardSetup& setup) override { wizard.setUp(setup); }
    TSearchWizardFields fields() override { return wizard.fields(); }
    void setFields(const TSearchWizardFields& f) override { wizard.setFields(f); }
    void showModal() override {
      received.push_back(session.files.SearchTreeKind + " " + session.files.SearchScope);
    }
  };
  ASSERT_NE(session.searchWizardView, nullptr);
  OpeningsRecorder openings(session, *session.searchWizardView);
  const std::vector<std::string>& received = openings.received;
  TFCEDDetailTree* detail = cedDetailTree();
  ASSERT_NE(detail, nullptr);
  for (auto handler : {&TFCEDDetailTree::BtnAddFieldClick, &TFCEDDetailTree::MAddSingleClick,
                       &TFCEDDetailTree::MAddMultipleClick, &TFCEDDetailTree::MEditMultiple1Click,
                       &TFCEDDetailTree::MDeleteMultipleClick})
    (detail->*handler)();
  // Posted: nothing arrives before the events run.
  EXPECT_TRUE(received.empty());
  runPostedEvents();
  EXPECT_EQ(received,
            (std::vector<std::string>{"CEDTREE SINGLE", "CEDTREE SINGLE", "CEDTREE MULTIPLE",
                                      "CEDTREE MULTIPLE", "CEDTREE MULTIPLE"}));
  // Closing gives the main window's call-event grid back and forgets the call event.
  EXPECT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
  EXPECT_EQ(session.cedDetailRequest.CEDID, -1);
}
