#pragma once
// TFSearchWizard: the search, replace, add and delete wizard. Five pages in a
// stack with a route map: the welcome page, the request (Search, Add and
// Delete tabs and the history), the scope and Run, the files with hits, and
// the applied changes. Its parts live in their own files: the pages and
// their handlers (searchwizard_pages.cpp), the request run
// (searchwizard.cpp), the scope boxes (searchwizard_scope.cpp), the add tree
// (searchwizard_add.cpp), the history (searchwizard_history.cpp) and the
// navigation to found and faulty nodes (searchwizard_nav.cpp). The wizard
// reaches the main window only through the workbench view (WorkbenchView), so it
// builds without the main window.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/engine/session/workbench_view.hpp"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv::wb {

class DBGrid;
class DataSetGridModel;

// The shared routines open and fill the wizard through SearchWizardView.
class TFSearchWizard : public QDialog, public SearchWizardView {
 public:
  Session& session;
  TFSearchWizard(Session& session, QWidget* owner);
  ~TFSearchWizard() override;

  // ---- SearchWizardView ---------------------------------------------------
  std::string currentAction() override;
  void focusSearchHit() override;
  void setUp(const TSearchWizardSetup& setup) override;
  TSearchWizardFields fields() override;
  void setFields(const TSearchWizardFields& fields) override;
  void showModal() override;

  // ---- navigation to found and faulty nodes (searchwizard_nav.cpp) ----------
  // Display kinds: "SEARCH_RESULT", "ERROR_DISPLAY", "GUI_DISPLAY".
  void SetFocusOnNode(const std::string& displayKind, ClientDataSet& dataset, bool showCEDDetail,
                      const std::string& treeKind);
  void DisplayFoundNode();
  void displayCurrentCED(const std::string& displayKind, int cedId, int fileId,
                         const std::string& fileName, const std::string& baseBloc, int focusRow);
  void setFileAsCurrentDisplayed(ClientDataSet& dataset, int fileId, const std::string& fileName);
  void DBNavSearcResultClick();
  void DBGridSearchResultDblClick();
  void LbViewDetailsClick();
  void BtnDisplayElementClick();
  void LbViewNodeDetailsClick();
  // The node DisplayFoundNode shows: a main-tree index (call event -1) or a call event.
  int focusedTreeIndex = -1;
  int focusedCEDID = -1;

  // ---- requests that change files (searchwizard.cpp) ---------------------------
  // The node context as the main window's tree selection starts it.
  void ResetGlobalVar();
  void stopSearchThreads();
  // Prepares the wizard for one manual change of the node value dialog.
  void SynchronizeWithSearchWizard(std::vector<std::string>& baseBlockNames,
                                   const std::string& baseBloc, int cedId,
                                   const std::string& fieldName, const std::string& oldValue,
                                   const std::string& newValue);
  // Runs a search, replace, add or delete request from the wizard's controls.
  void RunSearch(const std::string& action);
  // The search, refused with a message, or a request action changed by the replacement text.
  bool checkReplaceRequest(std::string& action);
  bool StartSearchInBERFiles(const std::vector<std::string>& baseBlocs, const std::string& action,
                             const std::string& searchType);
  bool SetTargetNodeContext(const std::string& action, const std::string& searchType,
                            UAPPTypes::TSearchOperation& request);
  void displaySearchResult();
  // "ENABLE" or "DISABLE" the Run button and the controls over the working datasets.
  void EnableDisableSearchControl(const std::string& how);
  // The action of the tab the user is on.
  void PcltSearchChange();

  // ---- the pages (searchwizard_pages.cpp) ------------------------------------
  // Page indexes of JvSearchWizard.
  enum Page { WelcomePage = 0, RequestPage = 1, ScopePage = 2, ResultPage = 3, ChangesPage = 4 };
  void showPage(int index);
  int activePage() const;
  void setNextEnabled(int page, bool enabled);
  bool nextEnabled(int page) const;
  void FormShow();
  void SetWizardPageCaption();
  void enableNodeScope(catalogue::FileKind fileKind);
  void GetSearchParams(const std::string& action, std::string& fieldName, std::string& op,
                       std::string& operand1, std::string& operand2, std::string& replaceWith);
  void DisplaySearchParams(const std::string& fieldName, const std::string& op,
                           const std::string& operand1, const std::string& operand2,
                           const std::string& replaceWith);
  bool validOperands(const std::string& action);
  // Refuses a value that does not fit the element; the message names both.
  bool validateValue(const std::string& fieldName, const std::string& value);
  bool ContinueSearch();
  // An Abort answered once the run had ended: what it did stands, and is said.
  void tellRunAlreadyEnded();
  void doFormCloseQuery();
  void BtnNewSearchClick();
  void BtnSaveClick();
  void HelpOptions();
  // The request page's Next: false keeps the user on the page.
  bool JvWizardInteriorPage1NextButtonClick();
  void JvWizardInteriorPage3EnterPage();
  void JvWizardInteriorPage4EnterPage();
  // Shows the working datasets in the grids again.
  void refreshResultGrids();

  // ---- the scope (searchwizard_scope.cpp) --------------------------------------
  void updateBaseBlocList(std::vector<std::string>& baseBlocNames);
  void preselectSearchBaseBloc(catalogue::FileKind fileKind, const std::string& baseBloc);
  void setSearchOptions(int tabIndex);

  // ---- the add tree (searchwizard_add.cpp) -------------------------------------
  void DisplayAddTree();
  void NodeSelectorTreeClick(QTreeWidgetItem* node);
  // Toggles a node's choice; answers whether it is chosen now, and its node type.
  bool ChangeFieldNodeState(QTreeWidgetItem* node, std::string& nodeType);
  void UpdateAddedFieldList(int fileId, bool chosen, int level, const std::string& nodeType,
                            const std::string& fieldName, const std::string& previousSibling,
                            const std::string& nextSibling, const std::string& hostName,
                            const std::string& parent, const std::string& grandParent,
                            int fieldIndex, int hostIndex, int hostParentIndex,
                            int hostGrandParentIndex, int cedId);
  void DBGFIeldMouseUp();
  void DBGFIeldColExit();

  // ---- history (searchwizard_history.cpp) --------------------------------------
  void updateSearchHistory(const std::string& action);
  void FillSearchHistoryCombo();
  void CbLastSearchChange();
  // The history counter: the highest SeqNo listed.
  int historyCounter = 1;

  // ---- state -------------------------------------------------------------------
  bool newRequest = true;  // the next opening starts a fresh request
  // The action the wizard was last opened afresh for: "SEARCH", "UPDATE", "ADD", "DELETE" or empty.
  std::string lastAction;
  std::string runAction;     // the action of the last run
  std::string callerTag;     // "BERTREE", "CEDTREE", "TOOLBAR"
  std::string scope;         // the scope memory: "SINGLE", "MULTIPLE" or empty
  int searchCEDID = -1;      // the call event a single change is searched in
  int savedPage = 0;         // the page an opening returns to
  bool reinitialise = true;  // refill the lists on the next show
  int lastTabIndex = -1;
  // The base blocks the request covers (from the scope options).
  std::vector<std::string> BaseBlocsList;
  // The last run's counts: files with hits, hits.
  int filesResultCount = 0, resultCount = 0;
  // The run goes over the files (its results are shown a moment after).
  bool runGoing = false;
  // The request's change started a validation run that has not reported yet;
  // once it has, the result shown later leaves its status in the bar.
  bool validationFollows = false;

  // ---- controls, by their names --------------------------------------------------
  QStackedWidget* JvSearchWizard = nullptr;
  QListWidget* JvWizardRouteMapList1 = nullptr;
  QLabel* LbHeaderTitle = nullptr;
  QPushButton *BtnToStartPage = nullptr, *BtnToLastPage = nullptr, *BtnBack = nullptr,
              *BtnNext = nullptr, *BtnFinish = nullptr, *BtnCancel = nullptr, *BtnHelp = nullptr;
  // Step 1.
  QComboBox* CbLastSearch = nullptr;
  QTabWidget* PcltSearch = nullptr;
  QWidget *TabSheetSearch = nullptr, *TabSheetAdd = nullptr, *TabSheetDelete = nullptr;
  QComboBox* CbSearchField = nullptr;
  QComboBox* CbReplaceOper = nullptr;
  QLineEdit* EdSearchOperand1 = nullptr;
  QLineEdit* EdSearchOperand2 = nullptr;
  QLabel* lbValueand2 = nullptr;
  QLineEdit* LbEdReplaceNewVal = nullptr;
  QPushButton *BtnClearOper = nullptr, *BtnClearReplaceVal = nullptr;
  QTreeWidget* NodeSelectorTree = nullptr;
  QTableWidget* DBGFIeld = nullptr;
  QCheckBox* CBoxAddWhereMissing = nullptr;
  QLineEdit *LbEdParentParent = nullptr, *LbEdParent = nullptr, *LbEdTargetNode = nullptr,
            *LbEdNodeToAdd = nullptr, *LbEdParentParentIdx = nullptr, *LbEdParentIdx = nullptr,
            *LbEdTargetNodeIdx = nullptr;
  QComboBox* CBDeleteField = nullptr;
  QComboBox* CBDeleteOper = nullptr;
  QLineEdit* EdDeleteOperand1 = nullptr;
  QLineEdit* EdDeleteOperand2 = nullptr;
  QLabel* lbDeleteValueand2 = nullptr;
  QPushButton* BtnDeleteClearOper = nullptr;
  QLineEdit *LbEdNodeToDeleteHostParent = nullptr, *LbEdNodeToDeleteHost = nullptr,
            *LbEdNodeToDelete = nullptr, *LbEdToDeleteHostParentIdx = nullptr,
            *LbEdToDeleteHostIdx = nullptr, *LbEdToDeleteIdx = nullptr;
  // Step 2.
  QGroupBox *GBoxTAPSeacrchScope = nullptr, *GBoxNRSearchScope = nullptr, *GBSearchScope = nullptr;
  QCheckBox *CBoxTAPBCI = nullptr, *CBoxTAPAccInfo = nullptr, *CBoxTAPNetInfo = nullptr,
            *CBoxTAPMsgDesc = nullptr, *CBoxTAPAuditCtrl = nullptr, *CBoxTAPMOC = nullptr,
            *CBoxTAPMTC = nullptr, *CBoxTAPGPRS = nullptr, *CBoxTAPSSE = nullptr,
            *CBoxTAPSCU = nullptr, *CBoxTAPCONT = nullptr, *CBoxTAPLOCS = nullptr,
            *CBoxTAPVAS = nullptr, *CBoxTAPMSESS = nullptr, *CBoxTAPMSG = nullptr;
  QCheckBox *ChkBoxNRMOC = nullptr, *ChkBoxNRMTC = nullptr, *ChkBoxNRGPRS = nullptr;
  QRadioButton* RBNRTRDCED = nullptr;
  QRadioButton* RBCEDNodes = nullptr;
  QRadioButton* RBTransfertBatch = nullptr;
  QRadioButton* RBSelectedNodeOnly = nullptr;
  QRadioButton* RBCurrDisplayedFileOnly = nullptr;
  QRadioButton* RBSearchInAllFiles = nullptr;
  QCheckBox* CBoxRecalAuditCtrl = nullptr;
  QPushButton* BtnRun = nullptr;
  QPushButton* BtnClose = nullptr;
  // Step 3.
  QTableWidget* DBGridSearchResult = nullptr;
  QWidget* DBNavigator1 = nullptr;
  QWidget* DBNavSearcResult = nullptr;
  QPushButton *LbDisplayFile = nullptr, *LbViewDetails = nullptr;
  QLineEdit* LbEdSearchFor = nullptr;
  QLineEdit* LbEdReplaceNewVal_Result = nullptr;
  QGroupBox* GBoxSelectNodeSummary = nullptr;
  QTableWidget* DBGrid2 = nullptr;
  QPushButton *Button1 = nullptr, *BtnSave = nullptr, *BtnNewSearch = nullptr,
              *BtnDisplayElement = nullptr;
  // Opens the pending add and delete list; kept hidden and disabled.
  QPushButton* BtnAddDeleteContext = nullptr;
  // Step 4.
  QTableView* DBGModifSummary = nullptr;
  QWidget* DBNavModifSummary = nullptr;
  QPushButton* LbViewNodeDetails = nullptr;
  QLineEdit *DBEdField = nullptr, *DBEdFieldIndex = nullptr, *DBEdParent = nullptr,
            *DBEdParentIndex = nullptr, *DBEdPrevValue = nullptr, *DBEdNewValue = nullptr;
  // Below the pages.
  QLabel* LbSearchStatus = nullptr;
  QTimer* tmrSearchResult = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  void buildPages();
  QWidget* buildRequestPage();
  QWidget* buildScopePage();
  QWidget* buildResultPage();
  QWidget* buildChangesPage();
  QWidget* buildSearchTab();
  QWidget* buildAddTab();
  QWidget* buildDeleteTab();
  void connectHandlers();
  void showModifSummaryRow();
  // The TAP context boxes in the order their names enter the list, with those names.
  std::vector<std::pair<QCheckBox*, std::string>> tapScopeBoxes() const;
  std::vector<bool> pageNextEnabled_ = std::vector<bool>(5, true);
  TDataSource resultCountSource_, addDeleteSource_, modifSummarySource_;
  std::unique_ptr<DBGrid> resultCountGrid_, addGrid_, addSummaryGrid_;
  DataSetGridModel* modifSummaryModel_ = nullptr;  // owned by DBGModifSummary
};

// The wizard the program block created (null before, and in tests without it).
TFSearchWizard* searchWizard();

}  // namespace qv::wb
