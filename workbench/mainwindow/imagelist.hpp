#pragma once
// The main window's image list: the state images of the tree nodes (3, 4, 6,
// 7) and the status images of the grids (21, 22, 23, 25).
#include <QIcon>
#include <string>

class QTreeWidget;

namespace qv::wb {

QIcon imageListIcon(int index);
// Gives every node of a drawn tree the icon of its state image.
void showStateImages(QTreeWidget* tree);
// The status image of a field-list or call-event row: 21 empty, 22 error,
// 23 warning, 25 any other text. `errors` and `warnings` name the texts.
int statusImageIndex(const std::string& status, const char* const* errors, const char* warning);

}  // namespace qv::wb
