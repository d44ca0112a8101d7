// The help window: the general help and the release help at the topic of a
// help context.
#include "workbench/widgets/helpwindow.hpp"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>

#include "workbench/engine/testkit/results_fixture.hpp"

namespace qv::wb::test {
namespace {

const std::string kGeneralHelp = std::string(QV_SOURCE_DIR) + "/data/help/tap20.html";

TEST(HelpWindow, OpensAtTheTopicOfTheContext) {
  struct Case {
    std::string file;
    int context;
    QString fragment;  // the topic shown; empty: the start of the page
    QString text;      // a text of what is shown
  } cases[] = {
      {kGeneralHelp, 20004, "ctx-20004", "Choosing files to load"},
      {kGeneralHelp, 20002, "ctx-20002", "The main window"},
      {kGeneralHelp, 0, "", "The main window"},
      {kGeneralHelp, 4242, "", "The main window"},  // no topic: the page's start
      {std::string(QV_SOURCE_DIR) + "/data/help/tap20.chm", 20007, "ctx-20007",
       "Validation and error lists"},
      {"/no/such/Help12R15.html", 120, "", "cannot be found"},
      {"", 0, "", "The help file of this release cannot be found."},
  };
  for (const Case& c : cases) {
    showHelpTopic(c.file, c.context);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    if (!c.text.contains("cannot be found")) {
      EXPECT_EQ(helpBrowser()->source().fragment(), c.fragment) << c.file << " " << c.context;
    }
    EXPECT_TRUE(helpBrowser()->toPlainText().contains(c.text)) << c.file << " " << c.context;
  }
  delete helpWindow();
  EXPECT_EQ(helpWindow(), nullptr);
}

}  // namespace
}  // namespace qv::wb::test
