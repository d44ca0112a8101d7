#pragma once
// TFConvertWizard ("Converter Wizard"): sets up a batch conversion of BER
// files in seven pages (source and target, files, sequence numbers, output
// folder, run, summary) around the conversion map FileConversionMap. It
// converts nothing itself: the tool starts below the window run qvconvert once
// per file and the main window's tmrConvertProgress follows the output files.
// The release of the loaded files, their count and the folder and type last
// chosen are the program's values; questions, help, the status bar and the
// file browser go to the view.
#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <memory>
#include <string>

#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/widgets/dbgrid.hpp"
#include "workbench/wizards/loadfile.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace qv::wb {

// The follow-up of a conversion run shows its counts here (ConversionView);
// the load dialog picks the files to convert for it (ConversionRequester).
class TFConvertWizard : public QDialog, public ConversionView, public ConversionRequester {
 public:
  Session& session;
  TFConvertWizard(Session& session, QWidget* owner);
  ~TFConvertWizard() override;

  // The folder the converted files are written to.
  const std::string& destinationFolder() const;
  // Converted files counted by the last follow-up tick.
  int convertedCount = 0;
  // Switches the main window's follow-up timer tmrConvertProgress.
  void enableProgressTimer(bool on);

  // ---- pages 1 to 4 ------------------------------------------------------
  void setupConversionParameters(const std::vector<UUtils::ConversionSource>& sourceFiles);
  void CbFromVersionChange();
  void updateToVersion(const QString& toFileType, const QString& previous);
  void RefreshMap();
  void LoadFileMap();
  void setFromComponentEnableValue(bool on);
  void CbFromFileTypeChange();
  void cbToFileTypeChange();
  void BtnBrowseSourceLocClick();
  void BtnEditDestFilenameClick();
  void BtnSaveMappingClick();
  void BtnBrowseDestLocClick();
  void DBNavConvertMapClick(const std::string& button);
  // The load dialog's hand-off: the chosen files as "ID;name;release" rows.
  void showFileMapPage(const QStringList& chosenFiles) override;
  std::string conversionFileType() override;
  std::string conversionRelease() override;
  std::string conversionOutputFolder() override { return destinationFolder(); }
  void showPage(int index);
  int currentPage() const;

  // ---- pages 5 and 6 -----------------------------------------------------
  void BtnConvertAll2Click();
  // "Refresh Count": the statuses and counts of the map taken again now.
  void BtnRetryConvertClick();
  void EnableConversionControls(bool on);
  void DisplayConvertCount(int total, int converted, int pending, int failed, bool finished);
  void showConvertCount(int total, int converted, int pending, int failed, bool finished) override {
    DisplayConvertCount(total, converted, pending, failed, finished);
  }
  void enableConversionControls(bool on) override { EnableConversionControls(on); }
  void CBoxConvertStatusExit(QComboBox* filter);
  void BtnResultFileLocationClick();
  void Button1Click();

  // Pages.
  QStackedWidget* JvConvertWizard = nullptr;
  QListWidget* JvWizardRouteMap = nullptr;
  QLabel* LbConvertNotif = nullptr;
  QPushButton* BtnBack = nullptr;
  QPushButton* BtnNext = nullptr;
  QPushButton* BtnFinish = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;
  // Step 1.
  QComboBox* CbFromFileType = nullptr;
  QComboBox* CbFromVersion = nullptr;
  QComboBox* CBFromFormat = nullptr;
  QComboBox* cbToFileType = nullptr;
  QComboBox* cbToVersion = nullptr;
  QComboBox* CBToFormat = nullptr;
  // Step 2.
  QLineEdit* EdSourceFiles = nullptr;
  QPushButton* BtnBrowseSourceLoc = nullptr;
  QTableWidget* DBGridConvertMap = nullptr;
  QWidget* DBNavConvertMap = nullptr;
  QPushButton* BtnEditDestFilename = nullptr;
  QWidget* GBoxSourceFiles = nullptr;
  // Step 3.
  QWidget* GBoxSequence = nullptr;
  QRadioButton* RBUseSrceSeq = nullptr;
  QRadioButton* RBUseMapFile = nullptr;
  QLineEdit* EdMappingFilename = nullptr;
  QPushButton* BtnBrowseMapFileLoc = nullptr;
  QTableWidget* DBGrid6 = nullptr;
  QPushButton* btnEditFilename = nullptr;
  QPushButton* BtnSaveMapping = nullptr;
  // Step 4.
  QLineEdit* LbEdDestFiles = nullptr;
  QPushButton* BtnBrowseDestLoc = nullptr;
  // Step 5.
  QPushButton* BtnConvertAll2 = nullptr;
  QCheckBox* CBoxRecalAuditCtrl = nullptr;
  QPushButton* BtnRetryConvert = nullptr;
  QTableWidget* DBGrid2 = nullptr;
  QLineEdit* EdInput = nullptr;
  QLineEdit* EdOutput = nullptr;
  QComboBox* CBoxConvertStatus = nullptr;
  QTabWidget* PageControlRun = nullptr;
  // Step 6.
  QLineEdit* EdTotalCount = nullptr;
  QLineEdit* EdConvertedCount = nullptr;
  QLineEdit* EdPendingCount = nullptr;
  QLineEdit* EdFailedCount = nullptr;
  QLineEdit* LbEdOutputFileLocation = nullptr;
  QPushButton* BtnResultFileLocation = nullptr;
  QComboBox* CBoxConvertStatusFinish = nullptr;
  QPushButton* Button1 = nullptr;

  // The map grids and the "Conversion Result" grids shown again from their datasets.
  void refreshGrids();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  QWidget* buildWelcomePage();
  QWidget* buildFormatPage();
  QWidget* buildFilesPage();
  QWidget* buildSequencePage();
  QWidget* buildFolderPage();
  QWidget* buildRunPage();
  QWidget* buildSummaryPage();
  QWidget* buildResultPage(const char* gridName, QComboBox** filter, const char* filterName);
  QTableWidget* buildMapGrid(const char* name);
  void connectHandlers();
  void FormShow();
  bool FormCloseQuery();
  void enterPage(int index);
  void BtnNextClick();
  void chooseTargetAgain();
  void outputFolderChanged();
  void paintMapRows(QTableWidget* grid);
  void logError(const char* method, const std::exception& e);
  void tellConverterReports();
  void showConverterReports(DBGrid& grid);
  bool runCountable() const;  // a started run's map, with rows
  // The files of sourceFiles_ as the map takes them.
  std::vector<UUtils::ConversionSource> sourceFileList() const;

  bool firstShow_ = true;
  // A run was started since the wizard was shown ("Refresh Count" has files to count).
  bool runStarted_ = false;
  QDateTime startTime_;
  // The files of the last filling of the map ("ID;name;release").
  QStringList sourceFiles_;
  // A second cursor on the map for the "Conversion Result" grids, so that
  // their status filter leaves the map grids alone.
  std::unique_ptr<ClientDataSet> resultCursor_;
  TDataSource resultSource_;
  std::vector<std::unique_ptr<DBGrid>> mapGrids_;
  std::vector<std::unique_ptr<DBGrid>> resultGrids_;
  std::vector<QTableWidget*> resultTables_;
};

// The wizard the program block created (null before, and in tests without it).
TFConvertWizard* convertWizard();

}  // namespace qv::wb
