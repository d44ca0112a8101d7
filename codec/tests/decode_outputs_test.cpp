// A decode leaves its file's outputs whole or not at all: one that fails
// part-way leaves none of them (its dump, pages, split files, error lists,
// decoded document, rows in the split-file table), nor those of an earlier
// decode it was forced over, and no decode list that would make the next try
// skip the file; one forced over an earlier decode leaves nothing of it. A
// folder that holds the name of a run's result (the decoded file, the BER
// file) is no result of an earlier run: the run is not skipped as done but
// fails saying it cannot write there, and leaves the folder as it was.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/testkit/tool_run.hpp"
#include "contract/packet_columns.hpp"

namespace fs = std::filesystem;
using qv::codec::testkit::Tool;
using qv::codec::testkit::ToolRun;

namespace {

const char* kFileName = "CDDEUD1FRAF100001";

Tool decodingTool() {
  return Tool{
      "qv12r15", "312", "312", "TAP", QV_CONV_TAP312, QV_GEN_TAP312, QV_DATA_DIR "/metaval12.xml"};
}

// The split-file table as the workbench creates it, with a row of another file.
void writeTableWithOtherRow(const ToolRun& t) {
  tinyxml2::XMLDocument doc;
  auto* packet = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(packet);
  packet->SetAttribute("Version", "2.0");
  qv::codec::genStructure(packet, qv::contract::splitTableColumns());
  auto* row = packet->InsertNewChildElement("ROWDATA")->InsertNewChildElement("ROW");
  row->SetAttribute("Filename", "CDDEUD1FRAF100009");
  row->SetAttribute("SplitFilename", "CDDEUD1FRAF100009_ced_split_1");
  ASSERT_TRUE(qv::codec::savePacket(doc, (t.dst / qv::codec::kSplitTableName).string()));
}

// The table's rows: their split files' names.
std::set<std::string> rowsOfTable(const ToolRun& t) {
  tinyxml2::XMLDocument doc;
  std::set<std::string> rows;
  if (doc.LoadFile((t.dst / qv::codec::kSplitTableName).c_str()) != tinyxml2::XML_SUCCESS)
    return {"(the table does not load)"};
  for (auto* row = doc.RootElement()->FirstChildElement("ROWDATA")->FirstChildElement(); row;
       row = row->NextSiblingElement())
    rows.insert(row->Attribute("SplitFilename"));
  return rows;
}

// The files in the workspace named after the file (its outputs), temporary ones included.
std::set<std::string> outputFilesOf(const ToolRun& t) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(t.dst)) {
    const std::string name = e.path().filename().string();
    if (!e.is_directory() && (name.rfind(t.name, 0) == 0 || name.rfind("." + t.name, 0) == 0))
      names.insert(name);
  }
  return names;
}

std::string decodeListResult(const ToolRun& t) {
  tinyxml2::XMLDocument list;
  if (list.LoadFile(t.decodeList().c_str()) != tinyxml2::XML_SUCCESS) return "(no list)";
  const char* result = list.RootElement()->FirstChildElement()->Attribute("result");
  return result ? result : "";
}

}  // namespace

// The run is made to fail where an output cannot be put in place (a folder
// holds its name): after its first page and split file, or once every page
// is written. Of the whole file nothing stays, the first page (the
// workbench's sign of a ready file) least of all; once the folder is gone,
// a decode that is not forced decodes the file.
TEST(DecodeOutputs, AFailedDecodeLeavesNoneOfThem) {
  struct Case {
    const char* label;
    bool forced;          // -O over an earlier complete decode
    const char* blocked;  // the output whose place a folder holds
  };
  const Case cases[] = {
      {"after its first page", false, "_ced_split_2.xml"},
      {"forced, after its first page", true, "_ced_split_2.xml"},
      {"after every page", false, "_ERR.xml"},
      {"forced, after every page", true, "_ERR.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(decodingTool(), kFileName);
    ASSERT_TRUE(t.writeGenerated(2500));
    writeTableWithOtherRow(t);
    if (c.forced) {
      ASSERT_EQ(t.run({"-D"}), 0) << t.console;
      ASSERT_TRUE(fs::exists(t.path("_CED_3.xml")));
      fs::remove(t.path(c.blocked));
    }
    fs::create_directory(t.path(c.blocked));
    std::vector<std::string> switches = {"-D"};
    if (c.forced) switches.push_back("-O");
    t.console.clear();
    EXPECT_EQ(t.run(switches), 71) << t.console;
    EXPECT_FALSE(fs::exists(t.path("_CED_1.xml")));
    EXPECT_EQ(outputFilesOf(t), std::set<std::string>{}) << t.console;
    EXPECT_EQ(rowsOfTable(t), std::set<std::string>{"CDDEUD1FRAF100009_ced_split_1"});
    EXPECT_EQ(decodeListResult(t), "");

    fs::remove(t.path(c.blocked));
    t.console.clear();
    EXPECT_EQ(t.run({"-D"}), 0) << t.console;
    EXPECT_TRUE(fs::exists(t.path("_CED_1.xml"))) << t.console;
    EXPECT_EQ(decodeListResult(t), "decoded");
  }
}

// A decode forced over an earlier one of more split files leaves none of
// the earlier pages, split files or rows beside its own.
TEST(DecodeOutputs, AForcedDecodeLeavesNothingOfTheEarlierOne) {
  ToolRun t(decodingTool(), kFileName);
  ASSERT_TRUE(t.writeGenerated(2500));
  writeTableWithOtherRow(t);
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  ASSERT_TRUE(fs::exists(t.path("_CED_3.xml")));
  ASSERT_TRUE(t.writeGenerated(1500));
  EXPECT_EQ(t.run({"-D", "-O"}), 0) << t.console;
  const std::string f = kFileName;
  EXPECT_EQ(outputFilesOf(t),
            (std::set<std::string>{f + ".hex.xml", f + ".xml", f + "_CED_1.xml", f + "_CED_2.xml",
                                   f + "_ERR.xml", f + "_ERRCOUNT.xml", f + "_ced_split_1.xml",
                                   f + "_ced_split_2.xml"}));
  EXPECT_EQ(rowsOfTable(t), (std::set<std::string>{"CDDEUD1FRAF100009_ced_split_1",
                                                   f + "_ced_split_1", f + "_ced_split_2"}));
}

// A folder, with a file in it, where the decoded file or the BER file goes:
// the run fails (nothing of a decode stays), the folder and its file are
// kept, and once the folder is gone the run writes its result.
TEST(OccupiedResults, AFolderInAResultsPlaceIsNoResult) {
  struct Case {
    const char* label;
    const char* action;
    const char* line;  // what the failed run says, before the result's path
  };
  const Case cases[] = {
      {"the decoded file", "-D", "qv12r15: cannot write \""},
      {"the BER file", "-E", "qv12r15: CDDEUD1FRAF100001 not encoded: the output \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(decodingTool(), kFileName);
    ASSERT_TRUE(t.writeGenerated(20));
    const bool encode = std::string(c.action) == "-E";
    if (encode) {
      ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    }
    const fs::path result = encode ? fs::path(t.encodedPath()) : fs::path(t.path(".xml"));
    fs::create_directory(result);
    std::ofstream(result / "kept.txt") << "kept";
    t.console.clear();

    EXPECT_EQ(t.run({c.action}), 71) << t.console;
    EXPECT_EQ(t.console.find("already"), std::string::npos) << t.console;
    EXPECT_NE(t.console.find(c.line + result.string() + "\""), std::string::npos) << t.console;
    EXPECT_TRUE(fs::is_directory(result));
    EXPECT_TRUE(fs::exists(result / "kept.txt"));
    if (!encode) {
      EXPECT_FALSE(fs::exists(t.path("_CED_1.xml")));
    }

    fs::remove_all(result);
    t.console.clear();
    EXPECT_EQ(t.run({c.action}), 0) << t.console;
    EXPECT_TRUE(fs::is_regular_file(result)) << t.console;
  }
}
