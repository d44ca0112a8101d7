// The search wizard's form and its requests that change files: the request
// read from the controls, checked and handed to the engine, and the outcome.
#include "workbench/wizards/searchwizard.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/search/search_engine.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/widgets/dbgrid.hpp"
#include "workbench/wizards/field_text.hpp"

namespace qv::wb {
namespace {

// Points to the wizard constructed last. The destructor clears it only while it still points to
// the wizard being destroyed.
TFSearchWizard* theWizard = nullptr;

// On an editable combo box setCurrentText writes the text as it is; on a fixed list it selects the
// matching entry and changes nothing when there is none.
void setText(QComboBox* box, const std::string& t) {
  box->setCurrentText(QString::fromStdString(t));
}
void setText(QLineEdit* edit, const std::string& t) { edit->setText(QString::fromStdString(t)); }

// A cancelled run says what it did: which files changed, whole, and that
// the others are as they were; the version list names the changed ones.
void reportStop(Session& session, const std::string& action,
                const USearchWizard::TRunCounters& counters) {
  // Both messages measure against filesInScope but count differently: a search reports filesDone,
  // a change reports counters.files. With filesDone 3 and filesInScope 10 a stopped search reads
  // "3 of 10 files were searched."
  const std::string files = " of " + std::to_string(counters.filesInScope) + " files";
  const std::string text =
      action == modes::kSearch
          ? "Search stopped: " + std::to_string(counters.filesDone) + files + " were searched."
          : "Search stopped: " + std::to_string(counters.files) + files +
                " were changed, the others are as they were.";
  AddToMessagesList(session, -1, -1, text, 0);
}

}  // namespace

TFSearchWizard* searchWizard() { return theWizard; }

// The control pointers start as null, so the pages are built before the handlers are connected.
// The wizard registers itself last, when its controls exist for whoever reaches it through the
// session or searchWizard().
TFSearchWizard::TFSearchWizard(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFSearchWizard");
  setWindowTitle("Search Wizard");
  move(340, 70);
  buildPages();
  connectHandlers();
  session.searchWizardView = this;
  theWizard = this;
}

TFSearchWizard::~TFSearchWizard() {
  // When a newer wizard has taken over the global pointer, the older one leaves it and the
  // session's view alone, so the newer one stays reachable.
  if (theWizard != this) return;
  theWizard = nullptr;
  // The shared routines must not reach a wizard that is gone.
  if (session.searchWizardView == this) session.searchWizardView = nullptr;
}

// ---- what the shared routines ask of the wizard (SearchWizardView) --------

std::string TFSearchWizard::currentAction() { return lastAction; }

void TFSearchWizard::focusSearchHit() {
  if (session.DMTAP) SetFocusOnNode("SEARCH_RESULT", session.DMTAP->SearchResult, true, "BERFILE");
}

// Reads the same eight controls that setFields writes, so its result can be handed back to restore
// the operands of the Search and Delete tabs. The replacement value is not among them.
TSearchWizardFields TFSearchWizard::fields() {
  TSearchWizardFields f;
  f.CbSearchField = fieldText(CbSearchField);
  f.CbReplaceOper = fieldText(CbReplaceOper);
  f.EdSearchOperand1 = fieldText(EdSearchOperand1);
  f.EdSearchOperand2 = fieldText(EdSearchOperand2);
  f.CBDeleteField = fieldText(CBDeleteField);
  f.CBDeleteOper = fieldText(CBDeleteOper);
  f.EdDeleteOperand1 = fieldText(EdDeleteOperand1);
  f.EdDeleteOperand2 = fieldText(EdDeleteOperand2);
  return f;
}

void TFSearchWizard::setFields(const TSearchWizardFields& f) {
  setText(CbSearchField, f.CbSearchField);
  setText(CbReplaceOper, f.CbReplaceOper);
  setText(EdSearchOperand1, f.EdSearchOperand1);
  setText(EdSearchOperand2, f.EdSearchOperand2);
  setText(CBDeleteField, f.CBDeleteField);
  setText(CBDeleteOper, f.CBDeleteOper);
  setText(EdDeleteOperand1, f.EdDeleteOperand1);
  setText(EdDeleteOperand2, f.EdDeleteOperand2);
}

void TFSearchWizard::setUp(const TSearchWizardSetup& setup) {
  const FilesState& state = session.files;
  // Scope and caller are refreshed on each opening, before the early return below, because the
  // same request can be opened again from another place.
  scope = state.SearchScope;
  callerTag = state.SearchTreeKind;
  // The same request opened again returns to where the user left it.
  const std::string& action = state.SearchLastAction;
  // After a finished run newRequest is false. Opening again with the same action then leaves all
  // controls as they are, while a different action falls through and is set up afresh.
  if (!newRequest && action == lastAction) return;
  lastAction = action;
  if (setup.setAddWhereMissing) CBoxAddWhereMissing->setChecked(setup.addWhereMissing);
  if (setup.selectedNodeOnly) RBSelectedNodeOnly->setChecked(true);
  if (setup.setCurrDisplayedFileOnly)
    (setup.currDisplayedFileOnly ? RBCurrDisplayedFileOnly : RBSearchInAllFiles)->setChecked(true);
  // This can enable Run but never disable it: with runEnabled false the button keeps its present
  // state.
  BtnRun->setEnabled(setup.runEnabled || BtnRun->isEnabled());
  // Any other tab name, an empty one included, selects the Search tab.
  QWidget* tab = setup.visibleTab == "TabSheetAdd"      ? TabSheetAdd
                 : setup.visibleTab == "TabSheetDelete" ? TabSheetDelete
                                                        : TabSheetSearch;
  PcltSearch->setCurrentWidget(tab);
  if (setup.showDeleteTarget) {
    setText(LbEdNodeToDelete, setup.nodeToDelete);
    setText(LbEdNodeToDeleteHost, setup.host);
    setText(LbEdNodeToDeleteHostParent, setup.hostParent);
    setText(LbEdToDeleteIdx, std::to_string(setup.nodeIdx));
    setText(LbEdToDeleteHostIdx, std::to_string(setup.hostIdx));
    setText(LbEdToDeleteHostParentIdx, std::to_string(setup.hostParentIdx));
  }
  // Needed when only the action changed and newRequest was still false: without it showModal would
  // jump to savedPage instead of staying on the request page.
  newRequest = true;
  showPage(RequestPage);
}

// Relies on setUp having run first, since that decides newRequest. exec() keeps the caller waiting
// until the dialog is closed.
void TFSearchWizard::showModal() {
  // An opening that does not start afresh returns to the page the user left.
  if (!newRequest) showPage(savedPage);
  exec();
}

void TFSearchWizard::ResetGlobalVar() {
  UAPPTypes::TNodeContext& c = session.NodeContext;
  c.Treeview = session.view().fileTree();
  // -1 stands for "no node" in these indexes, since 0 can be a real position.
  c.CEDID = c.ParentParentIndex = c.ParentIndex = c.TargetNodeIndex = -1;
  c.AbsolIndex_xml = c.AbsolIndex_tree = -1;
  c.BaseBloc.clear();
  c.ParentParentName.clear();
  c.ParentName.clear();
  c.TargetNodeName.clear();
  c.CurrentValue.clear();
  c.Mandatory.clear();
  // The action is dropped as well, so it has to be set again before SetTargetNodeContext, which
  // reads it to choose between the Search and Delete controls.
  c.ActionCode.clear();
  c.IsCEDNode = false;
}

// Lowers only the shared busy flag that RunSearch raises. runGoing, the result timer and the
// disabled controls are left as they are.
void TFSearchWizard::stopSearchThreads() { USearchWizard::IsBusy() = false; }

void TFSearchWizard::SynchronizeWithSearchWizard(std::vector<std::string>& baseBlockNames,
                                                 const std::string& baseBloc, int cedId,
                                                 const std::string& fieldName,
                                                 const std::string& oldValue,
                                                 const std::string& newValue) {
  guarded("TFSearchWizard.SynchronizeWithSearchWizard", [&] {
    const ProgramValues& pv = session.values;
    UShared::fillSearchResultCount(session, session.results.CurrentFileID, pv.CurrentFileName, 0);
    // Explicitly either way: a change in the file's header after one in a
    // call event must not be looked for in the call events.
    (cedId > 0 ? RBCEDNodes : RBTransfertBatch)->setChecked(true);
    // Both groups are set because SetTargetNodeContext reads this button for NRTRDE files and
    // RBCEDNodes for the others.
    RBNRTRDCED->setChecked(cedId > 0);
    // Replaces whatever the caller's list held. For a TAP file the result is baseBloc followed by
    // "callEventDetails" when cedId is 7, or by "transferBatch" when cedId is -1; a file of
    // neither kind keeps baseBloc alone.
    baseBlockNames.assign(1, baseBloc);
    const FileKind kind = pv.CurrentFileType;
    if (cedId < 1) {
      if (kind == FileKind::Tap) baseBlockNames.push_back("transferBatch");
      else if (kind == FileKind::Nrtrde) baseBlockNames.push_back("Nrtrde");
    } else {
      if (kind == FileKind::Tap) baseBlockNames.push_back("callEventDetails");
      else if (kind == FileKind::Nrtrde) baseBlockNames.push_back("callEvents");
    }
    RBSelectedNodeOnly->setChecked(true);
    setText(CbSearchField, fieldName);
    // Together with the old value as first operand and an empty second one, this asks for nodes
    // that still hold the value being changed.
    setText(CbReplaceOper, "EQUAL");
    setText(EdSearchOperand1, oldValue);
    EdSearchOperand2->clear();
    // The session's ActionCode must be set before this method is called, because it decides here
    // which value goes into the replacement field.
    setText(LbEdReplaceNewVal,
            session.NodeContext.ActionCode == modes::kUpdate ? newValue : oldValue);
  });
}

// The replacement text decides between search and update: a search with a replacement becomes an
// update, an update without one becomes a search. Add and delete pass unchanged. The caller's
// action is altered in place, so RunSearch continues with the corrected one.
bool TFSearchWizard::checkReplaceRequest(std::string& action) {
  const std::string replacement = qv::trim(fieldText(LbEdReplaceNewVal));
  if (action == modes::kSearch && UShared::IsDefined(replacement)) action = modes::kUpdate;
  else if (action == modes::kUpdate && !UShared::IsDefined(replacement)) action = modes::kSearch;
  // Stored before the check below, so the session holds the corrected action even when the request
  // is refused.
  session.NodeContext.ActionCode = action;
  // Replacing a value by itself would change nothing, so it is refused. "ANY" is exempt from this
  // comparison.
  if (action == modes::kUpdate && fieldText(LbEdReplaceNewVal) == fieldText(EdSearchOperand1) &&
      fieldText(CbReplaceOper) != "ANY") {
    showFilesMessage(
        session,
        "The current and replacement values are the same. Please select a different replacement "
        "value!");
    return false;
  }
  return true;
}

bool TFSearchWizard::SetTargetNodeContext(const std::string& action, const std::string& searchType,
                                          UAPPTypes::TSearchOperation& request) {
  return guarded("TFSearchWizard.SetTargetNodeContext", false, [&]() -> bool {
    UAPPTypes::TNodeContext& c = session.NodeContext;
    c.SplitFileId = -1;
    // Taken from the session's action, not from the parameter; in RunSearch the two agree because
    // checkReplaceRequest has just stored the same action there.
    const bool del = c.ActionCode == modes::kDelete;
    // For the other search types the target name and current value stay as the session's node
    // context already holds them, for instance from a tree selection.
    if (searchType == "BYNAME" || searchType == "BYNAME_AND_VALUE") {
      c.TargetNodeName = fieldText(del ? CBDeleteField : CbSearchField);
      c.CurrentValue = qv::trim(fieldText(del ? EdDeleteOperand1 : EdSearchOperand1));
    }
    // The call events of NRTRDE files are chosen in their own group.
    c.IsCEDNode = session.values.CurrentFileType == FileKind::Nrtrde ? RBNRTRDCED->isChecked()
                                                                     : RBCEDNodes->isChecked();
    request.SearchType = searchType;
    request.ActionCode = action;
    request.TargetNodeName = c.TargetNodeName;
    request.SearchOperator = qv::trim(fieldText(del ? CBDeleteOper : CbReplaceOper));
    request.Operand1 = qv::trim(fieldText(del ? EdDeleteOperand1 : EdSearchOperand1));
    request.Operand2 = qv::trim(fieldText(del ? EdDeleteOperand2 : EdSearchOperand2));
    // A delete has no replacement field, so it carries the current value here; for the two by-name
    // types that is the first delete operand read above.
    request.NewValue = qv::trim(del ? c.CurrentValue : fieldText(LbEdReplaceNewVal));
    return true;
  });
}

bool TFSearchWizard::StartSearchInBERFiles(const std::vector<std::string>& baseBlocs,
                                           const std::string& action,
                                           const std::string& searchType) {
  DBNavSearcResult->setEnabled(false);
  // The destructor enables the navigator again on every way out, including the early return when
  // the node context could not be set.
  struct Enable {
    QWidget* w;
    ~Enable() { w->setEnabled(true); }
  } enableAfter{DBNavSearcResult};
  return guarded("TFSearchWizard.PrepareSearchInBERFiles 2", false, [&]() -> bool {
    UAPPTypes::TSearchOperation request;
    if (!SetTargetNodeContext(action, searchType, request)) {
      showFilesMessage(session, "Failed to set node context: SetTargetNodeContext()");
      return false;
    }
    USearchWizard::TRunCounters counters;
    // Either choice limits the run to one file; only when both are off may the engine go over the
    // others.
    const bool singleFile = RBCurrDisplayedFileOnly->isChecked() || RBSelectedNodeOnly->isChecked();
    bool hits =
        USearchWizard::searchLoadedFiles(session, baseBlocs, action, searchType, request,
                                         singleFile, CBoxRecalAuditCtrl->isChecked(), counters);
    // Copied into members because displaySearchResult runs later, when the local counters are
    // gone, and judges success by filesResultCount. A stopped run is copied too, so what it
    // reached is still shown.
    filesResultCount = counters.files;
    resultCount = counters.hits;
    if (counters.stopped) reportStop(session, action, counters);
    if (hits) setNextEnabled(ResultPage, true);
    return hits;
  });
}

void TFSearchWizard::RunSearch(const std::string& actionCode) {
  // A copy, because checkReplaceRequest may turn a search into an update or back; everything after
  // it, the history included, uses the corrected action.
  std::string action = actionCode;
  guarded("TFSearchWizard.RunSearch", [&] {
    if (checkReplaceRequest(action)) {
      savedPage = activePage();
      setNextEnabled(ResultPage, false);
      // Cleared before anything can fail, so that a run which ends early cannot be shown with the
      // previous run's counts.
      filesResultCount = resultCount = 0;
      LbSearchStatus->clear();
      if (BaseBlocsList.empty()) {
        showFilesMessage(session, "Please select the search context!");
      } else {
        LbSearchStatus->setText("Searching.Please wait...");
        // The three working datasets are opened first and then emptied, so the new run's rows do
        // not mix with the last one's.
        for (ClientDataSet* t : {&session.DMTAP->SearchResult, &session.DMTAP->ResultCount,
                                 &session.DMTAP->ModifSummary}) {
          t->open();
          UShared::emptyCDS(*t);
          // The hits are recorded in the order they are found: an order left
          // from showing the last run's would place each one among the others.
          t->setIndexFieldNames("");
        }
        refreshResultGrids();
        // Without a tree in the node context no run is started; ResetGlobalVar is what puts the
        // main window's file tree there.
        if (session.NodeContext.Treeview) {
          USearchWizard::TSearchScopeOptions options{RBSelectedNodeOnly->isChecked(),
                                                     RBCurrDisplayedFileOnly->isChecked(),
                                                     RBSearchInAllFiles->isChecked()};
          const std::string searchType = USearchWizard::chooseSearchType(action, options, scope);
          const bool fieldGiven = UShared::IsDefined(fieldText(CbSearchField));
          std::string refusal;
          // Only search and update need the Search tab's field; add and delete are not held back
          // by it.
          if ((action == modes::kSearch || action == modes::kUpdate) && !fieldGiven)
            refusal = "Select Item/Field to find !";
          else if (action == modes::kUpdate &&
                   !UShared::IsDefined(qv::trim(fieldText(LbEdReplaceNewVal))))
            refusal = "Enter the replacement value !";
          if (!refusal.empty()) {
            showFilesMessage(session, refusal);
          } else {
            // A plain search keeps the tree's display mode. An update sets the update mode, while
            // add and delete share the create mode.
            if (action != modes::kSearch)
              session.results.TreeDisplayMode =
                  action == modes::kUpdate ? modes::kUpdate : modes::kCreate;
            emit session.events().setStatus(0, "");
            emit session.events().searchProgress("START", " found.");
            EnableDisableSearchControl("DISABLE");
            // Raised before the engine starts and lowered only at the end of displaySearchResult,
            // so the wizard counts as busy while the result is still waiting to be shown.
            USearchWizard::IsBusy() = true;
            runAction = action;
            newRequest = false;
            // The counter is compared before and after the run: 4 then 5 means the change started
            // a validation, 4 then 4 means it did not.
            const int validationsBefore = session.results.ValidationRunsStarted;
            runGoing = true;
            // The return value is not needed: the outcome travels through filesResultCount. The
            // timer is started with or without hits, because displaySearchResult also gives the
            // "not found" message and enables the controls again.
            StartSearchInBERFiles(BaseBlocsList, action, searchType);
            runGoing = false;
            validationFollows = session.results.ValidationRunsStarted != validationsBefore;
            tmrSearchResult->start();
            emit session.events().setStatus(1, "Searching files: ");
          }
        }
      }
      const bool del = action == modes::kDelete;
      // For field "cause", operator "BETWEEN" and operands 5 and 9 this gives "cause  BETWEEN  5
      // And  9"; with an empty second operand it ends after the 5. Anything but a delete is read
      // from the Search tab.
      std::string summary = fieldText(del ? CBDeleteField : CbSearchField) + "  " +
                            fieldText(del ? CBDeleteOper : CbReplaceOper) + "  " +
                            fieldText(del ? EdDeleteOperand1 : EdSearchOperand1);
      const std::string second = fieldText(del ? EdDeleteOperand2 : EdSearchOperand2);
      if (!second.empty()) summary += "  And  " + second;
      LbEdReplaceNewVal_Result->setText(LbEdReplaceNewVal->text());
      LbEdSearchFor->setText(QString::fromStdString(summary));
      LbEdSearchFor->show();
      LbEdReplaceNewVal_Result->show();
    }
    // Reached for refused requests as well, so they also go to updateSearchHistory. An add is left
    // out.
    if (action != modes::kAdd) updateSearchHistory(action);
  });
}

void TFSearchWizard::displaySearchResult() {
  // A repeating timer would otherwise bring up the same result again.
  tmrSearchResult->stop();
  guarded("TFSearchWizard.displaySearchResult", [&] {
    // Uses the action the run was started with, so the texts come from the controls that fed it.
    const bool del = runAction == modes::kDelete;
    if (filesResultCount > 0) {
      std::string outcome = std::to_string(resultCount) + " records found " + " in " +
                            std::to_string(filesResultCount) +
                            (filesResultCount == 1 ? " file" : " files");
      LbSearchStatus->setText(QString::fromStdString(outcome));
      // The status is left alone only when both hold: the change started a validation, and that
      // validation has already reported. In the other cases the search outcome is written.
      if (!validationFollows || !session.results.ValidationEndNotified) {
        emit session.events().setStatus(1, outcome);
        emit session.events().setStatus(2, "");
      }
      emit session.events().showSearchResultCount(outcome);
      session.DMTAP->ResultCount.first();
      refreshResultGrids();
      DBGridSearchResult->show();
      ClientDataSet& hits = session.DMTAP->SearchResult;
      if (hits.active() && !hits.isEmpty()) {
        // The filter is lifted first so that first() reaches the first hit of the whole run, not
        // of a file filtered earlier. Its file is then read and the dataset narrowed to that file.
        hits.setFiltered(false);
        hits.first();
        const int fileId = hits.fieldByName("FileID").asInteger();
        const std::string fileName = hits.fieldByName("Filename").asString();
        UShared::filterDatasetByFileID(hits, fileId, -1);
        int ignored = -1;
        // A change released the file's document: it is read again and shown
        // with its first hit. Only for the wizard's own runs: the node value
        // dialog's single edit, run through the hidden wizard, shows its node itself.
        // Whether the validation that follows the change has already read it
        // again or not.
        if (isVisible() && runAction != modes::kSearch) {
          if (!UShared::isBERFiloaded(session, fileName, ignored))
            UShared::loadOneBERFileToMemory(session, modes::kDecode, fileId, fileName,
                                            modes::kFirstTimeLoad);
          // There may be no document if the file could not be read again; the hit is then listed
          // but not opened.
          if (UShared::fileDocument(session, fileId)) {
            setFileAsCurrentDisplayed(hits, fileId, fileName);
            // Queued, so the click is handled once control is back in the event loop, after this
            // method has shown the result page, enabled the controls and lowered the busy flag.
            QMetaObject::invokeMethod(BtnDisplayElement, "click", Qt::QueuedConnection);
          }
        }
      }
      emit session.events().showMessagePage(MessagePage::Validation);
      LbViewDetails->setEnabled(true);
      LbDisplayFile->setEnabled(true);
      showPage(ResultPage);
    } else {
      const std::string op = qv::trim(fieldText(del ? CBDeleteOper : CbReplaceOper));
      const std::string o1 = qv::trim(fieldText(del ? EdDeleteOperand1 : EdSearchOperand1));
      const std::string o2 = qv::trim(fieldText(del ? EdDeleteOperand2 : EdSearchOperand2));
      const std::string field = "\"" + session.NodeContext.TargetNodeName + "\"  ";
      std::string message;
      // The cases go from incomplete to complete input: no operator, a second value without a
      // first, no values at all, then one or two values, which are quoted in the message.
      if (op.empty()) message = "Invalid Search operator";
      else if (o1.empty() && !o2.empty()) message = "Invalid Search value";
      else if (o1.empty()) message = field + op + " " + " not found" + " in the scope of search !";
      else {
        message = field + op + "  \"" + o1 + "\"  ";
        if (!o2.empty()) message += "and  \"" + o2 + "\"  ";
        message += std::string(" not found") + " in the scope of search !";
      }
      showFilesMessage(session, message);
      LbSearchStatus->clear();
      showPage(RequestPage);
    }
    setNextEnabled(ScopePage, filesResultCount > 0);
    // Taken after showPage, so with newRequest false the next opening of the same request returns
    // to the page just shown.
    savedPage = activePage();
    newRequest = false;
  });
  // Placed outside the guarded block because both branches need it, and so that it does not depend
  // on the block reaching its last line.
  EnableDisableSearchControl("ENABLE");
  emit session.events().searchProgress("STOP", "");
  emit session.events().setStatus(0, "");
  USearchWizard::IsBusy() = false;
}

void TFSearchWizard::EnableDisableSearchControl(const std::string& how) {
  guarded("USearchWizard.EnableDisableSearchControl", [&] {
    // Any other word changes nothing, rather than counting as "DISABLE".
    if (how != "ENABLE" && how != "DISABLE") return;
    const bool on = how == "ENABLE";
    // The element type is spelled out because the controls are of different classes, and a bare
    // braced list has no common type to deduce.
    for (QWidget* w :
         std::initializer_list<QWidget*>{BtnRun, DBGridSearchResult, DBNavigator1, DBNavSearcResult,
                                         DBGFIeld, DBGrid2, DBGModifSummary, DBNavModifSummary})
      w->setEnabled(on);
  });
}

// No tab stands for an update: the Search tab gives a search, and checkReplaceRequest turns it
// into an update once a replacement value is entered.
void TFSearchWizard::PcltSearchChange() {
  UAPPTypes::TNodeContext& c = session.NodeContext;
  QWidget* tab = PcltSearch->currentWidget();
  c.ActionCode = tab == TabSheetAdd      ? modes::kAdd
                 : tab == TabSheetDelete ? modes::kDelete
                                         : modes::kSearch;
  // The target and its two hosts come from the session's node context, so the Delete tab shows the
  // node selected at the moment of switching.
  if (tab == TabSheetDelete) {
    setText(LbEdNodeToDelete, c.TargetNodeName);
    setText(LbEdNodeToDeleteHost, c.ParentName);
    setText(LbEdNodeToDeleteHostParent, c.ParentParentName);
  }
}

}  // namespace qv::wb
