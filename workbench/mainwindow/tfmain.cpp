#include "workbench/mainwindow/tfmain.hpp"

#include <tinyxml2.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
#include <exception>

#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"
#include "platform/process.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/file_lists.hpp"
#include "workbench/foundation/guarded.hpp"
#include "workbench/foundation/helpwindow.hpp"
#include "workbench/foundation/modes.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/tool_starts.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_loading.hpp"
#include "workbench/foundation/uutils.hpp"
#include "workbench/mainwindow/datafolder.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/newpassword.hpp"
#include "workbench/mainwindow/startup_support.hpp"
#include "workbench/wizards/loadfile.hpp"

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

}  // namespace

MainSession& session() {
  static MainSession s;
  return s;
}

void MainSession::reset() {
  static_cast<MainSessionOwn&>(*this) = MainSessionOwn{};
  programValues() = ProgramValues{};
  loadFileKind = "TAP";
  loadRelease = "3.12";
  resultsState() = ResultsState{};
  filesState() = FilesState{};
  fileLists() = FileLists{};
  resultsState().CurrentFileID = 1;
  resultsState().PreviousLoadedCount = -1;
  resultsState().SelectedTreeNodeIndex = -1;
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
  s.reset();
  buildControls();
  buildMenus();
  buildEditing();
  // The foundation and the wizards reach this window through its view.
  setWorkbenchView(this);
  showHelp = [](const std::string& helpFile, int context) { showHelpTopic(helpFile, context); };
  if (MAddSingle)
    for (QObject* o : MAddSingle->associatedObjects())
      if (auto* edit = qobject_cast<QMenu*>(o)) edit->insertAction(MAddSingle, SearchReplace1);
  // Each window starts its tools through qvcmd until a test says otherwise.
  setBatchStarter({});
  UUtils::ShowMessage = [](const std::string& text) {
    showMessageBox(QMessageBox::Warning, QString::fromStdString(text));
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
  // The view is this window until a later window has registered itself.
  if (gMainWindow == this) {
    gMainWindow = nullptr;
    withdrawWorkbenchView(this);
  }
}

void TFMain::FormCreate() {
  guarded("TFMain.FormCreate", [&] {
    for (QPushButton* b : {BtnCloseMain, BtnDecodeFile, BtnTestForm}) b->move(-1000, b->y());
    // Kept out of the layouts: clicked by code only.
    for (QPushButton* b : {BtnCloseMain, BtnDecodeFile, BtnTestForm})
      b->setGeometry(-1000, 0, 10, 10);
    PleaseWait(false);
    s.programVersion = QV_PROGRAM_VERSION;
    s.majorVersion = s.programVersion.substr(0, s.programVersion.find('.'));
    s.buildNumber = "0";
    setProgramVersion(s.programVersion);
    s.installFolder = installationFolder();
    s.appType = "TAP";
    s.rootElementName = "DataInterChange";
    s.generalHelpFile = qv::joinPath(qv::joinPath(s.installFolder, "Help"), "tap20.html");
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(qv::joinPath(s.installFolder, "tap.ico"))));
    s.CurrentFileType = "TAP";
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
        QFile::copy(QString::fromStdString(
                        qv::joinPath(qv::joinPath(s.installFolder, "sample"), "setup.xml")),
                    QString::fromStdString(setup));
      // An unreadable setup file keeps the first-run flag set; the tables'
      // own set-up opens existing tables rather than replacing them.
      GetSeupFileValues(setup, s.firstRun, "userAPILocation", s.userAPILocation, reason);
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
        setProperty("HelpContext", 10075);
        enableSave(false);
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
  });
}

void TFMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // After the event: the window is on screen and every dialog form exists.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFMain::FormShow() {
  guarded("TFMain.FormShow", [&] {
    if (!s.dataFolder.empty()) StartBackgroundCleanup();
    if (!s.environmentReady) {
      close();
      return;
    }
    s.fileSlotCount = 10;
    UShared::BERXMLFiles.assign(s.fileSlotCount, nullptr);
    UShared::forgetErrorListBytes(nullptr);
    UShared::ErrorDatasets.clear();
    UShared::ErrorDatasets.resize(s.fileSlotCount);
    initBERXMLFIleNames(s.fileSlotCount);
    fileLists().decodeRun.clear();
    tmrConvertProgress->stop();
    pCtlMsg->setCurrentWidget(TsGnlMsg);
    refreshMessageGrid();
    mainThread_ = new TMainThread(this);
    mainThread_->start();
    displayThread_ = new TDisplayThread(this);
    displayThread_->thEvent.reset();
    displayThread_->start();
    UAPPTypes::NodeContext.Treeview = BERFileTree;
    if (DMTAP) {
      if (!DMTAP->TreeViewDataSet.active()) UDMTAP::DefineDataSetStructure(DMTAP->TreeViewDataSet);
      fieldList_.cloneCursor(DMTAP->TreeViewDataSet, true);
      DMTAP->ListValueDS.DataSet = &fieldList_;
    }
    // Without a window manager "maximised" alone leaves the designed size.
    if (QScreen* sc = screen()) setGeometry(sc->availableGeometry());
    showMaximized();
    for (const std::string& notice : UDMTAP::DamagedTableNotices())
      AddToMessagesList(QString::fromStdString(notice));
    openFileSelection(modes::kLoading);
    // A fresh installation is given its administrator first.
    askFirstAdministratorIfNone(this);
  });
}

void TFMain::startupVarInit() {
  guarded("TFMain.startupVarInit", [&] {
    const std::string tmp = qv::joinPath(s.dataFolder, "tmp");
    s.instanceId = drawFreeInstanceId(tmp);
    s.workspace = qv::joinPath(tmp, s.instanceId) + "/";
    s.destPath = qv::joinPath(tmp, s.instanceId);
    processStartupInstructions(s.dataFolder, s.workspace);
    prepareInstanceWorkspace(s.workspace, [this](const std::string& t) {
      DisplayActionState(QString::fromStdString(t), 1);
    });
    s.splitFilesListPath = s.workspace + std::string(qv::contract::kSplitTableName);
    GetGeneralParams(qv::joinPath(s.dataFolder, "params.xml"), s.workspace, s.appType, s.params);
    resetSessionState();
  });
}

void TFMain::resetSessionState() {
  s.StartedFileCount = 0;
  s.LoadedFileCount = 0;
  s.PreviousLoadedCount = -1;
  s.StallCount = 0;
  s.ValidatedFileCount = 0;
  s.DecodeRunActive = s.ValidationRunActive = s.validationStarted = s.ConversionRunning = false;
  s.CurrentFileID = 1;
  s.CurrentFileName.clear();
  s.SelectedTreeNodeIndex = -1;
  s.TreeDisplayMode = modes::kCreate;
  s.selectFirstNode = true;
  s.modified = false;
  s.currentCEDID = 1;
  s.errorListWholeFile = true;
  resultsState().DecodeEndNotified = false;
  resultsState().ValidationEndNotified = false;
  UAPPTypes::NodeContext.Treeview = BERFileTree;
  enableSave(false);
  modifiedFileIds.clear();
}

void TFMain::openFileSelection(const QString& mode) { openLoadDialog(mode); }

void TFMain::PleaseWait(bool on) {
  EdPleaseWait->setText(on ? "Please wait..." : "");
  EdPleaseWait->setVisible(on);
}

void TFMain::initBERXMLFIleNames(int rows) { resetFileSlots(rows < 1 ? 10 : rows); }

void TFMain::StartBackgroundCleanup() {
  if (cleanupThread_) return;
  cleanupThread_ = new TBackGroundTaskThread(this);
  cleanupThread_->start();
}

void TFMain::setCheckUpdateVar() {
  s.updateProductTag = "QUORVELIN";
  s.releaseNoteFile = "releasenotetap.xml";
  s.updateInstallerTag = "INSTALLER";
}

void TFMain::AddToMessagesList(const QString& text) {
  qv::wb::AddToMessagesList(-1, -1, text.toStdString(), 0);
}

QStringList TFMain::messages() const {
  QStringList texts;
  for (const std::string& text : messageTexts()) texts << QString::fromStdString(text);
  return texts;
}

void TFMain::DisplayActionState(const QString& text, int panel) {
  if (panel < 0 || panel > 3) return;
  statusPanels[panel]->setText(text);
}

QString TFMain::statusText(int panel) const {
  return panel >= 0 && panel < 4 ? statusPanels[panel]->text() : QString();
}

}  // namespace qv::wb
