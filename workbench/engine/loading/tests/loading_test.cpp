// Ready test and load of decoded files, error packets, run follow-up.
#include "workbench/engine/loading/loading.hpp"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "platform/regularfile.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"

namespace qv::wb::test {
namespace {

// The window's own wait for a tool's output: counted, not waited.
struct WaitCountingView : RecordingView {
  int& waits;
  explicit WaitCountingView(int& counter) : waits(counter) {}
  bool waitForOutput(double) override {
    ++waits;
    return true;
  }
};

class LoadingTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    view = std::make_unique<WaitCountingView>(waits);
    registerFile(1, "CDAAAAABBBBB00001");
  }
  void TearDown() override {
    view.reset();
    ResultsTest::TearDown();
  }
  int messageCount(const std::string& part) {
    int n = 0;
    ClientDataSet& list = session.DMTAP->MsgList;
    list.setFiltered(false);
    for (list.first(); !list.eof(); list.next())
      if (list.fieldByName("Messages").asString().find(part) != std::string::npos) ++n;
    return n;
  }
  int waits = 0;
  std::unique_ptr<WaitCountingView> view;
  const std::string name = "CDAAAAABBBBB00001";
};

// Which outputs exist, and whether the file loads, with how many waits.
struct ReadyCase {
  const char* title;
  bool page, dump, doc;
  const char* listResult;  // nullptr: no decode list
  bool loads;
  int waits;
};

TEST_F(LoadingTest, ReadyTestFollowsTheOutputsThatExist) {
  const ReadyCase cases[] = {
      {"nothing yet", false, false, false, nullptr, false, 0},
      {"dump only: tool at work", false, true, false, "", false, 2},
      {"page without document", true, true, false, "", false, 2},
      {"page and document", true, true, true, "", true, 0},
      {"no call events, run finished", false, true, true, "decoded", true, 0},
      {"no call events, run not finished", false, true, true, "", false, 2},
  };
  for (const ReadyCase& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove_all(ws);
    std::filesystem::create_directories(ws);
    session.BERXMLFiles.assign(10, nullptr);
    session.values.LoadedFileCount = 0;
    waits = 0;
    if (c.page) writeFile(ws + name + "_CED_1.xml", packetXml({{"cedId", "i4", "0"}}, {}));
    if (c.dump) writeFile(ws + name + ".hex.xml", "<DataInterChange/>");
    if (c.doc) writeDecoded(name, smallDecodedTap(0));
    if (c.listResult) writeDecodeList(1, c.listResult);
    EXPECT_EQ(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"),
              c.loads);
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(UShared::fileDocument(session, 1) != nullptr, c.loads);
    if (c.loads) {
      EXPECT_EQ(UShared::getLoadedFilesStatus(session, 1), 30);
      EXPECT_EQ(session.values.LoadedFileCount, 1);
    }
  }
}

TEST_F(LoadingTest, NotificationLoadsAndIsCounted) {
  session.results.StartedFileCount = 1;
  writeFile(ws + name + ".hex.xml", "<DataInterChange/>");
  writeDecoded(name, decodedNotification());
  writeErrorPackets(name, 1, 0, 0, 0);
  writeDecodeList(1, "decoded");
  session.fileLists.decodeRun = {{"1", name, name}};
  session.values.DecodeRunActive = true;
  EXPECT_EQ(UUtils::LoadDecodedBERFilesList(session, "ON"), "ON");
  EXPECT_TRUE(UShared::fileDocument(session, 1));
  EXPECT_FALSE(session.values.DecodeRunActive);
  EXPECT_EQ(messageCount("Data loading completed."), 1);
}

// A decode run draws the file's tree and first page once, before it reads
// the file's error list (a large file's runs to hundreds of thousands of
// rows); the run ends once the list is read and shown.
TEST_F(LoadingTest, DecodeRunDrawsTheFileBeforeItReadsItsErrorList) {
  struct OrderView : WaitCountingView {
    explicit OrderView(int& counter) : WaitCountingView(counter) {
      hear(&SessionEvents::drawTree, [this] {
        order.push_back(UShared::fileErrorDataset(session, 1) ? "drawn with the errors" : "drawn");
      });
      hear(&SessionEvents::errorListLoaded, [this](int fileID) {
        ClientDataSet* errors = UShared::fileErrorDataset(session, fileID);
        order.push_back("list of " + std::to_string(fileID) + ": " +
                        (errors ? std::to_string(errors->recordCount()) : "none") +
                        (session.values.DecodeRunActive ? ", run going" : ", run over"));
      });
    }
    std::vector<std::string> order;
  };
  view.reset();
  OrderView ordered(waits);
  session.results.StartedFileCount = 1;
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 2, 0, 0,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "7"}, {"Field", "sender"}},
                     {{"FileID", "1"}, {"SeqNo", "2"}, {"CEDID", "8"}, {"Field", "recipient"}}});
  writeDecodeList(1, "decoded");
  session.fileLists.decodeRun = {{"1", name, name}};
  session.values.DecodeRunActive = true;
  session.values.RefreshWanted = true;
  session.values.CurrentFileName = name;
  EXPECT_EQ(UUtils::LoadDecodedBERFilesList(session, "ON"), "ON");
  EXPECT_EQ(ordered.order, (std::vector<std::string>{"drawn", "list of 1: 2, run going"}));
  EXPECT_EQ(session.results.ErrorFilterStartCEDID, 7);
  EXPECT_EQ(session.DMTAP->BERFilesErrorsCount.recordCount(), 1);
  EXPECT_FALSE(session.results.DeferErrorLists);
  EXPECT_TRUE(session.results.PendingErrorLists.empty());
  EXPECT_FALSE(session.values.DecodeRunActive);
}

TEST_F(LoadingTest, HeldDocumentAnswersAtOnceExceptForUpdate) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  XmlDocumentPtr first = UShared::fileDocument(session, 1);
  std::filesystem::remove(ws + name + ".xml");
  writeDecoded(name, decodedNotification());
  EXPECT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "RELOAD"));
  EXPECT_EQ(UShared::fileDocument(session, 1), first);
  EXPECT_TRUE(UShared::loadOneBERFileToMemory(session, "UPDATE", 1, name, "RELOAD"));
  EXPECT_NE(UShared::fileDocument(session, 1), first);
  EXPECT_EQ(UShared::fileDocument(session, 1)->documentElement().firstChild().nodeName(),
            "notification");
  EXPECT_EQ(session.values.LoadedFileCount, 1);
}

TEST_F(LoadingTest, BrokenDocumentIsReportedOnce) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, "<DataInterChange><transferBatch></DataInterChange>");
  EXPECT_FALSE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  EXPECT_FALSE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  EXPECT_EQ(messageCount("Loading failed on: " + name), 1);
  EXPECT_EQ(UShared::getLoadedFilesStatus(session, 1), 0);
}

TEST_F(LoadingTest, ErrorPacketsGiveDatasetAndCounts) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 0, 0, 0,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "7"}, {"Field", "sender"}}});
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  ASSERT_NE(UShared::fileErrorDataset(session, 1), nullptr);
  EXPECT_EQ(UShared::fileErrorDataset(session, 1)->recordCount(), 1);
  EXPECT_EQ(session.DMTAP->BERFilesErrorsCount.recordCount(), 0) << "counts 0, 0, 0 add no row";
  EXPECT_EQ(session.results.ErrorFilterStartCEDID, 7);

  writeErrorPackets(name, 1, 2, 0, 5);
  UShared::SaveValidationErrorsPerFile(session, 1, name);
  ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
  ASSERT_EQ(counts.recordCount(), 1);
  counts.first();
  EXPECT_EQ(counts.fieldByName("Fatal").asInteger(), 2);
  EXPECT_EQ(counts.fieldByName("Warning").asInteger(), 5);
  EXPECT_EQ(counts.fieldByName("Filename").asString(), name);
}

// The views hold the error dataset of the displayed file while a reload
// keeps the event loop running: a reload fills that same dataset again.
TEST_F(LoadingTest, ReloadedErrorsFillTheDatasetTheViewsHold) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 0, 0, 1,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "-1"}, {"Field", "sender"}}});
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  ClientDataSet* shown = UShared::fileErrorDataset(session, 1);
  ASSERT_NE(shown, nullptr);
  shown->setFilter("Field = 'recipient'");
  shown->setFiltered(true);
  ASSERT_EQ(shown->recordCount(), 0);

  writeErrorPackets(name, 1, 0, 0, 2,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "-1"}, {"Field", "sender"}},
                     {{"FileID", "1"}, {"SeqNo", "2"}, {"CEDID", "-1"}, {"Field", "recipient"}}});
  UShared::SaveValidationErrorsPerFile(session, 1, name);
  EXPECT_EQ(UShared::fileErrorDataset(session, 1), shown);
  EXPECT_FALSE(shown->filtered()) << "a reload gives the rows unfiltered, as a first load does";
  EXPECT_EQ(shown->recordCount(), 2);

  writeFile(ws + name + "_ERR.xml", "<DATAPACKET><METADATA>");  // cut short
  UShared::SaveValidationErrorsPerFile(session, 1, name);
  EXPECT_EQ(UShared::fileErrorDataset(session, 1), shown);
  EXPECT_EQ(shown->recordCount(), 2) << "an unreadable packet leaves the rows there were";
}

// A validation's reload keeps the rows a file has when its new list has the
// bytes they were read from (a large file's list runs to hundreds of MB), and
// reads a list that differs in any byte, of the same size too.
TEST_F(LoadingTest, ReloadReadsAListAgainOnlyWhenItsBytesDiffer) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  auto writeList = [&](const std::string& field) {
    writeErrorPackets(name, 1, 0, 0, 1,
                      {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "-1"}, {"Field", field}}});
  };
  writeList("sender");
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  ClientDataSet* shown = UShared::fileErrorDataset(session, 1);
  ASSERT_NE(shown, nullptr);
  auto fieldShown = [&] {
    shown->first();
    return shown->fieldByName("Field").asString();
  };
  struct Case {
    const char* title;
    const char* field;
  } cases[] = {{"the same bytes", "sender"}, {"one byte other", "sendor"}, {"longer", "recipient"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    shown->setFilter("Field = 'none'");
    shown->setFiltered(true);
    writeList(c.field);
    UShared::SaveValidationErrorsPerFile(session, 1, name);
    EXPECT_EQ(UShared::fileErrorDataset(session, 1), shown);
    EXPECT_FALSE(shown->filtered()) << "a reload gives the rows unfiltered, as a first load does";
    EXPECT_EQ(shown->recordCount(), 1);
    EXPECT_EQ(fieldShown(), c.field);
  }
}

TEST_F(LoadingTest, StaleDocumentIsDroppedAndLoadedAgain) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  int fileID = 0;
  EXPECT_TRUE(UShared::isBERFiloaded(session, name, fileID));
  EXPECT_EQ(fileID, 1);
  setFileRewritten(session, 1, true);
  EXPECT_FALSE(UShared::isBERFiloaded(session, name, fileID));
  EXPECT_EQ(UShared::fileDocument(session, 1), nullptr);
  EXPECT_FALSE(fileRewritten(session, 1));
  EXPECT_TRUE(UShared::isBERFiloaded(session, name, fileID));
  EXPECT_FALSE(UShared::isBERFiloaded(session, "unknown", fileID));
}

TEST_F(LoadingTest, PollWithoutStartedFilesAnnouncesTheEnd) {
  session.values.DecodeRunActive = true;
  session.results.PreviousLoadedCount = -1;
  EXPECT_EQ(UUtils::LoadDecodedBERFilesList(session, "ON"), "ON");
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(messageCount("Data loading completed."), 1);
  NotifyActionEnd(session, "ON", "DECODE");
  EXPECT_EQ(messageCount("Data loading completed."), 1) << "announced once";
}

TEST_F(LoadingTest, ValidationReloadWaitsForTheNewResults) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 1, 0, 0);
  writeDecodeList(1, "decoded");
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  // The run starts the file's tool on the workspace: its batch file tells how.
  std::vector<std::string> batches;
  setBatchStarter([&](const std::string& path) {
    batches.push_back(path);
    return true;
  });
  session.values.loadFileKind = FileKind::Tap;
  session.values.loadRelease = "3.12";
  addValidationFile(session, 1, name);
  ASSERT_TRUE(UShared::doValidation(session, validationRunFiles(session), false));
  setBatchStarter({});
  ASSERT_EQ(batches, std::vector<std::string>{ws + "loadn1.bat"});
  const std::string batch = readFile(batches[0]);
  EXPECT_NE(batch.find(" -V "), std::string::npos) << "validate: " << batch;
  EXPECT_NE(batch.find(" -O "), std::string::npos) << "forced: " << batch;
  EXPECT_NE(batch.find("SPATH=\"" + ws.substr(0, ws.size() - 1) + "\""), std::string::npos)
      << batch;
  EXPECT_FALSE(qv::isRegularFile(ws + name + "_ERR.xml"));
  EXPECT_EQ(UShared::decodeListResult(session, 1), "");

  session.values.ValidationRunActive = true;
  UUtils::LoadValidatedFileList(session);  // the old document alone is no result
  EXPECT_FALSE(session.fileLists.validationRun[0].reloaded);
  EXPECT_TRUE(session.values.ValidationRunActive);

  writeErrorPackets(name, 1, 0, 3, 0);
  writeDecodeList(1, "validated");
  UUtils::LoadValidatedFileList(session);
  EXPECT_TRUE(session.fileLists.validationRun[0].reloaded);
  EXPECT_FALSE(session.values.ValidationRunActive);
  session.DMTAP->BERFilesErrorsCount.first();
  EXPECT_EQ(session.DMTAP->BERFilesErrorsCount.fieldByName("Severe").asInteger(), 3);
  NotifyActionEnd(session, "DONE", "VALIDATE");
  EXPECT_EQ(messageCount("Validation completed."), 1);
}

TEST_F(LoadingTest, RapValidationNeedsNoErrorList) {
  session.values.CurrentFileType = FileKind::Rap;
  writeDecoded(name, "<RapDataInterChange><acknowledgement cond=\"M\"/></RapDataInterChange>");
  writeDecodeList(1, "");
  EXPECT_FALSE(UShared::reloadModifiedFile(session, "VALIDATE", name, 1, false, false));
  EXPECT_EQ(waits, 2);
  writeDecodeList(1, "validated");
  EXPECT_TRUE(UShared::reloadModifiedFile(session, "VALIDATE", name, 1, false, false));
  session.values.CurrentFileType = FileKind::Tap;
}

TEST_F(LoadingTest, LoadedCountShownOnlyUpToTotal) {
  UShared::showLoadedFileCount(session, "DECODE", 3, 2);
  EXPECT_EQ(view->argsOf("showLoadedCount"), std::vector<std::string>{});
  UShared::showLoadedFileCount(session, "DECODE", 2, 2);
  EXPECT_EQ(view->argsOf("showLoadedCount"), std::vector<std::string>{"2/2"});
  EXPECT_EQ(UShared::getLoadedFilesStatus(session, 9), 10);
}

TEST_F(LoadingTest, ClosedFileIsForgotten) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 1, 0, 0);
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  UUtils::removeFileDocRef(session, 1);
  EXPECT_EQ(UShared::fileDocument(session, 1), nullptr);
  EXPECT_EQ(UShared::fileErrorDataset(session, 1), nullptr);
  EXPECT_EQ(fileSlot(session, 1)->fileId, FileSlot::kFree);
  EXPECT_EQ(session.DMTAP->BERFilesErrorsCount.recordCount(), 0);
}

TEST(ResultsWaitTest, WaitKeepsTheEventLoopRunning) {
  setResultsWaitFactor(1);
  bool fired = false;
  QTimer::singleShot(10, [&] { fired = true; });
  waitKeepingEventsAlive(200);
  EXPECT_TRUE(fired);
  setResultsWaitFactor(0);
  EXPECT_EQ(outputWaitLength(25000), 60000);
  EXPECT_EQ(outputWaitLength(10000), 30000);
  EXPECT_EQ(outputWaitLength(5000), 15000);
  EXPECT_EQ(outputWaitLength(10), 5000);
}

}  // namespace
}  // namespace qv::wb::test
