#pragma once
// The test double of the workbench's view: it writes down every call, as
// "operation" and its arguments, and answers as the view it wraps (the main
// window under test) or, without one, as no window. A test that needs another
// answer derives from it and overrides that operation.
//
// It registers itself while it lives and puts the view before it back when it
// goes, so it must go before the window it wraps.
#include <sstream>
#include <string>
#include <vector>

#include "workbench/engine/session/session_fwd.hpp"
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
  void drawTree() override {
    note("drawTree");
    inner_->drawTree();
  }
  void refreshTree() override {
    note("refreshTree");
    inner_->refreshTree();
  }
  void showCallEvents(bool on) override {
    note("showCallEvents", on);
    inner_->showCallEvents(on);
  }
  void selectGridLine(int cedID, const std::string& caller) override {
    note("selectGridLine", cedID, caller);
    inner_->selectGridLine(cedID, caller);
  }
  void setCurrentCallEvent(int cedID) override {
    note("setCurrentCallEvent", cedID);
    inner_->setCurrentCallEvent(cedID);
  }
  void showNodeFields(const SelectedNode& n) override {
    note("showNodeFields", n.fileID, n.cedID, n.nodeName, n.structure, n.parentName,
         n.grandParentName, n.absIndex);
    inner_->showNodeFields(n);
  }
  void showCallEventDetail() override {
    note("showCallEventDetail");
    inner_->showCallEventDetail();
  }
  void showDisplayData() override {
    note("showDisplayData");
    inner_->showDisplayData();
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
  void removeLoadedFileName(const std::string& name) override {
    note("removeLoadedFileName", name);
    inner_->removeLoadedFileName(name);
  }
  void showLoadedFile(const std::string& name) override {
    note("showLoadedFile", name);
    inner_->showLoadedFile(name);
  }
  void showCurrentFile(const std::string& name, int fileID) override {
    note("showCurrentFile", name, fileID);
    inner_->showCurrentFile(name, fileID);
  }
  void showFileKind(const std::string& fileType, const std::string& release) override {
    note("showFileKind", fileType, release);
    inner_->showFileKind(fileType, release);
  }
  void showLoadedCount(const std::string& text) override {
    note("showLoadedCount", text);
    inner_->showLoadedCount(text);
  }
  void addLoadedFileName(const std::string& name) override {
    note("addLoadedFileName", name);
    inner_->addLoadedFileName(name);
  }
  void clearLoadedFileNames() override {
    note("clearLoadedFileNames");
    inner_->clearLoadedFileNames();
  }
  bool closeAllFiles() override {
    note("closeAllFiles");
    return inner_->closeAllFiles();
  }
  void setStatus(int panel, const std::string& text) override {
    note("setStatus", panel, text);
    inner_->setStatus(panel, text);
  }
  void showStatusMessage(const std::string& text) override {
    note("showStatusMessage", text);
    inner_->showStatusMessage(text);
  }
  void repaintStatus() override {
    note("repaintStatus");
    inner_->repaintStatus();
  }
  void searchProgress(const std::string& action, const std::string& description) override {
    note("searchProgress", action, description);
    inner_->searchProgress(action, description);
  }
  void showSearchResultCount(const std::string& text) override {
    note("showSearchResultCount", text);
    inner_->showSearchResultCount(text);
  }
  void showMessagePage(MessagePage page) override {
    note("showMessagePage", static_cast<int>(page));
    inner_->showMessagePage(page);
  }
  void showAddDeleteList() override {
    note("showAddDeleteList");
    inner_->showAddDeleteList();
  }
  void messagesChanged() override {
    note("messagesChanged");
    inner_->messagesChanged();
  }
  void showMessage(const std::string& text) override {
    note("showMessage", text);
    inner_->showMessage(text);
  }
  void pleaseWait(bool on) override {
    note("pleaseWait", on);
    inner_->pleaseWait(on);
  }
  void showNodeErrorCount(const std::string& text) override {
    note("showNodeErrorCount", text);
    inner_->showNodeErrorCount(text);
  }
  // Only the question's text is written down.
  Button ask(Tone tone, const std::string& text, Button buttons) override {
    note("ask", text);
    return inner_->ask(tone, text, buttons);
  }
  void showGeneralHelp(int context) override {
    note("showGeneralHelp", context);
    inner_->showGeneralHelp(context);
  }
  void openWithDesktop(const std::string& path) override {
    note("openWithDesktop", path);
    inner_->openWithDesktop(path);
  }
  std::string chooseFile(const std::string& folder, const std::string& filter) override {
    note("chooseFile", folder, filter);
    return inner_->chooseFile(folder, filter);
  }
  void enableSave(bool on) override {
    note("enableSave", on);
    inner_->enableSave(on);
  }
  void enableUndo(bool on) override {
    note("enableUndo", on);
    inner_->enableUndo(on);
  }
  bool filterErrors(int fileID, bool fatal, bool severe, bool warnings) override {
    note("filterErrors", fileID, fatal, severe, warnings);
    return inner_->filterErrors(fileID, fatal, severe, warnings);
  }
  bool applyErrorViewChoices(int fileID) override {
    note("applyErrorViewChoices", fileID);
    return inner_->applyErrorViewChoices(fileID);
  }
  void errorListLoaded(int fileID) override {
    note("errorListLoaded", fileID);
    inner_->errorListLoaded(fileID);
  }
  void startDecodeRun() override {
    note("startDecodeRun");
    inner_->startDecodeRun();
  }
  void prepareForValidation(bool recalculate) override {
    note("prepareForValidation", recalculate);
    inner_->prepareForValidation(recalculate);
  }
  bool waitForOutput(double sizeKB) override {
    note("waitForOutput", sizeKB);
    return inner_->waitForOutput(sizeKB);
  }
  void decodeRunStalled() override {
    note("decodeRunStalled");
    inner_->decodeRunStalled();
  }
  void followRun(int intervalMs) override {
    note("followRun", intervalMs);
    inner_->followRun(intervalMs);
  }
  void setConversionFollowUp(bool on) override {
    note("setConversionFollowUp", on);
    inner_->setConversionFollowUp(on);
  }
  void setConversionFollowUpInterval(int ms) override {
    note("setConversionFollowUpInterval", ms);
    inner_->setConversionFollowUpInterval(ms);
  }
  void moveApplicationData(const std::string& location) override {
    note("moveApplicationData", location);
    inner_->moveApplicationData(location);
  }

 protected:
  WorkbenchView& inner() { return *inner_; }

 private:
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
