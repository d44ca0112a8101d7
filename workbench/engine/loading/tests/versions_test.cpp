// The version log of the open files and the version copies of their working files.
#include "workbench/engine/loading/versions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/atomicfile.hpp"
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

using namespace UShared;
namespace fs = std::filesystem;

// Fixture for tests that call the version routines directly on the session and then check the
// result in table rows or in the files of the workspace. SetUp prepares what they need: fresh
// counters, an existing workspace folder and the structure of the log, of the split list and of
// the result counts.
class VersionsTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The counters of the version log live in FilesState. Without the reset the exact SeqNo values
    // expected below would depend on the tests that ran before.
    session.files = FilesState{};
    fs::create_directories(session.values.workspace);
    for (ClientDataSet* t : {&session.DMTAP->FileModifVers, &session.DMTAP->CEDSplitFilesList,
                             &session.DMTAP->ResultCount})
      UDMTAP::DefineDataSetStructure(session, *t);
  }
  // Plain concatenation, so the workspace path has to end with its separator.
  std::string ws(const std::string& name) { return session.values.workspace + name; }
  // The Filename is the same for every row, whatever file the test is about: fileSplitIds selects
  // by FileID and reads splitId, and the names of the split files come from the name passed to the
  // backup.
  void addSplit(int fileID, int splitId) {
    ClientDataSet& t = session.DMTAP->CEDSplitFilesList;
    t.append();
    t.fieldByName("FileID").setAsInteger(fileID);
    t.fieldByName("splitId").setAsInteger(splitId);
    t.fieldByName("Filename").setAsString("CDAAAAABBBBB00042");
    t.post();
  }
  std::vector<std::string> workspaceNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(session.values.workspace))
      names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before a
    // test compares them with a list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Binary content that differs per file and holds bytes a text copy would change.
std::string content(const std::string& name, int round) {
  // The zero byte is appended as a single char. Inside a string literal it would end the text at
  // that point.
  std::string s = name + "\r\n" + std::to_string(round) + '\0' + "\x1A\xFF\n";
  // The padding makes the length depend on the round: for "CDAAAAABBBBB00042.xml" (21 characters)
  // round 0 gives 28 + 21 = 49 bytes and round 1 gives 56. A restore that left the tail of the
  // longer file in place would therefore be noticed.
  return s + std::string(static_cast<size_t>(round) * 7 + name.size(), '\x80');
}

// The split IDs are added as 3, 1, 2. Four fixed files and two for each of the three splits make
// ten working files, listed in the same order as their copies so that one index serves both lists.
TEST_F(VersionsTest, BackupAndRestoreByteForByteWithThreeSplits) {
  const std::string name = "CDAAAAABBBBB00042";
  addSplit(1, 3);
  addSplit(1, 1);
  addSplit(1, 2);
  addSplit(2, 1);  // another file's split is not copied
  std::vector<std::string> working = {name + ".xml", name + "_CED.xml", name + "_ERR.xml",
                                      name + "_ERRCOUNT.xml"};
  for (int s = 1; s <= 3; ++s) {
    working.push_back(name + "_CED_" + std::to_string(s) + ".xml");
    working.push_back(name + "_ced_split_" + std::to_string(s) + ".xml");
  }
  for (const auto& w : working) writeFile(ws(w), content(w, 0));

  BackupCurrentFileVersion(session, 1, name, 0);
  std::vector<std::string> copies = {name + "~0~.xml", name + "_CED~0~.xml", name + "_ERR~0~.xml",
                                     name + "_ERRCOUNT~0~.xml"};
  for (int s = 1; s <= 3; ++s) {
    copies.push_back(name + "_CED_" + std::to_string(s) + "~0~.xml");
    copies.push_back(name + "_ced_split_" + std::to_string(s) + "~0~.xml");
  }
  for (size_t i = 0; i < copies.size(); ++i)
    EXPECT_EQ(readFile(ws(copies[i])), content(working[i], 0)) << copies[i];
  // Ten working files and ten copies make 20 names, so a temporary file left behind would show
  // here.
  EXPECT_EQ(workspaceNames().size(),
            working.size() + copies.size());  // six split copies, no other file

  // A change rewrites the working files as the tools and the window write
  // every file (a temporary file renamed into place); a restore brings
  // version 0 back whole.
  for (const auto& w : working) ASSERT_TRUE(qv::writeFileAtomic(ws(w), content(w, 1)));
  restoreFileVersion(session, 1, name, 0);
  for (const auto& w : working) EXPECT_EQ(readFile(ws(w)), content(w, 0)) << w;
}

// The copy list of a file without splits still has four pairs. Just one of them has a source here,
// and the other three must be passed over without an error.
TEST_F(VersionsTest, MissingFilesAreSkipped) {
  const std::string name = "CDAAAAABBBBB00043";
  writeFile(ws(name + ".xml"), "decoded");
  BackupCurrentFileVersion(session, 5, name, 2);  // no splits, no tables
  // The point sorts before the tilde, which puts the working file ahead of its copy.
  EXPECT_EQ(workspaceNames(), (std::vector<std::string>{name + ".xml", name + "~2~.xml"}));
  fs::remove(ws(name + "~2~.xml"));
  restoreFileVersion(session, 5, name, 2);  // nothing to restore: the working file stays
  EXPECT_EQ(readFile(ws(name + ".xml")), "decoded");
}

// A file whose name holds a point keeps it in its working files' names:
// its versions are copies of those, and undo brings them back.
TEST_F(VersionsTest, NameWithAPointKeepsItInItsCopies) {
  const std::string name = "tap_3_12_valid.ber";
  addSplit(1, 1);
  // One split gives six pairs. The two error files are left out on purpose and are skipped by both
  // the backup and the restore.
  for (const char* w : {".xml", "_CED.xml", "_CED_1.xml", "_ced_split_1.xml"})
    writeFile(ws(name + w), std::string("decoded") + w);
  BackupCurrentFileVersion(session, 1, name, 0);
  for (const char* c : {"~0~.xml", "_CED~0~.xml", "_CED_1~0~.xml", "_ced_split_1~0~.xml"})
    EXPECT_TRUE(fs::exists(ws(name + c))) << c;
  for (const char* w : {".xml", "_CED.xml", "_CED_1.xml", "_ced_split_1.xml"})
    ASSERT_TRUE(qv::writeFileAtomic(ws(name + w), "changed"));
  restoreFileVersion(session, 1, name, 0);
  for (const char* w : {".xml", "_CED.xml", "_CED_1.xml", "_ced_split_1.xml"})
    EXPECT_EQ(readFile(ws(name + w)), std::string("decoded") + w) << w;
}

// The two sides of a pair get their names differently: the working file as it is found in the
// workspace, the copy from the spelling that the program builds itself.
TEST_F(VersionsTest, SplitFilesWrittenInAnotherLetterCase) {
  const std::string name = "CDAAAAABBBBB00044";
  addSplit(1, 1);
  writeFile(ws(name + "_CED_SPLIT_1.xml"), "upper");
  BackupCurrentFileVersion(session, 1, name, 0);
  EXPECT_EQ(readFile(ws(name + "_ced_split_1~0~.xml")), "upper");
  ASSERT_TRUE(qv::writeFileAtomic(ws(name + "_CED_SPLIT_1.xml"), "changed"));
  restoreFileVersion(session, 1, name, 0);
  EXPECT_EQ(readFile(ws(name + "_CED_SPLIT_1.xml")), "upper");
  // The restore looks the working file up again and finds the upper-case name, so it writes there
  // and puts no second, lower-case file beside it.
  EXPECT_FALSE(fs::exists(ws(name + "_ced_split_1.xml")));
}

TEST_F(VersionsTest, AWorkerCopiesFromAPlainList) {
  const std::string name = "CDAAAAABBBBB00045";
  addSplit(3, 1);
  writeFile(ws(name + ".xml"), "v1");
  writeFile(ws(name + "_ced_split_1.xml"), "s1");
  // The list is made from the tables on this thread; the worker touches files only.
  std::vector<TVersionCopy> copies = versionCopyList(session, name, 1, fileSplitIds(session, 3));
  std::thread worker([&] { copyVersionFiles(copies, false); });
  // The worker reads the list by reference, so it has to end before the list goes out of scope,
  // and before the copies are checked.
  worker.join();
  EXPECT_EQ(readFile(ws(name + "~1~.xml")), "v1");
  EXPECT_EQ(readFile(ws(name + "_ced_split_1~1~.xml")), "s1");
}

TEST_F(VersionsTest, LogOfADecodeAndAChange) {
  EXPECT_EQ(GetNextFileVersion(session), 0);
  // Created before the first log row is written, so that a count of 0 below means that no signal
  // was sent.
  RecordingView view;

  session.fileLists.decodeRun = {{"1", "CDAAAAABBBBB00001", "CDAAAAABBBBB00001"},
                                 {"2", "CDAAAAABBBBB00002", "CDAAAAABBBBB00002"},
                                 {}};  // the third row holds no file
  // Every follow-up tick of the run: one version per file only.
  updateFileVersions(session, "DECODE", "CREATE");
  // Both files have a current row by now, and addFileVersion does nothing for a decode of a logged
  // file.
  updateFileVersions(session, "DECODE", "CREATE");
  session.fileLists = FileLists{};
  ClientDataSet& log = session.DMTAP->FileModifVers;
  EXPECT_EQ(log.recordCount(), 2);
  EXPECT_EQ(view.count("enableUndo"), 0) << "a decoded file has nothing to undo";
  EXPECT_EQ(getFileCurrentVersion(session, 1), 0);
  EXPECT_EQ(GetNextFileVersion(session), 1);

  // The current row of file 1 (version 0) is closed and a row with PrevVersion 0, Version 1 and
  // NextVersion 2 is appended.
  addFileVersion(session, "VALIDATE", "UPDATE", 1, "CDAAAAABBBBB00001");
  EXPECT_EQ(view.argsOf("enableUndo"), std::vector<std::string>{"true"}) << "a change has";
  ASSERT_TRUE(log.locate("FileID;Version", {"1", "1"}));
  EXPECT_EQ(log.fieldByName("PrevVersion").asInteger(), 0);
  EXPECT_EQ(log.fieldByName("NextVersion").asInteger(), 2);
  EXPECT_EQ(log.fieldByName("Modified").asString(), "Y");
  EXPECT_EQ(log.fieldByName("Current").asString(), "Y");
  EXPECT_EQ(log.fieldByName("CrudAction").asString(), "UPDATE");
  // The two decoded files took 0 and 1.
  EXPECT_EQ(log.fieldByName("SeqNo").asInteger(), 2);
  ASSERT_TRUE(log.locate("FileID;Version", {"1", "0"}));
  EXPECT_EQ(log.fieldByName("Filename").asString(), "CDAAAAABBBBB00001_0.xml");
  EXPECT_EQ(log.fieldByName("Current").asString(), "N");
  EXPECT_EQ(log.fieldByName("Modified").asString(), "N");
  EXPECT_EQ(log.fieldByName("PrevVersion").asInteger(), -1);
  EXPECT_EQ(getFileCurrentVersion(session, 1), 1);
  EXPECT_EQ(GetNextFileVersion(session), 2);

  // A change to a file without a log row and a decode of a logged file add nothing.
  addFileVersion(session, "VALIDATE", "UPDATE", 9, "CDAAAAABBBBB00009");
  addFileVersion(session, "DECODE", "CREATE", 2, "CDAAAAABBBBB00002");
  EXPECT_EQ(log.recordCount(), 3);
  // A file that is not in the log gets the same answer as a file at version 0.
  EXPECT_EQ(getFileCurrentVersion(session, 9), 0);

  const std::vector<TFileVersionRow> versions = getListCurrentFileVersions(session);
  ASSERT_EQ(versions.size(), 2u);
  // The rows come in SeqNo order. File 1 got a new row (SeqNo 2) with its change, so file 2 (SeqNo
  // 1) now comes first.
  EXPECT_EQ(versions[0].FileID, 2);
  EXPECT_EQ(versions[1].Version, 1);
  EXPECT_EQ(versions[1].Filename, "CDAAAAABBBBB00001");
  EXPECT_EQ(versions[1].CrudAction, "UPDATE");
}

TEST_F(VersionsTest, NextVersionAfterTheLastRow) {
  // Previous version 2 gives version 3, and the next one after that row is 4.
  addNewFileVersionRecord(session, 4, "X", 2, "CREATE", "N");
  EXPECT_EQ(GetNextFileVersion(session), 4);
  // A version that the file already has is skipped.
  addNewFileVersionRecord(session, 4, "X", 2, "UPDATE", "Y");
  // The second row also starts from 3, finds it taken by the same file and moves on to 4.
  ASSERT_TRUE(session.DMTAP->FileModifVers.locate("SeqNo", {"1"}));
  EXPECT_EQ(session.DMTAP->FileModifVers.fieldByName("Version").asInteger(), 4);
}

TEST_F(VersionsTest, TableRoutines) {
  ClientDataSet inactive("FileModifVers");
  emptyCDS(inactive);  // nothing happens
  EXPECT_FALSE(inactive.active());

  ClientDataSet& counts = session.DMTAP->ResultCount;
  // Odd numbers go to file 2 (1, 3, 5, 7) and even ones to file 1 (2, 4, 6), so three rows are
  // left once file 2 is deleted.
  for (int i = 1; i <= 7; ++i)
    fillSearchResultCount(session, i % 2 + 1, "F" + std::to_string(i), i);
  EXPECT_EQ(counts.recordCount(), 7);

  RecordingView view;
  counts.first();
  for (int i = 1; i < 5; ++i) counts.next();
  ASSERT_EQ(counts.recNo(), 5);
  AfficherNombreRecord(session, counts, true);
  // On the simple status line.
  EXPECT_EQ(view.argsOf("showStatusMessage"), std::vector<std::string>{"Count of Records :7"});
  EXPECT_EQ(view.count("setStatus"), 0);
  // Counting moves the cursor to the last row, and it has to be back on row 5 afterwards.
  EXPECT_EQ(counts.recNo(), 5);

  deleteFileRecordFromCDS(counts, 2);
  EXPECT_EQ(counts.recordCount(), 3);
  counts.first();
  for (; !counts.eof(); counts.next()) EXPECT_EQ(counts.fieldByName("FileID").asInteger(), 1);

  // The filter is set to check that emptyCDS takes it off as well as removing the rows.
  counts.setFilter("FileID = 1");
  counts.setFiltered(true);
  emptyCDS(counts);
  EXPECT_FALSE(counts.filtered());
  EXPECT_EQ(counts.recordCount(), 0);
}

}  // namespace
}  // namespace qv::wb::test
