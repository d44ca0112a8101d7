/*
 * Gives each test a throw-away home folder and a minimal installation, so that the workbench's
 * start-up can run without touching the user's own files. TempHome registers its session when it
 * is constructed; SetUp then builds the folders and tables and points HOME at them, and TearDown
 * puts HOME back and deletes everything. The file helpers are shared with other tests, which also
 * use them to read batches and write packets.
 */
#pragma once
// A temporary HOME with a small installation folder, for tests of the start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/fixture_session.hpp"

namespace qvtest {

using qv::wb::Session;

namespace fs = std::filesystem;

// A missing file reads as an empty text, the same as an empty file.
inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk when the function returns.
  std::ofstream(p, std::ios::binary) << text;
}

// The layout the workbench expects beside it: bin/, db/, sample/.
// Empty persistent tables in the form the data module reads.
inline void makeEmptyTables(Session& session, const fs::path& db);

inline void makeInstallation(Session& session, const fs::path& install) {
  writeFile(install / "bin" / "meta12.xml", "<meta/>");
  writeFile(install / "bin" / "metaval12.xml", "<metaval/>");
  makeEmptyTables(session, install / "db");
  writeFile(install / "sample" / "setup.xml",
            "<setup>\n    <firstRun userAPILocation=\"\">Y</firstRun>\n</setup>\n");
  for (const char* t : {"CEDTPLTAP3.xml", "CEDTPLNRT.xml", "CEDTPLTAP2.xml"})
    writeFile(install / "sample" / t, "<tpl/>");
  writeFile(install / "releasenotetap.xml", "<notes/>");
}

inline void makeEmptyTables(Session& session, const fs::path& db) {
  fs::create_directories(db);
  qv::wb::TDMTAP module;
  for (auto [table, name] :
       {std::pair{&module.Users, "users.xml"}, {&module.PWD_LIST, "pwd_list.xml"}}) {
    // The table gets the name of a file that nothing here writes; it is saved under its real name
    // once its structure is defined.
    table->setFileName((db / "absent.xml").string());
    qv::wb::UDMTAP::DefineDataSetStructure(session, *table);
    table->saveToFile((db / name).string());
    table->close();
  }
}

struct TempHome : ::testing::Test {
  // The session of the workbench under test: a fresh one for each test.
  qv::wb::Session session;
  fs::path root, home, install;
  std::string savedHome;
  // Done in the constructor, so the slot already points at this session when any SetUp runs.
  TempHome() { qv::wb::test::fixtureSessionSlot() = &session; }
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("qv_wb_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an interrupted run with the same process ID and test name may have left.
    fs::remove_all(root);
    home = root / "home";
    install = root / "install";
    fs::create_directories(home);
    makeInstallation(session, install);
    // Copied before the setenv below, which may invalidate the text that getenv points to.
    if (const char* h = std::getenv("HOME")) savedHome = h;
    ::setenv("HOME", home.c_str(), 1);
    // These variables would take precedence over HOME and lead away from the folder that
    // dataFolder() expects.
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) ::unsetenv(v);
  }
  void TearDown() override {
    ::setenv("HOME", savedHome.c_str(), 1);
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) ::unsetenv(v);
    fs::remove_all(root);
  }
  // The "1" and "TAP" are the major version and appType that TFMain::FormCreate passes on, so this
  // path must change with them.
  fs::path dataFolder() const { return home / ".local/share/Morvanta/Quorvelin/1/TAP"; }
};

}  // namespace qvtest
