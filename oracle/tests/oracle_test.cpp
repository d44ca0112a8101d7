// The oracle itself: its listing of values worked out by hand, its refusals,
// and the files it generates (deterministic, decodable, holding the value
// kinds asked for and no others).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "oracle/oracle_client.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;
using qv::oracle::Comparison;
using qv::oracle::Leaf;
using qv::oracle::ModuleSet;
using qv::testfiles::readFile;
using qv::testfiles::TempDir;
using qv::testfiles::writeFile;

namespace {

// Builds the string octet by octet, so zero octets are kept where a plain string literal would end
// at the first one.
std::string bytes(std::initializer_list<int> octets) {
  std::string s;
  for (int o : octets) s += static_cast<char>(o);
  return s;
}

// A notification: sender "ABCDE" ([APPLICATION 196]), specificationVersionNumber
// 2^64 ([APPLICATION 201]), release version -1 ([APPLICATION 189]).
const std::string kSender = bytes({0x5F, 0x81, 0x44, 0x05, 'A', 'B', 'C', 'D', 'E'});
// The same sender in constructed form: 0x7F is 0x5F with the constructed bit set. The outer length
// 9 covers two OCTET STRING segments, "AB" in 4 octets and "CDE" in 5, headers included.
const std::string kSenderSegmented =
    bytes({0x7F, 0x81, 0x44, 0x09, 0x04, 0x02, 'A', 'B', 0x04, 0x03, 'C', 'D', 'E'});
// The tag octets 0x81 0x49 give 1 * 128 + 73 = 201, and 0x81 0x3D give 128 + 61 = 189. 2^64 takes
// nine octets, a 1 followed by eight zeros; 0xFF is -1 in one octet of two's complement.
const std::string kVersions = bytes({0x5F, 0x81, 0x49, 0x09, 0x01, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                     0x5F, 0x81, 0x3D, 0x01, 0xFF});
// The one listing that all three encodings must lead to. Order matters, as the vectors are
// compared element by element.
const std::vector<Leaf> kNotificationLeaves = {
    {"notification/sender", "AsciiString", "4142434445"},
    {"notification/specificationVersionNumber", "INTEGER", "18446744073709551616"},
    {"notification/releaseVersionNumber", "INTEGER", "-1"},
};

// Writes the length as a single octet, which BER reads as a short length only up to 127. The
// bodies used here stay below that: 9 + 18 = 27 octets with the plain sender, 13 + 18 = 31 with
// the segmented one.
std::string notification(const std::string& body) {
  return bytes({0x62, static_cast<int>(body.size())}) + body;
}

TEST(Oracle, ListsTheLeavesOfValuesWorkedOutByHand) {
  TempDir dir("qv_oracle");
  struct Case {
    const char* name;
    std::string ber;
  } cases[] = {
      {"definite.ber", notification(kSender + kVersions)},
      {"segmented.ber", notification(kSenderSegmented + kVersions)},
      {"indefinite.ber", bytes({0x62, 0x80}) + kSender + kVersions + bytes({0, 0})},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    writeFile(dir / c.name, c.ber);
    files.push_back(dir / c.name);
  }
  const ModuleSet tap312("tap312", "DataInterChange");
  const auto decoded = tap312.decode(files);
  for (const std::string& f : files) {
    // Stops the test with the oracle's reason when a file is refused, as comparing its empty leaf
    // list would only hide the cause.
    ASSERT_TRUE(decoded.at(f).decoded) << f << ": " << decoded.at(f).reason;
    EXPECT_EQ(decoded.at(f).leaves, kNotificationLeaves) << f;
  }
  // The three are one value; its DER is the definite form.
  const auto same = tap312.compare({{files[0], files[1]}, {files[0], files[2]}});
  EXPECT_EQ(same[0].result, Comparison::Equal) << same[0].detail;
  EXPECT_EQ(same[1].result, Comparison::Equal) << same[1].detail;
  tap312.toDer({files[2]}, dir / "der");
  // DER allows one encoding per value, so the indefinite file must come back as exactly the octets
  // of the definite case. toDer() keeps the file name, hence "der/indefinite.ber".
  EXPECT_EQ(readFile(dir / "der/indefinite.ber"), cases[0].ber);
}

TEST(Oracle, RefusesWhatTheModuleDoesNotAllowAndTellsDifferences) {
  TempDir dir("qv_oracle");
  const std::string good = notification(kSender + kVersions);
  // Three ways for lengths and data to disagree: the last two octets are missing though the header
  // still announces 27, one octet follows the complete value, and an outer length of 5 encloses a
  // sender that needs 9.
  struct Case {
    const char* name;
    std::string ber;
  } cases[] = {
      {"truncated.ber", good.substr(0, good.size() - 2)},
      {"trailing.ber", good + bytes({0x00})},
      {"inner-past-outer.ber", bytes({0x62, 0x05}) + kSender},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    writeFile(dir / c.name, c.ber);
    files.push_back(dir / c.name);
  }
  const ModuleSet tap312("tap312", "DataInterChange");
  const auto decoded = tap312.decode(files);
  for (const std::string& f : files) {
    EXPECT_FALSE(decoded.at(f).decoded) << f;
    EXPECT_FALSE(decoded.at(f).reason.empty()) << f;
  }
  // Release version 1 in place of -1: the listings part at that leaf.
  std::string other = good;
  // The last octet is the whole content of the release version, so this changes one value and no
  // length.
  other.back() = 0x01;
  writeFile(dir / "good.ber", good);
  writeFile(dir / "other.ber", other);
  // The second pair uses files[0], the truncated file, to show that one refused file is reported
  // for its own pair while the other pair is still compared.
  const auto c =
      tap312.compare({{dir / "good.ber", dir / "other.ber"}, {dir / "good.ber", files[0]}});
  EXPECT_EQ(c[0].result, Comparison::Different);
  EXPECT_NE(c[0].detail.find("releaseVersionNumber INTEGER -1"), std::string::npos) << c[0].detail;
  EXPECT_EQ(c[1].result, Comparison::Refused);
}

// Paths without member numbers: the places a value reaches.
std::set<std::string> placesOf(const std::vector<Leaf>& leaves) {
  // Turns "callEventDetails[2]/gprsCall" into "callEventDetails/gprsCall", so places from
  // different list members fall together. Static, so that the pattern is compiled once.
  static const std::regex number("\\[[0-9]+\\]");
  std::set<std::string> places;
  for (const Leaf& l : leaves) places.insert(std::regex_replace(l.path, number, ""));
  return places;
}

// Works on the decimal text, since the value may not fit a 64-bit integer. Texts of equal length
// compare like numbers, and the negative range reaches one further: 9223372036854775808 is beyond
// it, -9223372036854775808 is not.
bool beyond64Bits(const Leaf& l) {
  if (l.type != "INTEGER") return false;
  const std::string digits = l.value[0] == '-' ? l.value.substr(1) : l.value;
  return digits.size() > 19 ||
         (digits.size() == 19 &&
          digits > (l.value[0] == '-' ? "9223372036854775808" : "9223372036854775807"));
}

// Each case generates 60 files, then checks repeatability, the value kinds found, and that
// encoding the values as DER keeps them equal.
TEST(Oracle, GeneratesDecodableFilesOfTheKindsAskedFor) {
  TempDir dir("qv_oracle");
  struct Case {
    std::string set, root;
    std::vector<std::string> kinds;
  } cases[] = {
      {"tap312", "DataInterChange", {}},
      {"tap312",
       "DataInterChange",
       {qv::oracle::kBigIntegers, qv::oracle::kEmpty, qv::oracle::kSegmented,
        qv::oracle::kIndefinite, qv::oracle::kLongLengths}},
      {"tap312", "RapDataInterChange", {}},
      {"nrtrde21", "Nrtrde", {qv::oracle::kEmpty}},
  };
  int seed = 0;
  for (const Case& c : cases) {
    ++seed;
    // The set name alone would repeat; with the seed added the cases get folders of their own,
    // such as "tap3121" and "tap3122".
    const std::string folder = dir / (c.set + std::to_string(seed));
    const ModuleSet set(c.set, c.root);
    const auto files = set.generate(60, seed, folder, c.kinds);
    // Deterministic by seed.
    set.generate(2, seed, folder + "-again", c.kinds);
    // The second run asked for 2 files and the first for 60, so this also shows that file number 2
    // depends on the seed and its own number, not on the count.
    EXPECT_EQ(readFile(files[1]),
              readFile(folder + "-again/" + fs::path(files[1]).filename().string()));

    const auto decoded = set.decode(files);
    std::set<std::string> places;
    long leaves = 0, big = 0, empty = 0;
    for (const std::string& f : files) {
      const auto& d = decoded.at(f);
      ASSERT_TRUE(d.decoded) << f << ": " << d.reason;
      leaves += static_cast<long>(d.leaves.size());
      for (const Leaf& l : d.leaves) {
        big += beyond64Bits(l);
        empty += l.value == "empty";
      }
      const auto p = placesOf(d.leaves);
      places.insert(p.begin(), p.end());
    }
    const auto has = [&](const std::string& kind) {
      return std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
    };
    // More than ten leaves a file on average, so that the checks below don't pass on nearly empty
    // values.
    EXPECT_GT(leaves, 60 * 10) << c.set << " " << c.root;
    // Holds in both directions: big integers must turn up when asked for and must be absent
    // otherwise. The next line asks the same of empty values.
    EXPECT_EQ(big > 0, has(qv::oracle::kBigIntegers)) << big;
    EXPECT_EQ(empty > 0, has(qv::oracle::kEmpty)) << empty;

    // Variant forms are BER, not DER: the same values in other octets.
    const bool variants = has(qv::oracle::kSegmented);
    set.toDer(files, folder + "-der");
    long sameBytes = 0;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& f : files) {
      const std::string der = folder + "-der/" + fs::path(f).filename().string();
      sameBytes += readFile(f) == readFile(der);
      pairs.emplace_back(f, der);
    }
    for (const Comparison& r : set.compare(pairs))
      EXPECT_EQ(r.result, Comparison::Equal) << r.detail;
    // With variant forms fewer than half of the 60 files may happen to be DER already; without
    // them each file must equal its DER form octet for octet.
    if (variants) EXPECT_LT(sameBytes, 30);
    else EXPECT_EQ(sameBytes, 60);

    if (c.root == "DataInterChange") {
      // Every kind of call event comes round.
      for (const char* event : {"mobileOriginatedCall", "mobileTerminatedCall", "supplServiceEvent",
                                "serviceCentreUsage", "gprsCall", "contentTransaction",
                                "locationService", "messagingEvent", "mobileSession"}) {
        // Looks for a place that starts with the event's path. This works only because placesOf()
        // has removed the member numbers.
        const bool found = std::any_of(places.begin(), places.end(), [&](const std::string& p) {
          return p.find("transferBatch/callEventDetails/" + std::string(event)) == 0;
        });
        EXPECT_TRUE(found) << event;
      }
    }
  }
}

}  // namespace
