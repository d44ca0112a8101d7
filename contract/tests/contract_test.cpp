#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contract/conversion_report.hpp"
#include "contract/exchanged_files.hpp"
#include "contract/packet_columns.hpp"

using namespace qv::contract;

// The names other programs look for, spelled as they are on disk.
TEST(ExchangedFiles, NamesAsTheProgramsSpellThem) {
  struct Case {
    std::string made, expected;
  };
  const Case cases[] = {
      {decodedFile("CDFRA01GBR0100001"), "CDFRA01GBR0100001.xml"},
      {dumpFile("CDFRA01GBR0100001"), "CDFRA01GBR0100001.hex.xml"},
      {rapBatchControlFile("RCFRA01GBR0100001"), "RCFRA01GBR0100001_rapbci.xml"},
      {errListFile("CDFRA01GBR0100001"), "CDFRA01GBR0100001_ERR.xml"},
      {errCountFile("CDFRA01GBR0100001"), "CDFRA01GBR0100001_ERRCOUNT.xml"},
      {cedPageStem("F", 2), "F_CED_2"},
      {cedPageFile("F", 12), "F_CED_12.xml"},
      {cedPageFile("F", "3"), "F_CED_3.xml"},
      {splitFileStem("F", 1), "F_ced_split_1"},
      {splitFileStem("F", "0"), "F_ced_split_0"},
      {fileListName(kDecodeListPrefix, 3), "decode_3.xml"},
      {fileListName(kEncodeListPrefix, "10"), "encode_10.xml"},
      {fileListName(kConvertListPrefix, 1), "convert_1.xml"},
      {std::string(kSplitTableName), "cedSplitFilesList.xml"},
      {conversionReportFile("CDFRA01GBR0100001"), "CDFRA01GBR0100001_conversion.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.expected);
}

// A packet column named twice would load as one field and lose a value.
TEST(PacketColumns, EveryPacketNamesEachColumnOnce) {
  struct Case {
    const char* packet;
    std::span<const Column> columns;
    size_t count;
  };
  const Case cases[] = {
      {"_ERR", errListColumns(), 18},
      {"_ERRCOUNT", errCountColumns(), 5},
      {"TAP _CED_", tapCedPageColumns(), 25},
      {"NRTRDE _CED_", nrtrdeCedPageColumns(), 27},
      {"cedSplitFilesList", splitTableColumns(), 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packet);
    EXPECT_EQ(c.columns.size(), c.count);
    std::set<std::string> names;
    for (const Column& col : c.columns) {
      EXPECT_TRUE(names.insert(col.name).second) << col.name;
      // Only text columns have a width; an integer's is implied.
      if (col.type == ColumnType::Integer) {
        EXPECT_EQ(col.width, 0) << col.name;
      }
      if (col.type == ColumnType::String) {
        EXPECT_GT(col.width, 0) << col.name;
      }
    }
  }
}

// The counts a tool copies into a split file's row are integer columns of
// the table the workbench defines; a count with no column would be lost.
TEST(PacketColumns, SplitCountsAreIntegerColumnsOfTheTable) {
  std::set<std::string> integers;
  for (const Column& c : splitTableColumns())
    if (c.type == ColumnType::Integer) integers.insert(c.name);
  std::set<std::string> copied;
  for (auto group : {splitCountsOfEveryKind(), splitCountsOfTapOnly(), splitErrorCounts()})
    for (const char* name : group) {
      EXPECT_TRUE(integers.count(name)) << name;
      EXPECT_TRUE(copied.insert(name).second) << name << " copied twice";
    }
  // Every integer column but the row's keys is a count the tools copy.
  copied.insert("FileID");
  copied.insert("splitId");
  EXPECT_EQ(copied, integers);
}

// The converter's report reaches the wizard as it was written: its outcome,
// and each line whole, a line end inside a line turned into a blank.
TEST(ConversionReports, ReadBackAsWritten) {
  struct Case {
    const char* what;
    ConversionReport written;
    ConversionReport read;
  };
  const Case cases[] = {
      {"converted, nothing said", {true, {}}, {true, {}}},
      {"converted, events left out",
       {true, {"3 call events of kind gprsCall ...", "2 of kind x"}},
       {true, {"3 call events of kind gprsCall ...", "2 of kind x"}}},
      {"failed, a reason on two lines",
       {false, {"A not converted: encode step:\nelement x"}},
       {false, {"A not converted: encode step: element x"}}},
  };
  for (const Case& c : cases) {
    ConversionReport back;
    ASSERT_TRUE(parseConversionReport(formatConversionReport(c.written), back)) << c.what;
    EXPECT_EQ(back.converted, c.read.converted) << c.what;
    EXPECT_EQ(back.lines, c.read.lines) << c.what;
  }
  ConversionReport back;
  for (const char* text : {"", "done\n", "CONVERTED\nx\n"})
    EXPECT_FALSE(parseConversionReport(text, back)) << text;
}
