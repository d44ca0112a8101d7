// The search wizard's pages: the route map and the wizard's buttons, the
// request tabs of step 1, the scope of step 2, the files with hits of step 3
// and the applied changes of step 4, and the handlers that move between them.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/search/search_engine.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/search/search_values.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/widgets/dbgrid.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/field_text.hpp"
#include "workbench/wizards/searchwizard.hpp"
#include "workbench/wizards/searchwizard_grid.hpp"

namespace qv::wb {
namespace {

QString q(const std::string& t) { return QString::fromStdString(t); }

// The operators of the request tabs, in the order the lists show them.
const QStringList& searchOperatorItems() {
  // The list is built on the first call and kept until the program ends, so the returned reference
  // stays valid and the tabs share one copy. Operators added to UUtils::searchOperators() after
  // that first call would not appear.
  static const QStringList ops = [] {
    QStringList items;
    for (const std::string& op : UUtils::searchOperators()) items << QString::fromStdString(op);
    return items;
  }();
  return ops;
}

QComboBox* operatorBox(QWidget* owner, const char* name) {
  auto* box = named(new QComboBox(owner), name);
  box->setEditable(true);
  box->addItems(searchOperatorItems());
  // Adding items to an empty combo box selects the first one. Index -1 takes that back, so a new
  // tab starts with no operator, and validOperands refuses the request until the user has given
  // one.
  box->setCurrentIndex(-1);
  return box;
}

QComboBox* fieldBox(QWidget* owner, const char* name) {
  auto* box = named(new QComboBox(owner), name);
  box->setEditable(true);
  // By default Enter in an editable combo box adds the typed text to its list. That would spoil
  // takeListCase, which treats the list entries as the right spellings, so typed text must stay
  // out of the list.
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// The read-only form is for values that the program fills in. Unlike a disabled field, it still
// lets the user select and copy the text.
QLineEdit* edit(QWidget* owner, const char* name, bool readOnly = false) {
  auto* e = named(new QLineEdit(owner), name);
  e->setReadOnly(readOnly);
  return e;
}

// Labels a user clicks to follow a hit: flat buttons, so they take a click.
QPushButton* linkLabel(QWidget* owner, const char* name, const char* caption) {
  auto* b = named(new QPushButton(caption, owner), name);
  b->setFlat(true);
  return b;
}

QTableWidget* readOnlyGrid(QWidget* owner, const char* name) {
  auto* grid = named(new QTableWidget(owner), name);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setAlternatingRowColors(true);
  grid->verticalHeader()->hide();
  return grid;
}

// The field names the tabs offer, in the letter case of the list: the
// first entry equal to the typed text, trimmed and without regard to case.
void takeListCase(QComboBox* box) {
  const QString typed = box->currentText().trimmed().toLower();
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i).trimmed().toLower() == typed) {
      // With "Imsi" in the list, a typed " imsi " becomes "Imsi". Text that matches no entry is
      // left as typed, so the box can still hold an unknown field name when the request is
      // checked.
      box->setCurrentText(box->itemText(i));
      return;
    }
}

// "BETWEEN" takes two operands, "ANY" none, every other operator one.
void followOperator(const QComboBox* op, QLineEdit* operand1, QLineEdit* operand2, QLabel* and2) {
  // The operator is trimmed but compared in exact capitals. Only the enabled state changes here:
  // text already standing in an operand stays in it when the field is switched off. An empty
  // operator counts as a one-operand one, so operand 1 is on and operand 2 off.
  const QString o = op->currentText().trimmed();
  operand1->setEnabled(o != "ANY");
  operand2->setEnabled(o == "BETWEEN");
  and2->setEnabled(o == "BETWEEN");
}

// One row for a page of the wizard: the object name its widget gets, and the first caption of its
// line in the route map.
struct PageInfo {
  const char* name;
  const char* title;
};
// The order here is the page numbering. It must agree with the pages array in buildPages and with
// the page constants, such as RequestPage and ChangesPage, because one index serves the stack, the
// route map and pageNextEnabled_. The caption of step 1 is replaced later by SetWizardPageCaption.
const PageInfo kPages[] = {
    {"JvWizardWelcomePage1", "Search modif"},
    {"JvWizardInteriorPage1", "Step 1: Enter the text to search for"},
    {"JvWizardInteriorPage2", "Step 2: Select the Scope of Search"},
    {"JvWizardInteriorPage3", "Step 3: Search Result"},
    {"JvWizardInteriorPage4", "Press Save to apply the Changes"},
};

}  // namespace

// ---- building ---------------------------------------------------------------------

void TFSearchWizard::buildPages() {
  // The sources keep plain pointers to tables inside session.DMTAP, taken at this moment. The
  // tables must therefore stay at their addresses while grids read through these sources. Without
  // a DMTAP the sources are null and refreshResultGrids does nothing.
  resultCountSource_.DataSet = session.DMTAP ? &session.DMTAP->ResultCount : nullptr;
  addDeleteSource_.DataSet = session.DMTAP ? &session.DMTAP->AddDeleteNodes : nullptr;
  modifSummarySource_.DataSet = session.DMTAP ? &session.DMTAP->ModifSummary : nullptr;

  auto* layout = new QVBoxLayout(this);
  LbHeaderTitle = named(new QLabel(this), "LbHeaderTitle");
  QFont bold = LbHeaderTitle->font();
  bold.setBold(true);
  LbHeaderTitle->setFont(bold);
  layout->addWidget(LbHeaderTitle);

  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  JvWizardRouteMapList1 = named(new QListWidget(this), "JvWizardRouteMapList1");
  JvWizardRouteMapList1->setMaximumWidth(230);
  body->addWidget(JvWizardRouteMapList1);
  JvSearchWizard = named(new QStackedWidget(this), "JvSearchWizard");
  body->addWidget(JvSearchWizard, 1);

  auto* welcome = new QWidget;
  auto* welcomeLayout = new QVBoxLayout(welcome);
  auto* welcomeText = new QLabel("Press Next to Start", welcome);
  QFont large = welcomeText->font();
  large.setPointSize(large.pointSize() + 4);
  welcomeText->setFont(large);
  welcomeLayout->addWidget(welcomeText);
  welcomeLayout->addStretch();
  // The builders run in this order and return widgets without a parent; the stack takes ownership
  // in the loop below. They must all have run before showPage or connectHandlers, since both reach
  // widgets that the builders create.
  QWidget* pages[] = {welcome, buildRequestPage(), buildScopePage(), buildResultPage(),
                      buildChangesPage()};
  for (int i = 0; i < 5; ++i) {
    pages[i]->setObjectName(kPages[i].name);
    JvSearchWizard->addWidget(pages[i]);
    JvWizardRouteMapList1->addItem(kPages[i].title);
  }

  LbSearchStatus = named(new QLabel(this), "LbSearchStatus");
  layout->addWidget(LbSearchStatus);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  BtnToStartPage = named(new QPushButton("To &Start Page", this), "BtnToStartPage");
  BtnToLastPage = named(new QPushButton("To &Last Page", this), "BtnToLastPage");
  BtnBack = named(new QPushButton("< &Back", this), "BtnBack");
  BtnNext = named(new QPushButton("&Next >", this), "BtnNext");
  BtnFinish = named(new QPushButton("&Finish", this), "BtnFinish");
  BtnCancel = named(new QPushButton("Cancel", this), "BtnCancel");
  BtnHelp = named(new QPushButton("&Help", this), "BtnHelp");
  for (QPushButton* b :
       {BtnToStartPage, BtnToLastPage, BtnBack, BtnNext, BtnFinish, BtnCancel, BtnHelp}) {
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press
    // whichever of them has the focus. With that off, Enter follows the default button that
    // showPage picks for the current page.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  // Only the welcome page's route is offered as start and last page jumps.
  BtnToStartPage->hide();
  BtnToLastPage->hide();

  tmrSearchResult = named(new QTimer(this), "tmrSearchResult");
  tmrSearchResult->setInterval(2000);
  // A start of the timer gives a single call of displaySearchResult, 2000 ms later. Another
  // display needs another start.
  tmrSearchResult->setSingleShot(true);
  // Step 2's Next waits for a run with hits; step 3's for a run or a valid replacement.
  pageNextEnabled_[ScopePage] = false;
  pageNextEnabled_[ResultPage] = false;
  // This comes last because showPage reads the route map lines, the buttons and the
  // pageNextEnabled_ entries prepared above.
  showPage(WelcomePage);
}

// The tab is created without a parent, and buildRequestPage hands it to the tab widget, which then
// owns it and its fields. The grid has five columns: caption, first operand, "and", second
// operand, Clear button. Wide fields span columns 1 to 3.
QWidget* TFSearchWizard::buildSearchTab() {
  auto* tab = new QWidget;
  auto* form = new QGridLayout(tab);
  CbSearchField = fieldBox(tab, "CbSearchField");
  CbReplaceOper = operatorBox(tab, "CbReplaceOper");
  EdSearchOperand1 = edit(tab, "EdSearchOperand1");
  EdSearchOperand2 = edit(tab, "EdSearchOperand2");
  // No operator is chosen yet, so the second operand and its "and" start switched off.
  // followOperator turns them on when the operator becomes BETWEEN.
  EdSearchOperand2->setEnabled(false);
  lbValueand2 = named(new QLabel("and", tab), "lbValueand2");
  lbValueand2->setEnabled(false);
  LbEdReplaceNewVal = edit(tab, "LbEdReplaceNewVal");
  BtnClearOper = named(new QPushButton("Clear", tab), "BtnClearOper");
  BtnClearOper->setToolTip("Clear Query Param");
  BtnClearReplaceVal = named(new QPushButton("Clear", tab), "BtnClearReplaceVal");
  BtnClearReplaceVal->setToolTip("Clear Query Param");
  form->addWidget(new QLabel("Item/Field:", tab), 0, 0);
  form->addWidget(CbSearchField, 0, 1, 1, 3);
  form->addWidget(new QLabel("Operator:", tab), 1, 0);
  form->addWidget(CbReplaceOper, 1, 1, 1, 3);
  form->addWidget(new QLabel("Value:", tab), 2, 0);
  form->addWidget(EdSearchOperand1, 2, 1);
  form->addWidget(lbValueand2, 2, 2);
  form->addWidget(EdSearchOperand2, 2, 3);
  form->addWidget(BtnClearOper, 2, 4);
  form->addWidget(new QLabel("Replace with:", tab), 3, 0);
  form->addWidget(LbEdReplaceNewVal, 3, 1, 1, 3);
  form->addWidget(BtnClearReplaceVal, 3, 4);
  form->setRowStretch(4, 1);
  return tab;
}

// The tree of nodes stands on the left across three rows. On the right come the grid for the
// chosen fields and their values, the "only where missing" box, and the read-only names of the
// place where the node will go.
QWidget* TFSearchWizard::buildAddTab() {
  auto* tab = new QWidget;
  auto* layout = new QGridLayout(tab);
  auto* treeGroup = new QGroupBox(" Select the node to add ", tab);
  auto* treeLayout = new QVBoxLayout(treeGroup);
  NodeSelectorTree = named(new QTreeWidget(treeGroup), "NodeSelectorTree");
  NodeSelectorTree->setHeaderHidden(true);
  treeLayout->addWidget(NodeSelectorTree);
  layout->addWidget(treeGroup, 0, 0, 3, 1);
  DBGFIeld = named(new QTableWidget(tab), "DBGFIeld");
  DBGFIeld->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGFIeld->verticalHeader()->hide();
  layout->addWidget(DBGFIeld, 0, 1, 1, 2);
  CBoxAddWhereMissing =
      named(new QCheckBox("Add field only where missing", tab), "CBoxAddWhereMissing");
  CBoxAddWhereMissing->setChecked(true);
  // The box starts ticked but locked. SetWizardPageCaption unlocks it while the Add tab is the
  // current one and locks it again on the other tabs.
  CBoxAddWhereMissing->setEnabled(false);
  layout->addWidget(CBoxAddWhereMissing, 1, 1, 1, 2);
  auto* context = new QFormLayout;
  LbEdParentParent = edit(tab, "LbEdParentParent", true);
  LbEdParent = edit(tab, "LbEdParent", true);
  LbEdTargetNode = edit(tab, "LbEdTargetNode", true);
  LbEdNodeToAdd = edit(tab, "LbEdNodeToAdd", true);
  context->addRow("Parent Parent", LbEdParentParent);
  context->addRow("Host Parent", LbEdParent);
  context->addRow("Host Node", LbEdTargetNode);
  context->addRow("Node to Add", LbEdNodeToAdd);
  // These three fields carry the indexes that belong to the names above, as text. They are in no
  // layout, so they must be hidden, or they would be drawn over the corner of the tab. The tab is
  // their parent and deletes them.
  LbEdParentParentIdx = edit(tab, "LbEdParentParentIdx", true);
  LbEdParentIdx = edit(tab, "LbEdParentIdx", true);
  LbEdTargetNodeIdx = edit(tab, "LbEdTargetNodeIdx", true);
  for (QLineEdit* hidden : {LbEdParentParentIdx, LbEdParentIdx, LbEdTargetNodeIdx}) hidden->hide();
  layout->addLayout(context, 2, 1, 1, 2);
  return tab;
}

// The condition part has the same grid as the Search tab, without a replacement row. Below it
// stand the node to delete and its two hosts, read-only, with their indexes in hidden fields.
QWidget* TFSearchWizard::buildDeleteTab() {
  auto* tab = new QWidget;
  auto* form = new QGridLayout(tab);
  CBDeleteField = fieldBox(tab, "CBDeleteField");
  CBDeleteOper = operatorBox(tab, "CBDeleteOper");
  EdDeleteOperand1 = edit(tab, "EdDeleteOperand1");
  EdDeleteOperand2 = edit(tab, "EdDeleteOperand2");
  EdDeleteOperand2->setEnabled(false);
  lbDeleteValueand2 = named(new QLabel("and", tab), "lbDeleteValueand2");
  lbDeleteValueand2->setEnabled(false);
  BtnDeleteClearOper = named(new QPushButton("Clear", tab), "BtnDeleteClearOper");
  BtnDeleteClearOper->setToolTip("Clear Query Param");
  form->addWidget(new QLabel("Item/Field:", tab), 0, 0);
  form->addWidget(CBDeleteField, 0, 1, 1, 3);
  form->addWidget(new QLabel("Operator:", tab), 1, 0);
  form->addWidget(CBDeleteOper, 1, 1, 1, 3);
  form->addWidget(new QLabel("Value:", tab), 2, 0);
  form->addWidget(EdDeleteOperand1, 2, 1);
  form->addWidget(lbDeleteValueand2, 2, 2);
  form->addWidget(EdDeleteOperand2, 2, 3);
  form->addWidget(BtnDeleteClearOper, 2, 4);
  LbEdNodeToDeleteHostParent = edit(tab, "LbEdNodeToDeleteHostParent", true);
  LbEdNodeToDeleteHost = edit(tab, "LbEdNodeToDeleteHost", true);
  // This name follows CBDeleteField: when the user finishes editing that box, a handler in
  // connectHandlers copies its text here.
  LbEdNodeToDelete = edit(tab, "LbEdNodeToDelete", true);
  form->addWidget(new QLabel("Host Parent", tab), 3, 0);
  form->addWidget(LbEdNodeToDeleteHostParent, 3, 1, 1, 3);
  form->addWidget(new QLabel("Host Node", tab), 4, 0);
  form->addWidget(LbEdNodeToDeleteHost, 4, 1, 1, 3);
  form->addWidget(new QLabel("Node to Delete", tab), 5, 0);
  form->addWidget(LbEdNodeToDelete, 5, 1, 1, 3);
  LbEdToDeleteHostParentIdx = edit(tab, "LbEdToDeleteHostParentIdx", true);
  LbEdToDeleteHostIdx = edit(tab, "LbEdToDeleteHostIdx", true);
  // As on the Add tab, the index fields belong to no layout and are hidden below. doFormCloseQuery
  // clears them together with the names, so an index does not outlive its node.
  LbEdToDeleteIdx = edit(tab, "LbEdToDeleteIdx", true);
  for (QLineEdit* hidden : {LbEdToDeleteHostParentIdx, LbEdToDeleteHostIdx, LbEdToDeleteIdx})
    hidden->hide();
  form->setRowStretch(6, 1);
  return tab;
}

QWidget* TFSearchWizard::buildRequestPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* history = new QHBoxLayout;
  history->addWidget(new QLabel("Search History ", page));
  CbLastSearch = named(new QComboBox(page), "CbLastSearch");
  CbLastSearch->setToolTip("Recent Searchs");
  // Picking a line is the only way in: a typed text never reaches the table's filter.
  CbLastSearch->setEditable(false);
  history->addWidget(CbLastSearch, 1);
  layout->addLayout(history);
  PcltSearch = named(new QTabWidget(page), "PcltSearch");
  TabSheetSearch = named(buildSearchTab(), "TabSheetSearch");
  TabSheetAdd = named(buildAddTab(), "TabSheetAdd");
  TabSheetDelete = named(buildDeleteTab(), "TabSheetDelete");
  // The order of these three calls fixes the tab indexes: Search 0, Add 1, Delete 2.
  // SetWizardPageCaption passes that index to setSearchOptions, so moving a tab changes what it
  // receives. Other code finds the current tab by comparing widget pointers, which does not depend
  // on the order.
  PcltSearch->addTab(TabSheetSearch, "Search");
  PcltSearch->addTab(TabSheetAdd, "Add");
  PcltSearch->addTab(TabSheetDelete, "Delete");
  layout->addWidget(PcltSearch, 1);
  return page;
}

QWidget* TFSearchWizard::buildScopePage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  GBoxTAPSeacrchScope = named(new QGroupBox(" Search Context  ", page), "GBoxTAPSeacrchScope");
  auto* tap = new QGridLayout(GBoxTAPSeacrchScope);
  // Each row pairs the address of a member pointer with the object name and caption of its check
  // box. The loop creates the box and stores it through that address, so a new box needs its
  // member and one row here; its place in the grid follows from its position in the table.
  const std::pair<QCheckBox**, std::pair<const char*, const char*>> boxes[] = {
      {&CBoxTAPBCI, {"CBoxTAPBCI", "Batch Control Info"}},
      {&CBoxTAPAccInfo, {"CBoxTAPAccInfo", "Accounting Info"}},
      {&CBoxTAPNetInfo, {"CBoxTAPNetInfo", "Network Info"}},
      {&CBoxTAPMsgDesc, {"CBoxTAPMsgDesc", "Message Desc. Info"}},
      {&CBoxTAPAuditCtrl, {"CBoxTAPAuditCtrl", "Audit Control Info"}},
      {&CBoxTAPMOC, {"CBoxTAPMOC", "MOC"}},
      {&CBoxTAPMTC, {"CBoxTAPMTC", "MTC"}},
      {&CBoxTAPGPRS, {"CBoxTAPGPRS", "GPRS"}},
      {&CBoxTAPSSE, {"CBoxTAPSSE", "SSE"}},
      {&CBoxTAPSCU, {"CBoxTAPSCU", "SCU"}},
      {&CBoxTAPCONT, {"CBoxTAPCONT", "CONTENT TRANS."}},
      {&CBoxTAPLOCS, {"CBoxTAPLOCS", "LOCATION SERVICE"}},
      {&CBoxTAPVAS, {"CBoxTAPVAS", "VAS"}},
      {&CBoxTAPMSESS, {"CBoxTAPMSESS", "MSESS"}},
      {&CBoxTAPMSG, {"CBoxTAPMSG", "MSG"}},
  };
  int i = 0;
  for (const auto& [slot, box] : boxes) {
    *slot = named(new QCheckBox(box.second, GBoxTAPSeacrchScope), box.first);
    // The first five boxes fill column 0, the next five column 1 and the last five column 2. Box 3
    // goes to row 3, column 0; box 7 to row (7 - 5) % 5 = 2, column 1 + 2 / 5 = 1; box 12 to row 7
    // % 5 = 2, column 1 + 7 / 5 = 2. Row 5 stays free for the two radio buttons.
    tap->addWidget(*slot, i < 5 ? i : (i - 5) % 5, i < 5 ? 0 : 1 + (i - 5) / 5);
    ++i;
  }
  RBTransfertBatch = named(new QRadioButton("Transfer Batch ( None CED)", GBoxTAPSeacrchScope),
                           "RBTransfertBatch");
  RBCEDNodes = named(new QRadioButton("Call Event Details", GBoxTAPSeacrchScope), "RBCEDNodes");
  // Radio buttons exclude one another within their parent widget. This pair shares the TAP group
  // box, so choosing here does not disturb the three scope buttons, which have a group box of
  // their own.
  RBCEDNodes->setChecked(true);
  tap->addWidget(RBTransfertBatch, 5, 0);
  tap->addWidget(RBCEDNodes, 5, 1);
  layout->addWidget(GBoxTAPSeacrchScope, 0, 0);

  GBoxNRSearchScope = named(new QGroupBox(" Search Context  ", page), "GBoxNRSearchScope");
  auto* nr = new QVBoxLayout(GBoxNRSearchScope);
  ChkBoxNRMOC = named(new QCheckBox("MOC", GBoxNRSearchScope), "ChkBoxNRMOC");
  ChkBoxNRMTC = named(new QCheckBox("MTC", GBoxNRSearchScope), "ChkBoxNRMTC");
  ChkBoxNRGPRS = named(new QCheckBox("GPRS", GBoxNRSearchScope), "ChkBoxNRGPRS");
  RBNRTRDCED = named(new QRadioButton("NRTRDE", GBoxNRSearchScope), "RBNRTRDCED");
  // Alone in its group: the boxes set it, a click does not.
  RBNRTRDCED->setAutoExclusive(false);
  RBNRTRDCED->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* w :
       std::initializer_list<QWidget*>{ChkBoxNRMOC, ChkBoxNRMTC, ChkBoxNRGPRS, RBNRTRDCED})
    nr->addWidget(w);
  // The two context groups share one place; the file kind shows one of them.
  layout->addWidget(GBoxNRSearchScope, 0, 0);
  // Until enableNodeScope learns the file kind, the TAP group is the one on view. Both groups
  // occupy the same grid cell, so two visible groups would lie on top of each other.
  GBoxNRSearchScope->hide();

  GBSearchScope = named(new QGroupBox("  Scope of Search  ", page), "GBSearchScope");
  auto* scopeLayout = new QVBoxLayout(GBSearchScope);
  RBSearchInAllFiles =
      named(new QRadioButton("Search in All Files", GBSearchScope), "RBSearchInAllFiles");
  RBCurrDisplayedFileOnly =
      named(new QRadioButton("Search in Current File", GBSearchScope), "RBCurrDisplayedFileOnly");
  RBSelectedNodeOnly =
      named(new QRadioButton("Selected Node Only", GBSearchScope), "RBSelectedNodeOnly");
  // The current file is the starting scope, so a run over all files has to be chosen by the user
  // or set by the program.
  RBCurrDisplayedFileOnly->setChecked(true);
  CBoxRecalAuditCtrl =
      named(new QCheckBox("Recalculate Audit Control", GBSearchScope), "CBoxRecalAuditCtrl");
  for (QWidget* w : std::initializer_list<QWidget*>{RBSearchInAllFiles, RBCurrDisplayedFileOnly,
                                                    RBSelectedNodeOnly, CBoxRecalAuditCtrl})
    scopeLayout->addWidget(w);
  layout->addWidget(GBSearchScope, 1, 0);

  auto* run = new QHBoxLayout;
  BtnRun = named(new QPushButton("Run", page), "BtnRun");
  BtnClose = named(new QPushButton("&Close", page), "BtnClose");
  for (QPushButton* b : {BtnRun, BtnClose}) b->setAutoDefault(false);
  run->addStretch();
  run->addWidget(BtnRun);
  run->addWidget(BtnClose);
  layout->addLayout(run, 2, 0);
  layout->setRowStretch(3, 1);
  return page;
}

QWidget* TFSearchWizard::buildResultPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* counts = new QGroupBox("  Result Count  ", page);
  auto* countsLayout = new QVBoxLayout(counts);
  DBGridSearchResult = readOnlyGrid(counts, "DBGridSearchResult");
  countsLayout->addWidget(DBGridSearchResult);
  auto* navigators = new QHBoxLayout;
  // The table's cursor moves first, then the grid marks the new row, and last comes the handler
  // that a double click also uses, which then meets the new current record. DMTAP and the grid are
  // tested at click time because resultCountGrid_ does not exist before refreshResultGrids has run
  // once.
  DBNavigator1 = makeDBNavigator("DBNavigator1", [this](const std::string& button) {
    if (!session.DMTAP) return;
    navigateDataSet(session.DMTAP->ResultCount, button);
    if (resultCountGrid_) resultCountGrid_->showCurrentRow();
    DBGridSearchResultDblClick();
  });
  DBNavigator1->setToolTip("Navigate Result Files");
  // The single hits have no grid on this page. This navigator moves the cursor of SearchResult and
  // leaves the display to DBNavSearcResultClick.
  DBNavSearcResult = makeDBNavigator("DBNavSearcResult", [this](const std::string& button) {
    if (!session.DMTAP) return;
    navigateDataSet(session.DMTAP->SearchResult, button);
    DBNavSearcResultClick();
  });
  DBNavSearcResult->setToolTip("Navigate Result Elements");
  navigators->addWidget(DBNavigator1);
  navigators->addWidget(DBNavSearcResult);
  countsLayout->addLayout(navigators);
  layout->addWidget(counts, 0, 0, 1, 2);
  LbDisplayFile = linkLabel(page, "LbDisplayFile", "Display File");
  LbViewDetails = linkLabel(page, "LbViewDetails", "Display Element");
  // Both links start switched off, since there is no hit to follow before a search has run.
  LbDisplayFile->setEnabled(false);
  LbViewDetails->setEnabled(false);
  layout->addWidget(LbDisplayFile, 1, 0);
  layout->addWidget(LbViewDetails, 1, 1);
  auto* summary = new QFormLayout;
  LbEdSearchFor = edit(page, "LbEdSearchFor", true);
  LbEdReplaceNewVal_Result = edit(page, "LbEdReplaceNewVal_Result", true);
  summary->addRow("Search for:", LbEdSearchFor);
  summary->addRow("Replace with:", LbEdReplaceNewVal_Result);
  layout->addLayout(summary, 2, 0, 1, 2);
  GBoxSelectNodeSummary =
      named(new QGroupBox("  Selected Nodes  Summary  ", page), "GBoxSelectNodeSummary");
  auto* nodes = new QVBoxLayout(GBoxSelectNodeSummary);
  DBGrid2 = named(new QTableWidget(GBoxSelectNodeSummary), "DBGrid2");
  DBGrid2->verticalHeader()->hide();
  nodes->addWidget(DBGrid2);
  layout->addWidget(GBoxSelectNodeSummary, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  Button1 = named(new QPushButton("&Close", page), "Button1");
  BtnSave = named(new QPushButton("Save", page), "BtnSave");
  BtnNewSearch = named(new QPushButton("New Search", page), "BtnNewSearch");
  BtnDisplayElement = named(new QPushButton("Display", page), "BtnDisplayElement");
  for (QPushButton* b : {Button1, BtnSave, BtnNewSearch, BtnDisplayElement}) {
    // As with the wizard's own buttons, Enter must not press one of these just because it has the
    // focus; here that could start a save.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  // Reached by the program only (a queued click after a run), never seen.
  BtnDisplayElement->move(-100, BtnDisplayElement->y());
  BtnDisplayElement->hide();
  BtnAddDeleteContext = named(new QPushButton("Add Delete Context", page), "BtnAddDeleteContext");
  BtnAddDeleteContext->setEnabled(false);
  BtnAddDeleteContext->hide();
  buttons->addWidget(BtnAddDeleteContext);
  layout->addLayout(buttons, 4, 0, 1, 2);
  return page;
}

QWidget* TFSearchWizard::buildChangesPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* group = new QGroupBox("  Change Result  ", page);
  auto* groupLayout = new QVBoxLayout(group);
  DBGModifSummary = named(new QTableView(group), "DBGModifSummary");
  DBGModifSummary->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGModifSummary->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGModifSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGModifSummary->setAlternatingRowColors(true);
  DBGModifSummary->verticalHeader()->hide();
  // The view is the model's parent and deletes it. In the column list the first name is the field
  // of ModifSummary and the second, where given, the heading: BaseBloc is shown as "Owner" and
  // Field as "Item".
  modifSummaryModel_ = new DataSetGridModel(
      &modifSummarySource_,
      {{"SeqNo"}, {"Filename"}, {"BaseBloc", "Owner"}, {"Field", "Item"}, {"Result"}, {"Remark"}},
      DBGModifSummary);
  DBGModifSummary->setModel(modifSummaryModel_);
  groupLayout->addWidget(DBGModifSummary);
  // After the cursor of ModifSummary has moved, the view has to mark the new row and the detail
  // fields below have to be refilled, because both show the current record.
  DBNavModifSummary = makeDBNavigator("DBNavModifSummary", [this](const std::string& button) {
    if (!session.DMTAP) return;
    navigateDataSet(session.DMTAP->ModifSummary, button);
    showCurrentRow(DBGModifSummary, *modifSummaryModel_);
    showModifSummaryRow();
  });
  groupLayout->addWidget(DBNavModifSummary);
  layout->addWidget(group, 1);
  LbViewNodeDetails = linkLabel(page, "LbViewNodeDetails", "Display Element");
  LbViewNodeDetails->setEnabled(false);
  layout->addWidget(LbViewNodeDetails);
  auto* row = new QFormLayout;
  // These six fields show the current record of ModifSummary in full. They are not bound to the
  // table: showModifSummaryRow fills them and must be called after each move of the cursor.
  DBEdField = edit(page, "DBEdField", true);
  DBEdFieldIndex = edit(page, "DBEdFieldIndex", true);
  DBEdParent = edit(page, "DBEdParent", true);
  DBEdParentIndex = edit(page, "DBEdParentIndex", true);
  DBEdPrevValue = edit(page, "DBEdPrevValue", true);
  DBEdNewValue = edit(page, "DBEdNewValue", true);
  row->addRow("Target Item:", DBEdField);
  row->addRow("Index:", DBEdFieldIndex);
  row->addRow("Parent:", DBEdParent);
  row->addRow("Parent Index:", DBEdParentIndex);
  row->addRow("Previous Value:", DBEdPrevValue);
  row->addRow("New Value:", DBEdNewValue);
  layout->addLayout(row);
  return page;
}

// ---- handlers ----------------------------------------------------------------------

void TFSearchWizard::connectHandlers() {
  connect(BtnBack, &QPushButton::clicked, this,
          [this] { showPage(std::max(0, activePage() - 1)); });
  // Leaving step 1 is the one move that is checked here. When the check refuses, the page stays
  // and the user has been told by the check itself. On the last page the handler does nothing.
  connect(BtnNext, &QPushButton::clicked, this, [this] {
    const int page = activePage();
    if (page == RequestPage && !JvWizardInteriorPage1NextButtonClick()) return;
    if (page < ChangesPage) showPage(page + 1);
  });
  // QDialog::accept ends in the virtual done, so Finish passes through doFormCloseQuery too.
  // Cancel takes the wizard's own reject and so ContinueSearch, which may ask about a running
  // search.
  connect(BtnFinish, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this, [this] {
    if (activePage() == WelcomePage) {
      emit session.events().showGeneralHelp(20009);
    } else {
      HelpOptions();
    }
  });
  connect(BtnToStartPage, &QPushButton::clicked, this, [this] { showPage(WelcomePage); });
  connect(BtnToLastPage, &QPushButton::clicked, this, [this] { showPage(ChangesPage); });
  // The route map moves freely between the pages.
  connect(JvWizardRouteMapList1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showPage(JvWizardRouteMapList1->row(item)); });

  // A tab change has more effects than a new caption: SetWizardPageCaption also fills the Add
  // tree, locks or unlocks CBoxAddWhereMissing and passes the tab index to setSearchOptions. It
  // runs after PcltSearchChange.
  connect(PcltSearch, &QTabWidget::currentChanged, this, [this] {
    PcltSearchChange();
    SetWizardPageCaption();
  });
  // This signal comes for typed, picked and program-set text alike, so the Clear button and
  // DisplaySearchParams switch the operands through it as well.
  connect(CbReplaceOper, &QComboBox::currentTextChanged, this, [this] {
    followOperator(CbReplaceOper, EdSearchOperand1, EdSearchOperand2, lbValueand2);
  });
  connect(CBDeleteOper, &QComboBox::currentTextChanged, this, [this] {
    followOperator(CBDeleteOper, EdDeleteOperand1, EdDeleteOperand2, lbDeleteValueand2);
  });
  // editingFinished comes on Enter or when the focus leaves, so the letter case is corrected once
  // the name is complete and not under the user's fingers. lineEdit() exists because fieldBox
  // makes the combo box editable.
  connect(CbSearchField->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { takeListCase(CbSearchField); });
  connect(CBDeleteField->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // The letter case is put right first, so the copy in LbEdNodeToDelete has the spelling of the
    // list.
    takeListCase(CBDeleteField);
    LbEdNodeToDelete->setText(CBDeleteField->currentText());
  });
  // A replacement is checked as soon as the user leaves the field. The answer also decides whether
  // Next will be enabled on step 3, because validateValue records it there.
  connect(LbEdReplaceNewVal, &QLineEdit::editingFinished, this,
          [this] { validateValue(fieldText(CbSearchField), fieldText(LbEdReplaceNewVal)); });
  connect(BtnClearOper, &QPushButton::clicked, this, [this] {
    CbSearchField->setCurrentText("");
    // Emptying the operator fires followOperator, which switches operand 1 on and operand 2 off,
    // so the tab is back in its starting state.
    CbReplaceOper->setCurrentText("");
    EdSearchOperand1->clear();
    EdSearchOperand2->clear();
  });
  connect(BtnClearReplaceVal, &QPushButton::clicked, this, [this] {
    LbEdReplaceNewVal->clear();
    // Step 3 shows its own copy of the replacement, so that copy is cleared along with the field.
    LbEdReplaceNewVal_Result->clear();
  });
  connect(BtnDeleteClearOper, &QPushButton::clicked, this, [this] {
    CBDeleteField->setCurrentText("");
    CBDeleteOper->setCurrentText("");
    EdDeleteOperand1->clear();
    EdDeleteOperand2->clear();
  });

  // The boxes listen to clicked, which a user's click sends and setChecked does not. Code that
  // ticks boxes must therefore bring BaseBlocsList up to date itself.
  for (const auto& [box, name] : tapScopeBoxes())
    connect(box, &QCheckBox::clicked, this, [this] { updateBaseBlocList(BaseBlocsList); });
  for (QCheckBox* box : {ChkBoxNRMOC, ChkBoxNRMTC, ChkBoxNRGPRS})
    connect(box, &QCheckBox::clicked, this, [this] { updateBaseBlocList(BaseBlocsList); });

  // The action code is read at the moment of the click, so the run uses whatever action the
  // session holds then, not the one from when the wizard was built.
  connect(BtnRun, &QPushButton::clicked, this,
          [this] { RunSearch(session.NodeContext.ActionCode); });
  auto closeToSearchTab = [this] {
    // The main window's message area turns to its search tab.
    emit session.events().showMessagePage(MessagePage::SearchResults);
    // done is called directly instead of reject. This way out passes by ContinueSearch: no
    // question about a running search is asked, and savedPage and newRequest keep their values.
    // doFormCloseQuery still runs, as done calls it.
    done(QDialog::Rejected);
  };
  connect(BtnClose, &QPushButton::clicked, this, closeToSearchTab);
  connect(Button1, &QPushButton::clicked, this, closeToSearchTab);
  connect(tmrSearchResult, &QTimer::timeout, this, [this] { displaySearchResult(); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(BtnNewSearch, &QPushButton::clicked, this, [this] { BtnNewSearchClick(); });
  connect(BtnDisplayElement, &QPushButton::clicked, this, [this] { BtnDisplayElementClick(); });
  connect(BtnAddDeleteContext, &QPushButton::clicked, this,
          [this] { session.view().showAddDeleteList(); });
  connect(LbViewDetails, &QPushButton::clicked, this, [this] { LbViewDetailsClick(); });
  connect(LbDisplayFile, &QPushButton::clicked, this, [this] { DBGridSearchResultDblClick(); });
  connect(LbViewNodeDetails, &QPushButton::clicked, this, [this] { LbViewNodeDetailsClick(); });
  connect(DBGridSearchResult, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (resultCountGrid_) resultCountGrid_->moveToRow(row);
  });
  // The cursor is put on the clicked row before the file is shown, because the handler takes no
  // row and has to rely on the current record.
  connect(DBGridSearchResult, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (resultCountGrid_) resultCountGrid_->moveToRow(row);
    DBGridSearchResultDblClick();
  });
  connect(DBGModifSummary, &QTableView::clicked, this, [this](const QModelIndex& cell) {
    modifSummaryModel_->moveToRow(cell.row());
    showModifSummaryRow();
  });
  connect(DBGModifSummary, &QTableView::doubleClicked, this, [this](const QModelIndex& cell) {
    modifSummaryModel_->moveToRow(cell.row());
    LbViewNodeDetailsClick();
  });

  // Both grids show the same AddDeleteNodes rows, one on the Add tab and one on step 3, so they
  // share their handlers. The grid's pointer is captured to pick the wrapper that belongs to it.
  for (QTableWidget* grid : {DBGFIeld, DBGrid2}) {
    connect(grid, &QTableWidget::cellClicked, this, [this, grid](int row, int) {
      (grid == DBGFIeld ? addGrid_ : addSummaryGrid_)->moveToRow(row);
      DBGFIeldMouseUp();
    });
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int, int, int, int previousColumn) {
              // Qt reports -1 as the previous column when no cell was current before. Entering the
              // grid for the first time is thus not taken for leaving a column.
              if (previousColumn >= 0) DBGFIeldColExit();
            });
  }
  // The cursor must stand on the edited row before DBGFIeldColExit runs, because that handler is
  // not told which row changed. The signal also comes when a program fills cells, which is why
  // refreshResultGrids blocks it.
  connect(DBGFIeld, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (addGrid_) addGrid_->moveToRow(item->row());
    DBGFIeldColExit();
  });
  // textActivated comes when the user picks a line, not when the list is filled or set by the
  // program, so loading the history does not start a request.
  connect(CbLastSearch, &QComboBox::textActivated, this, [this] { CbLastSearchChange(); });
}

// ---- pages -------------------------------------------------------------------------

void TFSearchWizard::showPage(int index) {
  // An index outside the pages is ignored. The value is used below for the route map's line and
  // for pageNextEnabled_, and neither would bear a wrong one.
  if (index < 0 || index > ChangesPage) return;
  JvSearchWizard->setCurrentIndex(index);
  // Setting the row does not send itemClicked, so the route map's handler does not call back into
  // showPage.
  JvWizardRouteMapList1->setCurrentRow(index);
  // The header is taken from the route map and not from kPages, so it follows the caption that
  // SetWizardPageCaption has put there for the current tab.
  LbHeaderTitle->setText(JvWizardRouteMapList1->item(index)->text());
  BtnBack->setVisible(index != ChangesPage || true);
  BtnBack->setEnabled(index > WelcomePage);
  BtnNext->setVisible(index != ChangesPage);
  // Next is one button for the whole wizard, so its state is fetched for the page now shown. A
  // page may have been enabled or disabled while another one was on view.
  BtnNext->setEnabled(pageNextEnabled_[index]);
  BtnFinish->setVisible(index == ChangesPage);
  BtnCancel->setVisible(index != ChangesPage);
  // Enter goes on to the next page, and on the last one finishes.
  BtnNext->setDefault(index != ChangesPage);
  BtnFinish->setDefault(index == ChangesPage);
  // The entry steps come last, when the page is already current, because they refill its grids and
  // adjust its headings.
  if (index == ResultPage) JvWizardInteriorPage3EnterPage();
  if (index == ChangesPage) JvWizardInteriorPage4EnterPage();
}

int TFSearchWizard::activePage() const { return JvSearchWizard->currentIndex(); }

void TFSearchWizard::setNextEnabled(int page, bool enabled) {
  if (page < 0 || page > ChangesPage) return;
  // The state is stored even when another page is shown, and the button is touched just for the
  // page on view. When validateValue refuses a value on step 1, Next for step 3 is noted as off
  // while step 1 keeps its own state.
  pageNextEnabled_[page] = enabled;
  if (activePage() == page) BtnNext->setEnabled(enabled);
}

// The range is tested first, so a wrong page number gives false and is never used as an index.
bool TFSearchWizard::nextEnabled(int page) const {
  return page >= 0 && page <= ChangesPage && pageNextEnabled_[page];
}

void TFSearchWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow runs at every show, not just the first. The reinitialise flag tells it whether to
  // start afresh or to go on where the user left.
  FormShow();
}

// Cancel, Escape and the title bar's close (whose close event rejects the
// dialog) take one way out: ContinueSearch.
void TFSearchWizard::reject() { ContinueSearch(); }

// Every close, whatever button made it, clears what a fresh request must not inherit.
void TFSearchWizard::done(int result) {
  // The fields are cleared while the dialog is still open, before the base class hides it and ends
  // it. The call has an effect just when newRequest is set.
  doFormCloseQuery();
  QDialog::done(result);
}

// One group is shown and the other hidden in the same step, since they share a place. For a file
// kind other than these two, the groups stay as they were.
void TFSearchWizard::enableNodeScope(FileKind fileKind) {
  if (fileKind == FileKind::Nrtrde) {
    GBoxNRSearchScope->show();
    GBoxTAPSeacrchScope->hide();
  } else if (fileKind == FileKind::Tap) {
    GBoxTAPSeacrchScope->show();
    GBoxNRSearchScope->hide();
  }
}

void TFSearchWizard::FormShow() {
  guarded("TFSearchWizard.FormShow", [&] {
    UShared::DisplayActionState(session, "", 0);
    const FileKind kind = session.values.CurrentFileType;
    enableNodeScope(kind);
    // A fresh start refills the field and operator lists and opens step 1. Otherwise the wizard
    // keeps its page and inputs, and the displayed file is set again from the session's current
    // file id and name.
    if (reinitialise) {
      UUtils::FillFieldCombo(session, "ALL", 0, CbSearchField);
      UUtils::FillFieldCombo(session, "ALL", 0, CBDeleteField);
      for (QComboBox* op : {CbReplaceOper, CBDeleteOper}) {
        // Clearing the list also clears the typed text, and adding items would then select the
        // first operator. The text is saved before and put back after, so the refill does not
        // change the user's operator.
        const QString kept = op->currentText();
        op->clear();
        op->addItems(searchOperatorItems());
        op->setCurrentText(kept);
      }
      EdSearchOperand2->setEnabled(false);
      lbValueand2->setEnabled(false);
      FillSearchHistoryCombo();
      CBoxRecalAuditCtrl->setText(kind == FileKind::Nrtrde ? "Recalculate CED Count"
                                                           : "Recalculate Audit Control");
      showPage(RequestPage);
    } else if (session.DMTAP) {
      setFileAsCurrentDisplayed(session.DMTAP->SearchResult, session.results.CurrentFileID,
                                session.values.CurrentFileName);
    }
    // This is a reference, so anything written to the session's node context by the calls below is
    // seen when c.BaseBloc is read further down.
    UAPPTypes::TNodeContext& c = session.NodeContext;
    const std::string container = kind == FileKind::Nrtrde ? "callEvents" : "callEventDetails";
    // The selected node supplies search values when it is an ordinary one. The outer containers
    // are left out: "callEvents" for NRTRDE, "callEventDetails" for other kinds, and
    // "transferBatch" and "DataInterChange" for both. Without a tree, a selected item or a target
    // name, the inputs stay as they are.
    if (c.Treeview && c.Treeview->currentItem() && !c.TargetNodeName.empty() &&
        c.TargetNodeName != container && c.TargetNodeName != "transferBatch" &&
        c.TargetNodeName != "DataInterChange")
      UUtils::initSearchParam(session, c, c.Treeview->currentItem()->text(0).toStdString());
    SetWizardPageCaption();
    // An exception in the steps above skips this line, so a fresh start that broke off is tried
    // again at the next show. After a complete one, later shows resume until the flag is set
    // again.
    reinitialise = false;
    preselectSearchBaseBloc(kind, c.BaseBloc);
    refreshResultGrids();
  });
}

void TFSearchWizard::SetWizardPageCaption() {
  guarded("USearchWizard.SetWizardPageCaption", [&] {
    // The box is locked first and unlocked in the Add branch, so a move from Add to another tab
    // needs no branch of its own.
    CBoxAddWhereMissing->setEnabled(false);
    BtnRun->setEnabled(true);
    QWidget* tab = PcltSearch->currentWidget();
    std::string title = "Step 1: Enter the text to search for";
    if (tab == TabSheetAdd) {
      DisplayAddTree();
      CBoxAddWhereMissing->setEnabled(true);
      title = "Step 1: Select the Child Node to Add";
    } else if (tab == TabSheetDelete) {
      title = "Step 1: Select the Node to Delete";
    }
    // The caption goes into the route map whatever page is shown, and showPage reads it from there
    // later. The header changes now just when step 1 is on view; otherwise it would name the wrong
    // page.
    JvWizardRouteMapList1->item(RequestPage)->setText(q(title));
    if (activePage() == RequestPage) LbHeaderTitle->setText(q(title));
    setSearchOptions(PcltSearch->currentIndex());
    LbSearchStatus->clear();
  });
}

void TFSearchWizard::GetSearchParams(const std::string& action, std::string& fieldName,
                                     std::string& op, std::string& operand1, std::string& operand2,
                                     std::string& replaceWith) {
  // On the Add tab neither branch applies and the arguments come back unchanged, so the caller's
  // starting values count there.
  QWidget* tab = PcltSearch->currentWidget();
  if (tab == TabSheetSearch) {
    fieldName = fieldText(CbSearchField);
    op = fieldText(CbReplaceOper);
    operand1 = fieldText(EdSearchOperand1);
    operand2 = fieldText(EdSearchOperand2);
    // The replacement is handed out for an update alone. With a plain search, text left in the
    // replace field does not reach the request.
    replaceWith = action == modes::kUpdate ? fieldText(LbEdReplaceNewVal) : std::string();
  } else if (tab == TabSheetDelete) {
    fieldName = fieldText(CBDeleteField);
    op = fieldText(CBDeleteOper);
    operand1 = fieldText(EdDeleteOperand1);
    operand2 = fieldText(EdDeleteOperand2);
    replaceWith.clear();
  }
}

// A stored request is written to the Search and the Delete tab alike, so it is there whichever of
// the two the user opens. The Add tab is not touched.
void TFSearchWizard::DisplaySearchParams(const std::string& fieldName, const std::string& op,
                                         const std::string& operand1, const std::string& operand2,
                                         const std::string& replaceWith) {
  CbSearchField->setCurrentText(q(fieldName));
  CbReplaceOper->setCurrentText(q(op));
  EdSearchOperand1->setText(q(operand1));
  const bool between = op == "BETWEEN";
  // The operator box sends no signal when its text does not change, so the second operand is
  // switched here as well. Its text is dropped unless the operator is BETWEEN: with "=" and
  // operands "5" and "9", the Search tab shows just "5".
  EdSearchOperand2->setEnabled(between);
  lbValueand2->setEnabled(between);
  EdSearchOperand2->setText(between ? q(operand2) : QString());
  LbEdReplaceNewVal->setText(q(replaceWith));
  CBDeleteField->setCurrentText(q(fieldName));
  CBDeleteOper->setCurrentText(q(op));
  EdDeleteOperand1->setText(q(operand1));
  EdDeleteOperand2->setText(q(operand2));
}

bool TFSearchWizard::validOperands(const std::string& action) {
  return guarded("USearchWizard.validOperands", false, [&]() -> bool {
    // Other actions, such as adding a node, have no operator or operands to check and pass at
    // once.
    if (action != modes::kSearch && action != modes::kUpdate && action != modes::kDelete)
      return true;
    // The action and not the current tab decides which set of fields is read: the Delete tab's for
    // a delete, the Search tab's for a search or an update.
    const bool del = action == modes::kDelete;
    const std::string op = qv::trim(fieldText(del ? CBDeleteOper : CbReplaceOper));
    const std::string o1 = qv::trim(fieldText(del ? EdDeleteOperand1 : EdSearchOperand1));
    const std::string o2 = qv::trim(fieldText(del ? EdDeleteOperand2 : EdSearchOperand2));
    std::string message;
    if (op.empty()) message = "Invalid Search operator";
    else if (o1.empty() && !o2.empty()) message = "Invalid Search value";
    if (message.empty()) {
      // An operand the element cannot hold would find nothing or, as a
      // replacement, write what the encoder refuses: refused before any file is touched.
      const std::string field = qv::trim(fieldText(del ? CBDeleteField : CbSearchField));
      message = USearchWizard::operandRefusal(session, field, op, o1, o2);
    }
    if (message.empty()) return true;
    showFilesMessage(session, message);
    return false;
  });
}

bool TFSearchWizard::validateValue(const std::string& fieldName, const std::string& value) {
  return guarded("TFSearchWizard.validateValue", false, [&]() -> bool {
    // Next on step 3 is enabled first and taken back on a refusal, so a corrected value also lifts
    // the lock that an earlier bad one had set.
    setNextEnabled(ResultPage, true);
    std::string message = USearchWizard::characterRefusal(fieldName, value);
    // The character check goes first and its message wins. The value is compared with what the
    // field can hold just when its characters have passed.
    if (message.empty()) message = USearchWizard::valueRefusal(session, fieldName, value);
    if (message.empty()) return true;
    showFilesMessage(session, message);
    setNextEnabled(ResultPage, false);
    return false;
  });
}

bool TFSearchWizard::JvWizardInteriorPage1NextButtonClick() {
  return guarded("TFSearchWizard.JvWizardInteriorPage1NextButtonClick", false, [&]() -> bool {
    // The checks run from the operands to the replacement, and the first refusal keeps the user on
    // step 1. The test for an update below uses the action as it stands after checkReplaceRequest.
    std::string action = session.NodeContext.ActionCode;
    if (!validOperands(action)) return false;
    if (!checkReplaceRequest(action)) return false;
    // The replacement is a value the element must hold too.
    if (action == modes::kUpdate &&
        !validateValue(fieldText(CbSearchField), qv::trim(fieldText(LbEdReplaceNewVal))))
      return false;
    return true;
  });
}

void TFSearchWizard::JvWizardInteriorPage3EnterPage() {
  guarded("TFSearchWizard.JvWizardInteriorPage3EnterPage", [&] {
    const bool search = PcltSearch->currentWidget() == TabSheetSearch;
    // The node summary belongs to adding and deleting. In those cases the "search for" and
    // "replace with" fields are hidden, as there is no such pair to show.
    GBoxSelectNodeSummary->setVisible(!search);
    if (search) return;
    LbEdSearchFor->hide();
    LbEdReplaceNewVal_Result->hide();
    const bool add = PcltSearch->currentWidget() == TabSheetAdd;
    const char* title = add ? "Node to Add" : "Node to Delete";
    // Before the grids exist the column number is -1, for which Qt returns no header item, and the
    // heading is skipped. The grid is built with the headings "Field to Add" and "Enter Value",
    // which suit typing on the Add tab but not a result.
    if (QTableWidgetItem* h = DBGrid2->horizontalHeaderItem(
            addSummaryGrid_ ? addSummaryGrid_->columnOf("FieldName") : -1))
      h->setText(title);
    if (QTableWidgetItem* h = DBGrid2->horizontalHeaderItem(
            addSummaryGrid_ ? addSummaryGrid_->columnOf("Value") : -1))
      h->setText("Value");
  });
}

void TFSearchWizard::JvWizardInteriorPage4EnterPage() {
  // The refresh comes first because it opens ModifSummary if it is closed; the test for the link
  // would otherwise see an inactive table and switch it off.
  refreshResultGrids();
  LbViewNodeDetails->setEnabled(session.DMTAP && session.DMTAP->ModifSummary.active() &&
                                !session.DMTAP->ModifSummary.isEmpty());
  showModifSummaryRow();
}

void TFSearchWizard::refreshResultGrids() {
  guarded("TFSearchWizard.refreshResultGrids", [&] {
    if (!session.DMTAP) return;
    // The three wrappers are made together on the first call with a DMTAP, so testing one of them
    // is enough. Later calls just refresh them.
    if (!resultCountGrid_) {
      resultCountGrid_ = std::make_unique<DBGrid>(
          DBGridSearchResult, &resultCountSource_,
          std::vector<DBGridColumn>{{"FileID"}, {"Filename"}, {"ResultCount", "Count"}});
      // This wrapper and the next read the same source with different column orders. The Add tab
      // starts with the host node, while the summary of step 3 starts with the field, so a column
      // number of one grid must not be used on the other; columnOf gives the right one.
      addGrid_ = std::make_unique<DBGrid>(
          DBGFIeld, &addDeleteSource_,
          std::vector<DBGridColumn>{
              {"HostName", "Host Node"}, {"FieldName", "Field to Add"}, {"Value", "Enter Value"}});
      addSummaryGrid_ = std::make_unique<DBGrid>(
          DBGrid2, &addDeleteSource_,
          std::vector<DBGridColumn>{
              {"FieldName", "Field to Add"}, {"Value", "Enter Value"}, {"HostName", "HostNode"}});
      // The value of a chosen field is typed into its cell (a double click, F2 or typing).
      DBGFIeld->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    }
    for (ClientDataSet* t : {&session.DMTAP->ResultCount, &session.DMTAP->AddDeleteNodes,
                             &session.DMTAP->ModifSummary})
      if (!t->active()) t->open();
    // Filling cells and changing their flags both send itemChanged, which would move the cursor
    // and run DBGFIeldColExit as if the user had typed. The blocker lasts to the end of this
    // block, so it covers the flag loop below too.
    const QSignalBlocker quiet(DBGFIeld);
    for (DBGrid* g : {resultCountGrid_.get(), addGrid_.get(), addSummaryGrid_.get()}) g->refresh();
    modifSummaryModel_->refresh();
    // Only the values are typed in; the host and field come from the tree.
    for (int r = 0; r < DBGFIeld->rowCount(); ++r)
      for (int c = 0; c < DBGFIeld->columnCount(); ++c)
        if (QTableWidgetItem* item = DBGFIeld->item(r, c))
          if (c != addGrid_->columnOf("Value")) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  });
}

void TFSearchWizard::showModifSummaryRow() {
  ClientDataSet* rows = session.DMTAP ? &session.DMTAP->ModifSummary : nullptr;
  // The table may be missing, closed or empty. The fields are read just when a record exists;
  // otherwise each box is set to empty text, so details of an earlier change do not linger.
  const bool any = rows && rows->active() && !rows->isEmpty();
  auto value = [&](const char* field) {
    return any ? q(rows->fieldByName(field).asString()) : QString();
  };
  DBEdField->setText(value("Field"));
  DBEdFieldIndex->setText(value("FieldIndex"));
  DBEdParent->setText(value("Parent"));
  DBEdParentIndex->setText(value("ParentIndex"));
  DBEdPrevValue->setText(value("PrevValue"));
  DBEdNewValue->setText(value("NewValue"));
}

// ---- leaving -----------------------------------------------------------------------

bool TFSearchWizard::ContinueSearch() {
  // The result turns false when a step below throws. The dialog closes either way, through
  // QDialog::reject named in full: the wizard's own reject calls this method, and an unqualified
  // call would never end.
  bool ok = true;
  guarded(
      {.label = "TFSearchWizard.ContinueSearch", .after = [&](const std::string&) { ok = false; }},
      [&] {
        if (USearchWizard::IsBusy()) {
          // An answer other than Abort leaves the busy flag set. The dialog still closes, and the
          // search is not stopped from here.
          if (session.view().ask(Tone::Warning,
                                 "Search already in progress. Do you want to abort it ?",
                                 Button::Abort | Button::No) == Button::Abort) {
            USearchWizard::IsBusy() = false;
            BtnRun->setEnabled(true);
            // The run had gone over every file and its results were still to be
            // shown: Abort stopped nothing, and the user hears what stands.
            if (!runGoing) tellRunAlreadyEnded();
          }
        }
        savedPage = activePage();
        // This is settled before the dialog closes, because closing leads to done and
        // doFormCloseQuery, which reads it. Leaving from the welcome page or step 1 with the
        // action unchanged counts as a new request; leaving from step 3 does not, so the node
        // fields are kept for the return.
        newRequest = session.NodeContext.ActionCode == lastAction &&
                     (activePage() == WelcomePage || activePage() == RequestPage);
      });
  // The form closes whatever went wrong above.
  QDialog::reject();
  return ok;
}

void TFSearchWizard::tellRunAlreadyEnded() {
  // The ending follows the count: 1 gives " in 1 file", and 0 or 3 give " in 0 files" and " in 3
  // files".
  const std::string where =
      " in " + std::to_string(filesResultCount) + (filesResultCount == 1 ? " file" : " files");
  const std::string text =
      runAction == modes::kSearch
          ? "The search had already ended when Abort was answered: nothing was stopped. It "
            "found " +
                std::to_string(resultCount) + " records" + where + "."
          : "The run had already ended when Abort was answered: nothing was stopped. It changed " +
                std::to_string(resultCount) + (resultCount == 1 ? " value" : " values") + where +
                "; they stand, and Undo takes them back.";
  // The text goes to the message list as well as to the dialog, so it can still be read there
  // after the dialog is answered.
  AddToMessagesList(session, -1, -1, text, 0);
  session.view().ask(Tone::Information, text, Button::Ok);
}

void TFSearchWizard::doFormCloseQuery() {
  // Without a new request the fields stay, so reopening the wizard shows the same nodes. Names and
  // indexes of the Add and Delete tabs are cleared together; the operators, operands and
  // replacement are not touched here.
  if (!newRequest) return;
  for (QLineEdit* e : {LbEdParentParent, LbEdParent, LbEdTargetNode, LbEdNodeToAdd,
                       LbEdParentParentIdx, LbEdParentIdx, LbEdTargetNodeIdx, LbEdNodeToDelete,
                       LbEdNodeToDeleteHost, LbEdNodeToDeleteHostParent, LbEdToDeleteHostParentIdx,
                       LbEdToDeleteHostIdx, LbEdToDeleteIdx})
    e->clear();
}

void TFSearchWizard::BtnNewSearchClick() {
  guarded("TFSearchWizard.BtnNewSearchClick", [&] {
    // The flag has to be set before doFormCloseQuery, which does nothing without it. The search
    // threads are stopped before any inputs or rows are cleared.
    newRequest = true;
    stopSearchThreads();
    doFormCloseQuery();
    // A new Add request starts from another node, so its tree and chosen rows are emptied, the
    // grids are refreshed to show that, and the dialog closes. For Search and Delete the dialog
    // stays open and goes back to step 1.
    if (PcltSearch->currentWidget() == TabSheetAdd) {
      NodeSelectorTree->clear();
      if (session.DMTAP) UShared::emptyCDS(session.DMTAP->AddDeleteNodes);
      refreshResultGrids();
      done(QDialog::Rejected);
    } else {
      showPage(RequestPage);
    }
  });
}

void TFSearchWizard::BtnSaveClick() {
  guarded("TFSearchWizard.BtnSaveClick", [&] {
    // The export dialog offers the changed files and saves them; a search
    // that changed nothing leaves nothing to save, and the user is told so.
    TFExportFile* dialog = exportFileDialog();
    // Without an export dialog nothing happens. A result of 0 brings the message below; after any
    // other result this method adds nothing.
    if (dialog && dialog->SaveModifiedFiles() == 0)
      session.view().showMessage("No loaded file has unsaved changes: there is nothing to save.");
  });
}

void TFSearchWizard::HelpOptions() {
  guarded("TFSearchWizard.BtnHelpClick", [&] {
    const QWidget* tab = PcltSearch->currentWidget();
    // The help topic follows the current tab. Search has the same topic number as the welcome
    // page, 20009, while Add and Delete have their own.
    const int context = tab == TabSheetAdd ? 20010 : tab == TabSheetDelete ? 20011 : 20009;
    emit session.events().showGeneralHelp(context);
  });
}

}  // namespace qv::wb
