// TFConvertModif ("File Conversion"): the destination name of the current
// conversion-map row.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/wizards/convertdialogs.hpp"

namespace qv::wb {
namespace {

// The dialog constructed last; null before the first and after that one is destroyed.
TFConvertModif* theConvertModif = nullptr;

// The launcher reads the destination name from the run's list: an edited
// name must reach it too, or the converter writes the old one.
void renameInRunList(Session& session, int fileId, const std::string& name) {
  // The run list keeps the file id as text, so it is trimmed and compared with the number written
  // out: " 12 " matches 12. The loop doesn't stop at a match, so every entry with this id gets the
  // name.
  for (RunFile& file : session.fileLists.decodeRun)
    if (qv::trim(file.fileId) == std::to_string(fileId)) file.toFile = name;
}

}  // namespace

TFConvertModif* convertModifDialog() { return theConvertModif; }

TFConvertModif::TFConvertModif(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFConvertModif");
  setWindowTitle("File Conversion");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EdSourceFillename = named(new QLineEdit(this), "EdSourceFillename");
  // Shown for orientation only: just the destination name can be edited.
  EdSourceFillename->setEnabled(false);
  EdDestFillename = named(new QLineEdit(this), "EdDestFillename");
  form->addRow("Source File", EdSourceFillename);
  form->addRow("Destination File", EdDestFillename);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  BtnSave = named(new QPushButton("Save", this), "BtnSave");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  BtnSave->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnClose);
  layout->addLayout(buttons);
  StatusBar = named(new QStatusBar(this), "StatusBar");
  layout->addWidget(StatusBar);
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });
  theConvertModif = this;
  // destroyed is emitted from the QObject destructor, when the dialog's own part is already gone,
  // so the lambda does no more than compare the address. The comparison keeps an older dialog from
  // clearing the pointer of a newer one.
  connect(this, &QObject::destroyed, [this] {
    if (theConvertModif == this) theConvertModif = nullptr;
  });
}

void TFConvertModif::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at each showing, so the edits take the names of the row that is current then.
  FormShow();
}

void TFConvertModif::FormShow() {
  guarded({.label = "TFConvertModif.FormShow", .log = LogFile::Utilities}, [&] {
    // Without an open map the edits keep what they held.
    if (!session.DMTAP || !session.DMTAP->FileConversionMap.active()) return;
    ClientDataSet& map = session.DMTAP->FileConversionMap;
    EdSourceFillename->setText(QString::fromStdString(map.fieldByName("SrcFilename").asString()));
    EdDestFillename->setText(QString::fromStdString(map.fieldByName("DestFilename").asString()));
    EdDestFillename->setFocus();
  });
}

// Checks the name against the row's destination type and writes it to the map and to the run list.
// A refused name changes neither: the warning is shown and the dialog stays open with the focus in
// the edit. With no open map or no rows it does nothing.
void TFConvertModif::BtnSaveClick() {
  guarded({.label = "TFConvertModif.BtnSaveClick", .log = LogFile::Utilities}, [&] {
    if (!session.DMTAP || !session.DMTAP->FileConversionMap.active() ||
        session.DMTAP->FileConversionMap.isEmpty())
      return;
    ClientDataSet& map = session.DMTAP->FileConversionMap;
    const std::string name = EdDestFillename->text().trimmed().toStdString();
    const std::string warning =
        UUtils::validateFilename(map.fieldByName("DestFileType").asString(), name);
    if (!warning.empty()) {
      showFilesMessage(session, warning);
      EdDestFillename->setFocus();
      return;
    }
    map.edit();
    map.fieldByName("DestFilename").setAsString(name);
    // Whatever the row's comment said before the edit is dropped along with the old name.
    map.fieldByName("Comment").setAsString("");
    map.post();
    renameInRunList(session, map.fieldByName("FileID").asInteger(), name);
    // Reached only after both lists have the name, so an accepted dialog means a saved one.
    accept();
  });
}

}  // namespace qv::wb
