// qvconvert runs with the real codec tools on real files: the public 3.12
// sample into 3.11, and 3.12 into 3.12 keeping every kind of call event.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "converter/tests/run_fixture.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace qv::conv::test {
namespace {

using testfiles::readFile;

const std::string kSample = std::string(QV_SAMPLES_DIR) + "/tap_3_12_valid.ber";
const std::string kAsn1Conv312 = std::string(QV_BUILD_DIR) + "/codec/asn1/qv_asn1conv_tap312";

// The names of the call events of a split file, with their "ced" numbers.
std::vector<std::string> eventsOf(const std::string& splitPath) {
  auto doc = parseXml(readFile(splitPath));
  std::vector<std::string> events;
  for (const tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(); e;
       e = e->NextSiblingElement())
    events.push_back(std::string(e->Value()) + " " + (e->Attribute("ced") ? e->Attribute("ced") : "-"));
  return events;
}

std::string releaseOf(const std::string& decodedPath) {
  auto doc = parseXml(readFile(decodedPath));
  tinyxml2::XMLElement* release = tinyxml2::XMLHandle(doc->RootElement())
                              .FirstChildElement("transferBatch")
                              .FirstChildElement("batchControlInfo")
                              .FirstChildElement("releaseVersionNumber")
                              .ToElement();
  return release && release->GetText() ? release->GetText() : "";
}

class RealToolsRun : public ConverterRunTest {};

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
  auto list = parseXml(readFile(bin + "/qv11r14.encode.list"));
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
  EXPECT_EQ(eventsOf(ws + "/CDAAAAABBBBB00002_ced_split_1.xml"),
            (std::vector<std::string>{"mobileOriginatedCall 1", "mobileSession 2",
                                      "messagingEvent 3"}));
  // Nothing of a consistent 3.12 file is lost or changed: the same bytes come back.
  EXPECT_EQ(readFile(dst + "/CDAAAAABBBBB00002"), readFile(src + "/" + name));
}

}  // namespace
}  // namespace qv::conv::test
