/*
 * Checks what happens to a BER file the ASN.1 decoder rejects, from the tag table and the reading
 * of single dump lines up to the batch file and the whole run. Names and kinds come from the
 * global BERDEF table, so fillBERDEF has to run before a line is read; the fixture does that for
 * the tests using the real unber. Their main input is one small XER batch, encoded to DER by the
 * converter and changed at known bytes, which lets the expected dump be written out in full. An
 * ended run arrives as ToolExit, and the tests catch it to compare its code.
 */
#include "codec/core/unber_fallback.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;
using namespace qv::codec;

namespace {

using qv::testfiles::readFile;
using qv::testfiles::writeFile;

// Fixes the folder prefix, so the fixture's member and the local variables can be built without
// arguments.
struct TempDir : qv::testfiles::TempDir {
  TempDir() : qv::testfiles::TempDir("qv_unber") {}
};

// Counts direct entries only, and throws when the folder does not exist, so a result of 0 means a
// folder that is there and empty.
size_t countEntries(const std::string& folder) {
  size_t n = 0;
  for (auto& e : fs::directory_iterator(folder)) {
    (void)e;
    ++n;
  }
  return n;
}

// A small TAP 3.12 transfer batch: batch control, one call with the
// subscriber's numbers, audit control.
const char kTransferBatchXer[] =
    "<DataInterChange><transferBatch>"
    "<batchControlInfo><sender>4E4C443031</sender><recipient>4E4C443032</recipient>"
    "<fileSequenceNumber>3030303031</fileSequenceNumber>"
    "<specificationVersionNumber>3</specificationVersionNumber>"
    "<releaseVersionNumber>12</releaseVersionNumber></batchControlInfo>"
    "<callEventDetails><mobileOriginatedCall><basicCallInformation><chargeableSubscriber>"
    "<simChargeableSubscriber><imsi>204081234567890F</imsi><msisdn>31612345678F</msisdn>"
    "</simChargeableSubscriber></chargeableSubscriber>"
    "<totalCallEventDuration>60</totalCallEventDuration>"
    "</basicCallInformation></mobileOriginatedCall></callEventDetails>"
    "<auditControlInfo><totalCharge>300</totalCharge><totalTaxValue>0</totalTaxValue>"
    "<totalDiscountValue>0</totalDiscountValue><callEventDetailsCount>1</callEventDetailsCount>"
    "</auditControlInfo></transferBatch></DataInterChange>";

// DER of the XER, made with the converter built from the 3.12 tables.
std::string makeDer(const TempDir& dir) {
  std::string xer = dir / "batch.xer";
  std::string der = dir / "batch.der";
  writeFile(xer, kTransferBatchXer);
  // The last argument is the file that takes the converter's output. The exit code is checked with
  // EXPECT because gtest's ASSERT returns without a value and would not compile in a function that
  // returns a string.
  int rc = qv::spawnWait({QV_ASN1CONV_TAP312, "-ixer", "-oder", "-p", "DataInterChange", xer}, der);
  EXPECT_EQ(rc, 0);
  return readFile(der);
}

// The byte of the call event's tag: 0x69, [APPLICATION 9] constructed.
size_t callEventTagOffset(const std::string& der) {
  // A lone 0x69 could also be a value byte, so the search includes the container before it: 0x63
  // is [APPLICATION 3] constructed and 0x29 its length, 41 bytes. Changing the size of the call in
  // kTransferBatchXer changes that length, and this pattern has to follow.
  size_t at = der.find(std::string("\x63\x29\x69", 3));
  EXPECT_NE(at, std::string::npos);
  return at + 2;
}

std::string unberAt() { return std::string(QV_BUILD_DIR) + "/bin/unber"; }

// Runs unber over the given bytes and splits its output at line feeds. An empty output gives no
// lines, and a last line without a line feed still counts.
std::vector<std::string> dumpLines(const TempDir& dir, const std::string& ber) {
  std::string berPath = dir / "in.ber";
  std::string dumpPath = dir / "in.dump";
  writeFile(berPath, ber);
  // The exit status is not looked at here; callers assert the number of lines before they index
  // into them.
  qv::spawnWait({unberAt(), "-m", berPath}, dumpPath);
  std::vector<std::string> lines;
  std::istringstream in(readFile(dumpPath));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gathers the outputs of getLineDetails into one value, so a table row can state a whole line and
// a single EXPECT_EQ compares all of it.
struct LineDetails {
  std::string name;
  std::string kind;
  // START_TAG, END_TAG, or 0 when the line opens with neither form, even if it names a tag.
  int lineKind;
  int tag;
  std::string value;
  bool operator==(const LineDetails&) const = default;
};

// gtest prints both sides of a failed comparison through this operator; without it the report
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const LineDetails& d) {
  return os << "{" << d.name << ", " << d.kind << ", " << d.lineKind << ", " << d.tag << ", "
            << d.value << "}";
}

LineDetails readLine(std::string_view line) {
  LineDetails d;
  // The argument order differs from the field order: value comes before tag and line kind. Two
  // swapped strings or two swapped ints would still compile. The ints in d have no initial value,
  // so this relies on getLineDetails writing them for lines without a tag too.
  getLineDetails(line, d.name, d.kind, d.value, d.tag, d.lineKind);
  return d;
}

// For tests that need the real unber. gtest builds a new fixture object for each test, so each one
// starts with its own TempDir.
class UnberDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip inside SetUp returns from it and keeps the test body from running, so machines
    // without unber report a skip instead of a failure.
    if (!fs::exists(unberAt())) GTEST_SKIP() << "no unber in " << unberAt() << " (package asn1c)";
    fillBERDEF();
  }
  TempDir dir;
};

}  // namespace

// ---- the BER definition table ----------------------------------------------

TEST(BerDefinitionTable, HoldsTheTagsOfTheTapModules) {
  fillBERDEF();
  fillBERDEF();  // every call writes the same values
  // Entry 0 has to stay empty, because tag numbers outside the table, such as 1024 or -3, are read
  // through it.
  EXPECT_EQ(BERDEF[0].name, "");
  EXPECT_EQ(BERDEF[0].tag, "");
  EXPECT_EQ(BERDEF[0].kind, "");
  int named = 0, constructed = 0;
  for (size_t i = 1; i < kBerDefSize; ++i) {
    // The index is the tag number itself, so a row shifted by one place shows up here.
    EXPECT_EQ(BERDEF[i].tag, std::to_string(i));
    EXPECT_FALSE(BERDEF[i].width.empty());
    ASSERT_TRUE(BERDEF[i].kind == "C" || BERDEF[i].kind == "P") << i;
    // Each comparison adds 0 or 1. The totals below catch a row that loses its name or changes its
    // kind even when it is not among the sampled rows.
    named += !BERDEF[i].name.empty();
    constructed += BERDEF[i].kind == "C";
  }
  EXPECT_EQ(named, 309);
  EXPECT_EQ(constructed, 136);

  struct Row {
    int tag;
    const char* name;
    const char* kind;
  };
  // The samples include nameless rows of both kinds (7 constructed, 450 primitive) and a name held
  // by two tags, 147 and 153, so a name does not lead back to a single tag.
  for (const Row& row :
       {Row{1, "transferBatch", "C"}, Row{6, "networkInfo", "P"}, Row{7, "", "C"},
        Row{39, "BasicServiceUsed", "C"}, Row{44, "callEventStartTimeStamp", "P"},
        Row{147, "basicCallInformation", "C"}, Row{153, "basicCallInformation", "C"},
        Row{196, "sender", "P"}, Row{263, "valueAddedService", "P"},
        Row{449, "SessionChargeInformation", "C"}, Row{450, "", "P"}, Row{1023, "", "P"}}) {
    EXPECT_EQ(BERDEF[row.tag].name, row.name) << row.tag;
    EXPECT_EQ(BERDEF[row.tag].kind, row.kind) << row.tag;
  }
}

// ---- single lines and values -----------------------------------------------

TEST(DumpLineReader, LinesOfEveryKind) {
  fillBERDEF();
  struct Case {
    const char* line;
    LineDetails expected;
  };
  // Name and kind come from the table, not from the line: tag 0 on a P line has an empty kind, and
  // a row without a name reads as "reserved". Tag numbers follow the C prefixes, so 0x10 is 16 and
  // 010 is octal 8. Numeric values are read as hex digits: &#x01;&#x2c; becomes 012c, which is
  // 300, and an empty charge becomes 0.
  const Case cases[] = {
      {R"(<P T="[APPLICATION 196]" TL="4" V="5">ABCDE</P>)",
       {"sender", "P", START_TAG, 196, "ABCDE"}},
      {R"(<C T="[APPLICATION 7]" TL="2" V="3">)", {"reserved", "C", START_TAG, 7, ""}},
      {R"(</C T="[APPLICATION 1]">)", {"transferBatch", "C", END_TAG, 1, ""}},
      {R"(    <P T="[APPLICATION 62]" TL="3" V="2">&#x01;&#x2c;</P>)",
       {"charge", "P", START_TAG, 62, "300"}},
      {R"(<P T="[APPLICATION 72]" TL="3" V="1">&#x10;</P>)",
       {"chargingId", "P", START_TAG, 72, "16"}},
      {R"(<P T="[APPLICATION 18]" TL="3" V="1">x</P>)", {"reserved", "P", START_TAG, 18, "x"}},
      {R"(<P T="[APPLICATION 62]" TL="3" V="0"></P>)", {"charge", "P", START_TAG, 62, "0"}},
      {R"(<P T="[APPLICATION 0x10]" V="1">1</P>)", {"localTimeStamp", "P", START_TAG, 16, "1"}},
      {R"(<C T="[APPLICATION 010]" V="1">)", {"messageDescriptionInfo", "C", START_TAG, 8, ""}},
      // no table entry: read as the empty entry 0
      {R"(<P T="[APPLICATION 0]" V="1">z</P>)", {"reserved", "", START_TAG, 0, ""}},
      {R"(<P T="[APPLICATION 1024]" V="1">z</P>)", {"reserved", "", START_TAG, 0, ""}},
      {R"(<P T="[APPLICATION -3]" V="1">z</P>)", {"reserved", "", START_TAG, 0, ""}},
      // lines that name no tag
      {R"(<P T="[APPLICATION 196" V="1">z</P>)", {"", "", 0, 0, ""}},
      {R"(<P T="[1]" TL="2" V="2">&#x01;</P>)", {"", "", 0, 0, ""}},
      {"", {"", "", 0, 0, ""}},
      // a primitive line cut short has no value
      {R"(<P T="[APPLICATION 196]" TL="4" V="66")", {"sender", "P", START_TAG, 196, ""}},
      {R"(<P T="[APPLICATION 196]" TL="4" V="5">ABC)", {"sender", "P", START_TAG, 196, ""}},
      {R"(text [APPLICATION 196] only)", {"sender", "P", 0, 196, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(readLine(c.line), c.expected) << c.line;
}

TEST(DumpLineReader, OutputsAreClearedForEachLine) {
  fillBERDEF();
  // Stale values go in, so the checks below fail if a line without a tag leaves an output
  // untouched.
  std::string name = "old", kind = "old", value = "old";
  int tag = 5, lineKind = 5;
  getLineDetails("no tag here", name, kind, value, tag, lineKind);
  // The joined string is empty only when all three parts are.
  EXPECT_EQ(name + kind + value, "");
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(lineKind, 0);
}

TEST(DumpValueRules, NormaliseByElementName) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  // Version numbers turn decimal only for certain values: 03 gives 3 and 0c gives 12, but 04 and
  // 0b stay hex. A charge is read up to the first character that is no hex digit, so "1g5" gives
  // 1. The nine bytes of totalCharge are 2 to the power 64. In an imsi, 20400f ends in the letter
  // f, whose code is 66, hence 2040066. This is one pass: the * of "1*" becomes 2a, and that a is
  // not replaced again.
  const Case cases[] = {
      {"specificationVersionNumber", "&#x03;", "3"},
      {"specificationVersionNumber", "&#x04;", "04"},
      {"releaseVersionNumber", "&#x0c;", "12"},
      {"releaseVersionNumber", "&#x0b;", "0b"},
      {"charge", "&#x01;&#x2c;", "300"},
      {"chargingId", "&#x10;", "16"},
      {"callEventDetailsCount", "", "0"},
      {"charge", "1g5", "1"},
      // longer than a machine word
      {"totalCharge", "&#x01;&#x00;&#x00;&#x00;&#x00;&#x00;&#x00;&#x00;&#x00;",
       "18446744073709551616"},
      {"imei", "&#x35;&#x12;&#xff;", "3512"},
      // imsi, msisdn, callingNumber: a character other than a digit becomes its code
      {"imsi", "&#x20;&#x40;&#x0f;", "2040066"},
      {"msisdn", "2T", "254"},
      {"callingNumber", "&#x31;&#x2a;", "31261"},
      {"callingNumber", "1*", "12a"},
      {"sender", "NLD01", "NLD01"},
      {"sender", "&#x41;&#x42;", "4142"},
  };
  for (const auto& c : cases) {
    std::string value = c.in;
    // The value is rewritten in place, so each case starts from a fresh copy of its input.
    getNewValue(c.name, 0, value);
    EXPECT_EQ(value, c.out) << c.name << " " << c.in;
  }
}

// ---- unber's own output of files made from XER -------------------------------

TEST_F(UnberDump, EveryLineOfAValidFile) {
  auto lines = dumpLines(dir, makeDer(dir));
  // Eight constructed elements give a start and an end line each and twelve primitives one line
  // each, 28 in all; DataInterChange adds none of its own. The filler F at the end of imsi and
  // msisdn comes out as 66, the code of f, so 31612345678F reads 3161234567866.
  const LineDetails expected[] = {
      {"transferBatch", "C", START_TAG, 1, ""},
      {"batchControlInfo", "C", START_TAG, 4, ""},
      {"sender", "P", START_TAG, 196, "NLD01"},
      {"recipient", "P", START_TAG, 182, "NLD02"},
      {"fileSequenceNumber", "P", START_TAG, 109, "00001"},
      {"specificationVersionNumber", "P", START_TAG, 201, "3"},
      {"releaseVersionNumber", "P", START_TAG, 189, "12"},
      {"batchControlInfo", "C", END_TAG, 4, ""},
      {"callEventDetails", "C", START_TAG, 3, ""},
      {"mobileOriginatedCall", "C", START_TAG, 9, ""},
      {"basicCallInformation", "C", START_TAG, 147, ""},
      {"chargeableSubscriber", "C", START_TAG, 427, ""},
      {"simChargeableSubscriber", "C", START_TAG, 199, ""},
      {"imsi", "P", START_TAG, 129, "20408123456789066"},
      {"msisdn", "P", START_TAG, 152, "3161234567866"},
      {"simChargeableSubscriber", "C", END_TAG, 199, ""},
      {"chargeableSubscriber", "C", END_TAG, 427, ""},
      {"totalCallEventDuration", "P", START_TAG, 223, "60"},
      {"basicCallInformation", "C", END_TAG, 147, ""},
      {"mobileOriginatedCall", "C", END_TAG, 9, ""},
      {"callEventDetails", "C", END_TAG, 3, ""},
      {"auditControlInfo", "C", START_TAG, 15, ""},
      {"totalCharge", "P", START_TAG, 415, "300"},
      {"totalTaxValue", "P", START_TAG, 226, "0"},
      {"totalDiscountValue", "P", START_TAG, 225, "0"},
      {"callEventDetailsCount", "P", START_TAG, 43, "1"},
      {"auditControlInfo", "C", END_TAG, 15, ""},
      {"transferBatch", "C", END_TAG, 1, ""},
  };
  // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(readLine(lines[i]), expected[i]) << lines[i];
}

// The call event's tag turned primitive: the ASN.1 decoder rejects the file,
// unber still dumps it, the call event as one primitive line.
TEST_F(UnberDump, ARejectedFileStillDumps) {
  std::string der = makeDer(dir);
  // 0x69 to 0x49 clears only the constructed bit, 0x20. Class, tag number 9 and the length stay as
  // they were, so the elements after the call event keep their places.
  der[callEventTagOffset(der)] = 0x49;
  writeFile(dir / "bad.der", der);
  // Confirms the premise: if the decoder took this file, the rest would say nothing about rejected
  // ones.
  EXPECT_NE(qv::spawnWait(
                {QV_ASN1CONV_TAP312, "-iber", "-oxer", "-p", "DataInterChange", dir / "bad.der"},
                dir / "bad.xer"),
            0);
  auto lines = dumpLines(dir, der);
  // The call event took 11 of the 28 lines, from its start tag to its end tag. As a primitive it
  // takes one: 28 - 11 + 1 = 18.
  ASSERT_EQ(lines.size(), 18u);
  // The kind still reads C although the line is primitive, because it is looked up in BERDEF.
  EXPECT_EQ(readLine(lines[9]), (LineDetails{"mobileOriginatedCall", "C", START_TAG, 9, ""}));
  EXPECT_EQ(readLine(lines[10]), (LineDetails{"callEventDetails", "C", END_TAG, 3, ""}));
  EXPECT_EQ(readLine(lines[12]), (LineDetails{"totalCharge", "P", START_TAG, 415, "300"}));
}

// ---- the batch -------------------------------------------------------------

TEST(DumpBatch, LinesAndAPathOfItsOwnPerRun) {
  TempDir dir;
  std::string data = dir / "data dir";
  // GenerateBatFile expects the tmp folder to exist; without it the run ends, as the test of
  // refused paths shows.
  fs::create_directories(data + "/tmp");
  std::string first = GenerateBatFile(data, "/in/A b.dat", "/w/A b.dat.hex.xml");
  std::string second = GenerateBatFile(data, "/in/A b.dat", "/w/A b.dat.hex.xml");
  // Both calls have the same arguments, so a path built from them alone would make the second run
  // overwrite the first one's batch.
  EXPECT_NE(first, second);
  for (const auto& path : {first, second}) {
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(data + "/tmp"));
    EXPECT_EQ(fs::path(path).extension(), ".bat");
    // The blanks in the folder and file names hold only because each path is quoted. Lines are
    // parted by CR LF, with none after the last.
    EXPECT_EQ(readFile(path), "ECHO OFF\r\nSET CYGWIN=nodosfilewarning\r\n\"" + data +
                                  "/bin/unber.exe\" -m \"/in/A b.dat\" > \"/w/A b.dat.hex.xml\"");
  }
}

TEST(DumpBatch, EmptyDataFolderGivesTheCurrentFolderAndABareDumper) {
  TempDir dir;
  auto old = fs::current_path();
  // The current folder belongs to the whole process, so it is put back right after the call,
  // before any check and before the temporary folder goes.
  fs::current_path(dir.path);
  std::string batch = GenerateBatFile("", "in.dat", "in.dat.hex.xml");
  fs::current_path(old);
  EXPECT_EQ(batch.find('/'), std::string::npos) << batch;
  // The batch came back as a bare name relative to the folder that was current then, so it has to
  // be joined with dir again here.
  EXPECT_EQ(readFile(dir / batch),
            "ECHO OFF\r\nSET CYGWIN=nodosfilewarning\r\n\"unber.exe\" -m \"in.dat\" > "
            "\"in.dat.hex.xml\"");
}

// A backslash at the end of the input path is doubled, so the splitting rules
// give it back unchanged instead of reading an escaped quote.
TEST(DumpBatch, TrailingBackslashOfTheInputSurvivesTheSplitting) {
  TempDir dir;
  fs::create_directories(dir / "tmp");
  std::string batch = GenerateBatFile(dir.path.string(), "/in/odd\\", "/w/d");
  // The raw string holds two real backslashes, while the input path in the call above ends in one.
  EXPECT_NE(readFile(batch).find(R"(-m "/in/odd\\" > "/w/d")"), std::string::npos);
}

TEST(DumpBatch, RefusedPathsAndAMissingFolderEndTheRunWith71) {
  TempDir dir;
  fs::create_directories(dir / "data/tmp");
  std::string data = dir / "data";
  struct Case {
    std::string dataFolder, ber, dump;
  };
  // The length 7 keeps the NUL and the b after it, where a plain literal would end at the NUL. The
  // \x01 literal is split because b is a hex digit and would join the escape. The last row has a
  // valid input but no folder to write into.
  const Case cases[] = {
      {data, "/in/a\"b", "/w/d"},
      {data, "/in/a", "/w/d\"x"},
      {data + "\"", "/in/a", "/w/d"},
      {data, "/in/a\r\nb", "/w/d"},
      {data, std::string("/in/a\0b", 7), "/w/d"},
      {data,
       "/in/a\x01"
       "b",
       "/w/d"},
      {dir / "no such folder", "/in/a", "/w/d"},
  };
  for (const auto& c : cases) {
    try {
      GenerateBatFile(c.dataFolder, c.ber, c.dump);
      // Reached only when no exception was thrown, so an accepted path fails the test instead of
      // passing unnoticed.
      ADD_FAILURE() << "no end of run for " << c.ber << " " << c.dump;
    } catch (const ToolExit& e) {
      EXPECT_EQ(e.code, EXIT_SOFTWARE);
    }
  }
  EXPECT_EQ(countEntries(data + "/tmp"), 0u) << "nothing written";
}

// ---- the converter and the whole fallback ------------------------------------

TEST_F(UnberDump, ConverterWritesNoDecodedDocument) {
  std::string dump = dir / "f.hex.xml";
  std::string doc = dir / "f.xml";
  struct Case {
    const char* name;
    std::string dumpContent;  // "-" for no dump at all
    int answer;
  };
  writeFile(dir / "f.der", makeDer(dir));
  qv::spawnWait({unberAt(), "-m", dir / "f.der"}, dump);
  // The good dump is read into the table here, before the loop removes the file. Its answer, 28,
  // is the number of tagged lines, start and end tags both counted; a dump that cannot be loaded
  // or opened gives -1.
  const Case cases[] = {
      {"a dump that loads", readFile(dump), 28},
      {"a dump that is no XML", "<C T=\"[APPLICATION 1]\" TL=\"2\" V=\"9\">\n    <P T", -1},
      {"no dump", "-", -1},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left, or the row without a dump would find one.
    fs::remove(dump);
    if (c.dumpContent != "-") writeFile(dump, c.dumpContent);
    // With a document already in place, its absence afterwards shows that formatUnber removes it,
    // not merely that it writes none.
    writeFile(doc, "");  // left by an earlier run
    EXPECT_EQ(formatUnber(dump, doc), c.answer) << c.name;
    EXPECT_FALSE(fs::exists(doc)) << c.name;
  }
}

// A rejected file goes through the batch, qvcmd and the real unber: the run
// ends with 71 and its line, and leaves neither batch, dump nor decoded XML.
// The input's name holds what a shell would act on.
TEST_F(UnberDump, FallbackRunsTheBatchAndEndsTheRunWith71) {
  std::string data = dir / "data dir";
  fs::create_directories(data + "/tmp");
  fs::create_directories(data + "/bin");
  // The batch names bin/unber.exe while the link has no extension, so the dump succeeds only if
  // qvcmd resolves one to the other.
  fs::create_symlink(unberAt(), data + "/bin/unber");
  fs::create_directories(dir / "in dir");
  fs::create_directories(dir / "ws");
  std::string good = makeDer(dir);
  std::string rejected = good;
  rejected[callEventTagOffset(good)] = 0x49;
  std::string broken = good;
  // The byte after the tag is its length. 0x7f claims 127 bytes inside a container of 41, so unber
  // cannot finish either.
  broken[callEventTagOffset(good) + 1] = 0x7f;  // a length past its container

  struct Case {
    const char* name;
    // A reference, so the strings named in the table must outlive it.
    const std::string& ber;
    const char* line;
  };
  // The 18 is the count for the same changed byte in ARejectedFileStillDumps.
  const Case cases[] = {
      {"the dump loads", rejected, "unber dumped 18 tagged lines"},
      {"unber fails", broken, "unber could not dump it either"},
  };
  for (const auto& c : cases) {
    std::string fromFile = "CD a;b $(touch pwned) `touch pwned2` & x";
    std::string ber = dir / ("in dir/" + fromFile);
    std::string dump = dir / ("ws/" + fromFile + ".hex.xml");
    std::string doc = dir / ("ws/" + fromFile + ".xml");
    writeFile(ber, c.ber);
    // Dump and document exist before the run, so finding them gone shows they were removed.
    writeFile(dump, "");
    writeFile(doc, "");
    RunState run;
    run.gDataPath = data;
    run.gFromFile = fromFile;

    std::stringstream err;
    auto* old = std::cerr.rdbuf(err.rdbuf());
    // Stays 0 if the fallback returns without ToolExit, which the comparison below then reports.
    int code = 0;
    try {
      runUnberFallback(run, ber, dump, doc, QV_QVCMD);
    } catch (const ToolExit& e) {
      code = e.code;
    }
    // Must happen before err goes out of scope at the end of this pass, or std::cerr would keep a
    // dangling buffer.
    std::cerr.rdbuf(old);

    EXPECT_EQ(code, EXIT_SOFTWARE) << c.name;
    EXPECT_NE(err.str().find(fromFile + ": the ASN.1 decoder rejected the file; "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find(c.line), std::string::npos) << c.name << ": " << err.str();
    EXPECT_FALSE(fs::exists(dump)) << c.name;
    EXPECT_FALSE(fs::exists(doc)) << c.name;
    EXPECT_EQ(countEntries(data + "/tmp"), 0u) << c.name << ": the batch is gone";
    EXPECT_EQ(run.gToFormat, 0) << c.name;
    EXPECT_TRUE(fs::exists(ber)) << c.name;
  }
  // A touch with a relative name would land in the folder its process runs in, so the likely ones
  // are searched.
  for (const char* name : {"pwned", "pwned2"}) {
    EXPECT_FALSE(fs::exists(dir / name));
    EXPECT_FALSE(fs::exists(fs::current_path() / name));
    EXPECT_FALSE(fs::exists(data + "/bin/" + name));
  }
}

// The dump and the batch go also when the fallback fails on its way: the
// interpreter cannot be started, or none is chosen (a program running the
// tools in-process), and a dump is left half written.
TEST_F(UnberDump, FailedFallbackLeavesNeitherDumpNorBatch) {
  const std::string missing = dir / "no-such-qvcmd";
  // The empty string stands for no interpreter chosen.
  for (const std::string& interpreter : {missing, std::string()}) {
    std::string data = dir / "data";
    fs::create_directories(data + "/tmp");
    std::string ber = dir / "CDAAAAABBBBB00001";
    std::string dump = dir / "CDAAAAABBBBB00001.hex.xml";
    // An OCTET STRING of two bytes, A and B. The literal is split because both letters are hex
    // digits and would be taken into the \x02 escape.
    writeFile(ber,
              "\x04\x02"
              "AB");
    writeFile(dump, "<C T=\"[APPLICATION 1]\" TL=\"2\" V=\"9\">\n");
    RunState run;
    run.gDataPath = data;
    run.gFromFile = "CDAAAAABBBBB00001";
    // The default interpreter is shared by the whole process, so it is kept here and set back
    // after the run for the tests that follow.
    const std::string before = defaultInterpreter();
    setDefaultInterpreter(interpreter);
    std::stringstream err;
    auto* old = std::cerr.rdbuf(err.rdbuf());
    int code = 0;
    try {
      // No interpreter is passed, unlike in the test above, so the default set just before is the
      // one used.
      runUnberFallback(run, ber, dump, dir / "CDAAAAABBBBB00001.xml");
    } catch (const ToolExit& e) {
      code = e.code;
    }
    std::cerr.rdbuf(old);
    setDefaultInterpreter(before);
    EXPECT_EQ(code, EXIT_SOFTWARE) << interpreter;
    EXPECT_NE(err.str().find("unber could not dump it either"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dump)) << interpreter;
    EXPECT_EQ(countEntries(data + "/tmp"), 0u) << interpreter;
  }
}
