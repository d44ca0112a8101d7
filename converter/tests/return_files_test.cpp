// TAP to RAP on decoded files in a workspace of their own: which parts are
// returned, as what, in which order, and the totals of the return batch.
#include "converter/return_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "codec/core/xml_dom_print.hpp"
#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::conv::test {
namespace {

using testfiles::readFile;
using testfiles::TempDir;
using testfiles::writeFile;

// Written without whitespace between elements because the order test compares it, character for
// character, with the compact print of the batch's first child. Reformatting this text would break
// that comparison.
const char* kRapbci = R"(<rapBatchControlInfoRap cond="M"><sender cond="M">BBBBB</sender>)"
                      R"(<recipient cond="M">AAAAA</recipient></rapBatchControlInfoRap>)";

// The arguments are pasted in as text: batchControl lands right behind the tag name, so it must be
// empty or start with a space, as in R"( seCount="2")". The audit group carries feCount="1"
// whatever the arguments are, so even transferBatch("") holds one faulty batch-level group.
std::string transferBatch(const std::string& batchControl, const std::string& rest = "",
                          const std::string& batchAttributes = "") {
  return "<DataInterChange><transferBatch" + batchAttributes + "><batchControlInfo" + batchControl +
         "><sender>AAAAA</sender><fileSequenceNumber>00042</fileSequenceNumber></"
         "batchControlInfo>" +
         "<accountingInfo><tapDecimalPlaces>3</tapDecimalPlaces></accountingInfo>" + rest +
         R"(<callEventDetails cond="M"/><auditControlInfo feCount="1" fe30="Y"/>)"
         "</transferBatch></DataInterChange>";
}

// Builds one event. The attributes are pasted behind the tag name and need their own leading
// space. With no error counts, or with counts of zero, the event is expected to stay out of the
// returns.
std::string moc(const std::string& attributes, const std::string& charges = "") {
  // An event without charges still gets a child element, so its expected text is not a self-closed
  // tag.
  const std::string content = charges.empty()
                                  ? "<supplServiceCode>1</supplServiceCode>"
                                  : "<basicServiceUsedList>" + charges + "</basicServiceUsedList>";
  return "<mobileOriginatedCall" + attributes + ">" + content + "</mobileOriginatedCall>";
}

// Both values go in as text, which keeps the leading zero of a type such as "00".
std::string chargeDetail(const char* type, const char* charge) {
  return std::string("<ChargeDetail><chargeType>") + type + "</chargeType><charge>" + charge +
         "</charge></ChargeDetail>";
}

// GoogleTest makes a new fixture for each test, so each has its own workspace. convert() leaves
// its outcome in rc and the file list in list. A test has to check rc before it uses the returned
// text, which is empty after a failed conversion.
class TapToRap : public ::testing::Test {
 protected:
  // Converts A.xml with its split files (one per text) into B.xml.
  std::string convert(const std::string& decoded, const std::vector<std::string>& splits = {},
                      bool withRapbci = true) {
    writeFile(ws / "A.xml", decoded);
    std::string entryXml = R"(<fileList><mainfile fromName="A" toName="B">)";
    // The ids count from 1 and tie the list to the files: two texts give A_ced_split_1.xml and
    // A_ced_split_2.xml, listed as ids 1 and 2 in that order. Files left by an earlier call with
    // more splits do no harm, since the new list does not name them.
    for (size_t i = 0; i < splits.size(); ++i) {
      const std::string id = std::to_string(i + 1);
      // The wrapper gives the file a single root, so one split text may hold several events side
      // by side.
      writeFile(ws / ("A_ced_split_" + id + ".xml"),
                "<callEventDetails>" + splits[i] + "</callEventDetails>");
      entryXml += R"(<splitfile id=")" + id + R"("/>)";
    }
    // Kept in the fixture rather than in a local, because the element handed to the converter
    // belongs to this document and a test may pass the same entry on again after the call.
    list = parseLibraryXml(entryXml + "</mainfile></fileList>");
    // With withRapbci false nothing is written, but a file from an earlier call is not removed
    // either. A test that calls convert() repeatedly has to delete it itself.
    if (withRapbci) writeFile(ws / "B_rapbci.xml", kRapbci);
    ConvertedFiles files;
    ConvertState state;
    // The lookup result is dereferenced at once, so RAP from 312 to 14 has to remain a served pair
    // for these tests to run.
    rc = ConvertOnefile(ws.path.string(), *findServedPair("RAP", "312", "14"), state,
                        *list->RootElement()->FirstChildElement(), files);
    if (rc != 0) return {};
    auto rap = parseXml(readFile(ws / "B.xml"));
    // The compact form lets the expected texts ignore the line breaks and indentation of the
    // written file.
    return compact(*rap->RootElement());
  }
  // The return batch without its batch control information.
  std::string returns(const std::string& rap) {
    auto doc = parseXml(rap);
    XMLElement* batch = doc->RootElement()->FirstChildElement("returnBatch");
    // The batch control information is there only if its file was, hence the test for null.
    // DeleteChild unlinks the element and frees it, so bci must not be used afterwards.
    if (auto* bci = batch->FirstChildElement("rapBatchControlInfoRap")) batch->DeleteChild(bci);
    return compactChildren(*batch);
  }
  TempDir ws{"qv_convert_rap"};
  std::unique_ptr<tinyxml2::XMLDocument> list;
  // Starts as a failure value, so a test that checks rc without having converted anything cannot
  // pass.
  int rc = -1;
};

// The count is that of returns, not of error blocks: two faulty groups in a single fatal return
// give audit(0, 1). The value is the sum of the severe events' charges, so fatal returns alone
// leave it at 0.
std::string audit(int value, int count) {
  return R"(<rapAuditControlInfo cond="M"><totalSevereReturnValue cond="M">)" +
         std::to_string(value) + R"(</totalSevereReturnValue><returnDetailsCount cond="M">)" +
         std::to_string(count) + "</returnDetailsCount></rapAuditControlInfo>";
}

TEST_F(TapToRap, ReturnsAndTotals) {
  // Carries no error counts at all, unlike the text from transferBatch(), so in the cases using it
  // the events in the split files alone decide what is returned.
  const std::string plainBatch =
      "<DataInterChange><transferBatch><batchControlInfo><fileSequenceNumber>00042"
      "</fileSequenceNumber></batchControlInfo><callEventDetails/></transferBatch></"
      "DataInterChange>";
  // Two of the three charges have type 00, so the expected total is 150 + 50 = 200. The 999 has
  // type 01 and must not be added.
  const std::string faultyMoc =
      moc(R"( feCount="0" seCount="1")",
          "<BasicServiceUsed><chargeInformationList><ChargeInformation>"
          "<chargeDetailList>" +
              chargeDetail("00", "150") + chargeDetail("01", "999") + chargeDetail("00", "50") +
              "</chargeDetailList></ChargeInformation></chargeInformationList>"
              "</BasicServiceUsed>");
  struct {
    const char* what;
    std::string decoded;
    std::vector<std::string> splits;
    std::string expected;  // the return batch after its batch control information
  } cases[] = {
      {"two batch-level groups with errors: one fatal return with two error blocks",
       transferBatch(R"( seCount="2")"),
       {},
       R"(<returnDetails cond="M" repeat="Y" count="1"><fatalReturn>)"
       R"(<fileSequenceNumber cond="M">00042</fileSequenceNumber><batchControlError>)"
       R"(<batchControlInfo seCount="2"><sender>AAAAA</sender><fileSequenceNumber>00042</fileSequenceNumber>)"
       R"(</batchControlInfo></batchControlError><auditControlInfoError><auditControlInfo feCount="1" fe30="Y"/>)"
       R"(</auditControlInfoError></fatalReturn></returnDetails>)" +
           audit(0, 1)},
      {"a severe event: its charges of type 00 are the total",
       plainBatch,
       {faultyMoc + moc("")},
       R"(<returnDetails cond="M" repeat="Y" count="1"><severeReturn>)"
       R"(<fileSequenceNumber cond="M">00042</fileSequenceNumber><callEventDetail>)" +
           faultyMoc + "</callEventDetail></severeReturn></returnDetails>" + audit(200, 1)},
      {"only fatal errors make an event a severe return too",
       plainBatch,
       {moc(R"( feCount="3")")},
       R"(<returnDetails cond="M" repeat="Y" count="1"><severeReturn>)"
       R"(<fileSequenceNumber cond="M">00042</fileSequenceNumber><callEventDetail>)" +
           moc(R"( feCount="3")") + "</callEventDetail></severeReturn></returnDetails>" +
           audit(0, 1)},
      {"a notification with an error: returned whole, without a sequence number",
       R"(<DataInterChange><notification feCount="1"><sender>AAAAA</sender><fileSequenceNumber>00007)"
       R"(</fileSequenceNumber></notification></DataInterChange>)",
       {},
       R"(<returnDetails cond="M" repeat="Y" count="1"><fatalReturn><fileSequenceNumber cond="M"/>)"
       R"(<notificationError><notification feCount="1"><sender>AAAAA</sender><fileSequenceNumber>00007)"
       R"(</fileSequenceNumber></notification></notificationError></fatalReturn></returnDetails>)" +
           audit(0, 1)},
      {"no error anywhere (a decode without validation): no return at all",
       plainBatch,
       {moc(R"( feCount="0" seCount="0")") + moc("")},
       R"(<returnDetails cond="M" repeat="Y" count="0"/>)" + audit(0, 0)},
      {"a transfer batch with an error of its own: its flags, not its parts",
       "<DataInterChange><transferBatch feCount=\"1\" "
       "fe31=\"Y\"><batchControlInfo><fileSequenceNumber>00042"
       "</fileSequenceNumber></batchControlInfo></transferBatch></DataInterChange>",
       {},
       R"(<returnDetails cond="M" repeat="Y" count="1"><fatalReturn>)"
       R"(<fileSequenceNumber cond="M">00042</fileSequenceNumber><transferBatchError>)"
       R"(<transferBatch feCount="1" fe31="Y"/></transferBatchError></fatalReturn></returnDetails>)" +
           audit(0, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rap = convert(c.decoded, c.splits);
    // Has to come before returns(), which parses the text and follows its root without checking,
    // and a failed conversion gives empty text.
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(returns(rap), c.expected);
  }
}

// The events without an error count and the unknownEvent, though it has seCount="1", must both be
// missing from the result. The other four follow the order of the split files and, within a file,
// of the events.
TEST_F(TapToRap, FatalThenSevereReturnsInTheOrderOfSplitFilesAndEvents) {
  auto event = [](const char* kind, int n) {
    return std::string("<") + kind + " seCount=\"1\" ced=\"" + std::to_string(n) + "\"/>";
  };
  const std::string rap = convert(
      transferBatch(""),
      {event("gprsCall", 1) + moc("") + event("mobileSession", 3) + "<unknownEvent seCount=\"1\"/>",
       event("messagingEvent", 4) + event("supplServiceEvent", 5)});
  ASSERT_EQ(rc, 0);
  auto doc = parseXml(rap);
  std::vector<std::string> order;
  const XMLElement* details =
      doc->RootElement()->FirstChildElement("returnBatch")->FirstChildElement("returnDetails");
  for (const XMLElement* r = details->FirstChildElement(); r; r = r->NextSiblingElement()) {
    const XMLElement* detail = r->FirstChildElement("callEventDetail");
    // A severe return is noted by the name of the event inside it, which shows the order. A fatal
    // return has no callEventDetail and is noted by its own name.
    order.push_back(detail ? detail->FirstChildElement()->Value() : r->Value());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"fatalReturn", "gprsCall", "mobileSession",
                                             "messagingEvent", "supplServiceEvent"}));
  // Fatal and severe returns share one count: one fatal and four severe make 5.
  EXPECT_STREQ(details->Attribute("count"), "5");
  // The batch control information the workbench wrote comes first, as it is.
  EXPECT_EQ(compact(*doc->RootElement()->FirstChildElement("returnBatch")->FirstChildElement()),
            kRapbci);
}

// The converter writes the severe returns out as it makes them. The file and
// the console must be those of the batch built whole and printed at once,
// byte for byte: with texts the printer escapes, split files without a
// faulty event, no fatal return, no return at all, and a return holding a
// comment (which cannot be printed apart: it and the later ones are held).
TEST_F(TapToRap, ReturnsWrittenAsMadePrintAsTheWholeBatch) {
  auto event = [](int ced, const std::string& content = "<supplServiceCode>1</supplServiceCode>") {
    return "<mobileOriginatedCall seCount=\"1\" ced=\"" + std::to_string(ced) + "\">" + content +
           "</mobileOriginatedCall>";
  };
  // Mixes markup characters, both kinds of quotes, a control character and empty elements. The hex
  // escape ends before the "<" because that is no hex digit; a digit or a letter from a to f
  // placed there would become part of it.
  const std::string escaped = event(2,
                                    "<supplServiceCode q=\"it's &amp; &lt;x&gt;\">&quot;1&apos; "
                                    "&amp; 2\x01</supplServiceCode><thirdPartyInformation/>"
                                    "<basicCallInformation><totalCallEventDuration>3"
                                    "</totalCallEventDuration><simToolkitIndicator/>"
                                    "</basicCallInformation>");
  const std::string fine = moc(R"( feCount="0" seCount="0")");
  struct {
    const char* what;
    std::string decoded;
    std::vector<std::string> splits;
  } cases[] = {
      {"a fatal return, then severe ones from two split files",
       transferBatch(R"( seCount="1")"),
       {event(1) + fine + escaped, event(4) + event(5, "<supplServiceCode>  </supplServiceCode>")}},
      {"severe returns only, a split file between without one",
       transferBatch(""),
       {event(1), fine, event(3)}},
      {"no return at all", transferBatch(""), {fine}},
      {"a return holding a comment, after others",
       transferBatch(R"( seCount="1")"),
       {event(1), event(2, "<supplServiceCode>1</supplServiceCode><!-- edited -->") + event(3),
        event(4)}},
      {"a return holding a comment, the first",
       transferBatch(""),
       {event(1, "<!-- edited --><supplServiceCode>1</supplServiceCode>"), event(2)}},
  };
  for (const auto& c : cases) {
    for (bool withRapbci : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (withRapbci ? "" : ", without batch control file"));
      // The pass before this one may have left the file behind, and the pass without it would then
      // still find it. Removing a file that does not exist is no error here.
      std::filesystem::remove(ws / "B_rapbci.xml");
      testing::internal::CaptureStdout();
      convert(c.decoded, c.splits, withRapbci);
      const std::string console = testing::internal::GetCapturedStdout();
      // Checked only after the capture has been ended, because a failing ASSERT leaves the test at
      // once and would otherwise leave stdout captured.
      ASSERT_EQ(rc, 0);
      // The whole way: every return in the document, printed at once.
      testing::internal::CaptureStdout();
      auto source = parseXml(c.decoded);
      XMLDocument whole;
      XMLElement* root = whole.NewElement("RapDataInterChange");
      whole.InsertEndChild(root);
      // A new state, so the totals gathered by the conversion above do not carry over into the
      // batch built here.
      ConvertState state;
      // Takes the list entry convert() left behind, and so reads the same split files as the
      // conversion did.
      ASSERT_TRUE(fillRapDataInterChange(ws.path.string(),
                                         *list->RootElement()->FirstChildElement(), *source, *root,
                                         ws / "B_rapbci.xml", state));
      EXPECT_EQ(console, testing::internal::GetCapturedStdout());
      // Compares the raw file, not the compact form, so differences in indentation, line ends or
      // escaping count as well.
      EXPECT_EQ(readFile(ws / "B.xml"), codec::printDocument(whole));
    }
  }
}

TEST_F(TapToRap, WithoutBatchControlFileAndWithAnUnreadableSplitFile) {
  std::string rap = convert(transferBatch(""), {}, false);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(rap.find("rapBatchControlInfoRap"), std::string::npos);
  // A split file that cannot be read would leave its faulty events unreturned.
  writeFile(ws / "A.xml", transferBatch(""));
  // No split file with id 7 was written to this workspace. The target is C because B.xml already
  // exists from the conversion above, so the check at the end can tell whether this one left a
  // file.
  list = parseLibraryXml(
      R"(<fileList><mainfile fromName="A" toName="C"><splitfile id="7"/></mainfile></fileList>)");
  ConvertedFiles files;
  ConvertState state;
  EXPECT_EQ(ConvertOnefile(ws.path.string(), *findServedPair("RAP", "311", "14"), state,
                           *list->RootElement()->FirstChildElement(), files),
            1);
  EXPECT_FALSE(std::filesystem::exists(ws / "C.xml"));
}

// A charge counts once for each chargeType 00 beside it, at whatever depth and under whatever
// parent. So "12x", read up to its first non-digit, gives 12 twice, or 24, and 5 directly under
// the root plus 7 further down gives 12. An empty charge adds nothing, and one too large for the
// type is held at the largest long long.
TEST(TapToRapTotals, ChargesOfTypeZeroZeroBesideEachCharge) {
  struct {
    const char* xml;
    long long total;
  } cases[] = {
      {"<e><ChargeDetail><chargeType>00</chargeType><charge>150</charge></ChargeDetail></e>", 150},
      {"<e><ChargeDetail><chargeType>01</chargeType><charge>150</charge></ChargeDetail></e>", 0},
      {"<e><ChargeDetail><chargeType>00</chargeType><charge/></ChargeDetail></e>", 0},
      {"<e><ChargeDetail><charge>12x</charge><chargeType>00</chargeType><chargeType>00</chargeType>"
       "</ChargeDetail></e>",
       24},
      {"<e><charge>5</charge><chargeType>00</chargeType><x><ChargeDetail><chargeType>00</"
       "chargeType>"
       "<charge>7</charge></ChargeDetail></x></e>",
       12},
      {"<e><ChargeDetail><chargeType>00</chargeType><charge>99999999999999999999999</charge>"
       "</ChargeDetail></e>",
       9223372036854775807LL},
  };
  for (const auto& c : cases) {
    auto doc = parseXml(c.xml);
    // The total is handed back through the state, so each case gets its own and cannot see the sum
    // of the one before.
    ConvertState state;
    getTotalSevereValue(*doc->RootElement(), state);
    EXPECT_EQ(state.gTotalSevereValue, c.total) << c.xml;
  }
}

}  // namespace
}  // namespace qv::conv::test
