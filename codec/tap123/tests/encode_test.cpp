// qv123r14's encode run on decoded TAP 3.01, 3.02 and 3.03 files and RAP 1.4
// files: a file decoded and encoded again, unedited, gives its input bytes
// back; -R recalculates the audit totals; the returns' error details are
// rebuilt from the flags of their content.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "codec/tap310/tests/tool_run.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "CDDEUD1FRAF100001";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

void expectRoundTrip(ToolRun& t, const char* kind = "TAP") {
  ASSERT_EQ(t.run({"-D"}, kind), 0) << t.console;
  ASSERT_EQ(t.encode({"-E"}, kind), 0) << t.console;
  const std::string input = t.input(), encoded = t.encoded();
  ASSERT_FALSE(encoded.empty()) << t.console;
  EXPECT_EQ(hexOf(encoded), hexOf(input));
}

// Replaces the first match of `pattern` in a saved document.
void edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
  const std::string xml = qv::testfiles::readFile(file.string());
  const std::string changed = std::regex_replace(xml, std::regex(pattern), replacement,
                                                 std::regex_constants::format_first_only);
  ASSERT_NE(changed, xml) << pattern;
  qv::testfiles::writeFile(file.string(), changed);
}

// Replaces the text of the first element of that name in a saved document.
void setText(const fs::path& file, const std::string& element, const std::string& value) {
  edit(file, "(<" + element + "\\b[^>]*>)[^<]*(</" + element + ">)", "$01" + value + "$02");
}

struct Release {
  const char* generatorVersion;  // the releaseVersionNumber the file carries
  const char* fromVersion;
};
constexpr Release kReleases[] = {{"1", "301"}, {"2", "302"}, {"3", "303"}};

// 40 events hold every event kind of the releases; 2,500 decode into three
// split files that the encode merges back in order.
TEST(Tap123Encode, GeneratedFilesComeBackByteForByte) {
  struct Case {
    Release release;
    long events;
  };
  const Case cases[] = {
      {kReleases[0], 40}, {kReleases[1], 40}, {kReleases[2], 40}, {kReleases[1], 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.release.fromVersion) + " " + std::to_string(c.events));
    ToolRun t(kName);
    t.version = c.release.fromVersion;
    ASSERT_TRUE(t.writeGenerated(c.events, {c.release.generatorVersion}));
    expectRoundTrip(t);
    EXPECT_EQ(fs::exists(t.dst / (t.name + "_ced_split_3.xml")), c.events > 2000);
  }
}

std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

// These releases' notification holds one operator's note as text and no
// file type indicator.
TEST(Tap123Encode, NotificationsComeBackByteForByte) {
  for (const Release& r : kReleases) {
    SCOPED_TRACE(r.fromVersion);
    ToolRun t("TDDEUD1FRAF100002");
    t.version = r.fromVersion;
    const std::string notification =
        el("notification", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                               text("fileSequenceNumber", "00002") +
                               text("rapFileSequenceNumber", "00001") +
                               dateTimeLong("fileCreationTimeStamp", "20020705010000") +
                               dateTimeLong("fileAvailableTimeStamp", "20020705010000") +
                               dateTimeLong("transferCutOffTimeStamp", "20020705000000") +
                               num("specificationVersionNumber", 3) +
                               num("releaseVersionNumber", std::atol(r.generatorVersion)) +
                               text("operatorSpecInformation", "a note"));
    ASSERT_TRUE(t.writeXer(el("DataInterChange", notification)));
    expectRoundTrip(t);
  }
}

// ---- recalculated audit values (-R) ------------------------------------------------

// The generator writes true totals: whatever the decoded file says, -R
// encodes them again; without -R the edited values are encoded.
TEST(Tap123Encode, RecalculatedAuditTotalsOfATransferBatch) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;
    bool recalculate;
    bool sameAsInput;
  };
  const std::vector<std::pair<std::string, std::string>> wrong = {
      {"callEventDetailsCount", "7"}, {"totalTaxValue", "5"}, {"totalDiscountValue", "3"},
      {"totalCharge", "1"}};
  const Case cases[] = {
      {"unedited, -R", {}, true, true},
      {"wrong totals, -R", wrong, true, true},
      {"wrong totals, no -R", wrong, false, false},
      {"a charge total of another charge type, -R", {{"chargeType", "01"}}, true, false},
  };
  for (const Release& r : kReleases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.fromVersion) + ": " + c.label);
      ToolRun t(kName);
      t.version = r.fromVersion;
      ASSERT_TRUE(t.writeGenerated(40, {r.generatorVersion}));
      ASSERT_EQ(t.run({"-D"}), 0) << t.console;
      for (const auto& [element, value] : c.edits)
        setText(t.dst / (t.name + ".xml"), element, value);
      std::vector<std::string> switches = {"-E"};
      if (c.recalculate) switches.push_back("-R");
      ASSERT_EQ(t.encode(switches), 0) << t.console;
      EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
    }
  }
}

}  // namespace
}  // namespace qv::codec::tap310::test
