#pragma once
// What the engine and the wizards need of the main window, as one narrow
// interface: draw and show, status and messages, the edit buttons, and the
// follow-up timers. The main window implements it and registers itself while
// it lives; without a window the routines work on with `NoWindowView`, which
// shows nothing. Questions come back as values (names, flags, the button
// pressed); the two trees stay widgets, as the engine draws into them (as
// it fills DBGrids).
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

  // ---- the trees, the call events and the field list ---------------------
  virtual QTreeWidget* fileTree() = 0;       // the main window's file tree
  virtual QTreeWidget* callEventTree() = 0;  // the call-event detail window's tree
  virtual bool callEventDetailShowing() = 0;
  virtual void drawTree() = 0;     // the displayed file's tree drawn anew
  virtual void refreshTree() = 0;  // the drawn tree brought up to date
  // The call-event grid with the page now in CDSCED (true), or the field list (false).
  virtual void showCallEvents(bool callEvents) = 0;
  // The page in CDSCED was collected anew: the grid shows it, where it stands.
  virtual void callEventPageChanged() {}
  virtual void selectGridLine(int cedID, const std::string& caller) = 0;
  virtual void setCurrentCallEvent(int cedID) = 0;
  virtual void showNodeFields(const SelectedNode& node) = 0;
  // The call-event detail window shown modally for its request, or drawn
  // again when it shows already.
  virtual void showCallEventDetail() = 0;
  // The display timer's work, done once now.
  virtual void showDisplayData() = 0;
  // Fills `context` from the node selected in `tree`; false when it has no tree row.
  virtual bool searchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                             std::string& structure) = 0;

  // ---- the loaded files --------------------------------------------------
  virtual std::vector<std::string> loadedFileNames() = 0;  // in load order
  virtual void removeLoadedFileName(const std::string& name) = 0;
  // The loaded-file box takes the name and makes the file the displayed one.
  virtual void showLoadedFile(const std::string& name) = 0;
  // The info panel names the current file and its ID (nothing is displayed anew).
  virtual void showCurrentFile(const std::string& name, int fileID) = 0;
  virtual void showFileKind(const std::string& fileType, const std::string& release) = 0;
  virtual void showLoadedCount(const std::string& text) = 0;  // "done/total" of a decode run
  // The loaded-file box: a name added at its end, or every name taken away.
  virtual void addLoadedFileName(const std::string& name) = 0;
  virtual void clearLoadedFileNames() = 0;
  // Closes every loaded file, asking first about unsaved edits: false when
  // the user kept them open.
  virtual bool closeAllFiles() = 0;

  // ---- status, messages, waiting -----------------------------------------
  virtual void setStatus(int panel, const std::string& text) = 0;  // panels 0, 1, 2
  virtual void showStatusMessage(const std::string& text) = 0;     // the simple status line
  virtual void repaintStatus() = 0;
  // Arms ("START", with the text after the count) or stops ("STOP") the
  // progress line of a search.
  virtual void searchProgress(const std::string& action, const std::string& description) = 0;
  virtual void showSearchResultCount(const std::string& text) = 0;
  virtual void showMessagePage(MessagePage page) = 0;  // the message area turns to that page
  virtual void showAddDeleteList() = 0;                // the pending adds and deletes, modally
  virtual void messagesChanged() = 0;                  // a row was added to the message list
  virtual void showMessage(const std::string& text) = 0;
  virtual void pleaseWait(bool on) = 0;
  virtual void showNodeErrorCount(const std::string& text) = 0;

  // ---- questions and help ------------------------------------------------
  virtual Button ask(Tone tone, const std::string& text, Button buttons) = 0;
  virtual void showGeneralHelp(int context) = 0;  // the general help file at a help context

  // ---- the desktop -------------------------------------------------------
  // A saved file opened with the desktop's program for it.
  virtual void openWithDesktop(const std::string& path) = 0;
  // The open dialog in `folder` with a filter in the "text|mask|..." form:
  // the file the user picks, or "".
  virtual std::string chooseFile(const std::string& folder, const std::string& filter) = 0;

  // ---- edits and the error view ------------------------------------------
  virtual void enableSave(bool on) = 0;
  virtual void enableUndo(bool on) = 0;
  // The error view filters the error list for the severities, or gives it
  // its own choices back: false when there is no error view.
  virtual bool filterErrors(int fileID, bool fatal, bool severe, bool warnings) = 0;
  virtual bool applyErrorViewChoices(int fileID) = 0;
  // A draw of the tree asked for is done (the window draws through a thread
  // of its own), so that what comes next finds the file drawn.
  virtual void settleDrawing() {}
  // A file's error list has been read after its tree and first page were
  // drawn: the error panels show it.
  virtual void errorListLoaded(int /*fileID*/) {}

  // ---- runs --------------------------------------------------------------
  // The decode run over the files of the run list starts once control is
  // back in the event loop (the decode button, pressed for the user).
  virtual void startDecodeRun() = 0;
  // A change's validation run over the files of the validation list.
  virtual void prepareForValidation(bool recalculate) = 0;
  // The main window's own wait for a tool's output of that size (KB): false
  // when it has none and the standard wait applies.
  virtual bool waitForOutput(double sizeKB) = 0;
  // A follow-up tick found no new file loaded while a decode run is on.
  virtual void decodeRunStalled() = 0;
  // The run follow-up timer started with that interval.
  virtual void followRun(int intervalMs) = 0;
  virtual void setConversionFollowUp(bool on) = 0;
  virtual void setConversionFollowUpInterval(int ms) = 0;

  // ---- the application data ----------------------------------------------
  // Names `location` in setup.xml, ends the program and removes the data
  // folders, so the next start makes them afresh there.
  virtual void moveApplicationData(const std::string& location) = 0;
};

// No window: nothing is shown, messages go to UUtils::ShowMessage, nobody
// answers a question (Button::None), the standard waits apply and no error
// view filters.
class NoWindowView : public WorkbenchView {
 public:
  QTreeWidget* fileTree() override { return nullptr; }
  QTreeWidget* callEventTree() override { return nullptr; }
  bool callEventDetailShowing() override { return false; }
  void drawTree() override {}
  void refreshTree() override {}
  void showCallEvents(bool) override {}
  void selectGridLine(int, const std::string&) override {}
  void setCurrentCallEvent(int) override {}
  void showNodeFields(const SelectedNode&) override {}
  void showCallEventDetail() override {}
  void showDisplayData() override {}
  bool searchContext(QTreeWidget*, UAPPTypes::TNodeContext&, std::string&) override {
    return false;
  }
  std::vector<std::string> loadedFileNames() override { return {}; }
  void removeLoadedFileName(const std::string&) override {}
  void showLoadedFile(const std::string&) override {}
  void showCurrentFile(const std::string&, int) override {}
  void showFileKind(const std::string&, const std::string&) override {}
  void showLoadedCount(const std::string&) override {}
  void addLoadedFileName(const std::string&) override {}
  void clearLoadedFileNames() override {}
  bool closeAllFiles() override { return true; }  // no window keeps a file open
  void setStatus(int, const std::string&) override {}
  void showStatusMessage(const std::string&) override {}
  void repaintStatus() override {}
  void searchProgress(const std::string&, const std::string&) override {}
  void showSearchResultCount(const std::string&) override {}
  void showMessagePage(MessagePage) override {}
  void showAddDeleteList() override {}
  void messagesChanged() override {}
  void showMessage(const std::string& text) override;
  void pleaseWait(bool) override {}
  void showNodeErrorCount(const std::string&) override {}
  Button ask(Tone, const std::string&, Button) override { return Button::None; }
  void showGeneralHelp(int) override {}
  void openWithDesktop(const std::string&) override {}
  std::string chooseFile(const std::string&, const std::string&) override { return {}; }
  void enableSave(bool) override {}
  void enableUndo(bool) override {}
  bool filterErrors(int, bool, bool, bool) override { return false; }
  bool applyErrorViewChoices(int) override { return false; }
  void startDecodeRun() override {}
  void prepareForValidation(bool) override {}
  bool waitForOutput(double) override { return false; }
  void decodeRunStalled() override {}
  void followRun(int) override {}
  void setConversionFollowUp(bool) override {}
  void setConversionFollowUpInterval(int) override {}
  void moveApplicationData(const std::string&) override {}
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
