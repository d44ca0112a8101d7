// qvnrtrde21 encoding decoded files: decode then encode gives the input
// back; the recalculated count, events added by an edit, empty items; and
// the documents it must refuse, leaving no output and no "encoded" mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "codec/nrtrde21/tests/nrtrde_files.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

namespace fs = std::filesystem;

bool markedEncoded(const ToolRun& t) {
  return readFile(t.encodeList()).find("result=\"encoded\"") != std::string::npos;
}

// Decodes `der` (without validation when `validate` is false); answers false
// when the decode failed.
bool decode(ToolRun& t, const std::string& der, bool validate = true) {
  t.writeInput(der);
  std::vector<std::string> switches = {"-D"};
  if (!validate) switches.push_back("-MV");
  return t.run(switches) == 0;
}

// A decoded XML or split file edited by `edit` (without its "absidx"
// numbers, which the encoder does not read).
void editFile(const std::string& path, const std::function<void(std::string&)>& edit) {
  std::string text = withoutAbsidx(readFile(path));
  edit(text);
  writeFile(path, text);
}

// Replaces the first `from` of the text by `to`; fails the test when absent.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The XER print of the encoded file, as the module set's converter reads it.
std::string encodedXer(const ToolRun& t) { return convert(t.encoded(), "-iber -oxer"); }

TEST(NrtrdeEncode, DecodeThenEncodeGivesTheInputBack) {
  struct Case {
    const char* label;
    std::string name, der;
  } cases[] = {
      {"every event kind", kGeneratedName, convert(generatedXer(8), "-ixer -oder")},
      {"2500 events in three split files", kGeneratedName,
       convert(generatedXer(2500), "-ixer -oder")},
      {"no call-event list", kFileName, convert(nrtrdeXer("", 0, false), "-ixer -oder")},
      {"an empty call-event list", kFileName, convert(nrtrdeXer("", 0), "-ixer -oder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_FALSE(c.der.empty());
    ToolRun t(c.name);
    ASSERT_TRUE(decode(t, c.der)) << t.console;
    ASSERT_EQ(t.run({"-E"}), 0) << t.console;
    EXPECT_TRUE(markedEncoded(t));
    EXPECT_TRUE(t.encoded() == c.der);
  }
}

TEST(NrtrdeEncode, ThePublicSampleComesBackByteForByte) {
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "nrt_2_1.ber";
  if (!fs::exists(sample)) GTEST_SKIP() << "no public sample at " << sample;
  const std::string input = readFile(sample.string());
  ToolRun t("nrt_2_1.ber");
  ASSERT_TRUE(decode(t, input)) << t.console;
  ASSERT_EQ(t.run({"-E"}), 0) << t.console;
  EXPECT_TRUE(t.encoded() == input);
}

// Three events declared as five.
std::string threeEventsCountedFive() {
  const std::string moc = el("moc", bcd("imsi", "262011234567890") + text("recEntityId", "MSC01"));
  return convert(nrtrdeXer(moc + moc + moc, 5), "-ixer -oder");
}

TEST(NrtrdeEncode, TheCountIsTheNumberOfEventsWithRecalculation) {
  for (const bool recalculate : {false, true}) {
    SCOPED_TRACE(recalculate ? "-R" : "as declared");
    ToolRun t(kFileName);
    ASSERT_TRUE(decode(t, threeEventsCountedFive())) << t.console;
    std::vector<std::string> switches = {"-E"};
    if (recalculate) switches.push_back("-R");
    ASSERT_EQ(t.run(switches), 0) << t.console;
    EXPECT_NE(encodedXer(t).find(recalculate ? "<callEventsCount>3<" : "<callEventsCount>5<"),
              std::string::npos);
  }
}

TEST(NrtrdeEncode, ACountBeforeTheEventsIsRecalculatedAsNone) {
  ToolRun t(kFileName);
  ASSERT_TRUE(decode(t, threeEventsCountedFive())) << t.console;
  editFile(t.path(), [](std::string& xml) {
    const size_t count = xml.find("<callEventsCount");
    const size_t end = xml.find("</callEventsCount>") + std::string("</callEventsCount>").size();
    const std::string element = xml.substr(count, end - count);
    xml.erase(count, end - count);
    replaceFirst(xml, "<callEvents ", element + "<callEvents ");
  });
  ASSERT_EQ(t.run({"-E", "-R"}), 0) << t.console;
  EXPECT_NE(encodedXer(t).find("<callEventsCount>0<"), std::string::npos);
}

// The events encoded must be those the file counts: two more events in a
// split file than the decode counted are refused, naming the count.
TEST(NrtrdeEncode, EventsBeyondTheFilesCountAreRefused) {
  ToolRun t(kGeneratedName);
  ASSERT_TRUE(decode(t, convert(generatedXer(2), "-ixer -oder"))) << t.console;
  // The split file keeps its "cedCount" of 2 and gets two more events,
  // added by hand (without the numbers the decode gives its events).
  editFile(t.path("_ced_split_1.xml"), [](std::string& xml) {
    const size_t first = xml.find("<moc ");
    const size_t end = xml.find("</moc>") + std::string("</moc>").size();
    std::string moc = xml.substr(first, end - first);
    replaceFirst(moc, " ced=\"1\"", "");
    replaceFirst(xml, "</callEvents>", moc + moc + "</callEvents>");
  });
  EXPECT_EQ(t.run({"-E"}), 71) << t.console;
  EXPECT_NE(
      t.console.find("the split files hold 4 call events, but the decode list's entry counts 2"),
      std::string::npos)
      << t.console;
  EXPECT_FALSE(std::filesystem::exists(t.encodedPath()));
}

TEST(NrtrdeEncode, AnOddImsiIsPaddedWithF) {
  ToolRun t(kFileName);
  ASSERT_TRUE(decode(t, convert(nrtrdeXer(el("mtc", bcd("imsi", "26201")), 1), "-ixer -oder")));
  editFile(t.path("_ced_split_1.xml"),
           [](std::string& xml) { replaceFirst(xml, ">26201<", ">262011234567890<"); });
  ASSERT_EQ(t.run({"-E"}), 0) << t.console;
  EXPECT_NE(encodedXer(t).find("<imsi>26 20 11 23 45 67 89 0F</imsi>"), std::string::npos);
}

// Documents the encoder refuses: a message naming the element, exit 71, no
// output and no "encoded" mark.
TEST(NrtrdeEncode, RefusedDocumentsLeaveNoOutput) {
  struct Case {
    const char* label;
    const char* file;  // "" the decoded XML, else the split file's suffix
    std::string from, to;
    const char* named;  // in the console line
  } cases[] = {
      {"a service code without a code", "_ced_split_1.xml",
       "<teleServiceCode cond=\"M\">11</teleServiceCode>", "", "callEvents/moc[1]/serviceCode"},
      {"a sender of six characters", "", ">DEUD1<", ">DEUD12<", "sender"},
      {"a recipient of 64 characters", "", ">FRAF1<", ">" + std::string(64, 'R') + "<",
       "recipient"},
      {"an element the module does not know", "_ced_split_1.xml", "<recEntityId",
       "<homeNetwork>x</homeNetwork><recEntityId", "homeNetwork"},
      {"a duration that is no number", "_ced_split_1.xml", "<callEventDuration cond=\"M\">0<",
       "<callEventDuration cond=\"M\">zero<", "callEventDuration"},
      // No INTEGER is written without its value, and no item the standard
      // requires is written empty.
      {"an empty charge amount", "_ced_split_1.xml", "<chargeAmount>100</chargeAmount>",
       "<chargeAmount/>", "callEvents/moc[1]/chargeAmount"},
      {"an empty call reference", "_ced_split_1.xml", "<callReference>500000</callReference>",
       "<callReference></callReference>", "callEvents/moc[1]/callReference"},
      {"an empty sender", "", ">DEUD1<", "><", "Nrtrde/sender"},
      {"an empty sequence number", "", ">0000001</sequenceNumber>", "></sequenceNumber>",
       "Nrtrde/sequenceNumber"},
      {"an empty IMSI", "_ced_split_1.xml", "<imsi cond=\"M\">262010000000000<",
       "<imsi cond=\"M\"><", "callEvents/moc[1]/imsi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kGeneratedName);
    ASSERT_TRUE(decode(t, convert(generatedXer(1), "-ixer -oder"))) << t.console;
    editFile(*c.file ? t.path(c.file) : t.path(),
             [&](std::string& xml) { replaceFirst(xml, c.from, c.to); });
    EXPECT_EQ(t.run({"-E"}), 71) << t.console;
    EXPECT_NE(t.console.find(c.named), std::string::npos) << t.console;
    EXPECT_FALSE(fs::exists(t.encodedPath()));
    EXPECT_FALSE(markedEncoded(t));
  }
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
