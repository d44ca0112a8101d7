// The piecewise dump of an NRTRDE file is byte for byte asn1c's print of the
// whole file, with definite and indefinite lengths, and hands over each call
// event as it is printed; input it does not take is left to the whole print.
#include <CallEventList.h>
#include <Nrtrde.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codec/core/dump_piecewise.hpp"
#include "codec/nrtrde21/tests/nrtrde_files.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

namespace fs = std::filesystem;

const PiecewiseRoot kNrtrde{nullptr, &asn_DEF_Nrtrde, &asn_DEF_CallEventList};

// The same value with every constructed TLV in indefinite-length form.
std::string indefinite(const std::string& der) {
  std::string out;
  size_t at = 0;
  while (at < der.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.data()) + at;
    piecewise::Header h;
    if (!piecewise::readHeader(p, der.size() - at, h)) return {};
    ber_tlv_tag_t tag;
    const size_t tagSize = static_cast<size_t>(ber_fetch_tag(p, der.size() - at, &tag));
    const std::string content = der.substr(at + h.headerSize, h.contentSize);
    if (h.constructed)
      out += der.substr(at, tagSize) + '\x80' + indefinite(content) + std::string(2, '\0');
    else out += der.substr(at, h.headerSize + h.contentSize);
    at += h.headerSize + h.contentSize;
  }
  return out;
}

struct Printed {
  bool taken = false;
  std::string dump, header;
  std::vector<std::string> events;
};

Printed piecewiseDump(const std::string& ber) {
  Printed out;
  size_t consumed = 0;
  const TextSink sink = [&](const char* text, size_t size) {
    out.dump.append(text, size);
    return true;
  };
  out.taken = dumpSequencePiecewise(
      kNrtrde, reinterpret_cast<const unsigned char*>(ber.data()), ber.size(), sink,
      [&](const std::string& event) { out.events.push_back(event); }, out.header, consumed, {});
  return out;
}

std::string wholeDump(const std::string& ber) {
  std::string out;
  size_t consumed = 0;
  const TextSink sink = [&](const char* text, size_t size) {
    out.append(text, size);
    return true;
  };
  EXPECT_EQ(dumpWholeValue(&asn_DEF_Nrtrde, reinterpret_cast<const unsigned char*>(ber.data()),
                           ber.size(), sink, consumed),
            0);
  return out;
}

TEST(NrtrdeDump, PiecewiseIsTheWholePrint) {
  std::vector<std::pair<std::string, std::string>> files = {
      {"generated, every event kind", convert(generatedXer(16), "-ixer -oder")},
      {"no call-event list", convert(nrtrdeXer("", 0, false), "-ixer -oder")},
      {"an empty call-event list", convert(nrtrdeXer("", 0), "-ixer -oder")},
  };
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "nrt_2_1.ber";
  if (fs::exists(sample)) files.push_back({"the public sample", readFile(sample.string())});
  const size_t definite = files.size();
  for (size_t i = 0; i < definite; ++i)
    files.push_back({files[i].first + ", indefinite lengths", indefinite(files[i].second)});
  for (const auto& [label, ber] : files) {
    SCOPED_TRACE(label);
    ASSERT_FALSE(ber.empty());
    const Printed piecewise = piecewiseDump(ber);
    ASSERT_TRUE(piecewise.taken);
    EXPECT_EQ(piecewise.dump, wholeDump(ber));
    // The header holds no event; the events are printed whole, one by one.
    EXPECT_EQ(piecewise.header.find("<moc>"), std::string::npos);
    for (const std::string& event : piecewise.events)
      EXPECT_NE(piecewise.dump.find(event), std::string::npos);
  }
}

TEST(NrtrdeDump, ItLeavesToTheWholePrintWhatItDoesNotTake) {
  // A TAP transfer batch: the root tag of Nrtrde, none of its components.
  const std::string tap(
      "\x61\x0b\x64\x09\x5f\x81\x44\x05"
      "AAAAA",
      13);
  EXPECT_FALSE(piecewiseDump(tap).taken);
  const std::string good = convert(generatedXer(3), "-ixer -oder");
  EXPECT_FALSE(piecewiseDump(good.substr(0, good.size() - 4)).taken);  // truncated
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
