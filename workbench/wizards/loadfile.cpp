#include "workbench/wizards/loadfile.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "catalogue/catalogue.hpp"
#include "platform/path.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/loading/file_outline.hpp"
#include "workbench/engine/loading/file_release.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/runs/release_tools.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {
namespace {

const QStringList kFileTypes{"TAP", "RAP", "NRTRDE"};
// The kind a file-type box names.
FileKind kindOf(const QString& text) { return catalogue::fileKindOf(text.toStdString()); }
// The releases of a file kind, in the catalogue's order, as the version box lists them.
QStringList releasesOfKind(FileKind kind) {
  QStringList names;
  for (const std::string& release : catalogue::releasesOf(kind))
    names << QString::fromStdString(release);
  return names;
}
const QStringList kTapReleases = releasesOfKind(FileKind::Tap);
// The RAP releases a file may have: the catalogue's, and each one a tool
// reads beside its TAP releases (a 3.12 return file is RAP 1.5).
QStringList rapReleases() {
  QStringList names = releasesOfKind(FileKind::Rap);
  for (const catalogue::ToolFacts& t : catalogue::tools())
    if (*t.rapRelease && !names.contains(t.rapRelease)) names << t.rapRelease;
  return names;
}
const QStringList kRapReleases = rapReleases();
const QStringList kNrtrdeReleases = releasesOfKind(FileKind::Nrtrde);
const QStringList kTemplates{"CEDTPLTAP3", "CEDTPLTAP2"};
const QStringList kTapMasks{"TD*;CD*", "CD*", "TD*"};
const int kMaxFilesPerPress = 1000;
const int kLoadHelpContext = 20004;

TFLoadFile* theLoadFile = nullptr;

// The dialog's questions: a lone OK is a notice.
Button ask(Session& session, const QString& text, Button buttons) {
  return session.view().ask(buttons == Button::Ok ? Tone::Information : Tone::Question,
                            text.toStdString(), buttons);
}

// The lines a load press writes into the message list, kept from the start
// of the press: a press that loads nothing shows them in the dialog, where
// the user is (the message list lies behind it).
QStringList& pressLines() {
  static QStringList lines;
  return lines;
}

void addPressMessage(Session& session, const QString& text) {
  pressLines() << text;
  AddToMessagesList(session, -1, -1, text.toStdString(), 0);
}

// As many files as there are open-file slots.
int openFileLimit(Session& session) { return static_cast<int>(session.fileLists.fileSlots.size()); }

// Roaming files carry no extension, so the listing leaves out names with one
// (the decoded ".xml" outputs among them), unless the mask that matched the
// name asks for an extension itself ("*.ber"): then the user chose them.
bool maskNamesExtension(const QStringList& patterns, const QString& name) {
  for (const QString& pattern : patterns) {
    const QString p = pattern.trimmed();
    if (p.contains('.') && QDir::match(p, name)) return true;
  }
  return false;
}

}  // namespace

namespace {

// Enter in a box that takes what was typed (a folder, a mask) is that box's
// own: it goes no further, so it never presses the dialog's default button.
class EnterStaysHere : public QObject {
 public:
  explicit EnterStaysHere(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    static_cast<QLineEdit*>(watched)->event(event);  // the box handles it as usual
    event->accept();
    return true;
  }
};

const char* kRecentFilter = "ApplicTag = 'TAP' and Type = 'RECENTDIR'";
const int kRecentKept = 6;

std::string recentPath(Session& session) {
  return qv::joinPath(session.values.dataFolder, "recent.xml");
}

// The seed of the list: "recent.xml" in the data folder's sample folder.
std::string recentSeedPath(Session& session) {
  return qv::findFileNoCase(qv::findFileNoCase(session.values.dataFolder, "sample"), "recent.xml");
}

// Opens the Recent table from "recent.xml", seeded from the sample copy or empty.
ClientDataSet& openRecent(Session& session) {
  namespace fs = std::filesystem;
  ClientDataSet& recent = session.DMTAP->Recent;
  const std::string path = recentPath(session);
  const std::string seed = recentSeedPath(session);
  std::error_code ec;
  if (!fs::exists(path) && fs::exists(seed)) fs::copy_file(seed, path, ec);
  recent.close();
  recent.setFileName("");
  if (fs::exists(path)) recent.loadFromFile(path);
  else UDMTAP::DefineDataSetStructure(session, recent);
  return recent;
}

// A list that cannot be read or written starts again: the seed is copied
// over "recent.xml" (an empty list is written where there is no seed), and
// the table is opened on it.
void restartRecentList(Session& session) {
  namespace fs = std::filesystem;
  guarded("ULoadFile.restartRecentList", [&] {
    ClientDataSet& recent = session.DMTAP->Recent;
    recent.close();
    recent.setFileName("");
    const std::string path = recentPath(session);
    const std::string seed = recentSeedPath(session);
    if (fs::is_regular_file(seed)) {
      fs::copy_file(seed, path, fs::copy_options::overwrite_existing);
    } else {
      UDMTAP::DefineDataSetStructure(session, recent);
      recent.saveToFile(path);
    }
    openRecent(session);
  });
}

}  // namespace

void loadRecentFiles(Session& session, QComboBox* folders) {
  guarded({.label = "ULoadFile.loadRecentFiles",
           .before = [&](const std::string&) { restartRecentList(session); }},
          [&] {
            if (!session.DMTAP) return;
            ClientDataSet& recent = openRecent(session);
            recent.setFilter(kRecentFilter);
            recent.setFiltered(true);
            while (recent.recordCount() > kRecentKept) {
              recent.first();
              recent.deleteRecord();
            }
            for (recent.last(); !recent.bof() && recent.recordCount() > 0; recent.prior()) {
              folders->addItem(QString::fromStdString(recent.fieldByName("RecentStr").asString()));
              if (recent.recNo() <= 1) break;
            }
            recent.setFiltered(false);
            recent.saveToFile(recentPath(session));
          });
}

void saveRecentDir(Session& session, const QString& folder) {
  guarded({.label = "ULoadFile.saveRecentDir",
           .before = [&](const std::string&) { restartRecentList(session); }},
          [&] {
            if (!session.DMTAP || folder.isEmpty()) return;
            ClientDataSet& recent = session.DMTAP->Recent;
            if (!recent.active()) openRecent(session);
            recent.setFiltered(false);
            if (recent.locate("ApplicTag;Type;RecentStr",
                              {"TAP", "RECENTDIR", folder.toStdString()}, true))
              return;
            recent.append();
            recent.fieldByName("ApplicTag").setAsString("TAP");
            recent.fieldByName("Type").setAsString("RECENTDIR");
            recent.fieldByName("RecentStr").setAsString(folder.toStdString());
            recent.post();
            recent.saveToFile(recentPath(session));
          });
}

TFLoadFile* loadFileDialog() { return theLoadFile; }

void openLoadDialog(Session& session, const QString& mode) {
  TFLoadFile* load = loadFileDialog();
  if (!load) return;
  load->setProperty("lgOpenedFor", mode);
  session.results.LargestFileSize = 0;
  load->open();
}

void TFLoadFile::done(int result) {
  saveRecentDir(session, currentFolder_);
  if (!session.values.installFolder.empty())
    QDir::setCurrent(QString::fromStdString(session.values.installFolder));
  if (session.DMTAP && session.DMTAP->FileNavigation.active())
    session.DMTAP->FileNavigation.first();
  FormDeactivate();
  QDialog::done(result);
}

// After a load press the main window's wait box stays up until the run shows
// the first file; a plain close takes it away.
void TFLoadFile::FormDeactivate() {
  if (!pressing_) emit session.events().pleaseWait(false);
  pressing_ = false;
}

bool nameFitsBatchLine(const std::string& name) {
  if (name.empty() || !qv::isPlainName(name)) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

TFLoadFile::TFLoadFile(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFLoadFile");
  setWindowTitle("Select Files to Process");
  buildControls();
  BtnLoadAll->setEnabled(false);
  BtnLoadSel->setEnabled(false);
  theLoadFile = this;
  connect(this, &QObject::destroyed, [this] {
    if (theLoadFile == this) theLoadFile = nullptr;
  });
}

void TFLoadFile::buildControls() {
  auto* grid = new QGridLayout(this);
  CBDirName = named(new QComboBox(this), "CBDirName");
  CBDirName->setEditable(true);
  btnGo = named(new QToolButton(this), "btnGo");
  btnGo->setText("...");
  JvDriveCombo1 = named(new QComboBox(this), "JvDriveCombo1");
  for (const QFileInfo& drive : QDir::drives()) JvDriveCombo1->addItem(drive.absolutePath());
  DirList = named(new QListWidget(this), "DirList");
  SelectedFileList = named(new QListWidget(this), "SelectedFileList");
  SelectedFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CbFileType = named(new QComboBox(this), "CbFileType");
  CbVersion = named(new QComboBox(this), "CbVersion");
  CbVersion->setEditable(true);
  cbTemplate = named(new QComboBox(this), "cbTemplate");
  cbTemplate->setEnabled(false);
  CBFilter = named(new QComboBox(this), "CBFilter");
  CBFilter->setEditable(true);
  CBoxAutoVersionFilter = named(new QCheckBox("Filter Version", this), "CBoxAutoVersionFilter");
  ChkBoxSelectAll = named(new QCheckBox("Select All", this), "ChkBoxSelectAll");
  LbWait = named(new QLabel(this), "LbWait");
  ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->hide();
  BtnLoadAll = named(new QPushButton("Load All", this), "BtnLoadAll");
  BtnLoadSel = named(new QPushButton("Load Selected", this), "BtnLoadSel");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  BtnHelp = named(new QPushButton("Help", this), "BtnHelp");

  grid->addWidget(JvDriveCombo1, 0, 0);
  grid->addWidget(CBDirName, 0, 1, 1, 3);
  grid->addWidget(btnGo, 0, 4);
  grid->addWidget(DirList, 1, 0, 4, 2);
  grid->addWidget(SelectedFileList, 1, 2, 4, 3);
  grid->addWidget(CbFileType, 5, 0);
  grid->addWidget(CbVersion, 5, 1);
  grid->addWidget(cbTemplate, 5, 2);
  grid->addWidget(CBFilter, 5, 3);
  grid->addWidget(CBoxAutoVersionFilter, 6, 0);
  grid->addWidget(ChkBoxSelectAll, 6, 1);
  grid->addWidget(LbWait, 6, 2, 1, 2);
  grid->addWidget(ProgressBar1, 7, 0, 1, 5);
  grid->addWidget(BtnLoadAll, 8, 1);
  grid->addWidget(BtnLoadSel, 8, 2);
  grid->addWidget(BtnClose, 8, 3);
  grid->addWidget(BtnHelp, 8, 4);

  connect(BtnLoadAll, &QPushButton::clicked, this, [this] { BtnLoadAllClick(false); });
  connect(BtnLoadSel, &QPushButton::clicked, this, [this] { BtnLoadAllClick(true); });
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this,
          [this] { emit session.events().showGeneralHelp(kLoadHelpContext); });
  connect(btnGo, &QToolButton::clicked, this, [this] {
    QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), folder());
    if (!chosen.isEmpty()) CBDirName->setEditText(chosen);
  });
  connect(JvDriveCombo1, &QComboBox::textActivated, this,
          [this](const QString& d) { setFolder(d); });
  // A typed folder is taken on Enter, a recent one when it is picked: typing
  // a path moves nowhere on the way.
  // Enter, or leaving the box (Tab, a click elsewhere), takes the typed folder.
  connect(CBDirName->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (CBDirName->currentText().trimmed() != currentFolder_) takeTypedFolder();
  });
  connect(CBDirName, &QComboBox::textActivated, this, [this] { takeTypedFolder(); });
  connect(CBFilter->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { displayFileSelection(CBFilter->currentText()); });
  // Enter loads the files chosen in the list; a focused button takes it for
  // itself, the folder and mask boxes keep it.
  BtnLoadSel->setDefault(true);
  new EnterStaysHere(CBDirName->lineEdit());
  new EnterStaysHere(CBFilter->lineEdit());
  connect(DirList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    setFolder(QDir(currentFolder_).absoluteFilePath(item->text()));
  });
  connect(CbFileType, &QComboBox::textActivated, this, [this] { CbFileTypeSelect(); });
  connect(CbVersion, &QComboBox::currentTextChanged, this, [this] {
    if (!firstShow_) displayFileSelection(CBFilter->currentText());
  });
  connect(CBFilter, &QComboBox::textActivated, this,
          [this](const QString& m) { displayFileSelection(m); });
  connect(CBoxAutoVersionFilter, &QCheckBox::clicked, this,
          [this] { displayFileSelection(CBFilter->currentText()); });
  connect(ChkBoxSelectAll, &QCheckBox::clicked, this, [this](bool on) {
    if (on) SelectedFileList->selectAll();
    else SelectedFileList->clearSelection();
    dispSelectedFileCount();
  });
  connect(SelectedFileList, &QListWidget::itemSelectionChanged, this,
          [this] { dispSelectedFileCount(); });
  connect(SelectedFileList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    CBFilter->setEditText(item->text().trimmed());
    displayFileSelection(item->text().trimmed());
  });
}

void TFLoadFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The main window names the use through a property before it opens the dialog.
  if (property("lgOpenedFor").isValid()) lgOpenedFor = property("lgOpenedFor").toString();
  FormShow();
}

void TFLoadFile::FormShow() {
  guarded("TFLoadFile.FormShow", [&] {
    BtnLoadAll->setEnabled(true);
    BtnLoadSel->setEnabled(true);
    if (firstShow_) {
      CbFileType->addItems(kFileTypes);
      CbVersion->addItems(kTapReleases);
      cbTemplate->addItems(kTemplates);
      CBFilter->addItems(kTapMasks);
      CbFileType->setCurrentIndex(0);
      CBFilter->setCurrentIndex(0);
      ProgramValues& pv = session.values;
      pv.loadFileKind = FileKind::Tap;
      if (!pv.params.lastLoadedFileFilter.empty())
        CBFilter->setEditText(QString::fromStdString(pv.params.lastLoadedFileFilter));
      if (!pv.loadRelease.empty()) CbVersion->setEditText(QString::fromStdString(pv.loadRelease));
      {
        QSignalBlocker block(CBDirName);
        loadRecentFiles(session, CBDirName);
      }
      const QString kept = QString::fromStdString(pv.params.lastLoadedFileDIR);
      if (!kept.isEmpty() && QDir(kept).exists()) setFolder(kept);
      if (currentFolder_.isEmpty()) setFolder(QDir::currentPath());
      setCEDTemplate(CbFileType->currentText(), CbVersion->currentText());
      firstShow_ = false;
    }
    pressing_ = false;
    if (lgOpenedFor == modes::kConversion) takeConversionSource();
    displayFileSelection(CBFilter->currentText());
    if (session.values.LoadedFileCount <= 0) emit session.events().clearLoadedFileNames();
    emit session.events().setStatus(0, "");
    emit session.events().setStatus(1, "");
    SelectedFileList->setFocus();
    // Nothing runs while the user picks files: the wait box shows once a press starts a run.
    emit session.events().pleaseWait(false);
  });
}

QString TFLoadFile::folder() const { return currentFolder_; }

void TFLoadFile::takeTypedFolder() {
  const QString typed = CBDirName->currentText().trimmed();
  // A relative path is one below the folder shown.
  const QString path =
      QDir::isAbsolutePath(typed) ? typed : QDir(currentFolder_).absoluteFilePath(typed);
  if (!typed.isEmpty() && QDir(path).exists()) setFolder(path);
  else addPressMessage(session, "The folder " + typed + " does not exist.");
}

void TFLoadFile::setFolder(const QString& folderPath) {
  QDir dir(folderPath);
  if (!dir.exists()) return;
  currentFolder_ = dir.absolutePath();
  session.values.params.lastLoadedFileDIR = currentFolder_.toStdString();
  if (CBDirName->currentText() != currentFolder_) {
    QSignalBlocker block(CBDirName);
    CBDirName->setEditText(currentFolder_);
  }
  fillDirList();
  if (!firstShow_) displayFileSelection(CBFilter->currentText());
}

void TFLoadFile::fillDirList() {
  DirList->clear();
  QDir dir(currentFolder_);
  DirList->addItem("..");
  DirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
}

// The RAP release each tool reads beside its TAP release.
static QString rapReleaseOfToolFor(const QString& tapRelease) {
  return QString::fromStdString(catalogue::rapReleaseOf(tapRelease.toStdString()));
}

QString TFLoadFile::releaseOf(const QString& name, const QString& fileType) {
  session.files.loadFolder = currentFolder_.toStdString();
  if (kindOf(fileType) != FileKind::Rap)
    return QString::fromStdString(
        UUtils::GetFileVersionStr(session, name.toStdString(), kindOf(fileType)));
  // A RAP file names both its own release and the TAP release it returns;
  // the chosen release is a RAP release, and only a pairing a tool reads
  // can be decoded: anything else is shown as both numbers.
  int specification = 0, release = 0, rapSpecification = 0, rapRelease = 0;
  UUtils::getVersions(session, FileKind::Rap, name.toStdString(), specification, release,
                      rapSpecification, rapRelease);
  const QString tap = QString("%1.%2").arg(specification).arg(release);
  const QString rap = QString("%1.%2").arg(rapSpecification).arg(rapRelease);
  if (specification == 0 && rapSpecification == 0) return "0.0";
  return rapReleaseOfToolFor(tap) == rap ? rap : rap + " (TAP " + tap + ")";
}

// The TAP release of a RAP file, which chooses the tool that decodes it.
QString TFLoadFile::tapReleaseOfRap(const QString& name) {
  session.files.loadFolder = currentFolder_.toStdString();
  return QString::fromStdString(
      UUtils::GetFileVersionStr(session, name.toStdString(), FileKind::Rap));
}

QString TFLoadFile::refusalOf(const QString& name, const QString& fileType) {
  if (!nameFitsBatchLine(name.toStdString()))
    return name + " Invalid file name: the tools cannot be started on it.";
  QFileInfo info(QDir(currentFolder_).absoluteFilePath(name));
  if (!info.isFile() || !info.isReadable()) return name + " Unable to read the file.";
  (void)fileType;
  return {};
}

void TFLoadFile::displayFileSelection(const QString& mask) {
  std::string spy = "0";
  guarded({.label = "TFLoadFile.displayFileSelection",
           .message = [&](const std::string& what) { return what + ", spy=" + spy; }},
          [&] {
            session.values.params.lastLoadedFileFilter = mask.toStdString();
            QDir dir(currentFolder_);
            QStringList names =
                dir.entryList(mask.split(';', Qt::SkipEmptyParts), QDir::Files, QDir::Name);
            spy = "1";
            ProgressBar1->setRange(0, static_cast<int>(names.size()));
            ProgressBar1->show();
            QStringList kept;
            const QStringList patterns = mask.split(';', Qt::SkipEmptyParts);
            session.files.loadFolder = currentFolder_.toStdString();
            for (int i = 0; i < names.size(); ++i) {
              ProgressBar1->setValue(i);
              const QString& name = names[i];
              const int precheck = UUtils::filePrecheckIsOk(session, name.toStdString());
              if (precheck < 0 || (precheck == 3 && !maskNamesExtension(patterns, name))) continue;
              if (CBoxAutoVersionFilter->isChecked() &&
                  releaseOf(name, CbFileType->currentText()) != CbVersion->currentText())
                continue;
              kept << name;
            }
            spy = "2";
            SelectedFileList->clear();
            SelectedFileList->addItems(kept);
            ProgressBar1->hide();
            if (CBoxAutoVersionFilter->isChecked()) SelectedFileList->selectAll();
            if (SelectedFileList->count() > 0) SelectedFileList->item(0)->setSelected(true);
            spy = "3";
            dispSelectedFileCount();
            setCEDTemplate(CbFileType->currentText(), CbVersion->currentText());
          });
}

void TFLoadFile::dispSelectedFileCount() {
  LbWait->setText(QString("File Count:%1/%2")
                      .arg(SelectedFileList->selectedItems().size())
                      .arg(SelectedFileList->count()));
}

void TFLoadFile::setCEDTemplate(const QString& fileType, const QString& release) {
  QString tpl;
  const FileKind kind = kindOf(fileType);
  if (kind == FileKind::Tap) tpl = release == "2.2" ? "CEDTPLTAP2" : "CEDTPLTAP3";
  else if (kind == FileKind::Nrtrde) tpl = "CEDTPLNRT";
  cbTemplate->setEditable(true);
  cbTemplate->setEditText(tpl);
  session.values.params.lastTemplate = tpl.toStdString();
}

void TFLoadFile::CbFileTypeSelect() {
  const FileKind kind = kindOf(CbFileType->currentText());
  QSignalBlocker block(CbVersion);
  CbVersion->clear();
  QString mask = "CD*;TD*";
  if (kind == FileKind::Tap) CbVersion->addItems(kTapReleases);
  else if (kind == FileKind::Nrtrde) CbVersion->addItems(kNrtrdeReleases), mask = "NR*";
  else if (kind == FileKind::Rap) CbVersion->addItems(kRapReleases), mask = "RC*;RD*";
  session.values.loadFileKind = kind;
  CbVersion->setCurrentIndex(0);
  CBFilter->setEditText(mask);
  displayFileSelection(mask);
}

// Picking files to convert starts from the conversion wizard's source type
// and release, with the mask of that type's file names.
void TFLoadFile::takeConversionSource() {
  const QString type = QString::fromStdString(conversion_ ? conversion_->conversionFileType() : "");
  const QString release =
      QString::fromStdString(conversion_ ? conversion_->conversionRelease() : "");
  if (!type.isEmpty()) {
    CbFileType->setCurrentText(type);
    CbFileTypeSelect();
  }
  if (!release.isEmpty()) {
    QSignalBlocker block(CbVersion);
    CbVersion->setEditText(release);
  }
  const FileKind kind = kindOf(CbFileType->currentText());
  if (kind == FileKind::Tap) CBFilter->setEditText("CD*;TD*");
  else if (kind == FileKind::Nrtrde) CBFilter->setEditText("NR*");
}

// A file whose conversion result already stands in the wizard's output folder.
bool TFLoadFile::alreadyConverted(const QString& name) const {
  if (!session.DMTAP) return false;
  ClientDataSet& map = session.DMTAP->FileConversionMap;
  if (!map.active()) UDMTAP::DefineDataSetStructure(session, map);
  const std::string output = conversion_ ? conversion_->conversionOutputFolder() : std::string();
  for (map.first(); !map.eof(); map.next()) {
    if (map.fieldByName("SrcFilename").asString() != name.toStdString()) continue;
    const std::string dest = map.fieldByName("DestFilename").asString();
    if (!dest.empty() && qv::isPlainName(dest) &&
        std::filesystem::exists(qv::joinPath(output, dest)))
      return true;
  }
  return false;
}

QStringList TFLoadFile::SelectedFilesDuplicationCheck(const QStringList& names,
                                                      int& alreadyLoaded) {
  QStringList accepted;
  alreadyLoaded = 0;
  guarded("TFLoadFile.SelectedFilesDuplicationCheck", [&] {
    const QString chosen = CbVersion->currentText();
    const std::string& workspace = session.values.workspace;
    for (const QString& name : names) {
      if (lgOpenedFor == modes::kConversion) {
        if (alreadyConverted(name)) continue;
      } else if (!workspace.empty() &&
                 std::filesystem::exists(workspace + name.toStdString() + ".xml")) {
        ++alreadyLoaded;
        continue;
      }
      const QString refusal = refusalOf(name, CbFileType->currentText());
      if (!refusal.isEmpty()) {
        addPressMessage(session, refusal);
        continue;
      }
      const QString release = releaseOf(name, CbFileType->currentText());
      if (release.isEmpty() || release == "0.0") {
        const std::string fault =
            outlineFault(QDir(currentFolder_).absoluteFilePath(name).toStdString());
        addPressMessage(
            session, name + " Invalid file: " +
                         (fault.empty() ? "no " + CbFileType->currentText() + " release found in it"
                                        : QString::fromStdString(fault)) +
                         ".");
        continue;
      }
      if (release != chosen) {
        addPressMessage(session,
                        chosen.trimmed().isEmpty()
                            ? name + " Invalid file version." + " Selected version is empty !"
                            : name + " Invalid file version." + " Selected file version is " +
                                  release + ". Expected version is " + chosen + " !");
        continue;
      }
      QString rowRelease = release;
      if (kindOf(CbFileType->currentText()) == FileKind::Rap) {
        rowRelease = tapReleaseOfRap(name);
        if (!accepted.isEmpty() && accepted.front().section(';', 2) != rowRelease) {
          addPressMessage(session, name + " Invalid file version. Selected file version is " +
                                       release + " (TAP " + rowRelease + "). Expected version is " +
                                       chosen + " (TAP " + accepted.front().section(';', 2) +
                                       ") !");
          continue;
        }
      }
      accepted << QString("%1;%2;%3").arg(accepted.size() + 1).arg(name, rowRelease);
    }
    const int loaded = std::max(0, session.values.LoadedFileCount);
    const int limit = openFileLimit(session);
    if (loaded + accepted.size() > limit) {
      const int room = std::max(0, limit - loaded);
      const Button answer = ask(session,
                                QString("The number of files to load has been exceeded !") + " " +
                                    QString::number(room) + " files only, will be loaded",
                                Button::Yes | Button::Cancel);
      accepted = answer == Button::Yes ? accepted.mid(0, room) : QStringList();
    }
  });
  return accepted;
}

// A press that loads nothing says so in the dialog, naming each file with
// its reason: the refusals of the press, and the files already open.
void TFLoadFile::sayWhyNothingLoads(const QStringList& names) {
  QStringList lines = pressLines();
  const std::string& workspace = session.values.workspace;
  for (const QString& name : names)
    if (!workspace.empty() && std::filesystem::exists(workspace + name.toStdString() + ".xml"))
      lines << name + " is already loaded.";
  if (lines.isEmpty()) return;
  ask(session, "No file was loaded:\n" + lines.join("\n"), Button::Ok);
}

// Files are open, or a run is loading some: another release closes them,
// which the user is asked about first. The files a conversion was given, and
// those a failed run gave back, are none of them.
bool TFLoadFile::filesOpenOrLoading() const {
  const ProgramValues& pv = session.values;
  if (pv.LoadedFileCount > 0 || pv.DecodeRunActive) return true;
  for (const FileSlot& slot : session.fileLists.fileSlots)
    if (slot.fileId > 0 && UShared::toolRunGoing(session, slot.fileId)) return true;
  return false;
}

QString TFLoadFile::getNextFreeFileID() { return QString::number(takeFreeFileSlot(session)); }

QString TFLoadFile::AddNewFileToProcessList(const QString& folderPath, const QString& name,
                                            const QString& release, const QString& fileType,
                                            int& counter) {
  return guarded("ULoadFile.AddNewFileToProcessList", "-1", [&]() -> QString {
    const QString id = getNextFreeFileID();
    if (id == "-1") return id;
    if (FileSlot* slot = fileSlot(session, id.toInt())) {
      slot->fileId = id.toInt();
      slot->name = name.toStdString();
    }
    emit session.events().addLoadedFileName(name.toStdString());
    if (session.DMTAP) {
      UShared::UpdateLoadedFilesCDS(session.DMTAP->LoadedFiles, "dsInsert", id.toInt(),
                                    name.toStdString(), 10, folderPath.toStdString());
      UShared::UpdateLoadedFilesCDS(session.DMTAP->FileNavigation, "dsInsert", id.toInt(),
                                    name.toStdString(), 10, folderPath.toStdString());
    }
    if (counter == 0) {
      session.values.loadRelease = release.toStdString();
      session.values.loadFileKind = kindOf(fileType);
      firstFileOfWorkspace(session, id.toInt(), name.toStdString());
      // The release's META and METAVAL copies the tools and the views read.
      std::string help, meta, metaval;
      UUtils::GetBERVersionHelpAndMetaFile(session, kindOf(fileType), release.toStdString(), help,
                                           meta, metaval);
    }
    ++counter;
    return id;
  });
}

void TFLoadFile::BtnLoadAllClick(bool onlySelected) {
  guarded("TFLoadFile.BtnLoadAllClick", [&] {
    pressing_ = false;
    ClearMessagesList(session);
    pressLines().clear();
    emit session.events().setStatus(1, "");
    LbWait->setText(LbWait->text() + "   Please wait ...");
    const QString chosen = CbVersion->currentText().trimmed();
    if (chosen.isEmpty()) {
      ask(session, "The selected version number is invalid !", Button::Ok);
      LbWait->setText(LbWait->text().remove("   Please wait ..."));
      return;
    }
    QStringList names;
    for (int i = 0; i < SelectedFileList->count(); ++i)
      if (!onlySelected || SelectedFileList->item(i)->isSelected())
        names << SelectedFileList->item(i)->text();
    int alreadyLoaded = 0;
    QStringList accepted = SelectedFilesDuplicationCheck(names, alreadyLoaded);
    const FileKind kind = kindOf(CbFileType->currentText());
    // A RAP workspace holds the TAP release its files return.
    const QString pressRelease =
        kind == FileKind::Rap && !accepted.isEmpty() ? accepted.front().section(';', 2) : chosen;
    // A release this build cannot decode is refused before any file is
    // closed or any tool started: the run could only end in failures.
    if (lgOpenedFor == modes::kLoading && (kind != FileKind::Rap || !accepted.isEmpty())) {
      const std::string refusal = UUtils::decodeRefusal(kind, pressRelease.toStdString());
      if (!refusal.empty()) {
        ask(session,
            CbFileType->currentText() + " " + pressRelease +
                " files cannot be loaded: " + QString::fromStdString(refusal) + ".",
            Button::Ok);
        LbWait->setText(LbWait->text().remove("   Please wait ..."));
        return;
      }
    }
    ProgramValues& pv = session.values;
    if (lgOpenedFor == modes::kLoading && !firstPress_ &&
        pv.loadRelease != pressRelease.toStdString() && !filesOpenOrLoading()) {
      // Nothing is open: the workspace is made afresh for the new release,
      // and the files are checked again against it (the one left holds a
      // conversion's files under their names).
      session.view().closeAllFiles();
      pv.loadRelease = pressRelease.toStdString();
      ClearMessagesList(session);
      pressLines().clear();
      accepted = SelectedFilesDuplicationCheck(names, alreadyLoaded);
    } else if (lgOpenedFor == modes::kLoading && !firstPress_ &&
               pv.loadRelease != pressRelease.toStdString()) {
      // The open files are named by their own kind and release, the files
      // to load by the dialog's.
      const QString openKind = QString::fromUtf8(catalogue::textOf(pv.CurrentFileType));
      const QString openRelease = QString::fromStdString(pv.loadRelease);
      const QString newKind = CbFileType->currentText();
      // The question's two lines: a line break, not the characters "\r".
      const Button answer = ask(session,
                                openKind + " v" + openRelease +
                                    " files are currently opened.\nThe current version "
                                    "will be closed before loading the selected " +
                                    newKind + " v" + chosen + " " + " files" + " ?",
                                Button::Ok | Button::Cancel);
      // Files with unsaved edits are closed only once the user has saved or discarded them.
      const bool closed = answer == Button::Ok && session.view().closeAllFiles();
      if (!closed) {
        emit session.events().setStatus(1, "Data loading Canceled...");
        LbWait->setText(LbWait->text().remove("   Please wait ..."));
        return;
      }
      // The files were closed so that these load: this press goes on with
      // them, checked again against the fresh workspace.
      pv.loadRelease = pressRelease.toStdString();
      ClearMessagesList(session);
      pressLines().clear();
      accepted = SelectedFilesDuplicationCheck(names, alreadyLoaded);
    }
    if (accepted.isEmpty()) {
      emit session.events().showMessagePage(MessagePage::General);
      if (alreadyLoaded == 0) CbVersion->setFocus();
      LbWait->clear();
      if (lgOpenedFor == modes::kLoading) sayWhyNothingLoads(names);
      return;
    }
    if (accepted.size() > kMaxFilesPerPress) {
      addPressMessage(session,
                      "Maximum files to load is limited to " + QString::number(kMaxFilesPerPress));
      accepted = accepted.mid(0, kMaxFilesPerPress);
    }

    std::vector<RunFile>& run = session.fileLists.decodeRun;
    run.clear();
    firstPress_ = false;
    double& largestKB = session.results.LargestFileSize;
    largestKB = 0;
    int counter = std::max(0, pv.LoadedFileCount);
    QStringList chosenFiles;  // the chosen-files grid with the file IDs given
    for (const QString& line : accepted) {
      const QStringList parts = line.split(';');
      const QString& name = parts[1];
      QFileInfo info(QDir(currentFolder_).absoluteFilePath(name));
      largestKB = std::max(largestKB, info.size() / 1024.0);
      const QString id = AddNewFileToProcessList(currentFolder_, name, parts[2],
                                                 CbFileType->currentText(), counter);
      if (id == "-1") continue;
      run.push_back({id.toStdString(), name.toStdString(), name.toStdString()});
      chosenFiles << id + ";" + name + ";" + parts[2];
    }
    if (kindOf(CbFileType->currentText()) == FileKind::Rap) {
      // The tools are chosen by the TAP release the RAP files return.
      QSignalBlocker block(CbVersion);
      CbVersion->setEditText(accepted.front().section(';', 2));
    }
    if (lgOpenedFor == modes::kLoading) {
      emit session.events().setStatus(0, "Data decoding in progress...");
      emit session.events().setStatus(1, "Data loading Initialization...");
      addPressMessage(session, "Data loading Initialization...");
      // The run starts once this dialog has closed; the wait box stays until it shows the first
      // file.
      emit session.events().startDecodeRun();
      emit session.events().pleaseWait(true);
      pressing_ = true;
    } else if (lgOpenedFor == modes::kConversion) {
      pv.loadRelease = CbVersion->currentText().trimmed().toStdString();
      if (conversion_) conversion_->showFileMapPage(chosenFiles);
    }
    accept();
    LbWait->clear();
  });
}

}  // namespace qv::wb
