// The call-event grid: one page of call events from the tools' page packets,
// its paging and cell drawing, the call counts from the decoded document,
// and the info panel's file box that switches the displayed file.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <exception>

#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/imagelist.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// The row colour of a call kind; invalid for the grid's own colours.
QColor callTypeColour(const std::string& callType) {
  if (callType == "MOC") return QColor(0, 128, 128);
  if (callType == "MTC") return QColor(128, 128, 128);
  if (callType == "SSE") return QColor(192, 192, 192);
  if (callType == "VAS") return QColor(128, 128, 0);
  if (callType == "CONT" || callType == "MSESS" || callType == "MSG") return QColor(166, 202, 240);
  if (callType == "SCU") return QColor(200, 200, 200);  // the scroll-bar colour
  // A default colour is invalid. refreshCEDGrid tests for that, so an unlisted or empty call type
  // leaves the row's background alone.
  return {};
}

std::string text(const QString& s) { return s.toStdString(); }

// The call event number typed into the go-to box.
int typedCallEventId(const QLineEdit* box) {
  // A failed conversion also gives 0, so only the flag tells bad input from a typed 0. Text such
  // as "12a" throws, which keeps the callers from going on to SelectGridLine.
  bool ok = false;
  const int cedId = box->text().toInt(&ok);
  if (!ok) throw std::invalid_argument("'" + text(box->text()) + "' is not a valid integer value");
  return cedId;
}

}  // namespace

bool TFMain::DisplayCEDGRID(int fileId, const std::string& callType, bool samePage) {
  // Counts the steps done, for the error message: spy=2 means the split-file list was dealt with
  // and the loading of the page failed.
  int spy = 0;
  return guarded(
      {.label = "TFMain.DisplayCEDGRID",
       .message = [&](const std::string& what) { return what + ", spy=" + std::to_string(spy); }},
      false, [&]() -> bool {
        if (!IsDefined(session.values.CurrentFileName)) return false;
        ListValueDBGrid->hide();
        spy = 1;
        // The tools of a run may still be adding rows to the split-file list.
        ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
        // Without the file the list in memory is used as it stands. With it, the list is closed
        // before its content is replaced and opened again afterwards.
        if (qv::isRegularFile(session.window.splitFilesListPath)) {
          list.close();
          list.loadFromFile(session.window.splitFilesListPath);
          list.open();
        }
        // A reload in place needs an open page of the same call type. In all other cases the page
        // begins again at call event 1 in ascending order.
        spy = 2;
        // A refresh after a change keeps the page and event the user was on.
        if (samePage && callType == session.results.CEDPageCallType &&
            session.DMTAP->CDSCED.active())
          UDMTAP::ReloadCEDPage(session, fileId, session.values.CurrentFileName);
        else
          UDMTAP::LoadCEDBatch(session, fileId, session.values.CurrentFileName, callType, 1, "Asc");
        spy = 3;
        refreshCEDGrid();
        return true;
      });
}

// Fills the table from the current page, then colours the rows by call type and turns the status
// codes into icons.
void TFMain::refreshCEDGrid() {
  int spy = 0;
  guarded(
      {.label = "TFMain.DBGridCEDDrawColumnCell",
       .message = [&](const std::string& what) { return what + ", spy=" + std::to_string(spy); }},
      [&] {
        cedGrid_->refresh();
        spy = 1;
        // The columns are looked up by field at each refresh. A negative result means the grid has
        // no such column, and the decoration that depends on it is skipped.
        const int typeColumn = cedGrid_->columnOf("callType");
        const int statusColumn = cedGrid_->columnOf("status");
        static const char* const errors[] = {"fe", "se", nullptr};
        for (int r = 0; r < DBGridCED->rowCount(); ++r) {
          QTableWidgetItem* type = typeColumn < 0 ? nullptr : DBGridCED->item(r, typeColumn);
          const QColor colour = callTypeColour(type ? text(type->text()) : std::string());
          if (colour.isValid())
            for (int c = 0; c < DBGridCED->columnCount(); ++c)
              if (QTableWidgetItem* item = DBGridCED->item(r, c)) item->setBackground(colour);
          if (QTableWidgetItem* status =
                  statusColumn < 0 ? nullptr : DBGridCED->item(r, statusColumn)) {
            // The icon is chosen from the cell's text, so the text may be emptied only afterwards.
            // A further pass over the same rows needs refresh to write the codes back first.
            status->setIcon(imageListIcon(statusImageIndex(text(status->text()), errors, "wa")));
            status->setText("");
          }
        }
      });
}

// Makes a call event the current row of the grid, loading another batch when the page does not
// hold it. A notification file is left alone.
void TFMain::SelectGridLine(int cedId, const std::string& callerTag) {
  if (session.values.IsNotificationFile) return;
  int spy = 0;
  // Disabled while the page may change. The matching call stands after the guarded block, so an
  // error inside it cannot leave the grid locked.
  DBGridCED->setEnabled(false);
  guarded({.label = "UUTils.SelectGridLine",
           .message =
               [&](const std::string& what) {
                 return what + ", spy=" + std::to_string(spy) +
                        ", pCEDID=" + std::to_string(cedId) + ",pCallFrom=" + callerTag;
               }},
          [&] {
            session.window.currentCEDID = cedId;
            spy = 1;
            ClientDataSet& page = session.DMTAP->CDSCED;
            // A successful locate also moves the data set to the row, so the branch without
            // loading only has to show it.
            const bool onPage =
                page.active() && page.locate("cedId", {std::to_string(cedId)}, true);
            // With events 101 to 200 on the page, 150 is simply shown, while 350 loads a batch for
            // 350 in ascending order. Zero and negative numbers never load anything.
            if (cedId > 0 && !onPage) {
              spy = 2;
              UDMTAP::LoadCEDBatch(session, session.results.CurrentFileID,
                                   text(cbLoadedFiles->currentText()),
                                   session.results.CEDPageCallType, cedId, "Asc");
              refreshCEDGrid();
            } else {
              cedGrid_->showCurrentRow();
            }
            spy = 3;
            if (DBGridCED->isHidden()) {
              DBGridCED->show();
              ListValueDBGrid->hide();
              // Enabled early in this branch, because a disabled widget does not accept the focus.
              DBGridCED->setEnabled(true);
              DBGridCED->setFocus();
            }
          });
  DBGridCED->setEnabled(true);
}

// The total is an attribute of the list itself, while each call kind has a child element with its
// own count. A missing list, element or attribute gives an empty string, so the box stays blank
// and does not show 0.
std::string TFMain::GetCallTypeCount(const XmlNode& cedList, const std::string& elementName) {
  return guarded("UMain.GetCallTypeCount", {}, [&]() -> std::string {
    if (cedList.isNull()) return {};
    if (elementName == "cedCount") return cedList.attribute("cedCount").value_or("");
    XmlNode kind = cedList.childNode(elementName);
    return kind.isNull() ? std::string() : kind.attribute("totalCount").value_or("");
  });
}

void TFMain::displayCEDCount(int fileId) {
  guarded("TFMain.displayCEDCount", [&] {
    // A file without counts (a notification, a return file) shows none, not
    // those of the file shown before it.
    clearEventCounts();
    const QString name = QString::fromStdString(slotFileName(session, fileId));
    // The document and the name above both go by fileId. Each early return from here on leaves the
    // boxes cleared.
    XmlDocumentPtr doc = UShared::fileDocument(session, fileId);
    if (!doc) return;
    XmlNode root = doc->documentElement();
    if (root.isNull()) return;
    // The boxes may be line edits or labels, so the type is found out at run time. A null box
    // fails both casts and is passed over.
    auto show = [](QWidget* box, const std::string& value) {
      if (auto* edit = dynamic_cast<QLineEdit*>(box)) edit->setText(QString::fromStdString(value));
      else if (auto* label = dynamic_cast<QLabel*>(box))
        label->setText(QString::fromStdString(value));
    };
    if (session.values.CurrentFileType == FileKind::Tap) {
      // The batch must be the first child of the root. A document that begins with something else
      // has no call event list to read and shows no counts.
      XmlNode batch = root.firstChild();
      if (batch.isNull() || batch.nodeName() != "transferBatch") return;
      XmlNode list = batch.childNode("callEventDetails");
      if (list.isNull()) return;
      LbTAPFileName->setText(name);
      const std::pair<QLineEdit*, const char*> boxes[] = {{EdMOC, "mobileOriginatedCall"},
                                                          {EdMTC, "mobileTerminatedCall"},
                                                          {EdGPRS, "gprsCall"},
                                                          {EdSSE, "supplServiceEvent"},
                                                          {EdSCU, "serviceCentreUsage"},
                                                          {EdVAS, "valueAddedService"},
                                                          {EdCONT, "contentTransaction"},
                                                          {EdLOCS, "locationService"},
                                                          {EdMSESS, "mobileSession"},
                                                          {EdMSG, "messagingEvent"}};
      // Every box is written, also for kinds the file does not contain; those receive an empty
      // text.
      for (const auto& [box, element] : boxes) show(box, GetCallTypeCount(list, element));
      show(EdTotalCED, list.attribute("cedCount").value_or(""));
    } else if (session.values.CurrentFileType == FileKind::Nrtrde) {
      // In this kind of file the event list lies directly below the root and the elements have
      // short names. The total comes from the same attribute and goes to the same box as above.
      XmlNode list = root.childNode("callEvents");
      if (list.isNull()) return;
      LbNRTFileName->setText(name);
      show(LbEdMOC, GetCallTypeCount(list, "moc"));
      show(LbEdMTC, GetCallTypeCount(list, "mtc"));
      show(LbEdGPRS, GetCallTypeCount(list, "gprs"));
      show(EdTotalCED, list.attribute("cedCount").value_or(""));
    }
  });
}

// Also empties the number of loaded files. displayCEDCount must not touch that one, so it calls
// clearEventCounts directly.
void TFMain::clearCEDCount() {
  clearEventCounts();
  EdLoadedFiles->clear();
}

void TFMain::clearEventCounts() {
  LbTAPFileName->clear();
  for (QLineEdit* box :
       {EdMOC, EdMTC, EdGPRS, EdSSE, EdSCU, EdVAS, EdCONT, EdLOCS, EdMSESS, EdMSG, EdTotalCED})
    box->clear();
}

// Switches the display to the file named in the box. The session is changed only once the file is
// known to be loaded, so a failed load leaves the former file as the current one.
void TFMain::cbLoadedFilesExit() {
  guarded("TFMain.cbLoadedFilesExit", [&] {
    const std::string name = text(cbLoadedFiles->currentText());
    if (!IsDefined(name)) return;
    int fileId = -1;
    bool loaded = UShared::isBERFiloaded(session, name, fileId);
    // A positive id without the loaded state means that the file is known but not in memory, so it
    // is loaded now. A name without such an id goes straight to the warning.
    if (!loaded && fileId > 0)
      loaded = UShared::loadOneBERFileToMemory(session, modes::kUpdate, fileId, name,
                                               modes::kFirstTimeLoad);
    if (!loaded) {
      showMessageBox(QMessageBox::Warning,
                     QString::fromStdString("File " + name + " cannot be loaded !"));
      return;
    }
    // Leaving the box without choosing another file ends here. Otherwise each exit would redraw
    // the tree and lose the page the user was on.
    if (fileId == session.results.CurrentFileID && name == session.values.CurrentFileName) return;
    session.results.CEDNavLastButton.clear();
    // The page's call type belongs to the former file. It is cleared before the redraw, because
    // DisplayCEDGRID would otherwise take the old page for one it can keep, and SelectGridLine
    // would load by it.
    session.results.CEDPageCallType.clear();
    session.window.selectFirstNode = true;
    // The id and the name must change together before the refresh, since the drawing takes both
    // from the session.
    session.results.CurrentFileID = fileId;
    session.values.CurrentFileName = name;
    // A filter set for the former file could hide the rows of the new one. Tables that are not
    // open are left alone.
    for (ClientDataSet* table :
         {&session.DMTAP->CEDSplitFilesList, &session.DMTAP->CEDListTemp, &session.DMTAP->CDSCED})
      if (table->active()) UDMTAP::FilterTable(*table, "");
    refreshCurrentDisplayedFileDetails(fileId);
    session.window.errorDisplayCEDID = UShared::getNextErrorCEDID(session, fileId);
  });
}

void TFMain::cbLoadedFilesSelect() { cbLoadedFilesExit(); }

void TFMain::DBNavLoadedFilesClick(const std::string& button) {
  guarded("TFMain.DBNavLoadedFilesClick", [&] {
    ClientDataSet& files = session.DMTAP->FileNavigation;
    if (!files.active() || files.isEmpty()) return;
    navigateDataSet(files, button);
    // The box is set first because cbLoadedFilesExit takes the file name from it and not from the
    // navigation table.
    cbLoadedFiles->setCurrentText(QString::fromStdString(files.fieldByName("Filename").asString()));
    cbLoadedFilesExit();
  });
}

void TFMain::refreshCurrentDisplayedFileDetails(int fileId) {
  DBGridCED->setEnabled(false);
  guarded("TFMain.refreshCurrentDisplayedFileDetails", [&] {
    if (fileId > 0) {
      // When a drawing thread exists this only sets its action, so the lines below must not count
      // on a finished tree.
      BtnDrawTreeClick();
      UUtils::DisplayCurrFileInfos(session, session.values.CurrentFileType,
                                   session.values.loadRelease, fileId);
      session.values.RefreshWanted = true;
    }
  });
  DBGridCED->setEnabled(true);
}

void TFMain::BtnCEDDetailClick() {
  guarded("TFMain.BtnCEDDetailClick", [&] {
    ClientDataSet& page = session.DMTAP->CDSCED;
    if (!page.active() || page.isEmpty()) return;
    // The call event list becomes the stored tree node, so the next drawing of the main tree
    // starts from it.
    session.results.SelectedTreeNodeIndex = session.results.CEDListTreeNodeAbsIndex;
    const std::string baseBloc =
        GetCallTypeNodeName(session, page.fieldByName("callType").asString());
    if (TFSearchWizard* wizard = searchWizard())
      wizard->displayCurrentCED("SEARCH_RESULT", page.fieldByName("cedId").asInteger(),
                                session.results.CurrentFileID, session.values.CurrentFileName,
                                baseBloc, -1);
  });
}

void TFMain::MCEDTreeClick() { BtnCEDDetailClick(); }

void TFMain::DBGridCEDCellClick(int row) {
  guarded("TFMain.DBGridCEDCellClick", [&] {
    ClientDataSet& page = session.DMTAP->CDSCED;
    // The data set must stand on the clicked row before its fields are read, or the values would
    // belong to the row that was current before.
    if (!page.active() || page.isEmpty() || !cedGrid_->moveToRow(row)) return;
    session.window.currentCEDID = page.fieldByName("cedId").asInteger();
    // SelectBERFileTreeNode looks at this block later to choose its node, so it has to follow the
    // clicked row along with the event number.
    session.window.currentBaseBlock =
        GetCallTypeNodeName(session, page.fieldByName("callType").asString());
    // The filter needs the event number set just above, and the panels are refreshed only after
    // the filter has changed.
    UUtils::setErrorListFilter(session, session.results.CurrentFileID,
                               session.results.CEDListNodeName, session.window.currentCEDID);
    refreshErrorPanels();
  });
}

void TFMain::DBGridCEDKeyDown(int key) {
  guarded("TFMain.DBGridCEDKeyDown", [&] {
    if (key != 112) return;
    const std::string field = cedGrid_->columnField(DBGridCED->currentColumn());
    std::string context, keyword;
    int help =
        UShared::GetVersionHelpContext(session.values.CurrentFileType, session.values.loadRelease);
    // The help page for the file's version is the default, and a field with its own entry replaces
    // it. A context that is not a number makes stoi throw, and no help is opened then.
    if (UUtils::GetNodeHelpInfos(session, field, context, keyword)) help = std::stoi(context);
    DBGridCED->setProperty("HelpType", "context");
    DBGridCED->setProperty("HelpContext", help);
    // The callback is optional. Without it the context is still recorded in the grid's properties.
    if (showHelp) showHelp(session.results.HelpFilePath, help);
  });
}

void TFMain::DBGridCEDMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
  if (button == Qt::RightButton) CEDPopupMenu->popup(globalPos);
}

void TFMain::DBNavCEDClick(const std::string& button) {
  guarded("TFMain.DBNavCEDClick", [&] {
    ClientDataSet& page = session.DMTAP->CDSCED;
    if (!page.active()) return;
    // The row moves within the page first, then the same button is passed on for the batch. The
    // grid is redrawn once, after both.
    navigateDataSet(page, button);
    NavigateCEDBatch(session, button);
    refreshCEDGrid();
  });
}

// Goes to the first or last call event of the file and treats it as if the user had clicked its
// row.
void TFMain::showEdgeCallEvent(bool last) {
  guarded("TFMain.showEdgeCallEvent", [&] {
    ClientDataSet& page = session.DMTAP->CDSCED;
    if (!page.active() || page.isEmpty()) return;
    DBNavCEDClick(last ? "nbLast" : "nbFirst");
    // The page at the file's end may be held in descending order: the row
    // wanted is the one with the highest (lowest) call event number.
    int edgeRow = -1, edgeId = 0;
    // Scans the whole page, which the navigation above may just have replaced. For the last event,
    // the numbers 300, 299, 298 give row 0 and 298, 299, 300 give row 2; an empty page leaves -1.
    for (page.first(); !page.eof(); page.next()) {
      const int id = page.fieldByName("cedId").asInteger();
      if (edgeRow < 0 || (last ? id > edgeId : id < edgeId)) {
        // Record numbers start at 1 and grid rows at 0.
        edgeRow = page.recNo() - 1;
        edgeId = id;
      }
    }
    // The scan has left the data set behind its last row, so it must be moved back to the row
    // found before anything is shown.
    if (edgeRow < 0 || !cedGrid_->moveToRow(edgeRow)) return;
    cedGrid_->showCurrentRow();
    // A move made by code raises no click, so the handler is called directly to set the current
    // event and the error filter.
    DBGridCEDCellClick(edgeRow);
  });
}

void TFMain::EdGotoExit() {
  guarded("TFMain.EdGotoExit", [&] {
    // An empty box is a normal way to leave it; without this test typedCallEventId would report it
    // as a bad number.
    if (EdGoto->text().isEmpty()) return;
    SelectGridLine(typedCallEventId(EdGoto), "FMain.EdGotoExit");
    // SelectGridLine gives the grid the focus only if it was hidden, so this covers the case where
    // it was already visible.
    DBGridCED->setFocus();
  });
}

void TFMain::EdGotoKeyDown(int key) {
  guarded("TFMain.EdGotoKeyDown", [&] {
    if (key != 13) return;
    SelectGridLine(typedCallEventId(EdGoto), "FMain.EdGotoKeyDown");
    DBGridCED->setFocus();
  });
}

}  // namespace qv::wb
