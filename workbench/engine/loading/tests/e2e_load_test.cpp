// A workspace holding what the 3.12 tool writes for a generated file loads:
// the tree, a call-event page of 1100 events, the error counts.
#include <QTreeWidget>
#include <filesystem>

#include "platform/process.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"
#include "workbench/engine/tree/file_tree.hpp"

namespace fs = std::filesystem;

namespace qv::wb::test {
namespace {

const std::string kTool = std::string(QV_BUILD_DIR) + "/bin/qv12r15";
const std::string kGenerator = std::string(QV_BUILD_DIR) + "/bench/qv_bench_gen_tap312";

class DecodedWorkspaceTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    if (!qv::isRegularFile(kTool) || !qv::isRegularFile(kGenerator))
      GTEST_SKIP() << "qv12r15 or the file generator is not built";
    installMeta();
    // The workspace's split-file table starts with its columns only.
    session.DMTAP->CEDSplitFilesList.saveToFile(ws + "cedSplitFilesList.xml");
    fs::create_directories(dataFolder + "/bin");
    fs::copy_file(std::string(QV_BUILD_DIR) + "/bin/metaval12.xml",
                  dataFolder + "/bin/metaval12.xml", fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(QV_BUILD_DIR) + "/bin/metaval12.xml", ws + "metaval12.xml",
                  fs::copy_options::overwrite_existing);
  }
  int decode(const std::string& name, int events) {
    std::string src = dataFolder + "/src";
    fs::create_directories(src);
    if (spawnWait({kGenerator, std::to_string(events), src + "/" + name}) != 0) return -1;
    std::string dpath = ws.substr(0, ws.size() - 1);
    return spawnWait(
        {kTool, "FROMFILE=" + name, "FILEID=1", "FROMTD=TAP", "FROMVERSION=312", "SPATH=" + src,
         "DPATH=" + dpath, "INSTANCE=12345", "DATAPATH=" + dataFolder, "-D"},
        ws + "console.txt");
  }
  const std::string name = "CDDEUD1FRAF100001";
};

TEST_F(DecodedWorkspaceTest, LoadsTreePageAndErrorCounts) {
  ASSERT_EQ(decode(name, 2500), 0) << readFile(ws + "console.txt");
  registerFile(1, name);
  session.results.StartedFileCount = 1;
  session.results.CurrentFileID = 1;
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  EXPECT_EQ(session.values.LoadedFileCount, 1);

  QTreeWidget tree;
  TreesView view(&tree, nullptr);
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  std::vector<QTreeWidgetItem*> nodes = TreeNodes::allNodes(&tree);
  ASSERT_GT(nodes.size(), 10u);
  EXPECT_EQ(TreeNodes::nodeText(nodes[0]), "DataInterChange");
  EXPECT_EQ(TreeNodes::nodeText(nodes[1]), "transferBatch  (M)");
  EXPECT_EQ(TreeNodes::nodeText(nodes[2]), "batchControlInfo  (M)");
  EXPECT_EQ(TreeNodes::nodeText(nodes[3]).rfind("sender: ", 0), 0u);
  EXPECT_EQ(TreeNodes::nodeText(nodes[3]).substr(TreeNodes::nodeText(nodes[3]).size() - 5),
            "  (M)");
  ASSERT_GE(session.results.CEDListTreeNodeAbsIndex, 0);
  QTreeWidgetItem* list =
      TreeNodes::itemAtAbsoluteIndex(&tree, session.results.CEDListTreeNodeAbsIndex);
  EXPECT_EQ(list->childCount(), 9) << "the release's call-event kinds";

  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 1, "Asc");
  ClientDataSet& page = session.DMTAP->CDSCED;
  EXPECT_EQ(page.recordCount(), 1100);
  page.first();
  EXPECT_EQ(page.fieldByName("cedId").asInteger(), 1);
  page.last();
  EXPECT_EQ(page.fieldByName("cedId").asInteger(), 1100);

  // The error counts of the file are those of its count packet.
  ClientDataSet packet("count");
  packet.loadFromFile(ws + name + "_ERRCOUNT.xml");
  packet.first();
  int total = packet.fieldByName("Fatal").asInteger() + packet.fieldByName("Severe").asInteger() +
              packet.fieldByName("Warning").asInteger();
  ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
  EXPECT_EQ(counts.recordCount(), total == 0 ? 0 : 1);
  ASSERT_NE(UShared::fileErrorDataset(session, 1), nullptr);
}

}  // namespace
}  // namespace qv::wb::test
