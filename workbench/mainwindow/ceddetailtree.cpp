// The call-event detail window: one call event as a tree with its errors.
// Single-value edits and deletes go straight to the main window; requests
// that need the search wizard are posted to it once the window has closed.
#include "workbench/mainwindow/ceddetailtree.hpp"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/engine/tree/call_event_tree.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/eventhook.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/imagelist.hpp"
#include "workbench/mainwindow/menuentries.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/treelabel.hpp"

namespace qv::wb {
namespace {

// Points to the window constructed last and is null once that one is destroyed. It does not own
// the window.
TFCEDDetailTree* theWindow = nullptr;

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {}) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  // Buttons in a QDialog are auto-default, so one with the focus would take over the Enter key.
  // With this off, Enter goes to BtnClose, which the constructor makes the default.
  b->setAutoDefault(false);
  return b;
}

// Gives both sides of a comparison the same letter case. Numbers are compared as text as well, so
// they are passed through it too.
QString folded(const std::string& s) { return QString::fromStdString(s).toLower(); }

}  // namespace

TFCEDDetailTree* cedDetailTree() { return theWindow; }

// The session's data module must exist already, because the error grid is bound to its data source
// here. The handlers use main_ without a null check, so main must be given and must outlive the
// window.
TFCEDDetailTree::TFCEDDetailTree(Session& session, QWidget* owner, TFMain* main)
    : QDialog(owner), session(session), main_(main) {
  setObjectName("TFCEDDetailTree");
  setWindowTitle("CED Detail");
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  for (QLabel* l : {Label1, Label2}) {
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    layout->addWidget(l);
  }
  CEDTree = new QTreeWidget(this);
  CEDTree->setObjectName("CEDTree");
  CEDTree->setHeaderHidden(true);
  CEDTree->setIndentation(19);
  CEDTree->setStyleSheet("QTreeWidget { background: rgb(220, 220, 220); }");
  layout->addWidget(CEDTree, 3);
  DBGCEDIDError = new QTableWidget(this);
  DBGCEDIDError->setObjectName("DBGCEDIDError");
  layout->addWidget(DBGCEDIDError, 1);
  errors_ = std::make_unique<DBGrid>(DBGCEDIDError, &session.DMTAP->DSBERFileErrors,
                                     std::vector<DBGridColumn>{{"ErrorDesc", "Errors", 600}});
  errors_->setItemDecoration(shadeAlternateRow);
  auto* buttons = new QHBoxLayout;
  BtnClose = button(this, "BtnClose", "Close");
  BtnClose->setDefault(true);
  BtnAddField = button(this, "BtnAddField", "Add", "Add Field to selected node");
  BtnFieldDel = button(this, "BtnFieldDel", "Delete", "Delete Field to selected node");
  DBNavNodeErr =
      makeDBNavigator("DBNavNodeErr", [this](const std::string& b) { DBNavNodeErrClick(b); });
  Button1 = button(this, "Button1", "Test");
  Button1->hide();
  Button1->setEnabled(false);
  // The casts give the braced list a single element type; without them the compiler could not
  // deduce one from button and widget pointers.
  for (QWidget* w :
       {static_cast<QWidget*>(BtnClose), static_cast<QWidget*>(BtnAddField),
        static_cast<QWidget*>(BtnFieldDel), DBNavNodeErr, static_cast<QWidget*>(Button1)})
    buttons->addWidget(w);
  layout->addLayout(buttons);
  setFixedSize(640, 620);

  CEDTreeNodeMenu = new QMenu(this);
  CEDTreeNodeMenu->setObjectName("CEDTreeNodeMenu");
  addMenuEntries(CEDTreeNodeMenu,
                 {{"MEditSingle1", "Edit Single", [this] { MEditSingle1Click(); }},
                  {"MEditMultiple1", "Edit Multiple", [this] { MEditMultiple1Click(); }},
                  {},
                  {"MAddSingle", "Add Single", [this] { MAddSingleClick(); }},
                  {"MAddMultiple", "Add Multiple", [this] { MAddMultipleClick(); }},
                  {},
                  {"MDeleteSingle", "Delete Single", [this] { MDeleteSingleClick(); }},
                  {"MDeleteMultiple", "Delete Multiple", [this] { MDeleteMultipleClick(); }}});
  connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
  connect(BtnAddField, &QPushButton::clicked, this, [this] { BtnAddFieldClick(); });
  connect(BtnFieldDel, &QPushButton::clicked, this, [this] { BtnFieldDelClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // The hooks go on the viewport because that is the widget of an item view that receives the
  // mouse. The points are thus in viewport coordinates, as itemAt expects.
  hookTreeMouse(
      CEDTree->viewport(), [this](const QPoint& p) { CEDTreeClick(p); },
      [this](const QPoint& p) { CEDTreeMouseDown(p, Qt::RightButton); },
      [this](const QPoint& p) { CEDTreeDblClick(p); });
  // 112 is the one key code that CEDTreeKeyDown acts on.
  hookHelpKey(CEDTree, [this] { CEDTreeKeyDown(112); });
  theWindow = this;
  // The handler runs while the object is being destroyed, so it does no more than compare the
  // pointer. If a newer window has been registered meanwhile, its entry is kept.
  connect(this, &QObject::destroyed, [this] {
    if (theWindow == this) theWindow = nullptr;
  });
}

void TFCEDDetailTree::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The same window can be shown again after a close. Clearing the flag lets the next close run
  // FormCloseQuery once more.
  closing_ = false;
  FormShow();
}

void TFCEDDetailTree::FormShow() {
  guarded("TFCEDDetailTree.FormShow", [&] {
    const CEDDetailRequest& request = session.cedDetailRequest;
    // A CEDID of -1 is the mark FormCloseQuery leaves for "no call event requested". The labels,
    // tree and errors then stay as they were.
    if (request.CEDID == -1) return;
    Label1->setText(QString::fromStdString(request.fileName));
    Label2->setText(
        QString::fromStdString(request.baseBloc + " (" + std::to_string(request.CEDID) + ")"));
    const int fileId = session.results.CurrentFileID;
    UUtils::DisplayCEDTree(session, fileId, request.CEDID, request.treeFocusIndex, CEDTree);
    showStateImages(CEDTree);
    ListCEDTreeErrors(request.displayKind, fileId, request.CEDID);
  });
}

// Narrows the display filter to one call event, then puts the file's error dataset behind the grid
// and refills it. If the file has no dataset the data source keeps its old one, and the grid is
// refreshed all the same.
void TFCEDDetailTree::ListCEDTreeErrors(const std::string& displayKind, int fileId, int cedId) {
  guarded("TFCEDDetailTree.ListCEDTreeErrors", [&] {
    applyDisplayFilter(session, displayKind, "FILEID_AND_CEDID", fileId, cedId);
    if (ClientDataSet* errors = UShared::fileErrorDataset(session, fileId)) {
      DBGCEDIDError->setEnabled(false);
      // The validation error window binds its list to this same data source, so the change made
      // here also decides what that list shows at its next refresh.
      session.DMTAP->DSBERFileErrors.DataSet = errors;
      DBGCEDIDError->setEnabled(true);
    }
    refreshErrors();
  });
}

void TFCEDDetailTree::refreshErrors() {
  errors_->refresh();  // its rows are shaded as they are filled
}

// Moves the error list to the error of the clicked node. The list is filtered to the call event
// before the search, and the clicked node is made current before its names are asked for, since
// GetSelectedNodeInfos is given only the tree.
void TFCEDDetailTree::CEDTreeClick(const QPoint& pos) {
  guarded("TFCEDDetailTree.CEDTreeClick", [&] {
    if (!onNodeLabel(CEDTree, pos)) return;
    const CEDDetailRequest& request = session.cedDetailRequest;
    ClientDataSet* errors = UShared::fileErrorDataset(session, request.FileID);
    if (!errors) return;
    QTreeWidgetItem* node = CEDTree->itemAt(pos);
    CEDTree->setCurrentItem(node);
    ListCEDTreeErrors("ERROR_DISPLAY", request.FileID, request.CEDID);
    std::string name, structure, parent, grandParent;
    UShared::GetSelectedNodeInfos(CEDTree, name, structure, parent, grandParent);
    // Repeated elements can share a field name, so the node's place among its siblings is compared
    // with FieldIndex as well.
    const std::string position = std::to_string(TreeNodes::indexAmongSiblings(node));
    // Compared as text without regard to letter case; no match leaves the
    // cursor. The list shows the event's errors only: they are looked at in
    // its own view, which a cursor of their own would build anew from every
    // error of the file.
    const int before = errors->recNo();
    bool found = false;
    for (moveToRecNo(*errors, 1); !errors->eof(); errors->next()) {
      // All four values must agree. For a node at position 2 in call event 17 of file 3, a row
      // with the same field name but FieldIndex 1 is passed over. The loop stops on the first
      // match, which leaves the cursor there for showCurrentRow.
      found = folded(errors->fieldByName("FileID").asString()) ==
                  folded(std::to_string(request.FileID)) &&
              folded(errors->fieldByName("CEDID").asString()) ==
                  folded(std::to_string(request.CEDID)) &&
              folded(errors->fieldByName("Field").asString()) == folded(name) &&
              folded(errors->fieldByName("FieldIndex").asString()) == folded(position);
      if (found) break;
    }
    // A search without a match has run the cursor to the end, so the earlier record is restored
    // before the grid is told to show the current row.
    if (!found) moveToRecNo(*errors, before);
    errors_->showCurrentRow();
  });
}

// Works the other way round from CEDTreeClick: it moves to an error and then to that error's node
// in the tree. The names and indexes are read after navigateDataSet, so they belong to the new
// row. A closed or empty dataset stops it before any move.
void TFCEDDetailTree::DBNavNodeErrClick(const std::string& button) {
  guarded("TFCEDDetailTree.DBNavNodeErrClick", [&] {
    const CEDDetailRequest& request = session.cedDetailRequest;
    ClientDataSet* errors = UShared::fileErrorDataset(session, request.FileID);
    if (!errors || !errors->active() || errors->isEmpty()) return;
    navigateDataSet(*errors, button);
    errors_->showCurrentRow();
    UUtils::gotoCEDTreeViewNode(
        session, CEDTree, errors->fieldByName("ParentParent").asString(),
        errors->fieldByName("Parent").asString(), errors->fieldByName("Field").asString(),
        errors->fieldByName("CEDID").asInteger(), errors->fieldByName("ParentIndex").asInteger(),
        errors->fieldByName("FieldIndex").asInteger());
  });
}

// doEditNode is handed the tree and not the node, so the double-clicked node has to be the current
// item before the call.
void TFCEDDetailTree::CEDTreeDblClick(const QPoint& pos) {
  if (!onNodeLabel(CEDTree, pos)) return;
  CEDTree->setCurrentItem(CEDTree->itemAt(pos));
  main_->doEditNode(modes::kUpdate, "CEDTREE", CEDTree);
}

void TFCEDDetailTree::CEDTreeMouseDown(const QPoint& pos, Qt::MouseButton button) {
  if (button != Qt::RightButton || CEDTree->topLevelItemCount() == 0 || !onNodeLabel(CEDTree, pos))
    return;
  // The node is made current before the menu opens, because the entries pass on the tree without
  // naming a node.
  CEDTree->setCurrentItem(CEDTree->itemAt(pos));
  // popup needs screen coordinates and returns at once; the chosen entry later runs its own
  // handler.
  CEDTreeNodeMenu->popup(CEDTree->viewport()->mapToGlobal(pos));
}

void TFCEDDetailTree::CEDTreeKeyDown(int key) {
  if (key != 112) return;
  // The HelpContext property is read from the tree after this call. A tree without that property
  // gives 0.
  main_->showNodeTDHelp(CEDTree);
  if (main_->showHelp)
    main_->showHelp(session.results.HelpFilePath, CEDTree->property("HelpContext").toInt());
}

// close() reaches FormCloseQuery, which sets the request's CEDID to -1. With call event 17 shown,
// 17 is therefore saved first and passed on after the close; read later, it would be -1.
void TFCEDDetailTree::closeAndPost(int requestCode) {
  // The close forgets the call event shown; the request keeps it.
  const int cedId = session.cedDetailRequest.CEDID;
  close();
  // Handled once the modal window has gone.
  main_->postMainRequest(requestCode, cedId);
}

void TFCEDDetailTree::BtnCloseClick() { close(); }
// The Add button and the Add Single entry send the same code, 3. The codes 4, 2 and 6 belong to
// adding, editing and deleting multiple.
void TFCEDDetailTree::BtnAddFieldClick() { closeAndPost(3); }
void TFCEDDetailTree::MAddSingleClick() { closeAndPost(3); }
void TFCEDDetailTree::MAddMultipleClick() { closeAndPost(4); }
void TFCEDDetailTree::MEditMultiple1Click() { closeAndPost(2); }
void TFCEDDetailTree::MDeleteMultipleClick() { closeAndPost(6); }
// Does not close the window, unlike the entries that go through closeAndPost, so
// session.cedDetailRequest still holds the call event during the edit.
void TFCEDDetailTree::MEditSingle1Click() { main_->doEditNode(modes::kUpdate, "CEDTREE", CEDTree); }
void TFCEDDetailTree::BtnFieldDelClick() { main_->doEditNode(modes::kDelete, "CEDTREE", CEDTree); }
void TFCEDDetailTree::MDeleteSingleClick() {
  main_->doEditNode(modes::kDelete, "CEDTREE", CEDTree);
}

void TFCEDDetailTree::Button1Click() {
  if (QDialog* data = dialogForm("TFTreeviewData")) data->exec();
}

// QDialog::closeEvent rejects a visible dialog, which leads on to done and a second call of
// FormCloseQuery. The closing_ flag makes that second call do nothing.
void TFCEDDetailTree::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  QDialog::closeEvent(event);
}

void TFCEDDetailTree::done(int result) {
  // Escape and close() come here; the request is reset once.
  FormCloseQuery();
  // The base call hides the window and ends a running exec(), so the request is already reset when
  // the caller of exec() goes on.
  QDialog::done(result);
}

void TFCEDDetailTree::FormCloseQuery() {
  if (closing_) return;
  // Set before the work starts, so that a further close arriving during it returns at once. Only
  // showEvent clears it.
  closing_ = true;
  guarded("TFCEDDetailTree.FormCloseQuery", [&] {
    CEDDetailRequest& request = session.cedDetailRequest;
    // Puts the error filter back from one call event to the file. It needs request.displayKind, so
    // it must run before that text is cleared below.
    applyDisplayFilter(session, request.displayKind, "FILEID", session.results.CurrentFileID, 1);
    main_->showCallEventGrid();
    request.displayKind.clear();
    request.treeFocusIndex = 0;
    request.CEDID = -1;
    session.results.CEDTarget = PendingCEDTarget{};
    // Both indexes are set to -1 explicitly, so the reset does not depend on their default values
    // in PendingCEDTarget.
    session.results.CEDTarget.parentIndex = session.results.CEDTarget.fieldIndex = -1;
    // Comes last, so the main window's panels are redrawn after the filter has been widened and
    // the request reset.
    main_->refreshErrorPanels();
  });
}

}  // namespace qv::wb
