/*
 * Checks the error details that filling a block in RAP mode makes from flag attributes: which
 * flags count, what path leads to the flagged element and which count goes with it. A case builds
 * a tree of nodes; detailsOf turns it into XML, parses and copies it, runs the Filler over it and
 * prints the resulting list. The expected text is put together by item, detail and details and
 * compared as one string, so the order of details and path items matters as much as their content.
 * The last test calls getContext and contextElement directly, without a fill.
 */
#include <AccountingInfo.h>
#include <BatchControlInfo.h>
#include <MessageDescriptionInfoList.h>
#include <Notification.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "codec/core/tinyxml_bridge.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/fill_errors.hpp"
#include "codec/tap312/filler.hpp"
#include "encode_fixtures.hpp"

using namespace qv::codec;
using namespace qv::codec::enc;
using namespace qv::codec::enc::test;

namespace {

// The vector keeps the attributes in the order given, which the case with two flags depends on.
Node flaggedText(const char* name, const char* value,
                 std::vector<std::pair<std::string, std::string>> attributes) {
  Node n = text(name, value);
  n.attributes = std::move(attributes);
  return n;
}

// As TinyXML prints it into the document the run saves.
std::string printed(const dom::Element& el) {
  TiXmlElement holder("holder");
  TiXmlPrinter printer;
  printer.SetIndent("");
  printer.SetLineBreak("");
  copyToTinyXml(holder, el)->Accept(&printer);
  return printer.Str();
}

// Fills one block in RAP mode as a fatal return carries it and answers the
// error details made, as XML.
std::string detailsOf(const Node& block, asn_TYPE_descriptor_t* type, int baseBlock,
                      bool underTransferBatch = true) {
  RunState rs;
  rs.gDocType = RAP_FILE;
  rs.gEarliestCallTimeStamp = std::string(14, '9');
  EncoderState es(rs);
  // Names are looked up in this block, so it must fit the block being filled: in 2 "sender" has
  // tag 196, in 7 it has none.
  es.gBaseBlocID = baseBlock;
  es.tracking = true;
  TiXmlDocument doc;
  doc.Parse(toDecodedXml(block).c_str(), nullptr, TIXML_ENCODING_LEGACY);
  ErrorContext ctx;
  int level = 0;
  // Starting below transferBatch puts the filled block at level 2 and its members at 3. Without it
  // the context is empty and the level 0, for blocks that begin their own path.
  if (underTransferBatch) {
    ctx.push_back(getContext(es, "transferBatch", 1));
    level = 1;
  }
  // Zeroed, so members the filler leaves out stay null and ASN_STRUCT_FREE can walk the structure.
  // That macro also frees the outer block allocated here.
  void* value = std::calloc(1, valueSize(type));
  // gtest allows one stdout capture at a time, so this one has to be closed before the next call
  // starts another. The text itself is dropped.
  testing::internal::CaptureStdout();
  dom::Document filled;
  Filler(es).fill(type, *copyFromTinyXml(filled, *doc.RootElement()), value, ctx, level);
  testing::internal::GetCapturedStdout();
  ASN_STRUCT_FREE(*type, value);
  // An empty string stands for "no detail made"; the list is read only when the counter says it
  // has entries.
  return es.gErrorDetailCount ? printed(*es.gErrorDetailList) : "";
}

// Occurrence 0 leaves the itemOccurrence element out, which is also what an idx of 0 on the
// flagged element is expected to give.
std::string item(const char* name, const char* tag, int level, int occurrence = 0) {
  std::string s =
      std::string("<ErrorContext><pathItemId elm=\"") + name + "\">" + tag + "</pathItemId>";
  if (occurrence) s += "<itemOccurrence>" + std::to_string(occurrence) + "</itemOccurrence>";
  return s + "<itemLevel>" + std::to_string(level) + "</itemLevel></ErrorContext>";
}

// The tests pass the level of the path's last item as count: a path ending at level 4 has count 4.
// A count of 0 would drop the attribute.
std::string detail(const std::string& items, const char* code, int count) {
  std::string open = count ? "<errorContext count=\"" + std::to_string(count) + "\">"
                           : std::string("<errorContext>");
  return "<ErrorDetail>" + open + items + "</errorContext><errorCode>" + code +
         "</errorCode></ErrorDetail>";
}

// Takes one or more detail() strings run together in the expected order. The outer element differs
// from its entries only in its small first letter.
std::string details(const std::string& inner) { return "<errorDetail>" + inner + "</errorDetail>"; }

const std::string kTb = item("transferBatch", "1", 1);
const std::string kBci = item("batchControlInfo", "4", 2);

}  // namespace

TEST(EncodeErrorDetails, FlagsOfTheBatchControlInfo) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string expected;
  };
  const std::string sender3 = item("sender", "196", 3);
  // The digits after the prefix become the error code: se101 gives 101, fe30 gives 30. The case
  // without flags shows that the value must be Y, that the prefixes wa and mi do not count, that
  // FE30 is not fe30, and that feCount is no flag although it starts with fe.
  const Case cases[] = {
      {"one fatal flag", {{"fe30", "Y"}}, details(detail(kTb + kBci + sender3, "30", 3))},
      {"two flags, in attribute order",
       {{"se101", "Y"}, {"cond", "M"}, {"fe30", "Y"}},
       details(detail(kTb + kBci + sender3, "101", 3) + detail(kTb + kBci + sender3, "30", 3))},
      {"no flags: N, warning, capitals, counter",
       {{"fe30", "N"}, {"wa20", "Y"}, {"FE30", "Y"}, {"feCount", "5"}, {"mi30", "Y"}},
       ""},
      {"idx 4 is the occurrence",
       {{"idx", "4"}, {"fe30", "Y"}},
       details(detail(kTb + kBci + item("sender", "196", 3, 4), "30", 3))},
      {"idx 0 gives none",
       {{"idx", "0"}, {"fe30", "Y"}},
       details(detail(kTb + kBci + sender3, "30", 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node block = group("batchControlInfo", {flaggedText("sender", "AAAAA", c.attributes)});
    EXPECT_EQ(detailsOf(block, &asn_DEF_BatchControlInfo, 2), c.expected);
  }
}

TEST(EncodeErrorDetails, PathsDownTheBlocks) {
  // Each step down adds an item: transferBatch 1, batchControlInfo 2, fileCreationTimeStamp 3,
  // localTimeStamp 4, hence the count of 4.
  Node stamp = group(
      "fileCreationTimeStamp",
      {flaggedText("localTimeStamp", "2024", {{"fe30", "Y"}}), text("utcTimeOffset", "+0100")});
  EXPECT_EQ(detailsOf(group("batchControlInfo", {stamp}), &asn_DEF_BatchControlInfo, 2),
            details(detail(kTb + kBci + item("fileCreationTimeStamp", "108", 3) +
                               item("localTimeStamp", "16", 4),
                           "30", 4)));

  const std::string acc = item("accountingInfo", "5", 2);
  // A list and its entry each take a path item, told apart by the capital: taxation is 211 at
  // level 3, Taxation 216 at level 4, which leaves taxRate at 5.
  Node taxRate =
      group("accountingInfo",
            {list("taxation",
                  {group("Taxation", {flaggedText("taxRate", "0016000", {{"fe30", "Y"}})})})});
  EXPECT_EQ(detailsOf(taxRate, &asn_DEF_AccountingInfo, 3),
            details(detail(kTb + acc + item("taxation", "211", 3) + item("Taxation", "216", 4) +
                               item("taxRate", "215", 5),
                           "30", 5)));

  // A flag on the list element itself, or on the operator notes, makes no detail.
  Node listFlag = list("taxation", {group("Taxation", {integer("taxCode", "1")})});
  listFlag.attributes.push_back({"fe30", "Y"});
  EXPECT_EQ(detailsOf(group("accountingInfo", {listFlag}), &asn_DEF_AccountingInfo, 3), "");
  Node notes = list("operatorSpecInformation", {text("OperatorSpecInformation", "x")});
  notes.attributes.push_back({"fe30", "Y"});
  notes.children[0].attributes.push_back({"fe31", "Y"});
  EXPECT_EQ(detailsOf(group("batchControlInfo", {notes}), &asn_DEF_BatchControlInfo, 2), "");

  // A flagged discountApplied is reported on the context it received, all of
  // whose items the count keeps.
  Node applied = group("discountApplied", {integer("discountRate", "5")}, {{"fe31", "Y"}});
  Node discounting =
      group("accountingInfo", {list("discounting", {group("Discounting", {applied})})});
  EXPECT_EQ(detailsOf(discounting, &asn_DEF_AccountingInfo, 3),
            details(detail(kTb + acc + item("discounting", "95", 3) + item("Discounting", "94", 4),
                           "31", 4)));
  // ... and a flag on its alternative skips it in the path.
  applied = group("discountApplied", {flaggedText("discountRate", "5", {{"fe32", "Y"}})});
  // Since discountApplied adds no item, discountRate comes right after Discounting at 4 and has
  // level 5, not 6.
  discounting = group("accountingInfo", {list("discounting", {group("Discounting", {applied})})});
  EXPECT_EQ(detailsOf(discounting, &asn_DEF_AccountingInfo, 3),
            details(detail(kTb + acc + item("discounting", "95", 3) + item("Discounting", "94", 4) +
                               item("discountRate", "92", 5),
                           "32", 5)));
}

TEST(EncodeErrorDetails, NotificationAndMessageDescriptionStartTheirOwnContext) {
  Node notification = group("notification", {flaggedText("sender", "AAAAA", {{"se31", "Y"}})});
  EXPECT_EQ(detailsOf(notification, &asn_DEF_Notification, 0, false),
            details(detail(item("notification", "2", 1) + item("sender", "196", 2), "31", 2)));

  // The flag sits in the second entry, yet the expected path has no itemOccurrence: the position
  // in the list gives none where no idx is set.
  Node messages = list("messageDescriptionInfo",
                       {group("MessageDescriptionInformation", {text("messageDescription", "a")}),
                        group("MessageDescriptionInformation",
                              {flaggedText("messageDescription", "b", {{"fe30", "Y"}})})});
  const std::string path = kTb + item("messageDescriptionInfo", "8", 2) +
                           item("MessageDescriptionInformation", "143", 3) +
                           item("messageDescription", "142", 4);
  EXPECT_EQ(detailsOf(messages, &asn_DEF_MessageDescriptionInfoList, 5, false),
            details(detail(path, "30", 4)));
}

TEST(EncodeErrorDetails, NameOutsideTheBlockGivesAnEmptyPathItemId) {
  RunState rs;
  EncoderState es(rs);
  es.gBaseBlocID = 7;
  testing::internal::CaptureStdout();
  PathItem p = getContext(es, "sender", 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(p.tag, "");
  dom::Document doc;
  // The item is kept with its name and level although the tag is empty; only the text of
  // pathItemId is gone.
  EXPECT_EQ(printed(*contextElement(doc, {p})),
            "<errorContext><ErrorContext><pathItemId elm=\"sender\" /><itemLevel>3</itemLevel>"
            "</ErrorContext></errorContext>");
}
