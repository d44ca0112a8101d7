#pragma once
// TFConvertWizard ("Converter Wizard"): what the main window relies on while
// a conversion is followed: the destination folder, the count of converted
// files that the follow-up timer passes on, and the timer switch. The pages
// of the wizard come with the conversion work.
#include <QDialog>

#include <string>

namespace qv::wb {

class TFConvertWizard : public QDialog {
 public:
  explicit TFConvertWizard(QWidget* owner);

  // The folder the converted files are written to.
  const std::string& destinationFolder() const;
  // Converted files counted by the last follow-up tick.
  int convertedCount = 0;
  // Switches the main window's follow-up timer tmrConvertProgress.
  void enableProgressTimer(bool on);
};

// The wizard the program block created (null before, and in tests without it).
TFConvertWizard* convertWizard();

}  // namespace qv::wb
