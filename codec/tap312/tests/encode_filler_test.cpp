/*
 * Checks how encodeXml turns decoded XML of an interchange into DER, and which input it refuses.
 * For accepted input, the output is compared as hex with DER built from an expected tree by
 * another route, toXer and derFromXer. For refused input, the thrown EncodeError is folded into
 * one "path: message" string, which the tests search or cut at its first ": ". Small builders wrap
 * just the nodes under test in a DataInterChange root, so a case shows little besides the part it
 * is about. The tests share no state and do not depend on their order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "codec/core/encode_run.hpp"
#include "encode_fixtures.hpp"

using namespace qv::codec;
using namespace qv::codec::enc::test;

namespace {

// The two trees are not interchangeable: decoded goes through the encoder under test, expected
// only through the XER route. The comparison happens in here with EXPECT_EQ, which does not stop
// the test, so a loop goes on to its next case after a mismatch.
std::string derOfBoth(const Node& decoded, const Node& expected) {
  EXPECT_EQ(hex(encodeXml(toDecodedXml(decoded))),
            hex(derFromXer(toXer(expected), "DataInterChange")));
  return "";
}

// Makes a root whose one block is the notification, so each item's path is
// DataInterChange/notification/ and its name. The order of the items is kept as given, which the
// ordering case in WalkRules relies on.
Node notificationWith(std::vector<Node> items) {
  return group("DataInterChange", {group("notification", std::move(items))});
}

// The batch holds nothing but its accountingInfo: lists such as taxation and discounting can be
// tried without filling the other blocks of a transfer batch.
Node accountingWith(std::vector<Node> items) {
  return group("DataInterChange",
               {group("transferBatch", {group("accountingInfo", std::move(items))})});
}

// Members get the taxCode values 1 to n, so taxations(3) gives 1, 2, 3. Because the codes differ,
// a member that is dropped, doubled or moved changes the DER and cannot go unnoticed in a
// comparison.
std::vector<Node> taxations(int n) {
  std::vector<Node> members;
  for (int i = 1; i <= n; ++i)
    members.push_back(group("Taxation", {integer("taxCode", std::to_string(i))}));
  return members;
}

// Gives "path: message" when the encode is refused and an empty string when it goes through. An
// empty result fails the callers' checks: a search in it finds nothing, and the path cut from it
// is empty too. Only EncodeError is caught; an exception of another type leaves the function and
// fails the test.
std::string refusalOfXml(const std::string& xml) {
  try {
    encodeXml(xml);
  } catch (const EncodeError& e) {
    return e.path + ": " + e.what();
  }
  return "";
}

std::string refusal(const Node& decoded) { return refusalOfXml(toDecodedXml(decoded)); }

}  // namespace

// One tree serves as both input and expectation, so this covers a filled notification that needs
// no reordering or dropping on the way.
TEST(EncodeFill, NotificationGivesTheConvertersDer) {
  Node n = notificationFixture();
  derOfBoth(n, n);
}

TEST(EncodeFill, TransferBatchHeaderGivesTheConvertersDer) {
  Node n = transferBatchHeaderFixture();
  derOfBoth(n, n);
}

// Cases where the decoded XML and the DER it should give differ in shape.
TEST(EncodeFill, WalkRules) {
  // Each case pairs the tree the encoder is given with the tree whose DER it must produce. Where
  // the two are equal, the case shows that something survives; where they differ, the difference
  // is the rule.
  struct Case {
    const char* what;
    Node decoded;
    Node expected;
  };
  // Assigning attributes replaces the whole set, so the list carries exactly the count given here,
  // or none. A count above the members present, 5 for 3, is what remains after members were
  // deleted and is accepted. A count of 0 is accepted with one member, whereas
  // ListCountsThatCannotHoldTheMembersAreRefused has it refused with two.
  Node taxationCount5 = list("taxation", taxations(3));
  taxationCount5.attributes = {{"count", "5"}};
  Node taxationNoCount = list("taxation", taxations(3));
  taxationNoCount.attributes = {};
  Node taxationCount0 = list("taxation", taxations(1));
  taxationCount0.attributes = {{"count", "0"}};
  // The expected tree of this case has the same text without attributes, so equal DER shows that
  // none of the three reaches the output.
  Node flagged = text("sender", "AAAAA");
  flagged.attributes = {{"fe30", "Y"}, {"cond", "M"}, {"absidx", "4"}};
  // Repeats are settled by document order: the later sender CCCCC, the later alternative
  // discountRate 7 and the later root block each replace what came before. This holds for names
  // the module knows; an unknown block after a transfer batch is refused instead. For call-event
  // lists the dummy attribute decides: with "Y" the list vanishes, with "N" it is written even
  // when it has no members.
  const Case cases[] = {
      {"children in another order encode in the module's order",
       notificationWith({text("recipient", "BBBBB"), text("sender", "AAAAA")}),
       notificationWith({text("sender", "AAAAA"), text("recipient", "BBBBB")})},
      {"a component given twice encodes the later one",
       notificationWith({text("sender", "AAAAA"), text("sender", "CCCCC")}),
       notificationWith({text("sender", "CCCCC")})},
      {"an empty text element is a present, empty value",
       notificationWith({text("sender", ""), text("recipient", "BBBBB")}),
       notificationWith({text("sender", ""), text("recipient", "BBBBB")})},
      {"error flags and other attributes change nothing in a TAP file", notificationWith({flagged}),
       notificationWith({text("sender", "AAAAA")})},
      {"count 5 with three members keeps three (members deleted)", accountingWith({taxationCount5}),
       accountingWith({list("taxation", taxations(3))})},
      {"no count keeps every member", accountingWith({taxationNoCount}),
       accountingWith({list("taxation", taxations(3))})},
      {"count 0 with one member keeps it", accountingWith({taxationCount0}),
       accountingWith({list("taxation", taxations(1))})},
      {"of two alternatives the later is encoded",
       accountingWith({list(
           "discounting",
           {group("Discounting", {group("discountApplied", {integer("fixedDiscountValue", "1"),
                                                            integer("discountRate", "7")})})})}),
       accountingWith({list(
           "discounting",
           {group("Discounting", {group("discountApplied", {integer("discountRate", "7")})})})})},
      {"a notification after a transfer batch wins",
       group("DataInterChange",
             {group("transferBatch", {}), group("notification", {text("sender", "S")})}),
       group("DataInterChange", {group("notification", {text("sender", "S")})})},
      {"an inserted call-event list is left out",
       group("DataInterChange",
             {group("transferBatch", {group("callEventDetails", {}, {{"dummy", "Y"}})})}),
       group("DataInterChange", {group("transferBatch", {})})},
      {"a call-event list of the file's own stays, even when empty",
       group("DataInterChange",
             {group("transferBatch", {group("callEventDetails", {}, {{"dummy", "N"}})})}),
       group("DataInterChange", {group("transferBatch", {group("callEventDetails", {})})})},
      {"number texts with blanks and a sign",
       notificationWith({integer("specificationVersionNumber", " +3 ")}),
       notificationWith({integer("specificationVersionNumber", "3")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    derOfBoth(c.decoded, c.expected);
  }
}

TEST(EncodeFill, IntegersBeyondSixtyFourBitsAreWrittenExactly) {
  // releaseVersionNumber [APPLICATION 189]: the contents worked by hand.
  const struct {
    // The values lie outside the signed 64-bit range: 2^64, one below the minimum, one above the
    // maximum, and -2^100. The second also has blanks around it, which must not end up in the
    // number.
    const char* decimal;
    // Tag, length and contents in full. Tag 189 is above 30, so the first octet is 5F (application
    // class, primitive, long form), and 189 = 1 * 128 + 61 gives 81 3D. Contents are the shortest
    // two's complement: 2^63 needs a leading 00 so that its top bit is not read as a sign, which
    // makes 9 octets, and -2^100 is F0 followed by twelve zero octets, 13 in all (0D).
    const char* tlv;
  } cases[] = {
      {"18446744073709551616", "5F 81 3D 09 01 00 00 00 00 00 00 00 00"},
      {" -9223372036854775809 ", "5F 81 3D 09 FF 7F FF FF FF FF FF FF FF"},
      {"9223372036854775808", "5F 81 3D 09 00 80 00 00 00 00 00 00 00"},
      {"-1267650600228229401496703205376", "5F 81 3D 0D F0 00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimal);
    // The encoding also holds the tags and lengths of the notification around the number, so the
    // expected octets are searched for inside it rather than compared with the whole.
    const std::string der = hex(
        encodeXml(toDecodedXml(notificationWith({integer("releaseVersionNumber", c.decimal)}))));
    EXPECT_NE(der.find(c.tlv), std::string::npos) << der;
  }
}

// An INTEGER without content octets is no encoding: a cleared INTEGER is
// refused with its path, wherever it stands; an empty text stays the empty
// string it is.
TEST(EncodeFill, EmptiedIntegersAreRefusedWithTheirPath) {
  // The path is given in full from the root, so a case shows that a nested INTEGER is located and
  // not merely noticed. The three cases stand at different depths: directly in a block, in the
  // accounting block, and inside a member of a list.
  struct Case {
    const char* what;
    Node decoded;
    const char* path;
  };
  const Case cases[] = {
      {"the notification's release", notificationWith({integer("releaseVersionNumber", "")}),
       "DataInterChange/notification/releaseVersionNumber"},
      {"the decimal places of the accounting block",
       accountingWith({integer("tapDecimalPlaces", "")}),
       "DataInterChange/transferBatch/accountingInfo/tapDecimalPlaces"},
      {"a member of an exchange rate",
       accountingWith(
           {list("currencyConversionInfo",
                 {group("CurrencyConversion", {integer("exchangeRateCode", "1"),
                                               integer("numberOfDecimalPlaces", "")})})}),
       "DataInterChange/transferBatch/accountingInfo/currencyConversionInfo/CurrencyConversion/"
       "numberOfDecimalPlaces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string why = refusal(c.decoded);
    // rfind with start position 0 can match only at the very beginning, which makes this a prefix
    // test: the refusal has to open with the path, not just mention it somewhere.
    EXPECT_EQ(why.rfind(c.path, 0), 0u) << why;
    EXPECT_NE(why.find("has no value"), std::string::npos) << why;
  }
  // The counterpart to the cases above: a character string may have zero length in DER, so the
  // same emptiness is valid here and must come out as a present element.
  Node emptyText = notificationWith({text("sender", "")});
  derOfBoth(emptyText, emptyText);
}

TEST(EncodeFill, BcdDigitsArePacked) {
  // No header block holds a BCD item: a call event's subscriber does. The
  // module's digits a to e, and an F inside a malformed value, pack as they
  // were decoded.
  for (const char* msisdn : {"4917", "49171", "4917ABCDE", "1F23"}) {
    SCOPED_TRACE(msisdn);
    // The dummy attribute "N" marks the call-event list as the file's own; with "Y" it would be
    // left out, and the subscriber with it. Two digits share an octet, so 4917 fills two octets
    // exactly while 49171 leaves half of its third to be filled. The imsi, with 15 digits, is an
    // odd-length value in every round.
    Node call = group(
        "DataInterChange",
        {group("transferBatch", {group("callEventDetails",
                                       {group("mobileOriginatedCall",
                                              {group("basicCallInformation",
                                                     {group("chargeableSubscriber",
                                                            {group("simChargeableSubscriber",
                                                                   {bcd("imsi", "262011234567890"),
                                                                    bcd("msisdn", msisdn)})})})})},
                                       {{"dummy", "N"}})})});
    derOfBoth(call, call);
  }
}

TEST(EncodeFill, BadValuesAreRefusedNamingTheElement) {
  // Only the element's name is looked for, since these cases are about the value being refused at
  // all; the wording of the message is left open.
  struct Case {
    const char* what;
    Node decoded;
    const char* mentions;
  };
  // The number with a fraction has 20 digits before the point, more than 64 bits hold, so the
  // fraction has to be noticed even in a number of that size. The 10000 nines are well formed and
  // are refused for their length alone, unlike the much shorter big values that
  // IntegersBeyondSixtyFourBitsAreWrittenExactly expects to be written.
  const Case cases[] = {
      {"letters in an INTEGER", notificationWith({integer("releaseVersionNumber", "12a")}),
       "releaseVersionNumber"},
      {"an INTEGER beyond the longest the encoder converts",
       notificationWith({integer("releaseVersionNumber", std::string(10000, '9'))}),
       "releaseVersionNumber"},
      {"a number with a fraction",
       notificationWith({integer("releaseVersionNumber", "99999999999999999999.5")}),
       "releaseVersionNumber"},
      {"a text longer than its size",
       accountingWith({list("taxation", {group("Taxation", {text("taxRate", "00160001")})})}),
       "taxRate"},
      {"a BCD item with a character that is no BCD digit",
       group("DataInterChange",
             {group("transferBatch",
                    {group("callEventDetails",
                           {group("mobileOriginatedCall",
                                  {group("basicCallInformation",
                                         {group("chargeableSubscriber",
                                                {group("simChargeableSubscriber",
                                                       {bcd("imsi", "26201x")})})})})})})}),
       "imsi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = refusal(c.decoded);
    EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
  }
}

TEST(EncodeFill, ChoiceWithoutAlternativeIsRefusedByTheDerEncoder) {
  Node n = accountingWith({list(
      "discounting", {group("Discounting", {group("discountApplied", {text("other", "1")})})})});
  std::string why = refusal(n);
  // The search is case-sensitive: the element in the path is discountApplied, so only the type
  // name DiscountApplied, with its capital D, satisfies it.
  EXPECT_NE(why.find("DiscountApplied"), std::string::npos) << why;
  EXPECT_NE(refusal(group("DataInterChange", {group("unknownBlock", {})})).find("DataInterChange"),
            std::string::npos);
}

// Input the encoding would drop is refused, naming the element's path.
TEST(EncodeFill, ContentTheModuleHasNoPlaceForIsRefused) {
  // Opening and closing tags for cases written as raw XML. Stray text, comments, processing
  // instructions and character references between or inside elements are spelled out literally
  // here instead of being built from Node values.
  const std::string batch = "<DataInterChange><transferBatch><batchControlInfo>";
  const std::string end = "</batchControlInfo></transferBatch></DataInterChange>";
  struct Case {
    const char* what;
    std::string xml;
    const char* path;
  };
  // The expected paths also fix when a position is added. unknownEvent[2] is the first of its name
  // but the second event in its list, and Taxation[2] is the second member of its list; Taxes,
  // though also second in its list, carries no number. For text or markup inside a value the path
  // ends at the element holding it, so an element b within sender is reported as sender.
  const Case cases[] = {
      {"a misspelled name", batch + "<sendr>AAAAA</sendr>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sendr"},
      {"a name differing in letter case",
       toDecodedXml(notificationWith({text("Sender", "AAAAA"), text("recipient", "BBBBB")})),
       "DataInterChange/notification/Sender"},
      {"a block after the transfer batch",
       toDecodedXml(
           group("DataInterChange", {group("transferBatch", {}), group("unknownBlock", {})})),
       "DataInterChange/unknownBlock"},
      {"a transfer batch renamed notification",
       "<DataInterChange><notification><batchControlInfo><sender>AAAAA</sender>"
       "</batchControlInfo></notification></DataInterChange>",
       "DataInterChange/notification/batchControlInfo"},
      {"an unknown call-event kind",
       toDecodedXml(group("DataInterChange",
                          {group("transferBatch", {group("callEventDetails",
                                                         {group("mobileOriginatedCall", {}),
                                                          group("unknownEvent", {})},
                                                         {{"dummy", "N"}})})})),
       "DataInterChange/transferBatch/callEventDetails/unknownEvent[2]"},
      {"an operator note of another name",
       toDecodedXml(notificationWith(
           {list("operatorSpecInformation", {text("operatorSpecInformation", "x"),
                                             text("OperatorSpecInformation", "kept")})})),
       "DataInterChange/notification/operatorSpecInformation/operatorSpecInformation"},
      {"a list member of another name",
       toDecodedXml(
           accountingWith({list("taxation", {group("Taxation", {}), group("Taxes", {})})})),
       "DataInterChange/transferBatch/accountingInfo/taxation/Taxes"},
      {"an alternative the CHOICE does not have",
       toDecodedXml(accountingWith(
           {list("discounting",
                 {group("Discounting", {group("discountApplied", {text("other", "1")})})})})),
       "DataInterChange/transferBatch/accountingInfo/discounting/Discounting/discountApplied/"
       "other"},
      {"text inside a structure", batch + "junk<sender>AAAAA</sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo"},
      {"an element inside a value", batch + "<sender>AA<b>AAA</b></sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sender"},
      {"text after a comment inside a value", batch + "<sender>AA<!-- x -->AAA</sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sender"},
      {"a value behind a comment", batch + "<sender><!-- x -->AAAAA</sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sender"},
      {"text after a processing instruction inside a value",
       batch + "<sender>AA<?pi x?>AAA</sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sender"},
      {"a character reference to NUL", batch + "<sender>AA&#0;AA</sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sender"},
      {"a hexadecimal character reference to NUL", batch + "<sender>&#x0;AAAA</sender>" + end,
       "DataInterChange/transferBatch/batchControlInfo/sender"},
      {"the second of two like-named members",
       toDecodedXml(accountingWith(
           {list("taxation", {group("Taxation", {}), group("Taxation", {text("taxCod", "1")})})})),
       "DataInterChange/transferBatch/accountingInfo/taxation/Taxation[2]/taxCod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = refusalOfXml(c.xml);
    // Everything before the first ": " is the path, and it must match exactly: a refusal that
    // names only a parent, or goes one element too deep, fails.
    EXPECT_EQ(why.substr(0, why.find(": ")), c.path) << why;
  }
}

// A list's count that cannot be read, or that is below the members present
// (a member added by hand), would leave members out: refused with the
// list's path, before any member is written.
TEST(EncodeFill, ListCountsThatCannotHoldTheMembersAreRefused) {
  // A count is read more strictly than an INTEGER value: " 2" is refused here, while " +3 " as an
  // element's text encodes as 3. An empty count is not the same as a missing one, since a list
  // without the attribute keeps all its members.
  const struct Case {
    const char* count;
    int members;
    const char* says;
  } cases[] = {
      {"2", 3, "the list holds 3 members, but its count is 2"},
      {"0", 2, "the list holds 2 members, but its count is 0"},
      {"", 1, "the count \"\" of the list is no number of members"},
      {"-1", 1, "the count \"-1\" of the list is no number of members"},
      {"two", 2, "the count \"two\" of the list is no number of members"},
      {"2x", 2, "the count \"2x\" of the list is no number of members"},
      {" 2", 2, "the count \" 2\" of the list is no number of members"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The count is set after the members are made, so it can contradict them: the first case has
    // taxations(3) under a count of 2.
    Node taxation = list("taxation", taxations(c.members));
    taxation.attributes = {{"count", c.count}};
    const std::string why = refusal(accountingWith({taxation}));
    EXPECT_EQ(why.substr(0, why.find(": ")),
              "DataInterChange/transferBatch/accountingInfo/taxation")
        << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

// A CHOICE whose alternative was renamed or deleted would not be written at
// all: refused with its path, as a misnamed member of a SEQUENCE is; so is
// one with no alternative to begin with (a root without a block).
TEST(EncodeFill, AChoiceThatNamesNoAlternativeIsRefusedWithItsPath) {
  // Wraps the parts in one mobile originated call. The list is marked dummy "N" because a list
  // marked "Y" is dropped by the encoder, and the parts would then not be looked at as intended.
  auto callWith = [](std::vector<Node> parts) {
    return group(
        "DataInterChange",
        {group("transferBatch", {group("callEventDetails", {group("mobileOriginatedCall", parts)},
                                       {{"dummy", "N"}})})});
  };
  // Leaves the alternatives to the case: an empty vector gives a chargeableSubscriber with nothing
  // in it, the state after its alternative was deleted.
  auto subscriber = [&](std::vector<Node> alternatives) {
    return callWith(
        {group("basicCallInformation", {group("chargeableSubscriber", std::move(alternatives))})});
  };
  // The same for a service code, which lies deeper: within a list member and a further structure,
  // so the refusal has to carry its path up through both.
  auto serviceCode = [&](std::vector<Node> codes) {
    return callWith(
        {list("basicServiceUsedList",
              {group("BasicServiceUsed",
                     {group("basicService", {group("serviceCode", std::move(codes))})})})});
  };
  // Prefixes of the expected paths. The call is the first and only event in its list, and no
  // position follows its name.
  const std::string call = "DataInterChange/transferBatch/callEventDetails/mobileOriginatedCall";
  const std::string service = call + "/basicServiceUsedList/BasicServiceUsed/basicService";
  struct Case {
    const char* what;
    std::string xml;
    std::string path;
    const char* says;
  };
  // Two kinds of refusal are told apart. A CHOICE without any element is reported at the CHOICE
  // itself, with its type name in the message; a renamed alternative is reported one step further
  // down, at the misnamed element, as having no component of that name. The comment in the root of
  // the first case does not count as a block.
  const Case cases[] = {
      {"a root without a block", "<DataInterChange><!-- nothing --></DataInterChange>",
       "DataInterChange", "names no alternative of DataInterChange"},
      {"a CAMEL destination without its alternative",
       toDecodedXml(callWith({group("camelServiceUsed", {group("threeGcamelDestination", {})})})),
       call + "/camelServiceUsed/threeGcamelDestination",
       "names no alternative of ThreeGcamelDestination"},
      {"a discount without its alternative",
       toDecodedXml(accountingWith({list(
           "discounting",
           {group("Discounting", {integer("discountCode", "1"), group("discountApplied", {})})})})),
       "DataInterChange/transferBatch/accountingInfo/discounting/Discounting/discountApplied",
       "names no alternative of DiscountApplied"},
      {"a subscriber without its alternative", toDecodedXml(subscriber({})),
       call + "/basicCallInformation/chargeableSubscriber",
       "names no alternative of ChargeableSubscriber"},
      {"a subscriber's alternative renamed",
       toDecodedXml(subscriber({group("simSubscriber", {bcd("imsi", "262011234")})})),
       call + "/basicCallInformation/chargeableSubscriber/simSubscriber",
       "has no component of this name"},
      {"a service code without its alternative", toDecodedXml(serviceCode({})),
       service + "/serviceCode", "names no alternative of BasicServiceCode"},
      {"a service code's alternative renamed",
       toDecodedXml(serviceCode({text("teleServiceKode", "11")})),
       service + "/serviceCode/teleServiceKode", "has no component of this name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = refusalOfXml(c.xml);
    EXPECT_EQ(why.substr(0, why.find(": ")), c.path) << why;
    // Path and wording are checked separately, because the path alone would not show whether the
    // CHOICE was found empty or the refusal had some other reason.
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}
