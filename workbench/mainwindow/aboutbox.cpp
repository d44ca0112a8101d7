/*
 * Builds the about dialog and fills it when it is shown. Construction creates the widgets with
 * empty version, build and link texts; showEvent then runs FormShow, which takes the values from
 * the session and the web address from installation.xml. That address is kept in webAddress_,
 * which decides whether the link is enabled and is what a click opens.
 */
#include "workbench/mainwindow/aboutbox.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/path.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

// Returns an empty string when the file cannot be loaded, the setting or its url is absent, or the
// address is refused. Callers need to test only for empty.
std::string makerWebAddress(const std::string& installFolder) {
  XmlDocument settings;
  if (!settings.loadFromFile(qv::joinPath(installFolder, "installation.xml"))) return {};
  XmlNode setting = settings.documentElement().childNode("makerWebAddress");
  const QString address =
      QString::fromStdString(setting.isNull() ? "" : setting.attribute("url").value_or(""))
          .trimmed();
  // The desktop opens whatever it is given: a web page only, never a file or a program.
  const QUrl url(address, QUrl::StrictMode);
  // The host test refuses text such as "https:" that names no site. A file: address fails on its
  // scheme.
  if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "https" && url.scheme() != "http"))
    return {};
  return address.toStdString();
}

TAboutBox::TAboutBox(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TAboutBox");
  setWindowTitle("About QUORVELIN");
  auto* grid = new QGridLayout(this);
  // The dialog takes the size its contents ask for, so it grows when FormShow puts a long address
  // on the link.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  ProgramIcon = named(new QLabel(this), "ProgramIcon");
  ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  ProductName = named(new QLabel("QUORVELIN", this), "ProductName");
  QFont big = ProductName->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  ProductName->setFont(big);
  LbVersion = named(new QLabel(this), "LbVersion");
  LbBuildNo = named(new QLabel(this), "LbBuildNo");
  // A link in looks: flat, with a hand cursor.
  Label3 = named(new QPushButton(this), "Label3");
  Label3->setFlat(true);
  Label3->setCursor(Qt::PointingHandCursor);
  OKButton = named(new QPushButton("OK", this), "OKButton");
  OKButton->setDefault(true);
  grid->addWidget(ProgramIcon, 0, 0, 3, 1);
  grid->addWidget(ProductName, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Version :", this), 1, 1);
  grid->addWidget(LbVersion, 1, 2);
  grid->addWidget(new QLabel("Build No :", this), 2, 1);
  grid->addWidget(LbBuildNo, 2, 2);
  grid->addWidget(Label3, 3, 0, 1, 3);
  grid->addWidget(OKButton, 4, 2);
  connect(Label3, &QPushButton::clicked, this, [this] { Label3Click(); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Runs at each showing, so changed values are picked up. Without a main window all texts are empty
// and the link is disabled.
void TAboutBox::FormShow() {
  guarded("TAboutBox.FormShow", [&] {
    TFMain* main = mainWindow();
    LbVersion->setText(main ? QString::fromStdString(session.window.programVersion) : QString());
    LbBuildNo->setText(main ? QString::fromStdString(session.window.buildNumber) : QString());
    webAddress_ = main ? makerWebAddress(session.values.installFolder) : std::string();
    Label3->setText(QString::fromStdString(webAddress_));
    Label3->setEnabled(!webAddress_.empty());
  });
}

void TAboutBox::Label3Click() {
  if (!webAddress_.empty()) openExternal(QString::fromStdString(webAddress_));
}

}  // namespace qv::wb
