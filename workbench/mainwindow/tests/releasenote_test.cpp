// The release-note reminder over a release-note file made at test time, and
// the about box.
#include "workbench/mainwindow/releasenote.hpp"

#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "workbench/engine/session/results_state.hpp"
#include "workbench/mainwindow/aboutbox.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

// Dates come in the slashed form the release-note file holds, zero-padded, as in 2024/01/02; in
// Qt's format the capital MM is the month, while mm would give minutes. An argument of 0 gives
// today.
std::string daysAgo(int days) {
  return QDate::currentDate().addDays(-days).toString("yyyy/MM/dd").toStdString();
}

// Set-up does not start the main window: the message-box recorder of the base is enough for the
// update checks, and only the about-box tests call start().
struct ReleaseNote : MainWindow {
  // Only the path is set during set-up. No file exists there until a test writes one, which the
  // first check for updates relies on.
  fs::path file;
  void SetUp() override {
    MainWindow::SetUp();
    setResultsWaitFactor(0);
    file = root / "releasenotetap.xml";
  }
  // The file as the installer leaves it, with the user's reminder choice.
  void writeNote(const std::string& number, const std::string& option, const std::string& lastCheck,
                 const std::string& lastRemind) {
    // The values go into the XML unescaped, so they must hold no quotes or markup. An empty string
    // leaves its attribute present but empty. The three addresses and the changes "One" and "Two"
    // are fixed, and ReadsTheProductsValues expects exactly these.
    writeFile(
        file,
        "<releasenotes>\n    <quorvelin>\n        <version number=\"" + number +
            "\" useroption=\"" + option + "\" lastcheckupddate=\"" + lastCheck +
            "\" lastreminddate=\"" + lastRemind +
            "\"/>\n        <remoteURL>\n            <releasenote url=\"notes.html\"/>\n"
            "            <installer url=\"setup.bin\"/>\n            <downloadpage "
            "url=\"get.html\"/>\n"
            "        </remoteURL>\n        <changelog>\n            <change description=\"One\"/>\n"
            "            <change description=\"Two\"/>\n        </changelog>\n    </quorvelin>\n"
            "</releasenotes>\n");
  }
  // Starts from a fresh note and reads the file again, so a test sees what a check has written to
  // disk.
  UpdateUtils::TReleaseNote read() {
    UpdateUtils::TReleaseNote note;
    UpdateUtils::getReleaseNote("QUORVELIN", file.string(), note);
    return note;
  }
  // VERBOSE reports in a message box even when there is nothing newer; the SILENT run further down
  // expects no box in that case.
  void check(const std::string& current) {
    UpdateUtils::runCheckUpd("VERBOSE", "QUORVELIN", current, file.string(), "INSTALLER");
  }
};

}  // namespace

TEST(ReleaseNoteVersions, ComparedNumberByNumber) {
  struct Case {
    const char *current, *release;
    // True only when the release is strictly above the running version; equal versions give false.
    bool newer;
  } cases[] = {
      {"3.12.0", "3.12.1", true},
      {"3.12.1", "3.12.0", false},
      {"3.12.0", "3.12.0", false},
      // By numbers, not by the digits that remain without the points.
      {"3.9.10", "3.12.0", true},
      {"3.12.0", "3.9.10", false},
      {"1.0.0", "1.0.0.1", true},
      {"1.0", "1.0.0", false},
      {"1.0.0", "1.1", true},
      {"2.010.0", "2.9.0", false},
      {"1.0.0", "99999999999999999999.0", true},
      {"", "1.0.0", false},
      {"1.0.0", "", false},
      {"1.0.0", "1.2a.0", false},
      {"1.0.0", "1..2", false},
      {"1.0.0", "-2.0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpdateUtils::isNewRelease(c.current, c.release), c.newer)
        << c.current << " / " << c.release;
}

TEST_F(ReleaseNote, ReadsTheProductsValues) {
  writeNote("1.2.0", "remind", "2024/01/02", "2024/01/03");
  std::vector<std::string> changes;
  UpdateUtils::TReleaseNote note;
  UpdateUtils::getReleaseNote("QUORVELIN", file.string(), note, &changes);
  EXPECT_EQ(note.number, "1.2.0");
  EXPECT_EQ(note.userOption, "remind");
  EXPECT_EQ(note.lastCheckDate, "2024/01/02");
  EXPECT_EQ(note.lastRemindDate, "2024/01/03");
  EXPECT_EQ(note.releaseNoteUrl, "notes.html");
  EXPECT_EQ(note.installerUrl, "setup.bin");
  EXPECT_EQ(note.downloadPageUrl, "get.html");
  EXPECT_EQ(changes, (std::vector<std::string>{"One", "Two"}));
  // Another product's file says nothing about this one.
  UpdateUtils::getReleaseNote("OTHER", file.string(), note);
  // The note still held 1.2.0 from the call before, so the empty number shows that old values are
  // cleared when the product is not found.
  EXPECT_EQ(note.number, "");
}

TEST_F(ReleaseNote, CheckForUpdatesTellsWhatTheFileLists) {
  // No file: the running version is the latest known.
  check("1.0.0");
  EXPECT_EQ(boxes,
            std::vector<QString>{
                "You are using the latest version of QUORVELIN.\rYour current version is 1.0.0"});
  // The recorder only appends, so it is emptied before each further check.
  boxes.clear();
  // As text 1.10.0 would sort before 1.9.3; by numbers 10 is above 9, so the newer version is
  // announced.
  writeNote("1.10.0", "", "", "");
  check("1.9.3");
  EXPECT_EQ(
      boxes,
      std::vector<QString>{
          "A newer version of QUORVELIN is available: 1.10.0.\rYour current version is 1.9.3"});
  boxes.clear();
  // A number that cannot be read counts as not newer, and the user gets the usual message for the
  // latest version.
  writeNote("1.x", "", "", "");
  check("1.9.3");
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("You are using the latest version"));
}

TEST_F(ReleaseNote, ReminderDatesAreKeptInTheFile) {
  struct Case {
    const char* option;
    int lastCheck, lastRemind;  // days back, -1 for none
    bool due;
  } cases[] = {
      {"remind", -1, 16, true},  {"remind", -1, 15, false}, {"remind", 16, -1, true},
      {"remind", 15, -1, false}, {"", -1, -1, true},        {"never", 181, -1, true},
      {"never", 180, 2, false},
  };
  // With "remind", 15 days since the last reminder or check is not yet due and 16 days is. With
  // "never", the limit lies at 180 days since the last check, so 181 is due. No option and no
  // dates at all is due at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.lastCheck) + " " +
                 std::to_string(c.lastRemind));
    // The -1 becomes an empty date, since 0 would mean today.
    const std::string check = c.lastCheck < 0 ? "" : daysAgo(c.lastCheck);
    const std::string remind = c.lastRemind < 0 ? "" : daysAgo(c.lastRemind);
    EXPECT_EQ(UpdateUtils::RetryCheckForUpdate("QUORVELIN", file.string(), c.option, check, remind),
              c.due);
  }
  // A date in another order cannot be read as yyyy/MM/dd, and the answer is then not due, however
  // old it is.
  EXPECT_FALSE(
      UpdateUtils::RetryCheckForUpdate("QUORVELIN", file.string(), "remind", "", "31/12/2024"));

  // "never" without a last check: today becomes the last check.
  writeNote("9.0.0", "never", "", "");
  check("1.0.0");
  EXPECT_EQ(read().lastCheckDate, daysAgo(0));
  // Due, with the newer release gone from the file: reminded again later.
  boxes.clear();
  // Twenty days is past the 15-day limit, so the reminder is due, but the listed 1.0.0 equals the
  // running version.
  writeNote("1.0.0", "remind", "", daysAgo(20));
  UpdateUtils::runCheckUpd("SILENT", "QUORVELIN", "1.0.0", file.string(), "INSTALLER");
  EXPECT_EQ(read().userOption, "remind");
  // The date moves from twenty days ago to today, which starts the waiting time anew.
  EXPECT_EQ(read().lastRemindDate, daysAgo(0));
  EXPECT_TRUE(boxes.empty());
}

// Both setters change an existing product entry only; they neither add one nor rewrite the file,
// so its text stays identical.
TEST_F(ReleaseNote, AFileWithoutTheProductIsLeftAlone) {
  writeFile(file, "<releasenotes><other/></releasenotes>");
  const std::string before = readFile(file);
  UpdateUtils::SetReleaseParam("QUORVELIN", file.string(), "lastcheckupddate", "2024/01/01");
  UpdateUtils::setUserOption("QUORVELIN", file.string(), "remind");
  EXPECT_EQ(readFile(file), before);
}

TEST_F(ReleaseNote, AboutBoxShowsTheVersionAndOpensTheMakersPage) {
  writeFile(install / "installation.xml",
            "<installation><makerWebAddress "
            "url=\"https://quorvelin.example.org/about\"/></installation>");
  start();
  // The dialog forms are created by start(), so the lookup has to come after it.
  auto* about = dynamic_cast<TAboutBox*>(dialogForm("TAboutBox"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "About QUORVELIN");
  about->show();
  EXPECT_EQ(about->ProductName->text(), "QUORVELIN");
  EXPECT_EQ(about->LbVersion->text().toStdString(), session.window.programVersion);
  EXPECT_EQ(about->LbBuildNo->text().toStdString(), session.window.buildNumber);
  std::vector<QString> opened;
  // A copy of the real opener is kept, because the recorder put in its place refers to a local
  // vector and must be gone before the test ends. Meanwhile no browser is started.
  const auto desktop = externalOpener();
  externalOpener() = [&](const QString& target) {
    opened.push_back(target);
    return true;
  };
  about->Label3->click();
  externalOpener() = desktop;
  EXPECT_EQ(opened, std::vector<QString>{"https://quorvelin.example.org/about"});
  EXPECT_EQ(about->Label3->text(), "https://quorvelin.example.org/about");
  about->OKButton->click();
  EXPECT_FALSE(about->isVisible());
  // The menu's check reads the file beside the workbench.
  writeFile(install / "releasenotetap.xml", "<releasenotes><quorvelin><version number=\"" +
                                                session.window.programVersion +
                                                "\"/></quorvelin></releasenotes>");
  // The file lists the running version itself, so exactly one box, the one for the latest version,
  // is expected from the menu.
  boxes.clear();
  control<QAction>(*main, "Checkforupdate1")->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("You are using the latest version of QUORVELIN."));
}

// The about box opens only a web page from the installation's setting: a
// file, a program or a script given there is not handed to the desktop.
TEST_F(ReleaseNote, AboutBoxOpensOnlyAWebAddressFromTheSetting) {
  struct Case {
    const char* settings;  // nullptr: no settings file
    const char* opened;
  } cases[] = {
      {"<installation><makerWebAddress url=\" http://site.example/x \"/></installation>",
       "http://site.example/x"},
      {nullptr, ""},
      {"<installation/>", ""},
      {"<installation><makerWebAddress url=\"\"/></installation>", ""},
      {"<installation><makerWebAddress url=\"file:///etc/passwd\"/></installation>", ""},
      {"<installation><makerWebAddress url=\"/usr/bin/xterm\"/></installation>", ""},
      {"<installation><makerWebAddress url=\"javascript:alert(1)\"/></installation>", ""},
      {"<installation><makerWebAddress url=\"https://\"/></installation>", ""},
      {"<installation><makerWebAddress url=", ""},
  };
  start();
  auto* about = dynamic_cast<TAboutBox*>(dialogForm("TAboutBox"));
  ASSERT_NE(about, nullptr);
  std::vector<QString> opened;
  const auto desktop = externalOpener();
  externalOpener() = [&](const QString& target) {
    opened.push_back(target);
    return true;
  };
  for (const Case& c : cases) {
    // Removing the file first gives the nullptr case a folder without settings. The window is
    // started once for all cases, so the box has to read the setting anew each time it is shown.
    fs::remove(install / "installation.xml");
    if (c.settings) writeFile(install / "installation.xml", c.settings);
    opened.clear();
    about->show();
    about->Label3->click();
    const QString expected = c.opened;
    EXPECT_EQ(about->Label3->text(), expected) << (c.settings ? c.settings : "(no file)");
    // A refused address leaves the label empty and disabled, and the click before must not have
    // reached the opener.
    EXPECT_EQ(about->Label3->isEnabled(), !expected.isEmpty())
        << (c.settings ? c.settings : "(no file)");
    EXPECT_EQ(opened, expected.isEmpty() ? std::vector<QString>{} : std::vector<QString>{expected})
        << (c.settings ? c.settings : "(no file)");
    // Closes the box so that the next case shows it afresh.
    about->OKButton->click();
  }
  externalOpener() = desktop;
}
