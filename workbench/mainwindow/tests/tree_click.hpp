#pragma once
// A left click on a main-tree node's label, as the mouse gives it (tests
// that link Qt's test library).
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qvtest {

inline void clickTreeNode(qv::wb::TFMain& main, QTreeWidgetItem* item) {
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
  control<QTreeWidget>(main, "BERFileTree")->scrollToItem(item);
  QApplication::processEvents();
  const QRect rect = control<QTreeWidget>(main, "BERFileTree")->visualItemRect(item);
  QTest::mouseClick(control<QTreeWidget>(main, "BERFileTree")->viewport(), Qt::LeftButton, {},
                    QPoint(rect.left() + 6, rect.center().y()));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace qvtest
