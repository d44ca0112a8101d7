// The conversion list, its follow-up, the RAP batch control file and the
// decode retry allowance.
#include "workbench/engine/conversion/conversion_list.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {
namespace {

using namespace UUtils;
namespace fs = std::filesystem;

// The conversion wizard as the follow-up sees it: its counts and controls.
struct RecordingConversionView : ConversionView {
  // The view registers itself with the fixture's session on construction and sets the pointer back
  // to null on destruction, so the session never keeps a pointer to a dead view. Two of these
  // alive at once would break that: the first one destroyed would unhook the other.
  RecordingConversionView() { fixtureSession().conversionView = this; }
  ~RecordingConversionView() override { fixtureSession().conversionView = nullptr; }
  // Each call becomes one string of the four counts, with " end" added when the follow-up says it
  // has finished. Three files with two pending and one that is neither converted nor pending read
  // "3/0/2/1 end".
  void showConvertCount(int t, int c, int p, int f, bool finished) override {
    shown.push_back(std::to_string(t) + "/" + std::to_string(c) + "/" + std::to_string(p) + "/" +
                    std::to_string(f) + (finished ? " end" : ""));
  }
  void enableConversionControls(bool on) override { controlsEnabled.push_back(on); }
  void enableSequenceUpdate(bool on) override { sequenceButton = on; }
  std::vector<std::string> shown;
  std::vector<bool> controlsEnabled;
  // Starts as true so that a later false proves that the fill switched the button off.
  bool sequenceButton = true;
};

// Gives each test fresh file state, an empty conversion list, recording views and an empty
// destination folder setup, so a test has to write only the files and preferences it is about.
class ConversionTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The state is replaced before the destination folder is stored in it further down; the other
    // way round the folder would be lost.
    session.files = FilesState{};
    view = std::make_unique<RecordingView>();
    wizard = std::make_unique<RecordingConversionView>();
    // With a factor of 0 the waits for results cost the tests no time; TearDown puts the factor
    // back to 1 for whatever runs next.
    setResultsWaitFactor(0);
    fs::create_directories(session.values.workspace);
    dest = dataFolder + "/converted";
    fs::create_directories(dest);
    session.files.ConvertDestFolder = dest;
    // The tables need their columns before a fill can write to them. The partner table
    // CDSFileSeqNo gets no rows here, so numbering by sequence starts at 1.
    for (ClientDataSet* t : {&session.DMTAP->FileConversionMap, &session.DMTAP->CDSTmpFileSequence,
                             &session.DMTAP->CDSFileSeqNo})
      UDMTAP::DefineDataSetStructure(session, *t);
    session.fileLists = FileLists{};
  }
  // The views go first, while the session they are registered with is still in place; the base
  // class is torn down last.
  void TearDown() override {
    wizard.reset();
    view.reset();
    session.fileLists = FileLists{};
    session.preferenceControls = PreferenceControls{};
    setResultsWaitFactor(1);
    FoundationTest::TearDown();
  }
  // The batch file of each file of the run, as the start leaves it while
  // its converter runs (it removes itself at the end).
  void batchesGoing() {
    // Works from decodeRun, so it has to be called after a fill. Files already converted at the
    // fill are not in that list and get no batch file.
    for (const RunFile& f : session.fileLists.decodeRun)
      writeFile(session.values.workspace + "loadn" + f.fileId + ".bat", "echo off");
  }
  std::unique_ptr<RecordingView> view;
  std::unique_ptr<RecordingConversionView> wizard;
  // Files with IDs from 10 on, in release 3.12.
  std::vector<ConversionSource> sources(const std::vector<std::string>& names) {
    // These IDs are deliberately different from the FileID column: the fill numbers its rows from
    // 1, so an ID of 10 appearing in a row would show a mix-up.
    std::vector<ConversionSource> files;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      files.push_back({10 + i, names[i], "3.12"});
    return files;
  }
  struct Row {
    int id;
    std::string src, destName, status, comment;
  };
  // Copies the list in table order and leaves the table's cursor at the end. Rows hidden by an
  // active filter would be missing from the copy.
  std::vector<Row> rows() {
    std::vector<Row> out;
    ClientDataSet& list = session.DMTAP->FileConversionMap;
    for (list.first(); !list.eof(); list.next())
      out.push_back(
          {list.fieldByName("FileID").asInteger(), list.fieldByName("SrcFilename").asString(),
           list.fieldByName("DestFilename").asString(), list.fieldByName("Status").asString(),
           list.fieldByName("Comment").asString()});
    return out;
  }
  std::string dest;
};

TEST_F(ConversionTest, FillMarksConvertedFilesAndFillsTheRunGrid) {
  // The second source, CD AAAAA BBBBB 00002, becomes RC BBBBB AAAAA 00002 as a RAP file, because
  // the answer travels the other way. Its result has to exist before the fill, which looks for it
  // there.
  writeFile(dest + "/RCBBBBBAAAAA00002", "done");
  auto files = sources({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"});
  FillConversionListDataset(session, FileKind::Tap, FileKind::Rap, "BER", "BER", "1.5", files,
                            "SOURCEFILE", "");
  EXPECT_FALSE(wizard->sequenceButton);
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i].id, i + 1);
    EXPECT_EQ(r[i].destName, "RCBBBBBAAAAA0000" + std::to_string(i + 1));
    EXPECT_EQ(r[i].comment, "");
  }
  EXPECT_EQ(r[0].status, "");
  EXPECT_EQ(r[1].status, "Converted");
  // The converted second file is left out of the run, but the others keep their row numbers: the
  // run holds "1" and "3", not "1" and "2". The follow-up and the batch file names rely on these
  // IDs.
  const std::vector<RunFile>& run = session.fileLists.decodeRun;
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0].fileId, "1");
  EXPECT_EQ(run[0].fromFile, "CDAAAAABBBBB00001");
  EXPECT_EQ(run[0].toFile, "RCBBBBBAAAAA00001");
  EXPECT_EQ(run[1].fileId, "3");
  EXPECT_EQ(run[1].toFile, "RCBBBBBAAAAA00003");
}

TEST_F(ConversionTest, SameNameTwiceKeepsTheLaterRow) {
  // The third entry repeats the first. The earlier row drops out, so 00002 moves to the front and
  // 00001 stands where its later mention put it; the run also holds two files instead of three.
  auto files = sources({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "CDAAAAABBBBB00001"});
  FillConversionListDataset(session, FileKind::Tap, FileKind::Rap, "BER", "BER", "1.5", files,
                            "SOURCEFILE", "");
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].src, "CDAAAAABBBBB00002");
  EXPECT_EQ(r[1].src, "CDAAAAABBBBB00001");
  EXPECT_EQ(session.fileLists.decodeRun.size(), 2u);
}

TEST_F(ConversionTest, CommentsAfterFillAndRefresh) {
  std::string map = dataFolder + "/map.txt";
  // The blank after the first comma is there on purpose: it must not end up in the destination
  // name. The second line maps to a name too short for a RAP file.
  writeFile(map, "CDAAAAABBBBB00001, RCBBBBBAAAAA00001\nCDAAAAABBBBB00002,RC_SHORT\n");
  auto files = sources({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"});
  FillConversionListDataset(session, FileKind::Tap, FileKind::Rap, "BER", "BER", "1.5", files,
                            "MAPFILE", map);
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].destName, "RCBBBBBAAAAA00001");
  EXPECT_EQ(r[0].comment, "");
  // A bad destination name does not remove the row; the warning is put in the comment column and
  // the name stays for the user to see.
  EXPECT_EQ(r[1].comment, "Warning: Invalid RAP file name!");

  // A refresh to NRTRDE by sequence numbers; the numbers follow those of the fill.
  RefreshConversionListDataset(session, FileKind::Nrtrde, "BER", "2.1", "SEQUENCE", "");
  r = rows();
  // NRTRDE names keep the sender before the recipient and carry seven digits. The fill took its
  // names from the map file, so the sequence count begins at 1 here.
  EXPECT_EQ(r[0].destName, "NRAAAAABBBBB0000001");
  EXPECT_EQ(r[1].destName, "NRAAAAABBBBB0000002");
  EXPECT_EQ(r[0].comment, "");
  RefreshConversionListDataset(session, FileKind::Tap, "BER", "3.11", "MAPFILE", map);
  r = rows();
  // The same map is now judged by TAP rules. The first name has the right length and fails on its
  // RC prefix, while RC_SHORT fails on its length, which is tested before the prefix.
  EXPECT_EQ(r[0].comment, "Warning: Invalid TAP file name prefix!");
  EXPECT_EQ(r[1].comment, "Warning: Invalid TAP file name!");
  EXPECT_EQ(r[1].id, 2);  // file IDs and sources stay
}

TEST_F(ConversionTest, StatusFilter) {
  auto files = sources({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"});
  FillConversionListDataset(session, FileKind::Tap, FileKind::Rap, "BER", "BER", "1.5", files,
                            "SOURCEFILE", "");
  ClientDataSet& list = session.DMTAP->FileConversionMap;
  // Rows are addressed by their FileID. The third row is left with the empty status that the fill
  // gave it.
  updateConversionStatus(list, 1, "Converted");
  updateConversionStatus(list, 2, "Pending");
  applyStatusFilter(list, "ALL");
  EXPECT_EQ(list.recordCount(), 2);  // the empty status is hidden
  applyStatusFilter(list, "Pending");
  EXPECT_EQ(list.recordCount(), 1);
  list.setFiltered(false);
}

TEST_F(ConversionTest, FollowUpCountsAndStopsAfterTheIdleLimit) {
  auto files = sources({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"});
  FillConversionListDataset(session, FileKind::Tap, FileKind::Rap, "BER", "BER", "1.5", files,
                            "SOURCEFILE", "");
  // These leftovers in the workspace are signs of a converter at work, a dump for the second file
  // and a split part for the third. Both count as pending; the first file has no such sign.
  writeFile(session.values.workspace + "CDAAAAABBBBB00002.hex.xml", "dump");  // decoding
  writeFile(session.values.workspace + "CDAAAAABBBBB00003_ced_split_1.xml", "split");
  batchesGoing();
  // The preference is text, as the user typed it, and is turned into a number by the follow-up.
  session.preferenceControls.convertMaxRetry = "2";
  const std::vector<std::string>& shown = wizard->shown;
  FilesState& state = session.files;
  state.ConversionRunning = true;
  // Passed by reference and carried from tick to tick: it holds the converted count last seen,
  // against which the next tick measures progress.
  int last = 0;
  // Counts the calls that asked for another tick, so the call that ends the follow-up is not
  // included. The cap of 20 in the loop stops the test from hanging if the follow-up never ends.
  int ticks = 0;
  while (followupConversion(session, dest, last) && ticks < 20) ++ticks;
  EXPECT_EQ(ticks, 2);  // the third tick without progress passes the limit of 2
  const std::vector<std::string> timer = view->argsOf("setConversionFollowUp");
  ASSERT_FALSE(timer.empty());
  EXPECT_EQ(timer.back(), "false");  // the window's conversion timer stopped
  EXPECT_EQ(shown.back(), "3/0/2/1 end");
  std::vector<Row> r = rows();
  EXPECT_EQ(r[1].status, "Pending");
  EXPECT_EQ(r[2].status, "Pending");
  // The first file is counted in the fourth number but its row stays empty rather than "Failed",
  // since its batch file is still there.
  EXPECT_EQ(r[0].status, "");

  // Every file there: the follow-up ends at once.
  for (const char* n : {"RCBBBBBAAAAA00001", "RCBBBBBAAAAA00002", "RCBBBBBAAAAA00003"})
    writeFile(dest + "/" + n, "x");
  // Each further round sets the running flag again and clears the idle count; otherwise idle ticks
  // from the round before would use up the new round's limit.
  state.ConversionRunning = true;
  state.ConvertIdleTicks = 0;
  EXPECT_FALSE(followupConversion(session, dest, last));
  EXPECT_EQ(last, 3);
  EXPECT_EQ(shown.back(), "3/3/0/0 end");
  EXPECT_EQ(rows()[0].status, "Converted");

  // A converter whose batch has ended without a result: failed, said so,
  // and the follow-up ends without waiting for it.
  fs::remove_all(dest);
  fs::create_directories(dest);
  // The dump and the split part written earlier are not removed by this test, so the missing batch
  // file outweighs them: the second and third files turn from pending to failed too.
  for (const RunFile& f : session.fileLists.decodeRun)
    fs::remove(session.values.workspace + "loadn" + f.fileId + ".bat");
  // Cleared so that the index used below counts from this round's first report.
  conversionReports().clear();
  state.ConversionRunning = true;
  state.ConvertIdleTicks = 0;
  last = 0;
  EXPECT_FALSE(followupConversion(session, dest, last));
  EXPECT_EQ(shown.back(), "3/0/0/3 end");
  for (const Row& row : rows()) EXPECT_EQ(row.status, "Failed");
  EXPECT_EQ(conversionReports()[1],
            "The converter ended without writing RCBBBBBAAAAA00001 and said nothing of it.");
  batchesGoing();

  // A preference that is no number gives the limit 10.
  fs::remove_all(dest);
  fs::create_directories(dest);
  session.preferenceControls.convertMaxRetry = "many";
  state.ConversionRunning = true;
  state.ConvertIdleTicks = 0;
  last = 0;
  ticks = 0;
  while (followupConversion(session, dest, last) && ticks < 20) ++ticks;
  // The same counting as with the limit of 2: ten idle calls return true and the eleventh ends the
  // follow-up.
  EXPECT_EQ(ticks, 10);
}

// A tick without progress never waits on the window's thread: the timer
// comes later instead, by the size of the run's largest file.
TEST_F(ConversionTest, IdleTicksLengthenTheTimer) {
  auto files = sources({"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"});
  // From TAP to TAP the destination name equals the source name, which is why the file written to
  // the destination further down is called CDAAAAABBBBB00001.
  FillConversionListDataset(session, FileKind::Tap, FileKind::Tap, "BER", "BER", "3.11", files,
                            "SOURCEFILE", "");
  batchesGoing();
  session.files.ConversionRunning = true;
  int last = 0;
  for (double kb : {0.0, 6000.0, 25000.0}) {
    session.results.LargestFileSize = kb;
    // The count of waits keeps running across calls, so it is compared with its value just before
    // the tick instead of with 0.
    const int waitsBefore = waitsAsked();
    EXPECT_TRUE(followupConversion(session, dest, last));
    EXPECT_EQ(waitsAsked(), waitsBefore) << kb << " KB";
  }
  // Comparing the whole list also proves that each idle tick set the interval once: 10 seconds at
  // 0 KB, 20 at 6000 KB and 65 at 25000 KB.
  EXPECT_EQ(view->argsOf("setConversionFollowUpInterval"),
            (std::vector<std::string>{"10000", "20000", "65000"}));
  writeFile(dest + "/CDAAAAABBBBB00001", "x");
  // One of the two files is now there, so the follow-up sees progress but still has to go on for
  // the other.
  EXPECT_TRUE(followupConversion(session, dest, last));
  EXPECT_EQ(view->argsOf("setConversionFollowUpInterval").back(),
            "5000");  // progress: the usual pace again
  session.results.LargestFileSize = 0;
}

TEST_F(ConversionTest, RapBatchControlFile) {
  // The offset table has its columns but no rows yet, so the first file falls back to "+0000".
  UDMTAP::DefineDataSetStructure(session, session.DMTAP->CDSUTC_TimeOffset);
  generateRapBatchCtrlInfo(session, "RTAAAAABBBBB00007", "3", "12", "1", "5");
  XmlDocument doc;
  ASSERT_TRUE(doc.loadFromFile(session.values.workspace + "RTAAAAABBBBB00007_rapbci.xml"));
  XmlNode root = doc.documentElement();
  EXPECT_EQ(root.nodeName(), "rapBatchControlInfoRap");
  EXPECT_EQ(root.attribute("cond").value_or(""), "M");
  std::vector<std::string> names;
  for (XmlNode c : root.childNodes()) names.push_back(c.nodeName());
  // The names are compared as a list, so the order of the elements counts as well as their
  // presence.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "sender", "recipient", "rapFileSequenceNumber", "rapFileCreationTimeStamp",
                       "rapFileAvailableTimeStamp", "specificationVersionNumber",
                       "releaseVersionNumber", "rapSpecificationVersionNumber",
                       "rapReleaseVersionNumber", "fileTypeIndicator", "roamingPartner"}));
  auto text = [&](const char* n) { return root.childNode(n).text(); };
  // The sender, recipient and number come from the file name itself: RT, AAAAA, BBBBB, 00007. The
  // roaming partner is the recipient.
  EXPECT_EQ(text("sender"), "AAAAA");
  EXPECT_EQ(text("recipient"), "BBBBB");
  EXPECT_EQ(text("rapFileSequenceNumber"), "00007");
  EXPECT_EQ(text("fileTypeIndicator"), "T");
  EXPECT_EQ(text("roamingPartner"), "BBBBB");
  EXPECT_EQ(text("specificationVersionNumber"), "3");
  EXPECT_EQ(text("rapReleaseVersionNumber"), "5");
  // The cond attribute marks the root, the RAP version and the time stamp groups, but not the
  // plain specification version.
  EXPECT_FALSE(root.childNode("specificationVersionNumber").hasAttribute("cond"));
  EXPECT_EQ(root.childNode("rapSpecificationVersionNumber").attribute("cond").value_or(""), "M");
  for (const char* g : {"rapFileCreationTimeStamp", "rapFileAvailableTimeStamp"}) {
    XmlNode group = root.childNode(g);
    // The time is taken while the test runs, so its form of 14 digits is checked and not its
    // value.
    EXPECT_TRUE(
        std::regex_match(group.childNode("localTimeStamp").text(), std::regex(R"(\d{14})")));
    EXPECT_EQ(group.childNode("utcTimeOffset").text(), "+0000");
    EXPECT_EQ(group.attribute("cond").value_or(""), "M");
  }

  // The sender's offset from the table; a commercial file has no indicator.
  ClientDataSet& offsets = session.DMTAP->CDSUTC_TimeOffset;
  offsets.append();
  // The code is in small letters while the file name has AAAAA: the lookup must not depend on
  // letter case.
  offsets.fieldByName("PLMNCode").setAsString("aaaaa");
  offsets.fieldByName("UTCTOffset").setAsString("+0200");
  offsets.post();
  generateRapBatchCtrlInfo(session, "RCAAAAABBBBB00008", "3", "11", "1", "4");
  ASSERT_TRUE(doc.loadFromFile(session.values.workspace + "RCAAAAABBBBB00008_rapbci.xml"));
  root = doc.documentElement();
  EXPECT_EQ(root.childNode("rapFileAvailableTimeStamp").childNode("utcTimeOffset").text(), "+0200");
  EXPECT_EQ(root.childNode("fileTypeIndicator").text(), "");

  generateRapBatchCtrlInfo(session, "../RCAAAAABBBBB00009", "3", "11", "1", "4");  // refused
  EXPECT_FALSE(fs::exists(dataFolder + "/tmp/RCAAAAABBBBB00009_rapbci.xml"));
}

TEST_F(ConversionTest, DecodeRetryAllowance) {
  FilesState& state = session.files;
  QueueDecodeRetryBatch(session);  // no conversion since the start: at once
  EXPECT_TRUE(state.DecodeRetryDone);
  // The flag stays set once the retry has been queued, so it is cleared by hand before the waiting
  // case is tried.
  state.DecodeRetryDone = false;
  // Nine minutes leave a full minute to spare, so a slow test run does not reach the allowance by
  // accident.
  state.ConversionStartTime = QDateTime::currentDateTime().addSecs(-9 * 60);
  QueueDecodeRetryBatch(session);
  EXPECT_FALSE(state.DecodeRetryDone);
  // Exactly ten minutes already counts as over. Time passing between this line and the call can
  // only add to the elapsed time, so the check at the limit is stable.
  state.ConversionStartTime = QDateTime::currentDateTime().addSecs(-10 * 60);
  QueueDecodeRetryBatch(session);
  EXPECT_TRUE(state.DecodeRetryDone);
}

}  // namespace
}  // namespace qv::wb::test
