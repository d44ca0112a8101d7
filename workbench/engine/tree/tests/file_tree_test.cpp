// The tree of a decoded file, node lookups and the call-event detail tree.
#include "workbench/engine/tree/file_tree.hpp"

#include <QTreeWidget>
#include <functional>
#include <memory>

#include "platform/regularfile.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"
#include "workbench/engine/tree/call_event_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"

namespace qv::wb::test {
namespace {

// Fixture for the tree tests. Before each test body it builds a TreesView over both widgets,
// registers file 1, makes it the current file and installs META. A test then calls load() to bring
// a document in, draws it, and reads the outcome back through texts() and messages().
class TreeTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    view = std::make_unique<TreesView>(&tree, &cedTree);
    registerFile(1, name);
    session.results.CurrentFileID = 1;
    installMeta();
  }
  // Writes an empty call-event packet and the decoded XML to disk before asking for the load as
  // file 1. A failing ASSERT returns from this helper only, so the calling test still runs on and
  // fails further down as well.
  void load(const std::string& xml) {
    writeFile(ws + name + "_CED_1.xml", "<DATAPACKET/>");
    writeDecoded(name, xml);
    ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "FIRST_TIME_LOAD"));
  }
  // A position in the returned vector is also the node's absolute index: texts(tree)[3] and
  // itemAtAbsoluteIndex(&tree, 3) both stand for the sender. The tests use the two forms side by
  // side.
  std::vector<std::string> texts(QTreeWidget& t) {
    std::vector<std::string> out;
    for (auto* item : TreeNodes::allNodes(&t)) out.push_back(TreeNodes::nodeText(item));
    return out;
  }
  // Counts the message rows that contain the text, letter case included; a row holding it twice
  // still adds 1. The filter goes off first so that hidden rows count too, and it stays off
  // afterwards, with the cursor at the end.
  int messages(const std::string& part) {
    int n = 0;
    ClientDataSet& list = session.DMTAP->MsgList;
    list.setFiltered(false);
    for (list.first(); !list.eof(); list.next())
      n += list.fieldByName("Messages").asString().find(part) != std::string::npos;
    return n;
  }
  // The widgets are declared before the view, so they are destroyed after it. The view holds
  // pointers to both and must not outlive them.
  QTreeWidget tree, cedTree;
  std::unique_ptr<TreesView> view;
  const std::string name = "CDAAAAABBBBB00003";
};

// Draws a whole file and follows the result through each place it lands: node texts, state icons,
// session values, the rows of TreeViewDataSet and the audit table.
TEST_F(TreeTest, DrawsNodeTextsMarksAndRows) {
  load(smallDecodedTap(3));
  // A CED ID of -1 asks for the tree of the file itself, not of one call event. The rows it writes
  // carry the same -1 as their CEDID, which the lookups below rely on.
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  std::vector<std::string> t = texts(tree);
  ASSERT_GE(t.size(), 9u);
  EXPECT_EQ(t[0], "DataInterChange");
  EXPECT_EQ(t[1], "transferBatch  (M)");
  EXPECT_EQ(t[3], "sender: ABCD  (M)");
  EXPECT_EQ(t[5], "fileTypeIndicator: T");
  EXPECT_EQ(t[6], "callEventDetails");
  // The call-event kinds of the release come from META, never the events.
  EXPECT_EQ(t[7], "mobileOriginatedCall");
  EXPECT_EQ(t[15], "mobileSession");
  EXPECT_EQ(t[16], "auditControlInfo  (M)");
  // The icon tells the state of a node: 7 is a simple field with an error and 6 one without.
  // RefreshRelabelsInPlace shows the step between them, where sender goes from 7 to 6 once its
  // fe10 attribute is removed.
  EXPECT_EQ(TreeNodes::stateIndex(TreeNodes::itemAtAbsoluteIndex(&tree, 3)), 7);
  EXPECT_EQ(TreeNodes::stateIndex(TreeNodes::itemAtAbsoluteIndex(&tree, 4)), 6);
  EXPECT_EQ(TreeNodes::stateIndex(TreeNodes::itemAtAbsoluteIndex(&tree, 2)), 4);
  // The call-event list node is remembered by its absolute index, the same 6 at which its text
  // stands in t.
  EXPECT_EQ(session.results.CEDListTreeNodeAbsIndex, 6);
  EXPECT_FALSE(session.values.IsNotificationFile);
  EXPECT_EQ(session.results.CurrentCEDID, 1);

  ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
  const int drawn = rows.recordCount();
  // The nine call-event kinds at positions 7 to 15 come from META and match no element of the
  // document, so they get no row: 15 - 7 + 1 = 9 nodes are taken off.
  EXPECT_EQ(drawn, static_cast<int>(t.size()) - 9) << "one row per drawn element";
  // The three key fields together identify a node. Values go in the order of the field names, here
  // file 1, the file's own tree, node 3.
  ASSERT_TRUE(rows.locate("FileID;CEDID;AbsIndex_tree", {"1", "-1", "3"}));
  EXPECT_EQ(rows.fieldByName("Field").asString(), "sender");
  EXPECT_EQ(rows.fieldByName("Parent").asString(), "batchControlInfo");
  EXPECT_EQ(rows.fieldByName("ParentParent").asString(), "transferBatch");
  // Tree and XML positions are separate numberings: sender is node 3 of the tree but has index 8
  // in the XML. Code that links rows to nodes has to keep the two apart.
  EXPECT_EQ(rows.fieldByName("AbsIndex_xml").asInteger(), 8);
  EXPECT_EQ(rows.fieldByName("status").asString(), "err");
  EXPECT_EQ(rows.fieldByName("BaseBloc").asString(), "batchControlInfo");
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  EXPECT_EQ(rows.recordCount(), drawn) << "a second drawing updates the rows";

  // The audit total with its recalculated value, saved in the workspace.
  ClientDataSet& audit = session.DMTAP->AuditRecalculated;
  ASSERT_EQ(audit.recordCount(), 1);
  audit.first();
  EXPECT_EQ(audit.fieldByName("FoundValue").asString(), "100");
  EXPECT_EQ(audit.fieldByName("Recalculated").asString(), "120");
  EXPECT_TRUE(qv::isRegularFile(ws + "AuditReacal.xml"));
}

// Edits the loaded document and refreshes without drawing again. The node must keep its place
// while its text, icon and row status follow the XML.
TEST_F(TreeTest, RefreshRelabelsInPlace) {
  load(smallDecodedTap(3));
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  XmlNode root = UShared::fileDocument(session, 1)->documentElement();
  XmlNode sender = root.findNode("sender");
  // The node is a handle into the document held by the session, so these edits are seen through
  // root when it is passed to the refresh.
  sender.setText("ABCDE");
  sender.removeAttribute("fe10");
  UUtils::RefreshTreeview(session, 1, -1, &tree, root);
  // A refresh puts one space before the mark, while a drawing puts two. Code that takes a node
  // text apart has to accept both, as TreeNodeTexts checks.
  EXPECT_EQ(texts(tree)[3], "sender: ABCDE (M)");
  EXPECT_EQ(TreeNodes::stateIndex(TreeNodes::itemAtAbsoluteIndex(&tree, 3)), 6);
  ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
  ASSERT_TRUE(rows.locate("FileID;CEDID;AbsIndex_tree", {"1", "-1", "3"}));
  EXPECT_EQ(rows.fieldByName("status").asString(), "");
}

// Two cases that run without the META copy: a notification, which has no call events, and then an
// ordinary file whose call-event kinds cannot be listed.
TEST_F(TreeTest, NotificationAndMissingMeta) {
  std::remove(session.results.MetaCopyPath.c_str());
  load(decodedNotification());
  // Starting from 5 makes the reset visible: the drawing has to bring the selection back to 0.
  session.results.SelectedTreeNodeIndex = 5;
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  EXPECT_TRUE(session.values.IsNotificationFile);
  EXPECT_EQ(session.results.CurrentCEDID, -1);
  EXPECT_EQ(session.results.SelectedTreeNodeIndex, 0);
  EXPECT_TRUE(tree.topLevelItem(0)->child(0)->isExpanded());
  EXPECT_EQ(texts(tree)[2], "sender: ABCDE  (M)");

  load(smallDecodedTap(1));
  // File 1 has been loaded already, so its document is dropped before the reload, which then has
  // to supply one again for the drawing.
  UShared::dropFileDocument(session, 1);
  ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, name, "RELOAD"));
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  // With no META the nine kind nodes are absent, so auditControlInfo moves up from position 16 to
  // 16 - 9 = 7.
  EXPECT_EQ(texts(tree)[7], "auditControlInfo  (M)") << "the list node has no children";
  // One message is expected in total, although two drawings have run since the META copy was
  // removed.
  EXPECT_EQ(messages(session.results.MetaCopyPath + " not found"), 1);
}

// Attribute order matters here. In the first element feCount comes after wa12, so the node ends as
// an error; in the second wa12 comes after fe30, so it ends as a warning.
TEST_F(TreeTest, GraphicAttributes) {
  XmlDocument doc;
  ASSERT_TRUE(
      doc.loadFromText("<a cond=\"M\" fe30=\"Y\" wa12=\"Y\" seCount=\"x\" feCount=\"2\"/>"));
  bool mandatory = false, error = false, warn = false;
  std::vector<std::string> flags;
  int count = 0, total = 0;
  UShared::GetNodeGraphicAttributs(doc.documentElement(), mandatory, error, warn, flags, count,
                                   total);
  EXPECT_TRUE(mandatory);
  EXPECT_TRUE(error) << "the last qualifying attribute decides";
  EXPECT_FALSE(warn);
  // The seCount value "x" is not a number and adds nothing, which leaves the 2 of feCount as both
  // count and total.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(total, 2);
  ASSERT_TRUE(doc.loadFromText("<a fe30=\"Y\" wa12=\"Y\"/>"));
  UShared::GetNodeGraphicAttributs(doc.documentElement(), mandatory, error, warn, flags, count,
                                   total);
  // The variables still hold the first call's results, with error true, so this also shows that
  // the call resets its outputs.
  EXPECT_FALSE(error);
  EXPECT_TRUE(warn);
  EXPECT_EQ(UUtils::GetNodeImageIndex("S", error, warn), 3);
}

// Checks on plain strings, with no session or widget. They cover the way back from a displayed
// node text to its name, value and mark, path joining, and base blocks by file kind.
TEST(NodeLookupTest, TreeNodeTexts) {
  struct Case {
    const char* text;
    const char* structure;
    const char* name;
  } names[] = {{"sender: ABCD  (M)", "A", "sender"},
               {"sender: ABCD (M)", "A", "sender"},
               {"batchControlInfo  (M)", "S", "batchControlInfo"},
               {"recipient: X", "A", "recipient"},
               {"  callEventDetails ", "S", "callEventDetails"}};
  // The structure decides how a text is cut: "A" nodes have a value after the colon, "S" nodes
  // only a name and perhaps a mark. Blanks around the name are dropped.
  for (const Case& c : names)
    EXPECT_EQ(UShared::GetXMLNodeNameFromTreeNodeName(c.text, c.structure), c.name);

  struct Decode {
    const char* text;
    const char* name;
    const char* value;
    const char* mark;
  } decoded[] = {{"sender: ABCD  (M)", "sender", "ABCD", "M"},
                 {"sender: ABCD (M)", "sender", "ABCD", "M"},
                 {"operatorSpec: a (b) c", "operatorSpec", "a (b) c", ""},
                 {"operatorSpec: a (b) c (M)", "operatorSpec", "a (b) c", "M"},
                 {"transferBatch", "transferBatch", "", ""}};
  // Only a closing "(M)" is taken as the mark. Brackets inside a value stay with it, so "a (b) c
  // (M)" gives the value "a (b) c" and the mark "M".
  for (const Decode& d : decoded) {
    std::string name, value, mark;
    UUtils::DecodeTreeNodeText(d.text, name, value, mark);
    EXPECT_EQ(name, d.name) << d.text;
    EXPECT_EQ(value, d.value) << d.text;
    EXPECT_EQ(mark, d.mark) << d.text;
  }
  EXPECT_EQ(JoinPath("/a/b/", "c.xml"), "/a/b/c.xml");
  // Plain joining gives "//a/c.xml"; a doubled separator at the start is made single just like one
  // at the seam.
  EXPECT_EQ(JoinPath("//a", "c.xml"), "/a/c.xml");
  // The same name can be a base block in one kind of file and not in another, so the kind must
  // always be passed along with it.
  EXPECT_FALSE(UShared::isBaseBloc("transferBatch", FileKind::Rap));
  EXPECT_TRUE(UShared::isBaseBloc("transferBatch", FileKind::Tap));
  EXPECT_TRUE(UShared::isBaseBloc("Nrtrde", FileKind::Nrtrde));
}

// Indexes count from 0 among the children of the same parent. For v they are 0 for itself, 1 for
// its parent s, which follows x, and 0 for b. Its CED ID of 4 comes from the enclosing s; elements
// outside a call event give -1.
TEST(NodeLookupTest, NodeContextOfElements) {
  XmlDocument doc;
  ASSERT_TRUE(doc.loadFromText("<R><t><b><x/><s ced=\"4\"><v/></s></b><c/></t></R>"));
  XmlNode root = doc.documentElement();
  struct Case {
    const char* node;
    const char* parent;
    const char* grandParent;
    int index, parentIndex, grandParentIndex;
    const char* previous;
    int ced;
  } cases[] = {{"R", "", "", 0, 0, 0, "", -1},   {"t", "R", "", 0, 0, 0, "", -1},
               {"b", "t", "R", 0, 0, 0, "", -1}, {"s", "b", "t", 1, 0, 0, "x", 4},
               {"v", "s", "b", 0, 1, 0, "", 4},  {"c", "t", "R", 1, 0, 0, "b", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    UAPPTypes::TNodeContext ctx;
    // When the search from the root finds nothing, the root itself is used, which covers the case
    // of R.
    UShared::GetSelectedXMLNodeParams(root.findNode(c.node).isNull() ? root : root.findNode(c.node),
                                      root, ctx);
    if (std::string(c.node) == "R") UShared::GetSelectedXMLNodeParams(root, root, ctx);
    EXPECT_EQ(ctx.TargetNodeName, c.node);
    EXPECT_EQ(ctx.ParentName, c.parent);
    EXPECT_EQ(ctx.ParentParentName, c.grandParent);
    EXPECT_EQ(ctx.TargetNodeIndex, c.index);
    EXPECT_EQ(ctx.ParentIndex, c.parentIndex);
    EXPECT_EQ(ctx.ParentParentIndex, c.grandParentIndex);
    EXPECT_EQ(ctx.PreviousSibling, c.previous);
    EXPECT_EQ(ctx.CEDID, c.ced);
  }
}

// A drawn tree gives its positions to the errors of its nodes in the error
// list's view; errors of a call event or a file it does not hold keep theirs,
// and so do those the view leaves out. The list's cursor ends on the view's
// last row, where a walk over the view leaves it. The lists are written in
// the order of their call events (as the tools write them) and otherwise.
TEST_F(TreeTest, ErrorsOfTheDrawnNodesTakeTheirTreePositions) {
  load(smallDecodedTap(3));
  // Rows differ only in sequence number, file and call event. Both indexes start at 99, a value
  // the drawing never assigns here, so an untouched row is easy to tell from one set to 3 and 8.
  auto error = [](const char* seq, const char* file, const char* ced) {
    return PacketRow{{"SeqNo", seq},
                     {"FileID", file},
                     {"CEDID", ced},
                     {"ParentParent", "transferBatch"},
                     {"Parent", "batchControlInfo"},
                     {"Field", "sender"},
                     {"FieldIndex", "0"},
                     {"AbsIndex_tree", "99"},
                     {"AbsIndex_xml", "99"}};
  };
  // SeqNo 1 is the drawn sender's error, 2 that of a call event the tree does
  // not hold, 3 that of another file.
  const std::vector<PacketRow> outOfOrder = {error("1", "1", "-1"), error("2", "1", "5"),
                                             error("3", "2", "-1")};
  // The call events run -1, -1, 5 here and -1, 5, -1 above, so the update may not depend on the
  // rows of one call event lying together.
  const std::vector<PacketRow> inOrder = {error("1", "1", "-1"), error("3", "2", "-1"),
                                          error("2", "1", "5")};
  const struct {
    const char* view;
    std::function<void(ClientDataSet&)> choose;
    // False only where the filter hides the sender's error, which must then keep its 99s.
    bool drawnErrorShown;
  } views[] = {
      {"as read", [](ClientDataSet&) {}, true},
      {"ordered by call event", [](ClientDataSet& e) { e.setIndexFieldNames("CEDID"); }, true},
      {"of the file", [](ClientDataSet& e) { UDMTAP::FilterTable(e, "FileID = 1"); }, true},
      {"of another call event", [](ClientDataSet& e) { UDMTAP::FilterTable(e, "CEDID = 5"); },
       false},
      {"a row taken out after the read",
       [](ClientDataSet& e) {
         ASSERT_TRUE(e.locate("SeqNo", {"2"}));
         e.deleteRecord();
       },
       true},
  };
  for (const auto* rows : {&outOfOrder, &inOrder}) {
    for (const auto& v : views) {
      SCOPED_TRACE(std::string(v.view) +
                   (rows == &inOrder ? ", in call-event order" : ", out of order"));
      UShared::forgetErrorListBytes(nullptr);  // read again, not kept from the last case
      writeErrorPackets(name, 1, 3, 0, 0, *rows);
      UShared::SaveValidationErrorsPerFile(session, 1, name);
      ClientDataSet* errors = UShared::fileErrorDataset(session, 1);
      ASSERT_NE(errors, nullptr);
      // The view is chosen before the drawing because the drawing updates the errors through
      // whatever order and filter the list has at that moment.
      v.choose(*errors);
      UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
      EXPECT_TRUE(errors->eof());
      EXPECT_EQ(errors->recNo(), errors->recordCount());
      // With the filter off, locate also reaches the rows the view left out, whose values need
      // checking too.
      errors->setFiltered(false);
      const struct {
        const char* seq;
        int tree, xml;
      } expected[] = {{"1", v.drawnErrorShown ? 3 : 99, v.drawnErrorShown ? 8 : 99},
                      {"2", 99, 99},
                      {"3", 99, 99}};
      for (const auto& e : expected) {
        if (!errors->locate("SeqNo", {e.seq})) continue;  // the row taken out
        EXPECT_EQ(errors->fieldByName("AbsIndex_tree").asInteger(), e.tree) << e.seq;
        EXPECT_EQ(errors->fieldByName("AbsIndex_xml").asInteger(), e.xml) << e.seq;
      }
    }
  }
}

// Draws once, then queries the rows that the drawing left behind: by node context, by tree index,
// by XML index and by the selected item.
TEST_F(TreeTest, LookupsAsTables) {
  load(smallDecodedTap(3));
  UUtils::DisplayTreeview(session, 1, -1, &tree, "BERTREE");
  UAPPTypes::TNodeContext ctx;
  ctx.TargetNodeName = "SENDER";
  ctx.ParentName = "batchcontrolinfo";
  ctx.ParentParentName = "TransferBatch";
  ctx.TargetNodeIndex = 0;
  // The tree index is the return value, while the XML index is written into the context. A
  // position no node has, such as the 5 below, gives -1.
  EXPECT_EQ(UDMTAP::GetNodeAbsIndex(session, 1, -1, ctx), 3) << "letter case does not matter";
  EXPECT_EQ(ctx.AbsolIndex_xml, 8);
  ctx.TargetNodeIndex = 5;
  EXPECT_EQ(UDMTAP::GetNodeAbsIndex(session, 1, -1, ctx), -1);

  // The starting value of -9 is neither a valid index nor the -1 of a failed search, so an output
  // left unset would show.
  int pp = -9, p = -9, f = -9;
  UUtils::GetTreeNodeCorrespondingXMLIndex(session, 1, -1, 4, pp, p, f);
  // Node 4 is recipient, the second field of its block after sender, hence field index 1.
  EXPECT_EQ(f, 1);

  // A search hit of another file with the same XML index keeps its values.
  ClientDataSet& hits = session.DMTAP->SearchResult;
  // The two hits differ only in sequence number and file, and the one for file 2 is added first. A
  // match on XML index 8 alone would therefore change the wrong row as well.
  for (int fileID : {2, 1}) {
    hits.append();
    hits.fieldByName("SeqNo").setAsInteger(fileID);
    hits.fieldByName("FileID").setAsInteger(fileID);
    hits.fieldByName("CEDID").setAsInteger(-1);
    hits.fieldByName("AbsIndex_xml").setAsInteger(8);
    hits.fieldByName("AbsIndex_tree").setAsInteger(99);
    hits.post();
  }
  UUtils::UpdateSearchResultTreeIndex(session);
  ASSERT_TRUE(hits.locate("FileID", {"2"}));
  EXPECT_EQ(hits.fieldByName("AbsIndex_tree").asInteger(), 99);
  ASSERT_TRUE(hits.locate("FileID", {"1"}));
  EXPECT_EQ(hits.fieldByName("AbsIndex_tree").asInteger(), 3);
  EXPECT_EQ(hits.fieldByName("Parent").asString(), "batchControlInfo");

  tree.setCurrentItem(TreeNodes::itemAtAbsoluteIndex(&tree, 4));
  // The file kind has to be set first, since whether a name is a base block depends on it. The
  // answer for recipient is the nearest block, batchControlInfo, not the transferBatch above it.
  session.values.CurrentFileType = FileKind::Tap;
  EXPECT_EQ(UUtils::GetSelectedNodeBaseBloc(session, &tree), "batchControlInfo");
  std::string nodeName, structure, parent, grandParent;
  UShared::GetSelectedNodeInfos(&tree, nodeName, structure, parent, grandParent);
  EXPECT_EQ(nodeName, "recipient");
  EXPECT_EQ(structure, "A");
  EXPECT_EQ(parent, "batchControlInfo");
  EXPECT_EQ(grandParent, "transferBatch");

  // Seeking through the error rows by CED ID.
  ClientDataSet& seek = hits;
  seek.first();
  // The first row is the one appended for file 2, and the 2 returned is its SeqNo. No row has CED
  // ID 7, so the next call gives -1.
  EXPECT_EQ(UShared::seekNodeDetailsRecord(session, "SEARCH_RESULT", seek, 0, -1, "none"), 2)
      << "the current row matches: no move";
  EXPECT_EQ(UShared::seekNodeDetailsRecord(session, "SEARCH_RESULT", seek, 0, 7, "nbNext"), -1);
}

// Shows one call event in its own tree, refreshes it from the split file, then asks for an event
// that does not exist.
TEST_F(TreeTest, CallEventDetailTree) {
  load(smallDecodedTap(5));
  writeCallEvents(name, 1, 5);
  // The split files are named after the file, so the current name must be set before the event can
  // be found.
  session.values.CurrentFileName = name;
  ASSERT_TRUE(UUtils::DisplayCEDTree(session, 1, 4, 0, &cedTree));
  std::vector<std::string> t = texts(cedTree);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t[0], "mobileOriginatedCall");
  EXPECT_EQ(t[4], "imsi: 214010000004  (M)");
  EXPECT_EQ(cedTree.currentItem(), cedTree.topLevelItem(0));

  // A refresh of the call-event tree starts at the event shown.
  auto split = UShared::GetXMLDocument(ws + name + "_ced_split_1.xml");
  XmlNode root = split->documentElement();
  // Children count from 0, so [3] is the fourth event, CED 4. The refresh gets the root of the
  // whole split file and picks the event by its CED ID.
  XmlNode event4 = root.childNodes()[3];
  event4.childNode("recEntityCode").setText("9");
  UUtils::RefreshTreeview(session, 1, 4, &cedTree, root);
  EXPECT_EQ(texts(cedTree)[5], "recEntityCode: 9 (M)");

  EXPECT_FALSE(UUtils::DisplayCEDTree(session, 1, 77, 0, &cedTree)) << "no split file holds it";
  // A failed display also empties the tree, so event 4 does not stay on screen under another
  // number.
  EXPECT_EQ(cedTree.topLevelItemCount(), 0);
}

TEST_F(TreeTest, BrokenSplitFileShowsItsLines) {
  writeCallEvents(name, 1, 2);
  // Replaces the split file just written by one that is not well-formed: the second recEntityCode
  // tag of event 2 is not a closing tag. Event 1 is intact, yet the file as a whole cannot be
  // parsed.
  writeFile(ws + name + "_ced_split_1.xml",
            "<callEventDetails dummy=\"N\">\n    <mobileOriginatedCall splitid=\"1\" ced=\"1\">\n"
            "        <recEntityCode>1</recEntityCode>\n    </mobileOriginatedCall>\n"
            "    <mobileOriginatedCall splitid=\"1\" ced=\"2\">\n        "
            "<recEntityCode>2<recEntityCode>\n"
            "    </mobileOriginatedCall>\n</callEventDetails>\n");
  session.values.CurrentFileName = name;
  // False does not mean an empty tree here. The raw lines of event 2 are shown in place of its
  // elements, indentation kept, and those of event 1 are left out.
  EXPECT_FALSE(UUtils::DisplayCEDTree(session, 1, 2, 0, &cedTree));
  std::vector<std::string> t = texts(cedTree);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], "2    <mobileOriginatedCall splitid=\"1\" ced=\"2\">");
  EXPECT_EQ(t[1], "3        <recEntityCode>2<recEntityCode>");
  EXPECT_EQ(t[2], "    </mobileOriginatedCall>");
  EXPECT_EQ(messages("In \"" + name + "\", CED 2\r\r "), 1);
}

}  // namespace
}  // namespace qv::wb::test
