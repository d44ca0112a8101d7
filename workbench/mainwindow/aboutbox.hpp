#pragma once
// TAboutBox ("About QUORVELIN"): the product's name, the workbench's version
// and build number, and the maker's web page.
#include <QDialog>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QLabel;
class QPushButton;

namespace qv::wb {

class TAboutBox : public QDialog {
 public:
  TAboutBox(Session& session, QWidget* owner);
  Session& session;

  void FormShow();
  void Label3Click();

  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* LbVersion = nullptr;
  QLabel* LbBuildNo = nullptr;
  QPushButton* Label3 = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  std::string webAddress_;  // read at each showing, so a changed setting counts

 protected:
  void showEvent(QShowEvent* event) override;
};

// The maker's web address that the box opens: the setting "makerWebAddress"
// of the installation's "installation.xml", which the installer sets; empty
// when it is missing or not an http or https address.
std::string makerWebAddress(const std::string& installFolder);

}  // namespace qv::wb
