// qvnrtrde21 decoding whole files: a generated file with every event kind
// against golden outputs, validation twice, split files of a large file, the
// public sample, and the inputs it must refuse.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <vector>

#include "codec/nrtrde21/tests/nrtrde_files.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

namespace fs = std::filesystem;

// The outputs of a decode or validate run, without the clock's numbers.
struct Outputs {
  // File contents, not paths, so a snapshot stays valid when a later run overwrites the files.
  std::string decoded, split, page, errors, counts;
  // Call it after a run has finished. The absidx values are removed from the decoded file and the
  // split file; the other three are compared as they are.
  static Outputs of(const ToolRun& t) {
    return {withoutAbsidx(t.decoded()), withoutAbsidx(t.decoded("_ced_split_1.xml")),
            t.decoded("_CED_1.xml"), t.decoded("_ERR.xml"), t.decoded("_ERRCOUNT.xml")};
  }
  // Compares all five texts, so a difference in one output is enough to fail.
  bool operator==(const Outputs&) const = default;
};

TEST(NrtrdeRun, AGeneratedFileWithEveryEventKindDecodesAsTheGoldenFilesSay) {
  ToolRun t(kGeneratedName);
  ASSERT_TRUE(t.writeXer(generatedXer(8)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const Outputs out = Outputs::of(t);
  expectGolden(out.decoded, "generated8.xml");
  expectGolden(out.split, "generated8_ced_split_1.xml");
  expectGolden(out.page, "generated8_CED_1.xml");
  expectGolden(out.errors, "generated8_ERR.xml");
  expectGolden(out.counts, "generated8_ERRCOUNT.xml");
}

// The snapshot is taken after the first validation, not after decoding, so validation is compared
// with validation. The second one starts from files that already carry flags, and a flag it failed
// to delete would appear twice.
TEST(NrtrdeRun, ValidatingTwiceGivesTheSameFiles) {
  ToolRun t(kFileName);
  // Events with faults of every kind, so that flags are set and deleted again.
  const std::string events =
      el("moc", bcd("imsi", "26201") + text("callEventStartTimeStamp", "2023") +
                    text("utcTimeOffset", "+0110") + num("causeForTermination", 6) +
                    el("serviceCode", text("teleServiceCode", "13")) +
                    text("dialledDigits", "12A")) +
      el("mtc", bcd("imsi", "26201") + text("callingNumber", "+49")) +
      el("gprs", bcd("imsi", "26201") + num("chargingId", -1));
  // Five events are declared but three are present, which adds a fault in the count to those in
  // the events.
  ASSERT_TRUE(t.writeXer(nrtrdeXer(events, 5)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  const Outputs once = Outputs::of(t);
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  EXPECT_TRUE(Outputs::of(t) == once);
  // Two outputs without this code would also be equal, so its presence is checked separately.
  EXPECT_NE(once.errors.find("waxx"), std::string::npos);
}

TEST(NrtrdeRun, ThePublicSampleDecodesWithItsEventKinds) {
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "nrt_2_1.ber";
  if (!fs::exists(sample)) GTEST_SKIP() << "no public sample at " << sample;
  ToolRun t("nrt_2_1.ber");
  t.writeInput(readFile(sample.string()));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string decoded = t.decoded();
  for (const char* kind : {"callType=\"MOC\"", "callType=\"MTC\"", "callType=\"GPRS\""})
    EXPECT_NE(decoded.find(kind), std::string::npos) << kind;
  // Its declared count (10) is not that of its events (7).
  EXPECT_NE(t.decoded("_ERR.xml").find("wa400"), std::string::npos);
}

// Split files hold up to 1000 events here: 2500 events give two full ones and a third with the
// last 500.
TEST(NrtrdeRun, TwoThousandFiveHundredEventsMakeThreeSplitFiles) {
  ToolRun t(kGeneratedName);
  ASSERT_TRUE(t.writeXer(generatedXer(2500)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  tinyxml2::XMLDocument list;
  ASSERT_EQ(list.LoadFile(t.decodeList().c_str()), tinyxml2::XML_SUCCESS);
  std::vector<std::string> ranges;
  // Ranges are gathered in document order, so the comparison also checks the order of the split
  // files. Event numbers start at 1 and both ends are included.
  for (const tinyxml2::XMLElement* split =
           list.RootElement()->FirstChildElement("mainfile")->FirstChildElement("splitfile");
       split; split = split->NextSiblingElement("splitfile"))
    ranges.push_back(std::string(split->Attribute("id")) + ":" + split->Attribute("cedFrom") + "-" +
                     split->Attribute("cedTo"));
  EXPECT_EQ(ranges, (std::vector<std::string>{"1:1-1000", "2:1001-2000", "3:2001-2500"}));
  EXPECT_TRUE(fs::exists(t.path("_CED_3.xml")));
  EXPECT_NE(t.decoded().find("cedCount=\"2500\""), std::string::npos);
}

// Inputs that are no NRTRDE file: "FAILED ", exit 71, no decoded XML, and the
// file is not marked decoded.
TEST(NrtrdeRun, InputsThatAreNoNrtrdeFileFail) {
  // The damaged cases are cut from this valid file, so it must not be empty.
  const std::string good = convert(generatedXer(3), "-ixer -oder");
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* label;
    // Literals containing zero bytes are given with their length, since a plain C string would end
    // at the first zero. AAAAA is appended separately because A is a hex digit and would be read
    // as part of the escape before it. Lengths add up: in the first batch 0x09 covers 4 bytes of
    // tag and length plus 5 letters, and 0x0b adds the 2 bytes before them. The indefinite block
    // adds 4 more, giving 0x0f.
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"wrong root tag", "\x62" + good.substr(1)},
      {"broken length", std::string("\x61\x84\x7f\xff\xff\xff", 6) + good.substr(2)},
      {"a TAP transfer batch", std::string("\x61\x0b\x64\x09\x5f\x81\x44\x05", 8) + "AAAAA"},
      // Its blocks may have indefinite lengths (the call events often do).
      {"a TAP transfer batch with an indefinite block",
       std::string("\x61\x0f\x64\x09\x5f\x81\x44\x05", 8) + "AAAAA" +
           std::string("\x63\x80\x00\x00", 4)},
      {"a TAP transfer batch of indefinite length",
       std::string("\x61\x80\x63\x80\x64\x09\x5f\x81\x44\x05", 10) + "AAAAA" +
           std::string("\x00\x00\x00\x00", 4)},
      {"a RAP acknowledgement", std::string("\x7f\x84\x17\x03\x02\x01\x01", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kGeneratedName);
    t.writeInput(c.bytes);
    EXPECT_EQ(t.run({"-D"}), 71) << t.console;
    EXPECT_NE(t.console.find("FAILED "), std::string::npos) << t.console;
    EXPECT_FALSE(fs::exists(t.path())) << t.console;
    // A failed run must not leave an entry that a later step would take for a decoded file.
    EXPECT_EQ(readFile(t.decodeList()).find("result=\"decoded\""), std::string::npos);
  }
}

// The samples of the TAP and RAP tools, when the folder is there.
TEST(NrtrdeRun, TapAndRapSamplesFail) {
  const fs::path samples = QV_SAMPLES_DIR;
  if (!fs::exists(samples)) GTEST_SKIP() << "no samples folder at " << samples;
  for (const char* name : {"tap_3_12_valid.ber", "tap_3_12_valid_some_cdr_indefinite.ber",
                           "tap_3_10_sample.ber", "tap_notification.ber", "rap_ack.ber"}) {
    SCOPED_TRACE(name);
    // A sample that is absent is passed over without a message, so a partly filled folder still
    // passes.
    if (!fs::exists(samples / name)) continue;
    ToolRun t(name);
    t.writeInput(readFile((samples / name).string()));
    EXPECT_EQ(t.run({"-D"}), 71) << t.console;
    EXPECT_NE(t.console.find("FAILED "), std::string::npos) << t.console;
    EXPECT_FALSE(fs::exists(t.path()));
  }
}

// The two cases have different exit codes: 65 for a file that exists with no bytes, 66 when no
// input was written at all.
TEST(NrtrdeRun, EmptyAndMissingInputs) {
  ToolRun empty(kFileName);
  empty.writeInput("");
  EXPECT_EQ(empty.run({"-D"}), 65) << empty.console;
  ToolRun missing(kFileName);
  EXPECT_EQ(missing.run({"-D"}), 66) << missing.console;
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
