// Search-and-change support: opening the wizard, presets, hit rows, the
// add/delete list and the META attributes of a new node.
#include "workbench/engine/search/search_requests.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {
namespace {

using namespace UUtils;
using UAPPTypes::TNodeContext;

// Small META document that SetUp writes to the path the search routines read. The tests rely on
// its shape. "imsi" sits under two call types, so a list with one entry per place holds it twice.
// "sender" has both "cond" and "lov", which separates the routine that returns both from those
// that write only "cond". "basicCallInformation" has no attributes, so any it receives come from
// the call's arguments.
const char kMeta[] =
    "<DataInterChange>"
    "<transferBatch>"
    "<batchControlInfo cond=\"M\"><sender cond=\"M\" lov=\"LIST1\">AAAAA</sender>"
    "<recipient>BBBBB</recipient></batchControlInfo>"
    "<callEventDetails><mobileOriginatedCall cond=\"O\" kind=\"S\">"
    "<basicCallInformation><chargeableSubscriber><simChargeableSubscriber>"
    "<imsi "
    "cond=\"M\">1</imsi></simChargeableSubscriber></chargeableSubscriber></basicCallInformation>"
    "</mobileOriginatedCall>"
    "<mobileTerminatedCall><basicCallInformation><chargeableSubscriber><simChargeableSubscriber>"
    "<imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber></basicCallInformation>"
    "</mobileTerminatedCall></callEventDetails>"
    "</transferBatch></DataInterChange>";

// The search wizard as the routines open and fill it.
struct FakeSearchWizard : SearchWizardView {
  // The wizard registers itself with the session for its own lifetime, so a test keeps one alive
  // at a time: a second would take over the pointer, and its destructor would leave the first
  // unregistered.
  FakeSearchWizard() { fixtureSession().searchWizardView = this; }
  ~FakeSearchWizard() override { fixtureSession().searchWizardView = nullptr; }
  std::string currentAction() override { return {}; }
  void focusSearchHit() override {}
  // Setups pile up, so a test clears the list before an opening whose setup it wants to find at
  // index 0.
  void setUp(const TSearchWizardSetup& setup) override { setups.push_back(setup); }
  TSearchWizardFields fields() override { return ownFields; }
  // What the routines write goes to `given`, apart from the `ownFields` they read. A second preset
  // therefore starts from the same field values as the first.
  void setFields(const TSearchWizardFields& f) override { given = f; }
  void showModal() override { ++shown; }
  int shown = 0;
  std::vector<TSearchWizardSetup> setups;
  TSearchWizardFields ownFields, given;
};

// The window's answer for the selected node: a fixed node, or none.
struct NodeContextView : RecordingView {
  bool usable = true;
  // The context is filled even when the answer is false, so a test can tell whether the caller
  // honours the answer or just takes the names. The three indexes differ so that an expected 3 can
  // only be the parent's parent.
  bool searchContext(QTreeWidget*, TNodeContext& c, std::string&) override {
    c.TargetNodeName = "imsi";
    c.ParentName = "simChargeableSubscriber";
    c.ParentParentName = "chargeableSubscriber";
    c.TargetNodeIndex = 1;
    c.ParentIndex = 2;
    c.ParentParentIndex = 3;
    return usable;
  }
};

class SearchTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // A fresh state keeps the tree kind and last action of one test from satisfying the checks of
    // the next.
    session.files = FilesState{};
    for (ClientDataSet* t : {&session.DMTAP->SearchResult, &session.DMTAP->ModifSummary,
                             &session.DMTAP->AddDeleteNodes, &session.DMTAP->SearchHistory})
      UDMTAP::DefineDataSetStructure(session, *t);
    session.results.MetaCopyPath = dataFolder + "/meta12.xml";
    writeFile(session.results.MetaCopyPath, kMeta);
  }
};

TEST_F(SearchTest, OpeningTheWizard) {
  FakeSearchWizard wizard;
  NodeContextView view;
  const int& shown = wizard.shown;
  std::vector<TSearchWizardSetup>& setups = wizard.setups;
  wizard.ownFields.CbSearchField = "sender";
  wizard.ownFields.EdSearchOperand1 = "  AAAAA ";
  wizard.ownFields.CBDeleteField = "recipient";
  wizard.ownFields.EdDeleteOperand1 = " BBBBB";

  // With no file loaded the wizard stays closed, yet the refresh wish and the tree kind are still
  // recorded.
  session.values.LoadedFileCount = 0;
  openSearchWizard(session, "SEARCH", "BERTREE", nullptr, "SINGLE", false);
  EXPECT_EQ(shown, 0);  // no file loaded: nothing
  EXPECT_TRUE(session.values.RefreshWanted);
  EXPECT_EQ(session.files.SearchTreeKind, "BERTREE");

  session.values.LoadedFileCount = 1;
  // This row is there to be emptied; its absence is checked once, after all four openings.
  session.DMTAP->AddDeleteNodes.append();
  session.DMTAP->AddDeleteNodes.fieldByName("SeqNo").setAsInteger(0);
  session.DMTAP->AddDeleteNodes.post();
  // Expected setup per action and scope. SEARCH and UPDATE share page 0 with run enabled, while
  // ADD and DELETE open their own page with run disabled. "SINGLE" limits the request to the
  // selected node, "MULTIPLE" to the displayed file, and "ALL" sets neither limit.
  struct Case {
    const char *action, *scope;
    bool addSingle;
    int page;
    const char* tab;
    bool run, selectedOnly, currFileOnly;
  } cases[] = {
      {"SEARCH", "SINGLE", false, 0, "TabSheetSearch", true, true, false},
      {"UPDATE", "MULTIPLE", false, 0, "TabSheetSearch", true, false, true},
      {"ADD", "ALL", true, 1, "TabSheetAdd", false, false, false},
      {"DELETE", "SINGLE", false, 2, "TabSheetDelete", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    setups.clear();
    openSearchWizard(session, c.action, "CEDTREE", nullptr, c.scope, c.addSingle);
    ASSERT_EQ(setups.size(), 1u);
    const TSearchWizardSetup& s = setups[0];
    EXPECT_EQ(s.page, c.page);
    EXPECT_EQ(s.visibleTab, c.tab);
    EXPECT_EQ(s.runEnabled, c.run);
    EXPECT_EQ(s.selectedNodeOnly, c.selectedOnly);
    EXPECT_EQ(s.currDisplayedFileOnly, c.currFileOnly);
    EXPECT_EQ(session.NodeContext.ActionCode, c.action);
    EXPECT_EQ(session.files.SearchLastAction, c.action);
  }
  // After the loop the list holds the DELETE setup alone. The selected "imsi" is the node to
  // delete, and the host parent is the context's parent of the parent, with index 3.
  EXPECT_EQ(setups[0].nodeToDelete, "imsi");
  EXPECT_EQ(setups[0].hostParent, "chargeableSubscriber");
  EXPECT_EQ(setups[0].hostParentIdx, 3);
  EXPECT_EQ(session.DMTAP->AddDeleteNodes.recordCount(), 0);  // emptied for add and delete
  EXPECT_EQ(shown, 4);

  // Without a usable node the request comes from the wizard's own fields.
  view.usable = false;
  setups.clear();
  openSearchWizard(session, "UPDATE", "BERTREE", nullptr, "SINGLE", false);
  EXPECT_TRUE(setups.empty());
  // The view still filled in "imsi", so "sender" proves that the wizard's field replaced it.
  // UPDATE reads the search field and DELETE the delete field, each with its operand trimmed: "
  // AAAAA " becomes "AAAAA".
  EXPECT_EQ(session.NodeContext.TargetNodeName, "sender");
  EXPECT_EQ(session.NodeContext.CurrentValue, "AAAAA");
  openSearchWizard(session, "DELETE", "BERTREE", nullptr, "SINGLE", false);
  EXPECT_EQ(session.NodeContext.TargetNodeName, "recipient");
  EXPECT_EQ(session.NodeContext.CurrentValue, "BBBBB");
  // Four openings from the loop plus these two: the wizard is shown even when it received no
  // setup.
  EXPECT_EQ(shown, 6);
}

TEST_F(SearchTest, PresetsFromANodeText) {
  FakeSearchWizard wizard;
  TSearchWizardFields& old = wizard.ownFields;
  old.EdSearchOperand1 = old.EdSearchOperand2 = old.EdDeleteOperand1 = old.EdDeleteOperand2 = "old";
  // A reference, so it shows the latest fields written after each call.
  const TSearchWizardFields& got = wizard.given;
  TNodeContext context;
  context.ActionCode = "ADD";
  initSearchParam(session, context, "sender: AAAAA");
  EXPECT_EQ(got.CbSearchField, "sender");
  EXPECT_EQ(got.CBDeleteField, "sender");
  EXPECT_EQ(got.CbReplaceOper, "ANY");
  EXPECT_EQ(got.CBDeleteOper, "ANY");
  // Joining the four operands gives an empty text only if each of them was cleared.
  EXPECT_EQ(
      got.EdSearchOperand1 + got.EdSearchOperand2 + got.EdDeleteOperand1 + got.EdDeleteOperand2,
      "");
  context.ActionCode = "UPDATE";
  initSearchParam(session, context, "sender: AAAAA");
  EXPECT_EQ(got.CbReplaceOper, "EQUAL");
  EXPECT_EQ(got.EdSearchOperand2, "");
  // The ADD call had cleared this operand in `given`, so "old" shows that the second call read the
  // wizard's fields anew and, for UPDATE, left the delete operand alone.
  EXPECT_EQ(got.EdDeleteOperand1, "old");
}

TEST_F(SearchTest, FieldNamesOncePerPlace) {
  std::vector<std::string> names;
  FillFieldList(session, "ALL", names);
  // Names come in document order, and only from elements holding a value; structures such as
  // "batchControlInfo" are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"sender", "recipient", "imsi", "imsi"}));
  // With an unreadable META path the list is emptied, not left with the names of the previous
  // call.
  session.results.MetaCopyPath = dataFolder + "/none.xml";
  FillFieldList(session, "ALL", names);
  EXPECT_TRUE(names.empty());
}

TEST_F(SearchTest, HitRowsShareTheirSeqNo) {
  TNodeContext c;
  c.TargetNodeName = "imsi";
  c.ParentName = "simChargeableSubscriber";
  c.CurrentValue = "208011234567890";
  ClientDataSet& result = session.DMTAP->SearchResult;
  // The returned number is the SeqNo under which the hit is found in both tables. A call event
  // number of -1 marks a hit outside the calls, so its summary block has no suffix; with 7 the
  // summary shows "mobileOriginatedCall[7]" while the result row keeps the bare name.
  EXPECT_EQ(UShared::SaveSearchResult(session, result, 1, -1, "F1", "batchControlInfo", c, 0), 1);
  EXPECT_EQ(UShared::SaveSearchResult(session, result, 1, 7, "F1", "mobileOriginatedCall", c, 2),
            2);
  ClientDataSet& summary = session.DMTAP->ModifSummary;
  ASSERT_TRUE(summary.locate("SeqNo", {"1"}));
  EXPECT_EQ(summary.fieldByName("BaseBloc").asString(), "batchControlInfo");
  // Before any replacement, the summary's new value is the value found.
  EXPECT_EQ(summary.fieldByName("NewValue").asString(), "208011234567890");
  ASSERT_TRUE(summary.locate("SeqNo", {"2"}));
  EXPECT_EQ(summary.fieldByName("BaseBloc").asString(), "mobileOriginatedCall[7]");
  ASSERT_TRUE(result.locate("SeqNo", {"2"}));
  EXPECT_EQ(result.fieldByName("BaseBloc").asString(), "mobileOriginatedCall");
  EXPECT_EQ(result.fieldByName("FieldValue").asString(), "208011234567890");
  EXPECT_EQ(result.fieldByName("SplitId").asInteger(), 2);
}

TEST_F(SearchTest, AddDeleteList) {
  AddFieldToFieldList(session, 1, "ADD", 2, "F", "imsi", "", "msisdn", "simChargeableSubscriber",
                      "chargeableSubscriber", "basicCallInformation", 1, 1, 1, 1, 7, "Y", "123");
  AddFieldToFieldList(session, 1, "DELETE", 1, "S", "camelServiceUsed", "", "",
                      "mobileOriginatedCall", "callEventDetails", "transferBatch", 1, 1, 1, 1, 7,
                      "Y", "x");
  ClientDataSet& nodes = session.DMTAP->AddDeleteNodes;
  nodes.first();
  // Numbering starts at 0 in order of adding, so the "imsi" row comes first.
  EXPECT_EQ(nodes.fieldByName("SeqNo").asInteger(), 0);
  EXPECT_EQ(nodes.fieldByName("Value").asString(), "123");
  EXPECT_EQ(nodes.fieldByName("Add").asString(), "Y");
  EXPECT_EQ(nodes.fieldByName("Processed").asString(), "N");
  nodes.next();
  EXPECT_EQ(nodes.fieldByName("SeqNo").asInteger(), 1);
  // The "x" passed for this structure row is not stored; "N/A" stands in its place, and the Add
  // flag stays null for a DELETE.
  EXPECT_EQ(nodes.fieldByName("Value").asString(), "N/A");
  EXPECT_TRUE(nodes.fieldByName("Add").isNull());
  // Parent and node names match whatever their letter case, and the other row stays.
  RemoveFieldToFieldList(session, 2, "", "SIMCHARGEABLESUBSCRIBER", "IMSI");
  EXPECT_EQ(nodes.recordCount(), 1);
}

TEST_F(SearchTest, AttributesOfANewNode) {
  UShared::TAttribList list;
  int count = 0;
  // The 12 passed here gives "sender" no "ced"; it receives just the two attributes META lists.
  UShared::GetNodeAttribList(session, "transferBatch", "batchControlInfo", "sender", "F", 12, list,
                             count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list, (UShared::TAttribList{{"cond", "M"}, {"lov", "LIST1"}}));
  list.clear();
  UShared::GetNodeAttribList(session, "callEventDetails", "mobileOriginatedCall",
                             "basicCallInformation", "S", 12, list, count);
  // Inside a call event the number becomes the "ced" attribute, although META has none for this
  // node. With -1, as in the next call, nothing is added and the count returns to 0.
  EXPECT_EQ(list, (UShared::TAttribList{{"ced", "12"}}));
  list.clear();
  UShared::GetNodeAttribList(session, "callEventDetails", "mobileOriginatedCall",
                             "basicCallInformation", "S", -1, list, count);
  EXPECT_EQ(count, 0);

  XmlDocument doc;
  ASSERT_TRUE(doc.loadFromText("<batchControlInfo><sender/></batchControlInfo>"));
  XmlNode sender = doc.documentElement().childNode("sender");
  UShared::SetAttribList(session, "transferBatch", "batchControlInfo", "F", -1, sender);
  EXPECT_EQ(sender.attribute("cond").value_or(""), "M");
  // Writing attributes to a node is narrower than listing them: "lov" is in the list above but
  // does not reach the element.
  EXPECT_FALSE(sender.hasAttribute("lov"));

  std::string line = "<sender";
  // The text variant appends to an unfinished start tag and leaves it open, so closing it is up to
  // the caller.
  EXPECT_EQ(UShared::SetAttribList_2(session, line, "transferBatch", "batchControlInfo", "sender",
                                     "F", -1),
            "<sender cond=\"M\"");
}

TEST_F(SearchTest, StoredRequests) {
  ClientDataSet& h = session.DMTAP->SearchHistory;
  h.append();
  h.fieldByName("SeqNo").setAsInteger(4);
  h.fieldByName("NodeName").setAsString("imsi");
  h.fieldByName("Operator").setAsString("BETWEEN");
  h.fieldByName("Operand1").setAsString("1");
  h.fieldByName("Operand2").setAsString("9");
  h.fieldByName("ReplaceWith").setAsString("5");
  h.post();
  // Each output starts as "x", so one the call failed to set would show up in the joined text.
  std::string n = "x", o = "x", a = "x", b = "x", r = "x";
  DecodeSearchHistoryInfo(session, "4: imsi BETWEEN 1 and 9", 0, n, o, a, b, r);
  // The row is found by the number before the colon. The replacement "5" appears nowhere in the
  // text, so it can only come from the stored row.
  EXPECT_EQ(n + o + a + b + r, "imsiBETWEEN195");
  n = "kept";
  DecodeSearchHistoryInfo(session, "5: other", 0, n, o, a, b, r);
  // No row has SeqNo 5, so the outputs keep what the caller had in them.
  EXPECT_EQ(n, "kept");
}

}  // namespace
}  // namespace qv::wb::test
