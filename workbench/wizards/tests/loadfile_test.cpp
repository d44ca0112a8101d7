// The load dialog on files made from XER: release checks, refusals, the
// open-file limit and files already loaded.
#include "workbench/wizards/loadfile.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/process.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/testenv.hpp"
#include "workbench/mainwindow/tests/tap_files.hpp"

namespace qv::wb::test {
namespace {

namespace fs = std::filesystem;

std::string dateTimeLong(const char* name) {
  return std::string("<") + name + "><localTimeStamp>" + qvtest::hexPairs("20240101120000") +
         "</localTimeStamp><utcTimeOffset>" + qvtest::hexPairs("+0100") + "</utcTimeOffset></" +
         name + ">";
}

std::string returnBatchXer(int tapRelease, int rapRelease) {
  return "<RapDataInterChange><returnBatch><rapBatchControlInfoRap>"
         "<sender>" +
         qvtest::hexPairs("BBBBB") + "</sender><recipient>" + qvtest::hexPairs("AAAAA") +
         "</recipient>"
         "<rapFileSequenceNumber>" +
         qvtest::hexPairs("00007") + "</rapFileSequenceNumber>" +
         dateTimeLong("rapFileCreationTimeStamp") + dateTimeLong("rapFileAvailableTimeStamp") +
         "<specificationVersionNumber>3</specificationVersionNumber><releaseVersionNumber>" +
         std::to_string(tapRelease) +
         "</releaseVersionNumber><rapSpecificationVersionNumber>1"
         "</rapSpecificationVersionNumber><rapReleaseVersionNumber>" +
         std::to_string(rapRelease) +
         "</rapReleaseVersionNumber></rapBatchControlInfoRap><returnDetails></returnDetails>"
         "<rapAuditControlInfo><totalSevereReturnValue>0</totalSevereReturnValue>"
         "<returnDetailsCount>0</returnDetailsCount></rapAuditControlInfo>"
         "</returnBatch></RapDataInterChange>";
}

// The window as the dialog sees it: the user says Yes where it is offered,
// else OK; the questions, the decode starts, the general-messages page and
// the wait box are counted.
struct LoadView : RecordingView {
  LoadView() {
    hear(&SessionEvents::startDecodeRun, [this] { ++decodePresses; });
    hear(&SessionEvents::showMessagePage, [this](MessagePage page) {
      if (page == MessagePage::General) ++generalPageShown;
    });
    hear(&SessionEvents::pleaseWait, [this](bool on) { waitBox = on; });
  }
  QStringList questions;
  int decodePresses = 0, generalPageShown = 0;
  bool waitBox = false;
  Button ask(Tone tone, const std::string& text, Button buttons) override {
    RecordingView::ask(tone, text, buttons);
    questions << QString::fromStdString(text);
    return offers(buttons, Button::Yes) ? Button::Yes : Button::Ok;
  }
};

class LoadFileTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // Closing the dialog makes the installation folder the current one.
    startFolder = QDir::currentPath();
    in = dataFolder + "/in";
    workspace = dataFolder + "/tmp/12345/";
    fs::create_directories(in);
    fs::create_directories(workspace);
    session.values.workspace = workspace;
    session.fileLists = FileLists{};
    session.results = ResultsState{};
    resetFileSlots(session, 10);
    dialog = std::make_unique<TFLoadFile>(session, nullptr);
  }
  void TearDown() override {
    dialog.reset();
    QDir::setCurrent(startFolder);
    FoundationTest::TearDown();
  }
  void make(const std::string& name, int tapRelease) {
    const std::string conv = tapRelease == 12 ? QV_ASN1CONV312 : QV_ASN1CONV311;
    const std::string xer = dataFolder + "/" + name + ".xer";
    writeFile(xer, qvtest::notificationXer(tapRelease));
    ASSERT_EQ(
        qv::spawnWait({conv, "-ixer", "-oder", "-p", "DataInterChange", xer}, in + "/" + name), 0);
  }
  void makeRap(const std::string& name, int tapRelease, int rapRelease) {
    const std::string conv = tapRelease == 12 ? QV_ASN1CONV312 : QV_ASN1CONV311;
    const std::string xer = dataFolder + "/" + name + ".xer";
    writeFile(xer, returnBatchXer(tapRelease, rapRelease));
    ASSERT_EQ(
        qv::spawnWait({conv, "-ixer", "-oder", "-p", "RapDataInterChange", xer}, in + "/" + name),
        0);
  }
  void loadAll() {
    dialog->show();
    dialog->setFolder(QString::fromStdString(in));
    dialog->CbVersion->setCurrentText("3.12");
    dialog->displayFileSelection("CD*;TD*");
    dialog->BtnLoadAllClick(false);
    QApplication::processEvents();
  }
  QStringList runNames() const {
    QStringList names;
    for (const RunFile& f : session.fileLists.decodeRun)
      names << QString::fromStdString(f.fromFile);
    return names;
  }
  // The lines of the message list, without their time stamps.
  QStringList messages() {
    QStringList texts;
    for (const std::string& text : messageTexts(session)) texts << QString::fromStdString(text);
    return texts;
  }
  std::string in, workspace;
  QString startFolder;
  // The workspace's release and the general parameters the dialog keeps.
  const std::string& release = session.values.loadRelease;
  std::string& keptFolder = session.values.params.lastLoadedFileDIR;
  std::string& keptMask = session.values.params.lastLoadedFileFilter;
  std::string& keptTemplate = session.values.params.lastTemplate;
  LoadView view;
  QStringList& questions = view.questions;
  int& decodePresses = view.decodePresses;
  int& generalPageShown = view.generalPageShown;
  bool& waitBox = view.waitBox;
  std::unique_ptr<TFLoadFile> dialog;
};

TEST_F(LoadFileTest, FilesOfAnotherReleaseAreLeftOutWithALine) {
  for (const char* name : {"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"})
    make(name, 12);
  make("CDAAAAABBBBB00004", 11);
  loadAll();
  EXPECT_EQ(runNames(),
            QStringList({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"}));
  ASSERT_EQ(messages().size(), 2) << messages().join("|").toStdString();
  EXPECT_EQ(messages()[0],
            "CDAAAAABBBBB00004 Invalid file version. Selected file version is 3.11. "
            "Expected version is 3.12 !");
  EXPECT_EQ(messages()[1], "Data loading Initialization...");
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(session.fileLists.decodeRun[r].fileId, std::to_string(r + 1));
  EXPECT_EQ(slotFileName(session, 1), "CDAAAAABBBBB00001");
  EXPECT_EQ(fileSlot(session, 4)->fileId, FileSlot::kFree);
  EXPECT_EQ(release, "3.12");
  EXPECT_EQ(decodePresses, 1);
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(LoadFileTest, AnEleventhFileIsRefused) {
  for (int i = 1; i <= 11; ++i)
    make("CDAAAAABBBBB000" + std::string(i < 10 ? "0" : "") + std::to_string(i), 12);
  loadAll();
  EXPECT_EQ(session.fileLists.decodeRun.size(), 10u);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0],
            "The number of files to load has been exceeded ! 10 files only, will be loaded");
  EXPECT_FALSE(runNames().contains("CDAAAAABBBBB00011"));
}

TEST_F(LoadFileTest, AFileAlreadyLoadedIsLeftOut) {
  make("CDAAAAABBBBB00001", 12);
  make("CDAAAAABBBBB00002", 12);
  writeFile(workspace + "CDAAAAABBBBB00001.xml", "<DataInterChange/>");
  loadAll();
  EXPECT_EQ(runNames(), QStringList({"CDAAAAABBBBB00002"}));
  EXPECT_EQ(messages(), QStringList({"Data loading Initialization..."}));
}

TEST_F(LoadFileTest, BadInputIsLeftOutSayingWhy) {
  make("CDAAAAABBBBB00001", 12);
  writeFile(in + "/CDAAAAABBBBB00002", "not a roaming file at all");
  make("CD AAAABBBBB00003", 12);
  make("CDAAAAABBBBB00004", 12);
  fs::permissions(in + "/CDAAAAABBBBB00004", fs::perms::none);
  const bool canStillRead = static_cast<bool>(std::ifstream(in + "/CDAAAAABBBBB00004"));
  loadAll();
  // Where permissions do not stop this user, the file loads like any other.
  EXPECT_EQ(runNames(), canStillRead ? QStringList({"CDAAAAABBBBB00001", "CDAAAAABBBBB00004"})
                                     : QStringList({"CDAAAAABBBBB00001"}));
  const QString all = messages().join("|");
  EXPECT_TRUE(all.contains("CDAAAAABBBBB00002 Invalid file")) << all.toStdString();
  EXPECT_TRUE(all.contains("CD AAAABBBBB00003 Invalid file name")) << all.toStdString();
  if (!canStillRead) {
    EXPECT_TRUE(all.contains("CDAAAAABBBBB00004 Unable to read")) << all.toStdString();
  }
  fs::permissions(in + "/CDAAAAABBBBB00004", fs::perms::owner_all);
}

// A press that loads nothing says why in the dialog, each file by name: an
// empty file, a text file, a file already loaded.
TEST_F(LoadFileTest, APressThatLoadsNothingSaysWhyInTheDialog) {
  writeFile(in + "/CDAAAAABBBBB00001", "");
  writeFile(in + "/CDAAAAABBBBB00002", "not a roaming file at all\n");
  loadAll();
  EXPECT_TRUE(runNames().isEmpty());
  ASSERT_EQ(questions.size(), 1) << questions.join("|").toStdString();
  EXPECT_EQ(questions[0],
            "No file was loaded:\nCDAAAAABBBBB00001 Invalid file: the file is empty.\n"
            "CDAAAAABBBBB00002 Invalid file: it is not a BER file.");
  EXPECT_EQ(decodePresses, 0);

  fs::remove(in + "/CDAAAAABBBBB00001");
  fs::remove(in + "/CDAAAAABBBBB00002");
  make("CDAAAAABBBBB00003", 12);
  writeFile(workspace + "CDAAAAABBBBB00003.xml", "<DataInterChange/>");
  questions.clear();
  loadAll();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0], "No file was loaded:\nCDAAAAABBBBB00003 is already loaded.");
  EXPECT_EQ(decodePresses, 0);
}

// RAP files are chosen by their own release and decoded by the tool of the
// TAP release they return, so one press takes one pairing.
TEST_F(LoadFileTest, RapFilesOfTheToolsPairingLoad) {
  makeRap("RCAAAAABBBBB00001", 12, 5);
  makeRap("RCAAAAABBBBB00002", 12, 5);
  makeRap("RCAAAAABBBBB00003", 11, 4);
  dialog->show();
  dialog->setFolder(QString::fromStdString(in));
  dialog->CbFileType->setCurrentText("RAP");
  dialog->CbFileTypeSelect();
  dialog->CbVersion->setEditText("1.5");
  dialog->displayFileSelection("RC*;RD*");
  dialog->BtnLoadAllClick(false);
  EXPECT_EQ(runNames(), QStringList({"RCAAAAABBBBB00001", "RCAAAAABBBBB00002"}));
  ASSERT_EQ(messages().size(), 2) << messages().join("|").toStdString();
  EXPECT_EQ(messages()[0],
            "RCAAAAABBBBB00003 Invalid file version. Selected file version is 1.4. "
            "Expected version is 1.5 !");
  EXPECT_EQ(release, "3.12");
  EXPECT_EQ(dialog->CbVersion->currentText(), "3.12");  // what the decode button hands the tools
}

// Files of another release or kind after a load: the question names the open
// files by their kind and release and the chosen ones by theirs; OK closes
// the open files and the same press loads the chosen ones.
TEST_F(LoadFileTest, AnotherReleaseAfterALoadClosesTheOpenFilesFirst) {
  make("CDAAAAABBBBB00001", 12);
  make("CDAAAAABBBBB00002", 11);
  makeRap("RCAAAAABBBBB00003", 12, 5);
  loadAll();
  ASSERT_EQ(runNames(), QStringList({"CDAAAAABBBBB00001"}));
  EXPECT_TRUE(questions.isEmpty());
  session.values.LoadedFileCount = 1;  // the decode run has loaded the file
  struct Case {
    const char* kind;
    const char* release;
    const char* mask;
    QString question;
    QStringList loaded;
    const char* workspaceRelease;
  } cases[] = {
      {"TAP",
       "3.11",
       "CD*;TD*",
       "TAP v3.12 files are currently opened.\nThe current version will be closed before loading "
       "the selected "
       "TAP v3.11  files ?",
       {"CDAAAAABBBBB00002"},
       "3.11"},
      {"RAP",
       "1.5",
       "RC*;RD*",
       "TAP v3.11 files are currently opened.\nThe current version will be closed before loading "
       "the selected "
       "RAP v1.5  files ?",
       {"RCAAAAABBBBB00003"},
       "3.12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    if (dialog->CbFileType->currentText() != c.kind) {
      dialog->CbFileType->setCurrentText(c.kind);
      dialog->CbFileTypeSelect();
    }
    dialog->CbVersion->setCurrentText(c.release);
    dialog->displayFileSelection(c.mask);
    questions.clear();
    const int pressesBefore = decodePresses;
    dialog->BtnLoadAllClick(false);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], c.question);
    EXPECT_EQ(release, c.workspaceRelease);
    EXPECT_EQ(runNames(), c.loaded);  // loaded by this press
    EXPECT_EQ(decodePresses, pressesBefore + 1);
  }
}

// Another release when no file is open (the earlier press's files failed
// and gave their IDs back, or were a conversion's): nothing to close, so
// nothing is asked, and the press loads the files of the release chosen.
TEST_F(LoadFileTest, AnotherReleaseWithNoFileOpenAsksNothing) {
  make("CDAAAAABBBBB00001", 12);
  make("CDAAAAABBBBB00002", 11);
  loadAll();
  ASSERT_EQ(runNames(), QStringList({"CDAAAAABBBBB00001"}));
  freeFileSlot(session, 1);  // its run failed
  dialog->CbVersion->setCurrentText("3.11");
  questions.clear();
  dialog->BtnLoadAllClick(false);
  EXPECT_TRUE(questions.isEmpty()) << questions.join("|").toStdString();
  EXPECT_EQ(runNames(), QStringList({"CDAAAAABBBBB00002"}));
  EXPECT_EQ(release, "3.11");
}

TEST_F(LoadFileTest, SixRecentFoldersNewestFirst) {
  for (int i = 1; i <= 7; ++i) {
    fs::create_directories(in + "/f" + std::to_string(i));
    saveRecentDir(session, QString::fromStdString(in + "/f" + std::to_string(i)));
  }
  saveRecentDir(session, QString::fromStdString(in + "/f7"));  // no second row
  QComboBox folders;
  loadRecentFiles(session, &folders);
  ASSERT_EQ(folders.count(), 6);
  EXPECT_EQ(folders.itemText(0).toStdString(), in + "/f7");
  EXPECT_EQ(folders.itemText(5).toStdString(), in + "/f2");
  const std::string packet = readFile(dataFolder + "/recent.xml");
  EXPECT_NE(packet.find("/f2\""), std::string::npos) << packet;
  EXPECT_EQ(packet.find("/f1\""), std::string::npos) << packet;  // the oldest row is trimmed away
}

// A failure is logged as every form logs it: the label, then the code, the
// program's version and the category.
TEST_F(LoadFileTest, BrokenRecentListIsLoggedWithVersionAndCategory) {
  const std::string savedVersion = UShared::VersionText;
  UShared::VersionText = "9.8.7";
  writeFile(dataFolder + "/recent.xml", "not a data packet");
  QComboBox folders;
  loadRecentFiles(session, &folders);
  UShared::VersionText = savedVersion;
  const std::string log = readFile(UShared::MsgLogPath());
  const size_t at = log.find(" ULoadFile.loadRecentFiles ");
  ASSERT_NE(at, std::string::npos) << log;
  const std::string rest = log.substr(at, log.find('\n', at) - at);
  EXPECT_EQ(rest, " ULoadFile.loadRecentFiles 0 9.8.7 Standard");
}

// A "recent.xml" that cannot be read starts the list again from the seed in
// the data folder's sample folder, or empty where there is none: the folder
// the dialog is closed on is listed at its next showing, newest first. Enter
// in the folder box takes the typed folder and loads nothing.
TEST_F(LoadFileTest, DamagedRecentListStartsAgainFromTheSeed) {
  const QString chosen = QString::fromStdString(in + "/chosen");
  const QString seeded = QString::fromStdString(in + "/seeded");
  fs::create_directories(chosen.toStdString());
  fs::create_directories(seeded.toStdString());
  const std::string seed = dataFolder + "/sample/recent.xml";
  struct Case {
    bool withSeed;
    QStringList listed;
  } cases[] = {{false, {chosen}}, {true, {chosen, seeded}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withSeed ? "a seed" : "no seed");
    qv::ClientDataSet& recent = session.DMTAP->Recent;
    recent.close();
    fs::remove(seed);
    if (c.withSeed) {
      fs::create_directories(dataFolder + "/sample");
      UDMTAP::DefineDataSetStructure(session, recent);
      recent.append();
      recent.fieldByName("ApplicTag").setAsString("TAP");
      recent.fieldByName("Type").setAsString("RECENTDIR");
      recent.fieldByName("RecentStr").setAsString(seeded.toStdString());
      recent.post();
      recent.saveToFile(seed);
      recent.close();
    }
    writeFile(dataFolder + "/recent.xml", "not a data packet");

    dialog = std::make_unique<TFLoadFile>(session, nullptr);
    dialog->show();
    QLineEdit* typed = dialog->CBDirName->lineEdit();
    typed->setFocus();
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typed, chosen);
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(dialog->folder(), chosen);
    EXPECT_TRUE(dialog->isVisible()) << "Enter in the folder box loads nothing";
    EXPECT_EQ(decodePresses, 0);
    QTest::mouseClick(dialog->BtnClose, Qt::LeftButton);
    ASSERT_FALSE(dialog->isVisible());

    TFLoadFile again(session, nullptr);
    again.show();
    QStringList listed;
    for (int i = 0; i < again.CBDirName->count(); ++i) listed << again.CBDirName->itemText(i);
    EXPECT_EQ(listed, c.listed);
    again.reject();
  }
}

// Roaming file names carry no extension: other names are listed only when
// the mask asks for their extension.
TEST_F(LoadFileTest, NamesWithAnExtensionOnlyWhenTheMaskNamesIt) {
  make("CDAAAAABBBBB00001", 12);
  make("tap_sample.ber", 12);
  writeFile(in + "/CDAAAAABBBBB00001.xml", "<DataInterChange/>");
  writeFile(in + "/CDAAAAABBBBB00001.hex.xml", "<DataInterChange/>");
  dialog->show();
  dialog->setFolder(QString::fromStdString(in));
  struct Case {
    const char* mask;
    QStringList listed;
  } cases[] = {
      {"CD*;TD*", {"CDAAAAABBBBB00001"}},
      {"CD*", {"CDAAAAABBBBB00001"}},
      {"*.ber", {"tap_sample.ber"}},
      {"CD*;*.ber", {"CDAAAAABBBBB00001", "tap_sample.ber"}},
      {"*", {"CDAAAAABBBBB00001"}},
      {"CD*.xml", {"CDAAAAABBBBB00001.hex.xml", "CDAAAAABBBBB00001.xml"}},
  };
  for (const Case& c : cases) {
    dialog->displayFileSelection(c.mask);
    QStringList listed;
    for (int i = 0; i < dialog->SelectedFileList->count(); ++i)
      listed << dialog->SelectedFileList->item(i)->text();
    listed.sort();
    EXPECT_EQ(listed, c.listed) << c.mask << ": " << listed.join(",").toStdString();
  }
  dialog->displayFileSelection("*.ber");
  dialog->CbVersion->setCurrentText("3.12");
  dialog->BtnLoadAllClick(false);
  EXPECT_EQ(runNames(), QStringList({"tap_sample.ber"}));
}

// The folder, the mask and the template survive in the general parameters,
// and the next start opens the dialog where the user left it.
TEST_F(LoadFileTest, FolderMaskAndTemplateAreKeptForTheNextStart) {
  fs::create_directories(in + "/sub");
  keptFolder = in + "/sub";
  keptMask = "TD*";
  dialog->show();
  EXPECT_EQ(dialog->folder().toStdString(), in + "/sub");
  EXPECT_EQ(dialog->CBFilter->currentText(), "TD*");
  EXPECT_EQ(keptTemplate, "CEDTPLTAP3");
  EXPECT_FALSE(waitBox) << "nothing runs while the user picks files";
  dialog->setFolder(QString::fromStdString(in));
  dialog->displayFileSelection("CD*");
  EXPECT_EQ(keptFolder, in);
  EXPECT_EQ(keptMask, "CD*");
  dialog->reject();
  EXPECT_FALSE(waitBox);  // a plain close takes the main window's wait box away
}

TEST_F(LoadFileTest, APressWithNothingToLoadShowsTheGeneralMessages) {
  make("CDAAAAABBBBB00001", 11);
  loadAll();
  EXPECT_TRUE(runNames().isEmpty());
  EXPECT_EQ(generalPageShown, 1);
  EXPECT_EQ(decodePresses, 0);
  EXPECT_TRUE(dialog->isVisible());
}

// "Please wait..." shows only while a run goes on: not while files are
// picked, not after a press that started nothing and the dialog's Close;
// from the press that starts a run, on.
TEST_F(LoadFileTest, TheWaitBoxShowsOnlyForARun) {
  make("CDAAAAABBBBB00001", 11);
  dialog->show();
  dialog->setFolder(QString::fromStdString(in));
  dialog->CbVersion->setCurrentText("3.12");
  dialog->displayFileSelection("CD*");
  EXPECT_FALSE(waitBox);
  QTest::mouseClick(dialog->BtnLoadAll, Qt::LeftButton);  // a 3.11 file: nothing to load
  EXPECT_EQ(decodePresses, 0);
  QTest::mouseClick(dialog->BtnClose, Qt::LeftButton);
  EXPECT_FALSE(waitBox);

  make("CDAAAAABBBBB00002", 12);
  dialog->show();
  dialog->displayFileSelection("CD*");
  EXPECT_FALSE(waitBox);
  QTest::mouseClick(dialog->BtnLoadAll, Qt::LeftButton);
  EXPECT_EQ(decodePresses, 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(waitBox) << "the run's end takes it away";
}

// Picking files to convert: the wizard's source release, files already
// converted left out, the others take IDs and go to the wizard's file map.
TEST_F(LoadFileTest, ConversionModeHandsTheFilesToTheConversionWizard) {
  make("CDAAAAABBBBB00001", 12);
  make("CDAAAAABBBBB00002", 12);
  const std::string output = dataFolder + "/out";
  fs::create_directories(output);
  writeFile(output + "/CDAAAAABBBBB00001.conv", "converted");
  ClientDataSet& map = session.DMTAP->FileConversionMap;
  UDMTAP::DefineDataSetStructure(session, map);
  map.append();
  map.fieldByName("SrcFilename").setAsString("CDAAAAABBBBB00001");
  map.fieldByName("DestFilename").setAsString("CDAAAAABBBBB00001.conv");
  map.post();
  QStringList handed;
  struct Wizard : ConversionRequester {
    std::string output;
    QStringList& handed;
    Wizard(std::string output, QStringList& handed) : output(std::move(output)), handed(handed) {}
    std::string conversionFileType() override { return "TAP"; }
    std::string conversionRelease() override { return "3.12"; }
    std::string conversionOutputFolder() override { return output; }
    void showFileMapPage(const QStringList& chosen) override { handed = chosen; }
  } wizard(output, handed);
  dialog->setConversionRequester(&wizard);
  dialog->lgOpenedFor = "CONVERSION";
  dialog->setFolder(QString::fromStdString(in));
  dialog->show();
  EXPECT_EQ(dialog->CBFilter->currentText(), "CD*;TD*");
  EXPECT_EQ(dialog->CbVersion->currentText(), "3.12");
  dialog->BtnLoadAllClick(false);
  QApplication::processEvents();
  EXPECT_EQ(handed, QStringList({"1;CDAAAAABBBBB00002;3.12"}));
  EXPECT_EQ(slotFileName(session, 1), "CDAAAAABBBBB00002");
  EXPECT_EQ(decodePresses, 0);  // converting decodes through the converter, not the decode button
  EXPECT_EQ(release, "3.12");
}

TEST(BatchLineNames, PlainRoamingNamesOnly) {
  EXPECT_TRUE(nameFitsBatchLine("CDAAAAABBBBB00001"));
  for (const char* bad : {"", "CD A", "CD&x", "CD\"x", "a/b", "..", "CD%PATH%"})
    EXPECT_FALSE(nameFitsBatchLine(bad)) << bad;
}

// A release this build cannot decode is refused at the press with its cause,
// before anything is closed or started; the releases whose tools decode go on.
TEST_F(LoadFileTest, ReleaseWithoutADecodingToolIsRefusedAtThePress) {
  make("CDAAAAABBBBB00001", 12);
  struct Case {
    const char *release, *question;
  } cases[] = {
      {"2.2", "TAP 2.2 files cannot be loaded: no codec tool decodes TAP 2.2 files."},
  };
  dialog->show();
  dialog->setFolder(QString::fromStdString(in));
  for (const Case& c : cases) {
    questions.clear();
    dialog->CbVersion->setCurrentText(c.release);
    dialog->displayFileSelection("CD*");
    dialog->BtnLoadAll->click();
    QApplication::processEvents();
    EXPECT_EQ(questions, QStringList{c.question}) << c.release;
    EXPECT_EQ(decodePresses, 0) << c.release;
    EXPECT_TRUE(runNames().isEmpty()) << c.release;
    EXPECT_TRUE(dialog->isVisible()) << c.release;
    EXPECT_FALSE(dialog->LbWait->text().contains("Please wait")) << c.release;
  }
  for (const char* decoding : {"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1"}) {
    questions.clear();
    dialog->CbVersion->setCurrentText(decoding);
    dialog->BtnLoadAllClick(false);
    for (const QString& q : questions) EXPECT_FALSE(q.contains("cannot be loaded")) << decoding;
  }
  EXPECT_EQ(runNames(), QStringList{"CDAAAAABBBBB00001"});
}

// Enter in the mask applies the mask and in the folder field takes the typed
// folder; neither loads anything, and typing moves nowhere on the way. Esc
// closes the dialog.
TEST_F(LoadFileTest, EnterAppliesTheMaskOrTheFolderAndLoadsNothing) {
  make("CDAAAAABBBBB00001", 12);
  make("TDAAAAABBBBB00002", 12);
  fs::create_directories(in + "/sub");
  dialog->show();
  dialog->setFolder(QString::fromStdString(in));
  dialog->displayFileSelection("CD*;TD*");
  ASSERT_EQ(dialog->SelectedFileList->count(), 2);

  dialog->CBFilter->lineEdit()->selectAll();
  QTest::keyClicks(dialog->CBFilter->lineEdit(), "TD*");
  QTest::keyClick(dialog->CBFilter->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(dialog->SelectedFileList->count(), 1);
  EXPECT_EQ(decodePresses, 0);
  EXPECT_TRUE(runNames().isEmpty());
  EXPECT_TRUE(dialog->isVisible());

  dialog->CBDirName->lineEdit()->selectAll();
  QTest::keyClicks(dialog->CBDirName->lineEdit(), QString::fromStdString(in + "/sub"));
  EXPECT_EQ(dialog->folder().toStdString(), in) << "typing moves nowhere";
  QTest::keyClick(dialog->CBDirName->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(dialog->folder().toStdString(), in + "/sub");
  EXPECT_EQ(decodePresses, 0);
  EXPECT_TRUE(dialog->isVisible());

  // A folder typed and left with Tab is taken too: its files are listed.
  const std::string other = dataFolder + "/other";
  fs::create_directories(other);
  fs::copy_file(in + "/TDAAAAABBBBB00002", other + "/TDAAAAABBBBB00002");
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  dialog->CBDirName->lineEdit()->setFocus();
  dialog->CBDirName->lineEdit()->selectAll();
  QTest::keyClicks(dialog->CBDirName->lineEdit(), QString::fromStdString(other));
  QTest::keyClick(dialog->CBDirName->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(dialog->folder().toStdString(), other);
  EXPECT_EQ(dialog->SelectedFileList->count(), 1) << "the folder's file of the mask";
  EXPECT_EQ(decodePresses, 0);

  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace qv::wb::test
