#include "workbench/mainwindow/tfmain.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tinyxml2.h>

#include <exception>

#include "platform/path.hpp"
#include "platform/process.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/uutils.hpp"
#include "workbench/mainwindow/datafolder.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/startup_support.hpp"
#include "workbench/mainwindow/toolrun.hpp"

#ifndef QV_PROGRAM_VERSION
#define QV_PROGRAM_VERSION "1.0.0"
#endif

namespace qv::wb {
namespace {

TFMain* gMainWindow = nullptr;

MessageBoxFn& messageBoxFn() {
  static MessageBoxFn fn;
  return fn;
}

std::string toStd(const QString& s) { return s.toStdString(); }

std::string& installationOverride() {
  static std::string folder;
  return folder;
}

// The folder above the executable's bin/.
std::string installationFolder() {
  if (!installationOverride().empty()) return installationOverride();
  std::string bin = qv::executableDir();
  auto slash = bin.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? bin : bin.substr(0, slash);
}

template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QFrame* panel(const char* name) {
  auto* f = named(new QFrame, name);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

QTableWidget* invisibleGrid(QWidget* owner, const char* name, int rows, int columns) {
  auto* grid = named(new QTableWidget(rows, columns, owner), name);
  grid->hide();
  return grid;
}

}  // namespace

MainSession& session() {
  static MainSession s;
  return s;
}

TFMain* mainWindow() { return gMainWindow; }

void setMessageBoxFn(MessageBoxFn fn) { messageBoxFn() = std::move(fn); }

void setInstallationFolder(const std::string& folder) { installationOverride() = folder; }

QMessageBox::StandardButton showMessageBox(QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons) {
  if (messageBoxFn()) return messageBoxFn()(icon, text, buttons);
  QMessageBox box(icon, QApplication::applicationName(), text, buttons, mainWindow());
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

TFMain::TFMain(QWidget* parent) : QMainWindow(parent), s(session()) {
  gMainWindow = this;
  setObjectName("FMain");
  s = MainSession{};
  buildControls();
  buildMenus();
  buildEditing();
  startBatch = startBatchHidden;
  UUtils::ShowMessage = [](const std::string& text) {
    showMessageBox(QMessageBox::Warning, QString::fromStdString(text));
  };
  runPreferences = [] {
    RunPreferences prefs;
    if (!DMTAP) return prefs;
    prefs.auditRecalcDecode = UDMTAP::GetPreferenceOption("AuditRecalcDecode") == "Y";
    prefs.auditRecalcEncode = UDMTAP::GetPreferenceOption("AuditRecalcEncode") == "Y";
    prefs.muteValidation = UDMTAP::GetPreferenceOption("MuteValidation") == "Y";
    return prefs;
  };
  offerModifiedFilesForSaving = [this] {
    if (modifiedFileIds.empty()) return true;
    // The export dialog saves them; cancelling it keeps the files open.
    QDialog* exportForm = dialogForm("TFExportFile");
    return exportForm && exportForm->exec() == QDialog::Accepted;
  };
  FormCreate();
}

TFMain::~TFMain() {
  if (mainThread_) {
    mainThread_->stop();
    mainThread_->wait();
  }
  if (displayThread_) {
    displayThread_->stop();
    displayThread_->wait();
  }
  if (cleanupThread_) cleanupThread_->wait();
  if (gMainWindow == this) gMainWindow = nullptr;
  ProgramValues& pv = programValues();
  if (pv.mainWindow == this) {
    pv.mainWindow = nullptr;
    pv.LoadedFileGrid = nullptr;
    pv.tmrFollowProcess = nullptr;
  }
}

void TFMain::buildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);

  BtnCloseMain = named(new QPushButton("Close", central), "BtnCloseMain");
  BtnDecodeFile = named(new QPushButton("Decode Files", central), "BtnDecodeFile");
  BtnTestForm = named(new QPushButton("Test", central), "BtnTestForm");
  BtnDrawTree = named(new QPushButton("Draw", central), "BtnDrawTree");
  btnRefreshTreeview = named(new QPushButton("Refresh", central), "btnRefreshTreeview");
  BtnDrawTree->hide();
  btnRefreshTreeview->hide();
  EdPleaseWait = named(new QLabel(central), "EdPleaseWait");
  EdPleaseWait->setFrameShape(QFrame::NoFrame);
  EdPleaseWait->setAlignment(Qt::AlignCenter);

  pInfo = panel("pInfo");
  auto* info = new QHBoxLayout(pInfo);
  EdFileType = named(new QLineEdit, "EdFileType");
  EdVers = named(new QLineEdit, "EdVers");
  EdFileID = named(new QLineEdit, "EdFileID");
  EdLoadedFiles = named(new QLineEdit, "EdLoadedFiles");
  cbLoadedFiles = named(new QComboBox, "cbLoadedFiles");
  cbLoadedFiles->setMinimumWidth(260);
  LbNodeErrorCount = named(new QLabel, "LbNodeErrorCount");
  LbSearchResultCount = named(new QLabel, "LbSearchResultCount");
  for (QLineEdit* e : {EdFileType, EdVers, EdFileID, EdLoadedFiles}) {
    e->setReadOnly(true);
    e->setMaximumWidth(80);
  }
  info->addWidget(new QLabel("File"));
  info->addWidget(cbLoadedFiles);
  info->addWidget(new QLabel("ID"));
  info->addWidget(EdFileID);
  info->addWidget(new QLabel("Type"));
  info->addWidget(EdFileType);
  info->addWidget(new QLabel("Release"));
  info->addWidget(EdVers);
  info->addWidget(new QLabel("Loaded"));
  info->addWidget(EdLoadedFiles);
  info->addWidget(LbNodeErrorCount);
  info->addWidget(LbSearchResultCount);
  info->addStretch();

  PTreeView = panel("PTreeView");
  auto* treeLayout = new QVBoxLayout(PTreeView);
  BERFileTree = named(new QTreeWidget, "BERFileTree");
  BERFileTree->setHeaderHidden(true);
  treeLayout->addWidget(BERFileTree);

  Panel1 = panel("Panel1");
  auto* gridLayout = new QVBoxLayout(Panel1);
  DBGridCED = named(new QTableWidget, "DBGridCED");
  ListValueDBGrid = named(new QTableWidget, "ListValueDBGrid");
  ListValueDBGrid->hide();
  gridLayout->addWidget(DBGridCED);
  gridLayout->addWidget(ListValueDBGrid);

  Panel7 = panel("Panel7");
  auto* counts = new QHBoxLayout(Panel7);
  LbCallCounts = named(new QLabel, "LbCallCounts");
  counts->addWidget(LbCallCounts);
  Panel12 = panel("Panel12");
  Panel12->hide();
  gridLayout->addWidget(Panel7);
  gridLayout->addWidget(Panel12);

  Panel8 = panel("Panel8");
  auto* bottom = new QHBoxLayout(Panel8);
  pCtlMsg = named(new QTabWidget, "pCtlMsg");
  TsGnlMsg = named(new QWidget, "TsGnlMsg");
  auto* msgLayout = new QVBoxLayout(TsGnlMsg);
  MsgList = named(new QTableWidget(0, 1), "MsgList");
  MsgList->setHorizontalHeaderLabels({"Message"});
  MsgList->horizontalHeader()->setStretchLastSection(true);
  MsgList->verticalHeader()->hide();
  msgLayout->addWidget(MsgList);
  pCtlMsg->addTab(TsGnlMsg, "General");
  DBGridErrorsCount = named(new QTableWidget(0, 5), "DBGridErrorsCount");
  DBGridErrorsCount->setHorizontalHeaderLabels({"FileID", "Filename", "Fatal", "Severe", "Warning"});
  DBGridErrorsCount->verticalHeader()->hide();
  bottom->addWidget(pCtlMsg, 3);
  bottom->addWidget(DBGridErrorsCount, 2);

  JvOutlookSplitter2 = named(new QSplitter(Qt::Vertical), "JvOutlookSplitter2");
  JvOutlookSplitter2->addWidget(pInfo);
  JvOutlookSplitter2->addWidget(Panel1);
  JvOutlookSplitter1 = named(new QSplitter(Qt::Horizontal), "JvOutlookSplitter1");
  JvOutlookSplitter1->addWidget(PTreeView);
  JvOutlookSplitter1->addWidget(JvOutlookSplitter2);
  JvOutlookSplitter1->setStretchFactor(0, 2);
  JvOutlookSplitter1->setStretchFactor(1, 3);
  outer->addWidget(EdPleaseWait);
  outer->addWidget(JvOutlookSplitter1, 4);
  outer->addWidget(Panel8, 1);
  for (QWidget* w : {static_cast<QWidget*>(PTreeView), static_cast<QWidget*>(pInfo),
                     static_cast<QWidget*>(BERFileTree), static_cast<QWidget*>(DBGridCED),
                     static_cast<QWidget*>(Panel1)})
    w->hide();

  int widths[4] = {400, 250, 150, 50};
  for (int i = 0; i < 4; ++i) {
    statusPanels[i] = named(new QLabel, ("StatusBarPanel" + std::to_string(i)).c_str());
    statusPanels[i]->setMinimumWidth(widths[i]);
    if (i == 1) statusPanels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(statusPanels[i], i == 0 ? 1 : 0);
  }
  statusBar()->setObjectName("StatusBar1");

  tmrFollowProcess = named(new QTimer(this), "tmrFollowProcess");
  tmrFollowProcess->setInterval(1000);
  tmrConvertProgress = named(new QTimer(this), "tmrConvertProgress");
  tmrConvertProgress->setInterval(5000);
  tmrDisplayData = named(new QTimer(this), "tmrDisplayData");
  tmrDisplayData->setInterval(100);
  tmrDisplayData->setSingleShot(true);
  connect(tmrFollowProcess, &QTimer::timeout, this, [this] { tmrFollowProcessTimer(); });
  connect(tmrConvertProgress, &QTimer::timeout, this, [this] { tmrConvertProgressTimer(); });
  connect(tmrDisplayData, &QTimer::timeout, this, [this] { tmrDisplayDataTimer(); });
  connect(BtnDecodeFile, &QPushButton::clicked, this, [this] { BtnDecodeFileClick(); });
  connect(BtnDrawTree, &QPushButton::clicked, this, [this] { BtnDrawTreeClick(); });
  connect(BtnCloseMain, &QPushButton::clicked, this, [this] { MExitClick(); });

  fileSlotGrid_ = invisibleGrid(this, "BERXMLFileNames", 0, 5);
  runGrid_ = invisibleGrid(this, "RunGrid", 0, 9);
  validationGrid_ = invisibleGrid(this, "ValidationGrid", 0, 9);
}

void TFMain::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  BtnLoadFile = file->addAction("&Load Files...");
  BtnLoadFile->setObjectName("BtnLoadFile");
  MSave = file->addAction("&Save");
  MSave->setObjectName("MSave");
  MCloseFile = file->addAction("&Close");
  MCloseFile->setObjectName("MCloseFile");
  MCloseAll1 = file->addAction("Close &All");
  MCloseAll1->setObjectName("MCloseAll1");
  MMerge = file->addAction("&Merge");
  MMerge->setObjectName("MMerge");
  MSplit = file->addAction("S&plit");
  MSplit->setObjectName("MSplit");
  file->addSeparator();
  MExit = file->addAction("E&xit");
  MExit->setObjectName("MExit");
  QToolBar* tools = addToolBar("Tools");
  tools->setObjectName("ToolBar1");
  tools->addAction(BtnLoadFile);
  BtnConvert = tools->addAction("Convert");
  BtnConvert->setObjectName("BtnConvert");
  Button1 = tools->addAction("Test");
  Button1->setObjectName("Button1");
  connect(BtnLoadFile, &QAction::triggered, this, [this] {
    if (noFileLoading() && noFileValidating()) openFileSelection("LOADING");
  });
  connect(MCloseFile, &QAction::triggered, this, [this] { MCloseFileClick(); });
  connect(MCloseAll1, &QAction::triggered, this, [this] { MCloseAll1Click(); });
  connect(MExit, &QAction::triggered, this, [this] { MExitClick(); });
  connect(Button1, &QAction::triggered, this, [] {
    if (QDialog* f = dialogForm("TFModifVers")) f->exec();
  });
}

void TFMain::FormCreate() {
  try {
    for (QPushButton* b : {BtnCloseMain, BtnDecodeFile, BtnTestForm}) b->move(-1000, b->y());
    // Kept out of the layouts: clicked by code only.
    for (QPushButton* b : {BtnCloseMain, BtnDecodeFile, BtnTestForm}) b->setGeometry(-1000, 0, 10, 10);
    PleaseWait(false);
    s.programVersion = QV_PROGRAM_VERSION;
    s.majorVersion = s.programVersion.substr(0, s.programVersion.find('.'));
    s.buildNumber = "0";
    setProgramVersion(s.programVersion);
    s.installFolder = installationFolder();
    s.appType = "TAP";
    s.rootElementName = "DataInterChange";
    s.generalHelpFile = qv::joinPath(qv::joinPath(s.installFolder, "Help"), "tap20.chm");
    QApplication::setWindowIcon(QIcon(QString::fromStdString(qv::joinPath(s.installFolder, "tap.ico"))));
    s.currentFileKind = "TAP";
    Panel7->show();
    setWindowTitle(QString::fromStdString("QUORVelin  v" + s.programVersion));

    std::string reason;
    s.dataFolder = GetAppDataFolder(s.appType, s.majorVersion, reason);
    if (s.dataFolder.empty()) {
      s.environmentReady = false;
    } else {
      setLogFolder(qv::joinPath(s.dataFolder, "tmp"));
      setCheckUpdateVar();
      const std::string setup = qv::joinPath(s.dataFolder, "setup.xml");
      if (!QFile::exists(QString::fromStdString(setup)))
        QFile::copy(QString::fromStdString(qv::joinPath(qv::joinPath(s.installFolder, "sample"), "setup.xml")),
                    QString::fromStdString(setup));
      // An unreadable setup file keeps the first-run flag set; the tables'
      // own set-up opens existing tables rather than replacing them.
      GetSeupFileValues(setup, s.firstRun, "userAPILocation", s.userAPILocation, reason);
      syncProgramValues();
      auto setDataBase = [](bool firstRun, std::string& why) {
        bool newDatabase = firstRun;
        return DMTAP && UDMTAP::SetDataBase(newDatabase, why);
      };
      if (!CreateDataFolders(s.installFolder, s.dataFolder, s.firstRun, s.userAPILocation, reason,
                             setDataBase)) {
        s.environmentReady = false;
      } else {
        startupVarInit();
        s.documentsFolder = GetSpecialFolderPath(CSIDL_PERSONAL, false);
        if (IsDefined(s.params.lastLoadedFileDIR)) {
          s.defaultInputFolder = s.params.lastLoadedFileDIR;
        } else {
          s.defaultInputFolder = qv::joinPath(
              qv::joinPath(qv::joinPath(qv::joinPath(qv::joinPath(s.documentsFolder, "Morvanta"),
                                                     "Quorvelin"),
                                        s.majorVersion),
                           s.appType),
              "Files");
        }
        s.defaultExportFolder =
            IsDefined(s.params.lastExportDir) ? s.params.lastExportDir : s.defaultInputFolder;
        s.canSave = false;
        MSave->setEnabled(false);
        MMerge->setEnabled(false);
        MSplit->setEnabled(false);
        LbNodeErrorCount->clear();
        LbSearchResultCount->clear();
        Button1->setVisible(false);
        Button1->setEnabled(false);
        BtnConvert->setVisible(true);
        BtnConvert->setEnabled(true);
      }
    }
    s.reason = reason;
    if (!s.environmentReady || !reason.empty()) {
      QString text = QString::fromStdString(reason);
      showMessageBox(QMessageBox::Warning,
                     "The environment is not ready to run this application.\r\r" + text);
    }
  } catch (const std::exception& e) {
    WriteMsgLog("TFMain.FormCreate", e.what());
  }
}

void TFMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // After the event: the window is on screen and every dialog form exists.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFMain::FormShow() {
  try {
    if (!s.dataFolder.empty()) StartBackgroundCleanup();
    if (!s.environmentReady) {
      close();
      return;
    }
    s.fileSlotCount = 10;
    slots_.clear();
    slots_.resize(s.fileSlotCount);
    UShared::BERXMLFiles.assign(s.fileSlotCount, nullptr);
    UShared::ErrorDatasets.clear();
    UShared::ErrorDatasets.resize(s.fileSlotCount);
    initBERXMLFIleNames(fileSlotGrid_, 5, s.fileSlotCount);
    runGrid_->setRowCount(0);
    runGrid_->setColumnCount(9);
    validationGrid_->setColumnCount(9);
    tmrConvertProgress->stop();
    pCtlMsg->setCurrentWidget(TsGnlMsg);
    mainThread_ = new TMainThread(this);
    mainThread_->start();
    displayThread_ = new TDisplayThread(this);
    displayThread_->thEvent.reset();
    displayThread_->start();
    // Without a window manager "maximised" alone leaves the designed size.
    if (QScreen* sc = screen()) setGeometry(sc->availableGeometry());
    showMaximized();
    for (const std::string& notice : UDMTAP::DamagedTableNotices())
      AddToMessagesList(QString::fromStdString(notice));
    if (!startupFiles_.isEmpty()) {
      loadFilesAsLoadDialog(startupFiles_, s.loadFileKind, s.loadRelease);
      startupFiles_.clear();
    } else {
      openFileSelection("LOADING");
    }
  } catch (const std::exception& e) {
    WriteMsgLog("TFMain.FormShow", e.what());
  }
}

void TFMain::startupVarInit() {
  try {
    const std::string tmp = qv::joinPath(s.dataFolder, "tmp");
    s.instanceId = drawFreeInstanceId(tmp);
    s.workspace = qv::joinPath(tmp, s.instanceId) + "/";
    s.destPath = qv::joinPath(tmp, s.instanceId);
    processStartupInstructions(s.dataFolder, s.workspace);
    prepareInstanceWorkspace(s.workspace, [this](const std::string& t) {
      DisplayActionState(QString::fromStdString(t), 1);
    });
    s.splitFilesListPath = s.workspace + "cedSplitFilesList.xml";
    syncProgramValues();
    GetGeneralParams(qv::joinPath(s.dataFolder, "params.xml"), s.workspace, s.appType, s.params);
    resetSessionState();
    syncProgramValues();
  } catch (const std::exception& e) {
    WriteMsgLog("TFMain.startupVarInit", e.what());
  }
}

void TFMain::syncProgramValues() {
  ProgramValues& pv = programValues();
  pv.dataFolder = s.dataFolder;
  pv.installFolder = s.installFolder;
  pv.instanceId = s.instanceId;
  pv.workspace = s.workspace;
  pv.appType = s.appType;
  pv.LoadedFileCount = s.loadedCount;
  pv.DecodeRunActive = s.loading;
  pv.ValidationRunActive = s.validating;
  pv.CurrentFileType = s.currentFileKind;
  pv.CurrentFileName = s.displayedFileName;
  pv.IsNotificationFile = s.notification;
  pv.mainWindow = this;
  pv.LoadedFileGrid = fileSlotGrid_;
  pv.tmrFollowProcess = tmrFollowProcess;
}

void TFMain::resetSessionState() {
  s.startedCount = 0;
  s.loadedCount = 0;
  s.previousLoadedCount = -1;
  s.stallCount = 0;
  s.validatedCount = 0;
  s.loading = s.validating = s.validationStarted = s.converting = false;
  s.displayedFileId = 1;
  s.displayedFileName.clear();
  s.selectedNodeIndex = -1;
  s.displayMode = "CREATE";
  s.selectFirstNode = true;
  s.canSave = false;
  s.modified = false;
  if (MSave) MSave->setEnabled(false);
  modifiedFileIds.clear();
}

void TFMain::openFileSelection(const QString& mode) {
  QDialog* load = dialogForm("TFLoadFile");
  if (!load) return;
  load->setProperty("lgOpenedFor", mode);
  s.largestFileKB = 0;
  load->open();
}

void TFMain::PleaseWait(bool on) {
  EdPleaseWait->setText(on ? "Please wait..." : "");
  EdPleaseWait->setVisible(on);
}

void TFMain::initBERXMLFIleNames(QTableWidget* grid, int columns, int rows) {
  try {
    if (!grid) return;
    grid->setColumnCount(columns);
    grid->setRowCount(rows < 1 ? 10 : rows);
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (int c = 0; c < columns; ++c) grid->setItem(r, c, new QTableWidgetItem(c == 0 ? "-1" : ""));
    }
  } catch (const std::exception& e) {
    WriteMsgLog("UMain.initBERXMLFIleNames", e.what());
  }
}

void TFMain::StartBackgroundCleanup() {
  if (cleanupThread_) return;
  syncProgramValues();
  cleanupThread_ = new TBackGroundTaskThread(this);
  cleanupThread_->start();
}

void TFMain::setCheckUpdateVar() {
  s.updateProductTag = "QUORVELIN";
  s.releaseNoteFile = "releasenotetap.xml";
  s.updateInstallerTag = "INSTALLER";
}

void TFMain::AddToMessagesList(const QString& text) {
  const QString line =
      QDateTime::currentDateTime().toString("yyyy/MM/dd HH:mm:ss") + " :   " + text;
  messageLines_ << text;
  int row = MsgList->rowCount();
  MsgList->insertRow(row);
  MsgList->setItem(row, 0, new QTableWidgetItem(line));
  MsgList->setCurrentCell(row, 0);
}

QStringList TFMain::messages() const { return messageLines_; }

void TFMain::DisplayActionState(const QString& text, int panel) {
  if (panel < 0 || panel > 3) return;
  statusPanels[panel]->setText(text);
}

QString TFMain::statusText(int panel) const {
  return panel >= 0 && panel < 4 ? statusPanels[panel]->text() : QString();
}

}  // namespace qv::wb
