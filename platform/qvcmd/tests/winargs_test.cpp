#include "platform/qvcmd/winargs.hpp"

#include <gtest/gtest.h>

using qv::cmd::splitWindowsCommandLine;
using Words = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Words words;
};

class WindowsCommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WindowsCommandLine, SplitsAsTheCRunTimeDoes) {
  EXPECT_EQ(splitWindowsCommandLine(GetParam().line), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsCommandLine,
    ::testing::Values(
        SplitCase{"", {}}, SplitCase{"   \t ", {}}, SplitCase{"p a b", {"p", "a", "b"}},
        SplitCase{"  p \t a   b  ", {"p", "a", "b"}},
        // the form of the tools' command lines: key="value with blanks"
        SplitCase{R"(./qv12r15 FROMFILE="CD a b.dat" SPATH="/x?y" -D)",
                  {"./qv12r15", "FROMFILE=CD a b.dat", "SPATH=/x?y", "-D"}},
        SplitCase{R"(p "a b" c)", {"p", "a b", "c"}}, SplitCase{R"(p a"b c"d)", {"p", "ab cd"}},
        SplitCase{R"(p "" "")", {"p", "", ""}}, SplitCase{R"(p "")", {"p", ""}},
        // backslashes not before a quote stay
        SplitCase{R"(p a\b a\\b \)", {"p", R"(a\b)", R"(a\\b)", R"(\)"}},
        // 2n+1 backslashes before a quote: n backslashes and a literal quote
        SplitCase{R"(p a\"b)", {"p", R"(a"b)"}}, SplitCase{R"(p a\\\"b)", {"p", R"(a\"b)"}},
        // 2n backslashes before a quote: n backslashes, the quote switches
        SplitCase{R"(p a\\"b c")", {"p", R"(a\b c)"}},
        SplitCase{R"(p "C:\dir\\" x)", {"p", R"(C:\dir\)", "x"}},
        SplitCase{R"(p "C:\dir\" x)", {"p", R"(C:\dir" x)"}},
        // a doubled quote inside quotes is one literal quote, quoting goes on
        SplitCase{R"(p "a""b c")", {"p", R"(a"b c)"}}, SplitCase{R"(p "a""")", {"p", R"(a")"}},
        SplitCase{R"(p """")", {"p", R"(")"}},
        // an unclosed quote runs to the end of the line
        SplitCase{R"(p "a b)", {"p", "a b"}},
        // the program name: quotes removed, backslashes plain
        SplitCase{R"("C:\d x\bin\unber.exe" -m)", {R"(C:\d x\bin\unber.exe)", "-m"}},
        SplitCase{R"(.\qv12r15 x)", {R"(.\qv12r15)", "x"}},
        SplitCase{R"(pro"g r"am a)", {"prog ram", "a"}}, SplitCase{R"(p\" a)", {R"(p\ a)"}},
        // nothing a shell would act on is touched
        SplitCase{"p a;b $(x) `y` |&", {"p", "a;b", "$(x)", "`y`", "|&"}}));
