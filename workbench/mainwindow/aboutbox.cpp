#include "workbench/mainwindow/aboutbox.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

const char kMakerWebAddress[] = "https://www.morvanta.example/quorvelin";

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("TAboutBox");
  setWindowTitle("About QUORVELIN");
  auto* grid = new QGridLayout(this);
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
  Label3 = named(new QPushButton(kMakerWebAddress, this), "Label3");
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

void TAboutBox::FormShow() {
  guarded("TAboutBox.FormShow", [&] {
    TFMain* main = mainWindow();
    LbVersion->setText(main ? QString::fromStdString(main->s.programVersion) : QString());
    LbBuildNo->setText(main ? QString::fromStdString(main->s.buildNumber) : QString());
  });
}

void TAboutBox::Label3Click() { openExternal(kMakerWebAddress); }

}  // namespace qv::wb
