// Search-and-change support: opening the wizard, presets, field names,
// result rows, the add/delete list and the attributes of a new node.
#include "workbench/engine/search/search_requests.hpp"

#include <tinyxml2.h>

#include <QComboBox>
#include <stdexcept>

#include "platform/regularfile.hpp"
#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/node_context.hpp"

namespace qv::wb::UUtils {
namespace {

// Turns the action into a wizard page and the scope into its options. An action other than the
// four tested here leaves the page settings at their defaults, while the scope options are set
// whatever the action is.
TSearchWizardSetup setupFor(const std::string& action, const std::string& scope, bool addSingle,
                            const UAPPTypes::TNodeContext& context) {
  TSearchWizardSetup s;
  if (action == modes::kSearch || action == modes::kUpdate) {
    s.page = 0;
    s.visibleTab = "TabSheetSearch";
    s.runEnabled = true;
  } else if (action == modes::kAdd) {
    s.page = 1;
    s.visibleTab = "TabSheetAdd";
    s.setAddWhereMissing = true;
    s.addWhereMissing = addSingle;
  } else if (action == modes::kDelete) {
    s.page = 2;
    s.visibleTab = "TabSheetDelete";
    s.showDeleteTarget = true;
    // The names and indexes to delete are copied from the node context, so the context has to be
    // filled before this is called; openSearchWizard does that through searchContext.
    s.nodeToDelete = context.TargetNodeName;
    s.host = context.ParentName;
    s.hostParent = context.ParentParentName;
    s.nodeIdx = context.TargetNodeIndex;
    s.hostIdx = context.ParentIndex;
    s.hostParentIdx = context.ParentParentIndex;
  }
  if (scope == "SINGLE") {
    s.selectedNodeOnly = true;
  } else {
    // Here the option gets a definite value either way: "MULTIPLE" sets it to true, and a scope
    // that is neither "SINGLE" nor "MULTIPLE" sets it to false.
    s.setCurrDisplayedFileOnly = true;
    s.currDisplayedFileOnly = scope == "MULTIPLE";
  }
  return s;
}

// A node without child nodes counts as a field, which is what ends the recursion in
// ExtractIXMLFieldNode.
bool isTextElement(const XmlNode& node) { return node.childNodes().empty(); }

}  // namespace

// Records the tree kind and scope, then prepares the wizard in one of two directions: a usable
// node context fills the controls, while an unusable one takes its target from what the controls
// already hold. With no file loaded it returns before touching the context or showing the wizard,
// but the tree kind, scope and refresh flag are set by then.
void openSearchWizard(Session& session, const std::string& action, const std::string& treeKind,
                      QTreeWidget* tree, const std::string& scope, bool addSingle) {
  guarded({.label = "UUtils.openSearchWizard", .log = LogFile::Utilities}, [&] {
    FilesState& state = session.files;
    SearchWizardView* wizard = session.searchWizardView;
    state.SearchTreeKind = treeKind;
    state.SearchScope = scope;
    session.values.RefreshWanted = true;
    if (session.values.LoadedFileCount == 0) return;
    UAPPTypes::TNodeContext& context = session.NodeContext;
    std::string structure;
    const bool usable = session.view().searchContext(tree, context, structure);
    // The action is stored whether or not the context is usable, because initSearchParam later
    // picks the fields to preset from this code.
    context.ActionCode = action;
    if (usable) {
      state.SearchLastAction = action;
      state.SearchTree = tree;
      // An add or delete starts from an empty node list, so entries gathered for an earlier
      // request are not carried into this one. Search and update leave the list alone.
      if (action == modes::kAdd || action == modes::kDelete)
        UShared::emptyCDS(session.DMTAP->AddDeleteNodes);
      if (wizard) wizard->setUp(setupFor(action, scope, addSingle, context));
    } else if (wizard) {
      // Without a usable context, the field name and first operand come from the delete controls
      // for a delete and from the search controls for the rest. Only the operand is trimmed: " 12
      // " becomes "12", while the name is taken as it stands.
      TSearchWizardFields fields = wizard->fields();
      bool del = action == modes::kDelete;
      context.TargetNodeName = del ? fields.CBDeleteField : fields.CbSearchField;
      context.CurrentValue = qv::trim(del ? fields.EdDeleteOperand1 : fields.EdSearchOperand1);
    }
    if (wizard) wizard->showModal();
  });
}

// Presets the wizard's fields from a tree node's text. It reads the whole set of fields, changes
// those of the current action and writes the set back, so the fields it does not touch keep their
// contents. Without a wizard the changes are made to a temporary set and dropped.
void initSearchParam(Session& session, UAPPTypes::TNodeContext& context,
                     const std::string& nodeText) {
  guarded({.label = "UUtils.initSearchParam", .log = LogFile::Utilities}, [&] {
    std::string name, value, mark;
    DecodeTreeNodeText(nodeText, name, value, mark);
    SearchWizardView* wizard = session.searchWizardView;
    TSearchWizardFields f = wizard ? wizard->fields() : TSearchWizardFields{};
    const std::string& action = context.ActionCode;
    if (action == modes::kSearch || action == modes::kUpdate) {
      f.CbSearchField = name;
      f.EdSearchOperand1 = value;
      f.CbReplaceOper = "EQUAL";
      f.EdSearchOperand2.clear();
    } else if (action == modes::kDelete) {
      f.CBDeleteField = name;
      f.EdDeleteOperand1 = value;
      f.CBDeleteOper = "EQUAL";
      f.EdDeleteOperand2.clear();
    } else if (action == modes::kAdd) {
      // An add presets both the search and the delete fields with the node's name. The node's
      // value is not used: the operator is "ANY" and the operands are cleared, so nothing stays
      // behind from an earlier request.
      f.CbSearchField = name;
      f.CbReplaceOper = "ANY";
      f.EdSearchOperand1.clear();
      f.EdSearchOperand2.clear();
      f.CBDeleteField = name;
      f.CBDeleteOper = "ANY";
      f.EdDeleteOperand1.clear();
      f.EdDeleteOperand2.clear();
    }
    if (wizard) wizard->setFields(f);
  });
}

// Walks the tree depth first and appends the name of each childless node, in document order. The
// list is neither cleared nor checked for duplicates: a field that stands under two parents is
// listed twice. A null node adds nothing.
void ExtractIXMLFieldNode(const XmlNode& node, std::vector<std::string>& names) {
  guarded({.label = "UUtils.ExtractIXMLFieldNode", .log = LogFile::Utilities}, [&] {
    if (node.isNull()) return;
    if (isTextElement(node)) {
      names.push_back(node.nodeName());
      return;
    }
    for (const XmlNode& child : node.childNodes()) ExtractIXMLFieldNode(child, names);
  });
}

// Adds to the items the combo already has; a caller that wants a fresh list clears it first, as
// FillFieldCombo does.
void ExtractIXMLFieldNode(const XmlNode& node, QComboBox* combo) {
  std::vector<std::string> names;
  ExtractIXMLFieldNode(node, names);
  if (!combo) return;
  for (const std::string& n : names) combo->addItem(QString::fromStdString(n));
}

// The list is cleared before the checks, so a scope other than "ALL", a missing metadata copy or
// one that does not load gives an empty list, not the names of an earlier call.
void FillFieldList(Session& session, const std::string& scope, std::vector<std::string>& names) {
  names.clear();
  const std::string& meta = session.results.MetaCopyPath;
  // Only "ALL" is asked for; another scope lists nothing.
  if (scope != "ALL" || !qv::isRegularFile(meta)) return;
  XmlDocument doc;
  if (!doc.loadFromFile(meta)) return;
  // The walk starts at the root's children rather than the root, so a root without children lists
  // nothing; walking the root itself would add its own name as a field.
  for (const XmlNode& child : doc.documentElement().childNodes())
    ExtractIXMLFieldNode(child, names);
}

// Refills the combo while keeping the text shown in it. The unnamed integer parameter has no
// effect.
void FillFieldCombo(Session& session, const std::string& scope, int, QComboBox* combo) {
  guarded({.label = "UUtils.FillFieldCombo", .log = LogFile::Utilities}, [&] {
    if (!combo) return;
    // Taken before clear() drops it and put back after the items are added. An editable combo gets
    // the text back even when it is no longer in the list; a fixed one only selects a matching
    // item.
    QString kept = combo->currentText();
    combo->clear();
    std::vector<std::string> names;
    FillFieldList(session, scope, names);
    for (const std::string& n : names) combo->addItem(QString::fromStdString(n));
    combo->setCurrentText(kept);
  });
}

// Looks up the history row whose number starts the line and hands back its request. When the
// history is not active or has no such row, the output strings keep the values the caller gave
// them.
void DecodeSearchHistoryInfo(Session& session, const std::string& line, int, std::string& nodeName,
                             std::string& op, std::string& operand1, std::string& operand2,
                             std::string& replaceWith) {
  guarded({.label = "UUtils.DecodeSearchHistoryInfo", .log = LogFile::Utilities}, [&] {
    // The number is the part before the first colon: "12: abc" gives "12". Without a colon, find
    // returns npos and the whole line is taken as the key.
    std::string key = line.substr(0, line.find(':'));
    ClientDataSet& history = session.DMTAP->SearchHistory;
    if (!history.active()) return;
    // The search moves a cloned cursor, so the history dataset itself stays on its current row.
    ClientDataSet cursor(history.name());
    cursor.cloneCursor(history, true);
    if (!cursor.locate("SeqNo", {qv::trim(key)})) return;
    nodeName = cursor.fieldByName("NodeName").asString();
    op = cursor.fieldByName("Operator").asString();
    operand1 = cursor.fieldByName("Operand1").asString();
    operand2 = cursor.fieldByName("Operand2").asString();
    replaceWith = cursor.fieldByName("ReplaceWith").asString();
  });
}

// Adds one row to the add/delete list, numbered from the session's counter and marked "N" in
// Processed. Nothing checks for an equal row, so the same field added twice gives two rows.
void AddFieldToFieldList(Session& session, int fileID, const std::string& action, int level,
                         const std::string& nodeType, const std::string& fieldName,
                         const std::string& previousSibling, const std::string& nextSibling,
                         const std::string& hostName, const std::string& parent,
                         const std::string& parentParent, int fieldIdx, int hostNodeIdx,
                         int hostParentIdx, int hostGrdParentIdx, int cedID,
                         const std::string& addFlag, const std::string& value) {
  ClientDataSet& nodes = session.DMTAP->AddDeleteNodes;
  guarded({.label = "UUtils.AddFieldToFieldList",
           .log = LogFile::Utilities,
           .before =
               [&](const std::string&) {
                 // Drops a row that was appended but not posted when one of the assignments fails.
                 // The check is needed because open() can be the call that failed, and then there
                 // is no row to cancel.
                 if (nodes.active()) nodes.cancel();
               }},
          [&] {
            nodes.open();
            nodes.setIndexFieldNames("SeqNo");
            nodes.setFiltered(false);
            // A reference into the session, so the number reached here carries over to the next
            // call.
            int& seqNo = session.files.AddDeleteSeqNo;
            UShared::GetNextSeqNo(nodes, 0, seqNo);
            nodes.append();
            nodes.fieldByName("SeqNo").setAsInteger(seqNo);
            nodes.fieldByName("FileID").setAsInteger(fileID);
            nodes.fieldByName("NodeType").setAsString(nodeType);
            nodes.fieldByName("Level").setAsInteger(level);
            nodes.fieldByName("FieldName").setAsString(fieldName);
            nodes.fieldByName("PreviousSibling").setAsString(previousSibling);
            nodes.fieldByName("NextSibling").setAsString(nextSibling);
            nodes.fieldByName("HostName").setAsString(hostName);
            nodes.fieldByName("Parent").setAsString(parent);
            nodes.fieldByName("ParentParent").setAsString(parentParent);
            nodes.fieldByName("FieldIdx").setAsInteger(fieldIdx);
            nodes.fieldByName("HostNodeIdx").setAsInteger(hostNodeIdx);
            nodes.fieldByName("HostParentIdx").setAsInteger(hostParentIdx);
            nodes.fieldByName("HostGrdParentIdx").setAsInteger(hostGrdParentIdx);
            nodes.fieldByName("CEDID").setAsInteger(cedID);
            nodes.fieldByName("Processed").setAsString("N");
            // A node of type "S" has "N/A" stored as its value, whatever the caller passed.
            nodes.fieldByName("Value").setAsString(nodeType != "S" ? value : "N/A");
            // Rows of other actions leave the Add column unset.
            if (action == modes::kAdd) nodes.fieldByName("Add").setAsString(addFlag);
            nodes.post();
          });
}

// Deletes at most one row, found by level, host name and field name together; the unnamed string
// parameter plays no part. If the list holds equal rows, each needs a call of its own.
void RemoveFieldToFieldList(Session& session, int level, const std::string&,
                            const std::string& hostName, const std::string& fieldName) {
  guarded({.label = "UUtils.RemoveFieldToFieldList", .log = LogFile::Utilities}, [&] {
    ClientDataSet& nodes = session.DMTAP->AddDeleteNodes;
    if (nodes.locate("Level;HostName;FieldName", {std::to_string(level), hostName, fieldName},
                     true))
      nodes.deleteRecord();
  });
}

}  // namespace qv::wb::UUtils

namespace qv::wb::UShared {
namespace {

// Fills the columns that the result and summary rows share, so both datasets must have all of
// them. The caller appends the row before and posts it after. BaseBloc is left out because the two
// rows write it differently.
void setContextColumns(ClientDataSet& t, int fileID, int cedID, const std::string& fileName,
                       const UAPPTypes::TNodeContext& c, int splitId) {
  t.fieldByName("FileID").setAsInteger(fileID);
  t.fieldByName("Filename").setAsString(fileName);
  t.fieldByName("ParentParent").setAsString(c.ParentParentName);
  t.fieldByName("Parent").setAsString(c.ParentName);
  t.fieldByName("Field").setAsString(c.TargetNodeName);
  t.fieldByName("ParentParentIndex").setAsInteger(c.ParentParentIndex);
  t.fieldByName("ParentIndex").setAsInteger(c.ParentIndex);
  t.fieldByName("FieldIndex").setAsInteger(c.TargetNodeIndex);
  t.fieldByName("CEDID").setAsInteger(cedID);
  t.fieldByName("AbsIndex_xml").setAsInteger(c.AbsolIndex_xml);
  t.fieldByName("AbsIndex_tree").setAsInteger(c.AbsolIndex_tree);
  t.fieldByName("SplitId").setAsInteger(splitId);
}

}  // namespace

// Records one hit as two rows under the same SeqNo, one in the given result dataset and one in
// ModifSummary, and returns that number; -1 is the value given to guarded for a failure. The
// result row is posted first, so it stays even when the summary row fails.
int SaveSearchResult(Session& session, ClientDataSet& result, int fileID, int cedID,
                     const std::string& fileName, const std::string& baseBloc,
                     const UAPPTypes::TNodeContext& context, int splitId,
                     const TSummaryValues* values) {
  return guarded("UShared.SaveSearchResult", -1, [&]() -> int {
    // Switching an unfiltered dataset's filter off rebuilds its view: a run
    // with many hits would pay for every earlier hit at each new one.
    if (result.filtered()) result.setFiltered(false);
    int& seqNo = session.files.SearchResultSeqNo;
    GetNextSeqNo(result, 1, seqNo);
    result.append();
    try {
      result.fieldByName("SeqNo").setAsInteger(seqNo);
      setContextColumns(result, fileID, cedID, fileName, context, splitId);
      result.fieldByName("BaseBloc").setAsString(baseBloc);
      result.fieldByName("FieldValue").setAsString(context.CurrentValue);
      result.post();
    } catch (...) {
      // Cancelling removes the unfinished row, so the dataset is not left in the middle of an
      // append; rethrowing lets guarded see the failure and keeps the summary row from being
      // written.
      result.cancel();
      throw;
    }
    ClientDataSet& summary = session.DMTAP->ModifSummary;
    summary.open();
    summary.append();
    try {
      summary.fieldByName("SeqNo").setAsInteger(seqNo);
      setContextColumns(summary, fileID, cedID, fileName, context, splitId);
      // The summary puts the CED number into the block name: block "abc" with CED 3 becomes
      // "abc[3]", and with -1 it stays "abc". The result row above keeps the plain name.
      summary.fieldByName("BaseBloc")
          .setAsString(cedID == -1 ? baseBloc : baseBloc + "[" + std::to_string(cedID) + "]");
      // Without values, as for a hit that changed nothing, the current value stands in as the new
      // one, and PrevValue and Result stay unset.
      summary.fieldByName("NewValue").setAsString(values ? values->newValue : context.CurrentValue);
      if (values) {
        summary.fieldByName("PrevValue").setAsString(values->prevValue);
        summary.fieldByName("Result").setAsString("OK");
      }
      summary.post();
    } catch (...) {
      summary.cancel();
      throw;
    }
    return seqNo;
  });
}

// Appends the attributes that the metadata copy gives the element, reading the file anew on each
// call. `count` covers only what this call added: a list of 2 entries that gains 3 has 5, with a
// count of 3. It stays 0 when the file is missing or does not load, or the element is not found.
void GetNodeAttribList(Session& session, const std::string& grandParentName,
                       const std::string& parentName, const std::string& fieldName,
                       const std::string& structure, int cedID, TAttribList& list, int& count) {
  count = 0;
  guarded("UShared.GetNodeAttribList", [&] {
    const std::string& meta = session.results.MetaCopyPath;
    if (!qv::isRegularFile(meta)) return;
    XmlDocument doc;
    if (!doc.loadFromFile(meta)) return;
    XmlNode found;
    bool done = false;
    goToMetadataXMLNode(doc.documentElement(), grandParentName, parentName, fieldName, found, done);
    if (found.isNull()) return;
    size_t before = list.size();
    for (const tinyxml2::XMLAttribute* a = found.raw()->FirstAttribute(); a; a = a->Next())
      list.emplace_back(a->Name(), a->Value());
    // Added after the element's own attributes and included in the count, for structure "S" with a
    // CED number other than -1.
    if (cedID != -1 && structure == "S") list.emplace_back("ced", std::to_string(cedID));
    count = static_cast<int>(list.size() - before);
  });
}

// Looks the node up in the metadata under its own name, which is why a null node is turned away
// first. The other attributes found, "ced" among them, are passed over.
void SetAttribList(Session& session, const std::string& grandParentName,
                   const std::string& parentName, const std::string& structure, int cedID,
                   XmlNode newNode) {
  guarded("UShared.SetAttribList", [&] {
    if (newNode.isNull()) return;
    TAttribList list;
    int count = 0;
    GetNodeAttribList(session, grandParentName, parentName, newNode.nodeName(), structure, cedID,
                      list, count);
    // Only the condition goes to a new node.
    for (const auto& [key, value] : list)
      if (key == "cond") newNode.setAttribute("cond", value);
  });
}

// The counterpart of SetAttribList for an element being written as text. It appends to the
// caller's line and also returns a copy of it, so the line must still be inside an open start tag:
// "<abc" with the condition "x" becomes "<abc cond="x"". When no condition is found, the line
// stays as it was.
std::string SetAttribList_2(Session& session, std::string& line, const std::string& grandParentName,
                            const std::string& parentName, const std::string& fieldName,
                            const std::string& structure, int cedID) {
  guarded("UShared.SetAttribList_2", [&] {
    TAttribList list;
    int count = 0;
    GetNodeAttribList(session, grandParentName, parentName, fieldName, structure, cedID, list,
                      count);
    for (const auto& [key, value] : list)
      if (key == "cond") line += " cond=\"" + value + "\"";
  });
  return line;
}

}  // namespace qv::wb::UShared
