// The search wizard's scope: the context boxes of step 2 turned into the
// base-block list the engine tests every block against, their preselection
// from the node the user started from, and the notification case.
#include <QCheckBox>
#include <QRadioButton>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// The first five TAP boxes name blocks of the transfer batch, the others kinds of call event.
constexpr size_t kTransferBatchBoxes = 5;

// A radio button of a group selected or not: unselecting one leaves the group without a selection.
void setRadio(QRadioButton* button, bool on) {
  if (button->isChecked() == on) return;
  if (on) {
    button->setChecked(true);
    return;
  }
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

}  // namespace

std::vector<std::pair<QCheckBox*, std::string>> TFSearchWizard::tapScopeBoxes() const {
  return {{CBoxTAPBCI, "batchControlInfo"},       {CBoxTAPAccInfo, "accountingInfo"},
          {CBoxTAPNetInfo, "networkInfo"},        {CBoxTAPMsgDesc, "messageDescriptionInfo"},
          {CBoxTAPAuditCtrl, "auditControlInfo"}, {CBoxTAPMOC, "mobileOriginatedCall"},
          {CBoxTAPMTC, "mobileTerminatedCall"},   {CBoxTAPGPRS, "gprsCall"},
          {CBoxTAPSSE, "supplServiceEvent"},      {CBoxTAPSCU, "serviceCentreUsage"},
          {CBoxTAPCONT, "contentTransaction"},    {CBoxTAPLOCS, "locationService"},
          {CBoxTAPVAS, "valueAddedService"},      {CBoxTAPMSESS, "mobileSession"},
          {CBoxTAPMSG, "messagingEvent"}};
}

void TFSearchWizard::updateBaseBlocList(std::vector<std::string>& list) {
  guarded("TFSearchWizard.updateBaseBlocList", [&] {
    list.clear();
    const ProgramValues& pv = session.values;
    const FileKind kind = pv.CurrentFileType;
    if (kind == FileKind::Tap) {
      const auto boxes = tapScopeBoxes();
      bool anyBatch = false, anyEvent = false;
      for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].first->isChecked()) (i < kTransferBatchBoxes ? anyBatch : anyEvent) = true;
      // One group: with boxes of both kinds ticked the part outside the call events is searched.
      setRadio(RBCEDNodes, anyEvent);
      setRadio(RBTransfertBatch, anyBatch);
      if (RBTransfertBatch->isChecked() && pv.IsNotificationFile) list.push_back("notification");
      for (const auto& [box, name] : boxes)
        if (box->isChecked()) list.push_back(name);
      if (anyBatch) list.push_back("transferBatch");
      if (anyEvent) {
        list.push_back("callEventDetails");
        const int first = pv.IsNotificationFile ? -1 : 1;
        session.NodeContext.CEDID = first;
        session.cedDetailRequest.CEDID = first;
      }
    } else if (kind == FileKind::Nrtrde) {
      const std::pair<QCheckBox*, const char*> boxes[] = {
          {ChkBoxNRMOC, "moc"}, {ChkBoxNRMTC, "mtc"}, {ChkBoxNRGPRS, "gprs"}};
      bool any = false;
      for (const auto& [box, name] : boxes)
        if (box->isChecked()) {
          list.push_back(name);
          any = true;
        }
      // The radio button tells the engine to search the call events' split
      // files; it stays on while a kind of call event is ticked, or no NRTRDE
      // call event could ever be reached.
      RBNRTRDCED->setChecked(any);
      if (any) list.push_back("callEvents");
      list.push_back("Nrtrde");
    }
  });
}

void TFSearchWizard::preselectSearchBaseBloc(FileKind fileKind, const std::string& baseBloc) {
  guarded("TFSearchWizard.preselectSearchBaseBloc", [&] {
    if (fileKind == FileKind::Nrtrde) {
      ChkBoxNRMOC->setChecked(baseBloc == "moc");
      ChkBoxNRMTC->setChecked(baseBloc == "mtc");
      ChkBoxNRGPRS->setChecked(baseBloc == "gprs");
    } else if (fileKind == FileKind::Tap) {
      for (const auto& [box, name] : tapScopeBoxes())
        box->setChecked(box == CBoxTAPVAS ? baseBloc == "vas" : baseBloc == name);
    }
  });
  updateBaseBlocList(BaseBlocsList);
}

void TFSearchWizard::setSearchOptions(int tabIndex) {
  if (tabIndex != lastTabIndex) {
    showPage(RequestPage);
    lastTabIndex = tabIndex;
  }
  const bool notification = session.values.IsNotificationFile;
  RBTransfertBatch->setText(notification ? "Notification" : "Transfer Batch (None-CED)");
  RBCEDNodes->setEnabled(!notification);
  // A notification holds no call events; its own items stay reachable
  // through the transfer-batch boxes.
  const auto boxes = tapScopeBoxes();
  for (size_t i = kTransferBatchBoxes; i < boxes.size(); ++i)
    boxes[i].first->setEnabled(!notification);
}

}  // namespace qv::wb
