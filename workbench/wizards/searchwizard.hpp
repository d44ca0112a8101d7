#pragma once
// TFSearchWizard: the search, replace, add and delete wizard. The main window
// and its views use two sides of it: the navigation to found and faulty nodes
// (searchwizard_nav.cpp) and the requests that change files
// (searchwizard.cpp). The wizard reaches the main window only through the
// foundation's service hooks, so it builds without the main window.
#include <QDialog>

#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/foundation/uapptypes.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace qv::wb {

class TFSearchWizard : public QDialog {
 public:
  explicit TFSearchWizard(QWidget* owner);

  // ---- navigation to found and faulty nodes (searchwizard_nav.cpp) ----------
  // Display kinds: "SEARCH_RESULT", "ERROR_DISPLAY", "GUI_DISPLAY".
  void SetFocusOnNode(const std::string& displayKind, ClientDataSet& dataset, bool showCEDDetail,
                      const std::string& treeKind);
  void DisplayFoundNode();
  void displayCurrentCED(const std::string& displayKind, int cedId, int fileId,
                         const std::string& fileName, const std::string& baseBloc, int focusRow);
  void DBNavSearcResultClick();
  void DBGridSearchResultDblClick();
  void LbViewDetailsClick();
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
  void updateSearchHistory(const std::string& action);
  // The search, refused with a message, or a request action changed by the replacement text.
  bool checkReplaceRequest(std::string& action);
  bool StartSearchInBERFiles(const std::vector<std::string>& baseBlocs, const std::string& action,
                             const std::string& searchType);
  bool SetTargetNodeContext(const std::string& action, const std::string& searchType,
                            UAPPTypes::TSearchOperation& request);
  void displaySearchResult();

  bool newRequest = true;    // the next opening starts a fresh request
  std::string lastAction;    // "SEARCH", "UPDATE", "ADD", "DELETE" or empty
  std::string callerTag;     // "BERTREE", "CEDTREE", "TOOLBAR"
  std::string scope;         // the scope memory: "SINGLE", "MULTIPLE" or empty
  int searchCEDID = -1;      // the call event a single change is searched in
  // The base blocks the request covers (from the scope options).
  std::vector<std::string> BaseBlocsList;
  // The last run's counts: files with hits, hits.
  int filesResultCount = 0, resultCount = 0;

  // Controls the requests read, by their names.
  QComboBox* CbSearchField = nullptr;
  QComboBox* CbReplaceOper = nullptr;
  QLineEdit* EdSearchOperand1 = nullptr;
  QLineEdit* EdSearchOperand2 = nullptr;
  QLineEdit* LbEdReplaceNewVal = nullptr;
  QComboBox* CBDeleteField = nullptr;
  QComboBox* CBDeleteOper = nullptr;
  QLineEdit* EdDeleteOperand1 = nullptr;
  QLineEdit* EdDeleteOperand2 = nullptr;
  QRadioButton* RBCEDNodes = nullptr;
  QRadioButton* RBNonCEDNodes = nullptr;
  QRadioButton* RBSelectedNodeOnly = nullptr;
  QRadioButton* RBCurrDisplayedFileOnly = nullptr;
  QRadioButton* RBSearchInAllFiles = nullptr;
  QCheckBox* CBoxRecalAuditCtrl = nullptr;
  QCheckBox* CBoxAddWhereMissing = nullptr;
  QLabel* LbSearchStatus = nullptr;
  QLabel* LbEdSearchFor = nullptr;
  QLabel* LbEdReplaceNewVal_Result = nullptr;
  QPushButton* BtnRun = nullptr;
  QTimer* tmrSearchResult = nullptr;

 private:
  void buildRequestControls();
  void installRequestServices();
};

// The wizard the program block created (null before, and in tests without it).
TFSearchWizard* searchWizard();

}  // namespace qv::wb
