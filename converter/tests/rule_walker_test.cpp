// The walker on small fixture tables: one row of every kind, hooks, held and
// substituted values, lists, and call events counted and numbered.
#include "converter/rule_walker.hpp"

#include <gtest/gtest.h>

#include "converter/convert_state.hpp"
#include "converter/drivers.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {
namespace {

// A child other than a or b has no row here and gives the target nothing, which the group case
// relies on: a group holding a, b and c comes out with a and b.
const Table kInner{"inner", {rebuilt("a", kM), rebuilt("b")}};
// The two empty braces are the rows and the rows after the walk. The list needs neither, because
// its members are not looked up by name: M1 and Other both become Member with the mark M, and
// kInner converts their content. The table keeps a pointer to kInner, which therefore has to
// outlive it.
const Table kList{"list", {}, {}, ListMember{"Member", kM, &kInner}};

// The text of the last "x" child.
std::string lastX(const XMLElement& child) {
  // Stays empty when there is no x or none has text; the flattened row still builds its element
  // then, as the choice that holds just a y shows.
  std::string found;
  // An x without text does not clear an earlier find: first, second and then an empty x would
  // still give second.
  for (const XMLElement* x = child.FirstChildElement("x"); x; x = x->NextSiblingElement("x"))
    if (const char* text = elementText(*x)) found = text;
  return found;
}

// The row does not ask for text before it calls this: special is empty, yet seen is written with
// its name.
void nameAsText(HookCall& call) {
  appendText(call.target, "seen", call.child->Value(), kNoMarks, call.state);
}

// Called after the walk, once charge or refund was held with text, so the group lands behind the
// children converted on the way. A name that was not held reads as empty text: refunds 2 and 3
// without a charge give an empty charge and the later refund, 3.
void buildTotals(HookCall& call) {
  XMLElement* group = appendElement(call.target, "Totals", kM, call.state);
  appendText(*group, "charge", call.held.text("charge"), kM, call.state);
  appendText(*group, "refund", call.held.text("refund"), kC, call.state);
}

// The walk follows the children of the source, not these rows, so the target keeps the source's
// order and a name that comes twice is converted twice. The builder in the second list has its
// turn when the children are done. Where a row sets ced, the current event number is written,
// which is 7 in the cases below.
const Table kEveryKind{
    "everyKind",
    {
        copied("copied"),
        rebuilt("value", kM),
        rebuilt("renamed", kC, "newName"),
        substituted("release", RunValue::ReleaseNumber, kM),
        substituted("number", RunValue::EventNumber),
        substituted("fixed", RunValue::FixedText, kM, "00"),
        converted("group", {.cond = "M", .ced = true}, kInner),
        converted("list", {.repeat = true}, kList),
        merged("mergedGroup", kInner),
        merged("mergedList", kList),
        held("charge"),
        held("refund"),
        flattened("choice", {"lastX", lastX}, kM, "flat"),
        unwrapped("wrapper"),
        wrapped("min", "minHolder", {.cond = "M", .ced = true}, Handling::Rebuilt),
        wrapped("whole", "holder", kNoMarks),
        hooked("special", {"nameAsText", nameAsText}),
        dropped("gone"),
        rebuilt("gone", kM),  // never reached: the first row decides
    },
    {builtFromHeld({"buildTotals", buildTotals})}};

// The source may hold several elements side by side, since the test puts a root around it. The
// expected text is compared character by character with the compact print, so the order of
// attributes and blanks inside it count.
struct Case {
  const char* what;
  const char* source;    // the children of the source element
  const char* expected;  // the children of the target after the walk
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The cases run with the release number at 11 and the event number at 7, which is where the 11 in
// release, the 7 in number and each ced of 7 come from. An empty expected text means that not even
// an empty element may be left behind.
const Case kCases[] = {
    {"copied keeps every attribute and descendant",
     R"(<copied fe30="Y" absidx="3"><x cond="M">1</x></copied>)",
     R"(<copied fe30="Y" absidx="3"><x cond="M">1</x></copied>)"},
    {"rebuilt keeps the text and carries only its marks",
     R"(<value fe30="Y" absidx="4" cond="O">12</value>)", R"(<value cond="M">12</value>)"},
    {"rebuilt keeps the mark of a text written as hexadecimal",
     R"(<value fe30="Y" hex="Y">00D5</value>)", R"(<value cond="M" hex="Y">00D5</value>)"},
    {"rebuilt leaves out a value without text", R"(<value/><value></value>)", ""},
    {"rebuilt leaves out a value that holds elements", R"(<value><x>1</x></value>)", ""},
    {"rebuilt leaves out a value that starts with a comment", "<value><!--c-->1</value>", ""},
    {"rebuilt keeps blanks inside a value", "<value> a b </value>",
     R"(<value cond="M"> a b </value>)"},
    {"names are matched whole and with case", "<Value>1</Value><valueX>2</valueX><valu>3</valu>",
     ""},
    {"rebuilt under another name", "<renamed>5</renamed>", R"(<newName cond="C">5</newName>)"},
    {"substituted by the release number", "<release>12</release>",
     R"(<release cond="M">11</release>)"},
    {"substituted needs the child's text", "<release/>", ""},
    {"substituted by the event number", "<number>x</number>", "<number>7</number>"},
    {"substituted by a fixed text", "<fixed>99</fixed>", R"(<fixed cond="M">00</fixed>)"},
    {"converted by a sub-table, the child's attributes not carried",
     R"(<group fe1="Y"><a x="1">A</a><b>B</b><c>C</c></group>)",
     R"(<group cond="M" ced="7"><a cond="M">A</a><b>B</b></group>)"},
    {"a list of three members of any name",
     "<list><M1><a>1</a></M1><Other><b>2</b></Other><M1/></list>",
     R"(<list repeat="Y" count="3"><Member cond="M"><a cond="M">1</a></Member>)"
     R"(<Member cond="M"><b>2</b></Member><Member cond="M"/></list>)"},
    {"an empty list", "<list/>", R"(<list repeat="Y" count="0"/>)"},
    {"merged: the group's level is not carried", "<mergedGroup><a>1</a><b>2</b></mergedGroup>",
     R"(<a cond="M">1</a><b>2</b>)"},
    {"a merged list gives its first member only",
     "<mergedList><X><a>1</a></X><X><a>2</a></X></mergedList>", R"(<a cond="M">1</a>)"},
    {"held values build one group after the walk",
     "<charge>10</charge><value>1</value><refund>2</refund>",
     R"(<value cond="M">1</value><Totals cond="M"><charge cond="M">10</charge>)"
     R"(<refund cond="C">2</refund></Totals>)"},
    {"a held value that was not seen is empty", "<refund>2</refund><refund>3</refund>",
     R"(<Totals cond="M"><charge cond="M"/><refund cond="C">3</refund></Totals>)"},
    {"nothing is built when no held value had text", "<charge/><refund><x>1</x></refund>", ""},
    {"flattened: the getter's text", "<choice><x>first</x><x>second</x></choice>",
     R"(<flat cond="M">second</flat>)"},
    {"flattened is built when the getter finds nothing", "<choice><y>1</y></choice>",
     R"(<flat cond="M"/>)"},
    {"unwrapped: the first child element in the child's place",
     R"(<wrapper a="1"><imei ced="2">1</imei><other/></wrapper>)", R"(<imei ced="2">1</imei>)"},
    {"unwrapped without a child element gives nothing", "<wrapper>text</wrapper>", ""},
    {"wrapped around the rebuilt child", R"(<min fe20="Y">123</min>)",
     R"(<minHolder cond="M" ced="7"><min>123</min></minHolder>)"},
    {"wrapped around the rebuilt child, its hexadecimal mark kept", R"(<min hex="Y">01</min>)",
     R"(<minHolder cond="M" ced="7"><min hex="Y">01</min></minHolder>)"},
    {"wrapped rebuilt needs the child's text", "<min/>", ""},
    {"wrapped around a copy of the child", R"(<whole a="1"><x/></whole>)",
     R"(<holder><whole a="1"><x/></whole></holder>)"},
    {"a named hook", "<special/>", "<seen>special</seen>"},
    {"dropped, even where a later row names the child", "<gone>1</gone>", ""},
    {"children of one name are each treated, in order", "<value>1</value><copied/><value>2</value>",
     R"(<value cond="M">1</value><copied/><value cond="M">2</value>)"},
};

class EveryKind : public ::testing::TestWithParam<Case> {};

TEST_P(EveryKind, ConvertsAsTheRowSays) {
  const Case& c = GetParam();
  // An XML document has one root element, while a case may give several children, hence the
  // wrapper.
  auto source = parseXml(std::string("<source>") + c.source + "</source>");
  // Printed before the walk, because the last check needs the untouched text to compare with; a
  // node moved or relabelled in the source would not show in the target.
  const std::string before = compact(*source->RootElement());
  // A new state for each case keeps held values and numbers of one case out of the next.
  ConvertState state;
  state.gReleaseVersionNo = "11";
  state.gCEDCount = 7;
  auto targetDoc = parseXml("<target/>");
  XMLElement& target = *targetDoc->RootElement();
  convertElement(kEveryKind, *source->RootElement(), target, state);
  EXPECT_EQ(compactChildren(target), c.expected);
  EXPECT_EQ(compact(*source->RootElement()), before) << "the source is never changed";
}

// The index serves as the name because GoogleTest takes just letters, digits and underscores
// there, and the descriptions have blanks and commas. A case put in the middle of kCases therefore
// shifts the numbers of those behind it.
INSTANTIATE_TEST_SUITE_P(RuleWalker, EveryKind, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RuleWalker, AddedRowsFollowTheWalkWhateverTheSourceHeld) {
  // The last argument of the chargeType row ties it to a held value: with totalCharge 5 it is
  // built, with an empty source it is not. The networkType and count rows are built both times, in
  // the order of the table and behind the walked children.
  const Table table{"added",
                    {rebuilt("utcTimeOffsetInfo"), held("totalCharge")},
                    {added("networkType", kM, "0"), added("chargeType", kM, "00", true),
                     addedValue("count", kNoMarks, RunValue::EventNumber)}};
  // One state serves both cases; the number stays 3 because this table has no event row that would
  // raise it.
  ConvertState state;
  state.gCEDCount = 3;
  struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"", R"(<networkType cond="M">0</networkType><count>3</count>)"},
      {"<utcTimeOffsetInfo>1</utcTimeOffsetInfo><totalCharge>5</totalCharge>",
       R"(<utcTimeOffsetInfo>1</utcTimeOffsetInfo><networkType cond="M">0</networkType>)"
       R"(<chargeType cond="M">00</chargeType><count>3</count>)"},
  };
  for (const auto& c : cases) {
    auto source = parseXml(std::string("<s>") + c.source + "</s>");
    auto targetDoc = parseXml("<t/>");
    XMLElement& target = *targetDoc->RootElement();
    convertElement(table, *source->RootElement(), target, state);
    EXPECT_EQ(compactChildren(target), c.expected) << c.source;
  }
}

TEST(RuleWalker, EventsAreCountedAndNumberedAndOthersLeaveNoGap) {
  // The number in an event row names its counter, counting from 1, so call uses counters[0] and
  // converted uses counters[1]. Without a sub-table the event is copied with its attributes; with
  // one it is built anew and its old attributes, such as splitid, are gone.
  const Table split{"split", {event("call", 1), event("converted", 2, &kInner)}};
  auto source = parseXml(
      R"(<callEventDetails dummy="N"><call ced="9" splitid="1" fe100="Y"><x>1</x></call>)"
      R"(<junk/><converted ced="3" splitid="1"><a>1</a><z/></converted><call/></callEventDetails>)");
  ConvertState state;
  // The count is raised before it is written, so the first event gets 11. The junk element has no
  // row and takes no number, which leaves 12 for converted and 13 for the last call. A ced in the
  // source is overwritten, and the last call gets one though it had none.
  state.gCEDCount = 10;
  auto targetDoc = parseXml("<callEventDetails/>");
  XMLElement& target = *targetDoc->RootElement();
  convertElement(split, *source->RootElement(), target, state);
  EXPECT_EQ(compactChildren(target),
            R"(<call ced="11" splitid="1" fe100="Y"><x>1</x></call>)"
            R"(<converted cond="M" ced="12"><a cond="M">1</a></converted><call ced="13"/>)");
  EXPECT_EQ(state.gCEDCount, 13);
  EXPECT_EQ(state.counters[0], 2);
  EXPECT_EQ(state.counters[1], 1);
  // The remaining counters must stay at zero, which shows that no event was booked under a wrong
  // kind.
  for (int slot = 2; slot < kEventCounters; ++slot) EXPECT_EQ(state.counters[slot], 0);
}

// Where the run tells what it does not convert (between TAP releases), each
// child holding a value that gives the target nothing is counted, by where
// it stood and its name; a child without a value is not, and the call
// events of kinds a split file's table has no row for are the driver's.
TEST(RuleWalker, WhatGivesTheTargetNothingIsCountedWhereTheRunTellsIt) {
  // Using the large table for the event brings dropped, rebuilt, merged and converted rows into
  // one walk, each of which can leave something out in its own way.
  const Table split{"split", {event("converted", 2, &kEveryKind)}};
  auto source = parseXml(
      "<callEventDetails><converted><unknown>1</unknown><unknown><x/></unknown><unknown/>"
      "<unknown a=\"1\"/><gone>2</gone><value><x>3</x></value><value>4</value>"
      "<mergedList><Member><a>1</a></Member><Member><a>2</a></Member><Member/></mergedList>"
      "<group><c>5</c></group></converted><otherKind><x>1</x></otherKind></callEventDetails>");
  // The same parsed source serves both rounds, which works because the walk leaves it unchanged.
  for (bool tells : {true, false}) {
    SCOPED_TRACE(tells ? "told" : "not told");
    ConvertState state;
    state.gCEDCount = 0;
    state.tellsUnconverted = tells;
    auto targetDoc = parseXml("<callEventDetails/>");
    convertElement(split, *source->RootElement(), *targetDoc->RootElement(), state);
    // The key is the parent's name in the source and the child's own. Of the four unknown children
    // two count, the one with text and the one holding an element; an attribute alone is no value.
    // The value that holds an x counts, the value 4 is converted. In mergedList the first member
    // is used, the second counts and the empty third does not.
    const ElementsLeftOut expected{{{"converted", "unknown"}, 2},
                                   {{"converted", "gone"}, 1},
                                   {{"converted", "value"}, 1},
                                   {{"mergedList", "Member"}, 1},
                                   {{"group", "c"}, 1}};
    EXPECT_EQ(state.elementsLeftOut, tells ? expected : ElementsLeftOut{});
  }
}

TEST(RuleWalker, TheEntrysEventCountIsLeftForTheDriver) {
  // The source's own count, 4, is not carried over: the row builds the element without text and
  // notes it in the state to be filled in later.
  const Table audit{"audit", {substituted("callEventDetailsCount", RunValue::EntryEventCount, kM)}};
  auto source = parseXml(
      "<auditControlInfo><callEventDetailsCount>4</callEventDetailsCount>"
      "<callEventDetailsCount/></auditControlInfo>");
  ConvertState state;
  auto targetDoc = parseXml("<auditControlInfo/>");
  XMLElement& target = *targetDoc->RootElement();
  convertElement(audit, *source->RootElement(), target, state);
  // An assertion that ends the test, since the next line reads the first entry.
  ASSERT_EQ(state.eventCountElements.size(), 1u) << "only a count with text is derived";
  // The state points at the very element in the target, so the target document has to live until
  // the count is written.
  EXPECT_EQ(state.eventCountElements[0], target.FirstChildElement());
  EXPECT_EQ(compactChildren(target), R"(<callEventDetailsCount cond="M"/>)");
  // The driver writes it once the entry's split files are converted.
  writeEventCount(state, 1260);
  EXPECT_EQ(compactChildren(target),
            R"(<callEventDetailsCount cond="M">1260</callEventDetailsCount>)");
  // The list is emptied by the writing, so no pointer into this document stays behind in the
  // state.
  EXPECT_TRUE(state.eventCountElements.empty());
}

TEST(RuleWalker, HeldChildrenAreKeptWholeForTheRowsAfterTheWalk) {
  // The last child of a name counts, with or without text; the hook gets the
  // element being converted too.
  static const Table table{
      "heldWhole",
      {heldWhole("volume"), rebuilt("value")},
      {builtFromHeld({"copyHeld", [](HookCall& call) {
                        // Used without a null check, which rests on the hook being called just
                        // when a volume was held: the second case has none, and neither a copy nor
                        // a from element appears.
                        const XMLElement* held = call.held.element("volume");
                        // A TinyXML2 node belongs to its document and cannot be inserted into
                        // another one, so the copy is made in the target's document. DeepClone
                        // brings the children along, here the x.
                        call.target.InsertEndChild(held->DeepClone(call.target.GetDocument()));
                        appendText(call.target, "from", call.source->Value(), kNoMarks, call.state);
                      }})}};
  struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {R"(<volume>1</volume><value>2</value><volume fe3="Y"><x/></volume>)",
       R"(<value>2</value><volume fe3="Y"><x/></volume><from>s</from>)"},
      {"<value>2</value>", "<value>2</value>"},
  };
  for (const auto& c : cases) {
    auto source = parseXml(std::string("<s>") + c.source + "</s>");
    auto targetDoc = parseXml("<t/>");
    ConvertState state;
    convertElement(table, *source->RootElement(), *targetDoc->RootElement(), state);
    EXPECT_EQ(compactChildren(*targetDoc->RootElement()), c.expected) << c.source;
  }
}

TEST(RuleWalker, AWrappedRebuiltChildTakesItsOwnMarks) {
  // The first marks go to the holder and the last ones to the child inside it: party gets M and
  // number gets C. The fe2 of the source is not carried, as the child is rebuilt and not copied.
  const Table table{"wrap", {wrapped("number", "party", kM, Handling::Rebuilt, kC)}};
  auto source = parseXml(R"(<s><number fe2="Y">49</number></s>)");
  auto targetDoc = parseXml("<t/>");
  ConvertState state;
  convertElement(table, *source->RootElement(), *targetDoc->RootElement(), state);
  EXPECT_EQ(compactChildren(*targetDoc->RootElement()),
            R"(<party cond="M"><number cond="C">49</number></party>)");
}

}  // namespace
}  // namespace qv::conv::test
