// Call events of every kind, filled and DER-encoded like the converter does,
// and the audit totals recalculated from them under -R.
#include <gtest/gtest.h>

#include <functional>

#include "codec/core/encode_run.hpp"
#include "encode_fixtures.hpp"

using namespace qv::codec;
using namespace qv::codec::enc::test;

namespace {

std::string der(const Node& n) { return hex(derFromXer(toXer(n), "DataInterChange")); }

}  // namespace

TEST(EncodeEvents, EveryKindGivesTheConvertersDer) {
  for (const auto& [kind, event] : everyEventKind()) {
    SCOPED_TRACE(kind);
    Node batch = batchOf({event});
    EXPECT_EQ(hex(encodeXml(toDecodedXml(batch))), der(batch));
  }
}

TEST(EncodeEvents, CallEventListKeepsEveryKnownEventWhateverItsCount) {
  Node decoded = batchOf({moc("20240101100000"), mtc()});
  decoded.children[0].children[1].attributes = {{"cedCount", "1"}};
  EXPECT_EQ(hex(encodeXml(toDecodedXml(decoded))), der(batchOf({moc("20240101100000"), mtc()})));
}

TEST(EncodeEvents, RecalculatedAuditTotals) {
  std::vector<Node> events = {
      moc("20240101100000"), mtc(),           sse(),           scu(), gprs(), content(),
      locationService(),     mobileSession(), messagingEvent()};
  // The file's totals disagree with its call events; -R replaces them.
  std::vector<Node> fileAudit = {
      dateTimeLong("earliestCallTimeStamp", "20000101000000", "+0500"),
      dateTimeLong("latestCallTimeStamp", "20000101000000", "+0500"),
      integer("totalCharge", "1"),
      integer("totalChargeRefund", "1"),
      integer("totalTaxRefund", "1"),
      integer("totalTaxValue", "1"),
      integer("totalDiscountValue", "1"),
      integer("totalDiscountRefund", "1"),
      list("totalAdvisedChargeValueList",
           {group(
               "TotalAdvisedChargeValue",
               {text("advisedChargeCurrency", "EUR"), integer("totalAdvisedCharge", "1"),
                integer("totalAdvisedChargeRefund", "1"), integer("totalCommissionRefund", "1")})}),
      integer("callEventDetailsCount", "1")};
  // Charges of type 00 (refunds aside): 150 + 20 + 5 + 3 + 40 + 6 + 9, and the
  // CAMEL fees 7 + 7, which count as charges only; the content service's 11
  // is a refund.
  std::vector<Node> recalculated = {
      dateTimeLong("earliestCallTimeStamp", "20231231235959", "+0000"),
      dateTimeLong("latestCallTimeStamp", "20240103000000", "+0100"),
      integer("totalCharge", std::to_string(150 + 20 + 5 + 3 + 40 + 6 + 9 + 14)),
      integer("totalChargeRefund", "11"),
      integer("totalTaxRefund", "2"),
      integer("totalTaxValue", std::to_string(30 + 1 + 8 + 3)),
      integer("totalDiscountValue", std::to_string(2 * 6)),
      integer("totalDiscountRefund", "2"),
      list("totalAdvisedChargeValueList",
           {group("TotalAdvisedChargeValue",
                  {text("advisedChargeCurrency", "EUR"), integer("totalAdvisedCharge", "0"),
                   integer("totalAdvisedChargeRefund", "99"),
                   integer("totalCommissionRefund", "4")})}),
      integer("callEventDetailsCount", "9")};
  RunState rs;
  rs.gUseRecalculatedAuditValue = 1;
  EXPECT_EQ(hex(encodeXml(toDecodedXml(batchOf(events, fileAudit)), TAP_FILE, &rs)),
            der(batchOf(events, recalculated)));
  // Without -R the file's values stay.
  EXPECT_EQ(hex(encodeXml(toDecodedXml(batchOf(events, fileAudit)))),
            der(batchOf(events, fileAudit)));
}

// Charges that add up beyond the largest 64-bit INTEGER: under -R no total can
// be recalculated, and the encode is refused at the first total it would
// write rather than writing a sum that is wrong; without -R the file's own
// totals are written. A charge too large to read at all counts the same.
TEST(EncodeEvents, TotalsThatWouldOverflowAreRefusedUnderRecalculation) {
  std::function<void(Node&, const std::string&)> setCharges = [&](Node& n,
                                                                  const std::string& charge) {
    if (n.name == "charge") n.value = charge;
    for (Node& child : n.children) setCharges(child, charge);
  };
  const std::vector<Node> stated = {integer("totalCharge", "1"), integer("totalTaxValue", "0"),
                                    integer("totalDiscountValue", "0"),
                                    integer("callEventDetailsCount", "2")};
  for (const std::string charge : {"9223372036854775000", "99999999999999999999"}) {
    SCOPED_TRACE(charge);
    Node first = moc("20240101100000"), second = moc("20240101110000");
    setCharges(first, charge);
    setCharges(second, charge);
    const Node batch = batchOf({first, second}, stated);
    RunState rs;
    rs.gUseRecalculatedAuditValue = 1;
    try {
      encodeXml(toDecodedXml(batch), TAP_FILE, &rs);
      ADD_FAILURE() << "a total beyond the range was written";
    } catch (const EncodeError& e) {
      const std::string why = e.path + ": " + e.what();
      EXPECT_NE(why.find("totalCharge"), std::string::npos) << why;
      EXPECT_NE(why.find("add up beyond 9223372036854775807"), std::string::npos) << why;
    }
  }
  Node first = moc("20240101100000"), second = moc("20240101110000");
  setCharges(first, "9223372036854775000");
  setCharges(second, "9223372036854775000");
  EXPECT_EQ(hex(encodeXml(toDecodedXml(batchOf({first, second}, stated)))),
            der(batchOf({first, second}, stated)));
}

TEST(EncodeEvents, AuditElementsTheDecoderAddedOrMarkedAreLeftOut) {
  Node placeholder = dateTimeLong("earliestCallTimeStamp", "NA", "NA");
  placeholder.children[0].attributes = {{"calculated", "20240101100000"}};
  Node refund = integer("totalTaxRefund", "0");
  refund.attributes = {{"del", "Y"}};
  Node decoded =
      batchOf({moc("20240101100000")}, {placeholder, integer("totalCharge", "5"), refund});
  // Without -R the file's own refund total stays as it came; the added stamp goes.
  EXPECT_EQ(hex(encodeXml(toDecodedXml(decoded))),
            der(batchOf({moc("20240101100000")},
                        {integer("totalCharge", "5"), integer("totalTaxRefund", "0")})));
  // Under -R the refund marked for it goes, leaving nothing behind.
  RunState marked, unmarked;
  marked.gUseRecalculatedAuditValue = unmarked.gUseRecalculatedAuditValue = 1;
  EXPECT_EQ(
      hex(encodeXml(
          toDecodedXml(batchOf({moc("20240101100000")}, {integer("totalCharge", "5"), refund})),
          TAP_FILE, &marked)),
      hex(encodeXml(toDecodedXml(batchOf({moc("20240101100000")}, {integer("totalCharge", "5")})),
                    TAP_FILE, &unmarked)));
}

TEST(EncodeEvents, WidthsTheEncoderKeepsAreChecked) {
  Node session =
      group("mobileSession",
            {list("sessionChargeInfoList",
                  {group("SessionChargeInformation",
                         {list("chargeDetailList",
                               {group("ChargeDetail", {text("chargeType", "1234")})})})})});
  const std::pair<Node, const char*> cases[] = {
      {moc("202401011000001"), "localTimeStamp"},
      {session, "chargeType"},
  };
  for (const auto& [event, mentions] : cases) {
    SCOPED_TRACE(mentions);
    try {
      encodeXml(toDecodedXml(batchOf({event})));
      ADD_FAILURE() << "not refused";
    } catch (const EncodeError& e) {
      const std::string why = e.path + ": " + e.what();
      EXPECT_NE(why.find(mentions), std::string::npos) << why;
    }
  }
}

// Under -R the earliest and latest stamps take the offset that the batch's
// utcTimeOffsetInfo gives their events' code. A code it does not list leaves
// no offset to write: a stamp of the file is refused, naming the code, and
// one the decoder only added (its offset found empty) stays out; with no
// event's code to go by, the file's own stamp is kept.
TEST(EncodeEvents, RecalculatedStampWhoseCodeTheBatchDoesNotList) {
  auto batchListingOnlyCode0 = [](std::vector<Node> audit) {
    Node network = group("networkInfo",
                         {list("utcTimeOffsetInfo",
                               {group("UtcTimeOffsetInfo", {integer("utcTimeOffsetCode", "0"),
                                                            text("utcTimeOffset", "+0000")})})});
    std::vector<Node> blocks = {network,
                                group("callEventDetails", {moc("20240101100000")})};  // code 1
    blocks.push_back(group("auditControlInfo", std::move(audit)));
    return group("DataInterChange", {group("transferBatch", blocks)});
  };
  Node added = dateTimeLong("latestCallTimeStamp", "20240101100000", "");
  added.attributes = {{"dummy", "Y"}};
  added.children[0].attributes = {{"calculated", "20240101100000"}};
  added.children[1].attributes = {{"calculated", ""}};
  RunState rs;
  rs.gUseRecalculatedAuditValue = 1;

  const Node filesOwn =
      batchListingOnlyCode0({dateTimeLong("earliestCallTimeStamp", "20240101100000", "+0100"),
                             integer("callEventDetailsCount", "1")});
  try {
    encodeXml(toDecodedXml(filesOwn), TAP_FILE, &rs);
    ADD_FAILURE() << "an empty offset was written";
  } catch (const EncodeError& e) {
    const std::string why = e.path + ": " + e.what();
    EXPECT_NE(why.find("earliestCallTimeStamp"), std::string::npos) << why;
    EXPECT_NE(why.find("utcTimeOffsetCode 1 "), std::string::npos) << why;
  }
  RunState again;
  again.gUseRecalculatedAuditValue = 1;
  EXPECT_EQ(hex(encodeXml(
                toDecodedXml(batchListingOnlyCode0({added, integer("callEventDetailsCount", "1")})),
                TAP_FILE, &again)),
            der(batchListingOnlyCode0({integer("callEventDetailsCount", "1")})));

  // No call event gave a code: nothing to recalculate from, the file's own stamp stays.
  auto withoutEvents = [](std::vector<Node> audit) {
    return group("DataInterChange",
                 {group("transferBatch", {group("auditControlInfo", std::move(audit))})});
  };
  const Node stated =
      withoutEvents({dateTimeLong("earliestCallTimeStamp", "20240101100000", "+0100"),
                     integer("callEventDetailsCount", "0")});
  RunState noEvents;
  noEvents.gUseRecalculatedAuditValue = 1;
  EXPECT_EQ(hex(encodeXml(toDecodedXml(stated), TAP_FILE, &noEvents)), der(stated));
}
