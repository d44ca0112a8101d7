#include "workbench/foundation/workbench_view.hpp"

#include "workbench/foundation/uutils.hpp"

namespace qv::wb {
namespace {

WorkbenchView* registeredView = nullptr;
SearchWizardView* registeredSearchWizard = nullptr;
ConversionView* registeredConversion = nullptr;

}  // namespace

void NoWindowView::showMessage(const std::string& text) {
  if (UUtils::ShowMessage) UUtils::ShowMessage(text);
}

WorkbenchView& workbenchView() {
  static NoWindowView none;
  return registeredView ? *registeredView : none;
}

WorkbenchView* setWorkbenchView(WorkbenchView* view) {
  WorkbenchView* before = registeredView;
  registeredView = view;
  return before;
}

void withdrawWorkbenchView(WorkbenchView* view) {
  if (registeredView == view) registeredView = nullptr;
}

SearchWizardView* searchWizardView() { return registeredSearchWizard; }
void setSearchWizardView(SearchWizardView* view) { registeredSearchWizard = view; }
void withdrawSearchWizardView(SearchWizardView* view) {
  if (registeredSearchWizard == view) registeredSearchWizard = nullptr;
}

ConversionView* conversionView() { return registeredConversion; }
void setConversionView(ConversionView* view) { registeredConversion = view; }
void withdrawConversionView(ConversionView* view) {
  if (registeredConversion == view) registeredConversion = nullptr;
}

}  // namespace qv::wb
