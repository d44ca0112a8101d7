#pragma once
// Controls carry their names as object names, so tests and other views find them.
#include <QObject>

namespace qv::wb {

template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace qv::wb
