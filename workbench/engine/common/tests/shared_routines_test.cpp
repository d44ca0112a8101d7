/*
 * Exercises the shared routines from plain text helpers up to file slots, message texts and XML
 * documents. The small helpers are called directly with edge values, and the slot and XML search
 * tests use a local session whose state they set first. Only the last test needs the fixture's
 * folders, since it writes real files and looks for a failure in the log. The special folder test
 * changes process-wide environment variables, so it must not run beside other code that reads
 * them.
 */
#include "workbench/engine/common/shared_routines.hpp"

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv;
using namespace qv::wb;
using namespace qv::wb::UShared;

TEST(SmallRoutines, TextsAndNumbers) {
  EXPECT_FALSE(IsDefined("undefined"));
  EXPECT_FALSE(IsDefined(""));
  // The comparison is exact: only the lower-case word counts as undefined, and a lone blank is a
  // defined text.
  EXPECT_TRUE(IsDefined("Undefined"));
  EXPECT_TRUE(IsDefined(" "));

  // The cut is at the first dot, not the last, so both extensions go.
  EXPECT_EQ(RemoveExtension("CDFRA01.xml.bak"), "CDFRA01");
  EXPECT_EQ(RemoveExtension("CDFRA01"), "CDFRA01");

  struct Pad {
    long long v;
    int w;
    const char* out;
  };
  // Zeros go in front of the finished text, sign included: -7 is two characters, so width 3 adds
  // one zero and gives "0-7". A number wider than the width, such as 1234 in 2, is kept whole.
  for (const Pad& p : {Pad{7, 3, "007"}, Pad{1234, 2, "1234"}, Pad{-7, 3, "0-7"}, Pad{0, 0, "0"}}) {
    EXPECT_EQ(ZeroPadInt(p.v, p.w), p.out);
    EXPECT_EQ(UUtils::IntToZeroPadStr(p.v, p.w), p.out);
  }
  // Blanks at both ends are trimmed before padding: "ab" is 2 long and gets 3 blanks. The width is
  // a minimum, so a longer text is not cut.
  EXPECT_EQ(PadRightStr("  ab ", 5), "ab   ");
  EXPECT_EQ(PadRightStr("abcdef", 3), "abcdef");
  EXPECT_EQ(GetStoreTimeStr(QTime(7, 5, 9)), "07:05:09");
  EXPECT_EQ(UUtils::getStoreDateStr(QDateTime(QDate(2026, 3, 4), QTime(1, 2, 3))), "2026/03/04");
}

TEST(SmallRoutines, NowStampIsCutOnlyBetween10And24) {
  std::regex whole(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})");
  // Lengths outside the range, here 9 and 25, are ignored and give the full 19 characters.
  EXPECT_TRUE(std::regex_match(GetNowStampStr(9), whole));
  EXPECT_TRUE(std::regex_match(GetNowStampStr(25), whole));
  EXPECT_TRUE(std::regex_match(GetNowStampStr(10), std::regex(R"(\d{4}/\d{2}/\d{2})")));
  // 13 characters are the date (10), the blank and the two digits of the hour.
  EXPECT_EQ(GetNowStampStr(13).size(), 13u);
}

TEST(SmallRoutines, SessionIdsHaveFiveDigits) {
  // An ID is the first five digits of the sum of two draws, drawn again when the sum is below
  // 10000. That happens about once in 200 tries, so 2000 rounds very probably pass through the
  // retry as well.
  for (int i = 0; i < 2000; ++i) {
    std::string id = NewSessionId();
    ASSERT_EQ(id.size(), 5u) << id;
    ASSERT_TRUE(std::all_of(id.begin(), id.end(), ::isdigit)) << id;
  }
}

TEST(SmallRoutines, NextSeqNo) {
  ClientDataSet t("T");
  t.addFieldDef("A", FieldType::Integer);
  t.createDataSet();
  // The old counter must not matter for an empty table: it is replaced by the start value, while
  // the return value is the record count.
  int counter = 41;
  EXPECT_EQ(GetNextSeqNo(t, 0, counter), 0);
  EXPECT_EQ(counter, 0);
  t.append();
  t.post();
  t.append();
  t.post();
  counter = 9;
  // With records present the start value is ignored: the counter goes from 9 to 10, and the result
  // is the 2 records, not the new number.
  EXPECT_EQ(GetNextSeqNo(t, 0, counter), 2);
  EXPECT_EQ(counter, 10);
}

TEST(SmallRoutines, VersionIsTheProgramsOwn) {
  int major = -1, build = -1;
  std::string v = UUtils::GetVersion("", major, build);
  EXPECT_TRUE(std::regex_match(v, std::regex(R"(\d+\.\d+\.\d+)"))) << v;
  EXPECT_EQ(std::to_string(major), v.substr(0, v.find('.')));
  EXPECT_GE(build, 0);
}

TEST(SmallRoutines, SpecialFoldersFollowXdg) {
  namespace fs = std::filesystem;
  // The process ID keeps test runs going on at the same time out of each other's folders.
  std::string root =
      (fs::temp_directory_path() / ("qv_xdg_" + std::to_string(::getpid()))).string();
  ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // HOME is put back at the end, since the environment outlives this test and later ones in the
  // same process would see the temporary folder.
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", (root + "/home").c_str(), 1);
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA, false), root + "/data");
  // Asking without the create flag only names the folder; the next call, with the flag, makes it.
  EXPECT_FALSE(fs::exists(root + "/data"));
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA, true), root + "/data");
  EXPECT_TRUE(fs::is_directory(root + "/data"));
  // XDG base folders must be absolute, so the relative value set above is passed over for the
  // default below HOME.
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA, false), root + "/home/.config");
  ::unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL, false), root + "/home/Documents");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", oldHome.c_str(), 1);
  fs::remove_all(root);
}

TEST(SmallRoutines, FileIdFromTheFileSlots) {
  Session session;
  resetFileSlots(session, 10);
  *fileSlot(session, 3) = FileSlot{3, "CDFRA01GBR0100001"};
  // The slot holds the name without an extension; the lookup tries the name as given and also its
  // part before the first dot.
  EXPECT_EQ(GetBERFileFileID(session, "CDFRA01GBR0100001.xml"), 3);
  EXPECT_EQ(GetBERFileFileID(session, "OTHER.xml"), -1);
  // A name loaded with its extension is found by that name.
  *fileSlot(session, 5) = FileSlot{5, "tap_3_12_valid.ber"};
  EXPECT_EQ(GetBERFileFileID(session, "tap_3_12_valid.ber"), 5);
  // A slot the load dialog is giving out has no ID yet.
  const int given = takeFreeFileSlot(session);
  // Slots 3 and 5 are taken, so the lowest free one is handed out.
  ASSERT_EQ(given, 1);
  fileSlot(session, given)->name = "GIVEN";
  // The name matches, but the slot's ID is not positive yet, so the lookup answers -1 as if the
  // file were unknown.
  EXPECT_EQ(GetBERFileFileID(session, "GIVEN"), -1);
  EXPECT_EQ(takeFreeFileSlot(session), 2) << "the slot given out is no longer free";
  // Set before freeing, to prove that freeing clears the rewritten mark along with the name.
  setFileRewritten(session, 3, true);
  freeFileSlot(session, 3);
  EXPECT_EQ(slotFileName(session, 3), "");
  EXPECT_FALSE(fileRewritten(session, 3))
      << "a file loaded into the freed slot later is not read again for nothing";
  EXPECT_EQ(GetBERFileFileID(session, "CDFRA01GBR0100001.xml"), -1);
  resetFileSlots(session, 10);
  EXPECT_EQ(GetBERFileFileID(session, "tap_3_12_valid.ber"), -1);
  session.fileLists = FileLists{};
}

TEST(SharedRecords, FreshNodeContextIsEmpty) {
  Session session;
  UAPPTypes::TNodeContext c;
  EXPECT_EQ(c.Treeview, nullptr);
  EXPECT_EQ(c.AbsolIndex_xml, 0);
  EXPECT_EQ(c.CEDID, 0);
  EXPECT_TRUE(c.TargetNodeName.empty());
  EXPECT_FALSE(c.IsCEDNode);
  EXPECT_EQ(session.NodeContext.Mandatory, "");
}

TEST(SharedRecords, MessageTextsKeepTheirBlanks) {
  using UMessages::LoadResString;
  EXPECT_EQ("3" + LoadResString(64251), "3 files");
  EXPECT_EQ(LoadResString(64252), " records found ");
  EXPECT_EQ(LoadResString(64270), "The Password is not correct !\rLast try !");
  EXPECT_EQ(LoadResString(64271), "The password length is at least 10 characters");
  EXPECT_EQ(LoadResString(64247),
            "You are about to reset the password of the select user. \r\r Click Yes to confirm?");
  EXPECT_EQ(LoadResString(64241),
            "Your current password has expired.\r Would you like to change it now? ");
  // An identifier in a gap of the table gives an empty text, not an error.
  EXPECT_EQ(LoadResString(64218), "");
}

namespace {

// The three call events carry "ced" 1 to 3, and so does one component. chargeableSubscriber has
// none of its own, and batchControlInfo lies outside the events; the ID test needs both cases.
const char* kTapFile =
    "<DataInterChange><transferBatch><batchControlInfo/>"
    "<callEventDetails>"
    "<mobileOriginatedCall ced=\"1\"><basicCallInformation ced=\"1\"><chargeableSubscriber/>"
    "</basicCallInformation></mobileOriginatedCall>"
    "<gprsCall ced=\"2\"/><mobileTerminatedCall ced=\"3\"/>"
    "</callEventDetails><auditControlInfo/></transferBatch></DataInterChange>";

}  // namespace

TEST(XmlRoutines, CedIdAndSearchStart) {
  Session session;
  XmlDocument doc;
  ASSERT_TRUE(doc.loadFromText(kTapFile));
  XmlNode list = doc.findNode("callEventDetails");
  XmlNode moc = list.firstChild();
  EXPECT_EQ(getCEDID(moc.firstChild()), 1);  // the call event's component
  // This element has no "ced" itself, so its ID comes from the elements around it.
  EXPECT_EQ(getCEDID(moc.firstChild().firstChild()), 1);
  EXPECT_EQ(getCEDID(moc), 1);  // the event itself: its own value
  // Outside the call events there is no ID to find, and the answer is -1.
  EXPECT_EQ(getCEDID(doc.findNode("batchControlInfo")), -1);
  EXPECT_EQ(getCEDID(doc.documentElement()), -1);

  session.values.CurrentFileType = FileKind::Tap;
  // By position: the index counts the list's children from 1 and the name "x" plays no part.
  XmlNode third = GetFindStartXMLNode(session, "callEventDetails", "DataInterChange", doc,
                                      FileKind::Tap, "x", 3, false);
  EXPECT_EQ(third.nodeName(), "mobileTerminatedCall");
  // By name: gprsCall is the second child, yet index 1 finds it, so the index is not a position in
  // the list here.
  EXPECT_EQ(GetFindStartXMLNode(session, "callEventDetails", "DataInterChange", doc, FileKind::Tap,
                                "gprsCall", 1, true)
                .nodeName(),
            "gprsCall");
  // Index -1 goes with names outside the call event list: first the root itself, then an element
  // beside the list.
  EXPECT_EQ(GetFindStartXMLNode(session, "callEventDetails", "DataInterChange", doc, FileKind::Tap,
                                "DataInterChange", -1, true)
                .nodeName(),
            "DataInterChange");
  EXPECT_EQ(GetFindStartXMLNode(session, "callEventDetails", "DataInterChange", doc, FileKind::Tap,
                                "auditControlInfo", -1, true)
                .nodeName(),
            "auditControlInfo");
  // An unknown name is no failure: the search starts at transferBatch, the root's first child.
  EXPECT_EQ(GetFindStartXMLNode(session, "callEventDetails", "DataInterChange", doc, FileKind::Tap,
                                "none", -1, true)
                .nodeName(),
            "transferBatch");
  // The file kind must suit the document; asking for RAP in this TAP tree gives a null node.
  EXPECT_TRUE(GetFindStartXMLNode(session, "callEventDetails", "DataInterChange", doc,
                                  FileKind::Rap, "x", 1, true)
                  .isNull());
  EXPECT_EQ(getCEDListNode("callEventDetails", FileKind::Tap, doc.documentElement()), list);

  EXPECT_TRUE(isCEDRecordName(session, "associatedCamel"));
  EXPECT_FALSE(isCEDRecordName(session, "moc"));
  // isCEDRecordName takes no file kind but follows the session's current one, so the same names
  // change their answers here: "moc" becomes a record name and gprsCall is none.
  session.values.CurrentFileType = FileKind::Nrtrde;
  EXPECT_TRUE(isCEDRecordName(session, "moc"));
  EXPECT_FALSE(isCEDRecordName(session, "gprsCall"));
  session.values.CurrentFileType = FileKind::Tap;
}

class XmlFiles : public qv::wb::test::FoundationTest {};

TEST_F(XmlFiles, CreateOpenAndAutoSave) {
  std::string path = dataFolder + "/made.xml";
  {
    // The inner block matters: the document is released at its end, before the file is read back.
    XmlDocumentPtr made = createXMLFile(path, "fileList");
    ASSERT_TRUE(made);
  }
  // Compared in full, so the declaration, the self-closed root and the final line break are all
  // fixed.
  EXPECT_EQ(qv::wb::test::readFile(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fileList/>\n");
  {
    XmlDocumentPtr doc = GetXMLDocument(path);
    ASSERT_TRUE(doc);
    doc->documentElement().addChild("mainfile").setText("a");
  }  // released: written back
  EXPECT_NE(qv::wb::test::readFile(path).find("<mainfile>a</mainfile>"), std::string::npos);

  std::string error;
  // A failed open is reported three ways: a null document, a filled error text and a line in the
  // workbench log.
  EXPECT_FALSE(GetXMLDocument(dataFolder + "/absent.xml", error));
  EXPECT_FALSE(error.empty());
  EXPECT_NE(qv::wb::test::readFile(MsgLogPath()).find(".UShared.GetXMLDocument"),
            std::string::npos);
}
