// Release detection on the public samples, on files made from readable XER
// by the converters of every module set, and on hand-made byte strings.
#include "workbench/engine/loading/file_release.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {
namespace {

using namespace UUtils;
namespace fs = std::filesystem;

std::string hexText(const std::string& ascii) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : ascii) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class ReleaseTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    session.files = FilesState{};
    waits = 0;
    versionReadRetryWait() = [this](int ms) {
      EXPECT_EQ(ms, 5000);
      ++waits;
    };
  }
  void TearDown() override {
    versionReadRetryWait() = nullptr;
    FoundationTest::TearDown();
  }
  int waits = 0;
};

TEST_F(ReleaseTest, PublicSamples) {
  if (!fs::is_directory(QV_SAMPLES_DIR)) GTEST_SKIP() << "no sample folder at " << QV_SAMPLES_DIR;
  session.files.loadFolder = QV_SAMPLES_DIR;
  struct Case {
    const char *file, *kind, *release;
    int rapSpecification, rapRelease;
  } cases[] = {
      {"tap_3_12_valid.ber", "TAP", "3.12", 0, 0},
      {"tap_3_12_valid_some_cdr_indefinite.ber", "TAP", "3.12", 0, 0},
      {"tap_3_10_sample.ber", "TAP", "3.10", 0, 0},
      {"tap_notification.ber", "TAP", "3.9", 0, 0},
      {"nrt_2_1.ber", "NRTRDE", "2.1", 0, 0},
      // An acknowledgement carries no version numbers.
      {"rap_ack.ber", "RAP", "0.0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!fs::exists(fs::path(QV_SAMPLES_DIR) / c.file)) {
      ADD_FAILURE() << "sample missing";
      continue;
    }
    EXPECT_EQ(GetFileVersionStr(session, c.file, catalogue::fileKindOf(c.kind)), c.release);
    int s = 0, r = 0, rs = 0, rr = 0;
    getVersions(session, catalogue::fileKindOf(c.kind), c.file, s, r, rs, rr);
    EXPECT_EQ(rs, c.rapSpecification);
    EXPECT_EQ(rr, c.rapRelease);
  }
  EXPECT_EQ(waits, 0);
}

// One file per release that the module sets define, made from XER.
struct GeneratedCase {
  const char* set;
  const char* root;  // "DataInterChange", "RapDataInterChange" or "Nrtrde"
  int specification, release, rapSpecification, rapRelease;
};

std::string notificationXer(int specification, int release) {
  return "<DataInterChange><notification>"
         "<sender>" +
         hexText("AAAAA") + "</sender><recipient>" + hexText("BBBBB") +
         "</recipient>"
         "<fileSequenceNumber>" +
         hexText("00042") +
         "</fileSequenceNumber>"
         "<specificationVersionNumber>" +
         std::to_string(specification) + "</specificationVersionNumber><releaseVersionNumber>" +
         std::to_string(release) + "</releaseVersionNumber></notification></DataInterChange>";
}

std::string dateTimeLong(const char* name) {
  return std::string("<") + name + "><localTimeStamp>" + hexText("20240101120000") +
         "</localTimeStamp><utcTimeOffset>" + hexText("+0100") + "</utcTimeOffset></" + name + ">";
}

std::string returnBatchXer(const GeneratedCase& c) {
  return "<RapDataInterChange><returnBatch><rapBatchControlInfoRap>"
         "<sender>" +
         hexText("BBBBB") + "</sender><recipient>" + hexText("AAAAA") +
         "</recipient>"
         "<rapFileSequenceNumber>" +
         hexText("00007") + "</rapFileSequenceNumber>" + dateTimeLong("rapFileCreationTimeStamp") +
         dateTimeLong("rapFileAvailableTimeStamp") + "<specificationVersionNumber>" +
         std::to_string(c.specification) + "</specificationVersionNumber><releaseVersionNumber>" +
         std::to_string(c.release) + "</releaseVersionNumber><rapSpecificationVersionNumber>" +
         std::to_string(c.rapSpecification) +
         "</rapSpecificationVersionNumber>"
         "<rapReleaseVersionNumber>" +
         std::to_string(c.rapRelease) +
         "</rapReleaseVersionNumber></rapBatchControlInfoRap><returnDetails></returnDetails>"
         "<rapAuditControlInfo><totalSevereReturnValue>0</totalSevereReturnValue>"
         "<returnDetailsCount>0</returnDetailsCount></rapAuditControlInfo>"
         "</returnBatch></RapDataInterChange>";
}

std::string nrtrdeXer(int specification, int release) {
  return "<Nrtrde><specificationVersionNumber>" + std::to_string(specification) +
         "</specificationVersionNumber><releaseVersionNumber>" + std::to_string(release) +
         "</releaseVersionNumber><sender>" + hexText("AAAAA") + "</sender><recipient>" +
         hexText("BBBBB") + "</recipient><sequenceNumber>" + hexText("0000042") +
         "</sequenceNumber></Nrtrde>";
}

TEST_F(ReleaseTest, GeneratedFilesOfEveryRelease) {
  const GeneratedCase cases[] = {
      {"tap312", "DataInterChange", 3, 12, 0, 0},   {"tap312", "RapDataInterChange", 3, 12, 1, 5},
      {"tap311", "DataInterChange", 3, 11, 0, 0},   {"tap311", "RapDataInterChange", 3, 11, 1, 4},
      {"tap310", "DataInterChange", 3, 10, 0, 0},   {"tap310", "RapDataInterChange", 3, 10, 1, 4},
      {"tap49", "DataInterChange", 3, 4, 0, 0},     {"tap49", "DataInterChange", 3, 9, 0, 0},
      {"tap49", "RapDataInterChange", 3, 9, 1, 4},  {"tap123", "DataInterChange", 3, 1, 0, 0},
      {"tap123", "DataInterChange", 3, 2, 0, 0},    {"tap123", "DataInterChange", 3, 3, 0, 0},
      {"tap123", "RapDataInterChange", 3, 3, 1, 4}, {"nrtrde21", "Nrtrde", 2, 1, 0, 0},
  };
  session.files.loadFolder = dataFolder;
  int n = 0;
  for (const GeneratedCase& c : cases) {
    std::string label = std::string(c.set) + " " + c.root + " " + std::to_string(c.specification) +
                        "." + std::to_string(c.release);
    SCOPED_TRACE(label);
    std::string converter = std::string(QV_BUILD_DIR) + "/codec/asn1/qv_asn1conv_" + c.set;
    ASSERT_TRUE(fs::exists(converter)) << converter;
    std::string root = c.root;
    std::string xer = root == "Nrtrde"            ? nrtrdeXer(c.specification, c.release)
                      : root == "DataInterChange" ? notificationXer(c.specification, c.release)
                                                  : returnBatchXer(c);
    std::string base = "gen" + std::to_string(n++);
    writeFile(dataFolder + "/" + base + ".xer", xer);
    std::string ber = base + ".ber";
    ASSERT_EQ(spawnWait({converter, "-ixer", "-oder", "-p", root, dataFolder + "/" + base + ".xer"},
                        dataFolder + "/" + ber),
              0);
    ASSERT_GT(fs::file_size(dataFolder + "/" + ber), 0u);
    std::string kind = root == "Nrtrde" ? "NRTRDE" : root == "DataInterChange" ? "TAP" : "RAP";
    EXPECT_EQ(GetFileVersionStr(session, ber, catalogue::fileKindOf(kind)),
              std::to_string(c.specification) + "." + std::to_string(c.release));
    int s = -1, r = -1, rs = -1, rr = -1;
    getVersions(session, catalogue::fileKindOf(kind), ber, s, r, rs, rr);
    EXPECT_EQ(s, c.specification);
    EXPECT_EQ(r, c.release);
    EXPECT_EQ(rs, kind == "RAP" ? c.rapSpecification : -1);  // read for RAP only
    EXPECT_EQ(rr, kind == "RAP" ? c.rapRelease : -1);
  }
}

TEST_F(ReleaseTest, ByteStrings) {
  auto bytes = [](std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
  };
  struct Case {
    const char* what;
    const char* kind;
    std::string data;
    int specification, release;  // starting at 0
  } cases[] = {
      {"TAP 3.12", "TAP",
       bytes({0x61, 0x20, 0x5F, 0x81, 0x49, 0x01, 0x03, 0x5F, 0x81, 0x3D, 0x01, 0x0C}), 3, 12},
      {"NRTRDE 2.1", "NRTRDE", bytes({0x61, 0x10, 0x5F, 0x29, 0x01, 0x02, 0x5F, 0x25, 0x01, 0x01}),
       2, 1},
      {"versions beyond byte 135", "TAP",
       std::string(135, '\x30') +
           bytes({0x5F, 0x81, 0x49, 0x01, 0x03, 0x5F, 0x81, 0x3D, 0x01, 0x0C}),
       0, 0},
      {"release 2 text file", "TAP", "10AAAAABBBBB00042 and more text", 2, 2},
      {"length pair with a letter", "TAP", bytes({0x5F, 0x81, 0x49, 0x0A, 0x03}), 0, 0},
      {"release missing keeps specificationVersionNumber", "TAP",
       bytes({0x5F, 0x81, 0x49, 0x01, 0x03}), 3, 0},
      {"two-byte value", "TAP",
       bytes({0x5F, 0x81, 0x49, 0x02, 0x01, 0x00, 0x5F, 0x81, 0x3D, 0x01, 0x07}), 256, 7},
      {"other kind reads nothing", "XYZ", bytes({0x5F, 0x81, 0x49, 0x01, 0x03}), 0, 0},
      {"empty file", "TAP", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int s = 0, r = 0, rs = 0, rr = 0;
    readVersionsFromBytes(catalogue::fileKindOf(c.kind), c.data, s, r, rs, rr);
    EXPECT_EQ(s, c.specification);
    EXPECT_EQ(r, c.release);
  }
}

TEST_F(ReleaseTest, RapNumbersComeSeparately) {
  std::string data = {0x7F,
                      static_cast<char>(0x84),
                      0x16,
                      0x20,
                      0x5F,
                      static_cast<char>(0x81),
                      0x49,
                      0x01,
                      0x03,
                      0x5F,
                      static_cast<char>(0x81),
                      0x3D,
                      0x01,
                      0x0B,
                      0x5F,
                      static_cast<char>(0x84),
                      0x20,
                      0x01,
                      0x01,
                      0x5F,
                      static_cast<char>(0x84),
                      0x1F,
                      0x01,
                      0x04};
  int s = 0, r = 0, rs = 0, rr = 0;
  readVersionsFromBytes(FileKind::Rap, data, s, r, rs, rr);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(r, 11);
  EXPECT_EQ(rs, 1);
  EXPECT_EQ(rr, 4);
  // Read as TAP, the RAP numbers stay as they were.
  rs = rr = 9;
  readVersionsFromBytes(FileKind::Tap, data, s, r, rs, rr);
  EXPECT_EQ(rs, 9);
  EXPECT_EQ(rr, 9);
}

TEST_F(ReleaseTest, UnreadableFileIsTriedThreeTimes) {
  session.files.loadFolder = dataFolder;
  EXPECT_EQ(GetFileVersionStr(session, "missing.ber", FileKind::Tap), "0.0");
  EXPECT_EQ(waits, 3);
  waits = 0;
  // A path instead of a plain name is refused without reading anything.
  EXPECT_EQ(GetFileVersionStr(session, "../missing.ber", FileKind::Tap), "0.0");
  EXPECT_EQ(waits, 0);
}

}  // namespace
}  // namespace qv::wb::test
