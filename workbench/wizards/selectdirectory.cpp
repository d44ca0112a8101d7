// TFSelectDirectory ("Select Directory"): picks a folder for the form that
// asked, as the dialog's tag says.
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/engine/common/widget_names.hpp"
#include "workbench/wizards/convertdialogs.hpp"

namespace qv::wb {
namespace {
// Keeps the latest folder dialog reachable through one pointer and writes the chosen folder into a
// line edit found by the dialog's "tag" property. Callers register that edit under a tag with
// setRoute, and the tag is read when OK is pressed. Choosing a drive or double-clicking a folder
// goes through setFolder, which moves folder_ and refills the list.
TFSelectDirectory* theSelectDirectory = nullptr;
}

TFSelectDirectory* selectDirectoryDialog() { return theSelectDirectory; }

// Shared by every instance. A QPointer turns null when its edit is destroyed, so an old route can
// outlive its form.
std::map<int, QPointer<QLineEdit>>& TFSelectDirectory::routes() {
  static std::map<int, QPointer<QLineEdit>> table;
  return table;
}

void TFSelectDirectory::setRoute(int tag, QLineEdit* target) { routes()[tag] = target; }

TFSelectDirectory::TFSelectDirectory(QWidget* owner) : QDialog(owner) {
  setObjectName("TFSelectDirectory");
  setWindowTitle("Select Directory");
  setProperty("tag", 0);
  auto* layout = new QVBoxLayout(this);
  JvDriveCombo = named(new QComboBox(this), "JvDriveCombo");
  for (const QFileInfo& drive : QDir::drives()) JvDriveCombo->addItem(drive.absoluteFilePath());
  layout->addWidget(JvDriveCombo);
  DirList = named(new QListWidget(this), "DirList");
  layout->addWidget(DirList, 1);
  auto* form = new QFormLayout;
  EdDirectory = named(new QLineEdit(this), "EdDirectory");
  form->addRow("Directory :", EdDirectory);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  BtnOK = named(new QPushButton("OK", this), "BtnOK");
  BtnCancel = named(new QPushButton("Cancel", this), "BtnCancel");
  BtnOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  layout->addLayout(buttons);
  connect(JvDriveCombo, &QComboBox::textActivated, this, [this] { JvDriveComboChange(); });
  connect(DirList, &QListWidget::itemDoubleClicked, this, [this] { DirListDblClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(true); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnOKClick(false); });
  setFolder(QDir::currentPath());
  theSelectDirectory = this;
  connect(this, &QObject::destroyed, [this] {
    // An older dialog destroyed after a newer one was built must not clear the newer one's
    // pointer.
    if (theSelectDirectory == this) theSelectDirectory = nullptr;
  });
}

void TFSelectDirectory::setFolder(const QString& folder) {
  QDir dir(folder);
  // A folder that doesn't exist leaves folder_ and the list as they were.
  if (!dir.exists()) return;
  folder_ = dir.absolutePath();
  fillDirList();
}

void TFSelectDirectory::fillDirList() {
  DirList->clear();
  QDir dir(folder_);
  // The filter below drops "..", so it is added by hand, except at a root, which has no parent.
  if (!dir.isRoot()) DirList->addItem("..");
  DirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
}

void TFSelectDirectory::JvDriveComboChange() { setFolder(JvDriveCombo->currentText()); }

void TFSelectDirectory::DirListDblClick() {
  QListWidgetItem* item = DirList->currentItem();
  if (!item) return;
  // From /a/b, ".." gives /a/b/.., which absolutePath() in setFolder reduces to /a.
  setFolder(QDir(folder_).absoluteFilePath(item->text()));
  EdDirectory->setText(folder_);
}

void TFSelectDirectory::BtnOKClick(bool ok) {
  const QString folder = EdDirectory->text().trimmed();
  // With an empty edit, OK still accepts but leaves the target's text alone.
  if (ok && !folder.isEmpty()) {
    auto it = routes().find(property("tag").toInt());
    if (it != routes().end() && it->second) it->second->setText(folder);
  }
  if (ok) accept();
  else reject();
}

}  // namespace qv::wb
