// The core's seams for a release of one root type, NRTRDE: its dump step
// decodes every file as Nrtrde and has no fallback, its root pass gets the
// whole document inside the error packets, the core's split decoding runs by
// its kinds and counts, and the encode run takes kind 3 with its split files.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <tinyxml2.h>

#include <filesystem>

#include "codec/core/decode_run.hpp"
#include "codec/core/encode_run.hpp"
#include "codec/core/entry.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xer_dump.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tests/decode_fixtures.hpp"

using namespace qv::codec;
using namespace qv::codec::fixtures;
using tinyxml2::XMLElement;

namespace {

// The name carries the same AAAAA and BBBBB that nrtrdeXer writes as sender and recipient.
const char* kName = "NRAAAAABBBBB0000001";

// The index becomes the call duration, so no two events of one file are the same.
std::string event(const char* kind, int i) {
  return "<" + std::string(kind) + "><imsi>26 20 11 23 45 67 89 F0</imsi><callEventDuration>" +
         std::to_string(i) + "</callEventDuration></" + kind + ">";
}

// Builds the XER text of a whole file. The kinds rotate by i % 3, so a count divisible by three
// gives equal shares: 1500 events are 500 of each kind. callEventsCount always matches the events
// written.
std::string nrtrdeXer(int events) {
  std::string list;
  const char* kinds[] = {"moc", "mtc", "gprs"};
  for (int i = 0; i < events; ++i) list += event(kinds[i % 3], i);
  return "<Nrtrde><specificationVersionNumber>2</specificationVersionNumber>"
         "<releaseVersionNumber>1</releaseVersionNumber><sender>" +
         hex("AAAAA") + "</sender><recipient>" + hex("BBBBB") + "</recipient><callEvents>" + list +
         "</callEvents><callEventsCount>" + std::to_string(events) + "</callEventsCount></Nrtrde>";
}

// An NRTRDE release of the tests: the core's split decoding by three kinds,
// a root pass that records what it met.
class NrtrdeRelease : public ReleaseDecoder {
 public:
  // The base keeps the run state that the methods below reach as rs_, so that state must outlive
  // the release.
  explicit NrtrdeRelease(RunState& rs) : ReleaseDecoder(rs) {}
  std::vector<std::string> calls;

  bool decodesNrtrdeRoot() const override { return true; }
  int decodeNRTRDE(int, int, int, dom::Element* root, XMLElement* entry) override {
    calls.push_back(std::string("root ") + root->Name());
    // With validation on, "packets" is recorded only if the error record list already exists when
    // the root pass starts. With validation off, the list is not looked at.
    calls.push_back(rs_.gERRRecordList || !rs_.gToValidate ? "packets" : "no packets");
    dom::Element* list = root->FirstChildElement("callEvents");
    // A document without callEvents gets an empty one, so the split decoding below has a list
    // element to work on.
    if (!list) list = root->InsertNewChildElement("callEvents");
    decodeCallEventDetailList(rs_, *this, -1, -1, 0, list, entry);
    return 0;
  }
  // The other root passes do nothing and leave no trace in calls, so a test that compares calls
  // sees only the NRTRDE pass.
  int decodeTransferBatch(int, int, int, dom::Element*, XMLElement*) override { return 0; }
  int decodeNotification(int, int, int, dom::Element*) override { return 0; }
  int decodeReturnBatch(int, int, int, dom::Element*, XMLElement*) override { return 0; }
  int decodeAcknowledgement(int, int, int, dom::Element*) override { return 0; }

  std::span<const EventKind> eventKinds() const override {
    // The table is static because the span returned only points at it. decodeCallEvent indexes the
    // same table by kind, so the order of the rows matters.
    static const EventKind kKinds[] = {{"moc", "MOC", &SplitTotals::moc, true},
                                       {"mtc", "MTC", &SplitTotals::mtc, true},
                                       {"gprs", "GPRS", &SplitTotals::gprs, false}};
    return kKinds;
  }
  std::span<const SplitCounter> splitCounters() const override {
    // These names become count attributes on a split file's root. A kind that is not listed gets
    // none, which the first test checks with sseCount.
    static const SplitCounter kCounters[] = {{"mocCount", &SplitTotals::moc},
                                             {"mtcCount", &SplitTotals::mtc},
                                             {"gprsCount", &SplitTotals::gprs}};
    return kCounters;
  }
  std::span<const SummaryKind> summaryKinds() const override {
    static const SummaryKind kSummary[] = {{"moc", "MOC", nullptr, &SplitTotals::moc},
                                           {"mtc", "MTC", nullptr, &SplitTotals::mtc},
                                           {"gprs", "GPRS", nullptr, &SplitTotals::gprs}};
    return kSummary;
  }
  bool decodesSplitVersion(const std::string&) const override { return true; }
  // Marks the event with its kind's call type, which lets a test see in the split file that this
  // hook ran and with which kind.
  void decodeCallEvent(std::size_t kind, int, int, int, dom::Element* event) override {
    event->SetAttribute("decodedAs", eventKinds()[kind].callType);
  }
};

// An encoder of one root type that counts what the run hands it.
class NrtrdeEncoder : public ReleaseEncoder {
 public:
  // The argument is ignored: the answer is NRTRDE_FILE even when the command line says TAP.
  int encodedKind(int) const override { return NRTRDE_FILE; }
  bool encodesKind(int kind) const override { return kind == NRTRDE_FILE; }
  void fill(RunState&, dom::Element& root, int kind, EventSlices* slices) override {
    rootName = root.Value();
    this->kind = kind;
    // Without slices the count stays as it was. With them, every child of each split root counts
    // as one event; the sum runs on over repeated calls, as nothing here resets it.
    if (slices)
      slices->forEach([this](dom::Element& split) {
        for (dom::Element* e = split.FirstChildElement(); e; e = e->NextSiblingElement()) ++events;
      });
  }
  // Three fixed octets stand for the encoded file, so a test can tell that the output came through
  // this sink.
  void encode(const ByteSink& sink) override { sink("DER", 3); }
  std::string rootName;
  int kind = 0;
  int events = 0;
};

// One tool run in folders of its own. The order of the members matters: the paths build on root
// and data, and decoder is bound to rs, which must be constructed before it.
struct NrtrdeRun {
  std::string root = freshFolder("nrtrde_seams");
  std::string data = root + "/data", tmp = data + "/tmp/1", src = root + "/src",
              dst = root + "/dst", out = root + "/out";
  RunState rs;
  NrtrdeRelease decoder{rs};
  NrtrdeEncoder encoder;
  std::unique_ptr<BerDumper> dumper = makeBerDumper();
  std::string console;
  NrtrdeRun() {
    for (const auto& f : {tmp, src, dst, out}) std::filesystem::create_directories(f);
  }
  // FROMTD is "TAP" on purpose: the one root type decides, not the command line.
  int operator()(const char* action, const std::string& spath, const std::string& dpath) {
    // The state is assigned afresh, not replaced by a new object, because decoder refers to this
    // one. What decoder and encoder have recorded is kept from one run to the next.
    rs = RunState{};
    const std::vector<std::string> args = {"qvnrtrde21",
                                           std::string("FROMFILE=") + kName,
                                           std::string("TOFILE=") + kName,
                                           "FILEID=1",
                                           "FROMTD=TAP",
                                           "TOTD=TAP",
                                           "FROMVERSION=21",
                                           "SPATH=" + spath,
                                           "DPATH=" + dpath,
                                           "INSTANCE=1",
                                           "DATAPATH=" + data,
                                           action};
    ToolRuns runs{[this](RunState& r) { decodeFiles(r, *dumper, decoder); },
                  [this](RunState& r) { encodeFiles(r, encoder); }, "qvnrtrde21"};
    testing::internal::CaptureStdout();
    int code = 0;
    std::string message;
    // A run that ends early throws ToolExit with its code, while a normal return leaves 0.
    // Catching it here also makes sure that the capture of stdout is ended below.
    try {
      startExecution(rs, args, message, runs);
    } catch (const ToolExit& e) {
      code = e.code;
    }
    // Text still in the stdio buffer has to be flushed before the capture is read, or it could be
    // missing from console.
    std::fflush(stdout);
    console = testing::internal::GetCapturedStdout();
    return code;
  }
};

// 1500 events are enough for two split files: the first takes 1000, the second the other 500.
TEST(NrtrdeSeams, DecodeRunsTheReleasesRootPassAndSplitDecoding) {
  NrtrdeRun run;
  const std::string der = xerToDer(nrtrdeXer(1500), "Nrtrde");
  ASSERT_FALSE(der.empty());
  writeFile(run.src + "/" + kName, der);
  ASSERT_EQ(run("-D", run.src, run.dst), 0) << run.console;
  // Exactly one root pass, on Nrtrde, although the command line said FROMTD=TAP.
  EXPECT_EQ(run.decoder.calls, (std::vector<std::string>{"root Nrtrde", "packets"}));
  for (const char* suffix : {".xml", "_ERR.xml", "_ERRCOUNT.xml", "_ced_split_1.xml",
                             "_ced_split_2.xml", "_CED_1.xml", "_CED_2.xml"})
    EXPECT_TRUE(std::filesystem::exists(run.dst + "/" + kName + suffix)) << suffix;

  tinyxml2::XMLDocument decoded;
  ASSERT_EQ(decoded.LoadFile((run.dst + "/" + kName + ".xml").c_str()), tinyxml2::XML_SUCCESS);
  XMLElement* list = decoded.RootElement()->FirstChildElement("callEvents");
  ASSERT_NE(list, nullptr);
  // The main document keeps a summary element per kind with its total, while the events themselves
  // stand in the split files.
  EXPECT_STREQ(list->FirstChildElement("moc")->Attribute("totalCount"), "500");
  EXPECT_STREQ(list->FirstChildElement("gprs")->Attribute("totalCount"), "500");
  EXPECT_STREQ(list->Attribute("cedCount"), "1500");

  tinyxml2::XMLDocument split;
  ASSERT_EQ(split.LoadFile((run.dst + "/" + kName + "_ced_split_2.xml").c_str()),
            tinyxml2::XML_SUCCESS);
  XMLElement* splitRoot = split.RootElement();
  EXPECT_STREQ(splitRoot->Name(), "callEvents");
  EXPECT_STREQ(splitRoot->Attribute("cedCount"), "500");
  // The second split file holds events 1000 to 1499. Those with i % 3 == 0 run from 1002 to 1497,
  // which makes 166.
  EXPECT_STREQ(splitRoot->Attribute("mocCount"), "166");
  EXPECT_EQ(splitRoot->Attribute("sseCount"), nullptr);  // not a count of this release
  // Event 1000 comes first here, and 1000 % 3 is 1, the place of mtc in the list of kinds.
  EXPECT_STREQ(splitRoot->FirstChildElement()->Attribute("decodedAs"), "MTC");
}

TEST(NrtrdeSeams, AFileThatIsNoNrtrdeLeavesNoDecodedDocument) {
  NrtrdeRun run;
  // Well-formed BER, a SEQUENCE holding one INTEGER, so the decode fails on the type and not on a
  // broken encoding.
  writeFile(run.src + "/" + kName, std::string("\x30\x03\x02\x01\x05", 5));
  EXPECT_EQ(run("-D", run.src, run.dst), EXIT_SOFTWARE);
  EXPECT_NE(run.console.find("FAILED "), std::string::npos) << run.console;
  // The dump step fails before the root pass is reached, and neither the decoded document nor the
  // .hex.xml file may remain.
  EXPECT_TRUE(run.decoder.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(run.dst + "/" + kName + ".xml"));
  EXPECT_FALSE(std::filesystem::exists(run.dst + "/" + kName + ".hex.xml"));
}

TEST(NrtrdeSeams, EncodeTakesKindThreeWithItsSplitFiles) {
  NrtrdeRun run;
  writeFile(run.src + "/" + kName, xerToDer(nrtrdeXer(1200), "Nrtrde"));
  // The decode has to come first: the encode run reads the main document and split files it leaves
  // in dst.
  ASSERT_EQ(run("-D", run.src, run.dst), 0) << run.console;
  ASSERT_EQ(run("-E", run.dst, run.out), 0) << run.console;
  EXPECT_EQ(run.encoder.rootName, "Nrtrde");
  EXPECT_EQ(run.encoder.kind, NRTRDE_FILE);
  // 1200 events fill more than one split file, so the full count shows that the encoder was handed
  // the events of all of them.
  EXPECT_EQ(run.encoder.events, 1200);
  EXPECT_EQ(readFile(run.out + "/" + kName), "DER");
  EXPECT_NE(run.console.find(".....Merging CED Split files"), std::string::npos);
}

}  // namespace
