/*
 * Keeps one progress record for searches; both writers hold its mutex, so text and count change
 * together and no hit is lost.
 */
#include "workbench/foundation/search_progress.hpp"

namespace qv::wb {

SearchProgress& searchProgress() {
  static SearchProgress progress;
  return progress;
}

void reportSearchProgress(const QString& text, int count) {
  QMutexLocker lock(&searchProgress().mutex);
  searchProgress().text = text;
  searchProgress().count = count;
}

void countSearchHit() {
  QMutexLocker lock(&searchProgress().mutex);
  ++searchProgress().count;
}

}  // namespace qv::wb
