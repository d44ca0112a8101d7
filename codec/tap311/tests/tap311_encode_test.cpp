// The encoder of release 3.11 beside that of 3.12, as tables of release x
// case: both release's tables drive the fillers compiled against the 3.11
// module, so each row shows what the release's tables change.
#include <gtest/gtest.h>

#include <optional>

#include "codec/core/encode_run.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/tests/encode_fixtures.hpp"

using namespace qv::codec;
using namespace qv::codec::enc::test;

namespace {

// The tables of a release in place for one test.
struct ReleaseTablesInUse {
  explicit ReleaseTablesInUse(bool is311) {
    enc::useEncoderTables(is311 ? &enc::releaseEncoderTables() : &enc::tap312::encoderTables());
  }
  ~ReleaseTablesInUse() { enc::useEncoderTables(nullptr); }
};

// A batch of one call whose audit block holds its count of call events
// (also when recalculated) and the totals given.
Node auditOf(std::vector<Node> totals) {
  totals.push_back(integer("callEventDetailsCount", "1"));
  return batchOf({moc("20240101100000")}, std::move(totals));
}

// Release 3.11 writes a recalculated total discount refund only when it is
// above 0; the file's own value comes back as it was, whatever it is.
TEST(Tap311Encode, DiscountRefundOfEachRelease) {
  struct Case {
    const char* text;
    bool recalculated;
    // The refund each release writes; nullopt: left out; "refused": no output.
    std::optional<std::string> written312, written311;
  };
  const Case cases[] = {
      {"12", false, "12", "12"},
      {"0", false, "0", "0"},
      {"-5", false, "-5", "-5"},
      {"word", false, "refused", "refused"},
      // Recalculated: the call event has no discount, the total is 0.
      {"7", true, "0", std::nullopt},
  };
  for (const Case& c : cases) {
    for (bool is311 : {false, true}) {
      SCOPED_TRACE(std::string(c.text) + (c.recalculated ? " -R" : "") +
                   (is311 ? " 3.11" : " 3.12"));
      ReleaseTablesInUse tables(is311);
      const std::optional<std::string>& written = is311 ? c.written311 : c.written312;
      RunState rs;
      rs.gUseRecalculatedAuditValue = c.recalculated ? 1 : 0;
      const Node decoded = auditOf({integer("totalDiscountRefund", c.text)});
      if (written == "refused") {
        EXPECT_THROW(encodeXml(toDecodedXml(decoded), TAP_FILE, &rs), EncodeError);
        continue;
      }
      std::vector<Node> totals;
      if (written) totals.push_back(integer("totalDiscountRefund", *written));
      const std::string expected = derFromXer(toXer(auditOf(totals)), "DataInterChange");
      ASSERT_FALSE(expected.empty());
      testing::internal::CaptureStdout();
      const std::string der = encodeXml(toDecodedXml(decoded), TAP_FILE, &rs);
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(hex(der), hex(expected));
    }
  }
}

}  // namespace
