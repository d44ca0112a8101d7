// The search wizard's form and its requests that change files.
#include "workbench/wizards/searchwizard.hpp"

#include <QRadioButton>
#include <QVBoxLayout>

namespace qv::wb {
namespace {
TFSearchWizard* theWizard = nullptr;
}

TFSearchWizard* searchWizard() { return theWizard; }

TFSearchWizard::TFSearchWizard(QWidget* owner) : QDialog(owner) {
  setObjectName("TFSearchWizard");
  setWindowTitle("Search Wizard");
  auto* layout = new QVBoxLayout(this);
  RBSelectedNodeOnly = new QRadioButton("Selected Node Only", this);
  RBSelectedNodeOnly->setObjectName("RBSelectedNodeOnly");
  layout->addWidget(RBSelectedNodeOnly);
  theWizard = this;
  connect(this, &QObject::destroyed, [this] {
    if (theWizard == this) theWizard = nullptr;
  });
}

void TFSearchWizard::ResetGlobalVar() {}
void TFSearchWizard::stopSearchThreads() {}
void TFSearchWizard::SynchronizeWithSearchWizard(std::vector<std::string>&, const std::string&, int,
                                                 const std::string&, const std::string&,
                                                 const std::string&) {}
void TFSearchWizard::RunSearch(const std::string&) {}
void TFSearchWizard::updateSearchHistory(const std::string&) {}

}  // namespace qv::wb
