#pragma once
// TAboutBox ("About QUORVELIN"): the product's name, the workbench's version
// and build number, and the maker's web page.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qv::wb {

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* owner);

  void FormShow();
  void Label3Click();

  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* LbVersion = nullptr;
  QLabel* LbBuildNo = nullptr;
  QPushButton* Label3 = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The maker's web address that the box opens.
extern const char kMakerWebAddress[];

}  // namespace qv::wb
