// Following a run: the timers, loading the tools' results as they appear, and
// the first drawing of the displayed file.
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <tinyxml2.h>

#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <filesystem>

#include "platform/path.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_loading.hpp"
#include "workbench/mainwindow/mainthreads.hpp"
#include "workbench/mainwindow/startup_support.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"

namespace fs = std::filesystem;

namespace qv::wb {
namespace {

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

QString cell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// "result" of the decode list's entry: "decoded" or "validated" once a run completed.
std::string decodeListResult(const std::string& workspace, int fileId) {
  tinyxml2::XMLDocument doc;
  const std::string path = workspace + "decode_" + std::to_string(fileId) + ".xml";
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return {};
  const tinyxml2::XMLElement* entry = doc.RootElement()->FirstChildElement();
  const char* result = entry ? entry->Attribute("result") : nullptr;
  return result ? result : "";
}

bool hasChildElements(const tinyxml2::XMLElement* e) { return e->FirstChildElement() != nullptr; }

bool hasFlag(const tinyxml2::XMLElement* e, const char* prefix) {
  for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    std::string n = a->Name();
    if (n.rfind(prefix, 0) == 0 && n.size() > std::strlen(prefix) && std::string(a->Value()) == "Y")
      return true;
  }
  return false;
}

// One tree node per element: the name, ": value" for a field, " (M)" for a
// mandatory one; errors red, warnings amber.
void addTreeNodes(QTreeWidgetItem* parent, const tinyxml2::XMLElement* e,
                  std::vector<QTreeWidgetItem*>& order, int& cedListIndex,
                  const std::string& cedListName) {
  for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
    QString text = c->Name();
    if (!hasChildElements(c)) text += QString(": ") + (c->GetText() ? c->GetText() : "");
    if (const char* cond = c->Attribute("cond"); cond && std::string(cond) == "M") text += " (M)";
    auto* item = new QTreeWidgetItem(parent, {text});
    if (hasFlag(c, "Fatal") || hasFlag(c, "Severe") || hasFlag(c, "fe") || hasFlag(c, "se"))
      item->setForeground(0, QColor(200, 0, 0));
    else if (hasFlag(c, "Warning") || hasFlag(c, "wa"))
      item->setForeground(0, QColor(190, 120, 0));
    if (cedListName == c->Name() && cedListIndex < 0) cedListIndex = static_cast<int>(order.size());
    order.push_back(item);
    addTreeNodes(item, c, order, cedListIndex, cedListName);
  }
}

std::vector<QTreeWidgetItem*> treeItemsInOrder(QTreeWidget* tree) {
  std::vector<QTreeWidgetItem*> items;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    items.push_back(item);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return items;
}

int WaitForOutputBySize(double kb) {
  if (kb >= 20000) return 60000;
  if (kb >= 10000) return 30000;
  if (kb >= 5000) return 15000;
  return 5000;
}

}  // namespace

void TFMain::tmrFollowProcessTimer() {
  // The waits below keep the event loop running; a tick never runs inside another.
  if (inFollowTick_) return;
  inFollowTick_ = true;
  try {
    if (s.loading) {
      if (s.loadedCount < 0) s.loadedCount = 0;
      std::string state = LoadDecodedBERFilesList("ON");
      NotifyActionEnd(state, "DECODE");
    } else if (s.validating) {
      LoadValidatedFileList();
    }
    if (!s.loading && !s.validating) {
      if (s.validationStarted) NotifyActionEnd("DONE", "VALIDATE");
      tmrFollowProcess->stop();
    }
  } catch (const std::exception& e) {
    WriteMsgLog("UMain.tmrFollowProcessTimer", e.what());
  }
  inFollowTick_ = false;
}

std::string TFMain::LoadDecodedBERFilesList(const std::string& state) {
  try {
    DisplayActionState("Loaded Files : ", 1);
    if (runGrid_->rowCount() > 0) {
      int id = cell(runGrid_, 0, 0).toInt();
      std::string name = cell(runGrid_, 0, 1).toStdString();
      loadOneBERFileToMemory("DECODE", id, name, "FIRST_TIME_LOAD");
      refreshDisplayFirstDecodedFile(id, name, 300);
    }
    if (s.loadedCount == s.previousLoadedCount) {
      ++s.stallCount;
      if (s.loading) redecodeUnLoadedFiles();
    }
    s.previousLoadedCount = s.loadedCount;
    if (s.loadedCount == s.startedCount) notifyDecodeCompleted("Data loading completed.");
    return state;
  } catch (const std::exception& e) {
    WriteMsgLog("UUtils.LoadDecodedBERFilesList", e.what());
    return "DONE";
  }
}

bool TFMain::isFileReady(int fileId, const std::string& name) const {
  // The tools write every output under a temporary name and rename it, so a
  // decoded XML that exists is whole; the decode list's result tells that the
  // run is over, with or without call events.
  if (!exists(s.workspace + name + ".xml")) return false;
  const std::string result = decodeListResult(s.workspace, fileId);
  if (s.validating) return result == "validated" && exists(s.workspace + name + "_ERR.xml");
  return !result.empty();
}

bool TFMain::loadOneBERFileToMemory(const std::string& action, int fileId, const std::string& name,
                                    const std::string& kind) {
  if (fileId < 1 || fileId > static_cast<int>(slots_.size())) return false;
  bool ready = isFileReady(fileId, name);
  for (int tries = 0; !ready && tries < 2; ++tries) {
    const bool running = exists(s.workspace + name + ".hex.xml") || exists(s.workspace + name + ".xml");
    if (!running) return false;
    pauseKeepingEventsAlive(WaitForOutputBySize(s.largestFileKB));
    ready = isFileReady(fileId, name);
  }
  if (!ready) return false;
  FileSlot& slot = slots_[fileId - 1];
  if (action == "UPDATE") slot.document.reset();
  if (slot.document) return true;
  auto doc = std::make_unique<tinyxml2::XMLDocument>();
  if (doc->LoadFile((s.workspace + name + ".xml").c_str()) != tinyxml2::XML_SUCCESS) {
    QString error = QString("Loading failed on: ") + QString::fromStdString(name) + " " +
                    (doc->ErrorStr() ? doc->ErrorStr() : "");
    if (!loadErrorsShown_.contains(error)) {
      loadErrorsShown_ << error;
      AddToMessagesList(error);
    }
    return false;
  }
  slot.document = std::move(doc);
  shareWithViews(fileId, name);
  slot.fatal = slot.severe = slot.warning = 0;
  tinyxml2::XMLDocument counts;
  if (counts.LoadFile((s.workspace + name + "_ERRCOUNT.xml").c_str()) == tinyxml2::XML_SUCCESS &&
      counts.RootElement()) {
    if (auto* rows = counts.RootElement()->FirstChildElement("ROWDATA")) {
      for (auto* row = rows->FirstChildElement("ROW"); row; row = row->NextSiblingElement("ROW")) {
        slot.fatal += row->IntAttribute("Fatal");
        slot.severe += row->IntAttribute("Severe");
        slot.warning += row->IntAttribute("Warning");
      }
    }
    slot.errorsLoaded = true;
  }
  if (kind == "FIRST_TIME_LOAD") ++s.loadedCount;
  if (action == "DECODE") showLoadedFileCount("DECODE", s.loadedCount, s.startedCount);
  fillErrorCountGrid();
  return true;
}

// The shared per-file slots that the other views read: the decoded document
// and the file's error dataset.
void TFMain::shareWithViews(int fileId, const std::string& name) {
  try {
    if (fileId < 1 || fileId > static_cast<int>(UShared::BERXMLFiles.size()) ||
        fileId > static_cast<int>(UShared::ErrorDatasets.size()))
      return;
    auto doc = std::make_shared<XmlDocument>();
    std::string error;
    if (doc->loadFromFile(s.workspace + name + ".xml", &error)) UShared::BERXMLFiles[fileId - 1] = doc;
    UShared::ErrorDatasets[fileId - 1] = UShared::loadErrorList(name);
  } catch (const std::exception& e) {
    WriteMsgLog("TFMain.shareWithViews", e.what());
  }
}

void TFMain::refreshDisplayFirstDecodedFile(int fileId, const std::string&, int pauseMs) {
  if (!s.firstDisplayPending || fileId != s.displayedFileId) return;
  if (fileId < 1 || fileId > static_cast<int>(slots_.size()) || !slots_[fileId - 1].document) return;
  pauseKeepingEventsAlive(pauseMs);
  if (s.displayMode == "UPDATE") btnRefreshTreeview->click();
  else BtnDrawTree->click();
  s.firstDisplayPending = false;
}

void TFMain::redecodeUnLoadedFiles() {
  try {
    tmrDisplayDataTimer();
    if (s.loadedCount >= s.startedCount) {
      if (s.stallCount > 1) notifyDecodeCompleted("Data loading completed.");
      return;
    }
    int remaining = 0;
    for (int i = 0; i < cbLoadedFiles->count(); ++i) {
      const std::string name = cbLoadedFiles->itemText(i).toStdString();
      int id = fileIdOf(name);
      if (id < 1) continue;
      if (slots_[id - 1].document) continue;
      if (loadOneBERFileToMemory("DECODE", id, name, "FIRST_TIME_LOAD")) continue;
      if (!exists(s.workspace + name + "_ced_split_1.xml")) ++remaining;
    }
    if (remaining > 0) {
      if (s.currentFileKind.empty()) s.currentFileKind = "TAP";
      if (s.retrySpent && s.stallCount > 1) {
        AddToMessagesList(QString::number(remaining) + " file(s) could not be decoded !");
        notifyDecodeCompleted("Data loading terminated.");
      } else if (!s.retrySpent) {
        s.retrySpent = true;
      }
    } else if (s.stallCount > 1) {
      notifyDecodeCompleted("Data loading completed.");
    }
  } catch (const std::exception& e) {
    WriteMsgLog("UUtils.redecodeUnLoadedFiles;", e.what());
    if (s.stallCount > 2) s.loading = false;
  }
}

void TFMain::notifyDecodeCompleted(const QString& text) {
  if (s.decodeNoticeArmed) {
    s.decodeNoticeArmed = false;
    AddToMessagesList(text);
    DisplayActionState(text, 0);
    s.loading = false;
    BtnDrawTree->click();
  }
  showLoadedFileCount("DECODE", s.loadedCount, s.startedCount);
}

void TFMain::NotifyActionEnd(const std::string& state, const std::string& action) {
  if (state == "ON" || state == "DONE") {
    if (action == "VALIDATE" && state == "DONE" && s.validationNoticeArmed) {
      s.validationNoticeArmed = false;
      DisplayActionState("Validation completed.", 1);
      DisplayActionState("", 0);
      AddToMessagesList("Validation completed.");
    } else if (action == "DECODE" && !s.loading) {
      notifyDecodeCompleted("Data loading completed.");
    }
  }
  PleaseWait(false);
}

void TFMain::LoadValidatedFileList() {
  try {
    int done = 0;
    const int rows = validationGrid_->rowCount();
    for (int r = 0; r < rows && s.validating; ++r) {
      if (cell(validationGrid_, r, 2) != "0") {
        ++done;
        continue;
      }
      int id = cell(validationGrid_, r, 0).toInt();
      std::string name = cell(validationGrid_, r, 1).toStdString();
      if (id < 1 || id > static_cast<int>(slots_.size())) continue;
      auto previous = std::move(slots_[id - 1].document);
      if (loadOneBERFileToMemory("RELOAD", id, name, "RELOAD")) {
        s.canSave = true;
        MSave->setEnabled(true);
        pauseKeepingEventsAlive(500);
        refreshDisplayFirstDecodedFile(id, name, 300);
        validationGrid_->setItem(r, 2, new QTableWidgetItem("1"));
        ++done;
        showLoadedFileCount("VALIDATE", done, rows);
      } else {
        slots_[id - 1].document = std::move(previous);
      }
    }
    if (done >= rows) s.validating = false;
  } catch (const std::exception& e) {
    WriteMsgLog("UUtils.LoadValidatedFileList", e.what());
  }
}

void TFMain::showLoadedFileCount(const std::string& kind, int done, int total) {
  if (total < done) return;
  const QString text = QString::number(done) + "/" + QString::number(total);
  DisplayActionState(text, 2);
  if (kind != "DECODE") EdLoadedFiles->setText(text);
}

void TFMain::tmrConvertProgressTimer() {
  // The conversion is followed by the convert wizard's routine once it exists.
  tmrConvertProgress->stop();
  s.converting = false;
}

void TFMain::tmrDisplayDataTimer() {
  JvOutlookSplitter1->show();
  JvOutlookSplitter2->show();
  Panel1->show();
  if (s.skipDisplayData) {
    s.skipDisplayData = false;
  } else if (DBGridCED->isHidden()) {
    ListValueDBGrid->show();
  } else if (ListValueDBGrid->isHidden()) {
    DBGridCED->show();
  }
  tmrDisplayData->stop();
}

void TFMain::BtnDrawTreeClick() {
  if (mainThread_) mainThread_->setAction(1);
  else doDrawTreeview();
}

void TFMain::runDrawingAction(int action) {
  try {
    if (action == 1 || action == 2) doDrawTreeview();
  } catch (const std::exception& e) {
    WriteMsgLog("TMainThread.runDrawingAction", e.what());
  }
}

void TFMain::doDrawTreeview() {
  try {
    if (s.loadedCount <= 0) return;
    const int id = s.displayedFileId;
    if (id < 1 || id > static_cast<int>(slots_.size()) || !slots_[id - 1].document) return;
    const std::string name = cell(fileSlotGrid_, id - 1, 1).toStdString();
    s.displayedFileName = name;
    cbLoadedFiles->setCurrentText(QString::fromStdString(name));
    BERFileTree->clear();
    tinyxml2::XMLElement* root = slots_[id - 1].document->RootElement();
    if (!root) return;
    auto* top = new QTreeWidgetItem(BERFileTree, {root->Name()});
    std::vector<QTreeWidgetItem*> order{top};
    s.baseBlockParentIndex = -1;
    addTreeNodes(top, root, order, s.baseBlockParentIndex, s.cedListName);
    const tinyxml2::XMLElement* first = root->FirstChildElement();
    s.notification = first && std::string(first->Name()) == "notification";
    s.currentBaseBlock = first ? first->Name() : "";
    if (s.notification) {
      BERFileTree->expandAll();
      s.selectedNodeIndex = 0;
    }
    EdFileID->setText(QString::number(id));
    EdFileType->setText(QString::fromStdString(s.currentFileKind));
    EdVers->setText(QString::fromStdString(s.loadRelease));
    if (BERFileTree->topLevelItemCount() > 0) {
      s.selectedNodeIndex = SelectBERFileTreeNode();
      fillCallEventGrid(id, name);
      tmrDisplayData->start();
    }
    const FileSlot& slot = slots_[id - 1];
    LbNodeErrorCount->setText(QString("Error Count : %1").arg(slot.fatal + slot.severe + slot.warning));
    for (QWidget* w : {static_cast<QWidget*>(pCtlMsg), static_cast<QWidget*>(PTreeView),
                       static_cast<QWidget*>(pInfo), static_cast<QWidget*>(DBGridCED),
                       static_cast<QWidget*>(BERFileTree)})
      w->show();
  } catch (const std::exception& e) {
    WriteMsgLog("TFMain.doDrawTreeview", e.what());
  }
}

int TFMain::SelectBERFileTreeNode() {
  int index = s.selectedNodeIndex;
  try {
    int fallback = s.notification ? 1 : s.baseBlockParentIndex;
    if (s.selectFirstNode && index == -1) index = fallback;
    if (s.currentFileKind == "TAP" &&
        (s.currentBaseBlock == "DataInterChange" || s.currentBaseBlock == "transferBatch"))
      index = s.baseBlockParentIndex;
    auto items = treeItemsInOrder(BERFileTree);
    auto pick = [&](int i) -> QTreeWidgetItem* {
      return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : nullptr;
    };
    QTreeWidgetItem* node = pick(index);
    if (!node) {
      index = fallback;
      node = pick(index);
    }
    if (!node && !items.empty()) node = items.front(), index = 0;
    if (node) {
      BERFileTree->setCurrentItem(node);
      node->setExpanded(true);
      for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
    }
    s.selectFirstNode = false;
  } catch (const std::exception& e) {
    WriteMsgLog("TFMain.SelectBERFileTreeNode", std::to_string(index) + ": " + e.what());
  }
  return index;
}

void TFMain::fillCallEventGrid(int fileId, const std::string& name) {
  DBGridCED->clear();
  DBGridCED->setRowCount(0);
  DBGridCED->setColumnCount(0);
  tinyxml2::XMLDocument page;
  if (page.LoadFile((s.workspace + name + "_CED_1.xml").c_str()) != tinyxml2::XML_SUCCESS ||
      !page.RootElement())
    return;
  QStringList columns;
  if (auto* fields = page.RootElement()->FirstChildElement("METADATA")) {
    if ((fields = fields->FirstChildElement("FIELDS")))
      for (auto* f = fields->FirstChildElement("FIELD"); f; f = f->NextSiblingElement("FIELD"))
        columns << f->Attribute("attrname");
  }
  DBGridCED->setColumnCount(columns.size());
  DBGridCED->setHorizontalHeaderLabels(columns);
  std::map<std::string, int> counts;
  if (auto* rows = page.RootElement()->FirstChildElement("ROWDATA")) {
    for (auto* row = rows->FirstChildElement("ROW"); row && DBGridCED->rowCount() < 1100;
         row = row->NextSiblingElement("ROW")) {
      if (row->IntAttribute("fileID", fileId) != fileId) continue;
      int r = DBGridCED->rowCount();
      DBGridCED->insertRow(r);
      for (int c = 0; c < columns.size(); ++c) {
        const char* v = row->Attribute(columns[c].toStdString().c_str());
        DBGridCED->setItem(r, c, new QTableWidgetItem(v ? v : ""));
      }
      if (const char* t = row->Attribute("callType")) ++counts[t];
    }
  }
  QString text;
  for (const auto& [type, n] : counts) text += QString("%1: %2   ").arg(QString::fromStdString(type)).arg(n);
  LbCallCounts->setText(text);
}

void TFMain::fillErrorCountGrid() {
  DBGridErrorsCount->setRowCount(0);
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    if (!slots_[i].document) continue;
    int r = DBGridErrorsCount->rowCount();
    DBGridErrorsCount->insertRow(r);
    const QString values[] = {QString::number(i + 1), cell(fileSlotGrid_, i, 1),
                              QString::number(slots_[i].fatal), QString::number(slots_[i].severe),
                              QString::number(slots_[i].warning)};
    for (int c = 0; c < 5; ++c) DBGridErrorsCount->setItem(r, c, new QTableWidgetItem(values[c]));
  }
}

int TFMain::fileIdOf(const std::string& name) const {
  for (int r = 0; r < fileSlotGrid_->rowCount(); ++r)
    if (cell(fileSlotGrid_, r, 1).toStdString() == name) {
      bool ok = false;
      int id = cell(fileSlotGrid_, r, 0).toInt(&ok);
      return ok ? id : -1;
    }
  return -1;
}

void TFMain::showProgressText(const QString& text) { DisplayActionState(text, 0); }

}  // namespace qv::wb
