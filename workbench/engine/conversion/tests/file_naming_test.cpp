// File names, data types, destination names and sequence numbers.
#include "workbench/engine/conversion/file_naming.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "workbench/engine/loading/file_outline.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {
namespace {

using namespace UUtils;
namespace fs = std::filesystem;

// Defines the two sequence tables afresh without rows, so a test that adds no partner sees
// numbering from 1. Tests that need no session tables use plain TEST instead.
class NamingTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    session.files = FilesState{};
    UDMTAP::DefineDataSetStructure(session, session.DMTAP->CDSFileSeqNo);
    UDMTAP::DefineDataSetStructure(session, session.DMTAP->CDSTmpFileSequence);
  }
  // Fills the two codes and one named number column; the row's other columns stay empty, which the
  // tests use to try a pair whose number for another type is missing.
  void addPartner(const std::string& op, const std::string& partner, const std::string& column,
                  const std::string& value) {
    ClientDataSet& t = session.DMTAP->CDSFileSeqNo;
    t.append();
    t.fieldByName("PLMNCodeOP").setAsString(op);
    t.fieldByName("PLMNCode").setAsString(partner);
    t.fieldByName(column).setAsString(value);
    t.post();
  }
};

// One name and the parts expected from it; an empty string means that the part is not to be
// reported.
struct SegmentCase {
  const char* kind;
  const char* name;
  const char* prefix;
  const char* sender;
  const char* recipient;
  const char* sequence;
};

TEST(FileNameSegments, SplitByKind) {
  // The parts lie at fixed places: two characters of prefix, five of sender, five of recipient,
  // then the number. A part that is cut off is left empty, as with the four characters BBBB. A
  // short number is kept for TAP but dropped for NRTRDE, and an unknown kind gives no parts at
  // all.
  const SegmentCase cases[] = {
      {"TAP", "CDAAAAABBBBB00042", "CD", "AAAAA", "BBBBB", "00042"},
      {"TAP", "CD12345678900001", "CD", "12345", "67890", "0001"},  // 16 characters
      {"RAP", "RTBBBBBAAAAA00007", "RT", "BBBBB", "AAAAA", "00007"},
      {"NRTRDE", "NRAAAAABBBBB0000042", "NR", "AAAAA", "BBBBB", "0000042"},
      {"NRTRDE", "NRAAAAABBBBB000004", "NR", "AAAAA", "BBBBB", ""},  // 18: no sequence
      {"TAP", "CDAAAAABBBB", "CD", "AAAAA", "", ""},
      {"TAP", "C", "", "", "", ""},
      {"XYZ", "CDAAAAABBBBB00042", "", "", "", ""},
  };
  for (const SegmentCase& c : cases) {
    // Names the case in a failure message, since the checks below are the same lines for every
    // case.
    SCOPED_TRACE(std::string(c.kind) + " " + c.name);
    TFilenameSegments s = getFilenameSegments(catalogue::fileKindOf(c.kind), c.name);
    EXPECT_EQ(s.prefix, c.prefix);
    EXPECT_EQ(s.sender, c.sender);
    EXPECT_EQ(s.recipient, c.recipient);
    EXPECT_EQ(s.sequence, c.sequence);
  }
}

TEST(FileNameSegments, DataTypeByKindAndPrefix) {
  // Kind and prefix are judged together: RC means commercial data in a RAP file but nothing in a
  // TAP file. For NRTRDE the prefix does not matter, so "XYZ" still gives "C", yet a name of just
  // two characters gives no type.
  const char* const cases[][3] = {
      {"TAP", "CDAAAAABBBBB00042", "C"},
      {"TAP", "TDAAAAABBBBB00042", "T"},
      {"TAP", "RCAAAAABBBBB00042", ""},
      {"RAP", "RCAAAAABBBBB00042", "C"},
      {"RAP", "RTAAAAABBBBB00042", "T"},
      {"RAP", "CDAAAAABBBBB00042", ""},
      {"NRTRDE", "XYZ", "C"},
      {"NRTRDE", "NR", ""},
      {"TAP", "TD", ""},
      {"OTHER", "CDAAAAABBBBB00042", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(getFileDataType(catalogue::fileKindOf(c[0]), c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(FileNameSegments, PrefixSenderRecipientAndSequenceKind) {
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "C", FileKind::Rap), "RC");
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "C", FileKind::Nrtrde), "NR");
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "C", FileKind::Tap), "CD");
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "T", FileKind::Rap), "RT");
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "T", FileKind::Nrtrde), "NR");
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "T", FileKind::Tap), "TD");
  // Without a rule for the source kind, or without a data type, the prefix is empty instead of a
  // guess.
  EXPECT_EQ(GetFilenamePrefix(FileKind::Rap, "C", FileKind::Rap), "");
  EXPECT_EQ(GetFilenamePrefix(FileKind::Tap, "", FileKind::Rap), "");

  // Both are output parameters, overwritten by each call. Joining them lets one comparison check
  // the two values and their order.
  std::string s, r;
  // A RAP file answers the TAP file and so swaps the two parties; an NRTRDE file goes the same way
  // as its source and keeps them.
  GetDestSenderRecipient("AAAAA", "BBBBB", FileKind::Rap, s, r);
  EXPECT_EQ(s + r, "BBBBBAAAAA");
  GetDestSenderRecipient("AAAAA", "BBBBB", FileKind::Nrtrde, s, r);
  EXPECT_EQ(s + r, "AAAAABBBBB");

  // The result names the counter to use and depends on the destination kind. Pairs that cannot be
  // converted, such as RAP to TAP, have no counter and give an empty string.
  const char* const kinds[][3] = {{"TAP", "RAP", "RAPOUT"},       {"TAP", "NRTRDE", "NRTOUT"},
                                  {"TAP", "TAP", "TAPOUT"},       {"RAP", "RAP", "RAPOUT"},
                                  {"NRTRDE", "NRTRDE", "NRTOUT"}, {"RAP", "TAP", ""},
                                  {"NRTRDE", "RAP", ""}};
  for (const auto& k : kinds)
    EXPECT_EQ(GetOutSeqNoType(catalogue::fileKindOf(k[0]), catalogue::fileKindOf(k[1])), k[2])
        << k[0] << "->" << k[1];
}

TEST(FileNameSegments, Validation) {
  // Length is checked before the prefix, 17 characters for TAP and RAP and 19 for NRTRDE, so a
  // name wrong in both ways gets the general warning. Kinds without naming rules accept "x" but
  // still refuse a path separator.
  const char* const cases[][3] = {
      {"TAP", "CD12345678900001", "Warning: Invalid TAP file name!"},
      {"TAP", "CDAAAAABBBBB00042", ""},
      {"TAP", "TDAAAAABBBBB00042", ""},
      {"TAP", "RCAAAAABBBBB00042", "Warning: Invalid TAP file name prefix!"},
      {"RAP", "RTAAAAABBBBB00042", ""},
      {"RAP", "CDAAAAABBBBB00042", "Warning: Invalid RAP file name prefix!"},
      {"RAP", "", "Warning: Invalid RAP file name!"},
      {"NRTRDE", "NRAAAAABBBBB0000042", ""},
      {"NRTRDE", "NRAAAAABBBBB00042", "Warning: Invalid NRTRDE file name!"},
      {"NRTRDE", "CDAAAAABBBBB0000042", "Warning: Invalid NRTRDE file name prefix!"},
      {"OTHER", "x", ""},
      // Names that would leave the output folder: 17 characters with the right prefix.
      {"TAP", "CD/../../xxxxxxx", "Warning: Invalid TAP file name!"},
      {"TAP", "CD/../../xxxxxxxx", "Warning: Invalid TAP file name!"},
      {"RAP", "RC..AAAABBBBB0004", "Warning: Invalid RAP file name!"},
      {"NRTRDE", "NRAAAAA\\BBBBB000042", "Warning: Invalid NRTRDE file name!"},
      {"OTHER", "a/b", "Warning: Invalid OTHER file name!"},
  };
  // The kind is passed as text here, not as a FileKind, which lets the warning name an unknown
  // kind such as OTHER.
  for (const auto& c : cases) EXPECT_EQ(validateFilename(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(FileNameSegments, ExtensionAndDestinationPath) {
  // The extension runs from the first dot, not the last, and comes back in small letters with
  // blanks trimmed.
  EXPECT_EQ(getExtension("a.b.XML"), "b.xml");
  EXPECT_EQ(getExtension("CDAAAAABBBBB00042"), "");
  EXPECT_EQ(getExtension("name. BER "), "ber");
  EXPECT_EQ(getDestFilePath("  /out  ", ""), "/out");
  EXPECT_EQ(getDestFilePath("/out", " sub "), "/out/sub");
  // A blank base folder gives an empty path even with a subfolder; "/sub" would point to the root
  // of the file system.
  EXPECT_EQ(getDestFilePath("   ", "sub"), "");
}

TEST_F(NamingTest, SourceFileRule) {
  // The source's own number is carried over: 00042 stays as it is for RAP and TAP and is padded to
  // 0000042 for the seven digits of NRTRDE. Pairs without a rule give an empty name.
  const char* const cases[][5] = {
      // data type, source kind, source, destination kind, result
      {"C", "TAP", "CDAAAAABBBBB00042", "RAP", "RCBBBBBAAAAA00042"},
      {"C", "TAP", "CDAAAAABBBBB00042", "NRTRDE", "NRAAAAABBBBB0000042"},
      {"T", "TAP", "TDAAAAABBBBB00042", "RAP", "RTBBBBBAAAAA00042"},
      {"C", "TAP", "CDAAAAABBBBB00042", "TAP", "CDAAAAABBBBB00042"},
      {"C", "NRTRDE", "NRAAAAABBBBB0000042", "NRTRDE", "NRAAAAABBBBB0000042"},
      {"C", "RAP", "RCAAAAABBBBB00042", "RAP", ""},
      {"C", "NRTRDE", "NRAAAAABBBBB0000042", "TAP", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(getDestinationFilename(session, c[0], catalogue::fileKindOf(c[1]), c[2],
                                     catalogue::fileKindOf(c[3]), "SOURCEFILE", nullptr),
              c[4])
        << c[2] << " -> " << c[3];
  // A naming rule that is not known gives an empty name rather than falling back to one of the
  // others.
  EXPECT_EQ(getDestinationFilename(session, "C", FileKind::Tap, "CDAAAAABBBBB00042", FileKind::Rap,
                                   "OTHER", nullptr),
            "");
}

TEST_F(NamingTest, SequenceRuleCountsPerPairTypeAndKind) {
  // No partner row anywhere: numbering starts at 1 and goes on within the fill.
  EXPECT_EQ(getDestinationFilename(session, "T", FileKind::Tap, "TDAAAAABBBBB00042", FileKind::Rap,
                                   "SEQUENCE", nullptr),
            "RTBBBBBAAAAA00001");
  // The source number 00043 plays no part under this rule; the 2 comes from the call before, which
  // left its count in CDSTmpFileSequence.
  EXPECT_EQ(getDestinationFilename(session, "T", FileKind::Tap, "TDAAAAABBBBB00043", FileKind::Rap,
                                   "SEQUENCE", nullptr),
            "RTBBBBBAAAAA00002");
  // Another data type or another pair counts on its own.
  EXPECT_EQ(getDestinationFilename(session, "C", FileKind::Tap, "CDAAAAABBBBB00042", FileKind::Rap,
                                   "SEQUENCE", nullptr),
            "RCBBBBBAAAAA00001");
  EXPECT_EQ(getDestinationFilename(session, "T", FileKind::Tap, "TDAAAAACCCCC00042", FileKind::Rap,
                                   "SEQUENCE", nullptr),
            "RTCCCCCAAAAA00001");
  // Four calls leave three counters, because the second call went on with the first one's row
  // instead of adding its own.
  EXPECT_EQ(session.DMTAP->CDSTmpFileSequence.recordCount(), 3);
}

TEST_F(NamingTest, SequenceNumbersFromThePartnerTable) {
  // The table holds the last number used, so the next one is 99999 + 1 = 100000.
  addPartner("BBBBB", "AAAAA", "RAPOutSeqNo", "99999");
  // Test data has its own columns with the RT_ prefix. This one holds blanks, which must be
  // treated like a number not yet given.
  addPartner("BBBBB", "CCCCC", "RT_RAPOutSeqNo", "  ");
  addPartner("DDDDD", "EEEEE", "NRTOutSeqNo", "41");
  addPartner("FFFFF", "GGGGG", "TAPOutSeqNo", "12x");
  struct Case {
    const char *type, *kind, *op, *partner, *expected;
  } cases[] = {
      {"C", "RAPOUT", "BBBBB", "AAAAA", "100000"},   // rolls over to six digits, not cut
      {"C", "RAPOUT", "bbbbb", "aaaaa", "100000"},   // codes compare without letter case
      {"T", "RAPOUT", "BBBBB", "AAAAA", "00001"},    // the test column is empty
      {"T", "RAPOUT", "BBBBB", "CCCCC", "00001"},    // blanks count as "00000"
      {"C", "NRTOUT", "DDDDD", "EEEEE", "0000042"},  // NRTRDE numbers have 7 digits
      {"C", "FERIN", "DDDDD", "EEEEE", "0000001"},
      {"C", "TAPOUT", "FFFFF", "GGGGG", ""},  // not a number: no sequence
      {"C", "", "BBBBB", "AAAAA", "00001"},   // no column for the kind
  };
  // Despite its name the function returns the next number, not the last. It does not store it: the
  // first two cases read the same partner row and both get 100000.
  for (const Case& c : cases)
    EXPECT_EQ(getLastSeqNo(session, c.type, c.kind, c.op, c.partner), c.expected)
        << c.type << " " << c.kind << " " << c.op << "/" << c.partner;

  // A RAP answer to a TAP file from AAAAA to BBBBB goes from BBBBB to AAAAA.
  EXPECT_EQ(getDestinationFilename(session, "C", FileKind::Tap, "CDAAAAABBBBB00042", FileKind::Rap,
                                   "SEQUENCE", nullptr),
            "RCBBBBBAAAAA100000");
  // The table still says 99999, so 100001 can come only from the counter kept during the fill. The
  // six digits make these names 18 characters long.
  EXPECT_EQ(getDestinationFilename(session, "C", FileKind::Tap, "CDAAAAABBBBB00043", FileKind::Rap,
                                   "SEQUENCE", nullptr),
            "RCBBBBBAAAAA100001");
}

TEST_F(NamingTest, UndefinedTablesGiveNoSequence) {
  // A closed table is not the same as a missing row: the missing row starts at 1, while here no
  // number can be known and the result is empty.
  session.DMTAP->CDSFileSeqNo.close();
  EXPECT_EQ(getLastSeqNo(session, "C", "RAPOUT", "BBBBB", "AAAAA"), "");
}

TEST(FileNameMapping, MappingLines) {
  // A bare Session is enough, since the mapping rule takes its names from the lines passed in and
  // not from the sequence tables.
  Session session;
  std::vector<std::string> lines = {
      "CDAAAAABBBBB00001,RCBBBBBAAAAA00009", "  CDAAAAABBBBB00002  ,   RCBBBBBAAAAA00010  ",
      "cdaaaaabbbbb00003,RCBBBBBAAAAA00011", "no comma here",
      "CDAAAAABBBBB00004,RC1,RC2",           "CDAAAAABBBBB00002,SECOND",
  };
  // Blanks around both names are ignored, and a line without a comma is passed over without
  // stopping the search.
  EXPECT_EQ(getFilenameFromMapFile(lines, "CDAAAAABBBBB00001"), "RCBBBBBAAAAA00009");
  EXPECT_EQ(getFilenameFromMapFile(lines, "CDAAAAABBBBB00002"),
            "RCBBBBBAAAAA00010");                                            // first match
  EXPECT_EQ(getFilenameFromMapFile(lines, "CDAAAAABBBBB00003"), "");         // letter case counts
  EXPECT_EQ(getFilenameFromMapFile(lines, "CDAAAAABBBBB00004"), "RC1,RC2");  // first comma
  EXPECT_EQ(getFilenameFromMapFile({}, "CDAAAAABBBBB00001"), "");
  EXPECT_EQ(getDestinationFilename(session, "C", FileKind::Tap, "CDAAAAABBBBB00001", FileKind::Rap,
                                   "MAPFILE", &lines),
            "RCBBBBBAAAAA00009");
  // A null list is allowed, as when no map file was read, and gives an empty name.
  EXPECT_EQ(getDestinationFilename(session, "C", FileKind::Tap, "CDAAAAABBBBB00001", FileKind::Rap,
                                   "MAPFILE", nullptr),
            "");
}

TEST_F(NamingTest, FolderChecks) {
  std::string src = dataFolder + "/src";
  std::string dest = dataFolder + "/dest";
  fs::create_directories(src);
  // The checks go in a fixed order: empty source, empty destination, missing source, and last the
  // destination folder. The first that fails decides the message.
  EXPECT_EQ(checkExistenceOfSourceAndDestPath("", dest), "Warning: File Source Path is empty !");
  EXPECT_EQ(checkExistenceOfSourceAndDestPath(src, ""),
            "Warning: File Destination Path is empty !");
  EXPECT_EQ(checkExistenceOfSourceAndDestPath(dataFolder + "/none", dest),
            "Warning: File Source directory does not exist !");
  // The destination does not exist before this call; the check creates it, which the next line
  // confirms.
  EXPECT_EQ(checkExistenceOfSourceAndDestPath(src, dest), "");
  EXPECT_TRUE(fs::is_directory(dest));
  // Neither a nor a/b exists, and the check creates just the last folder of a path, so a deeper
  // one is refused with a message.
  std::string deep = dataFolder + "/a/b/c";
  EXPECT_EQ(checkExistenceOfSourceAndDestPath(src, deep),
            "Cannot create " + deep +
                " !\rPlease Check the name and your write permission on this directory !");
}

TEST_F(NamingTest, PrecheckKeepsTheLargestSize) {
  session.files.loadFolder = dataFolder;
  writeFile(dataFolder + "/big.ber", std::string(3072, 'x'));
  writeFile(dataFolder + "/small", std::string(1024, 'x'));
  // The size is a running maximum kept in the session, so it has to start from 0 here.
  session.results.LargestFileSize = 0;
  // The return value is not the size: the 1 KB file without an extension gives 0, and both .ber
  // names give 3, even the missing one. The size goes into the session in KB, so 1024 bytes are
  // stored as 1.0.
  EXPECT_EQ(filePrecheckIsOk(session, "small"), 0);
  EXPECT_DOUBLE_EQ(session.results.LargestFileSize, 1.0);
  EXPECT_EQ(filePrecheckIsOk(session, "big.ber"), 3);
  EXPECT_DOUBLE_EQ(session.results.LargestFileSize, 3.0);
  // A missing file leaves the maximum as it was, and the result does not report that the file is
  // absent.
  EXPECT_EQ(filePrecheckIsOk(session, "missing.ber"), 3);
  EXPECT_DOUBLE_EQ(session.results.LargestFileSize, 3.0);
  // A name that leads out of the load folder is refused with -1, which sets it apart from the
  // results above.
  EXPECT_EQ(filePrecheckIsOk(session, "../x.ber"), -1);
}

}  // namespace
}  // namespace qv::wb::test

namespace qv::wb::test {
namespace {

// The outer element of a partner file, hand-encoded: what it tells of an
// empty, foreign or cut-short file, and nothing of a whole one.
TEST(FileOutline, EmptyForeignAndCutShortFilesAreNamed) {
  const std::string whole300(300, '\x01');
  // The announced total is header plus content. Two length octets \x01\x2C mean 300, and with the
  // 4 header bytes 304; the cut file holds 4 + 100 = 104. The RAP root has a 5-byte header and a
  // length of \xC8, so 205 are announced and 15 present. An indefinite length announces no total,
  // so no shortage can be told. The byte strings carry explicit sizes because one contains zero
  // bytes, where a plain literal would end.
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"text", "not a roaming file at all\n", "it is not a BER file"},
      {"universal sequence", std::string("\x30\x03\x02\x01\x05", 5), "it is not a BER file"},
      {"whole, short length", std::string("\x61\x03\x02\x01\x05", 5), ""},
      {"whole, two length octets", std::string("\x61\x82\x01\x2C", 4) + whole300, ""},
      {"cut short", std::string("\x61\x82\x01\x2C", 4) + whole300.substr(0, 100),
       "it is cut short: it holds 104 bytes of the 304 its encoding announces"},
      {"RAP root cut short", std::string("\x7F\x84\x16\x81\xC8", 5) + whole300.substr(0, 10),
       "it is cut short: it holds 15 bytes of the 205 its encoding announces"},
      {"indefinite length", std::string("\x62\x80\x02\x01\x05\x00\x00", 7), ""},
  };
  // The process ID in the folder name keeps test runs going at the same time from writing over
  // each other's file.
  const fs::path folder = fs::temp_directory_path() / ("qv_outline_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder / "CDAAAAABBBBB00001";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the file is examined. Truncating removes what a longer case before it left.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(outlineFault(file.string()), c.fault);
  }
  // A file that is not there is not a fault of its outline; the empty result leaves that message
  // to others.
  EXPECT_EQ(outlineFault((folder / "absent").string()), "");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qv::wb::test
