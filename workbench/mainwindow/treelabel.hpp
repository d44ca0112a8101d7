#pragma once
// Whether a point of a tree's viewport lies on a node's label (its image and
// text), not on the indentation or the blank part of the row.
#include <QFontMetrics>
#include <QPoint>
#include <QTreeWidget>

namespace qv::wb {

inline bool onNodeLabel(QTreeWidget* tree, const QPoint& pos) {
  QTreeWidgetItem* item = tree ? tree->itemAt(pos) : nullptr;
  if (!item) return false;
  const QRect row = tree->visualItemRect(item);  // starts after the indentation
  const int iconWidth = tree->iconSize().isValid() ? tree->iconSize().width() : 16;
  const int image = item->icon(0).isNull() ? 0 : iconWidth + 4;
  const int width = image + tree->fontMetrics().horizontalAdvance(item->text(0)) + 8;
  return pos.x() >= row.left() && pos.x() <= row.left() + width;
}

}  // namespace qv::wb
