/*
 * Checks how params.xml and setup.xml are read and written, by placing small documents in the
 * fixture's data folder and calling the utility routines on them. The params tests read through a
 * holder of all output values, so a test can preset a value and see whether the read replaces it.
 * Saved values are checked both in the raw file text and by reading them back. Failures show up in
 * the utilities log in the install folder for params.xml, and in an error text for setup.xml.
 */
#include <filesystem>

#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv::wb;
using qv::wb::test::readFile;
using qv::wb::test::writeFile;

namespace {

// params.xml as the main window creates it, with the general values given.
std::string params(const std::string& general) {
  // The given elements land in the TAP general parameters only. The monitor's file name starts as
  // "old", so that a rewrite of it by the read can be seen.
  return "<?xml version=\"1.0\" "
         "encoding=\"UTF-8\"?>\n<Parameters><API><monitor><filename>old</filename>"
         "</monitor><maxErrorCount>100</maxErrorCount></API><GUI><TAP><generalParameters>" +
         general + "</generalParameters><searchHistory/></TAP><RAP/><NRT/></GUI></Parameters>\n";
}

// Keeps the output arguments as members, so that they survive between calls and a value set before
// read() shows whether the routine emptied, replaced or kept it.
struct Values {
  explicit Values(Session& session) : session(session) {}
  Session& session;
  std::string ber, exportDir, tmpl, format, currency, loadDir, filter, monitor, toType;
  void read() {
    UUtils::GetGeneralParams(session, ber, exportDir, tmpl, format, currency, loadDir, filter,
                             monitor, toType);
  }
};

}  // namespace

class ConfigFiles : public qv::wb::test::FoundationTest {};

TEST_F(ConfigFiles, GeneralParamsWithDefaults) {
  writeFile(dataFolder + "/params.xml",
            params("<localCurrency>USD</localCurrency><lastLoadedFileDIR>/in</lastLoadedFileDIR>"
                   "<lastBERVers>3.12</lastBERVers><lastExportDir/><lastExportFormat/>"
                   "<lastLoadedFileFilter>*.dat</lastLoadedFileFilter><other>keep</other>"));
  // Two presets for two outcomes: "before" must give way to the stored filter, while "RAP" must
  // survive because the document has no element for it.
  Values v(session);
  v.filter = "before";
  v.toType = "RAP";
  v.read();
  EXPECT_EQ(v.ber, "3.12");
  // lastExportDir is present but empty, so the export folder falls back to lastLoadedFileDIR,
  // "/in". The empty lastExportFormat likewise becomes "BER".
  EXPECT_EQ(v.exportDir, "/in");  // the load folder
  EXPECT_EQ(v.format, "BER");
  EXPECT_EQ(v.currency, "USD");
  EXPECT_EQ(v.filter, "*.dat");
  EXPECT_EQ(v.toType, "RAP");  // no element: the value in memory stays
  EXPECT_EQ(v.monitor, session.values.workspace + "monitor.xml");
  // Reading also writes: the monitor path built from the workspace replaces "old" in the file
  // itself.
  EXPECT_NE(readFile(dataFolder + "/params.xml").find("<filename>" + v.monitor + "</filename>"),
            std::string::npos);
}

TEST_F(ConfigFiles, SavingChangesOnlyTheElementsPresent) {
  // lastExportDir and lastToFileType are left out on purpose, to show that saving fills existing
  // elements and adds no new ones.
  writeFile(dataFolder + "/params.xml",
            params("<lastExportFormat/><other>keep</other><lastBERVers/><lastLoadedFileDIR/>"));
  UUtils::SaveLastConnectionInfo(session, "3.11", "/out", "tpl", "XML", "/in", "*.x", "NRT");
  std::string text = readFile(dataFolder + "/params.xml");
  EXPECT_NE(text.find("<lastBERVers>3.11</lastBERVers>"), std::string::npos);
  EXPECT_NE(text.find("<other>keep</other>"), std::string::npos);
  EXPECT_EQ(text.find("lastToFileType"), std::string::npos);
  EXPECT_EQ(text.find("lastExportDir"), std::string::npos);
  Values v(session);
  v.toType = "TAP";
  v.read();
  EXPECT_EQ(v.format, "XML");
  // "/out" had no element to go into and was dropped, so the read falls back to the load folder
  // again.
  EXPECT_EQ(v.exportDir, "/in");
  EXPECT_EQ(v.toType, "TAP");
}

TEST_F(ConfigFiles, MissingOrIncompleteParams) {
  Values v(session);
  v.ber = "x";
  v.read();  // no file: the values stay emptied, without defaults
  EXPECT_EQ(v.ber, "");
  EXPECT_EQ(v.format, "");
  UUtils::SaveLastConnectionInfo(session, "a", "b", "c", "d", "e", "f", "g");
  EXPECT_FALSE(std::filesystem::exists(dataFolder + "/params.xml"));
  // The search is case-sensitive: the save logs under "UUTils" and the read under "UUtils", so
  // each check finds its own routine's line.
  EXPECT_NE(readFile(installFolder + "/MsgLog.txt").find("UUTils.SaveLastConnectionInfo"),
            std::string::npos);
  // Well-formed but without the GUI part: the read reports this in the log and does not throw.
  writeFile(dataFolder + "/params.xml", "<Parameters><API/></Parameters>");
  v.read();
  EXPECT_NE(readFile(installFolder + "/MsgLog.txt").find("UUtils.GetGeneralParams"),
            std::string::npos);
}

TEST_F(ConfigFiles, SetupFile) {
  std::string path = dataFolder + "/setup.xml";
  bool firstRun = false;
  std::string value, error;
  EXPECT_FALSE(UUtils::GetSeupFileValues(path, "userAPILocation", firstRun, value, error));
  EXPECT_EQ(error, path + " does not exist");
  error.clear();
  EXPECT_FALSE(UUtils::SetSetupFileValues(path, false, "userAPILocation", "Local", error));
  EXPECT_EQ(error, path + " does not exist");

  // The element's text carries the first-run flag ("Y" is true) and the named attribute carries
  // the value; one call reads or writes both.
  writeFile(path, "<setup><firstRun userAPILocation=\"Local\">Y</firstRun></setup>");
  ASSERT_TRUE(UUtils::GetSeupFileValues(path, "userAPILocation", firstRun, value, error));
  EXPECT_TRUE(firstRun);
  EXPECT_EQ(value, "Local");
  ASSERT_TRUE(UUtils::SetSetupFileValues(path, false, "userAPILocation", "Data", error));
  ASSERT_TRUE(UUtils::GetSeupFileValues(path, "userAPILocation", firstRun, value, error));
  EXPECT_FALSE(firstRun);
  EXPECT_EQ(value, "Data");
  // A missing attribute is no failure: the call succeeds and the value, "Data" until now, is
  // emptied.
  ASSERT_TRUE(UUtils::GetSeupFileValues(path, "absent", firstRun, value, error));
  EXPECT_EQ(value, "");

  // Read from the first child whatever its name; a write finds nothing to change.
  writeFile(path, "<setup><other userAPILocation=\"X\">Y</other><firstRunX/></setup>");
  ASSERT_TRUE(UUtils::GetSeupFileValues(path, "userAPILocation", firstRun, value, error));
  EXPECT_TRUE(firstRun);
  EXPECT_EQ(value, "X");
  EXPECT_FALSE(UUtils::SetSetupFileValues(path, false, "userAPILocation", "Y", error));
  // With no child element at all there is nothing to read the flag from, so even the read fails.
  writeFile(path, "<setup/>");
  EXPECT_FALSE(UUtils::GetSeupFileValues(path, "userAPILocation", firstRun, value, error));
}
