// The data folder, the setup and parameter files, instance IDs and clean-up.
#include "workbench/mainwindow/datafolder.hpp"

#include <tinyxml2.h>

#include <QDateTime>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/tests/workbench_fixture.hpp"
#include "workbench/mainwindow/waits.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {
// Runs the data-folder, parameter-file and clean-up functions on real files and judges them by
// three things: the return value, the text left in `reason` and what is on disk afterwards. The
// fixture tests build their inputs under the temporary `root`, `home` and `install` folders, and
// several call the same function twice to see how the first result changes the second. The two
// plain tests, on the clean-up rule and on session ids, need no fixture. Waits are set to factor 0
// once the base fixture is up.
struct DataFolder : TempHome {
  void SetUp() override {
    TempHome::SetUp();
    setWaitFactor(0);
  }
};
}  // namespace

TEST_F(DataFolder, LocalFirstThenRoaming) {
  std::string reason;
  EXPECT_EQ(GetAppDataFolder("TAP", "1", reason), dataFolder().string());
  EXPECT_TRUE(reason.empty());
  // A local folder that cannot be made gives the roaming one, and the reason stays.
  writeFile(root / "notafolder", "x");
  ::setenv("XDG_DATA_HOME", (root / "notafolder").c_str(), 1);
  reason.clear();
  // No directory can be made below a regular file, so the local choice fails. A filled `reason` is
  // therefore no sign of failure here: a usable path is still returned.
  EXPECT_EQ(GetAppDataFolder("TAP", "1", reason),
            (home / ".config/Morvanta/Quorvelin/1/TAP").string());
  EXPECT_EQ(reason.rfind("Unbale to find or create folder:\"", 0), 0u) << reason;
  ::setenv("XDG_CONFIG_HOME", (root / "notafolder").c_str(), 1);
  // With both base folders blocked, the empty string is the failure result.
  EXPECT_EQ(GetAppDataFolder("TAP", "1", reason), "");
}

TEST_F(DataFolder, FirstRunFillsTheFolderAndWritesN) {
  const std::string data = dataFolder().string();
  std::string reason;
  fs::create_directories(data);
  // copy_file makes no parent folders, so the data folder has to exist before this step.
  fs::copy_file(install / "sample" / "setup.xml", dataFolder() / "setup.xml");
  bool firstRun = true;
  bool tablesPrepared = false;
  // The callback stores its `first` argument and returns it as its own success, so
  // `tablesPrepared` ends true only if it was called with true.
  ASSERT_TRUE(CreateDataFolders(install.string(), data, firstRun, "", reason,
                                [&](bool first, std::string&) { return tablesPrepared = first; }));
  EXPECT_TRUE(tablesPrepared);
  // The flag is passed by reference and the call itself turns it off.
  EXPECT_FALSE(firstRun);
  for (const char* p :
       {"bin/meta12.xml", "db/users.xml", "db/pwd_list.xml", "sample/setup.xml", "tmp",
        "CEDTPLTAP3.xml", "CEDTPLNRT.xml", "CEDTPLTAP2.xml", "releasenotetap.xml"})
    EXPECT_TRUE(fs::exists(dataFolder() / p)) << p;
  // Both start at values other than those expected, so the checks below prove that the call wrote
  // them.
  bool flag = true;
  std::string location = "x";
  EXPECT_TRUE(GetSeupFileValues(data + "/setup.xml", flag, "userAPILocation", location, reason));
  EXPECT_FALSE(flag);
  EXPECT_EQ(location, "");
  // An existing bin is never refreshed.
  writeFile(install / "bin" / "new.xml", "x");
  firstRun = false;
  ASSERT_TRUE(CreateDataFolders(install.string(), data, firstRun, "", reason, {}));
  EXPECT_FALSE(fs::exists(dataFolder() / "bin/new.xml"));
}

TEST_F(DataFolder, MissingPasswordTableFailsWithItsName) {
  fs::remove(install / "db" / "pwd_list.xml");
  std::string reason;
  bool firstRun = true;
  EXPECT_FALSE(
      CreateDataFolders(install.string(), dataFolder().string(), firstRun, "", reason, {}));
  // The message names the destination in the data folder, not the install file removed above.
  EXPECT_EQ(reason, "Unable to retrieve : " + (dataFolder() / "db").string() + "/pwd_list.xml");
}

TEST_F(DataFolder, ParamFileTreeAndMonitorName) {
  const std::string path = (root / "params.xml").string();
  ASSERT_TRUE(createParamFile(path, "/d/tmp/11111/"));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
  // From here `root` is the XML element and hides the fixture's folder; `path` was built before
  // that.
  auto* root = doc.RootElement();
  ASSERT_STREQ(root->Name(), "Parameters");
  EXPECT_STREQ(root->FirstChildElement("API")
                   ->FirstChildElement("monitor")
                   ->FirstChildElement("filename")
                   ->GetText(),
               "/d/tmp/11111/monitor.xml");
  EXPECT_STREQ(root->FirstChildElement("API")->FirstChildElement("maxErrorCount")->GetText(),
               "100");
  const char* kinds[] = {"TAP", "RAP", "NRT"};
  int k = 0;
  for (auto* kind = root->FirstChildElement("GUI")->FirstChildElement(); kind;
       kind = kind->NextSiblingElement(), ++k) {
    // Stops a fourth kind from reading past the end of `kinds`; the count after the loop catches a
    // missing one.
    ASSERT_LT(k, 3);
    EXPECT_STREQ(kind->Name(), kinds[k]);
    std::string names;
    // GetText gives null for an element without text, which must not reach std::string. Joining
    // name and value into one string checks the order of the elements too.
    for (auto* e = kind->FirstChildElement("generalParameters")->FirstChildElement(); e;
         e = e->NextSiblingElement())
      names += std::string(e->Name()) + "=" + (e->GetText() ? e->GetText() : "") + ";";
    EXPECT_EQ(names,
              "lastBERVers=;lastTemplate=;lastLoadedFileDIR=;lastLoadedFileFilter=;"
              "lastExportFormat=;lastExportDir=;localCurrency=USD;");
    EXPECT_NE(kind->FirstChildElement("searchHistory"), nullptr);
  }
  EXPECT_EQ(k, 3);
  EXPECT_NE(readFile(path).find("\n    <API>"), std::string::npos);  // four blanks a level

  GeneralParams p;
  GetGeneralParams(session, path, "/d/tmp/22222/", "TAP", p);
  // The file holds this value empty, as checked above, so BER is a default supplied on reading.
  // The same call rewrites the monitor path to the folder it is given.
  EXPECT_EQ(p.lastExportFormat, "BER");
  EXPECT_EQ(p.localCurrency, "USD");
  EXPECT_NE(readFile(path).find("/d/tmp/22222/monitor.xml"), std::string::npos);
  p.lastLoadedFileDIR = "/in";
  p.lastToFileType = "RAP";  // no element of that name: not added
  ASSERT_TRUE(SaveLastConnectionInfo(session, path, "TAP", p));
  GeneralParams again;
  GetGeneralParams(session, path, "/d/tmp/22222/", "TAP", again);
  EXPECT_EQ(again.lastLoadedFileDIR, "/in");
  // The test sets only the load folder; the export folder comes back with the same value.
  EXPECT_EQ(again.lastExportDir, "/in");
  EXPECT_EQ(again.lastToFileType, "");
}

TEST_F(DataFolder, WorkspaceWithEmptySplitFileList) {
  const std::string ws = (root / "tmp" / "12345").string() + "/";
  // Only the parent is made, leaving the `12345` folder to the call.
  fs::create_directories(root / "tmp");
  ASSERT_TRUE(prepareInstanceWorkspace(session, ws, {}));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile((ws + "cedSplitFilesList.xml").c_str()), tinyxml2::XML_SUCCESS);
  auto* packet = doc.RootElement();
  ASSERT_STREQ(packet->Name(), "DATAPACKET");
  auto* rowData = packet->FirstChildElement("ROWDATA");
  ASSERT_NE(rowData, nullptr);
  EXPECT_EQ(rowData->FirstChildElement(), nullptr);
  int fields = 0;
  for (auto* f = packet->FirstChildElement("METADATA")
                     ->FirstChildElement("FIELDS")
                     ->FirstChildElement("FIELD");
       f; f = f->NextSiblingElement("FIELD"))
    ++fields;
  EXPECT_EQ(fields, 20);
}

TEST(Cleanup, WhichWorkspacesGo) {
  Session session;
  struct Case {
    const char* scope;
    const char* name;
    long long age;
    int loaded;
    bool go;
  };
  // The first two rows bracket the age limit: 13 hours goes, 11 hours stays. The current session's
  // own folder goes at age 0 even with 10 files loaded, another's does not, and an unknown scope
  // removes nothing even at 99 hours.
  const Case cases[] = {
      {"CLEANUP_PREVIOUS_SESSIONS", "11111", 13 * 3600, 0, true},
      {"CLEANUP_PREVIOUS_SESSIONS", "11111", 11 * 3600, 0, false},
      {"CLEANUP_CURRENT_SESSION", "22222", 0, 10, true},
      {"CLEANUP_CURRENT_SESSION", "11111", 0, 10, false},
      {"OTHER", "22222", 99 * 3600, 0, false},
  };
  session.values.instanceId = "22222";
  for (const auto& c : cases) {
    session.values.LoadedFileCount = c.loaded;
    EXPECT_EQ(
        UShared::canCleanup(session, c.scope, c.name, QDateTime::currentDateTime().addSecs(-c.age)),
        c.go)
        << c.scope << c.name;
  }
}

TEST_F(DataFolder, CleanupFollowsNoLinkAndSparesTheCurrentWorkspace) {
  const fs::path tmp = root / "tmp";
  const fs::path outside = root / "outside";
  writeFile(outside / "keep.txt", "x");
  writeFile(tmp / "11111" / "a.xml", "x");
  writeFile(tmp / "22222" / "b.xml", "x");
  fs::create_directory_symlink(outside, tmp / "33333");
  fs::create_directory_symlink(outside, tmp / "11111" / "link");
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(13);
  // Dated last, because adding an entry such as the link renews a folder's modification time. Both
  // folders get the same age, so only being the current instance can spare 22222.
  for (const char* n : {"11111", "22222"}) fs::last_write_time(tmp / n, old);
  DeleteTmpFiles(session, tmp.string(), "CLEANUP_PREVIOUS_SESSIONS", "22222", 0);
  EXPECT_FALSE(fs::exists(tmp / "11111"));
  EXPECT_TRUE(fs::exists(tmp / "22222" / "b.xml"));
  // is_symlink looks at the link itself, where exists would follow it to `outside`.
  EXPECT_TRUE(fs::is_symlink(tmp / "33333"));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST_F(DataFolder, BatchMaskLeavesOtherFiles) {
  const fs::path ws = root / "ws";
  writeFile(ws / "loadn1.bat", "x");
  writeFile(ws / "loadn2.bat", "x");
  writeFile(ws / "a.xml", "x");
  // With false the folder and the files outside the mask stay; with true, below, the folder goes
  // as well.
  EXPECT_TRUE(DeleteInstanceTempFiles(ws.string(), "*.bat", false));
  EXPECT_FALSE(fs::exists(ws / "loadn1.bat"));
  EXPECT_TRUE(fs::exists(ws / "a.xml"));
  EXPECT_TRUE(DeleteInstanceTempFiles(ws.string(), "*.*", true));
  EXPECT_FALSE(fs::exists(ws));
}

TEST(InstanceId, FiveDigits) {
  // Repeated because a short id might turn up only now and then: 42 passes only as 00042.
  // Uniqueness is not checked.
  for (int i = 0; i < 200; ++i) {
    std::string id = NewSessionId();
    ASSERT_EQ(id.size(), 5u);
    ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
  }
}
