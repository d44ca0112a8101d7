#pragma once
// The test double of the workbench's view: it writes down every question
// asked of the view and every signal of the session, as "operation" and its
// arguments, and answers as the view it wraps (the main window under test)
// or, without one, as no window. A test that needs another answer derives
// from it and overrides that operation; one that needs another reaction to a
// signal connects to it.
//
// It registers itself while it lives and puts the view before it back when it
// goes, so it must go before the window it wraps.
#include <QObject>
#include <sstream>
#include <string>
#include <vector>

#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/testkit/fixture_session.hpp"

namespace qv::wb::test {

class RecordingView : public WorkbenchView {
 public:
  struct Call {
    std::string op;
    std::string args;  // the arguments joined by ","; booleans as true/false
  };

  // Registers with the test's session.
  explicit RecordingView(WorkbenchView* inner = nullptr)
      : session(fixtureSession()), inner_(inner ? inner : &none_) {
    before_ = session.setView(this);
    noteEach(&SessionEvents::drawTree, "drawTree");
    noteEach(&SessionEvents::refreshTree, "refreshTree");
    noteEach(&SessionEvents::showCallEvents, "showCallEvents");
    noteEach(&SessionEvents::callEventPageChanged, "callEventPageChanged");
    noteEach(&SessionEvents::selectGridLine, "selectGridLine");
    noteEach(&SessionEvents::setCurrentCallEvent, "setCurrentCallEvent");
    hear(&SessionEvents::showNodeFields, [this](const SelectedNode& n) {
      note("showNodeFields", n.fileID, n.cedID, n.nodeName, n.structure, n.parentName,
           n.grandParentName, n.absIndex);
    });
    noteEach(&SessionEvents::showDisplayData, "showDisplayData");
    noteEach(&SessionEvents::removeLoadedFileName, "removeLoadedFileName");
    noteEach(&SessionEvents::showLoadedFile, "showLoadedFile");
    noteEach(&SessionEvents::showCurrentFile, "showCurrentFile");
    noteEach(&SessionEvents::showFileKind, "showFileKind");
    noteEach(&SessionEvents::showLoadedCount, "showLoadedCount");
    noteEach(&SessionEvents::addLoadedFileName, "addLoadedFileName");
    noteEach(&SessionEvents::clearLoadedFileNames, "clearLoadedFileNames");
    noteEach(&SessionEvents::setStatus, "setStatus");
    noteEach(&SessionEvents::showStatusMessage, "showStatusMessage");
    noteEach(&SessionEvents::repaintStatus, "repaintStatus");
    noteEach(&SessionEvents::searchProgress, "searchProgress");
    noteEach(&SessionEvents::showSearchResultCount, "showSearchResultCount");
    hear(&SessionEvents::showMessagePage,
         [this](MessagePage page) { note("showMessagePage", static_cast<int>(page)); });
    noteEach(&SessionEvents::messagesChanged, "messagesChanged");
    noteEach(&SessionEvents::pleaseWait, "pleaseWait");
    noteEach(&SessionEvents::showNodeErrorCount, "showNodeErrorCount");
    noteEach(&SessionEvents::showGeneralHelp, "showGeneralHelp");
    noteEach(&SessionEvents::openWithDesktop, "openWithDesktop");
    noteEach(&SessionEvents::enableSave, "enableSave");
    noteEach(&SessionEvents::enableUndo, "enableUndo");
    noteEach(&SessionEvents::errorListLoaded, "errorListLoaded");
    noteEach(&SessionEvents::startDecodeRun, "startDecodeRun");
    noteEach(&SessionEvents::prepareForValidation, "prepareForValidation");
    noteEach(&SessionEvents::decodeRunStalled, "decodeRunStalled");
    noteEach(&SessionEvents::followRun, "followRun");
    noteEach(&SessionEvents::setConversionFollowUp, "setConversionFollowUp");
    noteEach(&SessionEvents::setConversionFollowUpInterval, "setConversionFollowUpInterval");
    noteEach(&SessionEvents::moveApplicationData, "moveApplicationData");
  }
  ~RecordingView() override {
    if (&session.view() == this) session.setView(before_);
  }
  RecordingView(const RecordingView&) = delete;
  RecordingView& operator=(const RecordingView&) = delete;

  Session& session;
  std::vector<Call> calls;
  // The arguments of each call of `op`, in order.
  std::vector<std::string> argsOf(const std::string& op) const {
    std::vector<std::string> found;
    for (const Call& c : calls)
      if (c.op == op) found.push_back(c.args);
    return found;
  }
  int count(const std::string& op) const { return static_cast<int>(argsOf(op).size()); }

  QTreeWidget* fileTree() override {
    note("fileTree");
    return inner_->fileTree();
  }
  QTreeWidget* callEventTree() override {
    note("callEventTree");
    return inner_->callEventTree();
  }
  bool callEventDetailShowing() override {
    note("callEventDetailShowing");
    return inner_->callEventDetailShowing();
  }
  void showCallEventDetail() override {
    note("showCallEventDetail");
    inner_->showCallEventDetail();
  }
  bool searchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                     std::string& structure) override {
    note("searchContext");
    return inner_->searchContext(tree, context, structure);
  }
  std::vector<std::string> loadedFileNames() override {
    note("loadedFileNames");
    return inner_->loadedFileNames();
  }
  bool closeAllFiles() override {
    note("closeAllFiles");
    return inner_->closeAllFiles();
  }
  void showAddDeleteList() override {
    note("showAddDeleteList");
    inner_->showAddDeleteList();
  }
  void showMessage(const std::string& text) override {
    note("showMessage", text);
    inner_->showMessage(text);
  }
  // Only the question's text is written down.
  Button ask(Tone tone, const std::string& text, Button buttons) override {
    note("ask", text);
    return inner_->ask(tone, text, buttons);
  }
  std::string chooseFile(const std::string& folder, const std::string& filter) override {
    note("chooseFile", folder, filter);
    return inner_->chooseFile(folder, filter);
  }
  bool filterErrors(int fileID, bool fatal, bool severe, bool warnings) override {
    note("filterErrors", fileID, fatal, severe, warnings);
    return inner_->filterErrors(fileID, fatal, severe, warnings);
  }
  bool applyErrorViewChoices(int fileID) override {
    note("applyErrorViewChoices", fileID);
    return inner_->applyErrorViewChoices(fileID);
  }
  bool waitForOutput(double sizeKB) override {
    note("waitForOutput", sizeKB);
    return inner_->waitForOutput(sizeKB);
  }

 protected:
  WorkbenchView& inner() { return *inner_; }
  // A reaction of the test's own to a signal, while the recorder lives.
  template <class Signal, class Reaction>
  void hear(Signal signal, Reaction reaction) {
    QObject::connect(&session.events(), signal, &listener_, reaction, Qt::DirectConnection);
  }

 private:
  template <class... Args>
  void noteEach(void (SessionEvents::*signal)(Args...), const char* op) {
    hear(signal, [this, op](Args... args) { note(op, args...); });
  }
  template <class... Args>
  void note(const char* op, const Args&... args) {
    std::ostringstream out;
    out << std::boolalpha;
    const char* separator = "";
    ((out << separator << args, separator = ","), ...);
    (void)separator;  // a call without arguments
    calls.push_back({op, out.str()});
  }

  NoWindowView none_;
  WorkbenchView* inner_;
  WorkbenchView* before_ = nullptr;
  QObject listener_;  // the signals' connections end with the recorder
};

// A recording view whose trees are the test's own: the file tree and the
// call-event detail tree (null: the wrapped view's).
class TreesView : public RecordingView {
 public:
  TreesView(QTreeWidget* fileTree, QTreeWidget* callEventTree, WorkbenchView* inner = nullptr)
      : RecordingView(inner), fileTree_(fileTree), callEventTree_(callEventTree) {}
  QTreeWidget* fileTree() override {
    RecordingView::fileTree();
    return fileTree_ ? fileTree_ : inner().fileTree();
  }
  QTreeWidget* callEventTree() override {
    RecordingView::callEventTree();
    return callEventTree_ ? callEventTree_ : inner().callEventTree();
  }

 private:
  QTreeWidget* fileTree_;
  QTreeWidget* callEventTree_;
};

}  // namespace qv::wb::test
