#include "workbench/wizards/convertwizard.hpp"

#include "workbench/foundation/files_services.hpp"

namespace qv::wb {
namespace {
TFConvertWizard* theWizard = nullptr;
}

TFConvertWizard* convertWizard() { return theWizard; }

TFConvertWizard::TFConvertWizard(QWidget* owner) : QDialog(owner) {
  setObjectName("TFConvertWizard");
  setWindowTitle("Converter Wizard");
  theWizard = this;
  connect(this, &QObject::destroyed, [this] {
    if (theWizard == this) theWizard = nullptr;
  });
}

const std::string& TFConvertWizard::destinationFolder() const { return filesState().ConvertDestFolder; }

void TFConvertWizard::enableProgressTimer(bool on) {
  if (on) {
    convertedCount = 0;
    filesState().ConvertIdleTicks = 0;
    filesState().ConversionRunning = true;
  }
  if (filesServices().setConvertTimerEnabled) filesServices().setConvertTimerEnabled(on);
}

}  // namespace qv::wb
