// qvconvert runs with the real codec tools on real files: the public 3.12
// sample into 3.11, 3.12 into 3.12 keeping every kind of call event, and
// generated 3.10 and 3.12 files into each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "converter/tests/run_fixture.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace qv::conv::test {
namespace {

using testfiles::readFile;

const std::string kSample = std::string(QV_SAMPLES_DIR) + "/tap_3_12_valid.ber";
const std::string kGenerator310 = std::string(QV_BUILD_DIR) + "/bench/qv_bench_gen_tap310";
const std::string kGenerator49 = std::string(QV_BUILD_DIR) + "/bench/qv_bench_gen_tap49";
const std::string kGenerator123 = std::string(QV_BUILD_DIR) + "/bench/qv_bench_gen_tap123";
const std::string kAsn1Conv123 = std::string(QV_BUILD_DIR) + "/codec/asn1/qv_asn1conv_tap123";

// What a tool without its release layer says.
bool noReleaseLayer(const std::string& console) {
  return console.find("of this release is not available") != std::string::npos;
}

void dropAttributes(tinyxml2::XMLElement& e, std::initializer_list<const char*> names) {
  for (const char* name : names) e.DeleteAttribute(name);
  for (tinyxml2::XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement())
    dropAttributes(*c, names);
}

// Every call event of a decoded file's split files, in order, printed without
// the numbers that a renumbering or a new split changes.
std::vector<std::string> callEvents(const std::string& folder, const std::string& name) {
  std::vector<std::string> events;
  for (int n = 1; fs::exists(folder + "/" + name + "_ced_split_" + std::to_string(n) + ".xml");
       ++n) {
    auto doc =
        parseLibraryXml(readFile(folder + "/" + name + "_ced_split_" + std::to_string(n) + ".xml"));
    for (tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
      dropAttributes(*e, {"absidx", "ced", "splitid"});
      events.push_back(compact(*e));
    }
  }
  return events;
}

// The decoded document without its numbering and without the parts named
// (paths below "transferBatch"). The file name's checks (fe100 on the header
// items) and the counts of their errors are left out too: the files compared
// have other names.
std::string documentWithout(const std::string& path, std::initializer_list<std::string> parts) {
  auto doc = parseLibraryXml(readFile(path));
  for (const std::string& part : parts) {
    tinyxml2::XMLElement* parent = doc->RootElement()->FirstChildElement("transferBatch");
    std::string rest = part;
    for (size_t slash; parent && (slash = rest.find('/')) != std::string::npos;
         rest = rest.substr(slash + 1))
      parent = parent->FirstChildElement(rest.substr(0, slash).c_str());
    if (parent) parent->DeleteChild(parent->FirstChildElement(rest.c_str()));
  }
  dropAttributes(*doc->RootElement(), {"absidx", "fe100", "feCount"});
  return compact(*doc->RootElement());
}

std::string entryAttribute(const std::string& listPath, const char* name) {
  auto list = parseLibraryXml(readFile(listPath));
  const char* value = list->RootElement()->FirstChildElement()->Attribute(name);
  return value ? value : "";
}

// The names of the call events of a split file, with their "ced" numbers.
std::vector<std::string> eventsOf(const std::string& splitPath) {
  auto doc = parseLibraryXml(readFile(splitPath));
  std::vector<std::string> events;
  for (const tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(); e;
       e = e->NextSiblingElement())
    events.push_back(std::string(e->Value()) + " " +
                     (e->Attribute("ced") ? e->Attribute("ced") : "-"));
  return events;
}

std::string releaseOf(const std::string& decodedPath) {
  auto doc = parseLibraryXml(readFile(decodedPath));
  tinyxml2::XMLElement* release = tinyxml2::XMLHandle(doc->RootElement())
                                      .FirstChildElement("transferBatch")
                                      .FirstChildElement("batchControlInfo")
                                      .FirstChildElement("releaseVersionNumber")
                                      .ToElement();
  return release && release->GetText() ? release->GetText() : "";
}

// The converter's line for the events of a kind it left out.
std::string leftOutLine(int count, const std::string& kind, const std::string& release) {
  if (count == 1)
    return "1 call event of kind " + kind + " has no counterpart in release " + release +
           " and was left out";
  return std::to_string(count) + " call events of kind " + kind +
         " have no counterpart in release " + release + " and were left out";
}

class RealToolsRun : public ConverterRunTest {
 protected:
  // A decode with the tool itself into the workspace of another instance.
  int decode(const std::string& tool, const std::string& name, const std::string& otherInstance,
             const std::string& folder = "", std::string version = "") {
    const std::string workspace = data + "/tmp/" + otherInstance;
    fs::create_directories(workspace);
    for (const char* metaval : {"metaval12.xml", "metaval11.xml", "metaval10.xml", "metaval49.xml"})
      if (fs::exists(kBuildBin + "/" + metaval))
        fs::copy_file(kBuildBin + "/" + metaval, workspace + "/" + metaval);
    // The tool decodes the call events of its own release's version only.
    if (version.empty())
      version = tool == "qv11r14"    ? "311"
                : tool == "qv10r14"  ? "310"
                : tool == "qv49r14"  ? "309"
                : tool == "qv123r14" ? "302"
                                     : "312";
    return qv::spawnWait(
        {kBuildBin + "/" + tool, "FROMFILE=" + name, "TOFILE=" + name, "FILEID=1", "FROMTD=TAP",
         "TOTD=TAP", "FROMVERSION=" + version, "TOVERSION=" + version,
         "SPATH=" + (folder.empty() ? dst : folder), "DPATH=" + workspace, "DATAPATH=" + data,
         "INSTANCE=" + otherInstance, "-D"},
        workspace + "/console.txt");
  }
};

TEST_F(RealToolsRun, PublicSampleConvertsTo311) {
  if (!fs::exists(kSample)) GTEST_SKIP() << "the public samples are not there: " << kSample;
  fs::create_symlink(kSample, src + "/tap_3_12_valid.ber");
  realTool("qv12r15", "metaval12.xml");
  fakeTool("qv11r14");
  ASSERT_EQ(convert("tap_3_12_valid.ber", "CDXLKJEWERFD31707", "312", "311"), 0);
  EXPECT_NE(console.find("\ndecode result = 0\n"), std::string::npos) << console;
  EXPECT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  EXPECT_EQ(releaseOf(ws + "/CDXLKJEWERFD31707.xml"), "11");
  EXPECT_EQ(eventsOf(ws + "/CDXLKJEWERFD31707_ced_split_1.xml"),
            (std::vector<std::string>{"mobileTerminatedCall 1", "mobileOriginatedCall 2",
                                      "gprsCall 3", "supplServiceEvent 4"}));
  auto list = parseLibraryXml(readFile(bin + "/qv11r14.encode.list"));
  const tinyxml2::XMLElement* entry = list->RootElement()->FirstChildElement();
  EXPECT_STREQ(entry->Attribute("fromName"), "CDXLKJEWERFD31707");
  EXPECT_STREQ(entry->Attribute("toVersion"), "311");
  EXPECT_STREQ(entry->Attribute("cedCount"), "4");
}

TEST_F(RealToolsRun, From312To312KeepsMobileSessionsAndMessagingEvents) {
  const std::string name = "CDAAAAABBBBB00001";
  ASSERT_EQ(qv::spawnWait({kAsn1Conv312, "-ixer", "-oder", "-p", "DataInterChange",
                           std::string(QV_CONVERTER_TEST_DATA) + "/sessions_312.xer"},
                          src + "/" + name),
            0);
  realTool("qv12r15", "metaval12.xml");
  ASSERT_EQ(convert(name, "CDAAAAABBBBB00002", "312", "312"), 0);
  EXPECT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  EXPECT_EQ(
      eventsOf(ws + "/CDAAAAABBBBB00002_ced_split_1.xml"),
      (std::vector<std::string>{"mobileOriginatedCall 1", "mobileSession 2", "messagingEvent 3"}));
  // Nothing of a consistent 3.12 file is lost or changed: the same bytes come back.
  EXPECT_EQ(readFile(dst + "/CDAAAAABBBBB00002"), readFile(src + "/" + name));
}

// A converted file's split files name the file they belong to, as a tool's
// do: the encode of a converted file refuses the split file of another
// converted file, of the same size, put in the place of its first one.
TEST_F(RealToolsRun, AConvertedFileRefusesAnotherFilesSplitFile) {
  const std::string name = "CDDEUD1FRAF100001", converted = "CDDEUD1FRAF100002",
                    otherName = "CDDEUD1FRAF100003", otherConverted = "CDDEUD1FRAF100004";
  for (const std::string& source : {name, otherName})
    ASSERT_EQ(qv::spawnWait({kGenerator, "2500", src + "/" + source}, root / "generator.txt"), 0);
  realTool("qv12r15", "metaval12.xml");
  // The other file in a workspace of its own.
  const std::string otherWs = data + "/tmp/4";
  fs::create_directories(otherWs);
  fs::copy_file(kBuildBin + "/metaval12.xml", otherWs + "/metaval12.xml");
  ASSERT_EQ(
      runConverter(replaced(allArguments(otherName, otherConverted, "312", "312"), {"INSTANCE=4"})),
      0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(convert(name, converted, "312", "312"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  fs::copy_file(otherWs + "/" + otherConverted + "_ced_split_1.xml",
                ws + "/" + converted + "_ced_split_1.xml", fs::copy_options::overwrite_existing);
  const std::vector<std::string> encode = {kBuildBin + "/qv12r15",
                                           "FROMFILE=" + converted,
                                           "TOFILE=" + converted,
                                           "FILEID=" + fileId,
                                           "FROMTD=TAP",
                                           "TOTD=TAP",
                                           "FROMVERSION=312",
                                           "TOVERSION=312",
                                           "SPATH=" + ws,
                                           "DPATH=" + dst,
                                           "DATAPATH=" + data,
                                           "INSTANCE=" + instance,
                                           "-E",
                                           "-R",
                                           "-O"};
  EXPECT_EQ(qv::spawnWait(encode, root / "encode.txt"), 71) << readFile(root / "encode.txt");
  EXPECT_NE(readFile(root / "encode.txt")
                .find("(split entry 1) was written for the file \"" + otherConverted +
                      "\", not for \"" + converted + "\""),
            std::string::npos)
      << readFile(root / "encode.txt");
}

// 3.12 to 3.11 and back through the real tools. Kept: the header, accounting,
// network and message descriptions, the audit totals, and every call event of
// a kind both releases know, item for item. Lost, as the conversion rules
// have it: the messaging events (3.11 has none; the generated file holds no
// mobile sessions), with their counts and errors in the call-event list's
// summary and their place in the audit's event count, which the encoders
// recalculate from the events that remain; and the events' numbers and split
// places (renumbered without gaps).
TEST_F(RealToolsRun, From312To311AndBackKeepsWhatBothReleasesHold) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator, "2500", src + "/" + name}, root / "generator.txt"), 0);
  realTool("qv12r15", "metaval12.xml");
  realTool("qv11r14");
  ASSERT_EQ(convert(name, "CDDEUD1FRAF100002", "312", "311"), 0);
  if (noReleaseLayer(console)) GTEST_SKIP() << "qv11r14 has no release layer in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  // The 3.11 file decodes with its own tool, with no fatal error the 3.12
  // file did not have.
  ASSERT_EQ(decode("qv11r14", "CDDEUD1FRAF100002", "2"), 0)
      << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  EXPECT_LE(std::stol(entryAttribute(data + "/tmp/2/decode_1.xml", "feCount")),
            std::stol(entryAttribute(ws + "/decode_" + fileId + ".xml", "feCount")));

  // Back to 3.12 in another workspace (this one holds the converted file
  // under the name the decode would write), and decoded again.
  fs::create_directories(data + "/tmp/4");
  ASSERT_EQ(
      runConverter(replaced(allArguments("CDDEUD1FRAF100002", "CDDEUD1FRAF100003", "311", "312"),
                            {"SPATH=" + dst, "INSTANCE=4"})),
      0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(decode("qv12r15", "CDDEUD1FRAF100003", "3"), 0)
      << readFile(data + "/tmp/3/console.txt");

  std::vector<std::string> kept = callEvents(ws, name);
  const size_t messages = std::erase_if(kept, [](const std::string& e) {
    return e.rfind("<messagingEvent", 0) == 0 || e.rfind("<mobileSession", 0) == 0;
  });
  EXPECT_GT(messages, 0u);
  EXPECT_EQ(callEvents(data + "/tmp/3", "CDDEUD1FRAF100003"), kept);
  const std::string back = data + "/tmp/3/CDDEUD1FRAF100003.xml";
  // The conversions recalculate the audit totals: the file came back with the
  // totals its decode had recalculated beside its own stated ones.
  EXPECT_EQ(
      documentWithout(back, {"callEventDetails", "auditControlInfo/callEventDetailsCount",
                             "auditControlInfo/totalCharge", "auditControlInfo/totalTaxValue"}),
      documentWithout(ws + "/" + name + ".xml",
                      {"callEventDetails", "auditControlInfo/callEventDetailsCount",
                       "auditControlInfo/totalCharge", "auditControlInfo/totalTaxValue"}));
  auto calculatedOf = [](const std::string& text, const std::string& total) {
    const size_t at = text.find("<" + total + " ");
    const size_t from = text.find("calculated=\"", at);
    if (at == std::string::npos || from == std::string::npos) return std::string("(none)");
    return text.substr(from + 12, text.find('"', from + 12) - from - 12);
  };
  for (const char* total : {"totalCharge", "totalTaxValue"}) {
    const std::string value = calculatedOf(readFile(ws + "/" + name + ".xml"), total);
    EXPECT_NE(readFile(back).find(">" + value + "</" + total + ">"), std::string::npos)
        << total << " " << value;
  }
  EXPECT_NE(readFile(back).find(">" + std::to_string(kept.size()) + "</callEventDetailsCount>"),
            std::string::npos);
  EXPECT_EQ(entryAttribute(data + "/tmp/3/decode_1.xml", "cedCount"), std::to_string(kept.size()));
}

// The kinds of the call events of a decoded file's split files, counted.
std::map<std::string, int> eventKinds(const std::string& folder, const std::string& name) {
  std::map<std::string, int> kinds;
  for (const std::string& event : callEvents(folder, name))
    ++kinds[event.substr(1, event.find_first_of(" >/") - 1)];
  return kinds;
}

// The fatal errors of a decode ("Block.item {description}"), each once.
std::set<std::string> fatalErrors(const std::string& errPath) {
  std::set<std::string> errors;
  auto doc = parseLibraryXml(readFile(errPath));
  const tinyxml2::XMLElement* rows =
      tinyxml2::XMLHandle(doc->RootElement()).FirstChildElement("ROWDATA").ToElement();
  for (const tinyxml2::XMLElement* row = rows ? rows->FirstChildElement() : nullptr; row;
       row = row->NextSiblingElement()) {
    if (std::string_view(row->Attribute("SeverityCode") ? row->Attribute("SeverityCode") : "") !=
        "fe")
      continue;
    const std::string desc = row->Attribute("ErrorDesc") ? row->Attribute("ErrorDesc") : "";
    errors.insert(std::string(row->Attribute("Parent")) + "." + row->Attribute("Field") +
                  desc.substr(std::min(desc.find('{'), desc.size())));
  }
  return errors;
}

// What the encoding tool says when its release has no encoder in this build.
bool noEncoder(const std::string& console) {
  return console.find("the encoder of this release is not available") != std::string::npos;
}

// A generated 3.10 file with every kind of call event into 3.12: the
// value-added service events have no 3.12 kind and are lost, every other
// event arrives, and the 3.12 tool decodes the result with no fatal error
// that the 3.10 file did not have. (3.12 also checks a charge detail's
// chargeable units against the call's duration, which 3.10 does not: the
// generated calls are often shorter than their units, and stay so.)
TEST_F(RealToolsRun, From310To312DecodesWithThe312Tool) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator310, "500", src + "/" + name}, root / "generator.txt"), 0);
  ASSERT_EQ(decode("qv10r14", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  std::map<std::string, int> kept = eventKinds(data + "/tmp/7", name);
  EXPECT_EQ(kept.size(), 8u) << "the generated file holds every kind of 3.10";
  EXPECT_EQ(kept.erase("valueAddedService"), 1u);
  const std::set<std::string> before = fatalErrors(data + "/tmp/7/" + name + "_ERR.xml");

  realTool("qv10r14", "metaval10.xml");
  realTool("qv12r15", "metaval12.xml");
  // The file keeps its name: 3.12 checks the sequence number in it.
  ASSERT_EQ(convert(name, name, "310", "312"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  ASSERT_EQ(decode("qv12r15", name, "2"), 0) << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  std::set<std::string> fatal = fatalErrors(data + "/tmp/2/" + name + "_ERR.xml");
  EXPECT_EQ(
      fatal.erase("ChargeDetail.chargeableUnits{Chargeable Units of a type 00 charge for item D "
                  "exceed the Total Call Event Duration.}"),
      1u);
  for (const std::string& error : fatal) EXPECT_TRUE(before.count(error)) << error;
  EXPECT_EQ(releaseOf(data + "/tmp/2/" + name + ".xml"), "12");
  EXPECT_EQ(eventKinds(data + "/tmp/2", name), kept);
  const std::string decoded = readFile(data + "/tmp/2/" + name + ".xml");
  int events = 0;
  for (const auto& [kind, count] : kept) events += count;
  EXPECT_NE(decoded.find(">" + std::to_string(events) + "</callEventDetailsCount>"),
            std::string::npos)
      << "the audit counts the events the file holds";
}

// A generated 3.12 file into 3.10: the converted document and split files
// (encoded by a stand-in for the 3.10 tool), then, where the build's 3.10
// tool has its encoder, the file it writes decoded by it again.
TEST_F(RealToolsRun, From312To310) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator, "300", src + "/" + name}, root / "generator.txt"), 0);
  realTool("qv12r15", "metaval12.xml");
  fakeTool("qv10r14");
  ASSERT_EQ(convert(name, "CDDEUD1FRAF100002", "312", "310"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  EXPECT_EQ(releaseOf(ws + "/CDDEUD1FRAF100002.xml"), "10");
  std::map<std::string, int> source = eventKinds(ws, name);
  ASSERT_GT(source.erase("messagingEvent") + source.erase("mobileSession"), 0u);
  EXPECT_EQ(eventKinds(ws, "CDDEUD1FRAF100002"), source);
  const std::string converted = readFile(ws + "/CDDEUD1FRAF100002.xml");
  EXPECT_NE(converted.find("<networkType cond=\"M\">0</networkType>"), std::string::npos);
  EXPECT_NE(converted.find("<totalChargeValueList cond=\"M\" repeat=\"Y\" count=\"1\">"),
            std::string::npos);

  // The real 3.10 tool, in a run of another workspace; the file keeps its
  // name, whose sequence number the tools check.
  fs::remove(bin + "/qv10r14");
  realTool("qv10r14");
  fs::create_directories(data + "/tmp/4");
  fs::copy_file(kBuildBin + "/metaval12.xml", data + "/tmp/4/metaval12.xml");
  ASSERT_EQ(runConverter(replaced(allArguments(name, name, "312", "310"), {"INSTANCE=4"})), 0);
  if (noEncoder(console)) GTEST_SKIP() << "qv10r14 has no encoder in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(decode("qv10r14", name, "2"), 0) << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  ASSERT_EQ(decode("qv12r15", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  const std::set<std::string> before = fatalErrors(data + "/tmp/7/" + name + "_ERR.xml");
  for (const std::string& error : fatalErrors(data + "/tmp/2/" + name + "_ERR.xml"))
    EXPECT_TRUE(before.count(error)) << error;
  EXPECT_EQ(eventKinds(data + "/tmp/2", name), source);
  // Encoded again by its own tool, the decoded 3.10 file gives the same bytes.
  const std::string again = root / "again";
  fs::create_directories(again);
  ASSERT_EQ(qv::spawnWait({kBuildBin + "/qv10r14", "FROMFILE=" + name, "TOFILE=" + name, "FILEID=1",
                           "FROMTD=TAP", "TOTD=TAP", "SPATH=" + data + "/tmp/2", "DPATH=" + again,
                           "DATAPATH=" + data, "INSTANCE=2", "-E"},
                          root / "encode.txt"),
            0)
      << readFile(root / "encode.txt");
  EXPECT_EQ(readFile(again + "/" + name), readFile(dst + "/" + name));
}

// An element without any attribute and without the descendants of the names
// given, printed compactly: two decodes compared by their content alone.
std::string bare(tinyxml2::XMLElement& e, const std::set<std::string>& lost) {
  while (const tinyxml2::XMLAttribute* a = e.FirstAttribute()) e.DeleteAttribute(a->Name());
  for (tinyxml2::XMLElement* c = e.FirstChildElement(); c;) {
    tinyxml2::XMLElement* next = c->NextSiblingElement();
    if (lost.count(c->Value())) e.DeleteChild(c);
    else bare(*c, lost);
    c = next;
  }
  return compact(e);
}

// The decoded document and its call events, by content, without what is lost.
std::vector<std::string> decodedContent(const std::string& folder, const std::string& name,
                                        const std::set<std::string>& lost) {
  auto doc = parseLibraryXml(readFile(folder + "/" + name + ".xml"));
  std::vector<std::string> content{bare(*doc->RootElement(), lost)};
  for (int n = 1; fs::exists(folder + "/" + name + "_ced_split_" + std::to_string(n) + ".xml");
       ++n) {
    auto split =
        parseLibraryXml(readFile(folder + "/" + name + "_ced_split_" + std::to_string(n) + ".xml"));
    for (tinyxml2::XMLElement* e = split->RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement())
      if (!lost.count(e->Value())) content.push_back(bare(*e, lost));
  }
  return content;
}

// The converter's list `listPath` numbers the events of its first entry
// anew without gaps across the split files, and the entry counts them all;
// `events`, unless -1, is their number.
void expectNumberedWithoutGaps(const std::string& listPath, long events) {
  auto list = parseLibraryXml(readFile(listPath));
  const tinyxml2::XMLElement* entry =
      tinyxml2::XMLHandle(list->RootElement()).FirstChildElement("mainfile").ToElement();
  ASSERT_NE(entry, nullptr);
  long next = 1;
  for (const tinyxml2::XMLElement* split = entry->FirstChildElement("splitfile"); split;
       split = split->NextSiblingElement("splitfile")) {
    EXPECT_EQ(split->IntAttribute("cedFrom"), next);
    next += split->IntAttribute("cedCount");
    EXPECT_EQ(split->IntAttribute("cedTo"), next - 1);
  }
  if (events != -1) {
    EXPECT_EQ(next - 1, events);
  }
  EXPECT_EQ(entry->IntAttribute("cedCount"), next - 1);
}

// 3.10 to 3.12 and back through the real tools gives back the 3.10 file's
// content but for what 3.12 has no place for: the value-added service events
// and definitions (with the event counts of the list and the audit), the
// network type (back as "0"), the charge details' day categories and time
// bands (back empty), the GPRS calls' controlling node type and PDP type, the
// calls' HSCSD information and value-added services used; the audit's total
// charge and tax, which the encoders recalculate from the events that remain
// (the value-added services' charges are gone); and the decoder's
// annotations, which follow the content.
TEST_F(RealToolsRun, From310To312AndBackKeepsWhat312Holds) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator310, "300", src + "/" + name}, root / "generator.txt"), 0);
  realTool("qv10r14", "metaval10.xml");
  realTool("qv12r15", "metaval12.xml");
  ASSERT_EQ(convert(name, name, "310", "312"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  fs::create_directories(data + "/tmp/4");
  fs::copy_file(kBuildBin + "/metaval12.xml", data + "/tmp/4/metaval12.xml");
  const std::string back = root / "back";
  fs::create_directories(back);
  ASSERT_EQ(runConverter(replaced(allArguments(name, name, "312", "310"),
                                  {"SPATH=" + dst, "DPATH=" + back, "INSTANCE=4"})),
            0);
  if (noEncoder(console)) GTEST_SKIP() << "qv10r14 has no encoder in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(decode("qv10r14", name, "2", back), 0) << readFile(data + "/tmp/2/console.txt");
  ASSERT_EQ(decode("qv10r14", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  const std::set<std::string> lost = {"valueAddedService",
                                      "vasInfo",
                                      "callEventDetails",
                                      "callEventDetailsCount",
                                      "networkType",
                                      "dayCategory",
                                      "timeBand",
                                      "typeOfControllingNode",
                                      "pdpType",
                                      "hSCSDInformation",
                                      "valueAddedServiceUsedList",
                                      "totalChargeValueList",
                                      "totalTaxValue"};
  const std::vector<std::string> expected = decodedContent(data + "/tmp/7", name, lost);
  const std::vector<std::string> got = decodedContent(data + "/tmp/2", name, lost);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << i;
}

TEST_F(RealToolsRun, PublicSampleConvertedTo311EncodesAndDecodes) {
  if (!fs::exists(kSample)) GTEST_SKIP() << "the public samples are not there: " << kSample;
  fs::create_symlink(kSample, src + "/tap_3_12_valid.ber");
  realTool("qv12r15", "metaval12.xml");
  realTool("qv11r14");
  ASSERT_EQ(convert("tap_3_12_valid.ber", "CDXLKJEWERFD31707", "312", "311"), 0);
  if (noReleaseLayer(console)) GTEST_SKIP() << "qv11r14 has no release layer in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(decode("qv11r14", "CDXLKJEWERFD31707", "2"), 0)
      << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(releaseOf(data + "/tmp/2/CDXLKJEWERFD31707.xml"), "11");
  EXPECT_EQ(callEvents(data + "/tmp/2", "CDXLKJEWERFD31707").size(), 4u);
  // Encoded again by its own tool, the decoded 3.11 file gives the same bytes.
  const std::string again = root / "again";
  fs::create_directories(again);
  ASSERT_EQ(qv::spawnWait(
                {kBuildBin + "/qv11r14", "FROMFILE=CDXLKJEWERFD31707", "TOFILE=CDXLKJEWERFD31707",
                 "FILEID=1", "FROMTD=TAP", "TOTD=TAP", "SPATH=" + data + "/tmp/2", "DPATH=" + again,
                 "DATAPATH=" + data, "INSTANCE=2", "-E"},
                root / "encode.txt"),
            0)
      << readFile(root / "encode.txt");
  EXPECT_EQ(readFile(again + "/CDXLKJEWERFD31707"), readFile(dst + "/CDXLKJEWERFD31707"));
}

// A generated 3.09 file with every kind of call event into 3.11: the
// value-added service events have no 3.11 kind and are lost, every other
// event arrives, and the 3.11 tool decodes the result with no fatal error
// that the 3.09 file did not have. (3.11 also checks a charge detail's
// chargeable units against the call's duration, which 3.09 does not: the
// generated calls are often shorter than their units, and stay so.)
TEST_F(RealToolsRun, From309To311DecodesWithThe311Tool) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator49, "500", src + "/" + name, "9"}, root / "generator.txt"), 0);
  ASSERT_EQ(decode("qv49r14", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  std::map<std::string, int> kept = eventKinds(data + "/tmp/7", name);
  EXPECT_EQ(kept.size(), 7u) << "the generated file holds every kind of 3.09";
  EXPECT_EQ(kept.erase("valueAddedService"), 1u);
  const std::set<std::string> before = fatalErrors(data + "/tmp/7/" + name + "_ERR.xml");

  realTool("qv49r14", "metaval49.xml");
  realTool("qv11r14", "metaval11.xml");
  ASSERT_EQ(convert(name, name, "309", "311"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  ASSERT_EQ(decode("qv11r14", name, "2"), 0) << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  std::set<std::string> fatal = fatalErrors(data + "/tmp/2/" + name + "_ERR.xml");
  fatal.erase(
      "ChargeDetail.chargeableUnits{Chargeable Units of a type 00 charge for item D "
      "exceed the Total Call Event Duration.}");
  for (const std::string& error : fatal) EXPECT_TRUE(before.count(error)) << error;
  EXPECT_EQ(releaseOf(data + "/tmp/2/" + name + ".xml"), "11");
  EXPECT_EQ(eventKinds(data + "/tmp/2", name), kept);
  int events = 0;
  for (const auto& [kind, count] : kept) events += count;
  EXPECT_NE(readFile(data + "/tmp/2/" + name + ".xml")
                .find(">" + std::to_string(events) + "</callEventDetailsCount>"),
            std::string::npos)
      << "the audit counts the events the file holds";
}

// 3.09 to 3.11 and back through the real tools gives back the 3.09 file's
// content but for what 3.11 has no place for: the value-added service events
// and definitions (with the event counts of the list and the audit), the network type (back
// as "0"), the charge details' day categories and time bands (back empty),
// the items of a call, a charge or a CAMEL service that 3.11 lacks (fraud
// monitor indicators, numbering plans and types of number, radio channels
// and speech versions, controlling node and PDP types, a GPRS subscriber's
// charging characteristics, a GPRS usage's time stamp and QoS, a CAMEL
// service's server address, call reference and modifications, a destination's
// analysis code and a location's coordinates, a service used's HSCSD
// information); the kind of a content party's identification, which going
// down follows its type code (a generated identification whose code names
// another kind comes back as the kind its code names); the audit's totals,
// which the encoders recalculate from the events that remain; and the
// decoder's annotations, which follow the content.
TEST_F(RealToolsRun, From309To311AndBackKeepsWhat311Holds) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator49, "300", src + "/" + name, "9"}, root / "generator.txt"), 0);
  realTool("qv49r14", "metaval49.xml");
  realTool("qv11r14", "metaval11.xml");
  ASSERT_EQ(convert(name, name, "309", "311"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  fs::create_directories(data + "/tmp/4");
  fs::copy_file(kBuildBin + "/metaval11.xml", data + "/tmp/4/metaval11.xml");
  const std::string back = root / "back";
  fs::create_directories(back);
  ASSERT_EQ(runConverter(replaced(allArguments(name, name, "311", "309"),
                                  {"SPATH=" + dst, "DPATH=" + back, "INSTANCE=4"})),
            0);
  if (noEncoder(console)) GTEST_SKIP() << "qv49r14 has no encoder in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(decode("qv49r14", name, "2", back), 0) << readFile(data + "/tmp/2/console.txt");
  ASSERT_EQ(decode("qv49r14", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  const std::set<std::string> lost = {"valueAddedService",
                                      "vasInfo",
                                      "callEventDetails",
                                      "callEventDetailsCount",
                                      "networkType",
                                      "dayCategory",
                                      "dayCategorySubtype",
                                      "timeBand",
                                      "fraudMonitorIndicator",
                                      "typeOfNumber",
                                      "numberingPlan",
                                      "modificationIndicator",
                                      "calledNumAnalysisCode",
                                      "radioChannelRequested",
                                      "radioChannelUsed",
                                      "speechVersionRequested",
                                      "speechVersionUsed",
                                      "typeOfControllingNode",
                                      "pdpType",
                                      "chargingCharacteristics",
                                      "gprsUsageTimeStamp",
                                      "qosRequested",
                                      "qosUsed",
                                      "camelServerAddress",
                                      "camelCallReference",
                                      "camelInitiatedCFIndicator",
                                      "camelModificationList",
                                      "longitude",
                                      "latitude",
                                      "valueAddedServiceUsedList",
                                      "hSCSDInformation",
                                      "totalChargeValueList",
                                      "totalTaxValue",
                                      "totalDiscountValue",
                                      "chargedPartyIdentification"};
  const std::vector<std::string> expected = decodedContent(data + "/tmp/7", name, lost);
  const std::vector<std::string> got = decodedContent(data + "/tmp/2", name, lost);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << i;
  // The events are numbered anew without gaps across the split files.
  expectNumberedWithoutGaps(data + "/tmp/4/convert_" + fileId + ".xml",
                            static_cast<long>(expected.size()) - 1);
}

// A generated 3.12 file into 3.04: where the build's 3.04/3.09 tool has its
// encoder, the file it writes decodes with it with no fatal error that the
// 3.12 file did not have, holds every event of a kind 3.04 knows, and encodes
// again to the same bytes.
TEST_F(RealToolsRun, From312To304DecodesAndEncodesAgain) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator, "300", src + "/" + name}, root / "generator.txt"), 0);
  realTool("qv12r15", "metaval12.xml");
  realTool("qv49r14", "metaval49.xml");
  ASSERT_EQ(convert(name, name, "312", "304"), 0);
  if (noEncoder(console)) GTEST_SKIP() << "qv49r14 has no encoder in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  EXPECT_EQ(releaseOf(ws + "/" + name + ".xml"), "4");
  ASSERT_EQ(decode("qv49r14", name, "2", dst, "304"), 0) << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  ASSERT_EQ(decode("qv12r15", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  const std::set<std::string> before = fatalErrors(data + "/tmp/7/" + name + "_ERR.xml");
  for (const std::string& error : fatalErrors(data + "/tmp/2/" + name + "_ERR.xml"))
    EXPECT_TRUE(before.count(error)) << error;
  std::map<std::string, int> kinds = eventKinds(data + "/tmp/7", name);
  for (const char* newer : {"locationService", "mobileSession", "messagingEvent"})
    kinds.erase(newer);
  EXPECT_EQ(eventKinds(data + "/tmp/2", name), kinds);
  const std::string again = root / "again";
  fs::create_directories(again);
  ASSERT_EQ(qv::spawnWait({kBuildBin + "/qv49r14", "FROMFILE=" + name, "TOFILE=" + name, "FILEID=1",
                           "FROMTD=TAP", "TOTD=TAP", "FROMVERSION=304", "TOVERSION=304",
                           "SPATH=" + data + "/tmp/2", "DPATH=" + again, "DATAPATH=" + data,
                           "INSTANCE=2", "-E"},
                          root / "encode.txt"),
            0)
      << readFile(root / "encode.txt");
  EXPECT_EQ(readFile(again + "/" + name), readFile(dst + "/" + name));
}

// A generated 3.02 file of every event kind, of 500 events, at `path`. The
// generator writes the tax rate in the four digits of 3.01; 3.02 and 3.11
// write it in seven (five decimals). No converter edits a value, so the file
// is given the width of its release first.
::testing::AssertionResult generated302(const fs::path& work, const std::string& path) {
  fs::create_directories(work);
  if (qv::spawnWait({kGenerator123, "500", work / "generated", "2"}, work / "generator.txt") != 0)
    return ::testing::AssertionFailure() << "the generator failed";
  if (qv::spawnWait({kAsn1Conv123, "-iber", "-oxer", "-p", "DataInterChange", work / "generated"},
                    work / "generated.xer") != 0)
    return ::testing::AssertionFailure() << "the converter could not print the file";
  std::string xer = readFile(work / "generated.xer");
  const std::string rate = "<taxRate>31 36 30 30</taxRate>";  // "1600", its bytes
  for (size_t at = xer.find(rate); at != std::string::npos; at = xer.find(rate, at))
    xer.replace(at, rate.size(), "<taxRate>31 36 30 30 30 30 30</taxRate>");
  testfiles::writeFile(work / "generated.xer", xer);
  if (qv::spawnWait(
          {kAsn1Conv123, "-ixer", "-oder", "-p", "DataInterChange", work / "generated.xer"},
          path) != 0)
    return ::testing::AssertionFailure() << "the converter could not encode the widened file";
  return ::testing::AssertionSuccess();
}

// A generated 3.02 file with every kind of call event into 3.11: the
// value-added service events have no 3.11 kind and are lost, every other
// event arrives, and the 3.11 tool decodes the result with no fatal error
// that the 3.02 file did not have. (3.11 also checks a charge detail's
// chargeable units against the call's duration, which 3.02 does not.)
TEST_F(RealToolsRun, From302To311DecodesWithThe311Tool) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_TRUE(generated302(root / "generate", src + "/" + name));
  ASSERT_EQ(decode("qv123r14", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  std::map<std::string, int> kept = eventKinds(data + "/tmp/7", name);
  EXPECT_EQ(kept.size(), 6u) << "the generated file holds every kind of 3.02";
  EXPECT_EQ(kept.erase("valueAddedService"), 1u);
  const std::set<std::string> before = fatalErrors(data + "/tmp/7/" + name + "_ERR.xml");

  realTool("qv123r14", "metaval49.xml");
  realTool("qv11r14", "metaval11.xml");
  ASSERT_EQ(convert(name, name, "302", "311"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  ASSERT_EQ(decode("qv11r14", name, "2"), 0) << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  std::set<std::string> fatal = fatalErrors(data + "/tmp/2/" + name + "_ERR.xml");
  fatal.erase(
      "ChargeDetail.chargeableUnits{Chargeable Units of a type 00 charge for item D "
      "exceed the Total Call Event Duration.}");
  for (const std::string& error : fatal) EXPECT_TRUE(before.count(error)) << error;
  EXPECT_EQ(releaseOf(data + "/tmp/2/" + name + ".xml"), "11");
  EXPECT_EQ(eventKinds(data + "/tmp/2", name), kept);
  int events = 0;
  for (const auto& [kind, count] : kept) events += count;
  EXPECT_NE(readFile(data + "/tmp/2/" + name + ".xml")
                .find(">" + std::to_string(events) + "</callEventDetailsCount>"),
            std::string::npos)
      << "the audit counts the events the file holds";
}

// A generated 3.12 file into 3.01: where the build's 3.01-3.03 tool has its
// encoder, the file it writes decodes with it with no fatal error that the
// 3.12 file did not have, holds every event of a kind 3.01 keeps, and
// encodes again to the same bytes.
TEST_F(RealToolsRun, From312To301DecodesAndEncodesAgain) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_EQ(qv::spawnWait({kGenerator, "300", src + "/" + name}, root / "generator.txt"), 0);
  realTool("qv12r15", "metaval12.xml");
  realTool("qv123r14", "metaval49.xml");
  ASSERT_EQ(convert(name, name, "312", "301"), 0);
  if (noEncoder(console)) GTEST_SKIP() << "qv123r14 has no encoder in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  EXPECT_EQ(releaseOf(ws + "/" + name + ".xml"), "1");
  ASSERT_EQ(decode("qv123r14", name, "2", dst, "301"), 0) << readFile(data + "/tmp/2/console.txt");
  EXPECT_EQ(entryAttribute(data + "/tmp/2/decode_1.xml", "result"), "decoded");
  ASSERT_EQ(decode("qv12r15", name, "7", src), 0) << readFile(data + "/tmp/7/console.txt");
  const std::set<std::string> before = fatalErrors(data + "/tmp/7/" + name + "_ERR.xml");
  for (const std::string& error : fatalErrors(data + "/tmp/2/" + name + "_ERR.xml"))
    EXPECT_TRUE(before.count(error)) << error;
  std::map<std::string, int> kinds = eventKinds(data + "/tmp/7", name);
  int leftOut = 0;
  for (const char* dropped :
       {"gprsCall", "contentTransaction", "locationService", "mobileSession", "messagingEvent"}) {
    // The run told how many events of each kind it left out.
    if (const int n = kinds[dropped]; n > 0) {
      EXPECT_NE(console.find("\n" + leftOutLine(n, dropped, "TAP 3.1") + "\n"), std::string::npos)
          << dropped << "\n"
          << console;
      leftOut += n;
    }
    kinds.erase(dropped);
  }
  EXPECT_GT(leftOut, 0) << "the generated file holds events 3.1 cannot";
  EXPECT_EQ(eventKinds(data + "/tmp/2", name), kinds);
  const std::string again = root / "again";
  fs::create_directories(again);
  ASSERT_EQ(qv::spawnWait({kBuildBin + "/qv123r14", "FROMFILE=" + name, "TOFILE=" + name,
                           "FILEID=1", "FROMTD=TAP", "TOTD=TAP", "FROMVERSION=301", "TOVERSION=301",
                           "SPATH=" + data + "/tmp/2", "DPATH=" + again, "DATAPATH=" + data,
                           "INSTANCE=2", "-E"},
                          root / "encode.txt"),
            0)
      << readFile(root / "encode.txt");
  EXPECT_EQ(readFile(again + "/" + name), readFile(dst + "/" + name));
}

// A generated 3.02 file into 3.11 and back: the 3.01-3.03 tool decodes the
// result to the source's decoded content but for what is lost on the way:
// the value-added service events, definitions and services used (3.11 has
// none), the network type, the charge details' day categories and time bands
// (back empty), and, going down, the GPRS calls and the call type group; the
// event count and the audit's totals follow the events that remain. The
// events are numbered anew without gaps across the split files.
TEST_F(RealToolsRun, From302To311AndBackKeepsWhat311Holds) {
  const std::string name = "CDDEUD1FRAF100001";
  ASSERT_TRUE(generated302(root / "generate", src + "/" + name));
  realTool("qv123r14", "metaval49.xml");
  realTool("qv11r14", "metaval11.xml");
  ASSERT_EQ(convert(name, name, "302", "311"), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  fs::create_directories(data + "/tmp/4");
  fs::copy_file(kBuildBin + "/metaval11.xml", data + "/tmp/4/metaval11.xml");
  const std::string back = root / "back";
  fs::create_directories(back);
  ASSERT_EQ(runConverter(replaced(allArguments(name, name, "311", "302"),
                                  {"SPATH=" + dst, "DPATH=" + back, "INSTANCE=4"})),
            0);
  if (noEncoder(console)) GTEST_SKIP() << "qv123r14 has no encoder in this build";
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;
  ASSERT_EQ(decode("qv123r14", name, "2", back, "302"), 0) << readFile(data + "/tmp/2/console.txt");
  ASSERT_EQ(decode("qv123r14", name, "7", src, "302"), 0) << readFile(data + "/tmp/7/console.txt");
  const std::set<std::string> lost = {"valueAddedService",
                                      "vasInfo",
                                      "valueAddedServiceUsedList",
                                      "callEventDetailsCount",
                                      "networkType",
                                      "dayCategory",
                                      "timeBand",
                                      "totalChargeValueList",
                                      "totalTaxValue",
                                      "gprsCall",
                                      "callType",
                                      "callTypeSubtype"};
  const std::vector<std::string> expected = decodedContent(data + "/tmp/7", name, lost);
  const std::vector<std::string> got = decodedContent(data + "/tmp/2", name, lost);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << i;
  expectNumberedWithoutGaps(data + "/tmp/4/convert_" + fileId + ".xml", -1);
}

}  // namespace
}  // namespace qv::conv::test

namespace qv::conv::test {
namespace {

// A source its release's tool refuses ends the run at once, with the tool's
// own reason; no result is written and no encode starts.
TEST_F(RealToolsRun, ASourceTheDecodingToolRefusesEndsTheRunWithItsReason) {
  struct {
    const char* what;
    std::string content;
    const char* reason;  // the tool's own line on its standard error
  } cases[] = {
      {"an empty file", "", ": Empty or broken"},
      // Its blanks read as the end-of-contents tag, which no module has.
      {"no BER", "this is not a TAP file at all\n", ": the value at byte "},
      {"a truncated batch", std::string("\x61\x84\x00\x00\x10\x00\x63\x05", 8),
       ": the ASN.1 decoder rejected the file"},
  };
  realTool("qv12r15", "metaval12.xml");
  realTool("qv11r14", "metaval11.xml");
  const std::string name = "CDDEUD1FRAF100009";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ws);
    fs::create_directories(ws);
    fs::copy_file(kBuildBin + "/metaval12.xml", ws + "/metaval12.xml");
    testfiles::writeFile(src + "/" + name, c.content);
    EXPECT_EQ(convert(name, name, "312", "311"), 71) << console;
    const std::string failure = name + " not converted into " + name + ": the decode step failed: ";
    const size_t at = console.find("\n" + failure);
    ASSERT_NE(at, std::string::npos) << console;
    const std::string reason = console.substr(at + 1 + failure.size(),
                                              console.find('\n', at + 1) - at - 1 - failure.size());
    EXPECT_EQ(reason.rfind(name + c.reason, 0), 0u) << reason;
    EXPECT_EQ(console.find("Encode result"), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(dst + "/" + name));
  }
}

}  // namespace
}  // namespace qv::conv::test
