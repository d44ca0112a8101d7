// The main window's controls and menus: the tree pane, the info panel with
// the call-event grid and the field list, the call counts, the message pages
// and the status bar. Components carry their names so tests find them.
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/eventhook.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/menuentries.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {
namespace {

// The frame is created without a parent, so the caller has to put it in a layout or splitter. That
// gives it a parent, which then owns and deletes it.
QFrame* panel(const char* name) {
  auto* f = named(new QFrame, name);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// The user can select and copy the text but not type over it; setText from code still works. Like
// panel, it returns a widget without a parent, which the layout it is added to takes over.
QLineEdit* readOnlyBox(const char* name, int width) {
  auto* e = named(new QLineEdit, name);
  e->setReadOnly(true);
  // Fixed: a squeezed box would show only the end of its value ("3.12" as ".12").
  e->setFixedWidth(width);
  return e;
}

// A label that acts as a link.
QLabel* link(const char* name, const QString& caption, std::function<void()> clicked) {
  // The caption is placed inside HTML, so a "<" or "&" in it would be read as markup. The "#"
  // target leads nowhere: QLabel does not open links by itself unless told to, it just emits
  // linkActivated.
  auto* l = named(new QLabel("<a href=\"#\">" + caption + "</a>"), name);
  // The label is also the context object of the connection, so the lambda and its copy of the
  // callback go away with the label. The link target is dropped because the callback has no use
  // for it.
  QObject::connect(l, &QLabel::linkActivated, l, [clicked](const QString&) { clicked(); });
  return l;
}

// Puts a titled frame round one widget. The layout makes the content a child of the box, so
// deleting the box deletes the content too.
QGroupBox* group(const QString& title, QWidget* content) {
  auto* g = new QGroupBox(title);
  auto* l = new QHBoxLayout(g);
  l->addWidget(content);
  return g;
}

}  // namespace

// Builds the central area from top to bottom, then the status bar and the timers. The buttons come
// first, buildViews fills in the large panes, and the signals are connected last, when every
// sender exists.
void TFMain::buildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);

  BtnCloseMain = named(new QPushButton("Close", central), "BtnCloseMain");
  BtnDecodeFile = named(new QPushButton("Decode Files", central), "BtnDecodeFile");
  BtnTestForm = named(new QPushButton("Test Forms", central), "BtnTestForm");
  BtnTestForm->hide();
  BtnTestForm->setEnabled(false);
  BtnDrawTree = named(new QPushButton("Draw", central), "BtnDrawTree");
  btnRefreshTreeview = named(new QPushButton("Refresh", central), "btnRefreshTreeview");
  BtnDrawTree->hide();
  btnRefreshTreeview->hide();
  EdPleaseWait = named(new QLabel(central), "EdPleaseWait");
  EdPleaseWait->setFrameShape(QFrame::NoFrame);
  EdPleaseWait->setAlignment(Qt::AlignCenter);

  // Has to run before the lines below, because it creates JvOutlookSplitter1 and Panel8; adding
  // them earlier would hand the layout pointers that are not set yet.
  buildViews(central);
  outer->addWidget(EdPleaseWait);
  // Stretch 4 here against 2 for Panel8 shares spare height two to one. EdPleaseWait has no
  // stretch and keeps to the height it needs.
  outer->addWidget(JvOutlookSplitter1, 4);
  outer->addWidget(Panel8, 2);

  // These are minimum widths in pixels. Panel 0 alone gets a stretch factor below, so it takes the
  // spare width while panels 1 to 3 stay near 250, 150 and 50.
  int widths[4] = {400, 250, 150, 50};
  for (int i = 0; i < 4; ++i) {
    statusPanels[i] = named(new QLabel, ("StatusBarPanel" + std::to_string(i)).c_str());
    statusPanels[i]->setMinimumWidth(widths[i]);
    if (i == 1) statusPanels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(statusPanels[i], i == 0 ? 1 : 0);
  }
  statusBar()->setObjectName("StatusBar1");

  // The timers are only configured here, not started. The first two repeat, every 1 and 5 seconds,
  // until they are stopped.
  tmrFollowProcess = named(new QTimer(this), "tmrFollowProcess");
  tmrFollowProcess->setInterval(1000);
  tmrConvertProgress = named(new QTimer(this), "tmrConvertProgress");
  tmrConvertProgress->setInterval(5000);
  tmrDisplayData = named(new QTimer(this), "tmrDisplayData");
  tmrDisplayData->setInterval(100);
  // Fires once per start. Starting it again within the 100 ms restarts the wait, so a quick run of
  // starts ends in a single tmrDisplayDataTimer call.
  tmrDisplayData->setSingleShot(true);
  connect(tmrFollowProcess, &QTimer::timeout, this, [this] { tmrFollowProcessTimer(); });
  connect(tmrConvertProgress, &QTimer::timeout, this, [this] { tmrConvertProgressTimer(); });
  connect(tmrDisplayData, &QTimer::timeout, this, [this] { tmrDisplayDataTimer(); });
  connect(BtnDecodeFile, &QPushButton::clicked, this, [this] { BtnDecodeFileClick(); });
  connect(BtnDrawTree, &QPushButton::clicked, this, [this] { BtnDrawTreeClick(); });
  connect(btnRefreshTreeview, &QPushButton::clicked, this, [this] { btnRefreshTreeviewClick(); });
  // Shares its handler with the Exit entry of the File menu, so both ways out run the same code.
  connect(BtnCloseMain, &QPushButton::clicked, this, [this] { MExitClick(); });
}

// Most widgets here are created without a parent and get one when a layout or splitter takes them
// in. At the end two pieces are left for buildControls to place: JvOutlookSplitter1, which holds
// the tree and the right-hand side, and Panel8. The datasets in session.DMTAP must exist before
// this runs, since the grids take their addresses.
void TFMain::buildViews(QWidget* central) {
  // Left: the tree with the error counts under it.
  PTreeView = panel("PTreeView");
  auto* treeLayout = new QVBoxLayout(PTreeView);
  BERFileTree = named(new QTreeWidget, "BERFileTree");
  BERFileTree->setHeaderHidden(true);
  BERFileTree->setIndentation(19);
  // Without this a double-click or the edit key could open an in-place editor on a node; the
  // double-click is needed for BERFileTreeDblClick.
  BERFileTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BERFileTree->setStyleSheet("QTreeWidget { background: rgb(227, 227, 227); }");  // cl3DLight
  treeLayout->addWidget(BERFileTree);
  auto* counts = new QHBoxLayout;
  LbEdFatal = readOnlyBox("LbEdFatal", 70);
  LbEdSever = readOnlyBox("LbEdSever", 70);
  LbEdWarning = readOnlyBox("LbEdWarning", 70);
  // The first pair is written out in full because the list's element type is deduced from it; the
  // two braced entries then convert to that type.
  for (auto [label, box] :
       {std::pair{"Fatal", LbEdFatal}, {"Severe", LbEdSever}, {"Warning", LbEdWarning}}) {
    counts->addWidget(new QLabel(label));
    counts->addWidget(box);
  }
  counts->addStretch();
  treeLayout->addLayout(counts);

  // Right, top: the info panel.
  pInfo = panel("pInfo");
  auto* info = new QGridLayout(pInfo);
  EdFileType = readOnlyBox("EdFileType", 70);
  EdVers = readOnlyBox("EdVers", 70);
  EdFileID = readOnlyBox("EdFileID", 50);
  cbLoadedFiles = named(new QComboBox, "cbLoadedFiles");
  cbLoadedFiles->setMinimumWidth(260);
  cbLoadedFiles->setEditable(true);
  DBNavLoadedFiles = makeDBNavigator("DBNavLoadedFiles",
                                     [this](const std::string& b) { DBNavLoadedFilesClick(b); });
  LbGoto = named(new QLabel("Go to CEDID:"), "LbGoto");
  // The validator below also accepts an empty box and sets no limit on the number of digits, so
  // code that reads the box has to cope with no text and with numbers too large for an int.
  EdGoto = named(new QLineEdit, "EdGoto");
  EdGoto->setMaximumWidth(100);
  // Digits and backspace only.
  EdGoto->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EdGoto));
  DBNavCED = makeDBNavigator("DBNavCED", [this](const std::string& b) { DBNavCEDClick(b); });
  info->addWidget(new QLabel("Type"), 0, 0);
  info->addWidget(EdFileType, 0, 1);
  info->addWidget(new QLabel("Release"), 0, 2);
  info->addWidget(EdVers, 0, 3);
  info->addWidget(new QLabel("ID"), 0, 4);
  info->addWidget(EdFileID, 0, 5);
  info->addWidget(cbLoadedFiles, 0, 6);
  info->addWidget(DBNavLoadedFiles, 0, 7);
  info->addWidget(LbGoto, 1, 0, 1, 2);
  info->addWidget(EdGoto, 1, 2, 1, 2);
  info->addWidget(DBNavCED, 1, 4, 1, 4);
  // Column 8 holds no widget. It soaks up the spare width, so the controls in columns 0 to 7 stay
  // together on the left.
  info->setColumnStretch(8, 1);
  // The activated signal comes from a choice made by the user, not from setCurrentIndex in code,
  // so filling or moving the list from code does not run cbLoadedFilesSelect.
  connect(cbLoadedFiles, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { cbLoadedFilesSelect(); });
  // The box is editable, so a typed entry may be left without picking from the list; losing the
  // focus is the moment to deal with it. Returning false lets the combo box process the event as
  // well.
  hookEvents(cbLoadedFiles, [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) cbLoadedFilesExit();
    return false;
  });
  // Typing 25 and Enter sends three key presses: the two digits return false and reach the box,
  // the third calls EdGotoKeyDown with 13, the code of the Enter key, and stops there. Key_Enter
  // is the one on the keypad. Leaving the box by mouse or Tab goes to EdGotoExit instead.
  hookEvents(EdGoto, [this](QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EdGotoKeyDown(13);
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      EdGotoExit();
    }
    return false;
  });

  // Right, middle: the call-event grid or the field list, and the counts.
  Panel1 = panel("Panel1");
  auto* gridLayout = new QVBoxLayout(Panel1);
  DBGridCED = named(new QTableWidget, "DBGridCED");
  ListValueDBGrid = named(new QTableWidget, "ListValueDBGrid");
  // Both tables sit in the same layout, and a hidden widget takes no room there, so the call-event
  // grid gets the whole space until the field list is shown.
  ListValueDBGrid->hide();
  gridLayout->addWidget(DBGridCED);
  gridLayout->addWidget(ListValueDBGrid);

  Panel7 = panel("Panel7");
  auto* tapCounts = new QGridLayout(Panel7);
  struct Box {
    // Address of the member pointer, not the pointer itself: the members are still unset when the
    // table is written, and the loop below stores each new box through it.
    QLineEdit** box;
    const char* name;
    const char* label;
  };
  const Box boxes[] = {
      {&EdMOC, "EdMOC", "MOC :"},           {&EdMTC, "EdMTC", "MTC :"},
      {&EdGPRS, "EdGPRS", "GPRS :"},        {&EdSSE, "EdSSE", "SSE :"},
      {&EdSCU, "EdSCU", "SCU :"},           {&EdVAS, "EdVAS", "VAS :"},
      {&EdCONT, "EdCONT", "CONT :"},        {&EdLOCS, "EdLOCS", "LOCS :"},
      {&EdMSESS, "EdMSESS", "MSESS :"},     {&EdMSG, "EdMSG", "MSG :"},
      {&EdTotalCED, "EdTotalCED", "CED :"}, {&EdLoadedFiles, "EdLoadedFiles", "Files :"}};
  int at = 0;
  // Six label and box pairs go in a row, each pair taking two grid columns. EdLOCS is at 7: row 7
  // / 6 = 1, label in column (7 % 6) * 2 = 2, box in column 3. The twelve entries fill rows 0 and
  // 1; a thirteenth would land in row 2, where LbTAPFileName spans all twelve columns.
  for (const Box& b : boxes) {
    *b.box = readOnlyBox(b.name, 70);
    tapCounts->addWidget(new QLabel(b.label), at / 6, (at % 6) * 2);
    tapCounts->addWidget(*b.box, at / 6, (at % 6) * 2 + 1);
    ++at;
  }
  LbTAPFileName = named(new QLabel, "LbTAPFileName");
  tapCounts->addWidget(LbTAPFileName, 2, 0, 1, 12);
  Panel12 = panel("Panel12");
  auto* nrtCounts = new QHBoxLayout(Panel12);
  LbEdMOC = named(new QLabel("   MOC"), "LbEdMOC");
  LbEdMTC = named(new QLabel("   MTC"), "LbEdMTC");
  LbEdGPRS = named(new QLabel("  GPRS"), "LbEdGPRS");
  LbNRTFileName = named(new QLabel, "LbNRTFileName");
  for (QLabel* l : {LbEdMOC, LbEdMTC, LbEdGPRS, LbNRTFileName}) nrtCounts->addWidget(l);
  // Hidden from the start, so only the counts of Panel7 show under the grid until Panel12 is
  // shown.
  Panel12->hide();
  gridLayout->addWidget(Panel7);
  gridLayout->addWidget(Panel12);

  // Bottom: the message pages.
  Panel8 = panel("Panel8");
  auto* bottom = new QHBoxLayout(Panel8);
  pCtlMsg = named(new QTabWidget, "pCtlMsg");
  TsGnlMsg = named(new QWidget, "TsGnlMsg");
  auto* msgLayout = new QVBoxLayout(TsGnlMsg);
  DBGMonitMsg = named(new QTableWidget, "DBGMonitMsg");
  msgLayout->addWidget(DBGMonitMsg);
  pCtlMsg->addTab(TsGnlMsg, "General");

  TSSearch = named(new QWidget, "TSSearch");
  auto* search = new QHBoxLayout(TSSearch);
  LbViewDetails = link("LbViewDetails", "View Details", [this] { LbViewDetailsClick(); });
  LbSearchDetails = link("LbSearchDetails", "Search Wizard", [this] { LbSearchDetailsClick(); });
  LbSearchResultCount = named(new QLabel, "LbSearchResultCount");
  DBNavigRep = makeDBNavigator("DBNavigRep", [this](const std::string& b) { DBNavigRepClick(b); });
  DBNavigator1 =
      makeDBNavigator("DBNavigator1", [this](const std::string& b) { DBNavigator1Click(b); });
  search->addWidget(LbViewDetails);
  search->addWidget(LbSearchDetails);
  search->addWidget(LbSearchResultCount);
  search->addWidget(group("Next Result Field", DBNavigRep));
  search->addWidget(group("Next Result  File", DBNavigator1));
  search->addStretch();
  pCtlMsg->addTab(TSSearch, "Search Result");

  TsValidation = named(new QWidget, "TsValidation");
  auto* validation = new QVBoxLayout(TsValidation);
  auto* validationBar = new QHBoxLayout;
  LbNodeErrorCount = named(new QLabel, "LbNodeErrorCount");
  LbErrorList = link("LbErrorList", "Error List", [this] { LbErrorListClick(); });
  DBNavNodeErr =
      makeDBNavigator("DBNavNodeErr", [this](const std::string& b) { DBNavNodeErrClick(b); });
  DBNavFileErr =
      makeDBNavigator("DBNavFileErr", [this](const std::string& b) { DBNavFileErrClick(b); });
  DBNavFileErr->setToolTip("Go to next file having errors");
  validationBar->addWidget(LbNodeErrorCount);
  validationBar->addWidget(LbErrorList);
  validationBar->addWidget(group("  Next Errorneous Node  ", DBNavNodeErr));
  validationBar->addWidget(group("  Next Errorneous  File  ", DBNavFileErr));
  validationBar->addStretch();
  DBGridErrors = named(new QTableWidget, "DBGridErrors");
  validation->addLayout(validationBar);
  validation->addWidget(DBGridErrors);
  pCtlMsg->addTab(TsValidation, "Validation");
  TabSheet1 = named(new QWidget, "TabSheet1");
  pCtlMsg->addTab(TabSheet1, "Log");
  // The tab stays visible but cannot be selected. Its index is looked up from the page, so adding
  // or moving tabs does not disable the wrong one.
  pCtlMsg->setTabEnabled(pCtlMsg->indexOf(TabSheet1), false);
  bottom->addWidget(pCtlMsg);

  JvOutlookSplitter2 = named(new QSplitter(Qt::Vertical), "JvOutlookSplitter2");
  JvOutlookSplitter2->addWidget(pInfo);
  JvOutlookSplitter2->addWidget(Panel1);
  // Panel1 takes the extra height when the window grows; pInfo, with factor 0, keeps its own.
  JvOutlookSplitter2->setStretchFactor(1, 1);
  JvOutlookSplitter1 = named(new QSplitter(Qt::Horizontal), "JvOutlookSplitter1");
  JvOutlookSplitter1->addWidget(PTreeView);
  JvOutlookSplitter1->addWidget(JvOutlookSplitter2);
  JvOutlookSplitter1->setStretchFactor(0, 2);
  JvOutlookSplitter1->setStretchFactor(1, 3);
  (void)central;
  // An explicit hide() outlasts the showing of the window or of a parent. BERFileTree lies inside
  // PTreeView and DBGridCED inside Panel1, so showing the outer panel alone leaves the inner
  // widget hidden; each needs its own show. The casts give the list elements one common type.
  for (QWidget* w : {static_cast<QWidget*>(PTreeView), static_cast<QWidget*>(pInfo),
                     static_cast<QWidget*>(BERFileTree), static_cast<QWidget*>(DBGridCED),
                     static_cast<QWidget*>(Panel1), static_cast<QWidget*>(pCtlMsg)})
    w->hide();

  // The grids over their datasets.
  cedGrid_ = std::make_unique<DBGrid>(DBGridCED, &session.DMTAP->DSCEDData);
  fieldListGrid_ = std::make_unique<DBGrid>(
      ListValueDBGrid, &session.DMTAP->ListValueDS,
      std::vector<DBGridColumn>{{"status", "  ", 24, false, true, true},
                                {"Field", "Field", 220, false, false, true},
                                {"FieldValue", "FieldValue", 300, false, false, true}});
  errorGrid_ =
      std::make_unique<DBGrid>(DBGridErrors, &session.DMTAP->DSBERFileErrors,
                               std::vector<DBGridColumn>{{"Filename", "Filename", 200},
                                                         {"ErrorDesc", "Error Description", 600}});
  msgGrid_ = std::make_unique<DBGrid>(
      DBGMonitMsg, &session.DMTAP->DSMsgList,
      std::vector<DBGridColumn>{{"SeqNo", "SeqNo", 50, true, false, true},
                                {"Messages", "Messages", 900, false, false, true}});
  errorGrid_->setItemDecoration(shadeAlternateRow);
  msgGrid_->setItemDecoration(shadeAlternateRow);
  for (QTableWidget* g : {DBGridCED, ListValueDBGrid, DBGridErrors, DBGMonitMsg}) {
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // The last column fills whatever width is left, so the widths given above for columns such as
    // ErrorDesc and Messages do not hold exactly.
    g->horizontalHeader()->setStretchLastSection(true);
  }

  // Handlers that need the mouse or the key.
  hookTreeMouse(
      BERFileTree->viewport(), [this](const QPoint& p) { BERFileTreeClick(p); },
      [this](const QPoint& p) { BERFileTreeMouseDown(p, Qt::RightButton); },
      [this](const QPoint& p) { BERFileTreeDblClick(p); });
  hookHelpKey(BERFileTree, [this] { BERFileTreeKeyDown(112); });
  connect(ListValueDBGrid, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { ListValueDBGridDblClick(); });
  hookEvents(ListValueDBGrid->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      // Below the last row rowAt gives -1, so ListValueDBGridMouseUp can be called without a valid
      // row. The y position is relative to the viewport, as rowAt expects.
      int row = ListValueDBGrid->rowAt(m->pos().y());
      ListValueDBGridMouseUp(row, m->button(), m->globalPosition().toPoint());
    }
    return false;
  });
  connect(DBGridCED, &QTableWidget::cellClicked, this,
          [this](int row, int) { DBGridCEDCellClick(row); });
  // The row is not needed: the first click of a double-click has already sent cellClicked, so
  // DBGridCEDCellClick has run for that row by then.
  connect(DBGridCED, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { BtnCEDDetailClick(); });
  hookEvents(DBGridCED->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      DBGridCEDMouseUp(m->button(), m->globalPosition().toPoint());
    }
    return false;
  });
  hookHelpKey(DBGridCED, [this] { DBGridCEDKeyDown(112); });
  // Ctrl+End and Ctrl+Home reach the file's last and first call event, not
  // only those of the page the grid holds.
  hookEvents(DBGridCED, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    // The modifiers must be Ctrl and nothing else, so Ctrl+Shift+End still goes to the table. When
    // the keys do match, returning true keeps the table from making its own jump within the page.
    if (key->modifiers() != Qt::ControlModifier ||
        (key->key() != Qt::Key_End && key->key() != Qt::Key_Home))
      return false;
    showEdgeCallEvent(key->key() == Qt::Key_End);
    return true;
  });
  connect(DBGridErrors, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // DBGridErrorsDblClick takes no row, so the grid has to be moved to the clicked one first. The
    // click handler below keeps the same order.
    errorGrid_->moveToRow(row);
    DBGridErrorsDblClick();
  });
  connect(DBGridErrors, &QTableWidget::cellClicked, this, [this](int row, int) {
    errorGrid_->moveToRow(row);
    DBGridErrorsMouseUp();
  });
  connect(DBGMonitMsg, &QTableWidget::cellClicked, this,
          [this](int row, int) { msgGrid_->moveToRow(row); });

  // Pop-up menus; none pops up by itself.
  buildTreeMenu();
  CEDPopupMenu = named(new QMenu(this), "CEDPopupMenu");
  MCEDTree = CEDPopupMenu->addAction("Show Details");
  MCEDTree->setObjectName("MCEDTree");
  connect(MCEDTree, &QAction::triggered, this, [this] { MCEDTreeClick(); });
  MsgMenu = named(new QMenu(this), "MsgMenu");
  MExportMsg = MsgMenu->addAction("Export");
  MExportMsg->setObjectName("MExportMsg");
  connect(MExportMsg, &QAction::triggered, this, [this] { MExportMsgClick(); });
}

// The empty entries set the edit, add and delete pairs apart. Each entry gives the object name,
// the caption and the handler, in that order.
void TFMain::buildTreeMenu() {
  TreeNodeMenu = named(new QMenu(this), "TreeNodeMenu");
  addMenuEntries(TreeNodeMenu,
                 {{"MEditSingle", "Edit Single", [this] { MEditSingleClick(); }},
                  {"MEditMultiple", "Edit Multiple", [this] { MEditMultipleClick(); }},
                  {},
                  {"MAddSing", "Add Single", [this] { MAddSingClick(); }},
                  {"MAddMultiple", "Add Multiple", [this] { MAddMultipleClick(); }},
                  {},
                  {"MDelSing", "Delete Single", [this] { MDelSingClick(); }},
                  {"MDeleteMultiple", "Delete Multiple", [this] { MDeleteMultipleClick(); }}});
}

// Creates each action through one local helper, then sets the shortcuts, and finally builds the
// toolbar from actions of its own. Menu and toolbar entries with the same purpose share a handler
// at most, never the action object.
void TFMain::buildMenus() {
  auto action = [this](QMenu* menu, const char* name, const QString& caption,
                       void (TFMain::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // A null handler leaves the action unconnected, so its signal can be wired elsewhere, as is
    // done for Button1 below. The lambda drops the checked flag that triggered sends, which the
    // handlers do not take.
    if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  QMenu* file = named(menuBar()->addMenu("&File"), "MFile");
  // Kept in a local because it is needed again only for the shortcut below. The toolbar's
  // BtnLoadFile runs the same handler but gets no key: Qt treats a key shared by two active
  // actions as ambiguous and triggers neither.
  QAction* load = action(file, "MLoad", "&Load Files", &TFMain::BtnLoadFileClick);
  MSave = action(file, "MSave", "Save", nullptr);  // MSaveClick, wired with the editing commands
  MSaveAs = action(file, "MSaveAs", "Save as", &TFMain::MSaveAsClick);
  MCloseFile = action(file, "MCloseFile", "&Close", &TFMain::MCloseFileClick);
  MCloseAll1 = action(file, "MCloseAll1", "Close &All", &TFMain::MCloseAll1Click);
  MMerge = action(file, "MMerge", "&Merge", nullptr);
  MSplit = action(file, "MSplit", "S&plit", nullptr);
  MUsersList = action(file, "MUsersList", "&Users ", &TFMain::MUsersListClick);
  file->addSeparator();
  MExit = action(file, "MExit", "E&xit", &TFMain::MExitClick);
  // The Edit menu is built with the editing commands; this entry joins it there.
  SearchReplace1 =
      action(new QMenu(this), "SearchReplace1", "Search / Replace", &TFMain::BtnSearchClick);
  QMenu* help = named(menuBar()->addMenu("&Help"), "MHelp");
  MHelpContents = action(help, "MHelpContents", "QUORVelin content", &TFMain::MHelpContentsClick);
  MMainHelp = action(help, "MMainHelp", "QUORVelin Help", &TFMain::MMainHelpClick);
  MPreferences = action(help, "MPreferences", "Preferences", &TFMain::MPreferencesClick);
  Checkforupdate1 =
      action(help, "Checkforupdate1", "Check for updates", &TFMain::Checkforupdate1Click);
  MAbout = action(help, "MAbout", "&About...", &TFMain::MAboutClick);
  // The platform's standard keys: a node's own help on F1 takes the key first (hookHelpKey).
  load->setShortcut(QKeySequence::Open);
  MSave->setShortcut(QKeySequence::Save);
  // Some platforms name no quit key (Windows' scheme, which the headless
  // platform also uses): there Exit takes the key Linux desktops give it.
  if (QKeySequence::keyBindings(QKeySequence::Quit).isEmpty())
    MExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  else MExit->setShortcut(QKeySequence::Quit);
  MHelpContents->setShortcut(QKeySequence::HelpContents);

  QToolBar* tools = addToolBar("Tools");
  tools->setObjectName("ToolBar1");
  QMenu* toolbar = new QMenu(this);  // owns the toolbar's actions
  BtnLoadFile = action(toolbar, "BtnLoadFile", "Load Files", &TFMain::BtnLoadFileClick);
  BtnSaveFile = action(toolbar, "BtnSaveFile", "Save", &TFMain::BtnSaveFileClick);
  BtnConvert = action(toolbar, "BtnConvert", "Convert", &TFMain::BtnConvertClick);
  BtnSearch = action(toolbar, "BtnSearch", "Search", &TFMain::BtnSearchClick);
  BtnErrorList = action(toolbar, "BtnErrorList", "Error List", &TFMain::BtnErrorListClick);
  BtnReloadFile = action(toolbar, "BtnReloadFile", "Refresh", &TFMain::BtnReloadFileClick);
  BtnValidate = action(toolbar, "BtnValidate", "Validation", &TFMain::BtnValidateClick);
  BtnCEDDetail = action(toolbar, "BtnCEDDetail", "CED Details", &TFMain::BtnCEDDetailClick);
  Button1 = action(toolbar, "Button1", "Test", nullptr);
  BtnClose = action(toolbar, "BtnClose", "Exit", &TFMain::BtnCloseClick);
  BtnSearch->setShortcut(QKeySequence::Find);
  // The toolbar shows the actions in the order they were created above. It refers to them without
  // owning them, so the holding menu must not be deleted while the toolbar is in use.
  for (QAction* a : toolbar->actions()) tools->addAction(a);
  connect(Button1, &QAction::triggered, this, [] {
    // Nothing happens if dialogForm returns null; otherwise exec holds the handler here until the
    // dialog is closed.
    if (QDialog* f = dialogForm("TFModifVers")) f->exec();
  });
  // Saving starts switched off, and a disabled action ignores its shortcut too. The menu entry and
  // the toolbar button are separate actions, so code that turns saving on or off has to set both.
  MSave->setEnabled(false);
  BtnSaveFile->setEnabled(false);
}

}  // namespace qv::wb
