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

class QRadioButton;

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

  // ---- requests that change files (searchwizard.cpp) ---------------------------
  void ResetGlobalVar();
  void stopSearchThreads();
  void SynchronizeWithSearchWizard(std::vector<std::string>& baseBlockNames,
                                   const std::string& baseBloc, int cedId,
                                   const std::string& fieldName, const std::string& oldValue,
                                   const std::string& newValue);
  void RunSearch(const std::string& action);
  void updateSearchHistory(const std::string& action);

  bool newRequest = true;    // the next opening starts a fresh request
  std::string lastAction;    // "SEARCH", "UPDATE", "ADD", "DELETE" or empty
  std::string callerTag;     // "BERTREE", "CEDTREE", "TOOLBAR"
  std::string scope;         // "SINGLE", "MULTIPLE"
  QRadioButton* RBSelectedNodeOnly = nullptr;
};

// The wizard the program block created (null before, and in tests without it).
TFSearchWizard* searchWizard();

}  // namespace qv::wb
