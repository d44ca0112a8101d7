/*
 * Sets and counts a search run's progress under the session's progress mutex, so a reader holding
 * it never sees a half-made change.
 */
#include "workbench/engine/search/search_progress.hpp"

#include "workbench/engine/session/session.hpp"

namespace qv::wb {

void reportSearchProgress(Session& session, const QString& text, int count) {
  QMutexLocker lock(&session.searchProgress.mutex);
  session.searchProgress.text = text;
  session.searchProgress.count = count;
}

void countSearchHit(Session& session) {
  QMutexLocker lock(&session.searchProgress.mutex);
  ++session.searchProgress.count;
}

}  // namespace qv::wb
