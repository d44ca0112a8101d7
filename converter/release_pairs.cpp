#include "converter/release_pairs.hpp"

#include <vector>

namespace qv::conv {
namespace {

// A TAP release a family reads or writes: its code and the number a converted
// header states.
struct TapRelease {
  const char* code;
  const char* number;
};

constexpr TapRelease k311{"311", "11"};
constexpr TapRelease k312{"312", "12"};

// 3.11 and 3.12 share their structures outside the call events: one document
// converter, and the split files' converter of the target's direction.
constexpr const char* kNewerDocument = "doConvert_11_12";
constexpr const char* kNewerSplitFileDown = "convertCEDSplitFile_12_11";
constexpr const char* kNewerSplitFileUp = "convertCEDSplitFile_11_12";

// An older family goes up through the 3.11 structures, which 3.12 shares
// outside the call events (a 3.12 target differs in its release number only),
// and down from them, a 3.12 source read as if it were 3.11. Its releases
// share one form, and no pair joins two of them.
struct OlderFamily {
  std::vector<TapRelease> releases;
  const char* upDocument;
  const char* upSplitFile;
  const char* downDocument;
  const char* downSplitFile;
};

const std::vector<OlderFamily>& olderFamilies() {
  static const std::vector<OlderFamily> families{
      {{{"310", "10"}},
       "doConvert_10_11",
       "convertCEDSplitFile_10_11",
       "doConvert_11_10",
       "convertCEDSplitFile_11_10"},
      {{{"304", "4"}, {"309", "9"}},
       "doConvert_49_11",
       "convertCEDSplitFile_49_11",
       "doConvert_11_49",
       "convertCEDSplitFile_11_49"},
      {{{"301", "1"}, {"302", "2"}, {"303", "3"}},
       "doConvert_123_11",
       "convertCEDSplitFile_123_11",
       "doConvert_11_123",
       "convertCEDSplitFile_11_123"},
  };
  return families;
}

void addOlderFamily(const OlderFamily& family, std::vector<ServedPair>& pairs) {
  for (const TapRelease& older : family.releases)
    for (const TapRelease& newer : {k311, k312})
      pairs.push_back(
          {"TAP", older.code, newer.code, newer.number, family.upDocument, family.upSplitFile});
  for (const TapRelease& newer : {k311, k312})
    for (const TapRelease& older : family.releases)
      pairs.push_back(
          {"TAP", newer.code, older.code, older.number, family.downDocument, family.downSplitFile});
}

// A return file and an NRTRDE file are built from any TAP release's decoded
// XML: the fatal return from the document part, the severe returns from the
// split files; the NRTRDE header from the document part, its call events from
// the split files. Newest release first.
void addReturnAndNrtrde(std::vector<ServedPair>& pairs) {
  std::vector<const char*> sources{k312.code, k311.code};
  for (const OlderFamily& family : olderFamilies())
    for (auto release = family.releases.rbegin(); release != family.releases.rend(); ++release)
      sources.push_back(release->code);
  for (const char* source : sources)
    pairs.push_back({"RAP", source, "14", "", "AddFatalReturn", "fillSevereReturn"});
  for (const char* source : sources)
    pairs.push_back({"NRT", source, "21", "", "doConvertToNRT", "convertCallEvents"});
}

// A pair that is not here is refused before anything runs.
std::vector<ServedPair> makeServedPairs() {
  std::vector<ServedPair> pairs;
  for (const TapRelease& from : {k311, k312})
    for (const TapRelease& to : {k311, k312})
      pairs.push_back({"TAP", from.code, to.code, to.number, kNewerDocument,
                       to.code == k311.code ? kNewerSplitFileDown : kNewerSplitFileUp});
  for (const OlderFamily& family : olderFamilies()) addOlderFamily(family, pairs);
  addReturnAndNrtrde(pairs);
  return pairs;
}

bool sourceMatches(std::string_view code, std::string_view fromVersion) {
  if (releaseCodeNumber(code) >= 310) return code == fromVersion;
  return releaseCodeNumber(code) == releaseCodeNumber(fromVersion);
}

}  // namespace

std::span<const ServedPair> servedPairs() {
  static const std::vector<ServedPair> pairs = makeServedPairs();
  return pairs;
}

const ServedPair* findServedPair(std::string_view targetKind, std::string_view fromVersion,
                                 std::string_view toVersion) {
  for (const ServedPair& pair : servedPairs()) {
    if (targetKind == pair.targetKind && sourceMatches(pair.fromVersion, fromVersion) &&
        releaseCodeNumber(pair.toVersion) == releaseCodeNumber(toVersion))
      return &pair;
  }
  return nullptr;
}

int releaseCodeNumber(std::string_view code) {
  int number = 0;
  for (char c : code) {
    if (c < '0' || c > '9' || number > 100000) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace qv::conv
