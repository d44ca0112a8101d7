/*
 * Gives engine tests a Qt application for the whole run and a separate folder tree with a new data
 * module for each test. The application is registered as a global environment during static
 * initialisation, so it exists before the first SetUp. FoundationTest then points the session's
 * values at its folders, and TearDown removes them.
 */
#include "workbench/engine/testkit/testenv.hpp"

#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/fixture_session.hpp"

namespace fs = std::filesystem;

namespace qv::wb::test {
namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A platform set by the caller wins, so the tests can still be run on a real display.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must outlive this function.
    static int argc = 1;
    static char name[] = "qv_engine_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QApplication* app_ = nullptr;
};

// GoogleTest takes ownership of the environment and deletes it.
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

FoundationTest::FoundationTest() { fixtureSessionSlot() = &session; }

void FoundationTest::SetUp() {
  static std::atomic<int> counter{0};
  // The process id separates parallel runs, and the counter separates the tests within one
  // process.
  fs::path root = fs::temp_directory_path() /
                  ("qv_found_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(root);
  dataFolder = (root / "data").string();
  installFolder = (root / "install").string();
  db = dataFolder + "/db";
  for (const char* sub : {"db", "tmp", "sample/db"})
    fs::create_directories(fs::path(dataFolder) / sub);
  fs::create_directories(fs::path(installFolder) / "sample/db");
  ProgramValues& pv = session.values;
  pv = ProgramValues{};
  pv.dataFolder = dataFolder;
  pv.installFolder = installFolder;
  pv.instanceId = "12345";
  // The last folder must match instanceId. It is not created here.
  pv.workspace = dataFolder + "/tmp/12345/";
  session.DMTAP.reset();
  session.DMTAP = std::make_unique<TDMTAP>();
  // A message box would wait for a click that never comes.
  UUtils::ShowMessage = [](const std::string& m) { ADD_FAILURE() << "Unexpected message: " << m; };
}

void FoundationTest::TearDown() {
  session.DMTAP.reset();
  session.DMTAP.reset();
  // With an error code, a failed removal does not throw out of TearDown.
  std::error_code ec;
  // The parent of dataFolder is the test's root, so installFolder goes too.
  fs::remove_all(fs::path(dataFolder).parent_path(), ec);
}

}  // namespace qv::wb::test
