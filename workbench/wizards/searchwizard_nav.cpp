// The search wizard's navigation: selecting found and faulty nodes in the
// trees and showing their call events. The main window is reached through
// the workbench view only.
#include <QTreeWidget>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

WorkbenchView& mainView(Session& session) { return session.view(); }

// A dataset without the column gives an empty string, so the same reading serves result rows and
// error rows with different columns.
std::string fieldText(ClientDataSet& rows, const char* name) {
  auto f = rows.findField(name);
  return f ? f->asString() : std::string();
}

// A missing column and a null value both give the fallback, which is -1 unless the caller names
// another.
int fieldInt(ClientDataSet& rows, const char* name, int otherwise = -1) {
  auto f = rows.findField(name);
  return f && !f->isNull() ? f->asInteger() : otherwise;
}

// What a result or error row names: the file, the call event and the node.
struct TargetNode {
  // -1 stands for a value the row did not supply. SetFocusOnNode tests cedId and treeIndex for it.
  int seqNo = -1, fileId = -1, cedId = -1, treeIndex = -1;
  std::string fileName, baseBloc;
};

// getTargetNodeDetails: the row's own values, completed from the tree row of
// the same element when there is one.
bool getTargetNodeDetails(Session& session, ClientDataSet& rows, TargetNode& target) {
  // Fills the target and, as a side effect, the session's node context. A row without a matching
  // tree row is still a success: the target then holds the row's own values and treeIndex stays
  // -1.
  return guarded("USearchWizard.getTargetNodeDetails", false, [&]() -> bool {
    UAPPTypes::TNodeContext& ctx = session.NodeContext;
    const std::string absXml = fieldText(rows, "AbsIndex_xml");
    target.seqNo = fieldInt(rows, "SeqNo");
    target.fileName = fieldText(rows, "Filename");
    // The column may be spelled either way. FileID wins, FILEID is the fallback, and -1 is left
    // when neither has a value.
    target.fileId = fieldInt(rows, "FileID", fieldInt(rows, "FILEID"));
    target.cedId = fieldInt(rows, "CEDID");
    target.baseBloc = fieldText(rows, "BaseBloc");
    // These two context values are set for every row. The others change only when a tree row is
    // found below.
    ctx.CEDID = target.cedId;
    ctx.CurrentValue = fieldText(rows, "FieldValue");
    ClientDataSet tree;
    if (!session.DMTAP->TreeViewDataSet.active()) return true;
    // The lookup uses a clone, so the tree dataset's own current row does not move.
    tree.cloneCursor(session.DMTAP->TreeViewDataSet, true);
    if (absXml.empty() || !tree.locate("AbsIndex_xml", {absXml})) return true;
    // The tree row's block replaces the one read from the result row, in the target and the
    // context together.
    ctx.BaseBloc = target.baseBloc = tree.fieldByName("BaseBloc").asString();
    ctx.Filename = target.fileName;
    ctx.ParentParentName = tree.fieldByName("ParentParent").asString();
    ctx.ParentParentIndex = tree.fieldByName("ParentParentIndex").asInteger();
    ctx.ParentName = tree.fieldByName("Parent").asString();
    ctx.ParentIndex = tree.fieldByName("ParentIndex").asInteger();
    ctx.TargetNodeName = tree.fieldByName("Field").asString();
    ctx.TargetNodeIndex = tree.fieldByName("FieldIndex").asInteger();
    ctx.AbsolIndex_tree = target.treeIndex = tree.fieldByName("AbsIndex_tree").asInteger();
    ctx.AbsolIndex_xml = tree.fieldByName("AbsIndex_xml").asInteger();
    ctx.IsCEDNode = target.cedId > 0;
    return true;
  });
}

// getFocusNodeDetails: the node named by the row of that sequence number, or
// by the first row of the file and call event when the number is -1.
bool getFocusNodeDetails(Session& session, const std::string& displayKind, ClientDataSet& rows,
                         int fileId, int cedId, int seqNo, PendingCEDTarget& focus) {
  // Reset before anything can fail, so the caller never keeps a target from an earlier call.
  focus = PendingCEDTarget{};
  return guarded("FSearchWizard.getFocusNodeDetails", false, [&]() -> bool {
    if (!rows.active() || rows.isEmpty()) return false;
    // Without a sequence number the search starts at the first row and lets seekNodeDetailsRecord
    // find one for the file and call event. This moves the dataset's own cursor.
    if (seqNo == -1) {
      rows.first();
      seqNo = UShared::seekNodeDetailsRecord(session, displayKind, rows, fileId, cedId, "nbNext");
    }
    // When no row is found, set stays false and both indexes are 0, not left at their defaults.
    if (seqNo == -1 || !rows.locate("SeqNo", {std::to_string(seqNo)})) {
      focus.parentIndex = focus.fieldIndex = 0;
      return false;
    }
    focus.set = true;
    focus.grandParentName = fieldText(rows, "ParentParent");
    focus.parentName = fieldText(rows, "Parent");
    focus.fieldName = fieldText(rows, "Field");
    focus.parentIndex = fieldInt(rows, "ParentIndex", 0);
    focus.fieldIndex = fieldInt(rows, "FieldIndex", 0);
    return true;
  });
}

// The current row of the hit counts (FileID, Filename), or -1.
int currentResultFile(Session& session, std::string& fileName) {
  // The caller gets -1 for a closed or empty dataset as well as for a row without a file number.
  // In the first two cases fileName is left untouched.
  ClientDataSet& counts = session.DMTAP->ResultCount;
  if (!counts.active() || counts.isEmpty()) return -1;
  fileName = fieldText(counts, "Filename");
  return fieldInt(counts, "FileID", fieldInt(counts, "FILEID"));
}

}  // namespace

// Leads from a result or error row to its node. A row of another file only filters the dataset, a
// row without a call event selects a node in the file tree, and a row with one goes to that event
// and, on request, opens its details.
void TFSearchWizard::SetFocusOnNode(const std::string& displayKind, ClientDataSet& dataset,
                                    bool showCEDDetail, const std::string& treeKind) {
  guarded("TFSearchWizard.SetFocusOnNode", [&] {
    if (!dataset.active() || dataset.isEmpty()) return;
    TargetNode target;
    if (!getTargetNodeDetails(session, dataset, target)) return;
    // Saved before the file check, so the position is kept even when the row belongs to another
    // file.
    saveFilterPosition(session, displayKind, target.cedId, target.seqNo);
    ResultsState& rs = session.results;
    if (target.fileId != rs.CurrentFileID) {
      // Another file's row: the dataset follows it; the display stays.
      UShared::filterDatasetByFileID(dataset, target.fileId, target.seqNo);
      return;
    }
    QTreeWidget* tree = mainView(session).fileTree();
    // The tree is filled only while it is empty, so moving from hit to hit does not rebuild it.
    // The kind BERFILE is passed on as BERTREE.
    if (tree && tree->topLevelItemCount() == 0)
      UUtils::DisplayTreeview(session, target.fileId, target.cedId, tree,
                              treeKind == "BERFILE" ? "BERTREE" : treeKind);
    // -1 means the row lies outside any call event, so the call event view is hidden and only the
    // file tree can show the node. Without a tree index nothing is selected.
    if (target.cedId == -1) {
      emit session.events().showCallEvents(false);
      if (target.treeIndex >= 0) {
        // DisplayFoundNode takes no arguments and reads these two members, so both must be set
        // before it is called. A focusedCEDID of -1 sends it to the file tree.
        focusedTreeIndex = target.treeIndex;
        focusedCEDID = -1;
        DisplayFoundNode();
      }
      return;
    }
    emit session.events().showCallEvents(true);
    // For a call event the tree index is the one already selected, and focusedCEDID decides what
    // is shown.
    focusedTreeIndex = rs.SelectedTreeNodeIndex;
    focusedCEDID = target.cedId;
    DisplayFoundNode();
    // Stepping through hits with the navigator passes false and stops here, while the view details
    // commands pass true.
    if (showCEDDetail)
      displayCurrentCED(displayKind, target.cedId, target.fileId, target.fileName, target.baseBloc,
                        target.seqNo);
  });
}

// Shows what focusedTreeIndex and focusedCEDID name. With focusedCEDID at -1 it selects a node in
// the file tree and announces its fields, otherwise it makes the call event current and loads its
// batch.
void TFSearchWizard::DisplayFoundNode() {
  ResultsState& rs = session.results;
  const int fileId = rs.CurrentFileID;
  guarded({.label = "TFSearchWizard.DisplayFoundNode (2)",
           .message =
               [&](const std::string& what) {
                 return what + ", spy=0, pNodeAbsIndex=" + std::to_string(focusedTreeIndex);
               }},
          [&] {
            if (focusedCEDID == -1) {
              QTreeWidget* tree = mainView(session).fileTree();
              if (!tree) return;
              QTreeWidgetItem* node = TreeNodes::itemAtAbsoluteIndex(tree, focusedTreeIndex);
              if (!node) {
                UShared::WriteMsgLogLine(
                    "TFSearchWizard.DisplayFoundNode (1)",
                    "No node, spy=0, pNodeAbsIndex=" + std::to_string(focusedTreeIndex));
                // An index that matches no node is logged and the first top-level node is taken
                // instead. In an empty tree that is null too, and the method ends.
                node = tree->topLevelItem(0);
              }
              if (!node) return;
              tree->setCurrentItem(node);
              std::string name, structure, parent, grandParent;
              UShared::GetSelectedNodeInfos(tree, name, structure, parent, grandParent);
              // The -1 fills the place of the call event, since this node belongs to none. The
              // index sent is the one of the node really selected, which after the fallback
              // differs from focusedTreeIndex.
              emit session.events().showNodeFields({fileId, -1, name, structure, parent,
                                                    grandParent, TreeNodes::absoluteIndex(node)});
              tree->setFocus();
              return;
            }
            // The event is made current before its batch is loaded, and the view is shown after
            // both.
            emit session.events().setCurrentCallEvent(focusedCEDID);
            UDMTAP::LoadCEDBatch(session, fileId, session.values.CurrentFileName,
                                 rs.CEDPageCallType, focusedCEDID, "Desc");
            emit session.events().showCallEvents(true);
          });
}

// Finds the node to focus inside the call event, fills the detail request and then opens the
// detail view. The focus comes from the search results or from the file's error dataset, depending
// on displayKind.
void TFSearchWizard::displayCurrentCED(const std::string& displayKind, int cedId, int fileId,
                                       const std::string& fileName, const std::string& baseBloc,
                                       int focusRow) {
  guarded("TFSearchWizard.displayCurrentCED", [&] {
    PendingCEDTarget focus;
    if (displayKind == "SEARCH_RESULT") {
      getFocusNodeDetails(session, displayKind, session.DMTAP->SearchResult, fileId, cedId,
                          focusRow, focus);
    } else if (displayKind == "ERROR_DISPLAY" || displayKind == "GUI_DISPLAY") {
      // A file without an error dataset leaves the focus unset, and the details can still open.
      if (ClientDataSet* errors = UShared::fileErrorDataset(session, fileId))
        getFocusNodeDetails(session, displayKind, *errors, fileId, cedId, focusRow, focus);
    }
    applyDisplayFilter(session, "ERROR_DISPLAY", "FILEID_AND_CEDID", fileId, cedId);
    // The error filter above is applied in any case, but details open only for a call event of the
    // file now current.
    if (fileId != session.results.CurrentFileID || cedId == -1) return;
    CEDDetailRequest& request = session.cedDetailRequest;
    request.baseBloc = baseBloc;
    request.fileName = fileName;
    request.FileID = fileId;
    request.CEDID = cedId;
    request.displayKind = displayKind;
    QTreeWidget* detailTree = mainView(session).callEventTree();
    const bool onDetailTree = detailTree && session.NodeContext.Treeview == detailTree;
    // The field index is used only when the node context already points at the call event tree.
    // With a field index of 4 and the file tree active, the request carries 0.
    request.treeFocusIndex = onDetailTree ? focus.fieldIndex : 0;
    // The request and the target are handed over through the session, because showCallEventDetail
    // takes no arguments. Both must be complete before that call.
    session.results.CEDTarget = focus;
    mainView(session).showCallEventDetail();
  });
}

void TFSearchWizard::DBNavSearcResultClick() {
  SetFocusOnNode("SEARCH_RESULT", session.DMTAP->SearchResult, false, "BERFILE");
}

void TFSearchWizard::DBGridSearchResultDblClick() {
  guarded("TFSearchWizard.DBGridSearchResultDblClick", [&] {
    std::string fileName;
    const int fileId = currentResultFile(session, fileName);
    // Both -1 and 0 are rejected as file numbers, and the file already on display is not shown
    // again.
    if (fileId > 0 && fileId != session.results.CurrentFileID)
      setFileAsCurrentDisplayed(session.DMTAP->SearchResult, fileId, fileName);
  });
}

// Asks for the file to be shown and narrows the dataset to its rows. The -1 means that no
// particular row is asked for.
void TFSearchWizard::setFileAsCurrentDisplayed(ClientDataSet& dataset, int fileId,
                                               const std::string& fileName) {
  guarded("TFSearchWizard.setFileAsCurrentDisplayed", [&] {
    emit session.events().showLoadedFile(fileName);
    UShared::filterDatasetByFileID(dataset, fileId, -1);
  });
}

void TFSearchWizard::LbViewDetailsClick() {
  // The result controls stay still while the main window follows the hit.
  EnableDisableSearchControl("DISABLE");
  guarded("TFSearchWizard.LbViewDetailsClick", [&] {
    std::string fileName;
    const int fileId = currentResultFile(session, fileName);
    // The switch comes first because SetFocusOnNode stops after filtering when the row belongs to
    // a file that is not current.
    if (fileId > 0 && fileId != session.results.CurrentFileID) DBGridSearchResultDblClick();
    SetFocusOnNode("SEARCH_RESULT", session.DMTAP->SearchResult, true, "BERFILE");
  });
  // Stands after the guarded call and not inside it, so leaving the lambda early does not skip it.
  EnableDisableSearchControl("ENABLE");
}

void TFSearchWizard::BtnDisplayElementClick() { LbViewDetailsClick(); }

// Goes from a row of the change summary to the search hit it came from. The two datasets are
// linked by SeqNo.
void TFSearchWizard::LbViewNodeDetailsClick() {
  guarded("TFSearchWizard.LbViewNodeDetailsClick", [&] {
    ClientDataSet& summary = session.DMTAP->ModifSummary;
    if (!summary.active() || summary.isEmpty()) return;
    const int fileId = fieldInt(summary, "FileID");
    const std::string fileName = fieldText(summary, "Filename");
    const std::string seqNo = fieldText(summary, "SeqNo");
    // The search results are filtered to the summary row's file before the hit is looked up, so a
    // hit of another file does not have to be in the current view beforehand.
    if (fileId != session.results.CurrentFileID)
      setFileAsCurrentDisplayed(session.DMTAP->SearchResult, fileId, fileName);
    ClientDataSet& hits = session.DMTAP->SearchResult;
    // When the hit is no longer among the results, the trees and the details stay as they are.
    if (hits.locate("SeqNo", {seqNo})) SetFocusOnNode("SEARCH_RESULT", hits, true, "BERFILE");
  });
}

}  // namespace qv::wb
