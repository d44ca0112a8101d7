#pragma once
// What the engine and the wizards ask of the main window, as one narrow
// interface: the questions to the user and the message boxes, the files the
// window keeps open, the two trees (they stay widgets, as the engine draws
// into them as it fills DBGrids) and the waits. What the window is told to
// show or start comes as the session's signals (SessionEvents). The main
// window implements it and registers itself while it lives; without a window
// the routines work on with `NoWindowView`. Answers come back as values
// (names, flags, the button pressed).
//
// The search wizard and the conversion wizard register their own small views
// for what the engine asks of them (SearchWizardView, ConversionView).
#include <string>
#include <vector>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/files_state.hpp"

class QTreeWidget;

namespace qv::wb {

// The pages of the main window's message area.
enum class MessagePage { General, SearchResults, Validation, Log };

// A question in a message box: its tone (the box's icon), the buttons it
// offers (joined with |) and the one the user pressed (None: nobody answered).
enum class Tone { Information, Question, Warning };
enum class Button : unsigned { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8, Abort = 16 };
constexpr Button operator|(Button a, Button b) {
  return static_cast<Button>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool offers(Button buttons, Button one) {
  return (static_cast<unsigned>(buttons) & static_cast<unsigned>(one)) != 0;
}

// A node of the file tree whose fields the field list shows.
struct SelectedNode {
  int fileID = 0;
  int cedID = -1;
  std::string nodeName, structure, parentName, grandParentName;
  int absIndex = -1;
};

class WorkbenchView {
 public:
  virtual ~WorkbenchView() = default;

  // ---- the trees ---------------------------------------------------------
  virtual QTreeWidget* fileTree() = 0;       // the main window's file tree
  virtual QTreeWidget* callEventTree() = 0;  // the call-event detail window's tree
  virtual bool callEventDetailShowing() = 0;
  // The call-event detail window shown modally for its request, or drawn
  // again when it shows already.
  virtual void showCallEventDetail() = 0;
  // Fills `context` from the node selected in `tree`; false when it has no tree row.
  virtual bool searchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                             std::string& structure) = 0;

  // ---- the loaded files --------------------------------------------------
  virtual std::vector<std::string> loadedFileNames() = 0;  // in load order
  // Closes every loaded file, asking first about unsaved edits: false when
  // the user kept them open.
  virtual bool closeAllFiles() = 0;

  // ---- questions and messages --------------------------------------------
  virtual Button ask(Tone tone, const std::string& text, Button buttons) = 0;
  virtual void showMessage(const std::string& text) = 0;
  virtual void showAddDeleteList() = 0;  // the pending adds and deletes, modally
  // The open dialog in `folder` with a filter in the "text|mask|..." form:
  // the file the user picks, or "".
  virtual std::string chooseFile(const std::string& folder, const std::string& filter) = 0;

  // ---- the error view and the waits --------------------------------------
  // The error view filters the error list for the severities, or gives it
  // its own choices back: false when there is no error view.
  virtual bool filterErrors(int fileID, bool fatal, bool severe, bool warnings) = 0;
  virtual bool applyErrorViewChoices(int fileID) = 0;
  // A draw of the tree asked for is done (the window draws through a thread
  // of its own), so that what comes next finds the file drawn.
  virtual void settleDrawing() {}
  // The main window's own wait for a tool's output of that size (KB): false
  // when it has none and the standard wait applies.
  virtual bool waitForOutput(double sizeKB) = 0;
};

// No window: messages go to UUtils::ShowMessage, nobody answers a question
// (Button::None), the standard waits apply and no error view filters.
class NoWindowView : public WorkbenchView {
 public:
  QTreeWidget* fileTree() override { return nullptr; }
  QTreeWidget* callEventTree() override { return nullptr; }
  bool callEventDetailShowing() override { return false; }
  void showCallEventDetail() override {}
  bool searchContext(QTreeWidget*, UAPPTypes::TNodeContext&, std::string&) override {
    return false;
  }
  std::vector<std::string> loadedFileNames() override { return {}; }
  bool closeAllFiles() override { return true; }  // no window keeps a file open
  Button ask(Tone, const std::string&, Button) override { return Button::None; }
  void showMessage(const std::string& text) override;
  void showAddDeleteList() override {}
  std::string chooseFile(const std::string&, const std::string&) override { return {}; }
  bool filterErrors(int, bool, bool, bool) override { return false; }
  bool applyErrorViewChoices(int) override { return false; }
  bool waitForOutput(double) override { return false; }
};

// ---- the search wizard ----------------------------------------------------
class SearchWizardView {
 public:
  virtual ~SearchWizardView() = default;
  virtual std::string currentAction() = 0;  // the request it was opened for last
  virtual void focusSearchHit() = 0;        // selects the current search hit's node
  virtual void setUp(const TSearchWizardSetup& setup) = 0;
  virtual TSearchWizardFields fields() = 0;
  virtual void setFields(const TSearchWizardFields& fields) = 0;
  virtual void showModal() = 0;
};

// ---- the conversion wizard ------------------------------------------------
class ConversionView {
 public:
  virtual ~ConversionView() = default;
  virtual void showConvertCount(int total, int converted, int pending, int failed,
                                bool finished) = 0;
  virtual void enableConversionControls(bool on) = 0;
  // The button that numbers the destination files anew (the wizard has none
  // today: the default does nothing).
  virtual void enableSequenceUpdate(bool) {}
};

}  // namespace qv::wb
