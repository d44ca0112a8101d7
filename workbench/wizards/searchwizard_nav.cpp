// The search wizard's navigation: selecting found and faulty nodes in the
// trees and showing their call events.
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {

void TFSearchWizard::SetFocusOnNode(const std::string&, ClientDataSet&, bool, const std::string&) {}
void TFSearchWizard::DisplayFoundNode() {}
void TFSearchWizard::displayCurrentCED(const std::string&, int, int, const std::string&,
                                       const std::string&, int) {}
void TFSearchWizard::DBNavSearcResultClick() {}
void TFSearchWizard::DBGridSearchResultDblClick() {}
void TFSearchWizard::LbViewDetailsClick() {}

}  // namespace qv::wb
