// The child walk shared by every decoder: positions, missing-item variants,
// flags that go when their check holds, and decoding without validation.
#include <gtest/gtest.h>

#include <sstream>

#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;

// A null row or a missing attribute reads as an empty string, because building a std::string from
// a null pointer is undefined. A test whose expected row is absent therefore fails on the
// comparison instead of crashing.
std::string rowAttr(const tinyxml2::XMLElement* row, const char* name) {
  const char* v = row ? row->Attribute(name) : nullptr;
  return v ? v : "";
}

// Keeps row order and duplicates, so a test can pin the order in which errors were reported, which
// the set from flagsOf cannot show.
std::vector<std::string> rowCodes(const DecoderFixture& f) {
  std::vector<std::string> codes;
  for (const tinyxml2::XMLElement* r = f.errorRows->FirstChildElement(); r;
       r = r->NextSiblingElement())
    codes.push_back(rowAttr(r, "ErrorCode"));
  return codes;
}

TEST(MissingItems, EmptyNotificationGetsEveryFlagInOrder) {
  DecoderFixture f;
  Element* n = f.load("<notification/>");
  f.rs.gBaseElement = n;
  f.decoder->decodeNotification(-1, -1, 0, n);
  // The order is that of the checks, not of the numbers: wa35 and wa36 come before fe33. The
  // vector pins the row order, while the set built from it only compares which flags the element
  // carries.
  const std::vector<std::string> order = {"fe30", "fe31", "fe32", "wa35", "wa36", "fe33", "fe39"};
  EXPECT_EQ(rowCodes(f), order);
  EXPECT_EQ(flagsOf(n), std::set<std::string>(order.begin(), order.end()));
}

// The element holds whitespace but no child element, and that alone switches off its missing-item
// checks. The empty notification above, in contrast, gets all its flags.
TEST(MissingItems, EmptyBatchControlInfoGetsNone) {
  DecoderFixture f;
  Element* b = f.load("<batchControlInfo>\n  </batchControlInfo>");
  f.rs.gBaseElement = b;
  f.decoder->decodeBatchControlInfo(-1, 0, 0, b);
  EXPECT_TRUE(flagsOf(b).empty());
  EXPECT_EQ(f.errorRowCount(), 0);
}

TEST(MissingItems, BatchControlInfoWithoutReleaseVersion) {
  DecoderFixture f;
  Element* b = f.load("<batchControlInfo><sender>" + hex("AAAAA") + "</sender><recipient>" +
                      hex("BBBBB") + "</recipient><fileSequenceNumber>" + hex("00001") +
                      "</fileSequenceNumber><specificationVersionNumber>3</"
                      "specificationVersionNumber></batchControlInfo>");
  f.rs.gBaseElement = b;
  f.decoder->decodeBatchControlInfo(-1, 0, 0, b);
  // No file creation stamp is no error; the two mandatory stamps and the release are.
  EXPECT_EQ(flagsOf(b), (std::set<std::string>{"wa36", "fe33", "fe39"}));
  // The text is converted in place: the hex form went in and the plain five characters are read
  // back from the same element.
  EXPECT_STREQ(at(b, "sender")->GetText(), "AAAAA");
  EXPECT_STREQ(at(b, "sender")->Attribute("cond"), "M");
  EXPECT_STREQ(at(b, "specificationVersionNumber")->Attribute("cond"), "M");
}

// An empty taxType still counts as present, so the group reports nothing missing. Its value rule
// must not run either: validateTaxType would raise fe20 for empty text, which is not one of 01 to
// 04.
TEST(MissingItems, PresentButEmptyLeafCountsAsSeenAndIsNotChecked) {
  DecoderFixture f;
  Element* n = f.load("<Taxation><taxCode>1</taxCode><taxType/></Taxation>");
  f.decoder->decodeTaxation(0, 0, 0, n);
  EXPECT_TRUE(flagsOf(n).empty());
  EXPECT_TRUE(flagsOf(at(n, "taxType")).empty());
}

TEST(Walk, UnknownChildKeepsItsTextButTakesAPosition) {
  DecoderFixture f;
  Element* b = f.load("<batchControlInfo><unknown>41</unknown><sender>" + hex("AAAA") +
                      "</sender></batchControlInfo>");
  f.rs.gBaseElement = b;
  f.decoder->decodeBatchControlInfo(-1, 2, 0, b);
  EXPECT_STREQ(at(b, "unknown")->GetText(), "41");
  // No attribute at all means neither a cond mark nor a flag was written on the unknown child.
  EXPECT_EQ(at(b, "unknown")->FirstAttribute(), nullptr);
  // Four characters fail the length check (fe10) and also differ from the expected sender (fe100).
  // Both checks run, and the length error is reported first.
  EXPECT_EQ(flagsOf(at(b, "sender")), (std::set<std::string>{"fe10", "fe100"}));
  const tinyxml2::XMLElement* row = f.errorRows->FirstChildElement();
  EXPECT_EQ(rowAttr(row, "ErrorCode"), "fe10");
  // The unknown child takes position 0, so sender is reported at 1. Skipping unknown children in
  // the count would shift the index of each later sibling.
  EXPECT_EQ(rowAttr(row, "FieldIndex"), "1");
  EXPECT_EQ(rowAttr(row, "Field"), "sender");
}

// The input carries flags from an earlier run. Decoding it again must remove those whose checks
// now hold: the sender is present and is the expected AAAAA.
TEST(Walk, FlagsOfChecksThatHoldAreDeleted) {
  DecoderFixture f;
  Element* b = f.load(
      "<batchControlInfo fe30=\"Y\"><sender fe10=\"Y\" fe100=\"Y\">AAAAA</sender>"
      "</batchControlInfo>");
  f.rs.gToFormat = 0;  // an already decoded file
  f.rs.gBaseElement = b;
  f.decoder->decodeBatchControlInfo(-1, 0, 0, b);
  EXPECT_TRUE(flagsOf(at(b, "sender")).empty());
  // Only fe30 is tested, because the block still lacks other mandatory items and may rightly carry
  // their flags.
  EXPECT_FALSE(flagsOf(b).count("fe30"));
}

TEST(Walk, WithoutValidationConvertsAndMarksButFlagsNothing) {
  DecoderFixture f;
  f.rs.gToValidate = 0;
  // With validation off there may be no error list or count row, so null pointers here prove that
  // the walk does not need them.
  f.rs.gERRRecordList = nullptr;
  f.rs.gErrCountRow = nullptr;
  // AAAA would get fe10 and fe100 with validation on, as in the test of the unknown child, so a
  // sender without flags shows that the checks were skipped and did not merely pass.
  Element* n = f.load("<notification><sender>" + hex("AAAA") +
                      "</sender><operatorSpecInformation><OperatorSpecInformation>" + hex("note") +
                      "</OperatorSpecInformation></operatorSpecInformation></notification>");
  f.decoder->decodeNotification(-1, -1, 0, n);
  EXPECT_TRUE(flagsOf(n).empty());
  EXPECT_TRUE(flagsOf(at(n, "sender")).empty());
  EXPECT_STREQ(at(n, "sender")->GetText(), "AAAA");
  EXPECT_STREQ(at(n, "sender")->Attribute("cond"), "M");
  Element* list = at(n, "operatorSpecInformation");
  EXPECT_STREQ(list->Attribute("repeat"), "Y");
  EXPECT_STREQ(list->Attribute("count"), "1");
  EXPECT_EQ(list->Attribute("ced"), nullptr);  // outside call events
  EXPECT_STREQ(at(list, "OperatorSpecInformation")->GetText(), "note");
}

// Neither form gives fe30, one form gives no flag, and both together give fe31.
TEST(Walk, DiscountAppliedHoldsExactlyOneForm) {
  struct Case {
    const char* xml;
    std::set<std::string> flags;
  } cases[] = {
      {"<discountApplied/>", {"fe30"}},
      {"<discountApplied><discountRate>5</discountRate></discountApplied>", {}},
      {"<discountApplied><fixedDiscountValue>1</fixedDiscountValue><discountRate>5</"
       "discountRate></discountApplied>",
       {"fe31"}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps rows and flags of one document out of the next.
    DecoderFixture f;
    Element* e = f.load(c.xml);
    f.decoder->decodeDiscountApplied(0, 0, 0, e);
    EXPECT_EQ(flagsOf(e), c.flags) << c.xml;
  }
}

TEST(Lists, CountAndMemberPositions) {
  DecoderFixture f;
  Element* list = f.load(
      "<utcTimeOffsetInfo><UtcTimeOffsetInfo/><x/><UtcTimeOffsetInfo><utcTimeOffsetCode>"
      "100</utcTimeOffsetCode><utcTimeOffset>" +
      hex("+0100") + "</utcTimeOffset></UtcTimeOffsetInfo></utcTimeOffsetInfo>");
  f.rs.gUtcTOInfoListNode = list;
  f.decoder->decodeUtcTimeOffsetInfoList(0, 3, 0, list);
  // The count takes in every child element, the unknown x included: two members and x make 3.
  EXPECT_STREQ(list->Attribute("count"), "3");
  Element* first = list->FirstChildElement();
  EXPECT_STREQ(first->Attribute("cond"), "M");
  // An empty member of this list is checked for missing items, unlike an empty member of the
  // message description list tested further down.
  EXPECT_EQ(flagsOf(first), (std::set<std::string>{"fe30", "fe31"}));
  // Two steps are needed to pass x. The row read below is the last one, so nothing was reported
  // after the code's own error.
  Element* third = first->NextSiblingElement()->NextSiblingElement();
  EXPECT_EQ(flagsOf(at(third, "utcTimeOffsetCode")), std::set<std::string>{"fe20"});
  // The code's row: member 2 of the list at position 0 of a parent at 3.
  const tinyxml2::XMLElement* row = f.errorRows->LastChildElement();
  EXPECT_EQ(rowAttr(row, "Field"), "utcTimeOffsetCode");
  EXPECT_EQ(rowAttr(row, "ParentIndex"), "2");
  EXPECT_EQ(rowAttr(row, "FieldIndex"), "0");
}

// The decoder keeps the node of each list, even of the empty currencyConversionInfo. Discount code
// 100 is above the limit of 99 and gets fe20, but its parent is Discounting and not
// discountInformation, so checkCodeInTable returns before the lookup and se102 cannot appear.
TEST(ReferenceBlocks, AnchorsAreKeptForLaterChecks) {
  DecoderFixture f;
  Element* a =
      f.load("<accountingInfo><taxation><Taxation><taxCode>1</taxCode><taxType>" + hex("01") +
             "</taxType></Taxation></taxation><discounting><Discounting><discountCode>100</"
             "discountCode><discountApplied><discountRate>1</discountRate></discountApplied>"
             "</Discounting></discounting><currencyConversionInfo/></accountingInfo>");
  f.decoder->decodeAccountingInfo(-1, 0, 1, a);
  EXPECT_EQ(f.decoder->gTaxationNode, at(a, "taxation"));
  EXPECT_EQ(f.decoder->gDiscountingNode, at(a, "discounting"));
  EXPECT_EQ(f.decoder->gExchangeRateNode, at(a, "currencyConversionInfo"));
  EXPECT_EQ(flagsOf(a), (std::set<std::string>{"fe32", "fe35"}));
  // A code of the list itself is checked for its range only.
  EXPECT_EQ(flagsOf(at(a, "discounting/Discounting/discountCode")), std::set<std::string>{"fe20"});
  // The tax type stays text with its leading zero, since validateTaxType compares whole strings
  // and would refuse "1".
  EXPECT_STREQ(at(a, "taxation/Taxation/taxType")->GetText(), "01");
}

TEST(ReferenceBlocks, NetworkAndMessageDescription) {
  DecoderFixture f;
  Element* n = f.load(
      "<networkInfo><recEntityInfo><RecEntityInformation><recEntityCode>1</recEntityCode>"
      "<recEntityType/></RecEntityInformation></recEntityInfo></networkInfo>");
  f.decoder->decodeNetworkInfo(-1, 0, 2, n);
  EXPECT_EQ(flagsOf(n), std::set<std::string>{"fe30"});
  // The empty recEntityType is treated differently from the empty taxType tested earlier: it
  // reaches validateRecEntityType as 0, which lies outside 1 to 6.
  Element* member = at(n, "recEntityInfo/RecEntityInformation");
  EXPECT_EQ(flagsOf(member), std::set<std::string>{"fe32"});
  // An empty type is checked as 0.
  EXPECT_EQ(flagsOf(at(member, "recEntityType")), std::set<std::string>{"fe20"});

  // The fixture loads a second document here; n and member belong to the first one and are not
  // read after this point.
  Element* m = f.load(
      "<messageDescriptionInfo><MessageDescriptionInformation><messageDescription>" + hex("text") +
      "</messageDescription></MessageDescriptionInformation>"
      "<MessageDescriptionInformation/></messageDescriptionInfo>");
  f.decoder->decodeMessageDescriptionInfoList(-1, 0, 3, m);
  // The first member has a child, so its missing items are checked. The second has none and is
  // skipped, yet it still adds to the count of 2.
  EXPECT_EQ(flagsOf(m->FirstChildElement()), std::set<std::string>{"wa30"});
  EXPECT_TRUE(flagsOf(m->LastChildElement()).empty());  // skipped for an empty group
  EXPECT_STREQ(m->Attribute("count"), "2");
}

// Every code a table names (missing items and its rules) is listed with its
// element, so the METAVAL check covers it.
TEST(RaisedCodes, EveryCodeOfTheTablesIsListed) { expectEveryTableCodeListed(allGroupSpecs()); }

}  // namespace
}  // namespace qv::codec::test
