#include "codec/core/entry.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qv::codec;

namespace {

// Holds everything one parsArgs call leaves behind. When exitCode is not -1 the call threw, so
// answer still has its initial 0 and says nothing about success; look at exitCode first.
struct Parsed {
  RunState rs;
  int mode = 0;
  int answer = 0;
  int exitCode = -1;  // set when the run was refused
};

// The command line as the tool `tool` (its compiled-in name) reads it.
Parsed parse(std::vector<std::string> args, const char* tool = "qv12r15",
             std::string* console = nullptr) {
  Parsed p;
  testing::internal::CaptureStdout();
  try {
    p.answer = parsArgs(p.rs, args, p.mode, tool);
  } catch (const ToolExit& e) {
    p.exitCode = e.code;
  }
  // Reached after a normal return and after a ToolExit alike. GoogleTest allows one stdout capture
  // at a time, so the capture has to end here before the next parse call starts another.
  std::string out = testing::internal::GetCapturedStdout();
  if (console) *console = out;
  return p;
}

}  // namespace

TEST(ParsArgs, FewerThanTwoArgumentsSetNothing) {
  Parsed p = parse({"qv12r15"});
  EXPECT_EQ(p.answer, -1);
  EXPECT_EQ(p.mode, MODE_DECODE);
  EXPECT_TRUE(p.rs.gProgram.empty());
}

// One table of command lines and the settings they give.
TEST(ParsArgs, CommandLineTable) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::function<void(const Parsed&)> check;
    // Rows that leave out the fourth value get this name. Only a row that depends on another tool,
    // such as the NRT one, has to give it.
    const char* tool = "qv12r15";
  };
  const Case cases[] = {
      {"keys in capitals",
       {"qv12r15", "FROMFILE=CD01", "FILEID=3", "FROMTD=TAP", "DPATH=/w"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gFromFile, "CD01");
         EXPECT_EQ(p.rs.gFileID, "3");
         EXPECT_EQ(p.rs.gDestPath, "/w");
         EXPECT_EQ(p.rs.gDocType, TAP_FILE);
       }},
      {"keys in small letters",
       {"qv12r15", "fromfile=CD02", "tofile=X", "fromversion=312"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gFromFile, "CD02");
         EXPECT_EQ(p.rs.gToFile, "X");
         EXPECT_EQ(p.rs.gFromVersion, "312");
       }},
      {"folders arrive as they were chosen: question marks, blanks, tabs, backslashes",
       {"qv12r15", "SPATH=/my?files", "DPATH=/a b\\", "DATAPATH=/d\tx", "FROMTD=T?P"},
       [](const Parsed& p) {
         // The literals are C++ escapes: this group expects a real tab in gDataPath and a single
         // trailing backslash in gDestPath.
         EXPECT_EQ(p.rs.gSourcePath, "/my?files");
         EXPECT_EQ(p.rs.gDestPath, "/a b\\");
         EXPECT_EQ(p.rs.gDataPath, "/d\tx");
         EXPECT_EQ(p.rs.gInputTD, "T?P");
       }},
      {"two action switches: the last decides",
       {"qv12r15", "-D", "-E"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gTodo, "encode");
         EXPECT_EQ(p.mode, MODE_ENCODE);
         EXPECT_EQ(p.rs.gToFormat, 0);
         EXPECT_EQ(p.rs.gToValidate, 1);
       }},
      {"-E then -V",
       {"qv12r15", "-e", "-v"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gTodo, "validate");
         // Validation shares the decode mode, with formatting off; this is also why a -V run
         // counts as a decode in runTool.
         EXPECT_EQ(p.mode, MODE_DECODE);
         EXPECT_EQ(p.rs.gToFormat, 0);
       }},
      {"-D with -MV decodes without rules",
       {"qv12r15", "-D", "-MV"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gTodo, "decode");
         EXPECT_EQ(p.rs.gToValidate, 0);
         EXPECT_EQ(p.rs.gToFormat, 1);
       }},
      {"-MV before -D still mutes",
       {"qv12r15", "-mv", "-d"},
       [](const Parsed& p) { EXPECT_EQ(p.rs.gToValidate, 0); }},
      {"the page flag is on unless -NO_CED_DATASET is given",
       {"qv12r15", "-D"},
       [](const Parsed& p) { EXPECT_TRUE(p.rs.gGenCedDataset); }},
      {"-no_ced_dataset last",
       {"qv12r15", "-D", "-no_ced_dataset"},
       [](const Parsed& p) { EXPECT_FALSE(p.rs.gGenCedDataset); }},
      {"switches -O -R -T",
       {"qv12r15", "-O", "-r", "-T"},
       [](const Parsed& p) {
         EXPECT_TRUE(p.rs.gOverrideExistingFile);
         EXPECT_EQ(p.rs.gUseRecalculatedAuditValue, 1);
       }},
      {"RAP input takes the tool's FROMVERSION",
       {"/opt/bin/qv12r15", "FROMTD=RAP", "FROMVERSION=14", "DATAPATH=/d", "INSTANCE=12345"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gDocType, RAP_FILE);
         // The given 14 is replaced by 312, which follows from the tool name. The temporary folder
         // is DATAPATH, then tmp, then INSTANCE: /d and 12345 give /d/tmp/12345.
         EXPECT_EQ(p.rs.gFromVersion, "312");
         EXPECT_EQ(p.rs.gTmpPath, "/d/tmp/12345");
         EXPECT_EQ(p.rs.gMetaValFilename, "/d/tmp/12345/metaval12.xml");
       }},
      {"rap in small letters is a TAP file",
       {"qv12r15", "FROMTD=rap", "FROMVERSION=14"},
       [](const Parsed& p) {
         // Keys may be written in small letters, but this value is compared by case, so rap is not
         // RAP and the given version 14 stays.
         EXPECT_EQ(p.rs.gDocType, TAP_FILE);
         EXPECT_EQ(p.rs.gFromVersion, "14");
       }},
      {"NRT kind",
       {"qvnrtrde21", "FROMTD=NRT", "FROMVERSION=21"},
       [](const Parsed& p) {
         EXPECT_EQ(p.rs.gDocType, NRTRDE_FILE);
         EXPECT_EQ(p.rs.gFromVersion, "21");
         // With neither DATAPATH nor INSTANCE given, the path is relative and begins at plain tmp.
         EXPECT_EQ(p.rs.gMetaValFilename, "tmp/metavalnr21.xml");
       },
       "qvnrtrde21"},
      {"an empty value is a value",
       {"qv12r15", "DPATH=/x", "DPATH="},
       [](const Parsed& p) { EXPECT_EQ(p.rs.gDestPath, ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Parsed p = parse(c.args, c.tool);
    // A fatal check, because the settings of a refused run are not worth comparing. It ends the
    // whole test, so later rows do not run after a refusal.
    ASSERT_EQ(p.exitCode, -1);
    EXPECT_EQ(p.answer, 0);
    c.check(p);
  }
}

TEST(ParsArgs, RapFromVersionPerTool) {
  const std::pair<const char*, const char*> cases[] = {
      {"qv12r15", "312"}, {"qv11r14", "311"},  {"qv10r14", "310"},
      {"qv49r14", "49"},  {"qv123r14", "123"}, {"qvnrtrde21", "14"},
  };
  for (auto [tool, version] : cases) {
    // The program path names no known tool, so the expected version can come only from the tool
    // argument. For qvnrtrde21 the result equals the 14 passed in.
    Parsed p = parse({"/opt/q/bin/tool", "FROMTD=RAP", "FROMVERSION=14"}, tool);
    EXPECT_EQ(p.rs.gFromVersion, version) << tool;
  }
}

// The tool's identity is its compiled-in name, whatever the path it was
// started by holds: a data folder named after another tool changes nothing.
TEST(ParsArgs, ToolIdentityIsNeverReadFromThePath) {
  struct Case {
    const char* program;
    const char* tool;
    const char* metaval;
    const char* rapFromVersion;
  };
  // The first two rows put another tool's name in a folder of the path. The last two pass an empty
  // or unknown tool name: the metaval name then stays empty and FROMVERSION keeps its 14, even
  // where the path ends in qv12r15.
  const Case cases[] = {
      {"/data/qv12r15data/bin/qv11r14", "qv11r14", "/d/tmp/1/metaval11.xml", "311"},
      {"/home/qv11r14/qvnrtrde21/qv12r15", "qv12r15", "/d/tmp/1/metaval12.xml", "312"},
      {"./qv12r15", "", "", "14"},
      {"qv_fake_tool", "qv_fake_tool", "", "14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Parsed p =
        parse({c.program, "FROMTD=RAP", "FROMVERSION=14", "DATAPATH=/d", "INSTANCE=1"}, c.tool);
    ASSERT_EQ(p.exitCode, -1);
    EXPECT_EQ(p.rs.gMetaValFilename, c.metaval);
    EXPECT_EQ(p.rs.gFromVersion, c.rapFromVersion);
  }
}

// What the tool cannot read ends the run with a line naming it, never a run
// that does nothing and answers 0.
TEST(ParsArgs, RefusesArgumentsItCannotRead) {
  // The expected text includes the quotation marks, so the message must quote the whole argument
  // and not just its key. Fromfile is refused although FROMFILE and fromfile are both accepted.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"qv12r15", "-D", "Fromfile=CD03"}, "\"Fromfile=CD03\""},
      {{"qv12r15", "-D", "extra"}, "\"extra\""},
      {{"qv12r15", "-D", "TOTDX=ab"}, "\"TOTDX=ab\""},
      {{"qv12r15", "-D", "DPATH"}, "\"DPATH\""},
      {{"qv12r15", "-D", "-X"}, "\"-X\""},
  };
  for (const auto& [args, named] : cases) {
    SCOPED_TRACE(args.back());
    std::string console;
    Parsed p = parse(args, "qv12r15", &console);
    EXPECT_EQ(p.exitCode, EXIT_SOFTWARE);
    EXPECT_NE(console.find(named), std::string::npos) << console;
  }
}

TEST(ParsArgs, RefusesValuesThatAreNoPlainNames) {
  // INSTANCE becomes a folder name under tmp, so a slash in it would add a level. DPATH may hold
  // slashes and blanks, and is refused here for its length alone.
  const std::vector<std::string> bad[] = {
      {"qv12r15", "FROMFILE=../etc/passwd"},
      {"qv12r15", "FROMFILE=a/b"},
      {"qv12r15", "TOFILE=x\ny"},
      {"qv12r15", "FILEID=1a"},
      {"qv12r15", "INSTANCE=12/34"},
      {"qv12r15", "FROMFILE=" + std::string(300, 'a')},
      {"qv12r15", "DPATH=" + std::string(2000, 'd')},
  };
  for (const auto& args : bad) {
    Parsed p = parse(args);
    // The label is cut to 40 characters so that the 300 and 2000 character values do not flood the
    // log.
    EXPECT_EQ(p.exitCode, EXIT_SOFTWARE) << args[1].substr(0, 40);
  }
}

namespace {

struct ToolRun {
  std::string out;
  std::string message;
  int decodes = 0;
  int encodes = 0;
  // Unlike in Parsed, 0 here means that no ToolExit was thrown.
  int exitCode = 0;
};

ToolRun runTool(std::vector<std::string> args) {
  ToolRun r;
  // The callbacks hold r by reference and count calls, so a test can tell whether a conversion was
  // reached and which one.
  ToolRuns runs{[&](RunState&) { ++r.decodes; }, [&](RunState&) { ++r.encodes; }, "qv12r15"};
  RunState rs;
  testing::internal::CaptureStdout();
  try {
    startExecution(rs, args, r.message, runs);
  } catch (const ToolExit& e) {
    r.exitCode = e.code;
  }
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

}  // namespace

TEST(StartExecution, EchoesAtMostEightArguments) {
  ToolRun r = runTool({"qv12r15", "-C", "a", "b", "c", "d", "e", "f", "g", "h"});
  // Index 0 is the program name and 1 is -C, so a is 2 and f is 7, the eighth and last one echoed.
  EXPECT_NE(r.out.find(" pArgv[7] = f\n"), std::string::npos);
  EXPECT_EQ(r.out.find(" pArgv[8]"), std::string::npos);
  ToolRun three = runTool({"qv12r15", "-C", "FROMFILE=x"});
  // Searching backwards from position 0 can match only at the start, so the echo must be the very
  // first output.
  EXPECT_EQ(three.out.rfind(" pArgv[0] = qv12r15\n pArgv[1] = -C\n pArgv[2] = FROMFILE=x\n", 0),
            0u);
  EXPECT_EQ(three.decodes, 0);
}

// A run with nothing to do says so and fails: a batch line broken by a
// folder's name ends in the log, not in silence.
TEST(StartExecution, RefusesARunWithoutAnAction) {
  // The stray quotation mark has joined the rest of the line into one argument. Its -D is now part
  // of the SPATH value, so no action is found; the brackets in the message make that visible.
  const std::string brokenLine = "SPATH=/in\" DPATH=/out -D -O";
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {{"qv12r15"}, "No arguments"},
      {{"qv12r15", "FROMFILE=CD01", "INSTANCE=1"},
       "No action (-D, -V or -E) among the arguments: [FROMFILE=CD01] [INSTANCE=1]"},
      {{"qv12r15", brokenLine},
       "No action (-D, -V or -E) among the arguments: [SPATH=/in\" DPATH=/out -D -O]"},
      {{"qv12r15", "FROMFILE=CD01", "-C"}, "-C asks for a conversion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    ToolRun r = runTool(c.args);
    EXPECT_EQ(r.exitCode, EXIT_SOFTWARE);
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    EXPECT_EQ(r.decodes + r.encodes, 0);
  }
}

TEST(StartExecution, SkipsAndRuns) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("qv_entry_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Each unnamed stream closes at the end of its statement, so both files are complete before the
  // first run.
  std::ofstream(dir / "CD01.xml") << "<x/>";
  std::ofstream(dir / "OUT") << "x";
  const std::string d = "DPATH=" + dir.string();
  const std::string i = "INSTANCE=1";

  // CD01.xml already exists, so the decode is skipped, and that is reported even though no
  // INSTANCE is given.
  ToolRun decoded = runTool({"qv12r15", "FROMFILE=CD01", d, "-D"});
  EXPECT_EQ(decoded.message, "CD01 has already been decoded.");
  EXPECT_NE(decoded.out.find("CD01 has already been decoded.\n"), std::string::npos);
  EXPECT_EQ(decoded.decodes, 0);

  EXPECT_EQ(runTool({"qv12r15", "FROMFILE=CD01", d, i, "-D", "-O"}).decodes, 1);
  // The counting decoder writes nothing, so CD02.xml is still absent for the -V run below, which
  // relies on that.
  EXPECT_EQ(runTool({"qv12r15", "FROMFILE=CD02", d, i, "-D"}).decodes, 1);

  ToolRun missing = runTool({"qv12r15", "FROMFILE=CD02", d, "-V"});
  EXPECT_EQ(missing.message, "CD02 does not exist.");
  EXPECT_EQ(runTool({"qv12r15", "FROMFILE=CD01", d, i, "-V"}).decodes, 1);

  // The encode check looks for TOFILE under DPATH exactly as named, with no .xml added.
  ToolRun exists = runTool({"qv12r15", "TOFILE=OUT", d, "-E"});
  EXPECT_EQ(exists.message, "OUT already exits at " + dir.string());
  EXPECT_EQ(exists.encodes, 0);
  EXPECT_EQ(runTool({"qv12r15", "TOFILE=OUT2", d, i, "-E"}).encodes, 1);

  // Without an instance the file lists would go into the shared "tmp" folder.
  for (const std::string& instance : {std::string(), std::string("INSTANCE=")}) {
    for (const char* action : {"-D", "-V", "-E"}) {
      SCOPED_TRACE(std::string(action) + " " + instance);
      // These arguments get past the other early exits: -O lifts the existing-output skip,
      // CD01.xml is there for -V, and OUT3 does not exist. What remains is the missing or empty
      // INSTANCE.
      std::vector<std::string> args = {"qv12r15", "FROMFILE=CD01", "TOFILE=OUT3", d, action, "-O"};
      if (!instance.empty()) args.push_back(instance);
      ToolRun refused = runTool(args);
      EXPECT_EQ(refused.exitCode, 71);
      EXPECT_NE(refused.out.find("INSTANCE is missing or empty: refused."), std::string::npos);
      EXPECT_EQ(refused.decodes + refused.encodes, 0);
    }
  }

  EXPECT_EQ(runTool({"qv12r15", "FROMFILE=CD02", d, "-C"}).decodes, 0);
  EXPECT_EQ(runTool({"qv12r15", "FROMFILE=CD02", d}).decodes, 0);
  // The checks above are all non-fatal, so a failed one still lets the test reach this cleanup.
  fs::remove_all(dir);
}
