#include "converter/release_pairs.hpp"

namespace qv::conv {
namespace {

// A pair that is not here is refused before anything runs.
constexpr ServedPair kServedPairs[] = {
    {"TAP", "311", "311", "11", "doConvert_11_12", "convertCEDSplitFile_12_11"},
    {"TAP", "311", "312", "12", "doConvert_11_12", "convertCEDSplitFile_11_12"},
    {"TAP", "312", "311", "11", "doConvert_11_12", "convertCEDSplitFile_12_11"},
    {"TAP", "312", "312", "12", "doConvert_11_12", "convertCEDSplitFile_11_12"},
    // 3.10 goes up through the 3.11 structures, which 3.12 shares outside the
    // call events; a 3.12 source comes down as if it were 3.11.
    {"TAP", "310", "311", "11", "doConvert_10_11", "convertCEDSplitFile_10_11"},
    {"TAP", "310", "312", "12", "doConvert_10_11", "convertCEDSplitFile_10_11"},
    {"TAP", "311", "310", "10", "doConvert_11_10", "convertCEDSplitFile_11_10"},
    {"TAP", "312", "310", "10", "doConvert_11_10", "convertCEDSplitFile_11_10"},
    // 3.04 and 3.09 share one form; they go up through the 3.11 structures,
    // and a 3.12 source comes down as if it were 3.11.
    {"TAP", "304", "311", "11", "doConvert_49_11", "convertCEDSplitFile_49_11"},
    {"TAP", "304", "312", "12", "doConvert_49_11", "convertCEDSplitFile_49_11"},
    {"TAP", "309", "311", "11", "doConvert_49_11", "convertCEDSplitFile_49_11"},
    {"TAP", "309", "312", "12", "doConvert_49_11", "convertCEDSplitFile_49_11"},
    {"TAP", "311", "304", "4", "doConvert_11_49", "convertCEDSplitFile_11_49"},
    {"TAP", "311", "309", "9", "doConvert_11_49", "convertCEDSplitFile_11_49"},
    {"TAP", "312", "304", "4", "doConvert_11_49", "convertCEDSplitFile_11_49"},
    {"TAP", "312", "309", "9", "doConvert_11_49", "convertCEDSplitFile_11_49"},
    // 3.01 to 3.03 share one form, and go through the 3.11 structures likewise.
    {"TAP", "301", "311", "11", "doConvert_123_11", "convertCEDSplitFile_123_11"},
    {"TAP", "301", "312", "12", "doConvert_123_11", "convertCEDSplitFile_123_11"},
    {"TAP", "302", "311", "11", "doConvert_123_11", "convertCEDSplitFile_123_11"},
    {"TAP", "302", "312", "12", "doConvert_123_11", "convertCEDSplitFile_123_11"},
    {"TAP", "303", "311", "11", "doConvert_123_11", "convertCEDSplitFile_123_11"},
    {"TAP", "303", "312", "12", "doConvert_123_11", "convertCEDSplitFile_123_11"},
    {"TAP", "311", "301", "1", "doConvert_11_123", "convertCEDSplitFile_11_123"},
    {"TAP", "311", "302", "2", "doConvert_11_123", "convertCEDSplitFile_11_123"},
    {"TAP", "311", "303", "3", "doConvert_11_123", "convertCEDSplitFile_11_123"},
    {"TAP", "312", "301", "1", "doConvert_11_123", "convertCEDSplitFile_11_123"},
    {"TAP", "312", "302", "2", "doConvert_11_123", "convertCEDSplitFile_11_123"},
    {"TAP", "312", "303", "3", "doConvert_11_123", "convertCEDSplitFile_11_123"},
    // A return file and an NRTRDE file are built from any TAP release's
    // decoded XML: the fatal return from the document part, the severe
    // returns from the split files; the NRTRDE header from the document
    // part, its call events from the split files.
    {"RAP", "312", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "311", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "310", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "309", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "304", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "303", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "302", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"RAP", "301", "14", "", "AddFatalReturn", "fillSevereReturn"},
    {"NRT", "312", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "311", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "310", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "309", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "304", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "303", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "302", "21", "", "doConvertToNRT", "convertCallEvents"},
    {"NRT", "301", "21", "", "doConvertToNRT", "convertCallEvents"},
};

bool sourceMatches(std::string_view code, std::string_view fromVersion) {
  if (releaseCodeNumber(code) >= 310) return code == fromVersion;
  return releaseCodeNumber(code) == releaseCodeNumber(fromVersion);
}

}  // namespace

std::span<const ServedPair> servedPairs() { return kServedPairs; }

const ServedPair* findServedPair(std::string_view targetKind, std::string_view fromVersion,
                                 std::string_view toVersion) {
  for (const ServedPair& pair : kServedPairs) {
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
