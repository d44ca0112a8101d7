// The conversion wizard's window: its seven pages, the route map and the
// wizard buttons, showing and closing.
#include "workbench/wizards/convertwizard.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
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
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/wizards/convertdialogs.hpp"

namespace qv::wb {
namespace {

// The wizard constructed last, or null; only that wizard's destructor clears it.
TFConvertWizard* theWizard = nullptr;
constexpr int kOutputFolderTag = 0;  // the folder dialog's tag for the output folder

// The route map names the pages in their order.
const char* const kPageNames[] = {"JvWizardWelcomePage1",  "JvWizardInteriorPage1",
                                  "JvWizardInteriorPage2", "JvWizardInteriorPage3",
                                  "JvWizardInteriorPage4", "JvWizardInteriorPage5",
                                  "JvWizardInteriorPage6"};
// Parallel to kPageNames: the same index means the same page in both arrays, in the route map and
// in the page stack. A page added or moved must change place in all of them.
const char* const kPageTitles[] = {"TAP3 TO TAP3/NRTRDE/RAP Converter",
                                   "Step 1: Select Format and Version",
                                   "Step 2: Select Files to Convert ",
                                   "Step 3: Select Destination Files Sequence Number ",
                                   "Step 4: Select Output Files Location ",
                                   "Step 5: Run Conversion",
                                   "Finish Summary"};

// Makes a page with its bold title on top and hands its layout back through `layout`, where the
// caller adds the rest below the title. The page has no parent yet; the stack takes ownership when
// buildControls adds it.
QWidget* page(const char* name, const char* title, QVBoxLayout*& layout) {
  auto* p = new QWidget;
  p->setObjectName(name);
  layout = new QVBoxLayout(p);
  auto* header = new QLabel(title, p);
  QFont f = header->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  header->setFont(f);
  layout->addWidget(header);
  return p;
}

QComboBox* combo(QWidget* parent, const char* name, bool editable = false) {
  auto* c = named(new QComboBox(parent), name);
  c->setEditable(editable);
  return c;
}

}  // namespace

TFConvertWizard* convertWizard() { return theWizard; }

// The controls have to exist before the rest: the folder route is given LbEdDestFiles, which is
// null until buildFolderPage has made it. The wizard registers itself as the session's conversion
// view last but one, with its controls complete.
TFConvertWizard::TFConvertWizard(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFConvertWizard");
  setWindowTitle("Converter Wizard");
  buildControls();
  connectHandlers();
  theWizard = this;
  session.conversionView = this;
  TFSelectDirectory::setRoute(kOutputFolderTag, LbEdDestFiles);
}

TFConvertWizard::~TFConvertWizard() {
  // A wizard that a newer one has replaced leaves everything alone, since the view and the folder
  // route now belong to the newer one.
  if (theWizard != this) return;
  theWizard = nullptr;
  if (session.conversionView == this) session.conversionView = nullptr;
  // The load dialog may not exist, or may be working for another requester; only a pointer to this
  // wizard is taken out, as it would otherwise outlive the object.
  if (TFLoadFile* load = loadFileDialog(); load && load->conversionRequester() == this)
    load->setConversionRequester(nullptr);
  TFSelectDirectory::setRoute(kOutputFolderTag, nullptr);
}

// Refers to the session's own string, not to the text of LbEdDestFiles; the caller sees later
// changes and must not keep it beyond the session.
const std::string& TFConvertWizard::destinationFolder() const {
  return session.files.ConvertDestFolder;
}

// Starts or stops the follow-up of a running conversion through a session event. Starting resets
// the count and the idle ticks and marks the conversion as running before the event goes out, so a
// directly connected receiver finds them fresh. Stopping only sends the event: the count stays
// readable, and the running mark is left as it is.
void TFConvertWizard::enableProgressTimer(bool on) {
  if (on) {
    convertedCount = 0;
    session.files.ConvertIdleTicks = 0;
    session.files.ConversionRunning = true;
  }
  emit session.events().setConversionFollowUp(on);
}

void TFConvertWizard::buildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  JvWizardRouteMap = named(new QListWidget(this), "JvWizardRouteMap");
  for (const char* title : kPageTitles) JvWizardRouteMap->addItem(title);
  JvWizardRouteMap->setMaximumWidth(260);
  // The route map only displays progress: a click selects nothing, and showPage marks the current
  // page by bold type.
  JvWizardRouteMap->setSelectionMode(QAbstractItemView::NoSelection);
  body->addWidget(JvWizardRouteMap);
  JvConvertWizard = named(new QStackedWidget(this), "JvConvertWizard");
  // A braced list is evaluated from left to right, so the builders run in page order and give the
  // stack indexes 0 (welcome) to 6 (summary). The same order fills the grid lists: the map grids
  // as DBGridConvertMap, DBGrid6, DBGrid2, and the result grids as files, run, finish.
  for (QWidget* p : {buildWelcomePage(), buildFormatPage(), buildFilesPage(), buildSequencePage(),
                     buildFolderPage(), buildRunPage(), buildSummaryPage()})
    JvConvertWizard->addWidget(p);
  body->addWidget(JvConvertWizard, 1);
  outer->addLayout(body, 1);
  LbConvertNotif = named(new QLabel(this), "LbConvertNotif");
  outer->addWidget(LbConvertNotif);
  auto* buttons = new QHBoxLayout;
  BtnHelp = named(new QPushButton("Help", this), "BtnHelp");
  buttons->addWidget(BtnHelp);
  buttons->addStretch();
  BtnBack = named(new QPushButton("< Back", this), "BtnBack");
  BtnNext = named(new QPushButton("Next >", this), "BtnNext");
  BtnFinish = named(new QPushButton("Finish", this), "BtnFinish");
  BtnCancel = named(new QPushButton("Cancel", this), "BtnCancel");
  for (QPushButton* b : {BtnBack, BtnNext, BtnFinish, BtnCancel}) {
    // Push buttons in a QDialog are auto-default, so a focused Back or Cancel would take the Enter
    // key; with that off, none of these four gets it through focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  BtnNext->setDefault(true);  // Enter goes on to the next page
  outer->addLayout(buttons);
  resize(980, 640);
}

QWidget* TFConvertWizard::buildWelcomePage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[0], kPageTitles[0], l);
  for (const char* text :
       {"TAP3  TO  TAP3  Converter", "TAP3  TO  NRTRDE  Converter", "TAP3  TO  RAP  Converter"})
    l->addWidget(new QLabel(text, p));
  l->addStretch();
  return p;
}

QWidget* TFConvertWizard::buildFormatPage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[1], kPageTitles[1], l);
  auto* from = new QGroupBox("Source", p);
  auto* fromForm = new QFormLayout(from);
  CbFromFileType = combo(from, "CbFromFileType");
  CbFromVersion = combo(from, "CbFromVersion");
  CBFromFormat = combo(from, "CBFromFormat");
  CBFromFormat->addItem("BER");
  fromForm->addRow("File Type", CbFromFileType);
  fromForm->addRow("Version", CbFromVersion);
  fromForm->addRow("Format", CBFromFormat);
  auto* to = new QGroupBox("Target", p);
  auto* toForm = new QFormLayout(to);
  cbToFileType = combo(to, "cbToFileType");
  cbToVersion = combo(to, "cbToVersion");
  // The one editable combo of the wizard: a target format can be typed as well as picked.
  CBToFormat = combo(to, "CBToFormat", true);
  CBToFormat->addItem("BER");
  toForm->addRow("File Type", cbToFileType);
  toForm->addRow("Version", cbToVersion);
  toForm->addRow("Format", CBToFormat);
  l->addWidget(from);
  l->addWidget(to);
  l->addStretch();
  return p;
}

// Makes one of the three grids over the conversion map. They share one data source and so one
// cursor: moving to a row through one grid changes the current row for all, though each marks it
// only when it is shown again. The table starts as a child of the wizard and gets its final parent
// when the caller puts it into a page.
QTableWidget* TFConvertWizard::buildMapGrid(const char* name) {
  auto* grid = named(new QTableWidget(this), name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->setVisible(false);
  std::vector<DBGridColumn> columns{{"FileID", "File ID"},
                                    {"SrcFileType", "Input Type"},
                                    {"SrcFilename", "Input Filename"},
                                    {"SrcVersion", "Input Version"},
                                    {"DestFileType", "Output Type"},
                                    {"DestFilename", "Output Filename"},
                                    {"DestVersion", "Output Version"},
                                    {"Comment", "Comment"}};
  // Without a data module the table stays empty and gets no DBGrid, so mapGrids_ may be empty and
  // must not be indexed blindly.
  if (session.DMTAP)
    mapGrids_.push_back(
        std::make_unique<DBGrid>(grid, &session.DMTAP->DSFileConversionMap, columns));
  return grid;
}

// Makes a table of conversion results, with a status combo above it when `filter` is given; the
// new combo is stored through that pointer, which is how the caller's member gets set. With a null
// `filter` the row is left out and `filterName` isn't read. All the result tables use
// resultSource_, so they show the same dataset.
QWidget* TFConvertWizard::buildResultPage(const char* gridName, QComboBox** filter,
                                          const char* filterName) {
  auto* p = new QWidget;
  auto* l = new QVBoxLayout(p);
  if (filter) {
    *filter = combo(p, filterName);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Status", p));
    row->addWidget(*filter);
    row->addStretch();
    l->addLayout(row);
  }
  auto* grid = named(new QTableWidget(p), gridName);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->setVisible(false);
  l->addWidget(grid);
  resultGrids_.push_back(
      std::make_unique<DBGrid>(grid, &resultSource_,
                               std::vector<DBGridColumn>{{"FileID", "FILEID"},
                                                         {"SrcFilename", "SrcFilename"},
                                                         {"DestFilename", "DestFilename"},
                                                         {"Status", "Status"}}));
  // Added in step with resultGrids_: the same index gives the DBGrid and its table.
  resultTables_.push_back(grid);
  return p;
}

QWidget* TFConvertWizard::buildFilesPage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[2], kPageTitles[2], l);
  GBoxSourceFiles = named(new QGroupBox("Source Files", p), "GBoxSourceFiles");
  auto* g = new QVBoxLayout(GBoxSourceFiles);
  auto* folder = new QHBoxLayout;
  EdSourceFiles = named(new QLineEdit(GBoxSourceFiles), "EdSourceFiles");
  BtnBrowseSourceLoc = named(new QPushButton("Select...", GBoxSourceFiles), "BtnBrowseSourceLoc");
  folder->addWidget(new QLabel("Source Folder", GBoxSourceFiles));
  folder->addWidget(EdSourceFiles, 1);
  folder->addWidget(BtnBrowseSourceLoc);
  g->addLayout(folder);
  DBGridConvertMap = buildMapGrid("DBGridConvertMap");
  g->addWidget(DBGridConvertMap);
  auto* tools = new QHBoxLayout;
  // The navigator brings first, prior, next and last. Delete and Post are added below and report
  // to the same handler, which therefore tells six button names apart.
  DBNavConvertMap =
      makeDBNavigator("DBNavConvertMap", [this](const std::string& b) { DBNavConvertMapClick(b); });
  for (const auto& [button, caption] : {std::pair{"nbDelete", "-"}, std::pair{"nbPost", "Post"}}) {
    auto* b = new QToolButton(DBNavConvertMap);
    b->setObjectName(button);
    b->setText(caption);
    // The lambda owns a copy of the name, because the loop's binding is gone by the time of a
    // click.
    connect(b, &QToolButton::clicked, this,
            [this, n = std::string(button)] { DBNavConvertMapClick(n); });
    // Relies on the navigator having a layout; the two buttons land after its own four.
    DBNavConvertMap->layout()->addWidget(b);
  }
  tools->addWidget(DBNavConvertMap);
  BtnEditDestFilename =
      named(new QPushButton("Edit Filename", GBoxSourceFiles), "BtnEditDestFilename");
  tools->addWidget(BtnEditDestFilename);
  g->addLayout(tools);
  l->addWidget(GBoxSourceFiles, 1);
  auto* messages = named(new QTabWidget(p), "PageControlFiles");
  auto* general = named(new QListWidget(p), "LbGeneralMessages");
  messages->addTab(general, "General");
  // No status filter on this page: its table shows whatever resultSource_ currently holds.
  messages->addTab(buildResultPage("DBGridResultFiles", nullptr, nullptr), "Conversion Result");
  l->addWidget(messages);
  return p;
}

QWidget* TFConvertWizard::buildSequencePage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[3], kPageTitles[3], l);
  GBoxSequence = named(new QGroupBox(p), "GBoxSequence");
  auto* g = new QVBoxLayout(GBoxSequence);
  RBUseSrceSeq =
      named(new QRadioButton("Use Input File Sequence Number for Output File", GBoxSequence),
            "RBUseSrceSeq");
  // Both radio buttons have the group box as parent, which makes them exclusive: checking the map
  // file option unchecks this one. The input file's number is the initial choice.
  RBUseSrceSeq->setChecked(true);
  RBUseMapFile = named(new QRadioButton("Inpout/Output Sequence Numbers Map File ", GBoxSequence),
                       "RBUseMapFile");
  g->addWidget(RBUseSrceSeq);
  g->addWidget(RBUseMapFile);
  auto* mapping = new QHBoxLayout;
  EdMappingFilename = named(new QLineEdit(GBoxSequence), "EdMappingFilename");
  BtnBrowseMapFileLoc = named(new QPushButton("...", GBoxSequence), "BtnBrowseMapFileLoc");
  mapping->addWidget(EdMappingFilename, 1);
  mapping->addWidget(BtnBrowseMapFileLoc);
  g->addLayout(mapping);
  l->addWidget(GBoxSequence);
  DBGrid6 = buildMapGrid("DBGrid6");
  l->addWidget(DBGrid6, 1);
  auto* buttons = new QHBoxLayout;
  btnEditFilename = named(new QPushButton("Edit Filename", p), "btnEditFilename");
  BtnSaveMapping = named(new QPushButton("Save Mapping", p), "BtnSaveMapping");
  buttons->addWidget(btnEditFilename);
  buttons->addWidget(BtnSaveMapping);
  buttons->addStretch();
  l->addLayout(buttons);
  return p;
}

QWidget* TFConvertWizard::buildFolderPage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[4], kPageTitles[4], l);
  auto* row = new QHBoxLayout;
  // The edit the constructor registers as the folder dialog's route, so a folder picked there
  // arrives here.
  LbEdDestFiles = named(new QLineEdit(p), "LbEdDestFiles");
  BtnBrowseDestLoc = named(new QPushButton("...", p), "BtnBrowseDestLoc");
  row->addWidget(new QLabel("Output Folder", p));
  row->addWidget(LbEdDestFiles, 1);
  row->addWidget(BtnBrowseDestLoc);
  l->addLayout(row);
  l->addStretch();
  return p;
}

QWidget* TFConvertWizard::buildRunPage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[5], kPageTitles[5], l);
  auto* folders = new QFormLayout;
  EdInput = named(new QLineEdit(p), "EdInput");
  EdOutput = named(new QLineEdit(p), "EdOutput");
  // The two folders are for reading only on this page; the output folder has its own edit on the
  // page before.
  EdInput->setReadOnly(true);
  EdOutput->setReadOnly(true);
  folders->addRow("Input", EdInput);
  folders->addRow("Output", EdOutput);
  l->addLayout(folders);
  auto* buttons = new QHBoxLayout;
  BtnConvertAll2 = named(new QPushButton("Start Convert", p), "BtnConvertAll2");
  CBoxRecalAuditCtrl = named(new QCheckBox("Recalculate Audit Control", p), "CBoxRecalAuditCtrl");
  // Recalculation is on unless the user unchecks it.
  CBoxRecalAuditCtrl->setChecked(true);
  BtnRetryConvert = named(new QPushButton("Refresh Count", p), "BtnRetryConvert");
  buttons->addWidget(BtnConvertAll2);
  buttons->addWidget(CBoxRecalAuditCtrl);
  buttons->addWidget(BtnRetryConvert);
  buttons->addStretch();
  l->addLayout(buttons);
  PageControlRun = named(new QTabWidget(p), "PageControlRun");
  DBGrid2 = buildMapGrid("DBGrid2");
  PageControlRun->addTab(DBGrid2, "General");
  // Passes the address of the member, so CBoxConvertStatus is null until this call has run.
  PageControlRun->addTab(
      buildResultPage("DBGridResultRun", &CBoxConvertStatus, "CBoxConvertStatus"),
      "Conversion Result");
  l->addWidget(PageControlRun, 1);
  return p;
}

QWidget* TFConvertWizard::buildSummaryPage() {
  QVBoxLayout* l = nullptr;
  QWidget* p = page(kPageNames[6], kPageTitles[6], l);
  auto* counts = new QFormLayout;
  // Adds a labelled, read-only field to the form and returns it, so that each count ends up in its
  // member.
  auto count = [&](const char* name, const char* caption) {
    auto* e = named(new QLineEdit(p), name);
    e->setReadOnly(true);
    counts->addRow(caption, e);
    return e;
  };
  EdTotalCount = count("EdTotalCount", "Total");
  EdConvertedCount = count("EdConvertedCount", "Converted");
  EdPendingCount = count("EdPendingCount", "Pending");
  EdFailedCount = count("EdFailedCount", "Failed");
  l->addLayout(counts);
  auto* location = new QHBoxLayout;
  LbEdOutputFileLocation = named(new QLineEdit(p), "LbEdOutputFileLocation");
  BtnResultFileLocation = named(new QPushButton("Show Location", p), "BtnResultFileLocation");
  location->addWidget(new QLabel("Converted Files Location", p));
  location->addWidget(LbEdOutputFileLocation, 1);
  location->addWidget(BtnResultFileLocation);
  l->addLayout(location);
  auto* result = named(new QTabWidget(p), "PageControlFinish");
  QWidget* resultPage =
      buildResultPage("DBGridResultFinish", &CBoxConvertStatusFinish, "CBoxConvertStatusFinish");
  // Goes below the table, into the layout that buildResultPage gave the page; this needs that page
  // to have a layout.
  Button1 = named(new QPushButton("Save", resultPage), "Button1");
  resultPage->layout()->addWidget(Button1);
  result->addTab(resultPage, "Conversion Result");
  l->addWidget(result, 1);
  return p;
}

void TFConvertWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at every showing, not just the first, after QDialog has handled the event.
  FormShow();
}

void TFConvertWizard::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the query is called here too. QDialog's closeEvent
// itself calls reject for a visible dialog, so closing the window from its title bar runs
// FormCloseQuery in both places.
void TFConvertWizard::reject() {
  FormCloseQuery();
  QDialog::reject();
}

int TFConvertWizard::currentPage() const { return JvConvertWizard->currentIndex(); }

// Makes a page current and brings the route map and the buttons in line with it. An index outside
// the stack is ignored, with the present page left as it is. Of the seven pages, index 0 disables
// Back and index 6 disables Next; the others enable both.
void TFConvertWizard::showPage(int index) {
  if (index < 0 || index >= JvConvertWizard->count()) return;
  JvConvertWizard->setCurrentIndex(index);
  // Every entry is set, not just the new one, so the page left behind loses its bold type.
  for (int i = 0; i < JvWizardRouteMap->count(); ++i) {
    QFont f = JvWizardRouteMap->item(i)->font();
    f.setBold(i == index);
    JvWizardRouteMap->item(i)->setFont(f);
  }
  BtnBack->setEnabled(index > 0);
  BtnNext->setEnabled(index < JvConvertWizard->count() - 1);
  // Last, so that enterPage finds the new page current and can still change the button states set
  // above. It also runs when the index is the page already shown.
  enterPage(index);
}

// `method` is the bare method name: "showPage" is logged as "TFConvertWizard.showPage", with the
// exception's text as the message.
void TFConvertWizard::logError(const char* method, const std::exception& e) {
  UShared::WriteMsgLog(std::string("TFConvertWizard.") + method, e.what(), UShared::VersionText,
                       UShared::LogCategory, 0);
}

}  // namespace qv::wb
