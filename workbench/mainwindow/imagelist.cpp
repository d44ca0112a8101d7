/*
 * Paints the small icons that stand for tree-node states and grid statuses. imageListIcon paints
 * an icon at its first request and keeps it for later ones, showStateImages puts such icons on a
 * tree, and statusImageIndex turns a status text into an index that imageListIcon knows.
 */
#include "workbench/mainwindow/imagelist.hpp"

#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <map>

#include "workbench/engine/tree/file_tree.hpp"

namespace qv::wb {
namespace {

// A structure is a square, a field a disc; red marks errors or warnings.
QIcon paint(QColor colour, bool square) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colour.darker(150));
  p.setBrush(colour);
  if (square) p.drawRect(2, 3, 11, 10);
  else p.drawEllipse(3, 3, 10, 10);
  return QIcon(pixmap);
}

}  // namespace

QIcon imageListIcon(int index) {
  static std::map<int, QIcon> icons;
  auto it = icons.find(index);
  if (it != icons.end()) return it->second;
  QIcon icon;
  switch (index) {
    case 3:
      icon = paint(QColor(220, 40, 40), true);
      break;  // structure with flags
    case 4:
      icon = paint(QColor(150, 170, 200), true);
      break;  // structure
    case 6:
      icon = paint(QColor(90, 170, 90), false);
      break;  // field
    case 7:
      icon = paint(QColor(220, 40, 40), false);
      break;  // field with flags
    case 21:
      icon = paint(QColor(90, 170, 90), false);
      break;  // no error
    case 22:
      icon = paint(QColor(220, 40, 40), false);
      break;  // error
    case 23:
      icon = paint(QColor(240, 200, 0), false);
      break;  // warning
    case 25:
      icon = paint(QColor(150, 150, 150), false);
      break;  // anything else
    default:
      break;
  }
  // An index outside the switch is kept too, as an empty icon, so its caller shows a blank image.
  icons[index] = icon;
  return icon;
}

void showStateImages(QTreeWidget* tree) {
  if (!tree) return;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    // A negative state clears the icon, which also removes one left by an earlier call.
    int image = TreeNodes::stateIndex(*it);
    (*it)->setIcon(0, image < 0 ? QIcon() : imageListIcon(image));
  }
}

int statusImageIndex(const std::string& status, const char* const* errors, const char* warning) {
  if (status.empty()) return 21;
  // The array must end with a null pointer, the loop's only stop besides a match. With errors
  // "Bad", null and warning "Old", the text "Old" gives 23 and "old" gives 25.
  for (const char* const* e = errors; *e; ++e)
    if (status == *e) return 22;
  if (status == warning) return 23;
  return 25;
}

}  // namespace qv::wb
