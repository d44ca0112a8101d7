/*
 * Reads batch text into a list of commands and carries them out with system calls and child
 * processes. parseBatch cuts the text into lines and parseBatchLine picks a parser by the leading
 * word; one refused line empties the whole list, so a half-understood batch never starts. runBatch
 * walks the list in order, and its set and cd steps change the environment and the current folder
 * of this very process, which is how later programs get them. Relative names are therefore
 * resolved when their step runs, not while parsing.
 */
#include "platform/qvcmd/batch.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/process.hpp"
#include "platform/qvcmd/winargs.hpp"

namespace qv::cmd {
namespace {

// A program that itself ends with 71 gives the same answer, so only the message tells the two
// apart.
constexpr int kOwnFailure = 71;

// Internal commands of the Windows command interpreter. Only a few forms of
// echo, set, cd and del are run; every other one is refused rather than
// mistaken for a program of the same name (there is a "dir" on this system).
constexpr std::string_view kInternalCommands[] = {
    "assoc", "break", "call",  "cd",       "chdir",  "cls",    "color", "copy",     "date",
    "del",   "dir",   "echo",  "endlocal", "erase",  "exit",   "for",   "ftype",    "goto",
    "if",    "md",    "mkdir", "mklink",   "move",   "path",   "pause", "popd",     "prompt",
    "pushd", "rd",    "rem",   "ren",      "rename", "rmdir",  "set",   "setlocal", "shift",
    "start", "time",  "title", "type",     "ver",    "verify", "vol"};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Bytes are compared as unsigned char, so those from 0x80 up, as in UTF-8 names, pass. The tab is
// let through because it parts words as a space does.
bool hasControlCharacter(std::string_view line) {
  return std::any_of(line.begin(), line.end(),
                     [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; });
}

std::string withoutQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

// The first special character of the command interpreter outside double
// quotes at or after `from`, or npos.
size_t findUnquotedSpecial(std::string_view text, std::string_view specials, size_t from = 0) {
  // The scan starts at 0 even for a later `from`, because the quotes before that place decide
  // whether it lies inside quoting. After an opening quote that is never closed, nothing more is
  // found.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (!quoted && i >= from && specials.find(text[i]) != std::string_view::npos) return i;
  }
  return std::string_view::npos;
}

bool isDriveChange(std::string_view text) {
  return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// One word: quotes switch quoting and are removed; ends at a blank outside quotes.
std::string readWord(std::string_view text, size_t& pos) {
  // Quotes may start in the middle of a word: a"b c"d e gives ab cd and leaves `pos` on the blank
  // before e. A word of two quotes comes out empty, just like no word at all, so the callers
  // refuse both alike.
  std::string word;
  bool quoted = false;
  while (pos < text.size() && (quoted || !isBlank(text[pos]))) {
    if (text[pos] == '"') quoted = !quoted;
    else word += text[pos];
    ++pos;
  }
  return word;
}

bool parseEcho(std::string_view rest, BatchCommand& command, std::string& error) {
  if (lower(trim(rest)) != "off") {
    error = "only \"echo off\" is run";
    return false;
  }
  command.kind = CommandKind::EchoOff;
  return true;
}

bool parseSet(std::string_view rest, BatchCommand& command, std::string& error) {
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  // The first "=" splits, so A=x=y gives the value x=y. Blanks right after the "=" stay in the
  // value; those at the end of the line are already gone, as parseBatchLine trims it first.
  size_t equals = rest.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "\"set\" needs NAME=VALUE";
    return false;
  }
  std::string_view name = rest.substr(0, equals);
  // Without this, "set A =1" would set a variable whose name ends in a blank, and a quoted "A=1"
  // one whose name starts with a quote.
  if (std::any_of(name.begin(), name.end(), [](char c) { return isBlank(c) || c == '"'; })) {
    error = "a variable name holds a blank or a double quote";
    return false;
  }
  if (findUnquotedSpecial(rest, "&|<>^") != std::string_view::npos) {
    error = "a \"set\" line holds a character the interpreter would act on";
    return false;
  }
  command.kind = CommandKind::Set;
  command.name = std::string(name);
  command.value = std::string(rest.substr(equals + 1));
  return true;
}

bool parseChangeDir(std::string_view rest, BatchCommand& command, std::string& error) {
  rest = trim(rest);
  // The switch counts only when a blank or the end follows, so "cd /data" keeps its whole path
  // although it begins with "/d".
  if (rest.size() >= 2 && lower(rest.substr(0, 2)) == "/d" &&
      (rest.size() == 2 || isBlank(rest[2])))
    rest = trim(rest.substr(2));
  if (findUnquotedSpecial(rest, "|<>^") != std::string_view::npos) {
    error = "a \"cd\" line holds a character the interpreter would act on";
    return false;
  }
  // For `"/x" & C:` the "&" is at index 5, the tail is C: and the path becomes /x. An "&" inside
  // quotes belongs to the folder name and is not found.
  size_t amp = findUnquotedSpecial(rest, "&");
  if (amp != std::string_view::npos) {
    std::string_view tail = trim(rest.substr(amp + 1));
    if (!tail.empty() && !isDriveChange(tail)) {
      error = "only a drive change may follow \"&\" on a \"cd\" line";
      return false;
    }
    rest = trim(rest.substr(0, amp));
  }
  command.kind = CommandKind::ChangeDir;
  command.path = withoutQuotes(rest);
  if (command.path.empty()) {
    error = "\"cd\" names no folder";
    return false;
  }
  return true;
}

bool parseDelete(std::string_view rest, BatchCommand& command, std::string& error) {
  rest = trim(rest);
  if (findUnquotedSpecial(rest, "&|<>^") != std::string_view::npos) {
    error = "a \"del\" line holds a character the interpreter would act on";
    return false;
  }
  size_t pos = 0;
  command.kind = CommandKind::Delete;
  command.path = readWord(rest, pos);
  // A second word leaves something behind `pos`: for "a b" the rest is " b", and the line is
  // refused rather than deleting only a.
  if (command.path.empty() || !trim(rest.substr(pos)).empty()) {
    error = "\"del\" takes exactly one file";
    return false;
  }
  return true;
}

// Takes the "> FILE" out of a program line.
bool takeRedirection(std::string_view line, std::string& commandText, std::string& target,
                     std::string& error) {
  if (findUnquotedSpecial(line, "&|<^") != std::string_view::npos) {
    error = "a program line holds \"&\", \"|\", \"<\" or \"^\" outside double quotes";
    return false;
  }
  size_t gt = findUnquotedSpecial(line, ">");
  if (gt == std::string_view::npos) {
    commandText = std::string(line);
    return true;
  }
  // A digit that stands alone before ">" is a handle number, so "p 2> err" is refused. In "p
  // x2>out" the digit ends a longer word, so x2 stays an argument and out is the target.
  bool handleBefore = gt > 0 && std::isdigit(static_cast<unsigned char>(line[gt - 1])) &&
                      (gt == 1 || isBlank(line[gt - 2]));
  if (handleBefore || (gt + 1 < line.size() && line[gt + 1] == '>')) {
    error = "only \">\" of the standard output is run";
    return false;
  }
  size_t pos = gt + 1;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  target = readWord(line, pos);
  if (target.empty()) {
    error = "\">\" names no file";
    return false;
  }
  // readWord stops at a blank outside quotes or at the end of the line, so no quote is open here
  // and a fresh scan of the remainder counts its quotes rightly.
  std::string_view after = line.substr(pos);
  if (findUnquotedSpecial(after, ">") != std::string_view::npos) {
    error = "a program line with more than one \">\"";
    return false;
  }
  commandText = std::string(line.substr(0, gt)) + " " + std::string(after);
  return true;
}

// True when a double quote follows an odd number of backslashes. The
// interpreter takes every double quote as the start or end of quoting, the
// program's command-line rules take that one as a literal quote: the two
// would part the words differently (a folder "...\" would swallow the next
// argument's quote, and its blanks and tabs would split the rest of the line
// into arguments of their own). The system writes no such quote: folders end
// in doubled backslashes before their closing quote, and names holding a
// double quote are refused before they are written.
bool holdsEscapedQuote(std::string_view text) {
  // In "/in\" the count is 1 at the closing quote, which answers true; in "/in\\" it is 2, and the
  // line passes. Any other character sets the count back to 0.
  size_t backslashes = 0;
  for (char c : text) {
    if (c == '"' && backslashes % 2 == 1) return true;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return false;
}

bool parseProgram(std::string_view line, BatchCommand& command, std::string& error) {
  if (holdsEscapedQuote(line)) {
    error =
        "a double quote after an odd number of backslashes would part the arguments "
        "otherwise than the quotes show";
    return false;
  }
  std::string commandText;
  if (!takeRedirection(line, commandText, command.stdoutPath, error)) return false;
  command.kind = CommandKind::Program;
  command.argv = splitWindowsCommandLine(commandText);
  if (command.argv.empty() || command.argv[0].empty()) {
    error = "a program line names no program";
    return false;
  }
  return true;
}

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string exeNameToProgram(std::string name) {
  // ".\qv12r15.EXE" becomes "./qv12r15". A name that is nothing but ".exe" is left whole, so it
  // cannot turn empty.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.size() > 4 && lower(name.substr(name.size() - 4)) == ".exe")
    name.resize(name.size() - 4);
  return name;
}

}  // namespace

bool parseBatchLine(std::string_view line, BatchCommand& command, bool& isEmpty,
                    std::string& error) {
  command = BatchCommand{};
  isEmpty = false;
  if (hasControlCharacter(line)) {
    error = "the line holds a control character";
    return false;
  }
  std::string_view text = trim(line);
  if (!text.empty() && text.front() == '@') text = trim(text.substr(1));
  if (text.empty()) {
    isEmpty = true;
    return true;
  }
  // The command word is the leading run of letters. "directory-tool x" gives "directory", which is
  // no internal command, so it is a program line; "./p" gives an empty word and is one too.
  size_t letters = 0;
  while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])))
    ++letters;
  std::string word = lower(text.substr(0, letters));
  bool internal = std::find(std::begin(kInternalCommands), std::end(kInternalCommands), word) !=
                  std::end(kInternalCommands);
  if (!internal) {
    if (text.front() == ':' || isDriveChange(text)) {
      error = "labels and drive changes are not run";
      return false;
    }
    return parseProgram(text, command, error);
  }
  // Refuses "cd..", "echo." and also "dir-tool": a listed word must be followed by a blank or the
  // end.
  if (letters < text.size() && !isBlank(text[letters])) {
    error = "\"" + word + "\" in a form that is not run";
    return false;
  }
  std::string_view rest = text.substr(letters);
  if (word == "echo") return parseEcho(rest, command, error);
  if (word == "set") return parseSet(rest, command, error);
  if (word == "cd") return parseChangeDir(rest, command, error);
  if (word == "del") return parseDelete(rest, command, error);
  error = "the internal command \"" + word + "\" is not run";
  return false;
}

ParsedBatch parseBatch(std::string_view content) {
  ParsedBatch parsed;
  int lineNumber = 0;
  while (!content.empty()) {
    size_t lf = content.find('\n');
    std::string_view line = content.substr(0, lf);
    content = lf == std::string_view::npos ? std::string_view{} : content.substr(lf + 1);
    // Blank lines count too, so messages name the line an editor shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    BatchCommand command;
    bool isEmpty = false;
    std::string error;
    if (!parseBatchLine(line, command, isEmpty, error)) {
      parsed.commands.clear();
      parsed.error = error + ": " + std::string(line);
      parsed.errorLine = lineNumber;
      return parsed;
    }
    if (isEmpty) continue;
    command.lineNumber = lineNumber;
    parsed.commands.push_back(std::move(command));
  }
  return parsed;
}

std::string resolveProgram(const std::string& name) {
  std::string program = exeNameToProgram(name);
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : "";
  // The "./" matters: posix_spawnp searches PATH for a name without a slash and could start
  // another program than the one found here.
  if (isExecutableFile(program)) return "./" + program;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (true) {
    size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    // An empty entry means the current folder, as is usual for PATH: "/a::/b" tries /a/x, ./x and
    // /b/x for x. An unset PATH is read as one empty entry.
    std::string candidate = folder.empty() ? "./" + program : folder + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return {};
}

namespace {

struct RunContext {
  const std::string& label;
  std::ostream& err;
  int result = 0;
  void fail(const BatchCommand& command, const std::string& what, int code = kOwnFailure) {
    err << label << ":" << command.lineNumber << ": " << what << "\n";
    // The first failure decides: after a program ended with 65, a failed del is still reported but
    // the answer stays 65.
    if (result == 0) result = code;
  }
};

bool runChangeDir(const BatchCommand& command, RunContext& run) {
  if (::chdir(command.path.c_str()) == 0) return true;
  run.fail(command, "cannot change to the folder \"" + command.path +
                        "\": " + std::strerror(errno) + "; the rest of the file is not run");
  return false;
}

void runSet(const BatchCommand& command, RunContext& run) {
  // Changes this process's own environment, which spawnWait passes on. A new PATH also steers
  // resolveProgram from the next program line on, as that asks getenv at each call.
  int rc = command.value.empty() ? ::unsetenv(command.name.c_str())
                                 : ::setenv(command.name.c_str(), command.value.c_str(), 1);
  if (rc != 0) run.fail(command, "cannot set \"" + command.name + "\": " + std::strerror(errno));
}

void runDelete(const BatchCommand& command, RunContext& run) {
  if (::unlink(command.path.c_str()) != 0)
    run.fail(command, "cannot delete \"" + command.path + "\": " + std::strerror(errno));
}

void runProgram(const BatchCommand& command, RunContext& run) {
  std::string program = resolveProgram(command.argv[0]);
  if (program.empty()) {
    run.fail(command, "no program \"" + command.argv[0] + "\" in the current folder or on PATH");
    return;
  }
  // Created here first because spawnWait answers only -1 when the child cannot open it, which
  // could not be told from a program that did not start. The child opens and empties the file
  // again. As the program was looked up before, a missing one leaves an older output file
  // untouched.
  if (!command.stdoutPath.empty()) {
    // Never through a link planted in the output's place.
    int fd = ::open(command.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      run.fail(command, "cannot create \"" + command.stdoutPath + "\": " + std::strerror(errno));
      return;
    }
    ::close(fd);
  }
  std::vector<std::string> argv = command.argv;
  // The program sees the name that was found, so "unber.exe" in the current folder arrives as
  // ./unber.
  argv[0] = program;
  int code = spawnWait(argv, command.stdoutPath);
  if (code < 0)
    run.fail(command, "\"" + program + "\" could not be started or did not end normally");
  else if (code != 0)
    run.fail(command, "\"" + program + "\" ended with exit code " + std::to_string(code), code);
}

}  // namespace

int runBatch(const std::vector<BatchCommand>& commands, const std::string& label,
             std::ostream& err) {
  RunContext run{label, err};
  for (const auto& command : commands) {
    switch (command.kind) {
      case CommandKind::EchoOff:
        break;
      case CommandKind::Set:
        runSet(command, run);
        break;
      case CommandKind::ChangeDir:
        // Returns the first failure, which may be an earlier program's exit code and not the 71 of
        // this cd.
        if (!runChangeDir(command, run)) return run.result;
        break;
      case CommandKind::Delete:
        runDelete(command, run);
        break;
      case CommandKind::Program:
        runProgram(command, run);
        break;
    }
  }
  return run.result;
}

}  // namespace qv::cmd
