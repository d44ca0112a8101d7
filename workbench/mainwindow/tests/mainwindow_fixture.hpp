#pragma once
// The main window offscreen in a temporary HOME: a fixture that starts it
// with its dialog forms, records message boxes and batch starts, and writes
// what a codec tool leaves for a decoded file.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/test_app.hpp"
#include "workbench/mainwindow/tests/test_waits.hpp"
#include "workbench/mainwindow/tests/workbench_fixture.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"
#include "workbench/wizards/loadfile.hpp"

namespace qvtest {

using namespace qv::wb;

// The row a codec tool adds to the split-file list for split `split` of a
// file, holding call events `from` to `to`, with its counts per kind.
inline void appendSplitRow(qv::ClientDataSet& list, int id, const std::string& name, int split,
                           int from, int to, const std::map<std::string, int>& kindCounts) {
  list.append();
  list.fieldByName("Filename").setAsString(name);
  list.fieldByName("SplitFilename").setAsString(name + "_ced_split_" + std::to_string(split));
  list.fieldByName("FileID").setAsInteger(id);
  list.fieldByName("splitId").setAsInteger(split);
  list.fieldByName("cedCount").setAsInteger(to - from + 1);
  list.fieldByName("cedFrom").setAsInteger(from);
  list.fieldByName("cedTo").setAsInteger(to);
  for (const auto& [column, count] : kindCounts) list.fieldByName(column).setAsInteger(count);
  list.post();
}

// What a codec tool leaves for a decoded file: the document, the error
// packets, one call-event page with its split-file row, the decode list.
inline void writeDecodedOutputs(Session& session, const fs::path& ws, int id,
                                const std::string& name, bool withCalls) {
  writeFile(
      ws / (name + ".xml"),
      "<DataInterChange><transferBatch cond=\"M\"><batchControlInfo cond=\"M\">"
      "<sender cond=\"M\">ABCDE</sender></batchControlInfo>" +
          std::string(
              withCalls
                  ? "<callEventDetails cedCount=\"1\"><mobileOriginatedCall totalCount=\"1\"/>"
                    "</callEventDetails>"
                  : "") +
          "</transferBatch></DataInterChange>");
  writeFile(
      ws / (name + "_ERRCOUNT.xml"),
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"FileID\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Fatal\" fieldtype=\"i4\"/><FIELD attrname=\"Severe\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Warning\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA><ROW "
      "RowState=\"4\" FileID=\"" +
          std::to_string(id) +
          "\" Fatal=\"1\" Severe=\"2\" Warning=\"3\"/></ROWDATA></DATAPACKET>");
  writeFile(
      ws / (name + "_ERR.xml"),
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"FileID\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"CEDID\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>");
  if (withCalls) {
    writeFile(ws / (name + "_CED_1.xml"),
              "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"status\" fieldtype=\"string\" "
              "WIDTH=\"2\"/>"
              "<FIELD attrname=\"cedId\" fieldtype=\"i4\"/>"
              "<FIELD attrname=\"fileID\" fieldtype=\"i4\"/>"
              "<FIELD attrname=\"callType\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS></METADATA>"
              "<ROWDATA><ROW RowState=\"4\" cedId=\"1\" fileID=\"" +
                  std::to_string(id) + "\" callType=\"MOC\"/></ROWDATA></DATAPACKET>");
    qv::ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
    const std::string path = (ws / "cedSplitFilesList.xml").string();
    list.close();
    list.loadFromFile(path);
    list.open();
    appendSplitRow(list, id, name, 1, 1, 1, {{"mocCount", 1}});
    list.saveToFile(path);
  }
  writeFile(ws / ("decode_" + std::to_string(id) + ".xml"),
            "<fileList><mainfile result=\"decoded\" fromName=\"" + name + "\"/></fileList>");
}

struct MainWindow : TempHome {
  std::unique_ptr<TFMain> main;
  std::vector<QString> boxes;
  std::vector<std::string> batches;
  QMessageBox::StandardButton answer = QMessageBox::Ok;

  void SetUp() override {
    TempHome::SetUp();
    application();
    session.DMTAP = std::make_unique<TDMTAP>();
    setWaitFactor(0);
    setInstallationFolder(install.string());
    setMessageBoxFn([this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
      boxes.push_back(text);
      return answer;
    });
  }
  void TearDown() override {
    main.reset();
    setBatchStarter({});
    setMessageBoxFn({});
    session.DMTAP.reset();
    TempHome::TearDown();
  }
  // Stops the window's runs and closes it; with `keepUnsaved` the close's
  // question on modified files is answered so that they stay unsaved.
  void stopRunsAndClose(bool keepUnsaved = false) {
    if (!main) return;
    if (keepUnsaved) main->offerModifiedFilesForSaving = [] { return true; };
    session.values.DecodeRunActive = session.values.ValidationRunActive = false;
    control<QTimer>(*main, "tmrFollowProcess")->stop();
    main->close();
  }
  std::string messageText() const { return main->messages().join("|").toStdString(); }
  // The batch files are only recorded unless `runBatch` starts them.
  void start(std::function<bool(const std::string&)> runBatch = nullptr) {
    main = std::make_unique<TFMain>(session);
    createDialogForms(session, main.get());
    setBatchStarter([this, runBatch](const std::string& p) {
      batches.push_back(p);
      return runBatch ? runBatch(p) : true;
    });
    main->show();
    EXPECT_TRUE(windowSettled(*main));
  }
  // Files of one folder given their IDs and slots by the load dialog's own
  // routine and put into the run grid as the dialog puts them, without its
  // release checks (so stand-in files do), then the decode button pressed.
  // False when no file could be given an ID.
  bool loadAsLoadDialog(const QStringList& files, const std::string& kind,
                        const std::string& release) {
    auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
    if (!load) return false;
    if (load->isVisible()) load->reject();
    std::vector<RunFile>& run = session.fileLists.decodeRun;
    session.values.loadFileKind = qv::catalogue::fileKindOf(kind);
    session.values.loadRelease = release;
    run.clear();
    QString folder;
    int counter = 0;  // the first file given is the workspace's first
    for (const QString& given : files) {
      const QFileInfo info(given);
      folder = info.absolutePath();
      const QString name = info.fileName();
      const QString id = load->AddNewFileToProcessList(
          folder, name, QString::fromStdString(release), QString::fromStdString(kind), counter);
      if (id == "-1") break;
      run.push_back({id.toStdString(), name.toStdString(), name.toStdString()});
    }
    if (run.empty()) return false;
    // The decode button reads the dialog's choice.
    load->setFolder(folder);
    load->CbFileType->setCurrentText(QString::fromStdString(kind));
    load->CbVersion->setEditText(QString::fromStdString(release));
    session.files.loadFolder = folder.toStdString();
    control<QPushButton>(*main, "BtnDecodeFile")->click();
    return true;
  }
  // Files given to the main window as the load dialog gives them, decoded by
  // stand-in tools (their outputs written, then `adjust` may change them) and
  // followed until loaded.
  void loadDecodedFiles(const std::vector<std::string>& names,
                        const std::function<void()>& adjust = {}) {
    QStringList paths;
    for (const std::string& n : names) paths << QString::fromStdString(input(n).string());
    ASSERT_TRUE(loadAsLoadDialog(paths, "TAP", "3.12"));
    for (size_t i = 0; i < names.size(); ++i)
      writeDecodedOutputs(session, workspace(), static_cast<int>(i) + 1, names[i], true);
    if (adjust) adjust();
    for (size_t i = 0; i < 2 * names.size() && session.values.DecodeRunActive; ++i) tick();
    ASSERT_EQ(session.values.LoadedFileCount, static_cast<int>(names.size()));
  }
  fs::path workspace() const { return fs::path(session.values.workspace); }
  fs::path input(const std::string& name) {
    fs::path p = root / "in" / name;
    writeFile(p, "ber");
    return p;
  }
  void tick() { main->tmrFollowProcessTimer(); }
};

}  // namespace qvtest
