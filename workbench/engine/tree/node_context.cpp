// Node contexts, tree-node names and the lookups between the tree, the XML
// and the dataset rows.
#include "workbench/engine/tree/node_context.hpp"

#include <QListWidget>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <utility>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/error_rows_index.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"

namespace qv::wb {
namespace {

// A null node gives an empty name, so the first child of a parent gets an empty PreviousSibling
// and the last child an empty NextSibling.
std::string nameOf(const XmlNode& node) { return node.isNull() ? std::string() : node.nodeName(); }

// Filters a view's dataset to one file, ordered by CEDID, at a SeqNo or its first row.
void filterDatasetByFileID(ClientDataSet& dataSet, int fileID, int seqNo) {
  // The filter comes before the positioning below, so the SeqNo is looked up among this file's
  // rows only.
  UDMTAP::FilterTable(dataSet, "FileID = " + std::to_string(fileID));
  UDMTAP::OrderTableBy(dataSet, "CEDID");
  // A seqNo of -1 means no kept position, and the short circuit then skips the lookup. A SeqNo
  // that is not found among the filtered rows falls back to the first row in the same way.
  if (seqNo == -1 || !dataSet.locate("SeqNo", {std::to_string(seqNo)}, true)) dataSet.first();
}

}  // namespace

// Joins with one slash and then removes doubled ones until none is left, so either part may bring
// its own: "in/" and "/a.xml" give "in///a.xml", then "in//a.xml", then "in/a.xml". A double slash
// at the very start of the folder is collapsed too, and an empty folder gives a path that starts
// with "/".
std::string JoinPath(const std::string& folder, const std::string& fileName) {
  std::string path = folder + "/" + fileName;
  for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
  return path;
}

// Keeps the last position for applyDisplayFilter to return to. Both error displays share one pair
// of values and the search result has its own, so moving in one list does not disturb the other.
// Other display kinds are ignored.
void saveFilterPosition(Session& session, const std::string& displayKind, int cedID, int seqNo) {
  ResultsState& rs = session.results;
  if (displayKind == "ERROR_DISPLAY" || displayKind == "GUI_DISPLAY") {
    rs.ErrorKeptCEDID = cedID;
    rs.ErrorKeptSeqNo = seqNo;
  } else if (displayKind == "SEARCH_RESULT") {
    rs.SearchKeptCEDID = cedID;
    rs.SearchKeptSeqNo = seqNo;
  }
}

// Picks the dataset by displayKind and the width of the filter by filterKind; an unknown value of
// either changes no filter. The two kinds of filter differ in where the position comes from: the
// error list takes the cedID argument for a single call event, but the kept SeqNo for a whole
// file.
void applyDisplayFilter(Session& session, const std::string& displayKind,
                        const std::string& filterKind, int fileID, int cedID) {
  guarded("applyDisplayFilter", [&] {
    ResultsState& rs = session.results;
    const bool errors = displayKind == "GUI_DISPLAY" || displayKind == "ERROR_DISPLAY";
    const bool search = displayKind == "SEARCH_RESULT";
    // The result may be null, so each use on the error side tests it first.
    ClientDataSet* errorSet = UShared::fileErrorDataset(session, fileID);
    if (filterKind == "FILEID_AND_CEDID") {
      // The -1 passed here makes the filter ask the grid to select the call event's line instead
      // of locating a SeqNo.
      if (errors && errorSet)
        UShared::filterDatasetByFileIDAndCEDID(session, *errorSet, fileID, cedID, -1);
      // The search result is narrowed to the call event kept by saveFilterPosition; the cedID
      // argument plays no part here.
      if (search)
        UShared::filterDatasetByFileIDAndCEDID(session, session.DMTAP->SearchResult, fileID,
                                               rs.SearchKeptCEDID, rs.SearchKeptSeqNo);
    } else if (filterKind == "FILEID") {
      if (errors && errorSet) filterDatasetByFileID(*errorSet, fileID, rs.ErrorKeptSeqNo);
      if (search) filterDatasetByFileID(session.DMTAP->SearchResult, fileID, rs.SearchKeptSeqNo);
    }
  });
}

}  // namespace qv::wb

namespace qv::wb::UShared {

// Describes a node by its own name and position and by those of its parent and grandparent,
// looking no higher than the given root. The case is chosen by distance from the root: the root
// itself, its child, its grandchild, or deeper. Example: root R has children A and B, and B has
// children x and y. For y the result is ParentParentName R, ParentName B, ParentParentIndex 0,
// ParentIndex 1 and TargetNodeIndex 1.
void GetSelectedXMLNodeParams(const XmlNode& node, const XmlNode& root,
                              UAPPTypes::TNodeContext& context) {
  // With a null argument the context keeps what it held, so a caller that reuses one must not read
  // it as a fresh result.
  if (root.isNull() || node.isNull()) return;
  const std::string name = node.nodeName();
  guarded({.label = "UShared.GetSelectedXMLNodeParams (2)",
           .message =
               [&](const std::string& what) { return what + ",pCurrXMLNode.LocalName=" + name; }},
          [&] {
            // Each ancestor is taken only when the one below it exists, because the chain can end
            // early for nodes near the top of the document.
            XmlNode parent = node.parentNode();
            XmlNode grandParent = parent.isNull() ? XmlNode() : parent.parentNode();
            XmlNode greatGrandParent = grandParent.isNull() ? XmlNode() : grandParent.parentNode();
            guarded({.label = "UShared.GetSelectedXMLNodeParams (1)",
                     .message =
                         [&](const std::string& what) {
                           return what + ",pCurrXMLNode.LocalName=" + name;
                         }},
                    [&] {
                      if (node == root) {
                        context.ParentName.clear();
                        context.ParentParentName.clear();
                        context.ParentIndex = context.ParentParentIndex = 0;
                        // positionUnderParent gives -1 when it finds no position; the root is
                        // clamped to 0 so that its index is never negative.
                        context.TargetNodeIndex =
                            parent.isNull() ? 0 : std::max(0, XmlNodes::positionUnderParent(node));
                      } else if (parent == root) {
                        // The root counts as position 0 whatever its real place in the document,
                        // here as ParentIndex and in the next case as ParentParentIndex.
                        context.ParentParentName.clear();
                        context.ParentName = root.nodeName();
                        context.ParentIndex = context.ParentParentIndex = 0;
                        context.TargetNodeIndex = XmlNodes::positionUnderParent(node);
                      } else if (!grandParent.isNull() && grandParent == root) {
                        context.ParentParentName = root.nodeName();
                        context.ParentName = parent.nodeName();
                        context.ParentParentIndex = 0;
                        context.ParentIndex = XmlNodes::positionUnderParent(parent);
                        context.TargetNodeIndex = XmlNodes::positionUnderParent(node);
                      } else if (!grandParent.isNull()) {
                        context.ParentName = parent.nodeName();
                        context.TargetNodeIndex = XmlNodes::positionUnderParent(node);
                        context.ParentIndex = XmlNodes::positionUnderParent(parent);
                        // The grandparent is recorded only when it has a parent of its own.
                        // Otherwise ParentParentName and ParentParentIndex keep their earlier
                        // values, since this branch does not clear them.
                        if (!greatGrandParent.isNull()) {
                          context.ParentParentName = grandParent.nodeName();
                          context.ParentParentIndex = XmlNodes::positionUnderParent(grandParent);
                        }
                      } else {
                        // Reached when the node has no grandparent and neither it nor its parent
                        // is the root, so it does not lie under the root; the index -1 marks that.
                        context.ParentName.clear();
                        context.ParentParentName.clear();
                        context.ParentIndex = context.ParentParentIndex = 0;
                        context.TargetNodeIndex = -1;
                      }
                    });
            context.PreviousSibling = nameOf(node.previousSibling());
            context.NextSibling = nameOf(node.nextSibling());
            context.CEDID = getCEDID(node);
            // A call event is recognised by its id alone: getCEDID must give a value above 0.
            context.IsCEDNode = context.CEDID > 0;
            context.TargetNodeName = name;
          });
}

// Tells whether an element name is one of the fixed block names of the file's kind. The comparison
// is exact, including case, and the same name can be a block in one kind and not in another: "moc"
// counts for Nrtrde but not for Tap. A kind other than these two has no blocks.
bool isBaseBloc(const std::string& name, FileKind fileType) {
  static const char* const kTap[] = {"callEventDetails",
                                     "mobileOriginatedCall",
                                     "mobileTerminatedCall",
                                     "gprsCall",
                                     "supplServiceEvent",
                                     "serviceCentreUsage",
                                     "contentTransaction",
                                     "locationService",
                                     "valueAddedService",
                                     "mobileSupplServiceCall",
                                     "APLMNServiceCentreUsage",
                                     "associatedChargeBreakdown",
                                     "associatedCamel",
                                     "messagingEvent",
                                     "mobileSession",
                                     "transferBatch",
                                     "batchControlInfo",
                                     "accountingInfo",
                                     "networkInfo",
                                     "messageDescriptionInfo",
                                     "auditControlInfo",
                                     "notification"};
  static const char* const kNrtrde[] = {"moc", "mtc", "gprs", "callEvents", "Nrtrde"};
  if (fileType == FileKind::Tap)
    return std::any_of(std::begin(kTap), std::end(kTap), [&](const char* n) { return name == n; });
  if (fileType == FileKind::Nrtrde)
    return std::any_of(std::begin(kNrtrde), std::end(kNrtrde),
                       [&](const char* n) { return name == n; });
  return false;
}

// Recovers the element name from the label of a tree node. For a leaf, "chargeType: 00 (M)" loses
// "(M)" and then everything from the colon, which leaves "chargeType". For structure "S" the colon
// is kept, so "networkInfo (M)" gives "networkInfo".
std::string GetXMLNodeNameFromTreeNodeName(const std::string& nodeText,
                                           const std::string& structure) {
  try {
    std::string text = qv::trim(nodeText);
    size_t open = text.find('(');
    // Three characters are the opening bracket, a one-letter mark and the closing bracket. The
    // first bracket in the text is the one taken, even if it belongs to a leaf's value; the cut at
    // the colon then drops the rest of that value.
    if (open != std::string::npos) text.erase(open, 3);
    if (structure != "S") {
      size_t colon = text.find(':');
      if (colon != std::string::npos) text.erase(colon);
    }
    return qv::trim(text);
  } catch (...) {
    return {};
  }
}

// Gives "S" for a structure and "A" for a leaf, the code the name functions here expect.
std::string GetNodeStructure(const QTreeWidgetItem* node) {
  if (!node) return "A";
  int image = TreeNodes::stateIndex(node);
  // Children alone do not decide: a node without them still counts as a structure when its state
  // image is 3 or 4. No node at all counts as "A".
  return node->childCount() > 0 || image == 4 || image == 3 ? "S" : "A";
}

// Reads the names of the selected node, its parent and its grandparent from their labels. The
// three names are cleared first, so a missing level comes back empty; structure is not cleared and
// keeps the caller's value when nothing is selected.
void GetSelectedNodeInfos(QTreeWidget* tree, std::string& nodeName, std::string& structure,
                          std::string& parentName, std::string& grandParentName) {
  nodeName.clear();
  parentName.clear();
  grandParentName.clear();
  guarded("UShared.GetSelectedNodeInfos", [&] {
    QTreeWidgetItem* selected = tree ? tree->currentItem() : nullptr;
    if (!selected) return;
    structure = GetNodeStructure(selected);
    nodeName = GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(selected), structure);
    QTreeWidgetItem* parent = selected->parent();
    if (TreeNodes::absoluteIndex(selected) == 0 || !parent) return;
    // A node that has a child is a structure by GetNodeStructure, so "S" is passed without asking
    // for it.
    parentName = GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(parent), "S");
    if (TreeNodes::absoluteIndex(parent) != 0 && parent->parent())
      grandParentName = GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(parent->parent()), "S");
  });
}

void filterDatasetByFileIDAndCEDID(Session& session, ClientDataSet& dataSet, int fileID, int cedID,
                                   int seqNo) {
  guarded({.labelOf =
               [&] {
                 return std::string(session.values.installFolder +
                                    "->UShared.filterDatasetByFileIDAndCEDID");
               }},
          [&] {
            UDMTAP::FilterTable(dataSet, "FileID = " + std::to_string(fileID) +
                                             " and CEDID = " + std::to_string(cedID));
            UDMTAP::OrderTableBy(dataSet, "CEDID");
            // Without a SeqNo the dataset is not positioned here; the signal passes the call event
            // to whoever listens for the grid line.
            if (seqNo == -1) {
              emit session.events().selectGridLine(cedID, "filterDatasetByFileIDAndCEDID");
            } else {
              dataSet.locate("SeqNo", {std::to_string(seqNo)}, true);
            }
          });
}

// Searches from the current row, which is tested first, so a cursor already on the call event does
// not move. The first match is stored through saveFilterPosition and its SeqNo returned. The
// result is -1 for a closed or empty dataset and when the walk runs off either end.
int seekNodeDetailsRecord(Session& session, const std::string& displayKind, ClientDataSet& dataSet,
                          int, int cedID, const std::string& direction) {
  return guarded("UShared.seekNodeDetailsRecord", -1, [&]() -> int {
    if (!dataSet.active() || dataSet.isEmpty()) return -1;
    while (true) {
      int seqNo = dataSet.fieldByName("SeqNo").asInteger();
      int rowCed = dataSet.fieldByName("CEDID").asInteger();
      if (rowCed == cedID) {
        saveFilterPosition(session, displayKind, rowCed, seqNo);
        return seqNo;
      }
      // "nbLast" steps forward row by row just like "nbNext", and "nbFirst" steps back like
      // "nbPrior"; neither jumps to the end of the dataset.
      if (direction == "nbNext" || direction == "nbLast") {
        dataSet.next();
        if (dataSet.eof()) return -1;
      } else if (direction == "nbPrior" || direction == "nbFirst") {
        dataSet.prior();
        if (dataSet.bof()) return -1;
      } else {
        // An unknown direction would never move the cursor, so it has to leave the loop here.
        return -1;
      }
    }
  });
}

// Fills the list with the files whose current version is modified and returns how many were added;
// a null list gives 0. The name "ALL" takes every such file, another name only the file it
// matches.
int modifiedFileList(Session& session, QListWidget* list, const std::string& fileName) {
  int count = 0;
  guarded("UShared.modifiedFileList", [&] {
    if (!list) return;
    list->clear();
    ClientDataSet& log = session.DMTAP->FileModifVers;
    if (!log.active()) log.open();
    // Every file's rows: the log's own cursor may stand filtered on one file.
    ClientDataSet versions(log.name());
    versions.cloneCursor(log, true);
    for (versions.first(); !versions.eof(); versions.next()) {
      // Both flags must be "Y": a modified version that is no longer current is skipped, and so is
      // a current one without changes.
      if (versions.fieldByName("Current").asString() != "Y" ||
          versions.fieldByName("Modified").asString() != "Y")
        continue;
      std::string name = versions.fieldByName("Filename").asString();
      if (fileName != "ALL" && name != fileName) continue;
      list->addItem(QString::fromStdString(name));
      ++count;
      // One row is enough for a named file, so later rows cannot list it twice.
      if (name == fileName) break;
    }
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(true);
  });
  return count;
}

int loadedFiles(Session& session, QListWidget* list) {
  int count = 0;
  guarded("UShared.loadedFiles", [&] {
    if (!list) return;
    list->clear();
    for (const std::string& name : session.view().loadedFileNames()) {
      list->addItem(QString::fromStdString(name));
      ++count;
    }
  });
  return count;
}

}  // namespace qv::wb::UShared

namespace qv::wb::UUtils {

// Splits a label into name, value and mark: "recEntityCode: 12 (M)" gives "recEntityCode", "12"
// and "M". A label without a colon is all name, with an empty value, and one without a closing
// mark leaves mark empty.
void DecodeTreeNodeText(const std::string& nodeText, std::string& name, std::string& value,
                        std::string& mark) {
  std::string text = qv::trim(nodeText);
  mark.clear();
  // Only the mandatory mark at the end is stripped: a "(" inside a value stays.
  if (text.size() >= 3 && text.back() == ')' && text[text.size() - 3] == '(') {
    mark = text.substr(text.size() - 2, 1);
    text = qv::trim(text.substr(0, text.size() - 3));
  }
  // The first colon separates, so a value may contain more of them: "time: 10:30" keeps "10:30" as
  // its value.
  size_t colon = text.find(':');
  if (colon != std::string::npos) {
    name = text.substr(0, colon);
    value = qv::trim(text.substr(colon + 1));
  } else {
    name = text;
    value.clear();
  }
}

// Looks up the three sibling positions stored for a drawn node. The outputs are written only when
// a row is found, so the caller must set them to something recognisable beforehand.
void GetTreeNodeCorrespondingXMLIndex(Session& session, int fileID, int cedID, int absIndexTree,
                                      int& parentParentIndex, int& parentIndex, int& fieldIndex) {
  guarded({.label = "UUtils.GetTreeNodeCorrespondingXMLIndex", .log = LogFile::Utilities}, [&] {
    ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
    if (!rows.active()) return;
    // This works on the shared dataset, not on a clone: its active index is changed and its cursor
    // moved for other users as well.
    rows.setIndexName("AbsIndex");
    if (!rows.locate("FileID;CEDID;AbsIndex_tree",
                     {std::to_string(fileID), std::to_string(cedID), std::to_string(absIndexTree)},
                     true))
      return;
    parentParentIndex = rows.fieldByName("ParentParentIndex").asInteger();
    parentIndex = rows.fieldByName("ParentIndex").asInteger();
    fieldIndex = rows.fieldByName("FieldIndex").asInteger();
  });
}

// Names the block that holds the selected node, judged by pre-order positions in the tree, where 0
// is the first node. An empty result means that no block applies.
std::string GetSelectedNodeBaseBloc(Session& session, QTreeWidget* tree) {
  return guarded({.label = "UUtils.GetSelectedNodeBaseBloc", .log = LogFile::Utilities}, {},
                 [&]() -> std::string {
                   QTreeWidgetItem* selected = tree ? tree->currentItem() : nullptr;
                   if (!selected) return {};
                   QTreeWidgetItem* parent = selected->parent();
                   auto name = [](QTreeWidgetItem* item) {
                     return UShared::GetXMLNodeNameFromTreeNodeName(TreeNodes::nodeText(item), "S");
                   };
                   const int cedListIndex = session.results.CEDListTreeNodeAbsIndex;
                   const FileKind kind = session.values.CurrentFileType;
                   if (kind == FileKind::Tap) {
                     if (TreeNodes::absoluteIndex(selected) == 0 || !parent ||
                         TreeNodes::absoluteIndex(parent) == 0)
                       return {};
                     int parentIndex = TreeNodes::absoluteIndex(parent);
                     // A direct child of the call event list, or of the node at position 1, is a
                     // block itself.
                     if (parentIndex == cedListIndex || parentIndex == 1) return name(selected);
                     QTreeWidgetItem* node = parent;
                     // Climbs until the parent is the node at position 1. With list 1, event 2,
                     // group 3 and field 4 nested in that order, selecting 4 starts at 3, moves to
                     // 2 and stops there, so the event's name is returned. A branch that does not
                     // pass through position 1 climbs to the top and gives an empty name.
                     while (node->parent() && TreeNodes::absoluteIndex(node->parent()) != 1)
                       node = node->parent();
                     return node->parent() ? name(node) : std::string();
                   }
                   if (kind == FileKind::Nrtrde) {
                     if (TreeNodes::absoluteIndex(selected) == 0 || !parent) return {};
                     // Children of the first node belong to that node, and its label is returned
                     // as it stands, without the name cut used elsewhere.
                     if (TreeNodes::absoluteIndex(parent) == 0) return TreeNodes::nodeText(parent);
                     if (TreeNodes::absoluteIndex(parent) == cedListIndex) return name(selected);
                   }
                   return {};
                 });
}

void ApplyContextUpdate(ClientDataSet& dataSet, int fileID, int cedID, int absIndexXml,
                        int absIndexTree, const std::string& baseBloc,
                        const std::string& parentParent, const std::string& parent,
                        int parentParentIndex, int parentIndex) {
  guarded({.label = "UUtils.ApplyContextUpdate",
           .log = LogFile::Utilities,
           .before =
               [&](const std::string&) {
                 // A failure between edit and post would leave the row half changed and the
                 // dataset in edit state; cancelling brings it back to browsing.
                 if (dataSet.active() && dataSet.state() != DataSetState::Browse) dataSet.cancel();
               }},
          [&] {
            // Callers may pass a closed dataset: UpdateSearchResultTreeIndex does not check
            // ModifSummary before handing it over.
            if (!dataSet.active()) return;
            // The file and call event are part of the key: another file's row with
            // the same XML index is not this node.
            if (!dataSet.locate(
                    "FileID;CEDID;AbsIndex_xml",
                    {std::to_string(fileID), std::to_string(cedID), std::to_string(absIndexXml)}))
              return;
            dataSet.edit();
            dataSet.fieldByName("AbsIndex_tree").setAsInteger(absIndexTree);
            dataSet.fieldByName("BaseBloc").setAsString(baseBloc);
            dataSet.fieldByName("ParentParent").setAsString(parentParent);
            dataSet.fieldByName("Parent").setAsString(parent);
            dataSet.fieldByName("ParentParentIndex").setAsInteger(parentParentIndex);
            dataSet.fieldByName("ParentIndex").setAsInteger(parentIndex);
            dataSet.post();
          });
}

// Copies the tree position and surroundings of drawn nodes into the search hits, matching by file,
// call event and XML index. The tree rows must be up to date before this runs, as they are the
// source of the values.
void UpdateSearchResultTreeIndex(Session& session) {
  guarded({.label = "UUtils.UpdateSearchResultTreeIndex", .log = LogFile::Utilities}, [&] {
    ClientDataSet& hits = session.DMTAP->SearchResult;
    ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
    if (!hits.active() || hits.isEmpty() || !rows.active()) return;
    ClientDataSet cursor("TreeViewDataSet");
    // The walk uses its own cursor, so the shared one over the tree rows stays where it is.
    cursor.cloneCursor(rows, true);
    for (cursor.first(); !cursor.eof(); cursor.next()) {
      int fileID = cursor.fieldByName("FileID").asInteger();
      int cedID = cursor.fieldByName("CEDID").asInteger();
      std::string xml = cursor.fieldByName("AbsIndex_xml").asString();
      // A row without an XML index cannot be matched to a hit; read as a number it could be
      // mistaken for a real position.
      if (xml.empty()) continue;
      if (!hits.locate("FileID;CEDID;AbsIndex_xml",
                       {std::to_string(fileID), std::to_string(cedID), xml}))
        continue;
      int absXml = cursor.fieldByName("AbsIndex_xml").asInteger();
      int absTree = cursor.fieldByName("AbsIndex_tree").asInteger();
      std::string base = cursor.fieldByName("BaseBloc").asString();
      std::string pp = cursor.fieldByName("ParentParent").asString();
      std::string p = cursor.fieldByName("Parent").asString();
      int ppi = cursor.fieldByName("ParentParentIndex").asInteger();
      int pi = cursor.fieldByName("ParentIndex").asInteger();
      ApplyContextUpdate(hits, fileID, cedID, absXml, absTree, base, pp, p, ppi, pi);
      // ModifSummary gets the same values, but only for nodes that are also a search hit, because
      // the lookup above decides for both calls.
      ApplyContextUpdate(session.DMTAP->ModifSummary, fileID, cedID, absXml, absTree, base, pp, p,
                         ppi, pi);
    }
  });
}

namespace {

// The (file, call event) pairs of the drawn trees' rows. An error of any
// other call event has no node there; a large file's list holds hundreds of
// thousands of errors, nearly all of call events that are not drawn.
std::set<std::pair<int, int>> drawnCallEvents(Session& session) {
  std::set<std::pair<int, int>> drawn;
  ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
  // Closed tree rows give an empty set, and then no error row is rewritten.
  if (!rows.active()) return drawn;
  ClientDataSet cursor("TreeViewDataSet");
  cursor.cloneCursor(rows, true);
  Field file = cursor.fieldByName("FileID"), ced = cursor.fieldByName("CEDID");
  for (cursor.first(); !cursor.eof(); cursor.next())
    if (!file.isNull() && !ced.isNull()) drawn.emplace(file.asInteger(), ced.asInteger());
  return drawn;
}

// The tree's indexes of the node of the error row under the cursor written
// into the row, unless it holds them already: an unchanged row is not posted,
// which would have every other cursor over the list build its view anew.
void writeTreeIndexes(Session& session, ClientDataSet& errors, int fileID, int cedID) {
  // The names and sibling positions stored in the error row form the key; GetNodeAbsIndex is asked
  // for the two absolute indexes that belong to it.
  UAPPTypes::TNodeContext context;
  context.TargetNodeName = errors.fieldByName("Field").asString();
  context.ParentName = errors.fieldByName("Parent").asString();
  context.ParentParentName = errors.fieldByName("ParentParent").asString();
  context.TargetNodeIndex = errors.fieldByName("FieldIndex").asInteger();
  context.ParentIndex = errors.fieldByName("ParentIndex").asInteger();
  context.ParentParentIndex = errors.fieldByName("ParentParentIndex").asInteger();
  // A negative result means the node was not found, and the row keeps the indexes it had.
  if (UDMTAP::GetNodeAbsIndex(session, fileID, cedID, context) < 0) return;
  Field tree = errors.fieldByName("AbsIndex_tree"), xml = errors.fieldByName("AbsIndex_xml");
  const auto holds = [](const Field& f, int value) {
    // Null never counts as holding the value, so a row without an index is still written when its
    // new index is 0.
    return !f.isNull() && f.asString() == std::to_string(value);
  };
  if (holds(tree, context.AbsolIndex_tree) && holds(xml, context.AbsolIndex_xml)) return;
  errors.edit();
  tree.setAsInteger(context.AbsolIndex_tree);
  xml.setAsInteger(context.AbsolIndex_xml);
  errors.post();
}

// Every row of the view, those of the drawn call events written.
void writeWalkingTheView(Session& session, ClientDataSet& errors,
                         const std::set<std::pair<int, int>>& drawn) {
  Field fileField = errors.fieldByName("FileID"), cedField = errors.fieldByName("CEDID");
  for (errors.first(); !errors.eof(); errors.next()) {
    const int fileID = fileField.asInteger(), cedID = cedField.asInteger();
    if (drawn.count({fileID, cedID})) writeTreeIndexes(session, errors, fileID, cedID);
  }
}

// The rows of the drawn call events, found through the list's index, when
// the view shows every row of the list in its own order; false (nothing
// looked at) otherwise, or when the index does not fit the rows.
bool writeThroughIndex(Session& session, ClientDataSet& errors,
                       const std::set<std::pair<int, int>>& drawn) {
  // Record numbers from the index are valid only if the view numbers its rows the same way, which
  // the next tests establish. An equal row count shows that no filter hides rows: a view of 40
  // rows over an index of 500 is refused.
  std::shared_ptr<const ErrorRowsIndex> index = errorRowsIndex(errors);
  if (!index || errors.recordCount() != index->rowCount() || !errors.indexName().empty())
    return false;
  const std::string& order = errors.indexFieldNames();
  // Sorting by CEDID is accepted only when the list already lies in that order, since sorting then
  // leaves each record number unchanged.
  if (!order.empty() && !(order == "CEDID" && index->inCallEventOrder())) return false;
  std::vector<ErrorRowsIndex::Row> rows;
  for (const auto& [fileID, cedID] : drawn)
    for (const ErrorRowsIndex::Row& row : index->rowsOf(fileID, cedID)) rows.push_back(row);
  // In the view's order, as a walk meets them.
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.recNo < b.recNo; });
  Field fileField = errors.fieldByName("FileID"), cedField = errors.fieldByName("CEDID");
  for (const ErrorRowsIndex::Row& row : rows) {
    // Each row is checked against the ids the index promised before it is written. On a mismatch
    // the caller walks the whole view instead; rows already written here are met again, but
    // writeTreeIndexes leaves them alone because they hold the right values.
    if (!moveToRecNo(errors, row.recNo) || fileField.asInteger() != row.fileID ||
        cedField.asInteger() != row.cedID)
      return false;
    writeTreeIndexes(session, errors, row.fileID, row.cedID);
  }
  errors.last();  // where a walk over the view ends
  return true;
}

}  // namespace

// Brings the tree and XML indexes in the current file's error list into line with the drawn trees.
// Call it after the tree rows have been rebuilt, since they decide which call events are looked
// at.
void UpdateErrorListAbsIndex(Session& session) {
  guarded({.label = "UUtils.UpdateErrorListAbsIndex", .log = LogFile::Utilities}, [&] {
    ClientDataSet* errors = UShared::fileErrorDataset(session, session.results.CurrentFileID);
    if (!errors || !errors->active() || errors->isEmpty()) return;
    const std::set<std::pair<int, int>> drawn = drawnCallEvents(session);
    // The index route touches only the rows of drawn call events; the full walk is the fallback
    // and reaches the same result by reading every row of the view.
    if (!writeThroughIndex(session, *errors, drawn)) writeWalkingTheView(session, *errors, drawn);
  });
}

}  // namespace qv::wb::UUtils
