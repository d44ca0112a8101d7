// Tool processes side by side on one workspace.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <set>
#include <thread>

#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/tests/decode_fixtures.hpp"
#include "platform/process.hpp"

using namespace qv::codec;
using namespace qv::codec::fixtures;

// Eight tools started at once keep every row of "cedSplitFilesList.xml".
TEST(DecodeProcesses, EightToolsKeepAllTableRows) {
  // The destination is the instance's own workspace under the data folder, so all the tools share
  // one table and one decode folder.
  std::string root = freshFolder("eight");
  std::string data = root + "/data", src = root + "/src", dst = data + "/tmp/1";
  std::filesystem::create_directories(dst);
  std::filesystem::create_directories(src);

  // The table starts with its columns and an empty ROWDATA, and is saved before any tool starts,
  // so every row found later was added by one of them.
  tinyxml2::XMLDocument table;
  auto* packet = table.NewElement("DATAPACKET");
  table.InsertEndChild(packet);
  genStructure(packet, qv::contract::splitTableColumns());
  packet->InsertNewChildElement("ROWDATA");
  ASSERT_TRUE(savePacket(table, dst + "/" + kSplitTableName));

  // At 1000 events a split file, 1500 events give two split files, and so two table rows for each
  // tool.
  const std::string der = xerToDer(transferBatchXer(1500));
  ASSERT_FALSE(der.empty());
  constexpr int kTools = 8;
  std::vector<std::string> names;
  for (int i = 0; i < kTools; ++i) {
    names.push_back("CDAAAAABBBBB0000" + std::to_string(i));
    writeFile(src + "/" + names.back(), der);
  }
  // A slot still at -2 fails the check for 0 below.
  std::vector<int> codes(kTools, -2);
  std::vector<std::thread> tools;
  for (int i = 0; i < kTools; ++i) {
    // Each call waits for its process, so a thread per tool is what makes them overlap. `i` is
    // copied because the loop goes on changing it; each thread writes only its own slot of
    // `codes`, which needs no lock.
    tools.emplace_back([&, i] {
      codes[i] =
          qv::spawnWait({QV_FAKE_TOOL, "FROMFILE=" + names[i], "FILEID=" + std::to_string(10 + i),
                         "FROMTD=TAP", "FROMVERSION=312", "SPATH=" + src, "DPATH=" + dst,
                         "INSTANCE=1", "DATAPATH=" + data, "-D", "-MV"},
                        root + "/out" + std::to_string(i) + ".txt");
    });
  }
  // Exit codes and table are read only after every tool has ended.
  for (auto& t : tools) t.join();
  for (int i = 0; i < kTools; ++i)
    EXPECT_EQ(codes[i], 0) << readFile(root + "/out" + std::to_string(i) + ".txt");

  tinyxml2::XMLDocument result;
  ASSERT_EQ(result.LoadFile((dst + "/" + kSplitTableName).c_str()), tinyxml2::XML_SUCCESS);
  std::set<std::string> rows;
  for (auto* r = result.RootElement()->FirstChildElement("ROWDATA")->FirstChildElement(); r;
       r = r->NextSiblingElement())
    rows.insert(r->Attribute("SplitFilename"));
  // Eight tools with two rows each make 16 names; a row overwritten by another tool's save would
  // lower the count.
  EXPECT_EQ(rows.size(), 2u * kTools);
  for (const auto& n : names) {
    EXPECT_EQ(rows.count(n + "_ced_split_1"), 1u) << n;
    EXPECT_EQ(rows.count(n + "_ced_split_2"), 1u) << n;
  }
  // The column definitions must survive the repeated rewriting as well as the rows.
  EXPECT_NE(result.RootElement()->FirstChildElement("METADATA"), nullptr);
}
