// The search wizard's Add tab: the children the META document allows under
// the selected node, chosen by a click on their state image, become rows of
// AddDeleteNodes, whose values the grids edit; the engine's "ADD" writes them.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/widgets/dbgrid.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// The state index alone decides whether a node is chosen: any index other than 13 counts as not
// chosen, so the first click on such a node chooses it.
constexpr int kChosenImage = 13;
constexpr int kNotChosenImage = 14;

// Counts the parents above the node, so the root is level 0 and its direct children are level 1.
// The node must not be null.
int levelOf(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent()) ++level;
  return level;
}

// A null node gives an empty string, which is how a missing sibling reaches the row list.
std::string textOf(const QTreeWidgetItem* node) {
  return node ? node->text(0).toStdString() : std::string();
}

// Steps among the children of the same parent. A top-level node has none to step to, and for child
// 0 a step of -1 gives position -1, so both return null.
QTreeWidgetItem* sibling(QTreeWidgetItem* node, int step) {
  QTreeWidgetItem* parent = node->parent();
  if (!parent) return nullptr;
  const int at = parent->indexOfChild(node) + step;
  return at >= 0 && at < parent->childCount() ? parent->child(at) : nullptr;
}

// The state image of a node below the root is drawn as a check box in front
// of its text; the tree itself never toggles it, the wizard does.
void showStateImage(QTreeWidgetItem* node) {
  if (levelOf(node) == 0) return;
  // Without the user-checkable flag Qt still draws the box, because a check state is set, but does
  // not toggle it on a click. If it did, the box and the state index could disagree.
  node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
  node->setCheckState(0, TreeNodes::stateIndex(node) == kChosenImage ? Qt::Checked : Qt::Unchecked);
}

// Where the tree draws a node's state image.
QRect stateImageRect(const QTreeWidget* tree, const QTreeWidgetItem* node) {
  // Asks the style where it would place the check box, from an option that describes the item.
  // HasCheckIndicator must be set, or the style would reserve no place for a box.
  QStyleOptionViewItem option;
  option.initFrom(tree);
  option.rect = tree->visualItemRect(node);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = node->text(0);
  return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
}

// A click on the add tree counts only where it hits a node's state image: the
// release of the button there, once.
class StateImageClicks : public QObject {
 public:
  // The tree is the filter's parent and deletes it, so tree_ cannot outlive its use here. The
  // wizard is only pointed to, not owned.
  StateImageClicks(QTreeWidget* tree, TFSearchWizard* wizard)
      : QObject(tree), tree_(tree), wizard_(wizard) {}
  // Returns false on every path, so the tree still handles the event itself and a click on the box
  // also selects as usual. The filter sits on the viewport, so the mouse position is already in
  // the coordinates itemAt expects.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint at = mouse->position().toPoint();
    QTreeWidgetItem* node = tree_->itemAt(at);
    // The root is left out because showStateImage gives it no box.
    if (node && levelOf(node) > 0 && stateImageRect(tree_, node).contains(at))
      wizard_->NodeSelectorTreeClick(node);
    return false;
  }

 private:
  QTreeWidget* tree_;
  TFSearchWizard* wizard_;
};

}  // namespace

void TFSearchWizard::DisplayAddTree() {
  guarded("TFSearchWizard.DisplayAddTree", [&] {
    const UAPPTypes::TNodeContext& c = session.NodeContext;
    // The property marks a tree that already has its filter. This method can run again for the
    // same tree, and a second filter would handle the same release twice, so that the second
    // toggle undid the first.
    if (!NodeSelectorTree->property("stateClicks").toBool()) {
      NodeSelectorTree->viewport()->installEventFilter(
          new StateImageClicks(NodeSelectorTree, this));
      NodeSelectorTree->setProperty("stateClicks", true);
    }
    UUtils::DisplayStructFieldsTree(session, c.ParentParentName, c.ParentName, c.TargetNodeName,
                                    c.CEDID, NodeSelectorTree);
    // Runs after the tree is filled, since each box is derived from the state index its node
    // carries at that moment.
    for (QTreeWidgetItemIterator it(NodeSelectorTree); *it; ++it) showStateImage(*it);
    NodeSelectorTree->expandAll();
    if (NodeSelectorTree->topLevelItemCount() > 0)
      NodeSelectorTree->setCurrentItem(NodeSelectorTree->topLevelItem(0));
  });
}

// Toggles the node and returns its new state. The result is also false for a null node or the
// root, which stay unchanged. nodeType is written only when the node becomes chosen, so a caller
// sees its own earlier value otherwise.
bool TFSearchWizard::ChangeFieldNodeState(QTreeWidgetItem* node, std::string& nodeType) {
  return guarded("USearchWizard.ChangeFieldNodeState", false, [&]() -> bool {
    if (!node || levelOf(node) == 0) return false;
    const bool chosen = TreeNodes::stateIndex(node) != kChosenImage;
    TreeNodes::setStateIndex(node, chosen ? kChosenImage : kNotChosenImage);
    showStateImage(node);
    // A node with children is recorded as S and a leaf as A. The grid code below lets only the A
    // rows take a value.
    if (chosen) nodeType = node->childCount() > 0 ? 'S' : 'A';
    return chosen;
  });
}

// Turns one click into a toggled box, an added or removed row and refilled name fields. It first
// collects the node's name and neighbours, then toggles, then passes the new state on to
// UpdateAddedFieldList.
void TFSearchWizard::NodeSelectorTreeClick(QTreeWidgetItem* node) {
  guarded("TFSearchWizard.FieldTreeClick", [&] {
    // Cleared before any early return, so the fields stay empty after a node is unchosen or a
    // deeper one is clicked.
    for (QLineEdit* e : {LbEdParentParent, LbEdParent, LbEdTargetNode, LbEdNodeToAdd,
                         LbEdParentParentIdx, LbEdParentIdx, LbEdTargetNodeIdx})
      e->clear();
    if (!node) return;
    const int level = levelOf(node);
    const std::string field = textOf(node);
    // With the children X, Y and Z, a click on Y gives X as previous and Z as next, while a click
    // on X gives an empty previous.
    const std::string previous = textOf(sibling(node, -1));
    const std::string next = textOf(sibling(node, 1));
    const UAPPTypes::TNodeContext& c = session.NodeContext;
    std::string nodeType;
    const bool chosen = ChangeFieldNodeState(node, nodeType);
    // Only direct children of the root change the row list. A deeper node has its box toggled by
    // the call above and nothing more.
    if (level != 1) return;
    const std::string host = textOf(node->parent());
    // The host is the root of the add tree, and its index and ancestors come from the node
    // context. The new field has no index of its own here, so -1 is passed for it.
    UpdateAddedFieldList(session.results.CurrentFileID, chosen, level, nodeType, field, previous,
                         next, host, c.ParentName, c.ParentParentName, -1, c.TargetNodeIndex,
                         c.ParentIndex, c.ParentParentIndex, c.CEDID);
    if (chosen) {
      LbEdNodeToAdd->setText(QString::fromStdString(field));
      LbEdTargetNode->setText(QString::fromStdString(host));
      LbEdParent->setText(QString::fromStdString(c.ParentName));
      LbEdParentParent->setText(QString::fromStdString(c.ParentParentName));
      LbEdTargetNodeIdx->setText(QString::number(c.TargetNodeIndex));
      LbEdParentIdx->setText(QString::number(c.ParentIndex));
      LbEdParentParentIdx->setText(QString::number(c.ParentParentIndex));
    }
    // Needed after an addition and a removal alike, because the grids do not listen to the
    // dataset.
    refreshResultGrids();
  });
}

// Brings AddDeleteNodes in line with one node's box: a chosen node gets a row unless it already
// has one, an unchosen node has its row removed.
void TFSearchWizard::UpdateAddedFieldList(
    int fileId, bool chosen, int level, const std::string& nodeType, const std::string& fieldName,
    const std::string& previousSibling, const std::string& nextSibling, const std::string& hostName,
    const std::string& parent, const std::string& grandParent, int fieldIndex, int hostIndex,
    int hostParentIndex, int hostGrandParentIndex, int cedId) {
  guarded("USearchWizard.UpdateAddedFieldList", [&] {
    ClientDataSet& rows = session.DMTAP->AddDeleteNodes;
    rows.open();
    // With the filter off, the lookup and the changes below work on the whole dataset and not just
    // on a filtered view of it. The filter is not switched back on here.
    rows.setFiltered(false);
    if (chosen) {
      // The duplicate check runs on a cloned cursor, so a match does not move the current row that
      // the grids follow.
      ClientDataSet cursor(rows.name());
      cursor.cloneCursor(rows, true);
      // Level, parent, host and field name together identify a row. The same field name under
      // another host is therefore a new row, while a repeat of all four adds nothing.
      if (cursor.locate("Level;Parent;HostName;FieldName",
                        {std::to_string(level), parent, hostName, fieldName}, true))
        return;
      UUtils::AddFieldToFieldList(session, fileId, modes::kAdd, level, nodeType, fieldName,
                                  previousSibling, nextSibling, hostName, parent, grandParent,
                                  fieldIndex, hostIndex, hostParentIndex, hostGrandParentIndex,
                                  cedId, "Y", "");
    } else {
      UUtils::RemoveFieldToFieldList(session, level, nodeType, hostName, fieldName);
    }
  });
}

// Prepares the Value cell of the dataset's current row for editing: it sets whether the cell can
// be typed into and attaches the values to pick from.
void TFSearchWizard::DBGFIeldMouseUp() {
  guarded("TFSearchWizard.DBGFIeldMouseUp", [&] {
    ClientDataSet& rows = session.DMTAP->AddDeleteNodes;
    if (!rows.active() || rows.isEmpty() || !addGrid_) return;
    const int valueColumn = addGrid_->columnOf("Value");
    // Records count from 1 and grid rows from 0, so record 3 is row 2.
    const int row = rows.recNo() - 1;
    QTableWidgetItem* cell = DBGFIeld->item(row, valueColumn);
    // The table has no item when the row or the column does not exist, for instance when columnOf
    // found no Value column and gave -1.
    if (!cell) return;
    const bool atomic = rows.fieldByName("NodeType").asString() == "A";
    if (atomic) cell->setFlags(cell->flags() | Qt::ItemIsEditable);
    else cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    // The field's list of values, where the META document gives one, is the pick list.
    std::string lov;
    std::vector<std::string> values;
    if (atomic && UUtils::FieldHaslov(session, "", "", rows.fieldByName("Parent").asString(),
                                      rows.fieldByName("HostName").asString(),
                                      rows.fieldByName("FieldName").asString(),
                                      session.cedDetailRequest.CEDID, lov))
      UUtils::FillStringListWithlov(lov, values);
    // Written even when it is empty, so a row without a list of values loses the pick list and
    // tooltip a previous call may have left on its cell.
    QStringList pick;
    for (const std::string& v : values) pick << QString::fromStdString(v);
    cell->setData(Qt::UserRole, pick);
    cell->setToolTip(pick.join(" "));
  });
}

// Carries the typed text from the grid cell into the dataset. It works on the dataset's current
// record, so that record must still be the edited one when the column is left.
void TFSearchWizard::DBGFIeldColExit() {
  guarded("TFSearchWizard.DBGFIeldColExit", [&] {
    ClientDataSet& rows = session.DMTAP->AddDeleteNodes;
    if (!rows.active() || rows.isEmpty() || !addGrid_) return;
    const int row = rows.recNo() - 1;
    QTableWidgetItem* cell = DBGFIeld->item(row, addGrid_->columnOf("Value"));
    if (!cell || rows.fieldByName("NodeType").asString() != "A") return;
    const std::string typed = cell->text().toStdString();
    // Unchanged text ends here, so merely passing through the column neither edits nor posts the
    // row.
    if (typed == rows.fieldByName("Value").asString()) return;
    rows.edit();
    rows.fieldByName("Value").setAsString(typed);
    rows.post();
    if (addSummaryGrid_) addSummaryGrid_->refresh();
  });
}

}  // namespace qv::wb
