// qv123r14 reads and writes each file with the module of the release its
// header names (the command line's version code when it names none): a
// charging id and a call reference are INTEGERs in the 3.01 module and
// octet strings in the 3.02 and 3.03 one. The files are written out by hand
// and the values worked out from their octets.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/text_checks.hpp"

namespace qv::codec::testkit {
namespace {

std::string cat(std::initializer_list<std::string> parts) {
  std::string all;
  for (const std::string& p : parts) all += p;
  return all;
}

// A value of a definite length below 128 octets.
std::string tlv(const std::string& tag, const std::string& content) {
  return tag + static_cast<char>(content.size()) + content;
}

// A transfer batch with the release version number (none for 0) and two
// call events: a MOC whose network location holds the call reference and a
// GPRS call holding the charging id, both the same content octets.
std::string batch(int release, const std::string& octets) {
  const std::string header =
      release ? tlv("\x5F\x81\x3D", std::string(1, static_cast<char>(release))) : "";
  const std::string moc =
      tlv("\x69", tlv("\x7F\x81\x0A", tlv("\x7F\x81\x1C", tlv("\x5F\x2D", octets))));
  const std::string gprs = tlv("\x6E", tlv("\x7F\x72", tlv("\x5F\x48", octets)));
  return tlv("\x61", cat({tlv("\x64", header), tlv("\x63", moc + gprs)}));
}

TEST(Tap123ModuleChoice, EachFileIsReadAndWrittenWithTheModuleOfItsRelease) {
  struct Case {
    int headerRelease;
    const char* fromVersion;
    std::string octets;
    const char* value;  // as the decoded file shows it
  };
  const Case cases[] = {
      {2, "302", std::string("\x00\x01\x86\x9F", 4), "0001869F"},
      {3, "301", "\xFF\xFF", "FFFF"},  // the header over the command line
      {1, "302", "\x01\x86\x9F", "99999"},
      {1, "301", "\xFF", "-1"},
      {0, "303", std::string("\x00\x01\x86\x9F", 4), "0001869F"},  // no number: the command line's
      {0, "301", "\x01\x86\x9F", "99999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fromVersion) + " release " + std::to_string(c.headerRelease));
    ToolRun t(releaseTool(), kBatchName);
    t.version = c.fromVersion;
    t.writeInput(batch(c.headerRelease, c.octets));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    const std::string split = t.decoded("_ced_split_1.xml");
    for (const char* item : {"chargingId", "callReference"}) {
      const std::string open = std::string("<") + item;
      const size_t at = split.find(open);
      ASSERT_NE(at, std::string::npos) << item << "\n" << split;
      const size_t start = split.find('>', at) + 1;
      EXPECT_EQ(split.substr(start, split.find('<', start) - start), c.value) << item;
    }
    // Encoded again without an edit, the same octets.
    ASSERT_EQ(t.run({"-E"}), 0) << t.console;
    EXPECT_TRUE(has(t.console, "Encoding completed")) << t.console;
    EXPECT_EQ(t.encoded(), t.input());
  }
}

}  // namespace
}  // namespace qv::codec::testkit
