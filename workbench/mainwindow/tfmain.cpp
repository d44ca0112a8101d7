/*
 * Brings up the workbench's main window and owns its life from construction to the last thread's
 * end. The constructor resets the session, builds the controls, registers the window as the
 * session's view and ends in FormCreate, which finds the folders and prepares the data and the
 * workspace. The first show event queues FormShow, which closes the window if that preparation
 * failed and otherwise starts the worker threads and opens the load dialog. The two steps
 * communicate through the session, above all through environmentReady and dataFolder. Message
 * boxes and the installation folder go through replaceable hooks, which tests set.
 */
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
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/datafolder.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/newpassword.hpp"
#include "workbench/widgets/helpwindow.hpp"
#include "workbench/wizards/loadfile.hpp"

#ifndef QV_PROGRAM_VERSION
#define QV_PROGRAM_VERSION "1.0.0"
#endif

namespace qv::wb {
namespace {

// The window constructed last; null before the first one and after that one is destroyed.
TFMain* gMainWindow = nullptr;

// Held in a function so that it exists at first use, whatever order static objects are set up in.
// An empty function means real message boxes.
MessageBoxFn& messageBoxFn() {
  static MessageBoxFn fn;
  return fn;
}

// Empty means no override, and the folder is then derived from the executable's place.
std::string& installationOverride() {
  static std::string folder;
  return folder;
}

// The folder above the executable's bin/.
std::string installationFolder() {
  if (!installationOverride().empty()) return installationOverride();
  std::string bin = qv::executableDir();
  auto slash = bin.find_last_of('/');
  // "/opt/app/bin" gives "/opt/app". A path without a slash, or with its only slash in front as in
  // "/bin", is returned whole, so the result does not become empty by cutting.
  return slash == std::string::npos || slash == 0 ? bin : bin.substr(0, slash);
}

}  // namespace

TFMain* mainWindow() { return gMainWindow; }

// Passing an empty function brings the real boxes back.
void setMessageBoxFn(MessageBoxFn fn) { messageBoxFn() = std::move(fn); }

// Call this before the window is constructed: FormCreate copies the folder into the session, and a
// later change does not reach that copy.
void setInstallationFolder(const std::string& folder) { installationOverride() = folder; }

QMessageBox::StandardButton showMessageBox(QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons) {
  // A replacement receives the text as written, with its carriage returns; the conversion below
  // applies to the real box alone.
  if (messageBoxFn()) return messageBoxFn()(icon, text, buttons);
  // The workbench's texts break their lines with a carriage return, as the
  // message boxes they were written for did; Qt's box breaks at a line feed.
  QString shown = text;
  // The pair is replaced first; the other way round, "\r\n" would become two line feeds and show
  // an empty line.
  shown.replace("\r\n", "\n").replace('\r', '\n');
  QMessageBox box(icon, QApplication::applicationName(), shown, buttons, mainWindow());
  // exec() blocks until the user answers, while posted events and timers go on running.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

TFMain::TFMain(Session& session, QWidget* parent) : QMainWindow(parent), session(session) {
  // Remembered before the pointer is overwritten, because its signal connections are cut further
  // down.
  TFMain* earlier = gMainWindow;
  gMainWindow = this;
  setObjectName("FMain");
  // Everything a former window left in the session goes before the new controls and FormCreate
  // fill it.
  session.reset();
  buildControls();
  buildMenus();
  buildEditing();
  // The engine and the wizards reach this window through its view and the
  // session's signals; a window made earlier no longer hears them.
  session.setView(this);
  if (earlier) QObject::disconnect(&session.events(), nullptr, earlier, nullptr);
  connectSessionEvents();
  showHelp = [](const std::string& helpFile, int context) { showHelpTopic(helpFile, context); };
  // SearchReplace1 is put in front of MAddSingle in each menu that holds it; other widgets with
  // that action, such as a toolbar, fail the cast and are passed over.
  if (MAddSingle)
    for (QObject* o : MAddSingle->associatedObjects())
      if (auto* edit = qobject_cast<QMenu*>(o)) edit->insertAction(MAddSingle, SearchReplace1);
  // Each window starts its tools through qvcmd until a test says otherwise.
  setBatchStarter({});
  // The function captures nothing of this window, so it stays callable after the window is gone;
  // the box then looks up its parent through mainWindow().
  UUtils::ShowMessage = [](const std::string& text) {
    showMessageBox(QMessageBox::Warning, QString::fromStdString(text));
  };
  // Comes last because it uses the controls built above and may already show a message box, which
  // takes this window as its parent.
  FormCreate();
}

TFMain::~TFMain() {
  // The threads work on this window and the session, so each is told to stop and waited for before
  // the members go. The pointers may be null: FormShow creates these two threads, and it may not
  // have run or may have closed the window early.
  if (mainThread_) {
    mainThread_->stop();
    mainThread_->wait();
  }
  if (displayThread_) {
    displayThread_->stop();
    displayThread_->wait();
  }
  // The cleanup thread is not asked to stop, so destruction takes as long as its work still needs.
  if (cleanupThread_) cleanupThread_->wait();
  QObject::disconnect(&session.events(), nullptr, this, nullptr);
  // The view is this window until a later window has registered itself.
  if (gMainWindow == this) {
    // If A was made before B, destroying A skips this block, and B stays both the main window and
    // the session's view.
    gMainWindow = nullptr;
    session.withdrawView(this);
  }
}

void TFMain::FormCreate() {
  guarded("TFMain.FormCreate", [&] {
    for (QPushButton* b : {BtnCloseMain, BtnDecodeFile, BtnTestForm}) b->move(-1000, b->y());
    // Kept out of the layouts: clicked by code only.
    for (QPushButton* b : {BtnCloseMain, BtnDecodeFile, BtnTestForm})
      b->setGeometry(-1000, 0, 10, 10);
    PleaseWait(false);
    session.window.programVersion = QV_PROGRAM_VERSION;
    // "1.0.0" gives "1". Without a dot, find returns npos and the whole version is taken.
    session.window.majorVersion =
        session.window.programVersion.substr(0, session.window.programVersion.find('.'));
    session.window.buildNumber = "0";
    setProgramVersion(session.window.programVersion);
    session.values.installFolder = installationFolder();
    session.values.appType = "TAP";
    session.window.rootElementName = "DataInterChange";
    session.window.generalHelpFile =
        qv::joinPath(qv::joinPath(session.values.installFolder, "Help"), "tap20.html");
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(qv::joinPath(session.values.installFolder, "tap.ico"))));
    session.values.CurrentFileType = FileKind::Tap;
    Panel7->show();
    setWindowTitle(QString::fromStdString("QUORVelin  v" + session.window.programVersion));

    std::string reason;
    session.values.dataFolder =
        GetAppDataFolder(session.values.appType, session.window.majorVersion, reason);
    // An empty folder name is how a failure shows here; none of the steps that need the folder is
    // then tried.
    if (session.values.dataFolder.empty()) {
      session.window.environmentReady = false;
    } else {
      setLogFolder(session, qv::joinPath(session.values.dataFolder, "tmp"));
      setCheckUpdateVar();
      const std::string setup = qv::joinPath(session.values.dataFolder, "setup.xml");
      // Copied only when absent, so an existing setup file keeps its first-run flag and API
      // location.
      if (!QFile::exists(QString::fromStdString(setup)))
        QFile::copy(QString::fromStdString(qv::joinPath(
                        qv::joinPath(session.values.installFolder, "sample"), "setup.xml")),
                    QString::fromStdString(setup));
      // An unreadable setup file keeps the first-run flag set; the tables'
      // own set-up opens existing tables rather than replacing them.
      GetSeupFileValues(setup, session.window.firstRun, "userAPILocation",
                        session.values.userAPILocation, reason);
      // Handed to CreateDataFolders as a step to call. Without a data module it reports failure,
      // and SetDataBase is not called.
      auto setDataBase = [this](bool firstRun, std::string& why) {
        bool newDatabase = firstRun;
        return session.DMTAP && UDMTAP::SetDataBase(session, newDatabase, why);
      };
      if (!CreateDataFolders(session.values.installFolder, session.values.dataFolder,
                             session.window.firstRun, session.values.userAPILocation, reason,
                             setDataBase)) {
        session.window.environmentReady = false;
      } else {
        // Must precede the lines below: it reads the parameters that hold the last used folders.
        startupVarInit();
        session.window.documentsFolder = GetSpecialFolderPath(CSIDL_PERSONAL, false);
        if (IsDefined(session.values.params.lastLoadedFileDIR)) {
          session.window.defaultInputFolder = session.values.params.lastLoadedFileDIR;
        } else {
          // With major version 1 and appType TAP, this ends in 1/TAP/Files below the documents
          // folder.
          session.window.defaultInputFolder = qv::joinPath(
              qv::joinPath(qv::joinPath(qv::joinPath(qv::joinPath(session.window.documentsFolder,
                                                                  "Morvanta"),
                                                     "Quorvelin"),
                                        session.window.majorVersion),
                           session.values.appType),
              "Files");
        }
        // Falls back on the input folder, which is why that one is settled first.
        session.window.defaultExportFolder = IsDefined(session.values.params.lastExportDir)
                                                 ? session.values.params.lastExportDir
                                                 : session.window.defaultInputFolder;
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
    session.window.reason = reason;
    // A reason left behind by steps that succeeded also brings up the box, but environmentReady
    // alone decides in FormShow whether the window closes.
    if (!session.window.environmentReady || !reason.empty()) {
      QString text = QString::fromStdString(reason);
      showMessageBox(QMessageBox::Warning,
                     "The environment is not ready to run this application.\r\r" + text);
    }
  });
}

void TFMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events also come when a hidden window is shown again; the start-up must run once.
  if (shownOnce_) return;
  // Set before the timer fires, so another show event in between queues no second FormShow.
  shownOnce_ = true;
  // After the event: the window is on screen and every dialog form exists.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFMain::FormShow() {
  guarded("TFMain.FormShow", [&] {
    // Depends on the data folder alone, so the cleanup also starts when the environment is not
    // ready and the window is about to close.
    if (!session.values.dataFolder.empty()) StartBackgroundCleanup();
    if (!session.window.environmentReady) {
      close();
      return;
    }
    session.window.fileSlotCount = 10;
    // One slot per file, ten in all, each empty until a file is loaded into it.
    session.BERXMLFiles.assign(session.window.fileSlotCount, nullptr);
    UShared::forgetErrorListBytes(nullptr);
    session.ErrorDatasets.clear();
    // After the clear, each slot gets a fresh dataset; resize alone would keep the ones already
    // there.
    session.ErrorDatasets.resize(session.window.fileSlotCount);
    initBERXMLFIleNames(session.window.fileSlotCount);
    session.fileLists.decodeRun.clear();
    tmrConvertProgress->stop();
    pCtlMsg->setCurrentWidget(TsGnlMsg);
    refreshMessageGrid();
    mainThread_ = new TMainThread(this);
    mainThread_->start();
    displayThread_ = new TDisplayThread(this, session);
    displayThread_->thEvent.reset();
    displayThread_->start();
    session.NodeContext.Treeview = BERFileTree;
    if (session.DMTAP) {
      // The structure has to be defined before the field list's cursor is cloned from this
      // dataset.
      if (!session.DMTAP->TreeViewDataSet.active())
        UDMTAP::DefineDataSetStructure(session, session.DMTAP->TreeViewDataSet);
      fieldList_.cloneCursor(session.DMTAP->TreeViewDataSet, true);
      session.DMTAP->ListValueDS.DataSet = &fieldList_;
    }
    // Without a window manager "maximised" alone leaves the designed size.
    if (QScreen* sc = screen()) setGeometry(sc->availableGeometry());
    // shownOnce_ is already set, so a show event raised by this call does not start FormShow
    // again.
    showMaximized();
    // These notices were gathered before this point and are shown now that the message list is set
    // up.
    for (const std::string& notice : session.damagedTableNotices)
      AddToMessagesList(QString::fromStdString(notice));
    openFileSelection(modes::kLoading);
    // A fresh installation is given its administrator first.
    askFirstAdministratorIfNone(session, this);
  });
}

// The order matters: the instance ID names the workspace, the workspace is prepared next, and the
// parameters are read with its path.
void TFMain::startupVarInit() {
  guarded("TFMain.startupVarInit", [&] {
    const std::string tmp = qv::joinPath(session.values.dataFolder, "tmp");
    session.values.instanceId = drawFreeInstanceId(tmp);
    // The workspace path ends in a slash because file names are appended to it directly; destPath
    // is the same folder without one. With ID "7" they end in "tmp/7/" and "tmp/7".
    session.values.workspace = qv::joinPath(tmp, session.values.instanceId) + "/";
    session.window.destPath = qv::joinPath(tmp, session.values.instanceId);
    processStartupInstructions(session.values.dataFolder, session.values.workspace);
    prepareInstanceWorkspace(session, session.values.workspace, [this](const std::string& t) {
      DisplayActionState(QString::fromStdString(t), 1);
    });
    session.window.splitFilesListPath =
        session.values.workspace + std::string(qv::contract::kSplitTableName);
    GetGeneralParams(session, qv::joinPath(session.values.dataFolder, "params.xml"),
                     session.values.workspace, session.values.appType, session.values.params);
    resetSessionState();
  });
}

void TFMain::resetSessionState() {
  session.results.StartedFileCount = 0;
  session.values.LoadedFileCount = 0;
  // Below any real count, so it differs from LoadedFileCount, which starts at 0.
  session.results.PreviousLoadedCount = -1;
  session.results.StallCount = 0;
  session.results.ValidatedFileCount = 0;
  // One chained assignment clears all four run flags.
  session.values.DecodeRunActive = session.values.ValidationRunActive =
      session.window.validationStarted = session.files.ConversionRunning = false;
  session.results.CurrentFileID = 1;
  session.values.CurrentFileName.clear();
  // No node is selected; 0 would be a valid index.
  session.results.SelectedTreeNodeIndex = -1;
  session.results.TreeDisplayMode = modes::kCreate;
  session.window.selectFirstNode = true;
  session.window.modified = false;
  session.window.currentCEDID = 1;
  session.window.errorListWholeFile = true;
  session.results.DecodeEndNotified = false;
  session.results.ValidationEndNotified = false;
  session.NodeContext.Treeview = BERFileTree;
  enableSave(false);
  modifiedFileIds.clear();
}

void TFMain::openFileSelection(const QString& mode) { openLoadDialog(session, mode); }

void TFMain::PleaseWait(bool on) {
  EdPleaseWait->setText(on ? "Please wait..." : "");
  EdPleaseWait->setVisible(on);
}

// Any row count below 1 becomes 10, the same number of slots that FormShow sets.
void TFMain::initBERXMLFIleNames(int rows) { resetFileSlots(session, rows < 1 ? 10 : rows); }

void TFMain::StartBackgroundCleanup() {
  // As long as a cleanup thread is set, a further call does nothing.
  if (cleanupThread_) return;
  cleanupThread_ = new TBackGroundTaskThread(session, this);
  cleanupThread_->start();
}

void TFMain::setCheckUpdateVar() {
  session.window.updateProductTag = "QUORVELIN";
  session.window.releaseNoteFile = "releasenotetap.xml";
  session.window.updateInstallerTag = "INSTALLER";
}

void TFMain::AddToMessagesList(const QString& text) {
  // The qualified name is needed: the member function of the same name hides the free one, which
  // takes the session.
  qv::wb::AddToMessagesList(session, -1, -1, text.toStdString(), 0);
}

QStringList TFMain::messages() const {
  QStringList texts;
  for (const std::string& text : messageTexts(session)) texts << QString::fromStdString(text);
  return texts;
}

void TFMain::DisplayActionState(const QString& text, int panel) {
  // There are four panels, 0 to 3; text for any other number is dropped without a message.
  if (panel < 0 || panel > 3) return;
  statusPanels[panel]->setText(text);
}

QString TFMain::statusText(int panel) const {
  // A panel number out of range gives an empty text, which callers cannot tell from a blank panel.
  return panel >= 0 && panel < 4 ? statusPanels[panel]->text() : QString();
}

}  // namespace qv::wb
