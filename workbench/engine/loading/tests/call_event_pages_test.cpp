// Call-event pages: split-file lookup, page collection and navigation.
#include "workbench/engine/loading/call_event_pages.hpp"

#include "platform/regularfile.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"

namespace qv::wb::test {
namespace {

// Each test writes a file of numbered call events into the workspace, loads a page of it through
// UDMTAP and checks the event IDs left in the session's CDSCED dataset. Paging state lives in
// session.results and carries over from one load to the next, so the order of loads within a test
// matters. SetUp makes file 1 the current file, which navigation and repeated loads rely on.
class PagesTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    registerFile(1, name);
    // NavigateCEDBatch is given only the session and a button name, so the file it pages through
    // has to be set here, by name and by ID.
    session.values.CurrentFileName = name;
    session.results.CurrentFileID = 1;
  }
  // Walks the shared dataset itself, not a copy, and leaves its cursor past the last row. A test
  // that checks the selected event must read it before calling this.
  std::vector<int> pageIds() {
    std::vector<int> ids;
    ClientDataSet& page = session.DMTAP->CDSCED;
    for (page.first(); !page.eof(); page.next())
      ids.push_back(page.fieldByName("cedId").asInteger());
    return ids;
  }
  const std::string name = "CDAAAAABBBBB00002";
};

// Events are split by thousands: 1000 still belongs to split 1, 1001 opens split 2, and 2500 falls
// in split 3.
TEST_F(PagesTest, SplitFileOfACallEvent) {
  writeCallEvents(name, 1, 2500);
  struct Case {
    int ced;
    const char* purpose;
    bool withPath;
    const char* expected;
    int split;
  } cases[] = {
      {1000, "TABULAR_DISPLAY", false, "_CED_1", 1},
      {1001, "TABULAR_DISPLAY", false, "_CED_2", 2},
      {2500, "TREE_DISPLAY", false, "_CED_SPLIT_3", 3},
      {1001, "TREE_DISPLAY", true, "_ced_split_2.xml", 2},
      {1, "TABULAR_DISPLAY", true, "_CED_1.xml", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ced);
    std::string found;
    int split = 0;
    ASSERT_TRUE(UDMTAP::GetCEDFilename(session, name, c.ced, found, split, c.purpose, c.withPath));
    // The comparison is exact, letter case included: the tree name is "_CED_SPLIT_" without a path
    // but "_ced_split_" with one. Only the form with a path has the workspace prefix and ".xml".
    EXPECT_EQ(found, (c.withPath ? ws : std::string()) + name + c.expected);
    EXPECT_EQ(split, c.split);
  }
  // Starting from "x" and 0 shows that a failed lookup overwrites both outputs instead of leaving
  // them as they were. Event 2501 is one past the last.
  std::string found = "x";
  int split = 0;
  EXPECT_FALSE(UDMTAP::GetCEDFilename(session, name, 2501, found, split, "TREE_DISPLAY", true));
  EXPECT_EQ(found, "");
  EXPECT_EQ(split, -1);
}

TEST_F(PagesTest, FirstPageOfALargeFileHolds1100Events) {
  writeCallEvents(name, 1, 2500, {"mobileOriginatedCall", "mobileTerminatedCall", "gprsCall"});
  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 1, "Asc");
  std::vector<int> ids = pageIds();
  ASSERT_EQ(ids.size(), 1100u);
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 1100);
  EXPECT_EQ(session.results.CEDPageLow, 1);
  // The bounds span the whole file, 1 to 2500, not the 1100 rows loaded.
  EXPECT_EQ(session.results.CEDPageHigh, 2500);
  EXPECT_TRUE(qv::isRegularFile(ws + name + "_CED.xml"));

  // A new call kind starts at its first event; only that kind is shown.
  UDMTAP::LoadCEDBatch(session, 1, name, "mtc", 1, "Asc");
  ids = pageIds();
  ASSERT_FALSE(ids.empty());
  // The three kinds were passed with mobileTerminatedCall second, so the page begins at event 2
  // although event 1 was asked for.
  EXPECT_EQ(ids.front(), 2);
  EXPECT_EQ(session.DMTAP->CDSCED.fieldByName("callType").asString(), "MTC");

  // Back to all kinds: the page is no longer limited to the last kind.
  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 1, "Asc");
  EXPECT_EQ(pageIds().size(), 1100u);
}

TEST_F(PagesTest, SmallFileAndNavigation) {
  writeCallEvents(name, 1, 300);
  session.results.CEDPageCallType = "";
  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 1, "Asc");
  EXPECT_EQ(pageIds().size(), 300u);

  writeCallEvents(name, 1, 2500);  // the same file, now large
  // The paging state still describes the 300-event file of the same name. Resetting it also clears
  // the current file ID, which is therefore set again.
  session.results = ResultsState{};
  session.results.CurrentFileID = 1;
  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 1, "Asc");
  ClientDataSet& page = session.DMTAP->CDSCED;
  page.last();
  NavigateCEDBatch(session, "nbLast");
  std::vector<int> ids = pageIds();
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), 2500) << "the last page, read backwards";
  EXPECT_EQ(session.results.CEDPageOrder, "Desc");
  page.last();
  NavigateCEDBatch(session, "nbLast");
  EXPECT_EQ(pageIds().front(), 2500) << "pressing again loads nothing more";

  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 1, "Asc");
  ids = pageIds();
  ASSERT_EQ(ids.size(), 1100u);
  EXPECT_EQ(ids.front(), 1);
  page.last();
  // Stepping on from the last row puts the cursor at the end of the page before the next one is
  // requested.
  page.next();
  NavigateCEDBatch(session, "nbNext");
  ids = pageIds();

  ASSERT_FALSE(ids.empty());
  // Pages overlap by one row: the first ended at 1100, so the second begins with 1100, not 1101.
  EXPECT_EQ(ids.front(), 1100) << "the next page starts at the edge row";
}

// A page asked around one event (a search hit, the detail window's event):
// a file whose events fit in one page shows them all, in their order, that
// event selected; a larger file's page starts at the event.
TEST_F(PagesTest, PageAroundAnEvent) {
  writeCallEvents(name, 1, 300);
  for (const char* order : {"Asc", "Desc"}) {
    // With the kind already set, the load does not count as a change of kind, which would start at
    // that kind's first event instead of event 200.
    session.results.CEDPageCallType = "cedList";
    UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 200, order);
    // Read before pageIds, which moves the cursor off the selected event.
    EXPECT_EQ(session.DMTAP->CDSCED.fieldByName("cedId").asInteger(), 200) << order;
    std::vector<int> ids = pageIds();
    ASSERT_EQ(ids.size(), 300u) << order;
    EXPECT_EQ(ids.front(), 1) << order;
  }
  writeCallEvents(name, 1, 2500);
  session.results.CEDPageCallType = "cedList";
  UDMTAP::LoadCEDBatch(session, 1, name, "cedList", 2000, "Asc");
  std::vector<int> ids = pageIds();
  // Events 2000 to 2500 inclusive make 501 rows, fewer than a full page of 1100.
  ASSERT_EQ(ids.size(), 501u);
  EXPECT_EQ(ids.front(), 2000);
}

TEST_F(PagesTest, CallKindOfAnElement) {
  struct Case {
    const char* fileType;
    const char* element;
    const char* code;
  } cases[] = {{"TAP", "messagingEvent", "MSG"},
               {"TAP", "callEventDetails", "cedList"},
               {"TAP", "vas", "VAS"},
               {"NRTRDE", "messagingEvent", ""},
               {"NRTRDE", "moc", "MOC"},
               {"RAP", "mobileOriginatedCall", ""}};
  for (const Case& c : cases) {
    // The lookup takes no file type, so it is set in the session first. The same element can
    // differ by type: messagingEvent gives "MSG" for TAP and an empty code for NRTRDE.
    session.values.CurrentFileType = catalogue::fileKindOf(c.fileType);
    EXPECT_EQ(UDMTAP::GetCallTypeCodeValue(session, c.element), c.code)
        << c.fileType << " " << c.element;
  }
}

}  // namespace
}  // namespace qv::wb::test
