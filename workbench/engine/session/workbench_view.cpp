/*
 * Passes a windowless session's messages to UUtils::ShowMessage, or drops them when unset.
 */
#include "workbench/engine/session/workbench_view.hpp"

#include "workbench/engine/common/utilities.hpp"

namespace qv::wb {
void NoWindowView::showMessage(const std::string& text) {
  if (UUtils::ShowMessage) UUtils::ShowMessage(text);
}

}  // namespace qv::wb
