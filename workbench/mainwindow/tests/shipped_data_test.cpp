// A first start from what `cmake --install` ships: the page templates, the
// release note and the installation's settings reach a fresh data folder and
// the windows that read them.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "contract/packet_columns.hpp"
#include "platform/clientdataset/clientdataset.hpp"
#include "platform/process.hpp"
#include "workbench/mainwindow/aboutbox.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/releasenote.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/wizards/loadfile.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

// The columns of the call-event pages the codec tools write, in their order.
std::vector<std::string> namesOf(std::span<const qv::contract::Column> columns) {
  std::vector<std::string> names;
  for (const auto& c : columns) names.push_back(c.name);
  return names;
}
const std::vector<std::string> kPageColumns = namesOf(qv::contract::tapCedPageColumns());
const std::vector<std::string> kNrtrdePageColumns = namesOf(qv::contract::nrtrdeCedPageColumns());

std::vector<std::string> columnsOf(const fs::path& packet) {
  qv::ClientDataSet page("page");
  page.loadFromFile(packet.string());
  std::vector<std::string> names;
  for (const qv::FieldDef& f : page.columns()) names.push_back(f.name);
  return names;
}

struct Shipped : MainWindow {
  void SetUp() override {
    MainWindow::SetUp();
    // What the installation ships replaces the fixture's stand-ins; bin keeps them.
    for (const char* stand_in : {"db", "sample", "releasenotetap.xml", "installation.xml"})
      fs::remove_all(install / stand_in);
    const int rc = qv::spawnWait({QV_CMAKE_COMMAND, "--install", QV_BUILD_DIR, "--prefix",
                                  install.string(), "--component", "shipped_data"},
                                 (root / "install.txt").string());
    ASSERT_EQ(rc, 0) << readFile(root / "install.txt");
  }
};

}  // namespace

TEST_F(Shipped, FreshDataFolderHoldsTheTemplatesTheLoadDialogNames) {
  ASSERT_FALSE(fs::exists(dataFolder()));
  start();
  ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
  // The page the call-event grid starts from, and the three display templates.
  EXPECT_EQ(columnsOf(dataFolder() / "sample" / "BERFILE_CED.xml"), kPageColumns);
  const std::pair<const char*, const std::vector<std::string>*> templates[] = {
      {"CEDTPLTAP3", &kPageColumns},
      {"CEDTPLTAP2", &kPageColumns},
      {"CEDTPLNRT", &kNrtrdePageColumns}};
  for (const auto& [name, columns] : templates) {
    EXPECT_EQ(columnsOf(dataFolder() / (std::string(name) + ".xml")), *columns) << name;
    EXPECT_EQ(columnsOf(dataFolder() / "sample" / (std::string(name) + ".xml")), *columns) << name;
  }

  auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
  ASSERT_TRUE(load && load->isVisible());
  ASSERT_EQ(load->cbTemplate->count(), 2);
  for (int i = 0; i < load->cbTemplate->count(); ++i)
    EXPECT_TRUE(fs::exists(dataFolder() / (load->cbTemplate->itemText(i).toStdString() + ".xml")))
        << load->cbTemplate->itemText(i).toStdString();
  // The template shown follows the file type and release, and names a file there.
  struct Choice {
    const char *type, *release, *tpl;
  } choices[] = {
      {"TAP", "3.12", "CEDTPLTAP3"}, {"TAP", "2.2", "CEDTPLTAP2"}, {"NRTRDE", "2.1", "CEDTPLNRT"}};
  for (const Choice& c : choices) {
    if (load->CbFileType->currentText() != c.type) {
      load->CbFileType->setCurrentText(c.type);
      emit load->CbFileType->textActivated(c.type);
    }
    load->CbVersion->setCurrentText(c.release);
    EXPECT_EQ(load->cbTemplate->currentText(), c.tpl) << c.type << " " << c.release;
    EXPECT_TRUE(fs::exists(dataFolder() / (load->cbTemplate->currentText().toStdString() + ".xml")))
        << c.tpl;
  }
  load->reject();
}

TEST_F(Shipped, CheckForUpdatesReadsTheShippedReleaseNote) {
  start();
  if (QDialog* load = dialogForm("TFLoadFile")) load->reject();
  // The note names this release and its changes, and no address to fetch anything from.
  const std::string note = (install / "releasenotetap.xml").string();
  UpdateUtils::TReleaseNote shipped;
  std::vector<std::string> changes;
  UpdateUtils::getReleaseNote("QUORVELIN", note, shipped, &changes);
  EXPECT_EQ(shipped.number, session.window.programVersion);
  EXPECT_FALSE(changes.empty());
  for (const std::string& change : changes) EXPECT_FALSE(change.empty());
  EXPECT_EQ(shipped.releaseNoteUrl + shipped.installerUrl + shipped.downloadPageUrl, "");
  EXPECT_EQ(shipped.userOption + shipped.lastCheckDate + shipped.lastRemindDate, "");
  EXPECT_EQ(readFile(dataFolder() / "releasenotetap.xml"), readFile(note))
      << "a fresh data folder gets a copy";

  control<QAction>(*main, "Checkforupdate1")->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].toStdString(),
            "You are using the latest version of QUORVELIN.\rYour current version is " +
                session.window.programVersion);

  // The menu reads that very file: a later release listed there is told.
  std::string later = readFile(note);
  const std::string number = "number=\"" + session.window.programVersion + "\"";
  ASSERT_NE(later.find(number), std::string::npos);
  later.replace(later.find(number), number.size(),
                "number=\"" + session.window.programVersion + ".1\"");
  writeFile(note, later);
  boxes.clear();
  control<QAction>(*main, "Checkforupdate1")->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("A newer version of QUORVELIN is available: " +
                                  QString::fromStdString(session.window.programVersion) + ".1"))
      << boxes[0].toStdString();
}

TEST_F(Shipped, AboutBoxOpensTheAddressTheInstallationSets) {
  start();
  if (QDialog* load = dialogForm("TFLoadFile")) load->reject();
  auto* about = dynamic_cast<TAboutBox*>(dialogForm("TAboutBox"));
  ASSERT_NE(about, nullptr);
  about->show();
  const QString shipped = about->Label3->text();
  EXPECT_TRUE(shipped.startsWith("https://")) << shipped.toStdString();
  about->OKButton->click();

  // An installer's own address replaces the placeholder, without a restart.
  std::string settings = readFile(install / "installation.xml");
  ASSERT_NE(settings.find(shipped.toStdString()), std::string::npos);
  settings.replace(settings.find(shipped.toStdString()), shipped.size(),
                   "https://site.example.net/quorvelin");
  writeFile(install / "installation.xml", settings);
  std::vector<QString> opened;
  const auto desktop = externalOpener();
  externalOpener() = [&](const QString& target) {
    opened.push_back(target);
    return true;
  };
  QTimer::singleShot(0, [&] {  // the box is modal: clicked once it is up
    if (!about->isVisible()) return;
    about->Label3->click();
    about->OKButton->click();
  });
  control<QAction>(*main, "MAbout")->trigger();
  externalOpener() = desktop;
  EXPECT_EQ(opened, std::vector<QString>{"https://site.example.net/quorvelin"});
}
