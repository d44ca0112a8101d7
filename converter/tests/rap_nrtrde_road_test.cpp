// qvconvert from TAP 3.12 to RAP and to NRTRDE through the real tools: a
// generated file converted, the result encoded by the target's tool, decoded
// again and compared with the source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "converter/tests/run_fixture.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace qv::conv::test {
namespace {

using testfiles::readFile;
using testfiles::writeFile;

const std::string kTapName = "CDDEUD1FRAF100001";

// ---- the generated file as XER, with its call events by position ------------

// The call events of the XER text: where each begins and ends.
struct Span {
  size_t begin, end;
};

std::vector<Span> eventSpans(const std::string& xer) {
  const std::string indent = "\n                <";
  std::vector<Span> spans;
  size_t at = xer.find("<callEventDetails>");
  const size_t listEnd = xer.find("</callEventDetails>");
  while ((at = xer.find(indent, at)) != std::string::npos && at < listEnd) {
    const size_t nameBegin = at + indent.size();
    const std::string name = xer.substr(nameBegin, xer.find('>', nameBegin) - nameBegin);
    const std::string close = "\n                </" + name + ">";
    const size_t end = xer.find(close, nameBegin) + close.size();
    spans.push_back({at, end});
    at = end;
  }
  return spans;
}

// Replaces the first element of that name inside [begin, end) by `element`
// ("" removes it, with its line); answers the change in length.
long replaceElement(std::string& xer, size_t begin, size_t end, const std::string& name,
                    const std::string& element) {
  const size_t open = xer.find("<" + name + ">", begin);
  if (open == std::string::npos || open >= end) return 0;
  const std::string close = "</" + name + ">";
  const size_t stop = xer.find(close, open) + close.size();
  const size_t from = element.empty() ? xer.rfind('\n', open) : open;
  xer.replace(from, stop - from, element);
  return static_cast<long>(element.size()) - static_cast<long>(stop - from);
}

std::string generatedXer(const fs::path& root, int events) {
  const std::string ber = root / "generated.ber";
  EXPECT_EQ(qv::spawnWait({kGenerator, std::to_string(events), ber}, root / "generator.txt"), 0);
  EXPECT_EQ(qv::spawnWait({kAsn1Conv312, "-iber", "-oxer", "-p", "DataInterChange", ber},
                          root / "generated.xer"),
            0);
  return readFile(root / "generated.xer");
}

void writeBer(const fs::path& root, const std::string& xer, const std::string& path) {
  writeFile(root / "tampered.xer", xer);
  ASSERT_EQ(
      qv::spawnWait(
          {kAsn1Conv312, "-ixer", "-oder", "-p", "DataInterChange", root / "tampered.xer"}, path),
      0);
}

// ---- decoded documents ------------------------------------------------------

std::vector<tinyxml2::XMLElement*> children(tinyxml2::XMLElement* parent) {
  std::vector<tinyxml2::XMLElement*> out;
  for (tinyxml2::XMLElement* c = parent ? parent->FirstChildElement() : nullptr; c;
       c = c->NextSiblingElement())
    out.push_back(c);
  return out;
}

const char* textAt(tinyxml2::XMLElement* element, std::initializer_list<const char*> path) {
  tinyxml2::XMLHandle h(element);
  for (const char* name : path) h = h.FirstChildElement(name);
  return h.ToElement() && h.ToElement()->GetText() ? h.ToElement()->GetText() : "";
}

// The first element of that name below `element`, depth first.
tinyxml2::XMLElement* findBelow(tinyxml2::XMLElement* element, const char* name) {
  for (tinyxml2::XMLElement* c : children(element)) {
    if (std::strcmp(c->Value(), name) == 0) return c;
    if (tinyxml2::XMLElement* hit = findBelow(c, name)) return hit;
  }
  return nullptr;
}

// The text of the element reached by looking each name up below the last.
std::string textBelow(tinyxml2::XMLElement* element, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (element) element = findBelow(element, name);
  return element && element->GetText() ? element->GetText() : "";
}

std::string imsiOf(tinyxml2::XMLElement* event) {
  tinyxml2::XMLElement* imsi = findBelow(event, "imsi");
  return imsi && imsi->GetText() ? imsi->GetText() : "";
}

// The charges of type 00 of an event, added up.
long long chargesOfType00(tinyxml2::XMLElement* element) {
  long long total = 0;
  for (tinyxml2::XMLElement* c : children(element)) {
    if (std::strcmp(c->Value(), "ChargeDetail") == 0 &&
        std::string(textAt(c, {"chargeType"})) == "00")
      total += std::stoll(textAt(c, {"charge"}));
    else total += chargesOfType00(c);
  }
  return total;
}

class RapNrtrdeRoad : public ConverterRunTest {
 protected:
  int convertTo(const std::string& kind, const std::string& version, const std::string& toFile) {
    return runConverter(replaced(allArguments(kTapName, toFile, "312", version), {"TOTD=" + kind}));
  }
  // Decodes `name` from the destination folder with `tool` into a workspace
  // of another instance; answers that workspace.
  std::string decodeResult(const std::string& tool, const std::string& kind,
                           const std::string& from, const std::string& to, const std::string& name,
                           const std::string& metaval) {
    const std::string workspace = data + "/tmp/22222";
    fs::create_directories(workspace);
    fs::copy_file(kBuildBin + "/" + metaval, workspace + "/" + metaval,
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(qv::spawnWait({kBuildBin + "/" + tool, "FROMFILE=" + name, "TOFILE=" + name,
                             "FILEID=1", "FROMTD=" + kind, "TOTD=" + kind, "FROMVERSION=" + from,
                             "TOVERSION=" + to, "SPATH=" + dst, "DPATH=" + workspace,
                             "DATAPATH=" + data, "INSTANCE=22222", "-D"},
                            workspace + "/console.txt"),
              0)
        << readFile(workspace + "/console.txt");
    return workspace;
  }
  // Every call event of a decoded file's split files, in order.
  std::vector<tinyxml2::XMLElement*> splitEvents(const std::string& folder,
                                                 const std::string& name) {
    std::vector<tinyxml2::XMLElement*> events;
    for (int n = 1; fs::exists(folder + "/" + name + "_ced_split_" + std::to_string(n) + ".xml");
         ++n) {
      docs.push_back(parseLibraryXml(
          readFile(folder + "/" + name + "_ced_split_" + std::to_string(n) + ".xml")));
      for (tinyxml2::XMLElement* e : children(docs.back()->RootElement())) events.push_back(e);
    }
    return events;
  }
  std::vector<std::unique_ptr<tinyxml2::XMLDocument>> docs;
};

// A generated 3.12 file with a fatal error in its batch control information
// (no sender), a fatal one in its third call event (chargeable units beyond
// the duration), a severe one in its twelfth (no duration), and the severe
// one the generator gives its messaging event (no charged party). The
// generator's chargeable units are set to 0 so that no other event has one.
TEST_F(RapNrtrdeRoad, ReturnFileListsExactlyTheFaultyPartsAndTheirTotal) {
  std::string xer = generatedXer(root.path, 40);
  std::vector<Span> spans = eventSpans(xer);
  ASSERT_EQ(spans.size(), 40u);
  for (size_t at = 0; (at = xer.find("<chargeableUnits>", at)) != std::string::npos; ++at)
    replaceElement(xer, at, at + 1, "chargeableUnits", "<chargeableUnits>0</chargeableUnits>");
  spans = eventSpans(xer);
  replaceElement(xer, spans[11].begin, spans[11].end, "totalCallEventDuration", "");
  replaceElement(xer, spans[2].begin, spans[2].end, "chargeableUnits",
                 "<chargeableUnits>99999</chargeableUnits>");
  replaceElement(xer, 0, xer.size(), "sender", "");
  writeBer(root.path, xer, src + "/" + kTapName);

  realTool("qv12r15", "metaval12.xml");
  const std::string rapName = "RCFRAF1DEUD100001";
  writeFile(
      ws + "/" + rapName + "_rapbci.xml",
      "<rapBatchControlInfoRap cond=\"M\"><sender cond=\"M\">FRAF1</sender>"
      "<recipient cond=\"M\">DEUD1</recipient><rapFileSequenceNumber cond=\"M\">00001"
      "</rapFileSequenceNumber><rapFileCreationTimeStamp cond=\"M\"><localTimeStamp cond=\"M\">"
      "20261217070000</localTimeStamp><utcTimeOffset cond=\"M\">+0100</utcTimeOffset>"
      "</rapFileCreationTimeStamp><rapFileAvailableTimeStamp cond=\"M\"><localTimeStamp "
      "cond=\"M\">20261217070000</localTimeStamp><utcTimeOffset cond=\"M\">+0100</utcTimeOffset>"
      "</rapFileAvailableTimeStamp><specificationVersionNumber>3</specificationVersionNumber>"
      "<releaseVersionNumber>12</releaseVersionNumber><rapSpecificationVersionNumber cond=\"M\">1"
      "</rapSpecificationVersionNumber><rapReleaseVersionNumber cond=\"M\">4"
      "</rapReleaseVersionNumber><fileTypeIndicator/><roamingPartner>DEUD1</roamingPartner>"
      "</rapBatchControlInfoRap>");
  ASSERT_EQ(convertTo("RAP", "14", rapName), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  std::vector<tinyxml2::XMLElement*> sourceEvents = splitEvents(ws, kTapName);
  ASSERT_EQ(sourceEvents.size(), 40u);
  std::vector<std::string> faulty;
  long long total = 0;
  for (size_t i : {2u, 11u, 39u}) {
    faulty.push_back(std::string(sourceEvents[i]->Value()) + " " + imsiOf(sourceEvents[i]));
    total += chargesOfType00(sourceEvents[i]);
  }
  EXPECT_EQ(faulty[2].rfind("messagingEvent", 0), 0u);
  EXPECT_GT(total, 0);

  const std::string decoded = decodeResult("qv12r15", "RAP", "312", "14", rapName, "metaval12.xml");
  auto rap = parseLibraryXml(readFile(decoded + "/" + rapName + ".xml"));
  tinyxml2::XMLElement* batch = rap->RootElement()->FirstChildElement("returnBatch");
  ASSERT_NE(batch, nullptr);
  EXPECT_STREQ(textAt(batch, {"rapBatchControlInfoRap", "sender"}), "FRAF1");
  std::vector<std::string> returns;
  for (tinyxml2::XMLElement* r : children(batch->FirstChildElement("returnDetails"))) {
    std::string line = r->Value();
    for (tinyxml2::XMLElement* part : children(r))
      if (std::strcmp(part->Value(), "fileSequenceNumber") != 0 &&
          std::strcmp(part->Value(), "errorDetail") != 0)
        line += std::string(" ") + part->Value();
    returns.push_back(line);
  }
  // The generated file states totals its events do not sum to: its audit block is returned too.
  EXPECT_EQ(returns, (std::vector<std::string>{
                         "fatalReturn batchControlError auditControlInfoError",
                         "severeReturn callEventDetail", "severeReturn callEventDetail",
                         "severeReturn callEventDetail"}));
  std::vector<std::string> returned;
  for (tinyxml2::XMLElement* e : splitEvents(decoded, rapName))
    returned.push_back(std::string(e->Value()) + " " + imsiOf(e));
  EXPECT_EQ(returned, faulty);
  EXPECT_STREQ(textAt(batch, {"rapAuditControlInfo", "totalSevereReturnValue"}),
               std::to_string(total).c_str());
  EXPECT_STREQ(textAt(batch, {"rapAuditControlInfo", "returnDetailsCount"}), "4");
  EXPECT_STREQ(textAt(batch, {"returnDetails", "fatalReturn", "fileSequenceNumber"}), "00001");
}

// A generated 3.12 file into NRTRDE: its mobile-originated, mobile-terminated
// and GPRS calls come back from qvnrtrde21 with the source's IMSIs, start
// time stamps and charges, and the decoded file encodes to the same bytes.
TEST_F(RapNrtrdeRoad, NrtrdeFileCarriesTheSourceEventsAndEncodesAgainTheSame) {
  ASSERT_EQ(qv::spawnWait({kGenerator, "60", src + "/" + kTapName}, root / "generator.txt"), 0);
  realTool("qv12r15", "metaval12.xml");
  realTool("qvnrtrde21");
  const std::string nrtName = "NRDEUD1FRAF10000007";
  ASSERT_EQ(convertTo("NRT", "21", nrtName), 0);
  ASSERT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  std::vector<std::string> expected;
  std::map<std::string, std::string> kinds = {
      {"mobileOriginatedCall", "moc"}, {"mobileTerminatedCall", "mtc"}, {"gprsCall", "gprs"}};
  for (tinyxml2::XMLElement* e : splitEvents(ws, kTapName)) {
    if (!kinds.count(e->Value())) continue;
    // The charge of the event is that of its first charge detail, of type 00.
    tinyxml2::XMLElement* detail = findBelow(e, "ChargeDetail");
    const bool total = detail && std::string(textAt(detail, {"chargeType"})) == "00";
    expected.push_back(kinds[e->Value()] + " " + imsiOf(e) + " " +
                       textBelow(e, {"callEventStartTimeStamp", "localTimeStamp"}) + " " +
                       (total ? textAt(detail, {"charge"}) : ""));
  }
  ASSERT_GT(expected.size(), 30u);
  for (const char* kind : {"moc ", "mtc ", "gprs "})
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& e) {
      return e.rfind(kind, 0) == 0;
    })) << kind;

  const std::string decoded =
      decodeResult("qvnrtrde21", "NRT", "21", "21", nrtName, "metavalnr21.xml");
  std::vector<std::string> got;
  for (tinyxml2::XMLElement* e : splitEvents(decoded, nrtName))
    got.push_back(std::string(e->Value()) + " " + imsiOf(e) + " " +
                  textBelow(e, {"callEventStartTimeStamp"}) + " " + textBelow(e, {"chargeAmount"}));
  EXPECT_EQ(got, expected);
  auto document = parseLibraryXml(readFile(decoded + "/" + nrtName + ".xml"));
  EXPECT_STREQ(textAt(document->RootElement(), {"sequenceNumber"}), "0000007");
  EXPECT_STREQ(textAt(document->RootElement(), {"sender"}), "DEUD1");
  EXPECT_STREQ(textAt(document->RootElement(), {"callEventsCount"}),
               std::to_string(expected.size()).c_str());

  const std::string again = root / "again";
  fs::create_directories(again);
  ASSERT_EQ(qv::spawnWait(
                {kBuildBin + "/qvnrtrde21", "FROMFILE=" + nrtName, "TOFILE=" + nrtName, "FILEID=1",
                 "FROMTD=NRT", "TOTD=NRT", "FROMVERSION=21", "TOVERSION=21", "SPATH=" + decoded,
                 "DPATH=" + again, "DATAPATH=" + data, "INSTANCE=22222", "-E"},
                root / "encode.txt"),
            0)
      << readFile(root / "encode.txt");
  EXPECT_EQ(readFile(again + "/" + nrtName), readFile(dst + "/" + nrtName));
}

}  // namespace
}  // namespace qv::conv::test
