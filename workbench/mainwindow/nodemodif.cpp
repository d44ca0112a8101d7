// The node value dialog: the selected leaf's name and value, the new value
// from the release's list of values or typed freely, and its submission to
// the search engine as one precise change.
#include "workbench/mainwindow/nodemodif.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/meta/value_rules.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {

// Builds the controls once; their contents come from FormShow at each show. The combo box and the
// plain edit sit in one row widget, so hiding either gives its place to the other. The first
// status panel stays an unnamed blank label, and the dialog's messages go to StatusPanel1.
TFNodeModif::TFNodeModif(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFNodeModif");
  setWindowTitle("Edit");
  setFixedSize(356, 225);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  EdNodeName = named(new QLineEdit(this), "EdNodeName");
  EdNodeName->setMaxLength(32);
  EdNodeName->setEnabled(false);
  // No length limit on the values: a longer value shown cut would be written back cut.
  EdCurrVal = named(new QLineEdit(this), "EdCurrVal");
  EdCurrVal->setEnabled(false);
  CbNewValue = named(new QComboBox(this), "CbNewValue");
  CbNewValue->setEditable(true);
  EdNewVal = named(new QLineEdit(this), "EdNewVal");
  // Both new-value controls share one place; only one of them shows.
  auto* newValue = new QWidget(this);
  auto* place = new QHBoxLayout(newValue);
  place->setContentsMargins(0, 0, 0, 0);
  place->addWidget(CbNewValue);
  place->addWidget(EdNewVal);
  form->addRow("Field Name", EdNodeName);
  form->addRow("Current Value", EdCurrVal);
  form->addRow("New Value", newValue);
  auto* buttons = new QHBoxLayout;
  BtnSave = named(new QPushButton("Run", this), "BtnSave");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  BtnSave->setDefault(true);  // Enter in the new value runs the change
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnClose);
  layout->addLayout(buttons);
  auto* status = named(new QStatusBar(this), "StatusBar1");
  status->setSizeGripEnabled(false);
  status->addWidget(new QLabel(this), 1);
  StatusPanel1 = named(new QLabel(this), "StatusBar1Panel1");
  status->addWidget(StatusPanel1, 1);
  layout->addWidget(status);
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
}

void TFNodeModif::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFNodeModif::FormShow() {
  guarded("TFNodeModif.FormShow", [&] {
    const UAPPTypes::TNodeContext& c = session.NodeContext;
    // The copy is taken before anything is displayed, so the fields and the later request start
    // from the same node.
    shown_ = c;
    BtnSave->setEnabled(true);
    EdNodeName->setText(QString::fromStdString(c.TargetNodeName));
    EdCurrVal->setText(QString::fromStdString(c.CurrentValue));
    StatusPanel1->clear();
    const bool update = c.ActionCode == modes::kUpdate;
    CbNewValue->setEnabled(update);
    EdNewVal->setEnabled(update);
    if (update) {
      setNewValue(CbNewValue, EdNewVal);
    } else {
      // Neither control can be edited for an action other than an update. Both are filled because
      // hasLov_ is not set on this path and may date from an earlier show: whichever control
      // SubmitModifRequest reads, it finds the current value.
      CbNewValue->setCurrentText(QString::fromStdString(c.CurrentValue));
      EdNewVal->setText(QString::fromStdString(c.CurrentValue));
    }
  });
}

// Chooses the editor for the node. The combo box is used only when FieldHaslov succeeds and the
// list it returns is not blank; a list of spaces alone falls back to the plain edit. hasLov_
// records the choice, and the submit and the check both read it to know which control holds the
// new value.
void TFNodeModif::setNewValue(QComboBox* combo, QLineEdit* edit) {
  guarded("TFNodeModif.setNewValue", [&] {
    const UAPPTypes::TNodeContext& c = session.NodeContext;
    lov_.clear();
    hasLov_ = UUtils::FieldHaslov(session, "", c.BaseBloc, c.ParentParentName, c.ParentName,
                                  c.TargetNodeName, c.CEDID, lov_) &&
              !qv::trim(lov_).empty();
    const QString current = QString::fromStdString(c.CurrentValue);
    if (hasLov_) {
      combo->show();
      UUtils::FillComboWithlov(lov_, combo);
      edit->hide();
      // Set after the list is filled, so the current value is what shows at first. The combo box
      // is editable and can therefore show a value that its list does not contain.
      combo->setCurrentText(current);
      combo->setFocus();
    } else {
      combo->hide();
      combo->clear();
      edit->show();
      edit->setText(current);
      edit->setFocus();
    }
  });
}

void TFNodeModif::BtnSaveClick() {
  BtnSave->setEnabled(false);
  // The action comes from the snapshot, as the session's context may have moved to another node
  // since the dialog was shown.
  SubmitModifRequest(shown_.ActionCode);
}

// Turns the dialog's fields into one search request. An update must differ from the old value and
// pass acceptedByItsType; other actions skip both tests. When a test fails the method returns
// before the wizard is touched, and the dialog stays open.
void TFNodeModif::SubmitModifRequest(const std::string& actionCode) {
  guarded("TFNodeModif.SubmitModifRequest", [&] {
    if (noFileLoading && !noFileLoading()) return;
    if (noFileValidating) noFileValidating();
    UAPPTypes::TNodeContext& c = session.NodeContext;
    // Puts the node the user saw back into the shared context. The wizard call below takes its
    // node from there, and done() reads the action code from it when the dialog closes.
    c = shown_;
    const std::string oldValue = EdCurrVal->text().toStdString();
    const std::string newValue =
        qv::trim((hasLov_ ? CbNewValue->currentText() : EdNewVal->text()).toStdString());
    if (actionCode == modes::kUpdate && newValue == oldValue) {
      StatusPanel1->setText("No value changed");
      if (hasLov_) CbNewValue->setFocus();
      else EdNewVal->setFocus();
      return;
    }
    if (actionCode == modes::kUpdate && !acceptedByItsType(newValue)) return;
    if (TFSearchWizard* wizard = searchWizard()) {
      wizard->SynchronizeWithSearchWizard(wizard->BaseBlocsList, c.BaseBloc, c.CEDID,
                                          c.TargetNodeName, oldValue, newValue);
      // The node id and the scope are set before RunSearch, which limits the request to this one
      // node. Without a wizard nothing is run and the dialog just closes.
      wizard->searchCEDID = c.CEDID;
      wizard->scope = "SINGLE";
      wizard->RunSearch(actionCode);
    }
    close();
  });
}

// Applies the type rule first and the list second, so the user gets one reason at a time. The
// first reason found goes into why; an empty why means the value is accepted. The node is read
// from shown_, not from the session's context.
bool TFNodeModif::acceptedByItsType(const std::string& value) {
  const UAPPTypes::TNodeContext& c = shown_;
  std::string why;
  UUtils::TValueRule rule;
  // A field META does not describe is edited as free text.
  if (UUtils::FieldValueRule(session, c.BaseBloc, c.ParentParentName, c.ParentName,
                             c.TargetNodeName, c.CEDID, rule))
    why = UUtils::valueRuleViolation(rule, value);
  // The list takes what the user types, as typed; only a listed value is written.
  if (why.empty() && hasLov_ &&
      CbNewValue->findText(QString::fromStdString(value), Qt::MatchExactly) < 0)
    why = c.TargetNodeName + " takes a value of its list (" + qv::trim(lov_) + "): \"" + value +
          "\" is none of them.";
  if (why.empty()) return true;
  // The dialog stays open for a value that fits.
  StatusPanel1->setText("Value refused");
  showMessageBox(QMessageBox::Warning, QString::fromStdString("The value is refused: " + why));
  // BtnSaveClick disabled the button before the check, so it must be enabled again for the next
  // try.
  BtnSave->setEnabled(true);
  if (hasLov_) CbNewValue->setFocus();
  else EdNewVal->setFocus();
  return false;
}

// Closes the node's use of the shared context. The history is updated first, while the context is
// still whole; then the indexes and names are cleared if a node id is set. The id, the action code
// and the current value are left as they are.
void TFNodeModif::done(int result) {
  guarded("TFNodeModif.FormCloseQuery", [&] {
    UAPPTypes::TNodeContext& c = session.NodeContext;
    if (TFSearchWizard* wizard = searchWizard()) wizard->updateSearchHistory(c.ActionCode);
    if (c.CEDID > 0) {
      c.ParentParentIndex = c.ParentIndex = c.TargetNodeIndex = 0;
      c.ParentParentName.clear();
      c.ParentName.clear();
      c.TargetNodeName.clear();
    }
  });
  // Kept outside the guarded block and after the clean-up, so the base class ends the dialog last.
  QDialog::done(result);
}

}  // namespace qv::wb
