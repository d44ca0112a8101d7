// The encode run of the tool in a workspace of its own.
#include "codec/core/encode_run.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>

#include <filesystem>
#include <functional>

#include "codec/core/entry.hpp"
#include "encode_fixtures.hpp"

namespace fs = std::filesystem;
using namespace qv::codec::enc::test;

namespace {

const char* kFrom = "CDDEUD1FRAF200042";
const char* kTo = "CDDEUD1FRAF200042.out";

struct Workspace {
  fs::path root;
  fs::path src, out, tmp;
  Workspace() {
    root = fs::temp_directory_path() /
           ("qv_encode_run_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    src = root / "src";
    out = root / "out";
    tmp = root / "data" / "tmp" / "1";
    fs::create_directories(src);
    fs::create_directories(out);
    fs::create_directories(tmp);
  }
  ~Workspace() { fs::remove_all(root); }

  // The decode list of the file, with split entries of the given event counts.
  void decodeList(const char* outputTD, std::vector<int> splits = {}) {
    std::string entries;
    for (size_t i = 0; i < splits.size(); ++i)
      entries += "<splitfile id=\"" + std::to_string(i + 1) + "\" cedCount=\"" +
                 std::to_string(splits[i]) + "\"/>";
    writeFile(
        (tmp / "decode_7.xml").string(),
        std::string("<fileList createdby=\"qv12r15\"><mainfile result=\"decoded\" fromName=\"") +
            kFrom + "\" toName=\"" + kTo + "\" fileid=\"7\" InputTD=\"TAP\" outputTD=\"" +
            outputTD + "\" fromVersion=\"312\" toVersion=\"312\">" + entries +
            "</mainfile></fileList>");
  }
  void edited(const std::string& xml) {
    writeFile((src / (std::string(kTo) + ".xml")).string(), xml);
  }
  fs::path output() const { return out / kTo; }

  // The tool's entry with the encode run, in this process.
  int run(const char* kind, std::string* console = nullptr) {
    std::vector<std::string> args = {"qv12r15",
                                     "-E",
                                     std::string("FROMFILE=") + kFrom,
                                     std::string("TOFILE=") + kTo,
                                     "FILEID=7",
                                     std::string("FROMTD=") + kind,
                                     std::string("TOTD=") + kind,
                                     "SPATH=" + src.string(),
                                     "DPATH=" + out.string(),
                                     "DATAPATH=" + (root / "data").string(),
                                     "INSTANCE=1"};
    qv::codec::ToolRuns runs{nullptr,
                             [](qv::codec::RunState& rs) {
                               auto encoder = qv::codec::makeReleaseEncoder(rs);
                               qv::codec::encodeFiles(rs, *encoder);
                             },
                             "qv12r15"};
    qv::codec::RunState rs;
    std::string message;
    int rc = 0;
    testing::internal::CaptureStdout();
    try {
      qv::codec::startExecution(rs, args, message, runs);
    } catch (const qv::codec::ToolExit& e) {
      rc = e.code;
    }
    std::fflush(stdout);
    std::string printed = testing::internal::GetCapturedStdout();
    if (console) *console = printed;
    return rc;
  }
  std::string result() {
    TiXmlDocument list;
    if (!list.LoadFile((tmp / "encode_7.xml").string().c_str())) return "(no encode list)";
    const char* r = list.RootElement()->FirstChildElement()->Attribute("result");
    return r ? r : "";
  }
};

}  // namespace

TEST(EncodeRun, NotificationIsWrittenAsDer) {
  Workspace ws;
  ws.decodeList("TAP");
  Node n = notificationFixture();
  ws.edited(toDecodedXml(n));
  std::string console;
  ASSERT_EQ(ws.run("TAP", &console), 0) << console;
  EXPECT_EQ(hex(readFile(ws.output().string())), hex(derFromXer(toXer(n), "DataInterChange")));
  EXPECT_EQ(ws.result(), "encoded");
  EXPECT_NE(console.find("Encoding completed for file = CDDEUD1FRAF200042.out"), std::string::npos);
  EXPECT_TRUE(fs::exists(ws.src / (std::string(kTo) + "_tmp.xml")));
}

TEST(EncodeRun, SplitFilesAreMergedBackInOrder) {
  auto event = [](int n) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024010%d%06d", 1 + n / 1000000, n % 1000000);
    return group(
        "mobileOriginatedCall",
        {group("basicCallInformation", {dateTime("callEventStartTimeStamp", stamp, "0")})});
  };
  for (const std::vector<int>& splits :
       {std::vector<int>{2, 1}, std::vector<int>{1000, 1000, 500}}) {
    SCOPED_TRACE(splits.size());
    Workspace ws;
    ws.decodeList("TAP", splits);
    int total = 0;
    for (int n : splits) total += n;
    Node summary = group("callEventDetails",
                         {group("mobileOriginatedCall", {},
                                {{"callType", "MOC"}, {"totalCount", std::to_string(total)}})},
                         {{"cedCount", std::to_string(total)}});
    Node decoded =
        group("DataInterChange",
              {group("transferBatch",
                     {group("batchControlInfo", {text("sender", "AAAAA")}), summary,
                      group("auditControlInfo", {integer("callEventDetailsCount", "3")})})});
    ws.edited(toDecodedXml(decoded));
    std::vector<Node> all;
    int number = 0;
    for (size_t s = 0; s < splits.size(); ++s) {
      std::vector<Node> events;
      for (int i = 0; i < splits[s]; ++i) events.push_back(event(++number));
      all.insert(all.end(), events.begin(), events.end());
      writeFile(
          (ws.src / (std::string(kFrom) + "_ced_split_" + std::to_string(s + 1) + ".xml")).string(),
          toDecodedXml(group("callEventDetails", events, {{"dummy", "N"}})));
    }
    std::string console;
    ASSERT_EQ(ws.run("TAP", &console), 0) << console;
    Node expected =
        group("DataInterChange",
              {group("transferBatch",
                     {group("batchControlInfo", {text("sender", "AAAAA")}),
                      group("callEventDetails", all),
                      group("auditControlInfo", {integer("callEventDetailsCount", "3")})})});
    EXPECT_EQ(readFile(ws.output().string()), derFromXer(toXer(expected), "DataInterChange"));
    TiXmlDocument working;
    ASSERT_TRUE(working.LoadFile((ws.src / (std::string(kTo) + "_tmp.xml")).string().c_str()));
    TiXmlElement* list = working.RootElement()
                             ->FirstChildElement("transferBatch")
                             ->FirstChildElement("callEventDetails");
    EXPECT_STREQ(list->Attribute("dummy"), "N");
    int events = 0;
    for (TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
      EXPECT_STREQ(e->Value(), "mobileOriginatedCall");
      ++events;
    }
    EXPECT_EQ(events, number);
  }
}

// The working copy holds each split file's events as the library prints
// them, attributes that need entities or other quotes included.
TEST(EncodeRun, WorkingCopyHoldsTheEventsAsTheLibraryPrintsThem) {
  Workspace ws;
  ws.decodeList("TAP", {2});
  ws.edited(toDecodedXml(
      group("DataInterChange",
            {group("transferBatch", {group("batchControlInfo", {text("sender", "AAAAA")}),
                                     group("callEventDetails", {}, {{"cedCount", "2"}})})})));
  const std::string split =
      "<callEventDetails dummy=\"N\">\n"
      "  <mobileOriginatedCall ced=\"1\" note='say \"hi\" &amp; &lt;go&gt;' tab=\"a&#x9;b\" "
      "ref=\"&#x41;\">\n"
      "    <basicCallInformation ced=\"1\" q=\"it's\">\n"
      "      <callEventStartTimeStamp><localTimeStamp>20240101000000</localTimeStamp>"
      "<utcTimeOffsetCode>0</utcTimeOffsetCode></callEventStartTimeStamp>\n"
      "    </basicCallInformation>\n"
      "  </mobileOriginatedCall>\n"
      "  <mobileOriginatedCall ced=\"2\"><basicCallInformation><callEventStartTimeStamp>"
      "<localTimeStamp>20240101000001</localTimeStamp><utcTimeOffsetCode>0</utcTimeOffsetCode>"
      "</callEventStartTimeStamp></basicCallInformation></mobileOriginatedCall>\n"
      "</callEventDetails>\n";
  const fs::path splitPath = ws.src / (std::string(kFrom) + "_ced_split_1.xml");
  writeFile(splitPath.string(), split);
  std::string console;
  ASSERT_EQ(ws.run("TAP", &console), 0) << console;
  TiXmlDocument splitDoc;
  ASSERT_TRUE(splitDoc.LoadFile(splitPath.string().c_str(), TIXML_ENCODING_LEGACY));
  std::string events;
  for (const TiXmlElement* e = splitDoc.RootElement()->FirstChildElement(); e;
       e = e->NextSiblingElement()) {
    TiXmlPrinter printer;
    e->Accept(&printer);
    events += printer.Str();
  }
  const std::string working = readFile((ws.src / (std::string(kTo) + "_tmp.xml")).string());
  EXPECT_NE(working.find(events), std::string::npos) << working;
}

// Nothing reaches the export folder, no "encoded", exit 71, and a message.
TEST(EncodeRun, BadInputIsRefused) {
  struct Case {
    const char* what;
    const char* kind;
    std::string xml;
    const char* mentions;
  };
  const Case cases[] = {
      {"not well formed", "TAP", "<DataInterChange><notification></DataInterChange>",
       "Failed to load file"},
      {"empty document", "TAP", "", "Failed to load file"},
      {"root without children", "TAP", "<DataInterChange/>", "Invalid File or Empty file"},
      {"unknown root", "TAP", "<Something><notification/></Something>", "Something"},
      {"RAP root in a TAP file", "TAP",
       "<RapDataInterChange><acknowledgement/></RapDataInterChange>", "RapDataInterChange"},
      {"letters in an INTEGER", "TAP",
       toDecodedXml(group("DataInterChange",
                          {group("notification", {integer("specificationVersionNumber", "3x")})})),
       "specificationVersionNumber"},
      {"a CHOICE the DER encoder refuses", "TAP", "<DataInterChange><other/></DataInterChange>",
       "DataInterChange"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws;
    ws.decodeList(c.kind);
    ws.edited(c.xml);
    std::string console;
    EXPECT_EQ(ws.run(c.kind, &console), 71) << console;
    EXPECT_NE(console.find(c.mentions), std::string::npos) << console;
    EXPECT_TRUE(fs::is_empty(ws.out)) << console;
    EXPECT_NE(ws.result(), "encoded");
  }
}

// Without its inputs a run says what is missing and fails; it never ends as
// a success that wrote nothing, nor leaves an earlier run's "encoded".
TEST(EncodeRun, MissingInputsAreNamedAndFail) {
  struct Case {
    const char* what;
    std::function<void(Workspace&)> prepare;
    const char* mentions;
  };
  const std::string decodeList = "decode_7.xml";
  const Case cases[] = {
      {"no decode list", [&](Workspace& ws) { fs::remove(ws.tmp / decodeList); }, "no decode list"},
      {"a truncated decode list",
       [&](Workspace& ws) {
         std::string text = readFile((ws.tmp / decodeList).string());
         writeFile((ws.tmp / decodeList).string(), text.substr(0, text.size() / 2));
       },
       "cannot be loaded"},
      {"a decode list that is no XML",
       [&](Workspace& ws) { writeFile((ws.tmp / decodeList).string(), "not XML at all"); },
       "cannot be loaded"},
      {"a decode list without the file's entry",
       [&](Workspace& ws) {
         writeFile((ws.tmp / decodeList).string(), "<fileList><mainfile fileid=\"8\" fromName=\"" +
                                                       std::string(kFrom) +
                                                       "\" toName=\"x\"/></fileList>");
       },
       "has no entry of file ID 7"},
      {"no edited document",
       [&](Workspace& ws) { fs::remove(ws.src / (std::string(kTo) + ".xml")); },
       "the edited document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws;
    ws.decodeList("TAP");
    ws.edited(toDecodedXml(notificationFixture()));
    // An earlier run's list, which must not pass for this run's result.
    writeFile((ws.tmp / "encode_7.xml").string(),
              "<fileList><mainfile result=\"encoded\" fileid=\"7\"/></fileList>");
    c.prepare(ws);
    std::string console;
    EXPECT_EQ(ws.run("TAP", &console), 71) << console;
    EXPECT_NE(console.find(std::string("qv12r15: ") + kFrom + " not encoded: "), std::string::npos)
        << console;
    EXPECT_NE(console.find(c.mentions), std::string::npos) << console;
    EXPECT_TRUE(fs::is_empty(ws.out));
    EXPECT_NE(ws.result(), "encoded");
  }
}

// A split file that cannot be read whole would drop its call events: the
// encode fails naming the file, and writes and marks nothing.
TEST(EncodeRun, SplitFileThatCannotBeLoadedFailsTheEncode) {
  const std::string event = toDecodedXml(
      group("callEventDetails", {group("mobileOriginatedCall", {})}, {{"dummy", "N"}}));
  struct Case {
    const char* what;
    std::string content;  // empty: no file
    bool exists;
  };
  const Case cases[] = {
      {"missing", "", false},
      {"empty", "", true},
      {"truncated", event.substr(0, event.size() - 8), true},
      {"without a root element", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", true},
      {"with a renamed root", "<calls><mobileOriginatedCall/></calls>", true},
      {"with a DOCTYPE", "<!DOCTYPE callEventDetails>\n" + event, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws;
    ws.decodeList("TAP", {1, 1});
    ws.edited(toDecodedXml(
        group("DataInterChange", {group("transferBatch", {group("callEventDetails", {})})})));
    writeFile((ws.src / (std::string(kFrom) + "_ced_split_1.xml")).string(), event);
    const fs::path second = ws.src / (std::string(kFrom) + "_ced_split_2.xml");
    if (c.exists) writeFile(second.string(), c.content);
    std::string console;
    EXPECT_EQ(ws.run("TAP", &console), 71) << console;
    EXPECT_NE(console.find("the split file \"" + second.string() + "\" cannot be loaded"),
              std::string::npos)
        << console;
    EXPECT_EQ(console.find("Encoding completed"), std::string::npos) << console;
    EXPECT_TRUE(fs::is_empty(ws.out));
    EXPECT_NE(ws.result(), "encoded");
  }
}

// The one line a refused encode prints names the file and the element, with
// a call event of a split file numbered among all events of the file.
TEST(EncodeRun, RefusalLineNamesTheFileAndTheElement) {
  Workspace ws;
  ws.decodeList("TAP", {2, 1});
  ws.edited(toDecodedXml(
      group("DataInterChange", {group("transferBatch", {group("callEventDetails", {})})})));
  Node moc = group("mobileOriginatedCall", {group("basicCallInformation", {})});
  Node bad =
      group("mobileOriginatedCall", {group("basicCallInformation", {text("chargedParty", "x")})});
  writeFile((ws.src / (std::string(kFrom) + "_ced_split_1.xml")).string(),
            toDecodedXml(group("callEventDetails", {moc, moc}, {{"dummy", "N"}})));
  writeFile((ws.src / (std::string(kFrom) + "_ced_split_2.xml")).string(),
            toDecodedXml(group("callEventDetails", {bad}, {{"dummy", "N"}})));
  std::string console;
  EXPECT_EQ(ws.run("TAP", &console), 71) << console;
  EXPECT_NE(console.find("qv12r15: CDDEUD1FRAF200042.out not encoded: element DataInterChange/"
                         "transferBatch/callEventDetails/mobileOriginatedCall[3]/"
                         "basicCallInformation/chargedParty: "),
            std::string::npos)
      << console;
  EXPECT_TRUE(fs::is_empty(ws.out));
  EXPECT_NE(ws.result(), "encoded");
}

// Documents that would take the parser's stack or time are refused before
// they are parsed, with a message, leaving no output and no temporary file.
TEST(EncodeRun, HostileDocumentsAreRefusedBeforeParsing) {
  auto nested = [](const char* name, int levels) {
    std::string x;
    for (int i = 0; i < levels; ++i) x += std::string("<") + name + ">";
    for (int i = 0; i < levels; ++i) x += std::string("</") + name + ">";
    return "<DataInterChange><transferBatch>" + x + "</transferBatch></DataInterChange>";
  };
  std::string attributes = "<DataInterChange><notification";
  for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
  attributes += "><sender>AAAAA</sender></notification></DataInterChange>";
  const std::string splitName = std::string(kFrom) + "_ced_split_1.xml";
  struct Case {
    const char* what;
    std::string edited;  // "FIFO": a named pipe
    std::string split;   // empty: no split file; "FIFO": a named pipe
    bool fifoList;
    const char* mentions;
  };
  const Case cases[] = {
      {"XML nested 50,000 levels", nested("transferBatch", 50000), "", false,
       "elements nest deeper than 256 levels"},
      {"10,000 nested unknown elements", nested("unknown", 10000), "", false,
       "elements nest deeper than 256 levels"},
      {"100,000 attributes on one element", attributes, "", false,
       "an element has more than 256 attributes"},
      {"a split file nested 50,000 levels",
       toDecodedXml(
           group("DataInterChange", {group("transferBatch", {group("callEventDetails", {})})})),
       nested("mobileOriginatedCall", 50000), false, "elements nest deeper than 256 levels"},
      {"a FIFO as the edited document", "FIFO", "", false, "is no regular file"},
      {"a FIFO as a split file",
       toDecodedXml(
           group("DataInterChange", {group("transferBatch", {group("callEventDetails", {})})})),
       "FIFO", false, "not a regular file"},
      {"a FIFO as the decode list", toDecodedXml(notificationFixture()), "", true,
       "is no regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws;
    ws.decodeList("TAP", c.split.empty() ? std::vector<int>{} : std::vector<int>{1});
    const std::string edited = (ws.src / (std::string(kTo) + ".xml")).string();
    if (c.edited == "FIFO") ASSERT_EQ(::mkfifo(edited.c_str(), 0600), 0);
    else ws.edited(c.edited);
    const std::string split = (ws.src / splitName).string();
    if (c.split == "FIFO") ASSERT_EQ(::mkfifo(split.c_str(), 0600), 0);
    else if (!c.split.empty()) writeFile(split, c.split);
    if (c.fifoList) {
      fs::remove(ws.tmp / "decode_7.xml");
      ASSERT_EQ(::mkfifo((ws.tmp / "decode_7.xml").c_str(), 0600), 0);
    }
    std::string console;
    EXPECT_EQ(ws.run("TAP", &console), 71) << console.substr(0, 2000);
    EXPECT_NE(console.find(c.mentions), std::string::npos) << console.substr(0, 2000);
    EXPECT_NE(console.find(" not encoded: "), std::string::npos) << console.substr(0, 2000);
    EXPECT_TRUE(fs::is_empty(ws.out));
    for (const auto& e : fs::directory_iterator(ws.src))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

// Call events written into the document itself (not into split files) would
// be dropped by the merge: refused.
TEST(EncodeRun, EventsInTheDocumentItselfAreRefused) {
  Workspace ws;
  ws.decodeList("TAP");
  ws.edited(toDecodedXml(group(
      "DataInterChange",
      {group("transferBatch",
             {group("callEventDetails",
                    {group("mobileOriginatedCall", {}, {{"callType", "MOC"}, {"totalCount", "1"}}),
                     group("mobileOriginatedCall", {group("basicCallInformation", {})})})})})));
  std::string console;
  EXPECT_EQ(ws.run("TAP", &console), 71) << console;
  EXPECT_NE(console.find("element DataInterChange/transferBatch/callEventDetails/"
                         "mobileOriginatedCall[2]: a call event in the document itself"),
            std::string::npos)
      << console;
  EXPECT_TRUE(fs::is_empty(ws.out));
}

// A RAP decode leaves each severe return's call event emptied in the document
// and keeps it in a split file: the encoding puts it back.
TEST(EncodeRun, RapSplitEventsAreMergedBack) {
  Workspace ws;
  ws.decodeList("RAP", {1});
  auto moc = [](bool full) {
    std::vector<Node> parts;
    if (full)
      parts.push_back(group("basicCallInformation", {integer("totalCallEventDuration", "60")}));
    return group("mobileOriginatedCall", parts, {{"ced", "1"}, {"tapFileSequenceNumber", "00010"}});
  };
  auto rap = [&](bool full, Node details) {
    Node severe = group("severeReturn", {text("fileSequenceNumber", "00010"),
                                         group("callEventDetail", {moc(full)}), details});
    return group(
        "RapDataInterChange",
        {group("returnBatch",
               {group("rapBatchControlInfoRap",
                      {text("sender", "FRAF2"), text("recipient", "DEUD1"),
                       text("rapFileSequenceNumber", "00001"),
                       dateTimeLong("rapFileCreationTimeStamp", "20240105120000", "+0100"),
                       dateTimeLong("rapFileAvailableTimeStamp", "20240105120000", "+0100"),
                       integer("rapSpecificationVersionNumber", "1"),
                       integer("rapReleaseVersionNumber", "5")}),
                list("returnDetails", {severe}),
                group("rapAuditControlInfo", {integer("totalSevereReturnValue", "0"),
                                              integer("returnDetailsCount", "1")})})});
  };
  Node noDetails = list("errorDetail", {});
  ws.edited(toDecodedXml(rap(false, noDetails)));
  writeFile((ws.src / (std::string(kFrom) + "_ced_split_1.xml")).string(),
            toDecodedXml(group("callEventDetails", {moc(true)}, {{"dummy", "N"}})));
  std::string console;
  ASSERT_EQ(ws.run("RAP", &console), 0) << console;
  EXPECT_EQ(hex(readFile(ws.output().string())),
            hex(derFromXer(toXer(rap(true, list("errorDetail", {}))), "RapDataInterChange")));
  EXPECT_EQ(ws.result(), "encoded");
  // The working copy holds the event and the rebuilt (empty) details.
  std::string working = readFile((ws.src / (std::string(kTo) + "_tmp.xml")).string());
  EXPECT_NE(working.find("<totalCallEventDuration>60</totalCallEventDuration>"), std::string::npos);
  EXPECT_NE(working.find("<errorDetail count=\"0\""), std::string::npos) << working;
}

// A return batch is encoded a batch of returns at a time (its events joined
// back by "ced" from the split files, the error details rebuilt from their
// flags) with the outputs of the whole-document way, which a document of
// another form (here, with a comment) takes: the same DER, console and
// working copy but for the comment, whatever line ends the document has.
TEST(EncodeRun, RapReturnsEncodedPiecewiseAsWhole) {
  Workspace ws;
  ws.decodeList("RAP", {3, 2});
  auto moc = [](int ced, bool full) {
    std::vector<Node> parts;
    if (full)
      parts.push_back(group("basicCallInformation",
                            {integer("totalCallEventDuration", std::to_string(60 + ced))}));
    return group("mobileOriginatedCall", parts,
                 {{"ced", std::to_string(ced)}, {"seCount", "1"}, {"fe20", "Y"}});
  };
  auto severe = [&](int ced) {
    return group("severeReturn",
                 {text("fileSequenceNumber", "00010"), group("callEventDetail", {moc(ced, false)}),
                  list("errorDetail", {})});
  };
  Node rap =
      group("RapDataInterChange",
            {group("returnBatch",
                   {group("rapBatchControlInfoRap",
                          {text("sender", "FRAF2"), text("recipient", "DEUD1"),
                           text("rapFileSequenceNumber", "00001"),
                           dateTimeLong("rapFileCreationTimeStamp", "20240105120000", "+0100"),
                           dateTimeLong("rapFileAvailableTimeStamp", "20240105120000", "+0100"),
                           integer("rapSpecificationVersionNumber", "1"),
                           integer("rapReleaseVersionNumber", "5")}),
                    list("returnDetails", {severe(1), severe(3), severe(4)}),
                    group("rapAuditControlInfo", {integer("totalSevereReturnValue", "0"),
                                                  integer("returnDetailsCount", "3")})})});
  // As the tools print them: no declaration.
  auto printed = [](const Node& node) {
    const std::string xml = toDecodedXml(node);
    const size_t declarationEnd = xml.compare(0, 5, "<?xml") == 0 ? xml.find("?>") + 2 : 0;
    return xml.substr(xml.find('<', declarationEnd));
  };
  const std::vector<std::vector<int>> splitEvents = {{1, 2, 3}, {4, 5}};
  for (size_t i = 0; i < splitEvents.size(); ++i) {
    std::vector<Node> events;
    for (int ced : splitEvents[i]) events.push_back(moc(ced, true));
    writeFile(
        (ws.src / (std::string(kFrom) + "_ced_split_" + std::to_string(i + 1) + ".xml")).string(),
        printed(group("callEventDetails", events, {{"dummy", "N"}})));
  }
  const fs::path workingCopy = ws.src / (std::string(kTo) + "_tmp.xml");
  struct Outputs {
    std::string der, console, working;
  };
  auto encode = [&](const std::string& document) {
    fs::remove(ws.output());
    ws.edited(document);
    Outputs o;
    EXPECT_EQ(ws.run("RAP", &o.console), 0) << o.console;
    o.der = hex(readFile(ws.output().string()));
    o.working = readFile(workingCopy.string());
    return o;
  };
  // The piecewise way reads the edited document as it stands, the whole way
  // a copy with its line ends made CR LF: both end up with the same lines.
  for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(hex(lineEnd));
    std::string document;
    for (char c : printed(rap)) c == '\n' ? document += lineEnd : document += c;
    const Outputs piecewise = encode(document);
    const Outputs whole = encode("<!-- whole -->" + lineEnd + document);
    EXPECT_EQ(piecewise.der, whole.der);
    EXPECT_EQ(piecewise.console, whole.console);
    EXPECT_EQ("<!-- whole -->\n" + piecewise.working, whole.working);
    for (const char* joined : {"<totalCallEventDuration>61<", "<totalCallEventDuration>63<",
                               "<totalCallEventDuration>64<", "<errorCode>20</errorCode>"})
      EXPECT_NE(piecewise.working.find(joined), std::string::npos) << joined;
    EXPECT_EQ(ws.result(), "encoded");
  }
}

// The call events encoded must be those the file counts: a split entry
// missing from the decode list, named twice, or a document without its
// call-event list is refused, with the count that disagrees; the counts
// agreeing, the file is encoded.
TEST(EncodeRun, EventsThatDisagreeWithTheFilesCountsAreRefused) {
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    std::string entryCount;  // the entry's "cedCount"; "" none
    std::vector<int> splitIds;
    bool withList;
    std::string listCount;  // the document's list "cedCount"; "" none
    const char* mentions;   // nullptr: encoded
  };
  const Case cases[] = {
      {"counts agree", "3", {1, 2}, true, "3", nullptr},
      {"no counts at all", "", {1, 2}, true, "", nullptr},
      {"a split entry missing",
       "3",
       {1},
       true,
       "3",
       "the split files hold 2 call events, but the decode list's entry counts 3 (cedCount)"},
      {"a split entry twice",
       "3",
       {1, 2, 2},
       true,
       "3",
       "split entry 3 of the decode list names split file \"2\""},
      {"no split entry",
       "3",
       {},
       true,
       "3",
       "the split files hold 0 call events, but the decode list's entry counts 3 (cedCount)"},
      {"the document's list disagrees",
       "",
       {1, 2},
       true,
       "5",
       "the split files hold 3 call events, but the document's callEventDetails counts 5 "
       "(cedCount)"},
      {"the document without its call-event list",
       "3",
       {1, 2},
       false,
       "",
       "the decode list's entry counts 3 call events (cedCount), but the document has no "
       "callEventDetails list to hold them"},
  };
  auto event = [](const char* stamp) {
    return group(
        "mobileOriginatedCall",
        {group("basicCallInformation", {dateTime("callEventStartTimeStamp", stamp, "0")})});
  };
  const std::vector<std::vector<Node>> splitEvents = {
      {event("20240101000001"), event("20240101000002")}, {event("20240101000003")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws;
    std::string entries;
    for (int id : c.splitIds) entries += "<splitfile id=\"" + std::to_string(id) + "\"/>";
    writeFile(
        (ws.tmp / "decode_7.xml").string(),
        std::string("<fileList createdby=\"qv12r15\"><mainfile result=\"decoded\" fromName=\"") +
            kFrom + "\" toName=\"" + kTo + "\" fileid=\"7\" InputTD=\"TAP\" outputTD=\"TAP\"" +
            (c.entryCount.empty() ? "" : " cedCount=\"" + c.entryCount + "\"") + ">" + entries +
            "</mainfile></fileList>");
    std::vector<Node> batch = {group("batchControlInfo", {text("sender", "AAAAA")})};
    if (c.withList)
      batch.push_back(
          group("callEventDetails", {},
                c.listCount.empty() ? Attributes{} : Attributes{{"cedCount", c.listCount}}));
    ws.edited(toDecodedXml(group("DataInterChange", {group("transferBatch", batch)})));
    for (size_t s = 0; s < splitEvents.size(); ++s)
      writeFile(
          (ws.src / (std::string(kFrom) + "_ced_split_" + std::to_string(s + 1) + ".xml")).string(),
          toDecodedXml(group("callEventDetails", splitEvents[s], {{"dummy", "N"}})));
    std::string console;
    const int rc = ws.run("TAP", &console);
    if (!c.mentions) {
      EXPECT_EQ(rc, 0) << console;
      EXPECT_EQ(ws.result(), "encoded");
      continue;
    }
    EXPECT_EQ(rc, 71) << console;
    EXPECT_NE(console.find(c.mentions), std::string::npos) << console;
    EXPECT_EQ(ws.result(), "refused");
    EXPECT_TRUE(fs::is_empty(ws.out));
  }
}

// A severe return whose call event no split file brings back would be
// written with the emptied event the decode left: refused, naming it.
TEST(EncodeRun, RapEventMissingFromTheSplitFilesIsRefused) {
  Workspace ws;
  ws.decodeList("RAP", {});
  Node event =
      group("mobileOriginatedCall", {}, {{"ced", "1"}, {"tapFileSequenceNumber", "00010"}});
  Node severe = group("severeReturn", {text("fileSequenceNumber", "00010"),
                                       group("callEventDetail", {event}), list("errorDetail", {})});
  ws.edited(toDecodedXml(
      group("RapDataInterChange",
            {group("returnBatch",
                   {group("rapBatchControlInfoRap",
                          {text("sender", "FRAF2"), text("recipient", "DEUD1"),
                           text("rapFileSequenceNumber", "00001"),
                           dateTimeLong("rapFileCreationTimeStamp", "20240105120000", "+0100"),
                           dateTimeLong("rapFileAvailableTimeStamp", "20240105120000", "+0100"),
                           integer("rapSpecificationVersionNumber", "1"),
                           integer("rapReleaseVersionNumber", "5")}),
                    list("returnDetails", {severe}),
                    group("rapAuditControlInfo", {integer("totalSevereReturnValue", "0"),
                                                  integer("returnDetailsCount", "1")})})})));
  std::string console;
  EXPECT_EQ(ws.run("RAP", &console), 71) << console;
  EXPECT_NE(console.find(
                "callEventDetail/mobileOriginatedCall: the call event \"1\" of this return is in "
                "none of the split files"),
            std::string::npos)
      << console;
  EXPECT_TRUE(fs::is_empty(ws.out));
}

// A return's call event comes back from the split file the decode wrote for
// this file: one written for another file (its root names that file) is
// refused, saying so, whether the returns are encoded a batch at a time or
// the document whole (here, with a comment).
TEST(EncodeRun, RapSplitFileOfAnotherFileIsRefused) {
  Node event = group("mobileOriginatedCall",
                     {group("basicCallInformation", {integer("totalCallEventDuration", "60")})},
                     {{"ced", "1"}, {"tapFileSequenceNumber", "00010"}});
  Node emptied =
      group("mobileOriginatedCall", {}, {{"ced", "1"}, {"tapFileSequenceNumber", "00010"}});
  Node severe =
      group("severeReturn", {text("fileSequenceNumber", "00010"),
                             group("callEventDetail", {emptied}), list("errorDetail", {})});
  const std::string document = toDecodedXml(
      group("RapDataInterChange",
            {group("returnBatch",
                   {group("rapBatchControlInfoRap",
                          {text("sender", "FRAF2"), text("recipient", "DEUD1"),
                           text("rapFileSequenceNumber", "00001"),
                           dateTimeLong("rapFileCreationTimeStamp", "20240105120000", "+0100"),
                           dateTimeLong("rapFileAvailableTimeStamp", "20240105120000", "+0100"),
                           integer("rapSpecificationVersionNumber", "1"),
                           integer("rapReleaseVersionNumber", "5")}),
                    list("returnDetails", {severe}),
                    group("rapAuditControlInfo", {integer("totalSevereReturnValue", "0"),
                                                  integer("returnDetailsCount", "1")})})}));
  for (const std::string& edited : {document, "<!-- whole -->\n" + document}) {
    SCOPED_TRACE(edited.substr(0, 14));
    Workspace ws;
    ws.decodeList("RAP", {1});
    ws.edited(edited);
    writeFile((ws.src / (std::string(kFrom) + "_ced_split_1.xml")).string(),
              toDecodedXml(group("callEventDetails", {event},
                                 {{"dummy", "N"}, {"fromName", "RCDEUD1FRAF200043"}})));
    std::string console;
    EXPECT_EQ(ws.run("RAP", &console), 71) << console;
    EXPECT_NE(console.find("(split entry 1) was written for the file \"RCDEUD1FRAF200043\", not "
                           "for \"CDDEUD1FRAF200042\""),
              std::string::npos)
        << console;
    EXPECT_EQ(ws.result(), "refused");
    EXPECT_TRUE(fs::is_empty(ws.out));
  }
}
