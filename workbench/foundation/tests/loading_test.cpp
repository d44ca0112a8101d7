// Ready test and load of decoded files, error packets, run follow-up.
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "platform/regularfile.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/file_lists.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/results_state.hpp"
#include "workbench/foundation/tests/recording_view.hpp"
#include "workbench/foundation/tests/results_fixture.hpp"
#include "workbench/foundation/tool_starts.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_loading.hpp"

namespace qv::wb::test {
namespace {

// The window's own wait for a tool's output: counted, not waited.
struct WaitCountingView : RecordingView {
  // Refers to the fixture's counter, so a test can set it back to 0 between cases and a view that
  // takes this one's place counts on in the same variable.
  int& waits;
  explicit WaitCountingView(int& counter) : waits(counter) {}
  bool waitForOutput(double) override {
    ++waits;
    return true;
  }
};

// Gives each test a registered file 1 and a view that counts waits instead of making them. A test
// then writes the tool outputs it needs into the workspace and calls the load routines directly,
// so the outputs on disk decide the result.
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
  // Counts the messages that contain the text. The filter goes off first so that hidden rows count
  // too; the list stays unfiltered afterwards, with its cursor at the end.
  int messageCount(const std::string& part) {
    int n = 0;
    ClientDataSet& list = DMTAP->MsgList;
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
  // An empty string still writes a decode list, one whose result is empty; that is how a run that
  // has not finished looks here.
  const char* listResult;  // nullptr: no decode list
  bool loads;
  int waits;
};

// Two combinations load: a call-event page with the document, or a document without a page once
// the decode list says "decoded". With some output but not enough, the load waits twice and then
// gives up; with no output at all it gives up without waiting.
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
    // Each case starts from an empty workspace, so outputs of the case before cannot make this one
    // load.
    std::filesystem::remove_all(ws);
    std::filesystem::create_directories(ws);
    // The held documents go as well: a document still in memory would answer the load at once,
    // whatever is on disk.
    UShared::BERXMLFiles.assign(10, nullptr);
    programValues().LoadedFileCount = 0;
    waits = 0;
    if (c.page) writeFile(ws + name + "_CED_1.xml", packetXml({{"cedId", "i4", "0"}}, {}));
    if (c.dump) writeFile(ws + name + ".hex.xml", "<DataInterChange/>");
    if (c.doc) writeDecoded(name, smallDecodedTap(0));
    if (c.listResult) writeDecodeList(1, c.listResult);
    EXPECT_EQ(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"), c.loads);
    EXPECT_EQ(waits, c.waits);
    // The document has to be held exactly when the load succeeds, so a failed load may leave
    // nothing behind.
    EXPECT_EQ(UShared::fileDocument(1) != nullptr, c.loads);
    if (c.loads) {
      EXPECT_EQ(UShared::getLoadedFilesStatus(1), 30);
      EXPECT_EQ(programValues().LoadedFileCount, 1);
    }
  }
}

// No call-event page is written here, so the load rests on the document and the "decoded" result.
// One file was started and one gets loaded, which lets a single poll end the run and announce it.
TEST_F(LoadingTest, NotificationLoadsAndIsCounted) {
  resultsState().StartedFileCount = 1;
  writeFile(ws + name + ".hex.xml", "<DataInterChange/>");
  writeDecoded(name, decodedNotification());
  writeErrorPackets(name, 1, 0, 0, 0);
  writeDecodeList(1, "decoded");
  fileLists().decodeRun = {{"1", name, name}};
  programValues().DecodeRunActive = true;
  EXPECT_EQ(UUtils::LoadDecodedBERFilesList("ON"), "ON");
  EXPECT_TRUE(UShared::fileDocument(1));
  EXPECT_FALSE(programValues().DecodeRunActive);
  EXPECT_EQ(messageCount("Data loading completed."), 1);
}

// A decode run draws the file's tree and first page once, before it reads
// the file's error list (a large file's runs to hundreds of thousands of
// rows); the run ends once the list is read and shown.
TEST_F(LoadingTest, DecodeRunDrawsTheFileBeforeItReadsItsErrorList) {
  // Records the order of the two display calls along with the state at each: whether the error
  // dataset was there when the tree was drawn, and whether the run was still active when the list
  // arrived.
  struct OrderView : WaitCountingView {
    using WaitCountingView::WaitCountingView;
    std::vector<std::string> order;
    void drawTree() override {
      // Asks for the dataset at the moment of drawing; had the list been read by then, the other
      // text would break the comparison below.
      order.push_back(UShared::fileErrorDataset(1) ? "drawn with the errors" : "drawn");
    }
    void errorListLoaded(int fileID) override {
      ClientDataSet* errors = UShared::fileErrorDataset(fileID);
      order.push_back("list of " + std::to_string(fileID) + ": " +
                      (errors ? std::to_string(errors->recordCount()) : "none") +
                      (programValues().DecodeRunActive ? ", run going" : ", run over"));
    }
  };
  // The fixture's view goes first, which leaves the ordering view as the one in use; it takes over
  // the same wait counter.
  view.reset();
  OrderView ordered(waits);
  resultsState().StartedFileCount = 1;
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 2, 0, 0,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "7"}, {"Field", "sender"}},
                     {{"FileID", "1"}, {"SeqNo", "2"}, {"CEDID", "8"}, {"Field", "recipient"}}});
  writeDecodeList(1, "decoded");
  fileLists().decodeRun = {{"1", name, name}};
  programValues().DecodeRunActive = true;
  // The poll is to draw for the displayed file, so a refresh is asked for and this file is named
  // as the current one.
  programValues().RefreshWanted = true;
  programValues().CurrentFileName = name;
  EXPECT_EQ(UUtils::LoadDecodedBERFilesList("ON"), "ON");
  // Two entries in all: one drawing without errors, then the list with its 2 rows while the run
  // was still active. A second drawing would add an entry and fail here.
  EXPECT_EQ(ordered.order, (std::vector<std::string>{"drawn", "list of 1: 2, run going"}));
  // The error rows carry call events 7 and 8; the filter starts from the first row's.
  EXPECT_EQ(resultsState().ErrorFilterStartCEDID, 7);
  EXPECT_EQ(DMTAP->BERFilesErrorsCount.recordCount(), 1);
  EXPECT_FALSE(resultsState().DeferErrorLists);
  EXPECT_TRUE(resultsState().PendingErrorLists.empty());
  EXPECT_FALSE(programValues().DecodeRunActive);
}

// The file on disk is replaced while its document is held. A "DECODE" load still answers with the
// old document, even under "RELOAD"; "UPDATE" reads the new one and puts it in its place.
TEST_F(LoadingTest, HeldDocumentAnswersAtOnceExceptForUpdate) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  ASSERT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  XmlDocumentPtr first = UShared::fileDocument(1);
  std::filesystem::remove(ws + name + ".xml");
  writeDecoded(name, decodedNotification());
  EXPECT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "RELOAD"));
  // Compares the pointers, not the content: the very same document object must come back.
  EXPECT_EQ(UShared::fileDocument(1), first);
  EXPECT_TRUE(UShared::loadOneBERFileToMemory("UPDATE", 1, name, "RELOAD"));
  EXPECT_NE(UShared::fileDocument(1), first);
  EXPECT_EQ(UShared::fileDocument(1)->documentElement().firstChild().nodeName(), "notification");
  // The file was loaded twice but is still one loaded file, so the second read must not raise the
  // count.
  EXPECT_EQ(programValues().LoadedFileCount, 1);
}

// The transferBatch element is never closed, so the document cannot be parsed. Both loads fail,
// but the second adds no further message, as a poll that tries again would otherwise fill the
// list. The status stays 0.
TEST_F(LoadingTest, BrokenDocumentIsReportedOnce) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, "<DataInterChange><transferBatch></DataInterChange>");
  EXPECT_FALSE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  EXPECT_FALSE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  EXPECT_EQ(messageCount("Loading failed on: " + name), 1);
  EXPECT_EQ(UShared::getLoadedFilesStatus(1), 0);
}

TEST_F(LoadingTest, ErrorPacketsGiveDatasetAndCounts) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  // The three numbers before the rows are the fatal, severe and warning counts. They are kept
  // apart from the rows, so one error row can stand beside counts of 0, 0, 0.
  writeErrorPackets(name, 1, 0, 0, 0,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "7"}, {"Field", "sender"}}});
  ASSERT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  ASSERT_NE(UShared::fileErrorDataset(1), nullptr);
  EXPECT_EQ(UShared::fileErrorDataset(1)->recordCount(), 1);
  EXPECT_EQ(DMTAP->BERFilesErrorsCount.recordCount(), 0) << "counts 0, 0, 0 add no row";
  EXPECT_EQ(resultsState().ErrorFilterStartCEDID, 7);

  // Rewritten with counts and no rows: 2 fatal and 5 warnings are enough for the file to get its
  // one row in the counts table.
  writeErrorPackets(name, 1, 2, 0, 5);
  UShared::SaveValidationErrorsPerFile(1, name);
  ClientDataSet& counts = DMTAP->BERFilesErrorsCount;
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
  ASSERT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  ClientDataSet* shown = UShared::fileErrorDataset(1);
  ASSERT_NE(shown, nullptr);
  // The only row has "sender" in this field, so the filter hides it. The reload has to lift the
  // filter, or the new rows would stay partly hidden.
  shown->setFilter("Field = 'recipient'");
  shown->setFiltered(true);
  ASSERT_EQ(shown->recordCount(), 0);

  writeErrorPackets(name, 1, 0, 0, 2,
                    {{{"FileID", "1"}, {"SeqNo", "1"}, {"CEDID", "-1"}, {"Field", "sender"}},
                     {{"FileID", "1"}, {"SeqNo", "2"}, {"CEDID", "-1"}, {"Field", "recipient"}}});
  UShared::SaveValidationErrorsPerFile(1, name);
  // The same pointer as before: the dataset is filled again in place, so a view that kept it does
  // not end up with a dangling one.
  EXPECT_EQ(UShared::fileErrorDataset(1), shown);
  EXPECT_FALSE(shown->filtered()) << "a reload gives the rows unfiltered, as a first load does";
  EXPECT_EQ(shown->recordCount(), 2);

  // The packet ends inside its metadata and cannot be read. The 2 rows of the last good read must
  // survive, so the old rows may not be cleared before the new packet proves readable.
  writeFile(ws + name + "_ERR.xml", "<DATAPACKET><METADATA>");  // cut short
  UShared::SaveValidationErrorsPerFile(1, name);
  EXPECT_EQ(UShared::fileErrorDataset(1), shown);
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
  ASSERT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  ClientDataSet* shown = UShared::fileErrorDataset(1);
  ASSERT_NE(shown, nullptr);
  // Goes to the first row before reading, since a reload may leave the cursor elsewhere.
  auto fieldShown = [&] {
    shown->first();
    return shown->fieldByName("Field").asString();
  };
  struct Case {
    const char* title;
    // "sender" and "sendor" have the same length, so a check of the file size alone would take the
    // second list for the first and keep the old row; "recipient" changes the size too.
    const char* field;
  } cases[] = {{"the same bytes", "sender"}, {"one byte other", "sendor"}, {"longer", "recipient"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Matches no row, so the count of 1 below shows that the filter was lifted, also in the case
    // where the bytes are the same and the rows are kept.
    shown->setFilter("Field = 'none'");
    shown->setFiltered(true);
    writeList(c.field);
    UShared::SaveValidationErrorsPerFile(1, name);
    EXPECT_EQ(UShared::fileErrorDataset(1), shown);
    EXPECT_FALSE(shown->filtered()) << "a reload gives the rows unfiltered, as a first load does";
    EXPECT_EQ(shown->recordCount(), 1);
    EXPECT_EQ(fieldShown(), c.field);
  }
}

// Asking whether a file is loaded also acts. The first call finds no document in memory and loads
// it from the workspace. Once the file is marked as rewritten, the next call answers false, drops
// the document and clears the mark, and the call after that loads it afresh.
TEST_F(LoadingTest, StaleDocumentIsDroppedAndLoadedAgain) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  int fileID = 0;
  EXPECT_TRUE(UShared::isBERFiloaded(name, fileID));
  EXPECT_EQ(fileID, 1);
  setFileRewritten(1, true);
  EXPECT_FALSE(UShared::isBERFiloaded(name, fileID));
  EXPECT_EQ(UShared::fileDocument(1), nullptr);
  EXPECT_FALSE(fileRewritten(1));
  EXPECT_TRUE(UShared::isBERFiloaded(name, fileID));
  EXPECT_FALSE(UShared::isBERFiloaded("unknown", fileID));
}

TEST_F(LoadingTest, PollWithoutStartedFilesAnnouncesTheEnd) {
  programValues().DecodeRunActive = true;
  // No loaded count can equal -1, so the poll cannot take this for a state it has already seen.
  resultsState().PreviousLoadedCount = -1;
  EXPECT_EQ(UUtils::LoadDecodedBERFilesList("ON"), "ON");
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(messageCount("Data loading completed."), 1);
  // A second notice of the end, made directly, adds no message: the first one is remembered.
  NotifyActionEnd("ON", "DECODE");
  EXPECT_EQ(messageCount("Data loading completed."), 1) << "announced once";
}

// Starting a validation removes the old error file and empties the result in the decode list. The
// poll can therefore tell new results from old ones, and the file counts as reloaded only once
// both have been written again.
TEST_F(LoadingTest, ValidationReloadWaitsForTheNewResults) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 1, 0, 0);
  writeDecodeList(1, "decoded");
  ASSERT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  // The run starts the file's tool on the workspace: its batch file tells how.
  std::vector<std::string> batches;
  // Records the batch file's path and reports success, so no tool is started and the test can read
  // the batch instead.
  setBatchStarter([&](const std::string& path) {
    batches.push_back(path);
    return true;
  });
  programValues().loadFileKind = "TAP";
  programValues().loadRelease = "3.12";
  addValidationFile(1, name);
  ASSERT_TRUE(UShared::doValidation(validationRunFiles(), false));
  // The starter refers to the local vector, so it is taken out as soon as the run has been
  // started.
  setBatchStarter({});
  ASSERT_EQ(batches, std::vector<std::string>{ws + "loadn1.bat"});
  const std::string batch = readFile(batches[0]);
  EXPECT_NE(batch.find(" -V "), std::string::npos) << "validate: " << batch;
  EXPECT_NE(batch.find(" -O "), std::string::npos) << "forced: " << batch;
  // The workspace name ends in "/", which the batch leaves off in its path setting.
  EXPECT_NE(batch.find("SPATH=\"" + ws.substr(0, ws.size() - 1) + "\""), std::string::npos)
      << batch;
  EXPECT_FALSE(qv::isRegularFile(ws + name + "_ERR.xml"));
  EXPECT_EQ(UShared::decodeListResult(1), "");

  programValues().ValidationRunActive = true;
  UUtils::LoadValidatedFileList();  // the old document alone is no result
  EXPECT_FALSE(fileLists().validationRun[0].reloaded);
  EXPECT_TRUE(programValues().ValidationRunActive);

  // The new packet has 3 severe errors where the old one had 1 fatal, so the count read below can
  // only come from the reload.
  writeErrorPackets(name, 1, 0, 3, 0);
  writeDecodeList(1, "validated");
  UUtils::LoadValidatedFileList();
  EXPECT_TRUE(fileLists().validationRun[0].reloaded);
  EXPECT_FALSE(programValues().ValidationRunActive);
  DMTAP->BERFilesErrorsCount.first();
  EXPECT_EQ(DMTAP->BERFilesErrorsCount.fieldByName("Severe").asInteger(), 3);
  NotifyActionEnd("DONE", "VALIDATE");
  EXPECT_EQ(messageCount("Validation completed."), 1);
}

// No error packet is written at any point. For this file type the result in the decode list
// decides alone: empty, the reload waits twice and answers false; "validated", it succeeds.
TEST_F(LoadingTest, RapValidationNeedsNoErrorList) {
  programValues().CurrentFileType = "RAP";
  writeDecoded(name, "<RapDataInterChange><acknowledgement cond=\"M\"/></RapDataInterChange>");
  writeDecodeList(1, "");
  EXPECT_FALSE(UShared::reloadModifiedFile("VALIDATE", name, 1, false, false));
  EXPECT_EQ(waits, 2);
  writeDecodeList(1, "validated");
  EXPECT_TRUE(UShared::reloadModifiedFile("VALIDATE", name, 1, false, false));
  // The file type is a program-wide value, so it goes back to its default for the tests that
  // follow.
  programValues().CurrentFileType = "TAP";
}

// A count above the total, 3 of 2, is not shown at all; 2 of 2 is still within it and appears as
// "2/2".
TEST_F(LoadingTest, LoadedCountShownOnlyUpToTotal) {
  UShared::showLoadedFileCount("DECODE", 3, 2);
  EXPECT_EQ(view->argsOf("showLoadedCount"), std::vector<std::string>{});
  UShared::showLoadedFileCount("DECODE", 2, 2);
  EXPECT_EQ(view->argsOf("showLoadedCount"), std::vector<std::string>{"2/2"});
  // This test loads no file 9, and its status is 10, against 30 for a loaded file and 0 after a
  // failed load.
  EXPECT_EQ(UShared::getLoadedFilesStatus(9), 10);
}

// Closing a file has to clear every place that knows it: the document, the error dataset, the
// slot, which becomes free for another file, and the row in the counts table.
TEST_F(LoadingTest, ClosedFileIsForgotten) {
  writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
  writeDecoded(name, smallDecodedTap(0));
  writeErrorPackets(name, 1, 1, 0, 0);
  ASSERT_TRUE(UShared::loadOneBERFileToMemory("DECODE", 1, name, "FIRST_TIME_LOAD"));
  UUtils::removeFileDocRef(1);
  EXPECT_EQ(UShared::fileDocument(1), nullptr);
  EXPECT_EQ(UShared::fileErrorDataset(1), nullptr);
  EXPECT_EQ(fileSlot(1)->fileId, FileSlot::kFree);
  EXPECT_EQ(DMTAP->BERFilesErrorsCount.recordCount(), 0);
}

TEST(ResultsWaitTest, WaitKeepsTheEventLoopRunning) {
  // This test runs without the fixture, so it sets real wait lengths itself.
  setResultsWaitFactor(1);
  bool fired = false;
  // Due after 10 ms, well inside the 200 ms wait, but it fires only if events are handled
  // meanwhile; a plain sleep would leave the flag false.
  QTimer::singleShot(10, [&] { fired = true; });
  waitKeepingEventsAlive(200);
  EXPECT_TRUE(fired);
  // Back to skipped waits, so that later tests do not wait in real time.
  setResultsWaitFactor(0);
  EXPECT_EQ(outputWaitLength(25000), 60000);
  // 10000 and 5000 lie exactly on their limits and already get the longer wait.
  EXPECT_EQ(outputWaitLength(10000), 30000);
  EXPECT_EQ(outputWaitLength(5000), 15000);
  EXPECT_EQ(outputWaitLength(10), 5000);
}

}  // namespace
}  // namespace qv::wb::test
