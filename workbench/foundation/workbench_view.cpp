/*
 * Hands messages to the UUtils::ShowMessage hook and drops them while it is unset.
 */
#include "workbench/foundation/workbench_view.hpp"

#include "workbench/foundation/uutils.hpp"

namespace qv::wb {
void NoWindowView::showMessage(const std::string& text) {
  if (UUtils::ShowMessage) UUtils::ShowMessage(text);
}

}  // namespace qv::wb
