#pragma once
// The progress of a search run: a text (the file being searched) and the
// hits so far. The search writes it on the main thread; the main window's
// display thread reads it and composes the status bar's progress line.
#include <QMutex>
#include <QString>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

struct SearchProgress {
  QMutex mutex;
  QString text;
  int count = 0;
};

// Sets the text and the count as one.
void reportSearchProgress(Session& session, const QString& text, int count);
// One more hit.
void countSearchHit(Session& session);

}  // namespace qv::wb
