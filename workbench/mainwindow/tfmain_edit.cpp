// The main window's editing requests: the selected node as the request's
// context, the choice between the node value dialog and the search wizard,
// undo and redo, and saving the changed files.
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/undoredo.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

QTreeWidget* cedTree(Session& session) { return session.view().callEventTree(); }

// Common way into the search wizard for the requests of this window. The scope is "SINGLE" or
// "MULTIPLE", the action one of the modes codes, and the last argument stays false for all of
// them.
void openWizard(Session& session, const std::string& action, const std::string& callerTag,
                QTreeWidget* tree, const std::string& scope) {
  UUtils::openSearchWizard(session, action, callerTag, tree, scope, false);
}

// True when the block found says nothing about where a new field should go: no block at all, the
// outer elements of the file, or a call event record. SetNodeSelectTreeRoot then looks for the
// control block instead.
bool isStartBlockCandidate(Session& session, const std::string& name) {
  return name.empty() || name == "DataInterChange" || name == "transferBatch" ||
         name == "callEventDetails" || UShared::isCEDRecordName(session, name);
}

}  // namespace

// Builds the Edit menu and the undo and redo pair of the tool bar, then wires them. MSave and
// BtnTestForm are connected here but not created here, so both must exist before this runs.
void TFMain::buildEditing() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  MAddSingle = edit->addAction("Add Single field");
  MAddSingle->setObjectName("MAddSingle");
  MDelSingle = edit->addAction("Delete Single Field");
  MDelSingle->setObjectName("MDelSingle");
  edit->addSeparator();
  MUndo = edit->addAction("Undo");
  MUndo->setObjectName("MUndo");
  MRedo = edit->addAction("Redo");
  MRedo->setObjectName("MRedo");
  MUndo->setShortcut(QKeySequence::Undo);
  // Redo answers both keys users know for it, whatever the platform names.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  // The platform's own list may already hold one of these keys, and the test keeps it from being
  // entered twice. A list that starts with Ctrl+Y alone ends as Ctrl+Y, Ctrl+Shift+Z.
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redoKeys.contains(key)) redoKeys << key;
  MRedo->setShortcuts(redoKeys);
  MModifVers = edit->addAction("File Modification History");
  MModifVers->setObjectName("MModifVers");
  // The tool bar is found by its object name. Without it the two actions are still created, owned
  // by the window, because applyUndoRedoState uses both pointers without a test.
  auto* tools = findChild<QToolBar*>("ToolBar1");
  BtnUndo = tools ? tools->addAction("Undo") : new QAction("Undo", this);
  BtnUndo->setObjectName("BtnUndo");
  BtnRedo = tools ? tools->addAction("Redo") : new QAction("Redo", this);
  BtnRedo->setObjectName("BtnRedo");
  // Has to follow the creation of all four actions, since the call reaches each of them.
  setUndoRedoEnabled(false, false);
  connect(MAddSingle, &QAction::triggered, this, [this] { BtnAddFieldClick(); });
  connect(MDelSingle, &QAction::triggered, this, [this] { MDelSingleClick(); });
  for (QAction* a : {MUndo, BtnUndo})
    connect(a, &QAction::triggered, this, [this] { BtnUndoClick(); });
  for (QAction* a : {MRedo, BtnRedo})
    connect(a, &QAction::triggered, this, [this] { BtnRedoClick(); });
  connect(MSave, &QAction::triggered, this, [this] { MSaveClick(); });
  connect(BtnTestForm, &QPushButton::clicked, this, [this] { BtnTestFormClick(); });
  connect(MModifVers, &QAction::triggered, this, [this] { BtnTestFormClick(); });

  // Closing with unsaved changes asks first: Save, Discard or Cancel.
  offerModifiedFilesForSaving = [this] { return confirmClosingEdits(); };
}

// Fills context and structure from the data row that belongs to the tree's current node. The early
// returns give false and leave both as they were: no tree, no data module, no current node, a
// closed table or no matching row.
bool TFMain::SetSearchContext(QTreeWidget* tree, UAPPTypes::TNodeContext& context,
                              std::string& structure) {
  return guarded("TFMain.SetSearchContext", false, [&]() -> bool {
    // Done before the checks, so the wizard is reset even when the request then finds no node.
    if (TFSearchWizard* wizard = searchWizard()) wizard->ResetGlobalVar();
    if (!tree || !session.DMTAP) return false;
    const int absIndex = TreeNodes::absoluteIndex(tree->currentItem());
    const bool mainTree = tree == BERFileTree;
    // In the CEDID column -1 stands for the main tree. Any other tree takes the call event of the
    // current detail request, which is why WMMainRequest sets that id again before it edits.
    const int cedID = mainTree ? -1 : session.cedDetailRequest.CEDID;
    // The engine searches the displayed file: it must know which one that is.
    session.results.CurrentFileID = session.results.CurrentFileID;
    session.values.CurrentFileName = session.values.CurrentFileName;
    ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
    if (!rows.active() || absIndex < 0) return false;
    rows.setIndexName("AbsIndex");
    // An index is counted within one tree, so it identifies a node only together with the file and
    // the call event. Node 12 of the main tree of file 3 is looked up as 3, -1, 12.
    if (!rows.locate("FileID;CEDID;AbsIndex_tree",
                     {std::to_string(session.results.CurrentFileID), std::to_string(cedID),
                      std::to_string(absIndex)},
                     true))
      return false;
    // The reads below take the row that locate has made current, so nothing may move the data set
    // between them.
    structure = rows.fieldByName("Structure").asString();
    context.BaseBloc = rows.fieldByName("BaseBloc").asString();
    context.AbsolIndex_tree = rows.fieldByName("AbsIndex_tree").asInteger();
    context.AbsolIndex_xml = rows.fieldByName("AbsIndex_xml").asInteger();
    context.TargetNodeName = rows.fieldByName("Field").asString();
    context.CurrentValue = rows.fieldByName("FieldValue").asString();
    context.ParentName = rows.fieldByName("Parent").asString();
    context.ParentParentName = rows.fieldByName("ParentParent").asString();
    context.TargetNodeIndex = rows.fieldByName("FieldIndex").asInteger();
    context.ParentIndex = rows.fieldByName("ParentIndex").asInteger();
    context.ParentParentIndex = rows.fieldByName("ParentParentIndex").asInteger();
    context.CEDID = rows.fieldByName("CEDID").asInteger();
    // Taken from the tree the request came from, as worked out above, and not from the row.
    context.IsCEDNode = cedID != -1;
    context.Mandatory = rows.fieldByName("Mandatory").asBoolean() ? "M" : "";
    // Kept for later as well: doDrawTreeview compares this pointer with the call event tree to
    // decide whether the grid must return to the edited event.
    context.Treeview = tree;
    return true;
  });
}

// Chooses the form by action and node. Updating or deleting a leaf opens the node dialog; deleting
// a node with children, or adding, opens the wizard for a single node. Updating a node with
// children does nothing.
void TFMain::doEditNode(const std::string& action, const std::string& callerTag,
                        QTreeWidget* tree) {
  guarded("TFMain.doEditNode", [&] {
    UAPPTypes::TNodeContext& context = session.NodeContext;
    std::string structure;
    // The context is the session's shared one, so going on after a failure would let the dialog
    // work on the node of an earlier request.
    if (!SetSearchContext(tree, context, structure)) return;
    // SetSearchContext fills in the node but not the action, so the request is complete only after
    // this line.
    context.ActionCode = action;
    const bool leaf = tree->currentItem() && tree->currentItem()->childCount() == 0;
    QDialog* dialog = dialogForm("TFNodeModif");
    TFSearchWizard* wizard = searchWizard();
    if (action == modes::kUpdate && leaf) {
      // An edit from the call event tree also presets the wizard to the selected node and passes
      // on the caller. This must come before exec, which returns only when the dialog is closed.
      if (tree == cedTree(session) && wizard) {
        wizard->RBSelectedNodeOnly->setChecked(true);
        wizard->callerTag = callerTag;
      }
      if (dialog) {
        dialog->setWindowTitle("Edit");
        dialog->exec();
      }
    } else if (action == modes::kDelete && leaf) {
      if (dialog) {
        dialog->setWindowTitle("Delete");
        dialog->exec();
      }
    } else if (action == modes::kDelete || action == modes::kAdd) {
      openWizard(session, action, callerTag, tree, "SINGLE");
    }
  });
}

// Runs one request on the call event tree. Code 1 edits the selected node, 2 updates, 3 and 4 add,
// 5 and 6 delete, 7 starts the conversion; from 2 to 6 the even codes mean "MULTIPLE" and the odd
// ones "SINGLE". Other codes do nothing, and a cedId of -1 leaves the detail request as it is.
void TFMain::WMMainRequest(int wParam, int cedId) {
  QTreeWidget* tree = cedTree(session);
  // The window's close reset its call event; the request works on it again
  // for its run, so that the node is not taken for the main tree's one.
  CEDDetailRequest& shown = session.cedDetailRequest;
  if (cedId != -1) shown.CEDID = cedId;
  // The guard acts on every way out, exceptions included. It writes -1, the state of a closed
  // window, and not the value found on entry. The modal dialog of code 1 runs inside this span, so
  // its edit still sees the call event.
  const auto reset = qScopeGuard([&shown, cedId] {
    if (cedId != -1) shown.CEDID = -1;
  });
  switch (wParam) {
    case 1:
      // The one code that goes through SetSearchContext and so needs a node with a matching row.
      // Codes 2 to 6 open the wizard without filling the node context here.
      doEditNode(modes::kUpdate, "CEDTREE", tree);
      break;
    case 2:
      openWizard(session, modes::kUpdate, "CEDTREE", tree, "MULTIPLE");
      break;
    case 3:
      openWizard(session, modes::kAdd, "CEDTREE", tree, "SINGLE");
      break;
    case 4:
      openWizard(session, modes::kAdd, "CEDTREE", tree, "MULTIPLE");
      break;
    case 5:
      openWizard(session, modes::kDelete, "CEDTREE", tree, "SINGLE");
      break;
    case 6:
      openWizard(session, modes::kDelete, "CEDTREE", tree, "MULTIPLE");
      break;
    case 7:
      // Clicking the wizard's own button runs the same handler as a user's click, and a disabled
      // button ignores it.
      if (QDialog* convert = dialogForm("TFConvertWizard"))
        if (auto* start = convert->findChild<QPushButton*>("BtnConvertAll2")) start->click();
      break;
    default:
      break;
  }
}

void TFMain::postMainRequest(int wParam, int cedId) {
  // The request waits for the next pass of the event loop, so the sender can finish its own
  // handler first. Both numbers are copied because the caller has returned by then, and with the
  // window as context the call is dropped if the window is destroyed.
  QTimer::singleShot(0, this, [this, wParam, cedId] { WMMainRequest(wParam, cedId); });
}

void TFMain::MEditSingleClick() { doEditNode(modes::kUpdate, "BERTREE", BERFileTree); }
void TFMain::MEditMultipleClick() {
  openWizard(session, modes::kUpdate, "BERTREE", BERFileTree, "MULTIPLE");
}
void TFMain::MAddSingClick() { openWizard(session, modes::kAdd, "BERTREE", BERFileTree, "SINGLE"); }
void TFMain::MAddMultipleClick() {
  openWizard(session, modes::kAdd, "BERTREE", BERFileTree, "MULTIPLE");
}
// Goes by the selected node, so a leaf is deleted in the dialog. MDelSingleClick, behind the Edit
// menu, opens the wizard whatever is selected.
void TFMain::MDelSingClick() { doEditNode(modes::kDelete, "BERTREE", BERFileTree); }
void TFMain::MDeleteMultipleClick() {
  openWizard(session, modes::kDelete, "BERTREE", BERFileTree, "MULTIPLE");
}
void TFMain::MDelSingleClick() {
  openWizard(session, modes::kDelete, "BERTREE", BERFileTree, "SINGLE");
}

void TFMain::BtnAddFieldClick() {
  guarded("UMain.BtnAddFieldClick", [&] {
    // The selection moves before the wizard opens, so that the wizard starts from a block and not
    // from the field that happened to be selected.
    UMain::SetNodeSelectTreeRoot(session, BERFileTree);
    openWizard(session, modes::kAdd, "TOOLBAR", BERFileTree, "MULTIPLE");
  });
}

// Climbs from node towards the root and stops at the first base block of the current file type,
// the node itself included. A null node leaves result as passed in, while a climb without a hit
// leaves it empty.
void UMain::GetBaseBlocName(Session& session, QTreeWidgetItem* node, std::string& result) {
  guarded("UMain.GetBaseBlocName", [&] {
    if (!node) return;
    result.clear();
    for (QTreeWidgetItem* n = node; n; n = n->parent()) {
      const std::string name = UShared::GetXMLNodeNameFromTreeNodeName(
          TreeNodes::nodeText(n), UShared::GetNodeStructure(n));
      if (UShared::isBaseBloc(name, session.values.CurrentFileType)) {
        result = name;
        // The hit also becomes the selected node, and SetNodeSelectTreeRoot depends on that when
        // it keeps the block. An item outside a tree has no widget, but its name is still
        // returned.
        if (n->treeWidget()) n->treeWidget()->setCurrentItem(n);
        return;
      }
    }
  });
}

// Returns the text of the node selected at the end, or an empty string without a tree or a
// selection.
std::string UMain::SetNodeSelectTreeRoot(Session& session, QTreeWidget* tree) {
  std::string result;
  guarded("UMain.SetNodeSelectTreeRoot", [&] {
    if (!tree) return;
    std::string baseBloc;
    GetBaseBlocName(session, tree->currentItem(), baseBloc);
    if (isStartBlockCandidate(session, baseBloc)) {
      // Only first children are followed, from the first top-level node down, until a text begins
      // with the control block's name or a node has no children. An empty tree ends the loop at
      // once, and without a hit the selection stays where it was.
      for (QTreeWidgetItem* n = tree->topLevelItem(0); n;
           n = n->childCount() ? n->child(0) : nullptr) {
        if (QString::fromStdString(TreeNodes::nodeText(n))
                .startsWith("batchControlInfo", Qt::CaseInsensitive)) {
          tree->setCurrentItem(n);
          break;
        }
      }
    }
    if (tree->currentItem()) result = TreeNodes::nodeText(tree->currentItem());
  });
  return result;
}

// ---- undo and redo -------------------------------------------------------------

void TFMain::setUndoRedoEnabled(bool undo, bool redo) {
  // What is wanted is stored apart from what the buttons show. A validation can then block them
  // for a while, and the wish still applies when it ends.
  undoWanted_ = undo;
  redoWanted_ = redo;
  applyUndoRedoState();
}

// An action is on only if it is wanted and no validation runs. With undo wanted and redo not, all
// four are off during a validation, and afterwards only the undo pair comes on.
void TFMain::applyUndoRedoState() {
  const bool waiting = changeValidationRunning();
  const QString why =
      waiting ? QString("Waits for the validation of the changed files") : QString();
  for (QAction* a : {BtnUndo, MUndo}) {
    a->setEnabled(undoWanted_ && !waiting);
    // The plain text is set again explicitly, or the waiting message would outlast the validation.
    a->setToolTip(why.isEmpty() ? a->text() : why);
  }
  for (QAction* a : {BtnRedo, MRedo}) {
    a->setEnabled(redoWanted_ && !waiting);
    a->setToolTip(why.isEmpty() ? a->text() : why);
  }
}

void TFMain::changeValidationEnded() {
  // Cleared first, so that the update below works with the state after the validation.
  validationPending_ = false;
  applyUndoRedoState();
}

// Begins one undo or redo pass with a new worker. The pass flag is raised here but not lowered, so
// the end of the pass has to clear it before another can begin.
void TFMain::startUndoRedo(const std::string& direction) {
  if (undoRedoPass) return;  // one pass at a time
  if (changeValidationRunning()) {
    DisplayActionState(QString::fromStdString(direction == modes::kUndo ? "Undo" : "Redo") +
                           " refused: the validation of the changed files is still running.",
                       1);
    return;
  }
  // A finished pass's worker may still be returning, and a stopped pass's
  // worker may wait for steps that no longer run: either ends here.
  if (undoRedoThread_) {
    // The interruption request only sets a flag; wait then blocks until the worker has seen it and
    // returned. Both precede the delete, because a thread object must not be destroyed while its
    // thread runs.
    undoRedoThread_->requestInterruption();
    undoRedoThread_->wait();
  }
  delete undoRedoThread_;
  undoRedoPass = true;
  // This overwrites the stored wishes too, so the end of the pass must say anew what can be undone
  // or redone.
  setUndoRedoEnabled(false, false);
  undoRedoThread_ = new TUndoRedoThread(this, session, direction);
}

void TFMain::BtnUndoClick() { startUndoRedo(modes::kUndo); }
void TFMain::BtnRedoClick() { startUndoRedo(modes::kRedo); }

void TFMain::BtnTestFormClick() {
  if (QDialog* history = dialogForm("TFModifVers")) history->exec();
}

// Rebuilds the list from the current version of each file. A file counts when that version's row
// is marked "Y"; a mark on an older version has no effect. Without a data module the list ends up
// empty.
void TFMain::refreshModifiedFiles() {
  modifiedFileIds.clear();
  if (!session.DMTAP) return;
  for (const UShared::TFileVersionRow& row : UShared::currentFileVersions(session)) {
    const std::string filter = "SeqNo = " + std::to_string(row.SeqNo);
    if (UDMTAP::GetTableFieldValue(session.DMTAP->FileModifVers, "Modified", filter) == "Y")
      modifiedFileIds.push_back(row.FileID);
  }
}

// ---- saving ------------------------------------------------------------------------

int TFMain::MSaveClick() {
  TFExportFile* dialog = exportFileDialog();
  int count = dialog ? dialog->SaveModifiedFiles() : 0;
  // Read again after the save, so the list follows the marks as they now stand. This happens even
  // when the dialog is absent and the count is 0.
  refreshModifiedFiles();
  return count;
}

}  // namespace qv::wb
