#pragma once
// TFCEDDetailTree ("CED Detail"): one call event drawn as a tree with its
// validation errors. Its request (which call event, which node to focus) is
// the engine's cedDetailRequest, set by whoever opens it.
#include <QDialog>
#include <memory>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/widgets/dbgrid.hpp"

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace qv::wb {

class TFMain;

class TFCEDDetailTree : public QDialog {
 public:
  TFCEDDetailTree(Session& session, QWidget* owner, TFMain* main);
  Session& session;

  void FormShow();
  void ListCEDTreeErrors(const std::string& displayKind, int fileId, int cedId);
  void CEDTreeClick(const QPoint& pos);
  void DBNavNodeErrClick(const std::string& button);
  void CEDTreeDblClick(const QPoint& pos);
  void CEDTreeMouseDown(const QPoint& pos, Qt::MouseButton button);
  void CEDTreeKeyDown(int key);
  void BtnCloseClick();
  void BtnAddFieldClick();
  void MAddSingleClick();
  void MAddMultipleClick();
  void MEditMultiple1Click();
  void MDeleteMultipleClick();
  void MEditSingle1Click();
  void BtnFieldDelClick();
  void MDeleteSingleClick();
  void Button1Click();
  // Shows the error dataset again (rows, shading, current row).
  void refreshErrors();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QTreeWidget* CEDTree = nullptr;
  QTableWidget* DBGCEDIDError = nullptr;
  QPushButton* BtnClose = nullptr;
  QPushButton* BtnAddField = nullptr;
  QPushButton* BtnFieldDel = nullptr;
  QWidget* DBNavNodeErr = nullptr;
  QPushButton* Button1 = nullptr;
  QMenu* CEDTreeNodeMenu = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
  void done(int result) override;

 private:
  // Closes the window, then has the main window handle the request code.
  void closeAndPost(int requestCode);
  void FormCloseQuery();
  TFMain* main_;
  std::unique_ptr<DBGrid> errors_;
  bool closing_ = false;
};

// The window the program block created (null before).
TFCEDDetailTree* cedDetailTree();

}  // namespace qv::wb
