// The search wizard's own parts through its named controls, offscreen, on a
// workspace as the codec tools leave it: the scope boxes and the base-block
// list they give, the NRTRDE call events reaching the engine, and the history.
#include "workbench/wizards/searchwizard.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/search/search_engine.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"
#include "workbench/engine/tree/file_tree.hpp"

using namespace qv::wb;

namespace {

using Blocks = std::vector<std::string>;

// The window's message boxes, written down.
struct MessageView : qv::wb::test::RecordingView {
  // Keeps a reference, not a copy, so each text lands directly in the fixture's own vector, which
  // has to outlive this view.
  explicit MessageView(std::vector<std::string>& shown) : shown(shown) {}
  std::vector<std::string>& shown;
  void showMessage(const std::string& text) override { shown.push_back(text); }
};

// Every test works on a fresh wizard over the session of ResultsTest. `messages` is declared
// before `view`, so the vector still exists for as long as the view that writes into it.
struct Wizard : qv::wb::test::ResultsTest {
  std::unique_ptr<TFSearchWizard> wizard;
  std::unique_ptr<QTreeWidget> tree;
  std::vector<std::string> messages;
  std::unique_ptr<MessageView> view;
  // The base set-up comes first because the session is used straight after it. The file type and
  // the notification flag are set before the wizard is built on that session; tests that need
  // another type change them afterwards.
  void SetUp() override {
    ResultsTest::SetUp();
    session.values.CurrentFileType = FileKind::Tap;
    session.values.IsNotificationFile = false;
    wizard = std::make_unique<TFSearchWizard>(session, nullptr);
    tree = std::make_unique<QTreeWidget>();
    view = std::make_unique<MessageView>(messages);
  }
  // The wizard and the view go before the base takes the session down. `tree` is left to the
  // fixture's destructor, so the raw pointer that tests put in NodeContext.Treeview stays valid
  // through the base tear-down.
  void TearDown() override {
    wizard.reset();
    view.reset();
    ResultsTest::TearDown();
  }
  // Uses click() rather than setChecked(), so the box toggles and emits clicked as it does for a
  // user. A second tick on the same box therefore unticks it.
  void tick(QCheckBox* box) { box->click(); }
};

TEST_F(Wizard, TapBoxesGiveTheBlocksAndTheChoiceOfCallEvents) {
  wizard->setSearchOptions(0);
  tick(wizard->CBoxTAPBCI);
  tick(wizard->CBoxTAPMOC);
  // The ticked blocks come first and the containers that hold them last: transferBatch goes with
  // the batch control box, callEventDetails with the call box.
  EXPECT_EQ(wizard->BaseBlocsList, (Blocks{"batchControlInfo", "mobileOriginatedCall",
                                           "transferBatch", "callEventDetails"}));
  EXPECT_EQ(session.NodeContext.CEDID, 1);
  EXPECT_TRUE(wizard->RBTransfertBatch->isChecked());
  EXPECT_FALSE(wizard->RBCEDNodes->isChecked());
  // The second click unticks the box. Its container transferBatch leaves the list with it, and as
  // only a call block remains the choice moves from the transfer batch to the call events.
  tick(wizard->CBoxTAPBCI);
  EXPECT_EQ(wizard->BaseBlocsList, (Blocks{"mobileOriginatedCall", "callEventDetails"}));
  EXPECT_TRUE(wizard->RBCEDNodes->isChecked());
  EXPECT_FALSE(wizard->RBTransfertBatch->isChecked());

  // The preselection from the node the user started from.
  wizard->preselectSearchBaseBloc(FileKind::Tap, "vas");
  // The short node name selects the box, and the list holds that box's block alone: the
  // mobileOriginatedCall ticked above is gone, so a preselection replaces the earlier ticks
  // instead of adding to them.
  EXPECT_TRUE(wizard->CBoxTAPVAS->isChecked());
  EXPECT_EQ(wizard->BaseBlocsList, (Blocks{"valueAddedService", "callEventDetails"}));
  wizard->preselectSearchBaseBloc(FileKind::Tap, "valueAddedService");
  EXPECT_TRUE(wizard->BaseBlocsList.empty()) << "a block no box names unticks them all";
}

TEST_F(Wizard, NotificationAndRapScopes) {
  // The flag has to be set before setSearchOptions, which relabels the radio button and disables
  // the call event controls according to it.
  session.values.IsNotificationFile = true;
  wizard->setSearchOptions(0);
  EXPECT_EQ(wizard->RBTransfertBatch->text(), "Notification");
  EXPECT_FALSE(wizard->CBoxTAPMOC->isEnabled());
  EXPECT_FALSE(wizard->RBCEDNodes->isEnabled());
  tick(wizard->CBoxTAPBCI);
  ASSERT_FALSE(wizard->BaseBlocsList.empty());
  EXPECT_EQ(wizard->BaseBlocsList.front(), "notification");

  // Only the session values change here, without another setSearchOptions. The next click works
  // the list out again for the new file type, and the "notification" entry from before does not
  // survive it.
  session.values.IsNotificationFile = false;
  session.values.CurrentFileType = FileKind::Rap;
  tick(wizard->CBoxTAPAccInfo);
  EXPECT_TRUE(wizard->BaseBlocsList.empty());
  // With an empty block list the run stops at one message. The exact comparison also shows that
  // nothing was reported by the steps before it.
  session.NodeContext.Treeview = tree.get();
  wizard->RunSearch("SEARCH");
  EXPECT_EQ(messages, std::vector<std::string>{"Please select the search context!"});
}

// An NRTRDE file as qvnrtrde21 leaves it: the header in the decoded XML, the
// call events in a split file.
const char* kNrtrde =
    "<Nrtrde feCount=\"0\" absidx=\"1\">\n"
    "    <sender cond=\"M\" absidx=\"2\">DEUD1</sender>\n"
    "    <callEvents dummy=\"Y\" absidx=\"3\">\n"
    "        <moc callType=\"MOC\" totalCount=\"1\" absidx=\"4\"/>\n"
    "        <mtc callType=\"MTC\" totalCount=\"2\" absidx=\"5\"/>\n"
    "    </callEvents>\n"
    "    <callEventsCount cond=\"M\" absidx=\"6\">3</callEventsCount>\n"
    "</Nrtrde>\n";
// One moc (ced 1) and two mtc (ced 2 and 3), matching the totals 1, 2 and 3 in the header text.
// Each event has its own imsi, so a hit can be traced to its event by value.
const char* kNrtrdeEvents =
    "<callEvents dummy=\"N\" cedCount=\"3\">\n"
    "    <moc splitid=\"1\" ced=\"1\" absidx=\"10\">\n"
    "        <imsi cond=\"M\" absidx=\"11\">262010000000001</imsi>\n"
    "    </moc>\n"
    "    <mtc splitid=\"1\" ced=\"2\" absidx=\"20\">\n"
    "        <imsi cond=\"M\" absidx=\"21\">262010000000002</imsi>\n"
    "    </mtc>\n"
    "    <mtc splitid=\"1\" ced=\"3\" absidx=\"30\">\n"
    "        <imsi cond=\"M\" absidx=\"31\">262010000000003</imsi>\n"
    "    </mtc>\n"
    "</callEvents>\n";

TEST_F(Wizard, NrtrdeCallEventsAndHeaderReachTheEngine) {
  session.values.CurrentFileType = FileKind::Nrtrde;
  writeDecoded("NR", kNrtrde);
  writeCallEvents("NR", 1, 1);  // the split-file row; its text follows
  // Has to come after writeCallEvents, so that this text is what the split file holds when the
  // load below reads the workspace.
  qv::wb::test::writeFile(ws + "NR_ced_split_1.xml", kNrtrdeEvents);
  writeErrorPackets("NR", 1, 0, 0, 0);
  registerFile(1, "NR");
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, "NR", "FIRST_TIME_LOAD"));
  UShared::addFileVersion(session, "DECODE", "CREATE", 1, "NR");
  session.results.CurrentFileID = 1;
  session.values.CurrentFileName = "NR";
  // Resets the whole context first, so no target or call event number from set-up narrows the
  // search; the tree pointer is then put back in.
  session.NodeContext = UAPPTypes::TNodeContext{};
  session.NodeContext.Treeview = tree.get();

  // With no box ticked the list falls back to the root block alone, which is the header search
  // used at the end of this test.
  wizard->updateBaseBlocList(wizard->BaseBlocsList);
  EXPECT_EQ(wizard->BaseBlocsList, Blocks{"Nrtrde"});
  tick(wizard->ChkBoxNRMTC);
  EXPECT_EQ(wizard->BaseBlocsList, (Blocks{"mtc", "callEvents", "Nrtrde"}));
  EXPECT_TRUE(wizard->RBNRTRDCED->isChecked()) << "the call events are searched";

  // The MTC events only.
  wizard->CbSearchField->setCurrentText("imsi");
  // ANY needs no operand: every imsi in the chosen blocks counts, whatever its value.
  wizard->CbReplaceOper->setCurrentText("ANY");
  wizard->RBSearchInAllFiles->click();
  wizard->RunSearch("SEARCH");
  // The streamed front() is evaluated only when the expectation fails, and then the vector has at
  // least one element.
  EXPECT_TRUE(messages.empty()) << messages.front();
  // The split file has three imsi fields, but the one under moc is outside the ticked block,
  // leaving 2.
  EXPECT_EQ(wizard->resultCount, 2);
  qv::ClientDataSet& hits = session.DMTAP->SearchResult;
  // The filter is lifted before first(), so the row read is the first of all hits and not the
  // first of a filtered view. It is ced 2, the first mtc.
  hits.setFiltered(false);
  hits.first();
  EXPECT_EQ(hits.fieldByName("CEDID").asInteger(), 2);
  EXPECT_EQ(hits.fieldByName("FieldValue").asString(), "262010000000002");
  wizard->displaySearchResult();

  // The header: no box ticked.
  tick(wizard->ChkBoxNRMTC);
  EXPECT_FALSE(wizard->RBNRTRDCED->isChecked());
  wizard->CbSearchField->setCurrentText("sender");
  wizard->CbReplaceOper->setCurrentText("EQUAL");
  wizard->EdSearchOperand1->setText("DEUD1");
  wizard->RunSearch("SEARCH");
  // The count is that of this run alone, 1 for the single sender in the header, and not added to
  // the 2 from before.
  EXPECT_EQ(wizard->resultCount, 1);
  wizard->displaySearchResult();
}

// Returns the lines in display order, so a comparison checks the order of the history as well as
// its texts.
std::vector<std::string> comboLines(QComboBox* box) {
  std::vector<std::string> lines;
  for (int i = 0; i < box->count(); ++i) lines.push_back(box->itemText(i).toStdString());
  return lines;
}

TEST_F(Wizard, HistoryListsNewestFirstStartsAtZeroAndStartsAgainAfterTenRows) {
  UDMTAP::DefineDataSetStructure(session, session.DMTAP->SearchHistory);
  wizard->CbSearchField->setCurrentText("recipient");
  wizard->CbReplaceOper->setCurrentText("EQUAL");
  wizard->EdSearchOperand1->setText("EFGHI");
  wizard->LbEdReplaceNewVal->setText("XYZ");
  // Two requests with the same fields: the UPDATE line ends in the new value, "->XYZ", while the
  // SEARCH line leaves it out. Numbers start at 0, and the later request is listed on top.
  wizard->updateSearchHistory("UPDATE");
  wizard->updateSearchHistory("SEARCH");
  EXPECT_EQ(
      comboLines(wizard->CbLastSearch),
      (std::vector<std::string>{"1: recipient EQUAL EFGHI ", "0: recipient EQUAL EFGHI ->XYZ"}));

  // A fresh wizard on the saved table, as after a restart.
  const std::string path = UDMTAP::PersistentTablePath(session, session.DMTAP->SearchHistory);
  ASSERT_FALSE(path.empty());
  session.DMTAP->SearchHistory.close();
  session.DMTAP->SearchHistory.loadFromFile(path);
  session.DMTAP->SearchHistory.open();
  // The new wizard is built before the old one is destroyed, so both exist on the session for a
  // moment.
  wizard = std::make_unique<TFSearchWizard>(session, nullptr);
  wizard->FillSearchHistoryCombo();
  EXPECT_EQ(comboLines(wizard->CbLastSearch).size(), 2u);
  EXPECT_EQ(wizard->CbSearchField->currentText(), "recipient") << "the newest request is put back";
  // The newest request was the SEARCH, which stored no new value, so the field stays empty;
  // picking the older UPDATE line below brings XYZ back.
  EXPECT_EQ(wizard->LbEdReplaceNewVal->text(), "");

  // Picking a line takes its number only.
  wizard->CbLastSearch->setCurrentIndex(1);
  // The handler is called directly after the index is set, so the test does not depend on which
  // combo signal a change from code emits.
  wizard->CbLastSearchChange();
  EXPECT_EQ(wizard->LbEdReplaceNewVal->text(), "XYZ");
  // The number read is 7, and only rows 0 and 1 exist. Had the rest of the text entered the
  // lookup, its condition would have matched rows and filled the fields.
  wizard->CbLastSearch->addItem("7' OR 1=1: x");
  wizard->CbLastSearch->setCurrentIndex(2);
  wizard->CbLastSearchChange();
  EXPECT_EQ(wizard->CbSearchField->currentText(), "") << "no such row: the fields are emptied";

  // Two rows plus nine give eleven, past the limit of ten. The limit acts on the next request: the
  // DELETE leaves a single line, numbered from 1 and not from 0 as in a new history.
  for (int i = 0; i < 9; ++i) wizard->updateSearchHistory("SEARCH");
  EXPECT_EQ(session.DMTAP->SearchHistory.recordCount(), 11);
  wizard->updateSearchHistory("DELETE");
  const auto lines = comboLines(wizard->CbLastSearch);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front().substr(0, 3), "1: ");
}

}  // namespace

namespace {

// The Add tab: a click on a child's state image chooses it (a row of
// AddDeleteNodes), its value is typed in the grid, and Run writes it under
// every host in the ticked blocks.
TEST_F(Wizard, AddTabChoosesChildrenAndRunWritesThemUnderEveryHost) {
  writeDecoded("F", qv::wb::test::smallDecodedTap(2));
  writeCallEvents("F", 1, 2);
  writeErrorPackets("F", 1, 0, 0, 0);
  registerFile(1, "F");
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, "F", "FIRST_TIME_LOAD"));
  UShared::addFileVersion(session, "DECODE", "CREATE", 1, "F");
  session.results.CurrentFileID = 1;
  session.values.CurrentFileName = "F";
  UAPPTypes::TNodeContext& c = session.NodeContext;
  // The context stands for a user who started from basicCallInformation in the first call event:
  // the target is the host that receives the children, the parent is the block around it.
  c = UAPPTypes::TNodeContext{};
  c.Treeview = tree.get();
  c.TargetNodeName = "basicCallInformation";
  c.ParentName = "mobileOriginatedCall";
  c.CEDID = 1;

  wizard->show();
  // Switching the tab is enough to set the action and the title; no button is pressed.
  wizard->PcltSearch->setCurrentWidget(wizard->TabSheetAdd);
  EXPECT_EQ(c.ActionCode, "ADD");
  EXPECT_EQ(wizard->LbHeaderTitle->text(), "Step 1: Select the Child Node to Add");
  // The children the release allows under the host, as the META gives them.
  QTreeWidget* t = wizard->NodeSelectorTree;
  // Replaces the tree's content with a small known one: x is a leaf, y a group because it has the
  // child z.
  t->clear();
  auto* host = new QTreeWidgetItem(t, QStringList{"basicCallInformation"});
  auto* leaf = new QTreeWidgetItem(host, QStringList{"x"});
  auto* group = new QTreeWidgetItem(host, QStringList{"y"});
  auto* inner = new QTreeWidgetItem(group, QStringList{"z"});
  // Rows under a collapsed parent have no rectangle to click, so the tree is expanded and the
  // pending layout events are handled before any position is asked for.
  t->expandAll();
  QApplication::processEvents();
  // 14 is the state of a node not chosen; the click on z below turns it into 13.
  for (QTreeWidgetItem* n : {leaf, group, inner}) TreeNodes::setStateIndex(n, 14);
  // A click as the mouse makes it, press and release, `dx` pixels into the
  // node's row: 8 on its state image in front of the text, 60 on the text.
  auto clickAt = [&](QTreeWidgetItem* n, int dx) {
    const QRect r = t->visualItemRect(n);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() + dx, r.center().y()));
  };
  qv::ClientDataSet& rows = session.DMTAP->AddDeleteNodes;
  clickAt(leaf, 60);  // on the text: nothing
  EXPECT_EQ(rows.recordCount(), 0);
  EXPECT_NE(leaf->checkState(0), Qt::Checked);
  clickAt(leaf, 8);
  EXPECT_EQ(rows.recordCount(), 1) << "one click on the state image chooses the node";
  EXPECT_EQ(leaf->checkState(0), Qt::Checked) << "and shows it chosen";
  clickAt(leaf, 8);
  EXPECT_EQ(rows.recordCount(), 0);
  EXPECT_EQ(leaf->checkState(0), Qt::Unchecked);
  clickAt(leaf, 8);
  EXPECT_EQ(rows.recordCount(), 1) << "chosen, unchosen and chosen again: one row";
  EXPECT_EQ(wizard->LbEdNodeToAdd->text(), "x");
  EXPECT_EQ(wizard->LbEdTargetNode->text(), "basicCallInformation");
  // z changes its own state image, yet only direct children of the host become rows: z would come
  // in through its parent y.
  clickAt(inner, 8);
  EXPECT_EQ(TreeNodes::stateIndex(inner), 13);
  EXPECT_EQ(rows.recordCount(), 1) << "a deeper node adds no row";
  clickAt(group, 8);
  // An assertion, as the lines below read the last row. y has a child, so it is stored as a
  // structure, with "N/A" in place of a value.
  ASSERT_EQ(rows.recordCount(), 2);
  rows.last();
  EXPECT_EQ(rows.fieldByName("NodeType").asString(), "S");
  EXPECT_EQ(rows.fieldByName("Value").asString(), "N/A");

  // The value of the leaf, typed in the grid.
  QTableWidget* grid = wizard->DBGFIeld;
  ASSERT_EQ(grid->rowCount(), 2);
  // The column is looked up by its header text, so the test holds if the grid's columns are
  // reordered.
  int valueColumn = -1;
  for (int col = 0; col < grid->columnCount(); ++col)
    if (grid->horizontalHeaderItem(col)->text() == "Enter Value") valueColumn = col;
  ASSERT_GE(valueColumn, 0);
  // The click decides whether the cell can be edited: row 0 is the leaf x and opens, row 1 is the
  // structure y and stays closed.
  emit grid->cellClicked(0, valueColumn);
  EXPECT_TRUE(grid->item(0, valueColumn)->flags() & Qt::ItemIsEditable);
  emit grid->cellClicked(1, valueColumn);
  EXPECT_FALSE(grid->item(1, valueColumn)->flags() & Qt::ItemIsEditable)
      << "a structure takes no value";
  // Setting the text of the item stands for the typing; the grid passes the change on to the
  // dataset row, which is what the run reads.
  grid->item(0, valueColumn)->setText("7");
  rows.first();
  EXPECT_EQ(rows.fieldByName("Value").asString(), "7");

  tick(wizard->CBoxTAPMOC);
  wizard->BtnRun->click();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(wizard->resultCount, 2);
  const std::string split = qv::wb::test::readFile(ws + "F_ced_split_1.xml");
  // The whole element is looked for, so this checks the typed value and also that the two copies
  // of x carry different absidx numbers, 21 and 22. The context names call event 1, but the ticked
  // block decides where the nodes go.
  EXPECT_NE(split.find("<x absidx=\"21\">7</x>"), std::string::npos) << split;
  EXPECT_NE(split.find("<x absidx=\"22\">7</x>"), std::string::npos) << split;
  wizard->displaySearchResult();
  EXPECT_EQ(wizard->activePage(), TFSearchWizard::ResultPage);
  // isVisibleTo asks whether the box would show with the wizard, so the result does not depend on
  // the window itself being on screen.
  EXPECT_TRUE(wizard->GBoxSelectNodeSummary->isVisibleTo(wizard.get()));
  EXPECT_EQ(wizard->DBGrid2->rowCount(), 2);
  wizard->hide();
}

}  // namespace

// The change summary of a large run on step 4: the grid reads the rows it
// draws from the dataset, the last as the first; a click on a row far down
// and the navigator's Last put the dataset on that row, and the data edits
// show it.
TEST_F(Wizard, ChangeSummaryGridShowsEveryRowOfALargeSummary) {
  constexpr int kRows = 20000;
  qv::ClientDataSet& summary = session.DMTAP->ModifSummary;
  summary.open();
  // SeqNo runs from 1 while grid rows run from 0, so row r shows SeqNo r + 1. The number is also
  // part of BaseBloc and PrevValue, which lets the checks below tell which row they got.
  for (int r = 1; r <= kRows; ++r) {
    summary.append();
    summary.fieldByName("SeqNo").setAsInteger(r);
    summary.fieldByName("Filename").setAsString(r <= kRows / 2 ? "F1" : "F2");
    summary.fieldByName("BaseBloc").setAsString("mobileOriginatedCall[" + std::to_string(r) + "]");
    summary.fieldByName("Field").setAsString("imsi");
    summary.fieldByName("PrevValue").setAsString("2620100" + std::to_string(r));
    summary.fieldByName("NewValue").setAsString("262019999999999");
    summary.fieldByName("Result").setAsString("OK");
    summary.post();
  }
  wizard->resize(900, 700);
  wizard->show();
  wizard->showPage(TFSearchWizard::ChangesPage);
  QApplication::processEvents();
  QTableView* grid = wizard->DBGModifSummary;
  QAbstractItemModel* rows = grid->model();
  // The model reports the full count at once, although only a few rows fit the window.
  ASSERT_EQ(rows->rowCount(), kRows);
  ASSERT_EQ(rows->columnCount(), 6);
  EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), "Owner");
  EXPECT_EQ(rows->data(rows->index(0, 2)).toString(), "mobileOriginatedCall[1]");
  // Row 19999 is SeqNo 20000, past the half at 10000, hence F2.
  EXPECT_EQ(rows->data(rows->index(kRows - 1, 1)).toString(), "F2");
  EXPECT_EQ(rows->data(rows->index(kRows - 1, 2)).toString(), "mobileOriginatedCall[20000]");

  // The row has to be scrolled into view and laid out first; otherwise its rectangle lies outside
  // the viewport and the click would miss it.
  grid->scrollTo(rows->index(15000, 0));
  QApplication::processEvents();
  const QRect cell = grid->visualRect(rows->index(15000, 3));
  ASSERT_TRUE(grid->viewport()->rect().contains(cell.center()));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  // Row 15000 is SeqNo 15001, so the edit shows "2620100" followed by "15001".
  EXPECT_EQ(summary.fieldByName("SeqNo").asInteger(), 15001);
  EXPECT_EQ(wizard->DBEdPrevValue->text(), "262010015001");

  // The button is found by its object name within the navigator; findChild gives null when there
  // is none, so the pointer is asserted before the click.
  auto* last = wizard->DBNavModifSummary->findChild<QAbstractButton*>("nbLast");
  ASSERT_NE(last, nullptr);
  last->click();
  // The navigator moves the dataset, and the grid's current row has to follow to 19999, as the
  // edit does with the value of SeqNo 20000.
  EXPECT_EQ(grid->currentIndex().row(), kRows - 1);
  EXPECT_EQ(wizard->DBEdPrevValue->text(), "262010020000");
  wizard->hide();
}
