// The converter's command line: keys, switches, derived folders, refusals.
#include "converter/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace qv::conv::test {
namespace {

// Parses the arguments as a program receives them, its own name first. The check is an EXPECT
// because an ASSERT returns without a value and cannot stand in a function that returns one.
// Arguments that are not understood still give 0 here; they are only noted in gUnreadArgument, and
// checkArgs() refuses them later.
ConvertSettings parsed(std::vector<std::string> args) {
  args.insert(args.begin(), "qvconvert");
  ConvertSettings s;
  EXPECT_EQ(parsArgs(s, args), 0);
  return s;
}

// Each row parses its arguments into fresh settings and compares a single field, so a row that
// matters for two fields appears twice. A key counts in all capitals or all small letters, but not
// mixed: "FromFile=A" leaves gFromFile empty and is kept as unread. Of several unread arguments
// the first is kept, while of a repeated key the last value wins. Switches are stored in capitals
// however they were typed. The temporary folder is derived from two keys: "/My?Data" and instance
// 7 give "/My?Data/tmp/7".
TEST(ConverterArgs, KeysAndSwitches) {
  struct {
    std::vector<std::string> args;
    std::string ConvertSettings::*field;
    const char* expected;
  } cases[] = {
      {{"fromfile=A"}, &ConvertSettings::gFromFile, "A"},
      {{"FROMFILE=A"}, &ConvertSettings::gFromFile, "A"},
      {{"FromFile=A"}, &ConvertSettings::gFromFile, ""},
      {{"FromFile=A"}, &ConvertSettings::gUnreadArgument, "FromFile=A"},
      {{"FROMFILE:abc"}, &ConvertSettings::gUnreadArgument, "FROMFILE:abc"},
      {{"FROMFILEXY=abc"}, &ConvertSettings::gFromFile, ""},
      {{"FROMFILEXY=abc", "-X"}, &ConvertSettings::gUnreadArgument, "FROMFILEXY=abc"},
      {{"FROMFILE=A", "fromfile=B"}, &ConvertSettings::gFromFile, "B"},
      {{"FROMFILE"}, &ConvertSettings::gUnreadArgument, "FROMFILE"},
      {{"FROMFILE="}, &ConvertSettings::gFromFile, ""},
      {{"TOFILE=B"}, &ConvertSettings::gToFile, "B"},
      {{"FILEID=3"}, &ConvertSettings::gFileID, "3"},
      {{"FROMTD=TAP"}, &ConvertSettings::gInputTD, "TAP"},
      {{"totd=RAP"}, &ConvertSettings::gOutputTD, "RAP"},
      {{"FROMVERSION=312"}, &ConvertSettings::gFromVersion, "312"},
      {{"TOVERSION=311"}, &ConvertSettings::gToVersion, "311"},
      {{"SPATH=/a?b"}, &ConvertSettings::gSourcePath, "/a?b"},
      {{"DPATH=/c?d"}, &ConvertSettings::gDestPath, "/c?d"},
      {{"INSTANCE=12345"}, &ConvertSettings::gInstanceID, "12345"},
      {{"DATAPATH=/My?Data"}, &ConvertSettings::gDataPath, "/My?Data"},
      {{"DATAPATH=/My Data\\"}, &ConvertSettings::gDataPath, "/My Data\\"},
      {{"DATAPATH=/My?Data", "INSTANCE=7"}, &ConvertSettings::gTmpPath, "/My?Data/tmp/7"},
      {{"DATAPATH=/qv12r15/bin"}, &ConvertSettings::gBinPath, ""},
      {{"-MV"}, &ConvertSettings::gMuteValidation, "-MV"},
      {{"-mv"}, &ConvertSettings::gMuteValidation, "-MV"},
      {{"-O"}, &ConvertSettings::gOverride, "-O"},
      {{"-o"}, &ConvertSettings::gOverride, "-O"},
      {{"-Ox"}, &ConvertSettings::gOverride, ""},
      {{"-R", "-r", "-C", "-NO_CED_DATASET"}, &ConvertSettings::gOverride, ""},
      {{"-R", "-r", "-C", "-NO_CED_DATASET"}, &ConvertSettings::gUnreadArgument, ""},
      {{"-Rx"}, &ConvertSettings::gUnreadArgument, "-Rx"},
      {{"-Ox"}, &ConvertSettings::gUnreadArgument, "-Ox"},
  };
  for (const auto& c : cases) {
    // A failing row is named by its first argument only; rows that begin alike must be told apart
    // by the values in the message.
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(parsed(c.args).*c.field, c.expected);
  }
}

// The usage text is printed to a temporary file so that it can be read back and compared.
TEST(ConverterArgs, NoArgumentWritesTheUsageText) {
  ConvertSettings s;
  std::FILE* captured = std::tmpfile();
  ASSERT_NE(captured, nullptr);
  printUsage(captured);
  std::rewind(captured);
  // The buffer of 65536 bytes is cut to what was read; a longer usage text would lose its end here
  // and fail the line count below.
  std::string text(1 << 16, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), captured));
  std::fclose(captured);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(text.rfind("\n\nInvalid list of arguments !!!\n\n", 0), 0u);
  EXPECT_NE(text.find("              values : 312,311,310,309,304,303,302,301,202\n"),
            std::string::npos);
  // The count covers the whole text: adding or removing a line of the usage text means changing
  // this number too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 44);
  EXPECT_EQ(parsArgs(s, {"qvconvert"}), -1);
}

// Settings that checkArgs() accepts, from which the refusal cases start.
ConvertSettings valid() {
  return parsed({"FROMFILE=CDAAAAABBBBB00001", "TOFILE=CDAAAAABBBBB00001", "FILEID=1", "FROMTD=TAP",
                 "TOTD=TAP", "FROMVERSION=312", "TOVERSION=311", "SPATH=/src", "DPATH=/dst",
                 "INSTANCE=12345", "DATAPATH=/data"});
}

// The unchanged settings must pass first; otherwise a refusal below could come from something
// other than the changed field. The width rows lie one character above their limit, such as 256
// for a limit of 255, or a slash and 1023 letters for 1023. An empty name or number is refused
// here although parsing lets "FROMFILE=" through.
TEST(ConverterArgs, NamesJoinedIntoPathsMustBePlainAndValuesFitTheirWidth) {
  EXPECT_EQ(checkArgs(valid()), "");
  struct {
    std::string ConvertSettings::*field;
    std::string value;
    const char* refusal;
  } cases[] = {
      {&ConvertSettings::gFromFile, "../CDAAAAABBBBB00001",
       "FROMFILE \"../CDAAAAABBBBB00001\" is not a plain file name: refused."},
      {&ConvertSettings::gFromFile, "", "FROMFILE \"\" is not a plain file name: refused."},
      {&ConvertSettings::gToFile, "out/B", "TOFILE \"out/B\" is not a plain file name: refused."},
      {&ConvertSettings::gToFile, "a\\b", "TOFILE \"a\\b\" is not a plain file name: refused."},
      {&ConvertSettings::gToFile, "a\nb", "TOFILE \"a\nb\" is not a plain file name: refused."},
      {&ConvertSettings::gToFile, std::string(256, 'x'),
       "TOFILE is longer than 255 characters: refused."},
      {&ConvertSettings::gFileID, "1x", "FILEID \"1x\" must be digits only: refused."},
      {&ConvertSettings::gFileID, "", "FILEID \"\" must be digits only: refused."},
      {&ConvertSettings::gInstanceID, "..", "INSTANCE \"..\" must be digits only: refused."},
      {&ConvertSettings::gInstanceID, std::string(32, '1'),
       "INSTANCE is longer than 31 characters: refused."},
      {&ConvertSettings::gToVersion, std::string(64, '3'),
       "TOVERSION is longer than 63 characters: refused."},
      {&ConvertSettings::gDataPath, "/" + std::string(1023, 'd'),
       "DATAPATH is longer than 1023 characters: refused."},
  };
  for (const auto& c : cases) {
    // A fresh copy for each row keeps one bad value from hiding the next.
    ConvertSettings s = valid();
    s.*c.field = c.value;
    EXPECT_EQ(checkArgs(s), c.refusal);
  }
  // All other values are valid, so the unread argument alone causes the refusal.
  ConvertSettings unread = valid();
  unread.gUnreadArgument = "-X";
  EXPECT_EQ(checkArgs(unread),
            "The argument \"-X\" is neither a KEY=value nor a switch qvconvert knows: refused.");
}

}  // namespace
}  // namespace qv::conv::test
