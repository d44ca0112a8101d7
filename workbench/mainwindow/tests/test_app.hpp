#pragma once
// The one QApplication of a workbench test program, made at first use.
#include <QApplication>

namespace qvtest {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "qv_workbench_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

}  // namespace qvtest
