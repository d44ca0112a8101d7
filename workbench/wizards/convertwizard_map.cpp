// The conversion wizard's pages 1 to 4: source and target with the release
// matrix, the files and the conversion map, sequence numbers, the output folder.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <exception>
#include <map>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertmatrix.hpp"
#include "workbench/wizards/convertwizard.hpp"
#include "workbench/wizards/field_text.hpp"
#include "workbench/wizards/loadfile.hpp"

namespace qv::wb {
namespace {

// Turns the choices made on the pages into the conversion map held in session.DMTAP, and shows
// that map in the grids. Chosen files arrive in sourceFiles_, are parsed by sourceFileList and
// reach the map through setupConversionParameters; a later change of target goes through
// CbFromVersionChange and then chooseTargetAgain, which updates the rows by RefreshMap. That order
// matters, because RefreshMap reads the target release that CbFromVersionChange has just selected.
// FormShow prepares the boxes, the map and the result cursor, and FormCloseQuery undoes enough of
// this for the next show to start afresh. Page numbers count from 0, and BtnNextClick moves on by
// adding one.
enum Page { kWelcome, kFormat, kFiles, kSequence, kFolder, kRun, kSummary };

constexpr int kHelpContext = 20014;
const QColor kWarningRow(0xFF, 0x00, 0xFF);  // magenta: the destination name has a warning
const QColor kMapFileBox(0xC0, 0xDC, 0xC0);  // light green: the mapping file is in use

// The catalogue's releases of a file kind, in its order.
QStringList wizardReleasesOf(FileKind kind) {
  QStringList list;
  for (const std::string& r : catalogue::releasesOf(kind)) list << QString::fromStdString(r);
  return list;
}

// The release a file kind of a single release stands at: the first the catalogue names.
QString firstWizardRelease(FileKind kind) { return wizardReleasesOf(kind).value(0); }

// The kind a file-type box names.
FileKind kindIn(const QComboBox* box) { return catalogue::fileKindOf(trimmedFieldText(box)); }

}  // namespace

// Ties the controls to their handlers. The combo boxes mostly use textActivated, which Qt sends
// for a user's choice and not for a selection made in code, so the handlers can set each other's
// boxes without calling themselves again.
void TFConvertWizard::connectHandlers() {
  connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
  connect(BtnBack, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
  // Finish does not close the dialog: it returns to the first page, from which another conversion
  // can be set up.
  connect(BtnFinish, &QPushButton::clicked, this, [this] { showPage(kWelcome); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this,
          [this] { emit session.events().showGeneralHelp(kHelpContext); });
  connect(CbFromFileType, &QComboBox::textActivated, this, [this] { CbFromFileTypeChange(); });
  // The list of target releases has to be rebuilt first, since chooseTargetAgain passes the
  // selected one on to the map.
  connect(CbFromVersion, &QComboBox::textActivated, this, [this] {
    CbFromVersionChange();
    chooseTargetAgain();
  });
  connect(cbToFileType, &QComboBox::textActivated, this, [this] { cbToFileTypeChange(); });
  connect(cbToVersion, &QComboBox::textActivated, this, [this] { chooseTargetAgain(); });
  // Unlike textActivated, currentTextChanged also fires when code changes the format. Code that
  // sets CBToFormat without wanting the target and the map worked out again must block its
  // signals, as FormShow does.
  connect(CBToFormat, &QComboBox::currentTextChanged, this, [this] {
    CbFromVersionChange();
    chooseTargetAgain();
  });
  connect(BtnBrowseSourceLoc, &QPushButton::clicked, this, [this] { BtnBrowseSourceLocClick(); });
  connect(EdSourceFiles, &QLineEdit::textChanged, this,
          [this](const QString& t) { EdInput->setText(t); });
  connect(BtnEditDestFilename, &QPushButton::clicked, this, [this] { BtnEditDestFilenameClick(); });
  connect(btnEditFilename, &QPushButton::clicked, this, [this] { BtnEditDestFilenameClick(); });
  // The clicked table is matched to its DBGrid wrapper, and moveToRow brings the dataset to the
  // clicked row. A double click does this again before the dialog opens, so that the edit starts
  // from the row under the mouse.
  for (QTableWidget* grid : {DBGridConvertMap, DBGrid6, DBGrid2}) {
    connect(grid, &QTableWidget::cellClicked, this, [this, grid](int row, int) {
      for (auto& g : mapGrids_)
        if (g->grid() == grid) g->moveToRow(row);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int) {
      for (auto& g : mapGrids_)
        if (g->grid() == grid) g->moveToRow(row);
      BtnEditDestFilenameClick();
    });
  }
  // Choosing either numbering rule refills the map from sourceFiles_, because the rule is an input
  // of the filling and not of the display alone.
  connect(RBUseSrceSeq, &QRadioButton::clicked, this, [this] { LoadFileMap(); });
  connect(RBUseMapFile, &QRadioButton::clicked, this, [this] { LoadFileMap(); });
  connect(BtnBrowseMapFileLoc, &QPushButton::clicked, this, [this] {
    const QString path =
        QFileDialog::getOpenFileName(this, "Mapping File", EdMappingFilename->text());
    // A cancelled file dialog returns an empty path; the mapping file and the map then stay as
    // they were.
    if (path.isEmpty()) return;
    EdMappingFilename->setText(path);
    LoadFileMap();
  });
  connect(BtnSaveMapping, &QPushButton::clicked, this, [this] { BtnSaveMappingClick(); });
  connect(BtnBrowseDestLoc, &QPushButton::clicked, this, [this] { BtnBrowseDestLocClick(); });
  connect(LbEdDestFiles, &QLineEdit::textChanged, this, [this] { outputFolderChanged(); });
  connect(BtnConvertAll2, &QPushButton::clicked, this, [this] { BtnConvertAll2Click(); });
  connect(BtnRetryConvert, &QPushButton::clicked, this, [this] { BtnRetryConvertClick(); });
  connect(BtnResultFileLocation, &QPushButton::clicked, this,
          [this] { BtnResultFileLocationClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  for (QComboBox* filter : {CBoxConvertStatus, CBoxConvertStatusFinish})
    connect(filter, &QComboBox::textActivated, this,
            [this, filter] { CBoxConvertStatusExit(filter); });
}

// Runs its one-time part only while firstShow_ is set, which is at construction and again after
// FormCloseQuery. The steps after that part run on each call: target releases, filling from the
// loaded files, result cursor, and last the refresh that shows it all.
void TFConvertWizard::FormShow() {
  guarded("TFConvertWizard.FormShow", [&] {
    BtnRetryConvert->setEnabled(false);
    LbConvertNotif->clear();
    EnableConversionControls(true);
    setFromComponentEnableValue(true);
    FilesState& state = session.files;
    if (firstShow_) {
      firstShow_ = false;
      state.ConversionRunning = false;
      guarded({.label = "TFConvertWizard.FormShow",
               .message = [&](const std::string& what) { return what + " One "; }},
              [&] {
                // The map must be defined and open before the later steps fill it, clone it and
                // count its records. CDSTmpFileSequence is defined only if it is not active yet.
                if (session.DMTAP) {
                  UDMTAP::DefineDataSetStructure(session, session.DMTAP->FileConversionMap);
                  session.DMTAP->FileConversionMap.open();
                  // The map's filling empties the numbers handed out with it.
                  if (!session.DMTAP->CDSTmpFileSequence.active())
                    UDMTAP::DefineDataSetStructure(session, session.DMTAP->CDSTmpFileSequence);
                }
              });
      {
        // The blockers last to the end of this block. Without the one on CBToFormat, a change of
        // its index would run CbFromVersionChange and chooseTargetAgain in the middle of the
        // setup; CbFromVersionChange is called once below instead, when the boxes are complete.
        QSignalBlocker b1(CbFromFileType), b2(CbFromVersion), b3(cbToFileType), b4(CBToFormat);
        CbFromFileType->clear();
        CbFromFileType->addItems({"TAP", "NRTRDE"});
        CbFromVersion->clear();
        // The releases of both kinds share this box, TAP first, so index 0 is a TAP release
        // whenever the catalogue names one. CbFromFileTypeChange only selects in this list and
        // does not refill it, so both kinds must be present.
        CbFromVersion->addItems(wizardReleasesOf(FileKind::Tap)
                                << wizardReleasesOf(FileKind::Nrtrde));
        CbFromFileType->setCurrentIndex(0);
        CBFromFormat->setCurrentText("BER");
        const std::string& release = session.values.loadRelease;
        if (!release.empty()) CbFromVersion->setCurrentText(QString::fromStdString(release));
        else CbFromVersion->setCurrentIndex(0);
        cbToFileType->clear();
        cbToFileType->addItems({"TAP", "NRTRDE", "RAP"});
        // The type chosen last is taken only if the box offers it; an empty or unknown one falls
        // back to TAP at index 0.
        const std::string& lastType = session.values.params.lastToFileType;
        if (!lastType.empty() && cbToFileType->findText(QString::fromStdString(lastType)) >= 0)
          cbToFileType->setCurrentText(QString::fromStdString(lastType));
        else cbToFileType->setCurrentIndex(0);
        CBToFormat->setCurrentIndex(0);
      }
      for (QComboBox* filter : {CBoxConvertStatus, CBoxConvertStatusFinish})
        UUtils::FillCombo(session, "CONVERT_STATUS", filter, true);
      CBoxConvertStatus->setCurrentText("ALL");
      if (auto* tabs = findChild<QTabWidget*>("PageControlFiles")) tabs->setCurrentIndex(0);
      PageControlRun->setCurrentIndex(0);
      // The stored folder is used only if it still exists. Setting the text fires
      // outputFolderChanged, which writes lastExportDir itself; the QString is built from the
      // reference before that happens.
      const std::string& last = session.values.params.lastExportDir;
      if (!last.empty() && QDir(QString::fromStdString(last)).exists())
        LbEdDestFiles->setText(QString::fromStdString(last));
      showPage(kWelcome);
    }
    // Fills cbToVersion before the map is filled below, as setupConversionParameters reads the
    // target release from that box.
    CbFromVersionChange();
    const int loaded = session.values.LoadedFileCount;
    if (loaded > 0) {
      // The file slots are not kept together: every used slot counts.
      QStringList files;
      const QString release = loadFileDialog() ? loadFileDialog()->CbVersion->currentText()
                                               : CbFromVersion->currentText();
      for (const FileSlot& slot : session.fileLists.fileSlots) {
        // Slots without a positive ID or without a name are unused. With IDs 4, 0 and 9, all of
        // them named, the rows are made for 4 and 9, and each row gets the same release, the one
        // read above.
        if (slot.fileId < 1 || slot.name.empty()) continue;
        files << QString::number(slot.fileId) + ";" + QString::fromStdString(slot.name) + ";" +
                     release;
      }
      sourceFiles_ = files;
      setupConversionParameters(sourceFileList());
    }
    if (session.DMTAP) {
      // The clone is made after the filling and gets its status filter before resultSource_ points
      // to it. Until then refreshGrids leaves the result grids out, because resultSource_.DataSet
      // is still null on the first show.
      resultCursor_ = std::make_unique<ClientDataSet>("FileConvertResultCursor");
      resultCursor_->cloneCursor(session.DMTAP->FileConversionMap, true);
      UUtils::applyStatusFilter(*resultCursor_, trimmedFieldText(CBoxConvertStatus));
      resultSource_.DataSet = resultCursor_.get();
      LbConvertNotif->setText("Total Files: " +
                              QString::number(session.DMTAP->FileConversionMap.recordCount()));
    }
    RefreshMap();
    emit session.events().setStatus(0, "");
  });
}

// Stops the follow-up and resets the flags, so that the next FormShow does its one-time part again
// and RefreshMap is no longer held back by ConversionRunning.
bool TFConvertWizard::FormCloseQuery() {
  return guarded("TFConvertWizard.FormCloseQuery", true, [&]() -> bool {
    emit session.events().pleaseWait(false);
    emit session.events().setConversionFollowUp(false);
    session.files.ConversionRunning = false;
    firstShow_ = true;
    runStarted_ = false;
    // The source lets go of the cursor before the cursor is destroyed; the other order would leave
    // a dangling pointer for refreshGrids to test and use.
    resultSource_.DataSet = nullptr;
    resultCursor_.reset();
    return true;
  });
}

void TFConvertWizard::BtnNextClick() {
  // On the last page nothing happens: with seven pages, index 6 gives 7, which is not below the
  // count.
  const int next = currentPage() + 1;
  if (next < JvConvertWizard->count()) showPage(next);
}

// Does what a page needs on entry and then refreshes the grids, whichever page it is. kFormat
// unlocks the source boxes that setupConversionParameters locked, and kSequence fills the map
// again from sourceFiles_.
void TFConvertWizard::enterPage(int index) {
  switch (index) {
    case kWelcome:
    case kFolder:
      LbConvertNotif->clear();
      break;
    case kFormat:
      setFromComponentEnableValue(true);
      break;
    case kSequence:
      LoadFileMap();
      break;
    case kRun:
      BtnConvertAll2->setEnabled(true);
      // Counting again makes sense only for a started run whose map has rows, so the button
      // follows runCountable and not the page alone.
      BtnRetryConvert->setEnabled(runCountable());
      LbConvertNotif->setText("Loading in progress...");
      BtnNext->setEnabled(true);
      break;
    case kSummary: {
      const std::string& last = session.values.params.lastExportDir;
      if (!last.empty() && QDir(QString::fromStdString(last)).exists())
        LbEdDestFiles->setText(QString::fromStdString(last));
      break;
    }
    default:
      break;
  }
  refreshGrids();
}

// ---- the matrix --------------------------------------------------------

void TFConvertWizard::CbFromVersionChange() {
  guarded("TFConvertWizard.CbFromVersionChange", [&] {
    // Read before the list is cleared, so that updateToVersion can select the same TAP release
    // again if the new list still offers it.
    const QString previous = cbToVersion->currentText();
    QSignalBlocker block(cbToVersion);
    cbToVersion->clear();
    const FileKind fromType = kindIn(CbFromFileType);
    const std::string fromRelease = trimmedFieldText(CbFromVersion);
    // An NRTRDE source fixes the target type. It is set before the type is read below, so a TAP or
    // RAP choice is replaced and the offered releases belong to NRTRDE.
    if (fromType == FileKind::Nrtrde) {
      QSignalBlocker typeBlock(cbToFileType);
      cbToFileType->setCurrentText("NRTRDE");
    }
    const UUtils::ExportFormat format = UUtils::exportFormatOf(trimmedFieldText(CBToFormat));
    // With XML or text output a TAP source keeps TAP as its target: a choice of TAP to RAP becomes
    // TAP to TAP as soon as one of these formats is selected.
    if (fromType == FileKind::Tap &&
        (format == UUtils::ExportFormat::Xml || format == UUtils::ExportFormat::Text)) {
      QSignalBlocker typeBlock(cbToFileType);
      cbToFileType->setCurrentText("TAP");
    }
    const std::string toTypeText = trimmedFieldText(cbToFileType);
    const FileKind toType = catalogue::fileKindOf(toTypeText);
    for (const std::string& r :
         convertmatrix::offeredTargets(fromType, fromRelease, toType, format))
      cbToVersion->addItem(QString::fromStdString(r));
    // An empty list puts the reason in the notice line. Once releases are offered again, only a
    // notice with this prefix is cleared, so others such as "Total Files: 3" stay. The prefix has
    // to match the start of the text from notServedText.
    if (cbToVersion->count() == 0)
      LbConvertNotif->setText(
          QString::fromStdString(convertmatrix::notServedText(fromType, fromRelease, toType)));
    else if (LbConvertNotif->text().startsWith("No conversion of ")) LbConvertNotif->clear();
    updateToVersion(QString::fromStdString(toTypeText), previous);
  });
}

void TFConvertWizard::updateToVersion(const QString& toFileType, const QString& previous) {
  QSignalBlocker block(cbToVersion);
  // If the old list had the wanted release and the new one does not, findText gives -1 and index 0
  // is selected; with an empty list the index becomes -1, so no release is selected.
  auto select = [this](const QString& release) {
    const int at = cbToVersion->findText(release);
    // A release the new list does not hold is not kept: the first one stands.
    cbToVersion->setCurrentIndex(at >= 0 ? at : (cbToVersion->count() > 0 ? 0 : -1));
  };
  // RAP and NRTRDE take the first release of the catalogue whatever was selected before; only TAP
  // tries to keep the previous choice. For any other type the selection is left alone.
  const FileKind kind = catalogue::fileKindOf(toFileType.toStdString());
  if (kind == FileKind::Rap) select(firstWizardRelease(FileKind::Rap));
  else if (kind == FileKind::Nrtrde) select(firstWizardRelease(FileKind::Nrtrde));
  else if (kind == FileKind::Tap) select(previous);
}

void TFConvertWizard::CbFromFileTypeChange() {
  {
    QSignalBlocker block(CbFromVersion);
    const FileKind kind = catalogue::fileKindOf(CbFromFileType->currentText().toStdString());
    // NRTRDE goes to its first catalogue release, TAP to the release of the loaded files. With no
    // such release known, the box keeps its selection, and CbFromVersionChange works with that.
    if (kind == FileKind::Nrtrde) {
      CbFromVersion->setCurrentText(firstWizardRelease(FileKind::Nrtrde));
    } else if (kind == FileKind::Tap) {
      const std::string& release = session.values.loadRelease;
      if (!release.empty()) CbFromVersion->setCurrentText(QString::fromStdString(release));
    }
  }
  CbFromVersionChange();
  chooseTargetAgain();
}

void TFConvertWizard::cbToFileTypeChange() {
  CbFromVersionChange();
  chooseTargetAgain();
}

// A new source or target: the output folder is read again and the
// destination columns follow.
void TFConvertWizard::chooseTargetAgain() {
  {
    // ShowDestFilePath may rewrite the edit, which would fire outputFolderChanged through
    // textChanged. The signal is blocked and the method called once afterwards, so the folder is
    // passed on even when the text stayed the same.
    QSignalBlocker block(LbEdDestFiles);
    UUtils::ShowDestFilePath(trimmedFieldText(LbEdDestFiles), LbEdDestFiles);
  }
  outputFolderChanged();
  RefreshMap();
}

void TFConvertWizard::setFromComponentEnableValue(bool on) {
  for (QComboBox* c : {CbFromFileType, CbFromVersion, CBFromFormat}) c->setEnabled(on);
}

// ---- the map -----------------------------------------------------------

std::vector<UUtils::ConversionSource> TFConvertWizard::sourceFileList() const {
  std::vector<UUtils::ConversionSource> files;
  for (const QString& line : sourceFiles_) {
    // Parts are read by position: "12;FILEA;R1" gives file ID 12, name FILEA and release R1. A
    // missing part reads as an empty string, so an empty row fails the number test and is logged
    // and skipped, while the other rows still go through.
    const QStringList parts = line.split(';');
    bool ok = false;
    const int fileID = parts.value(0).trimmed().toInt(&ok);
    // A row without a file ID has no file to convert.
    if (!ok) {
      UUtils::WriteUtilsMsgLog(
          "UUtils.FillConversionListDataset 2",
          "'" + parts.value(0).toStdString() + "' is not a valid integer value",
          UShared::VersionText, UShared::LogCategory, 0);
      continue;
    }
    files.push_back({fileID, parts.value(1).toStdString(), parts.value(2).toStdString()});
  }
  return files;
}

// Fills the map from the given files and the present target boxes, then brings the wizard's source
// boxes into line with the load dialog. Source type and release come from that dialog when it
// exists; the wizard's own type box serves when there is no dialog or its type is empty.
void TFConvertWizard::setupConversionParameters(
    const std::vector<UUtils::ConversionSource>& sourceFiles) {
  guarded("TFConvertWizard.setupConversionParameters", [&] {
    TFLoadFile* load = loadFileDialog();
    const std::string fromType = load && !load->CbFileType->currentText().isEmpty()
                                     ? load->CbFileType->currentText().toStdString()
                                     : trimmedFieldText(CbFromFileType);
    const std::string rule = RBUseMapFile->isChecked() ? "MAPFILE" : "SOURCEFILE";
    UUtils::FillConversionListDataset(session, catalogue::fileKindOf(fromType),
                                      catalogue::fileKindOf(trimmedFieldText(cbToFileType)), "BER",
                                      trimmedFieldText(CBToFormat), trimmedFieldText(cbToVersion),
                                      sourceFiles, rule, trimmedFieldText(EdMappingFilename));
    if (load) {
      QSignalBlocker b1(CbFromFileType), b2(CbFromVersion);
      CbFromFileType->setCurrentText(load->CbFileType->currentText());
      CbFromVersion->setCurrentText(load->CbVersion->currentText());
    }
    // The source may just have changed, so the target releases are worked out again. The blocked
    // boxes would not have caused this themselves.
    CbFromVersionChange();
    // Once files are in the map, the source is settled by them and its boxes are locked; entering
    // the format page or showing the wizard again unlocks them.
    setFromComponentEnableValue(false);
    if (load) EdSourceFiles->setText(load->folder());
    refreshGrids();
  });
}

void TFConvertWizard::RefreshMap() {
  guarded("TFConvertWizard.RefreshMap", [&] {
    // While a conversion runs the rows must not change under it, so the request ends with a notice
    // and the map stays as it is.
    if (session.files.ConversionRunning) {
      LbConvertNotif->setText("Conversion session in progress !");
      return;
    }
    const std::string rule = RBUseMapFile->isChecked() ? "MAPFILE" : "SOURCEFILE";
    // Passes no file list, unlike the filling in setupConversionParameters: this carries a new
    // target, format or numbering rule over to the files already in the map.
    UUtils::RefreshConversionListDataset(
        session, catalogue::fileKindOf(trimmedFieldText(cbToFileType)),
        trimmedFieldText(CBToFormat), trimmedFieldText(cbToVersion), rule,
        trimmedFieldText(EdMappingFilename));
    refreshGrids();
  });
}

void TFConvertWizard::LoadFileMap() {
  // The mapping file's edit and browse button are usable only under the map-file rule, and the
  // colour shows the same: kMapFileBox gives "#c0dcc0" in the style sheet, the other rule white.
  const bool mapFile = RBUseMapFile->isChecked();
  EdMappingFilename->setEnabled(mapFile);
  BtnBrowseMapFileLoc->setEnabled(mapFile);
  const QColor colour = mapFile ? kMapFileBox : QColor(Qt::white);
  EdMappingFilename->setStyleSheet(QString("QLineEdit { background: %1; }").arg(colour.name()));
  setupConversionParameters(sourceFileList());
}

std::string TFConvertWizard::conversionFileType() { return trimmedFieldText(CbFromFileType); }

std::string TFConvertWizard::conversionRelease() { return trimmedFieldText(CbFromVersion); }

void TFConvertWizard::showFileMapPage(const QStringList& chosenFiles) {
  // Must be stored before the page is shown, because entering the sequence page fills the map from
  // sourceFiles_.
  sourceFiles_ = chosenFiles;
  showPage(kSequence);
  show();
  raise();
}

void TFConvertWizard::BtnBrowseSourceLocClick() {
  // The wizard registers as requester before the dialog opens, so that the chosen files can come
  // back through showFileMapPage.
  if (TFLoadFile* load = loadFileDialog()) load->setConversionRequester(this);
  openLoadDialog(session, modes::kConversion);
}

// Works on the current record of the map and does nothing when the map is closed or empty.
// Deleting removes the record from the map only; sourceFiles_, from which LoadFileMap fills it,
// still holds the file.
void TFConvertWizard::DBNavConvertMapClick(const std::string& button) {
  guarded("TFConvertWizard.DBNavConvertMapClick", [&] {
    if (!session.DMTAP) return;
    ClientDataSet& map = session.DMTAP->FileConversionMap;
    if (!map.active() || map.isEmpty()) return;
    if (button == "nbDelete") {
      map.deleteRecord();
    } else if (button == "nbPost") {
      // Posting checks the destination name again and stores the result in Comment. A text there
      // turns the row magenta in paintMapRows, an empty one removes the colour at the refresh
      // below.
      map.edit();
      map.fieldByName("Comment").setAsString(UUtils::validateFilename(
          map.fieldByName("DestFileType").asString(), map.fieldByName("DestFilename").asString()));
      map.post();
    } else {
      navigateDataSet(map, button);
    }
    refreshGrids();
  });
}

void TFConvertWizard::BtnEditDestFilenameClick() {
  guarded("TFConvertWizard.BtnEditDestFileClick", [&] {
    if (!session.DMTAP || session.DMTAP->FileConversionMap.isEmpty()) return;
    if (TFConvertModif* modif = convertModifDialog()) {
      modif->exec();
      refreshGrids();
    }
  });
}

void TFConvertWizard::BtnSaveMappingClick() {
  guarded("TFConvertWizard.BtnSaveMappingClick", [&] {
    const bool saved = UUtils::SaveMapping(session, trimmedFieldText(EdMappingFilename));
    const QString outcome = saved ? "Export Completed !" : "Export Failed !";
    session.view().ask(Tone::Information, outcome.toStdString(), Button::Ok);
    LbConvertNotif->setText(outcome);
  });
}

void TFConvertWizard::BtnBrowseDestLocClick() {
  TFSelectDirectory* folders = selectDirectoryDialog();
  if (!folders) return;
  // The dialog opens at the folder now in the edit; with a blank edit setFolder is not called.
  if (!LbEdDestFiles->text().trimmed().isEmpty())
    folders->setFolder(LbEdDestFiles->text().trimmed());
  folders->setProperty("tag", 0);
  folders->exec();
}

// Runs on every change of the edit, each typed character included, so lastExportDir can hold an
// unfinished path for a while. FormShow and the summary page check that the folder exists before
// they use it.
void TFConvertWizard::outputFolderChanged() {
  EdOutput->setText(LbEdDestFiles->text());
  const std::string folder = trimmedFieldText(LbEdDestFiles);
  session.files.ConvertDestFolder = folder;
  session.values.params.lastExportDir = folder;
}

void TFConvertWizard::paintMapRows(QTableWidget* grid) {
  // Stays -1 if the table has no wrapper in mapGrids_ or no Comment column, and the rows are then
  // left unpainted.
  int comment = -1;
  for (auto& g : mapGrids_)
    if (g->grid() == grid) comment = g->columnOf("Comment");
  if (comment < 0) return;
  for (int r = 0; r < grid->rowCount(); ++r) {
    // Rows without a warning are painted too, with an empty brush, so that a corrected name loses
    // its magenta.
    const bool warned = grid->item(r, comment) && !grid->item(r, comment)->text().isEmpty();
    for (int c = 0; c < grid->columnCount(); ++c)
      if (QTableWidgetItem* item = grid->item(r, c))
        item->setBackground(warned ? QBrush(kWarningRow) : QBrush());
  }
}

void TFConvertWizard::refreshGrids() {
  guarded("TFConvertWizard.DBGridConvertMapDrawColumnCell", [&] {
    for (auto& g : mapGrids_) {
      // Tested for each grid on its own, so one disabled map grid does not keep the others or the
      // result grids from being refreshed.
      if (!g->grid()->isEnabled()) continue;  // the grids rest while a conversion runs
      g->refresh();
      paintMapRows(g->grid());
    }
    if (resultSource_.DataSet)
      for (auto& g : resultGrids_) {
        // The refresh has to come before the reports, which are written into the rows and columns
        // it leaves in the table.
        g->refresh();
        showConverterReports(*g);
      }
  });
}

// The result grids show, beside each file, what the converter said of it:
// each line of it (why it wrote nothing first), the whole text on hover too.
void TFConvertWizard::showConverterReports(DBGrid& grid) {
  QTableWidget* table = grid.grid();
  const int idColumn = grid.columnOf("FileID");
  if (idColumn < 0) return;
  // The column is added behind the present ones: a table of 8 columns grows to 9 with the report
  // at index 8. A second call without a refresh between them would add another Report column.
  const int column = table->columnCount();
  table->setColumnCount(column + 1);
  table->setHorizontalHeaderItem(column, new QTableWidgetItem("Report"));
  const std::map<int, std::string>& reports = UUtils::conversionReports();
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* id = table->item(row, idColumn);
    // Reports are looked up by file ID and not by row, so the status filter can hide rows without
    // shifting the texts. A file without a report gets an empty cell.
    const auto report = id ? reports.find(id->text().toInt()) : reports.end();
    const QString text =
        report == reports.end() ? QString() : QString::fromStdString(report->second);
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(text);
    table->setItem(row, column, item);
    // Only texts of several lines need a taller row; the others keep the height they have.
    if (text.contains('\n')) table->resizeRowToContents(row);
  }
}

}  // namespace qv::wb
