#pragma once
// The release pairs the converter serves: one plain table, read by the
// converter's drivers and by whoever offers conversions to a user.
#include <span>
#include <string_view>

namespace qv::conv {

struct ServedPair {
  const char* targetKind;          // "TAP", "RAP" or "NRT"
  const char* fromVersion;         // release code of the source, "312"
  const char* toVersion;           // release code of the target, "311"
  const char* releaseNumber;       // written into a converted TAP header, "11"
  const char* documentConverter;   // converts the document part, "doConvert_11_12"
  const char* splitFileConverter;  // converts one split file's call events
};

std::span<const ServedPair> servedPairs();

// The pair for a run's TOTD, FROMVERSION and TOVERSION, or nullptr. Sources
// 3.10 to 3.12 are known by their exact code, older ones and every target by
// the number their code begins with (as the codec tools read TOVERSION).
const ServedPair* findServedPair(std::string_view targetKind, std::string_view fromVersion,
                                 std::string_view toVersion);

// The number a release code begins with; 0 for an empty or non-numeric code.
int releaseCodeNumber(std::string_view code);

}  // namespace qv::conv
