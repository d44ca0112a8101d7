// The search engine: its line rules, and one request over a loaded file
// in the workspace as the codec tools leave it.
#include "workbench/engine/search/search_engine.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "platform/regularfile.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/search/search_progress.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"

using namespace qv::wb;
using namespace qv::wb::USearchWizard;

namespace {

struct Comparison {
  const char *value, *op, *operand1, *operand2;
  bool match;
};

TEST(SearchMatching, CompareValueFollowsEachOperator) {
  const Comparison cases[] = {
      {"ABC", "EQUAL", "abc", "", true},
      {"ABC", "DIFFERENT_FROM", "abc", "", true},
      {"ABC", "DIFFERENT_FROM", "ABC", "", false},
      {"11", "BETWEEN", "10", "20", true},
      {"19", "BETWEEN", "10", "20", true},
      {"10", "BETWEEN", "10", "20", false},
      {"20", "BETWEEN", "10", "20", false},
      {"5", "BETWEEN", "30", "x", false},
      {"007", "LESS_THAN", "10", "", true},
      {"007", "EQUAL", "7", "", false},
      {"214010000000001", "LESS_THAN", "1", "", false},
      {"214010000000001", "GREATER_THAN", "1", "", true},
      {"0123", "LIKE", "12", "", true},
      {"0123", "LIKE", "", "", false},
      {"AB", "LIKE", "ab", "", false},
      {"", "ANY", "", "", true},
      {"x", "SOMETHING", "x", "", false},
      {"x", "", "x", "", false},
      {"-5", "LESS_THAN", "3", "", true},
      // Values of any width compare as the integers they are: a volume of
      // 2200000000 is above 2147483647, whatever a 32-bit reading would say.
      {"2147483648", "GREATER_THAN", "0", "", true},
      {"2200000000", "GREATER_THAN", "2147483647", "", true},
      {"2200000000", "BETWEEN", "2147483647", "9223372036854775808", true},
      {"-9223372036854775809", "LESS_THAN", "-9223372036854775808", "", true},
      {"+00", "EQUAL", "0", "", false},
      {"-0", "LESS_THAN", "0", "", false},
      {"0012", "GREATER_THAN", "011", "", true},
      {"12a", "GREATER_THAN", "1", "", false},
  };
  for (const Comparison& c : cases)
    EXPECT_EQ(CompareValue(c.value, c.op, c.operand1, c.operand2), c.match)
        << c.value << " " << c.op << " " << c.operand1 << " " << c.operand2;
}

TEST(SearchMatching, LineRules) {
  const std::string leaf = "      <sender cond=\"M\" fe10=\"Y\" absidx=\"8\">ABCD</sender>";
  EXPECT_EQ(getLineAttribute(leaf, "absidx"), "8");
  EXPECT_EQ(getLineAttribute(leaf, "ced"), "-1");
  EXPECT_EQ(getLineNodeValue(leaf, "sender"), "ABCD");
  EXPECT_EQ(getLineNodeValue("    <batchControlInfo cond=\"M\" absidx=\"7\">", "batchControlInfo"),
            "");
  EXPECT_EQ(getLineNodeValue("<x absidx=\"1\"></x>", "x"), "");
  EXPECT_TRUE(matchingValue("<Sender>abcd</Sender>", "sender", "EQUAL", "ABCD", ""));
  // A name is followed by a blank, ">" or "/": the beginning of a longer name is another element.
  EXPECT_FALSE(isTargetNodeLine("<senderX>1</senderX>", -1, -1, "sender", "BYNAME", 0));
  EXPECT_TRUE(isTargetNodeLine("<sender>1</sender>", -1, -1, "sender", "BYNAME", 0));
  EXPECT_TRUE(isTargetNodeLine("<sender/>", -1, -1, "sender", "BYNAME", 0));
  // Letter case is ignored on either side; a name cut off by the line's end is no element.
  EXPECT_TRUE(
      isTargetNodeLine("    <SENDER absidx=\"2\">x</SENDER>\r", -1, -1, "sEnder", "BYNAME", 0));
  EXPECT_TRUE(isTargetNodeLine("<sender\t/>", -1, -1, "sender", "BYNAME", 0));
  EXPECT_FALSE(isTargetNodeLine("<a>1</a><send", -1, -1, "sender", "BYNAME", 0));
  EXPECT_FALSE(isTargetNodeLine("<a>1</a><sender", -1, -1, "sender", "BYNAME", 0));
  EXPECT_FALSE(isTargetNodeLine("sender>1</sender>", -1, -1, "sender", "BYNAME", 0));
  EXPECT_FALSE(matchingValue("<chargeDetail absidx=\"3\">", "charge", "ANY", "", ""));
  EXPECT_FALSE(matchingValue("<chargeableUnits>5</chargeableUnits>", "charge", "ANY", "", ""));
  EXPECT_TRUE(matchingValue("<chargeableUnits>5</chargeableUnits><charge>7</charge>", "charge",
                            "EQUAL", "7", ""));
  EXPECT_EQ(getLineNodeValue("<chargeableUnits>5</chargeableUnits>", "charge"), "");
  // Values are compared as the file writes them: entities stay entities.
  EXPECT_TRUE(matchingValue("<x>A&amp;B</x>", "x", "EQUAL", "A&amp;B", ""));
  EXPECT_TRUE(matchingValue("<x>&lt;5&gt;</x>", "x", "LIKE", "&lt;", ""));
  EXPECT_TRUE(isTargetNodeLine(leaf, 3, 3, "sender", "PRECISE", 8));
  EXPECT_FALSE(isTargetNodeLine(leaf, 2, 3, "sender", "PRECISE", 8));
  EXPECT_FALSE(isTargetNodeLine(leaf, 3, 3, "sender", "PRECISE", 9));
  std::vector<std::string> list{"batchControlInfo"};
  EXPECT_TRUE(NameInList("BATCHCONTROLINFO", &list));
  EXPECT_FALSE(NameInList("auditControlInfo", &list));
  EXPECT_TRUE(NameInList("anything", nullptr));
}

TEST(SearchMatching, ReplacedValueKeepsTheLineAndStaysWellFormed) {
  struct Case {
    const char *line, *value, *rebuilt;
  } cases[] = {
      {"      <sender cond=\"M\" fe10=\"Y\" absidx=\"8\">ABCD</sender>", "A&B<C>",
       "      <sender cond=\"M\" fe10=\"Y\" absidx=\"8\">A&amp;B&lt;C&gt;</sender>"},
      {"  <sender absidx=\"8\">ABCD</sender>\r", "X", "  <sender absidx=\"8\">X</sender>\r"},
      {"  <sender absidx=\"8\"/>", "X", "  <sender absidx=\"8\">X</sender>"},
  };
  for (const Case& c : cases) EXPECT_EQ(replaceLineValue(c.line, c.value), c.rebuilt) << c.line;
}

// One pass over text as the tools write it.
struct Pass : ::testing::Test {
  Session session;
  UAPPTypes::TNodeContext context;
  UAPPTypes::TSearchOperation request;
  std::vector<std::string> blocks{"mobileOriginatedCall", "callEventDetails"};
  std::string split =
      "<callEventDetails dummy=\"N\">\n"
      "    <mobileOriginatedCall ced=\"1\" absidx=\"10\">\n"
      "        <imsi cond=\"M\" ced=\"1\" absidx=\"11\">111</imsi>\n"
      "    </mobileOriginatedCall>\n"
      "    <mobileOriginatedCall ced=\"2\" absidx=\"10\">\n"
      "        <imsi cond=\"M\" ced=\"2\" absidx=\"11\">222</imsi>\n"
      "        <basicServiceUsedList ced=\"2\" absidx=\"12\">\n"
      "            <x ced=\"2\" absidx=\"13\">1</x>\n"
      "        </basicServiceUsedList>\n"
      "    </mobileOriginatedCall>\n"
      "</callEventDetails>";  // no line end at the end: kept so
  void SetUp() override {
    session.DMTAP = std::make_unique<TDMTAP>();
    UDMTAP::DefineSessionDataSets(session);
    IsBusy() = true;
    context.CEDID = 2;
    context.IsCEDNode = true;
    context.TargetNodeName = "imsi";
    context.AbsolIndex_xml = 11;
    request.SearchType = "PRECISE";
    request.ActionCode = "UPDATE";
    request.NewValue = "999";
  }
  void TearDown() override {
    session.DMTAP.reset();
    session.DMTAP.reset();
  }
  std::string run(int& hits) {
    std::istringstream in(split);
    std::ostringstream out;
    EXPECT_TRUE(FindFieldInBERNode_2(session, in, out, 1, context, request, &blocks, hits));
    return out.str();
  }
  std::string replaced(const std::string& from, const std::string& to) {
    std::string s = split;
    s.replace(s.find(from), from.size(), to);
    return s;
  }
};

TEST_F(Pass, PreciseUpdateTouchesOnlyTheNodeOfItsCallEvent) {
  int hits = 0;
  EXPECT_EQ(run(hits), replaced(">222<", ">999<"));
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(session.DMTAP->SearchResult.recordCount(), 1);
  EXPECT_EQ(session.DMTAP->SearchResult.fieldByName("CEDID").asInteger(), 2);
}

TEST_F(Pass, DeleteRemovesTheLeafOrTheWholeStructure) {
  request.ActionCode = "DELETE";
  int hits = 0;
  EXPECT_EQ(run(hits),
            replaced("        <imsi cond=\"M\" ced=\"2\" absidx=\"11\">222</imsi>\n", ""));
  context.TargetNodeName = "basicServiceUsedList";
  context.AbsolIndex_xml = 12;
  EXPECT_EQ(run(hits), replaced("        <basicServiceUsedList ced=\"2\" absidx=\"12\">\n"
                                "            <x ced=\"2\" absidx=\"13\">1</x>\n"
                                "        </basicServiceUsedList>\n",
                                ""));
  EXPECT_EQ(hits, 2);
}

TEST_F(Pass, SearchAndNoHitAndStructureUpdateLeaveTheTextAsItWas) {
  int hits = 0;
  request.ActionCode = "SEARCH";
  EXPECT_EQ(run(hits), split);
  EXPECT_EQ(hits, 1);
  request.ActionCode = "UPDATE";
  context.AbsolIndex_xml = 99;
  EXPECT_EQ(run(hits), split);
  // A structure cannot take a value: rewriting its start line would unbalance the file.
  context.TargetNodeName = "basicServiceUsedList";
  context.AbsolIndex_xml = 12;
  EXPECT_EQ(run(hits), split);
  EXPECT_EQ(hits, 1);
}

// The first element of a TAP batch, a block inside it and a block of the
// same element names elsewhere.
const char* kBatch =
    "<DataInterChange absidx=\"1\">\n"
    "  <transferBatch absidx=\"2\">\n"
    "    <batchControlInfo absidx=\"3\">\n"
    "      <charge absidx=\"4\">7</charge>\n"
    "      <chargeableUnits absidx=\"5\">7</chargeableUnits>\n"
    "    </batchControlInfo>\n"
    "    <accountingInfo absidx=\"6\">\n"
    "      <chargeDetail absidx=\"7\">\n"
    "        <charge absidx=\"8\">7</charge>\n"
    "      </chargeDetail>\n"
    "    </accountingInfo>\n"
    "  </transferBatch>\n"
    "</DataInterChange>\n";

TEST_F(Pass, TickedBlocksAreTheBaseBlocksAndNamesMatchWhole) {
  context = UAPPTypes::TNodeContext{};
  context.TargetNodeName = "charge";
  request.SearchType = "BYNAME_AND_VALUE";
  request.SearchOperator = "ANY";
  request.ActionCode = "UPDATE";
  request.NewValue = "9";
  // What the scope gives for "Batch Control Info" alone.
  std::vector<std::string> batchControlOnly{"batchControlInfo", "transferBatch"};
  std::istringstream in(kBatch);
  std::ostringstream out;
  int hits = 0;
  ASSERT_TRUE(FindFieldInBERNode_2(session, in, out, 1, context, request, &batchControlOnly, hits));
  std::string expected = kBatch;
  expected.replace(expected.find(">7</charge>"), 11, ">9</charge>");
  EXPECT_EQ(out.str(), expected) << "only the charge of the batch control block changes";
  EXPECT_EQ(hits, 1);
  // The hit is recorded with the value found and its own place in the file.
  qv::ClientDataSet& hit = session.DMTAP->SearchResult;
  ASSERT_EQ(hit.recordCount(), 1);
  EXPECT_EQ(hit.fieldByName("FieldValue").asString(), "7");
  EXPECT_EQ(hit.fieldByName("BaseBloc").asString(), "batchControlInfo");
  EXPECT_EQ(hit.fieldByName("Parent").asString(), "batchControlInfo");
  EXPECT_EQ(hit.fieldByName("AbsIndex_xml").asInteger(), 4);
  qv::ClientDataSet& summary = session.DMTAP->ModifSummary;
  EXPECT_EQ(summary.fieldByName("PrevValue").asString(), "7");
  EXPECT_EQ(summary.fieldByName("NewValue").asString(), "9");

  // Both blocks ticked: both charges, never the longer names.
  std::vector<std::string> both{"batchControlInfo", "accountingInfo", "transferBatch"};
  request.ActionCode = "SEARCH";
  request.NewValue.clear();
  std::istringstream again(kBatch);
  std::ostringstream copy;
  hits = 0;
  ASSERT_TRUE(FindFieldInBERNode_2(session, again, copy, 1, context, request, &both, hits));
  EXPECT_EQ(copy.str(), kBatch) << "a search changes nothing";
  EXPECT_EQ(hits, 2);
  hit.last();
  EXPECT_EQ(hit.fieldByName("FieldValue").asString(), "7") << "a search records the value found";
  EXPECT_EQ(hit.fieldByName("Parent").asString(), "chargeDetail");
}

TEST_F(Pass, LoweredBusyFlagLeavesTheFileAlone) {
  IsBusy() = false;
  std::istringstream in(split);
  std::ostringstream out;
  int hits = 0;
  EXPECT_FALSE(FindFieldInBERNode_2(session, in, out, 1, context, request, &blocks, hits));
  EXPECT_EQ(hits, 0);
}

// A request over the loaded files, on the workspace the tools leave.
// A change's validation run, counted instead of started.
struct ValidationCountingView : qv::wb::test::RecordingView {
  explicit ValidationCountingView(int& counter) : validations(counter) {
    hear(&SessionEvents::prepareForValidation, [this](bool) { ++validations; });
  }
  int& validations;
};

struct Request : qv::wb::test::ResultsTest {
  std::string original;
  int validations = 0;
  std::unique_ptr<ValidationCountingView> view;
  void SetUp() override {
    ResultsTest::SetUp();
    original = qv::wb::test::smallDecodedTap(2);
    writeDecoded("F", original);
    writeCallEvents("F", 1, 2);
    writeErrorPackets("F", 1, 0, 0, 0);
    registerFile(1, "F");
    ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, "F", "FIRST_TIME_LOAD"));
    UShared::addFileVersion(session, "DECODE", "CREATE", 1, "F");
    session.results.CurrentFileID = 1;
    session.values.CurrentFileName = "F";
    view = std::make_unique<ValidationCountingView>(validations);
    IsBusy() = true;
    session.NodeContext = UAPPTypes::TNodeContext{};
  }
  bool update(int absidx, const std::string& value, TRunCounters& counters) {
    UAPPTypes::TNodeContext& c = session.NodeContext;
    c.TargetNodeName = "recipient";
    c.AbsolIndex_xml = absidx;
    c.CEDID = -1;
    UAPPTypes::TSearchOperation r;
    r.SearchType = "PRECISE";
    r.ActionCode = "UPDATE";
    r.TargetNodeName = "recipient";
    r.NewValue = value;
    return searchLoadedFiles(session, {"batchControlInfo", "transferBatch"}, "UPDATE", "PRECISE", r,
                             true, false, counters);
  }
  // A SEARCH of the IMSIs holding `digits` in the calls of every file.
  bool searchImsi(const std::string& digits, TRunCounters& counters) {
    UAPPTypes::TNodeContext& c = session.NodeContext;
    c.TargetNodeName = "imsi";
    c.IsCEDNode = true;
    UAPPTypes::TSearchOperation r;
    r.SearchType = "BYNAME_AND_VALUE";
    r.ActionCode = "SEARCH";
    r.SearchOperator = "LIKE";
    r.Operand1 = digits;
    return searchLoadedFiles(session, {"mobileOriginatedCall", "callEventDetails"}, "SEARCH",
                             r.SearchType, r, false, false, counters);
  }
};

TEST_F(Request, PreciseUpdateChangesTheFileKeepsItsCopyAndStartsValidation) {
  TRunCounters counters;
  ASSERT_TRUE(update(9, "XYZ&1", counters));
  EXPECT_EQ(counters.hits, 1);
  EXPECT_EQ(counters.files, 1);
  std::string expected = original;
  expected.replace(expected.find(">EFGHI<"), 7, ">XYZ&amp;1<");
  EXPECT_EQ(qv::wb::test::readFile(ws + "F.xml"), expected);
  EXPECT_EQ(qv::wb::test::readFile(ws + "F~0~.xml"), original);
  EXPECT_EQ(validations, 1);
  ASSERT_EQ(session.fileLists.validationRun.size(), 1u);
  EXPECT_EQ(session.fileLists.validationRun[0].file.fromFile, "F");
  EXPECT_EQ(UDMTAP::GetTableRecordCount(session.DMTAP->FileModifVers, "FileID = 1"), 2);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1);
  // The document in memory follows the file, and the loaded count stays.
  EXPECT_EQ(UShared::fileDocument(session, 1)->findNode("recipient").text(), "XYZ&1");
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  EXPECT_TRUE(qv::isRegularFile(ws + "SearchResult.xml"));
  EXPECT_TRUE(qv::isRegularFile(ws + "ModifSummary.xml"));
}

// ADD under every host of the name: the same new lines under each, numbered
// above the largest absidx of the file, so no number repeats.
TEST_F(Request, AddWritesTheChosenFieldsUnderEveryHost) {
  UUtils::AddFieldToFieldList(session, 1, "ADD", 1, "A", "x", "", "", "basicCallInformation", "",
                              "", -1, 0, 0, 0, 1, "Y", "A&1");
  UUtils::AddFieldToFieldList(session, 1, "ADD", 1, "S", "y", "", "", "basicCallInformation", "",
                              "", -1, 0, 0, 0, 1, "Y", "");
  UAPPTypes::TNodeContext& c = session.NodeContext;
  c.TargetNodeName = "basicCallInformation";
  c.IsCEDNode = true;
  UAPPTypes::TSearchOperation r;
  r.SearchType = "NODE_AND_ASCENDANCE_NAMES";
  r.ActionCode = "ADD";
  r.TargetNodeName = c.TargetNodeName;
  TRunCounters counters;
  ASSERT_TRUE(searchLoadedFiles(session, {"mobileOriginatedCall", "callEventDetails"}, "ADD",
                                r.SearchType, r, false, false, counters));
  EXPECT_EQ(counters.hits, 2);
  const std::string split = qv::wb::test::readFile(ws + "F_ced_split_1.xml");
  // The split file's largest number is 20 (the second call event).
  for (const char* line :
       {"            <x absidx=\"21\">A&amp;1</x>\n", "            <x absidx=\"22\">A&amp;1</x>\n"})
    EXPECT_NE(split.find(line), std::string::npos) << split;
  EXPECT_EQ(split.find("<y"), std::string::npos) << "a structure row adds nothing";
  EXPECT_LT(split.find("basicCallInformation ced=\"1\""), split.find("absidx=\"21\""));
}

// A split file that is missing is skipped; the file's others are still searched.
TEST_F(Request, MissingSplitFileIsSkipped) {
  writeCallEvents("F", 1, 1500);
  ASSERT_TRUE(std::filesystem::remove(ws + "F_ced_split_1.xml"));
  TRunCounters counters;
  EXPECT_TRUE(searchImsi("2140100000014", counters));
  EXPECT_EQ(counters.hits, 100) << "the events 1400 to 1499 of the second split file";
}

// The run reports its progress as it goes: the file searched and the hits
// counted so far, which the status bar's progress line shows.
TEST_F(Request, RunReportsTheFileAndTheHitsSoFar) {
  writeCallEvents("F", 1, 1500);
  reportSearchProgress(session, "", 0);
  TRunCounters counters;
  ASSERT_TRUE(searchImsi("214010000001", counters));
  ASSERT_GT(counters.hits, 1);
  QMutexLocker lock(&session.searchProgress.mutex);
  EXPECT_EQ(session.searchProgress.text, "Searching F");
  EXPECT_EQ(session.searchProgress.count, counters.hits);
}

// Cancel while a run goes over two loaded files of two split files each,
// coming as the run lets the window answer (as the wizard's Cancel does):
// each file is changed whole or left as it was, never one split file of
// it; a file left as it was has no hit, no version and no validation, and
// the run says it stopped.
struct Cancel : Request {
  std::map<std::string, std::string> before;  // split file -> its text before the run
  void SetUp() override {
    Request::SetUp();
    writeCallEvents("F", 1, 1500);
    writeDecoded("G", original);
    writeCallEvents("G", 2, 1500);
    writeErrorPackets("G", 2, 0, 0, 0);
    registerFile(2, "G");
    ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 2, "G", "FIRST_TIME_LOAD"));
    UShared::addFileVersion(session, "DECODE", "CREATE", 2, "G");
    for (const char* split :
         {"F_ced_split_1.xml", "F_ced_split_2.xml", "G_ced_split_1.xml", "G_ced_split_2.xml"})
      before[split] = qv::wb::test::readFile(ws + split);
  }
  // An UPDATE of every IMSI of both files, cancelled once `cancelNow` holds.
  TRunCounters updateCancelledWhen(const std::function<bool()>& cancelNow) {
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      if (IsBusy() && cancelNow()) IsBusy() = false;
    });
    cancel.start(0);
    session.NodeContext.TargetNodeName = "imsi";
    session.NodeContext.IsCEDNode = true;
    UAPPTypes::TSearchOperation r;
    r.SearchType = "BYNAME_AND_VALUE";
    r.ActionCode = "UPDATE";
    r.SearchOperator = "LIKE";
    r.Operand1 = "21401";
    r.NewValue = "214019999999999";
    TRunCounters counters;
    searchLoadedFiles(session, {"mobileOriginatedCall", "callEventDetails"}, "UPDATE", r.SearchType,
                      r, false, false, counters);
    return counters;
  }
  bool asBefore(const std::string& split) {
    return qv::wb::test::readFile(ws + split) == before[split];
  }
  int hitRowsOf(int fileID) {
    return UDMTAP::GetTableRecordCount(session.DMTAP->SearchResult,
                                       "FileID = " + std::to_string(fileID));
  }
  bool validated(int fileID) {
    for (const auto& row : session.fileLists.validationRun)
      if (row.file.fileId == std::to_string(fileID)) return true;
    return false;
  }
};

TEST_F(Cancel, DuringTheFirstFileLeavesBothAsTheyWere) {
  const TRunCounters counters = updateCancelledWhen([] { return true; });
  EXPECT_FALSE(IsBusy()) << "the cancel came";
  EXPECT_TRUE(counters.stopped);
  for (const auto& [split, text] : before) EXPECT_TRUE(asBefore(split)) << split;
  EXPECT_EQ(counters.hits, 0);
  EXPECT_EQ(hitRowsOf(1) + hitRowsOf(2), 0);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 0);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 2), 0);
  EXPECT_EQ(validations, 0) << "nothing changed, nothing to validate";
}

TEST_F(Cancel, AfterTheFirstFileKeepsItChangedWholeAndTheSecondAsItWas) {
  const TRunCounters counters =
      updateCancelledWhen([this] { return UShared::getFileCurrentVersion(session, 1) == 1; });
  EXPECT_TRUE(counters.stopped);
  EXPECT_EQ(counters.files, 1);
  EXPECT_EQ(counters.filesInScope, 2);
  for (const char* split : {"F_ced_split_1.xml", "F_ced_split_2.xml"}) {
    const std::string text = qv::wb::test::readFile(ws + split);
    EXPECT_NE(text.find(">214019999999999<"), std::string::npos) << split;
    EXPECT_EQ(text.find(">2140100000"), std::string::npos)
        << split << ": every IMSI of the file changed";
  }
  EXPECT_TRUE(asBefore("G_ced_split_1.xml"));
  EXPECT_TRUE(asBefore("G_ced_split_2.xml"));
  EXPECT_EQ(hitRowsOf(1), counters.hits);
  EXPECT_EQ(hitRowsOf(2), 0);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 2), 0)
      << "the version list names the changed file only";
  EXPECT_TRUE(validated(1));
  EXPECT_FALSE(validated(2));
  EXPECT_EQ(validations, 1);
}

// Without a cancel both files change, their passes run on worker threads.
TEST_F(Cancel, NoneChangesBothFilesWhole) {
  const TRunCounters counters = updateCancelledWhen([] { return false; });
  EXPECT_FALSE(counters.stopped);
  EXPECT_EQ(counters.files, 2);
  EXPECT_EQ(counters.hits, 3000);
  EXPECT_EQ(hitRowsOf(1), 1500);
  EXPECT_EQ(hitRowsOf(2), 1500);
  for (const auto& [split, text] : before) {
    EXPECT_FALSE(asBefore(split)) << split;
    // The version's copy, what undo goes back to, holds the file as it was,
    // a file of its own beside the changed one.
    const std::string copy = split.substr(0, split.size() - 4) + "~0~.xml";
    EXPECT_EQ(qv::wb::test::readFile(ws + copy), text) << copy;
    struct stat working {
    }, kept{};
    ASSERT_EQ(::stat((ws + split).c_str(), &working), 0);
    ASSERT_EQ(::stat((ws + copy).c_str(), &kept), 0);
    EXPECT_NE(working.st_ino, kept.st_ino);
    EXPECT_EQ(working.st_nlink, 1u);
    EXPECT_EQ(kept.st_nlink, 1u);
  }
  // The hits are recorded in the order of the files and their events.
  qv::ClientDataSet& hits = session.DMTAP->SearchResult;
  hits.setFiltered(false);
  int previous = 0, file = 1;
  for (hits.first(); !hits.eof(); hits.next()) {
    const int id = hits.fieldByName("FileID").asInteger(),
              ced = hits.fieldByName("CEDID").asInteger();
    if (id != file) {
      ASSERT_EQ(id, file + 1);
      file = id;
      previous = 0;
    }
    ASSERT_EQ(ced, previous + 1);
    previous = ced;
  }
}

TEST_F(Request, ChangeWithoutHitRecordsNoVersionAndStartsNoValidation) {
  TRunCounters counters;
  EXPECT_FALSE(update(99, "XYZ", counters));
  EXPECT_EQ(qv::wb::test::readFile(ws + "F.xml"), original);
  EXPECT_EQ(validations, 0);
  EXPECT_EQ(UDMTAP::GetTableRecordCount(session.DMTAP->FileModifVers, "FileID = 1"), 1);
  EXPECT_TRUE(qv::isRegularFile(ws + "SearchResult.xml"));
}

}  // namespace
