/*
 * Puts questions to the external oracle program and turns its printed lines into C++ values. Each
 * query that needs the program builds an argument list and hands it to run(), which starts the
 * process, collects its output through a temporary file and throws on a failing exit code. Lines
 * then go through linesOf() and mostly parseAnswer(). decode() matches answers to questions by
 * file name, compare() and allowsEmpty() by position, so each of them checks that no answer is
 * missing. markedMandatory() and readListing() read files from disk and start no process.
 */
#include "oracle/oracle_client.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace qv::oracle {

namespace {

// The oracle answers one line per file; it starts with a word and the file.
struct Answer {
  std::string word, file, rest;
};

// "refused a.ber: bad tag" gives the word "refused", the file "a.ber" and the rest "bad tag".
// "different a b\tX\tY" gives the file part "a b" and the rest "X\tY". A line of one word leaves
// file and rest empty.
Answer parseAnswer(const std::string& line) {
  Answer a;
  const size_t space = line.find(' ');
  a.word = line.substr(0, space);
  if (space == std::string::npos) return a;
  std::string tail = line.substr(space + 1);
  // "refused FILE: reason", "decoded FILE", "different A B\t< ...\t> ..."
  const size_t colon = a.word == "refused" ? tail.find(": ") : std::string::npos;
  const size_t tab = tail.find('\t');
  // A refused line without ": " falls back to the tab. With neither separator `end` is npos, and
  // the whole tail becomes the file.
  const size_t end = colon != std::string::npos ? colon : tab;
  a.file = tail.substr(0, end);
  // The ": " separator is two characters long, the tab one.
  if (end != std::string::npos) a.rest = tail.substr(end + (colon != std::string::npos ? 2 : 1));
  return a;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Only `root` is moved from, so `set` can still be named in the error message below.
ModuleSet::ModuleSet(std::string set, std::string root)
    : dir_((fs::path(QV_ORACLE_SETS) / set).string()), root_(std::move(root)) {
  if (!fs::exists(fs::path(dir_) / ".compiled"))
    throw std::runtime_error("the oracle has no module set " + set + " (" + dir_ + ")");
}

// The program takes the verb, the module folder and the root type in this order; callers append
// their own operands behind them.
std::vector<std::string> ModuleSet::command(const std::string& verb) const {
  return {QV_ORACLE, verb, dir_, root_};
}

// Runs the oracle and answers what it printed. Exit codes 0 and 1 are
// answers (1: a file was refused or two values differ); any other is a failure.
std::string ModuleSet::run(std::vector<std::string> argv) const {
  // mkstemp replaces the X characters inside this string, so afterwards `pattern` is the real path
  // that the child's output goes to and that is read and removed below.
  std::string pattern = (fs::temp_directory_path() / "qv_oracle_XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("no temporary file for the oracle's answer");
  ::close(fd);
  const int code = spawnWait(argv, pattern);
  std::ifstream in(pattern);
  std::stringstream out;
  out << in.rdbuf();
  // Removed before the exit code is judged, so a failed run leaves no temporary file behind
  // either.
  fs::remove(pattern);
  if (code != 0 && code != 1)
    throw std::runtime_error("the oracle failed (exit " + std::to_string(code) + ") running " +
                             argv[1]);
  return out.str();
}

std::vector<std::string> ModuleSet::generate(int count, int seed, const std::string& folder,
                                             const std::vector<std::string>& kinds) const {
  std::vector<std::string> argv = {
      QV_ORACLE, "generate", dir_, root_, std::to_string(count), std::to_string(seed), folder};
  argv.insert(argv.end(), kinds.begin(), kinds.end());
  // The printed text is not used: the files are found by their names below, and one that is
  // missing is an error.
  run(argv);
  std::vector<std::string> files;
  char name[32];
  for (int n = 1; n <= count; ++n) {
    // Must match the names the oracle gives its files: root "Nrtrde", seed 4 and n 7 make
    // "Nrtrde-4-0007.ber". Numbering starts at 1.
    std::snprintf(name, sizeof name, "-%d-%04d.ber", seed, n);
    const fs::path file = fs::path(folder) / (root_ + name);
    if (!fs::exists(file)) throw std::runtime_error("the oracle wrote no " + file.string());
    files.push_back(file.string());
  }
  return files;
}

std::map<std::string, Decoded> ModuleSet::decode(const std::vector<std::string>& files) const {
  std::map<std::string, Decoded> result;
  // No files means no process is started; the other queries that take a list do the same.
  if (files.empty()) return result;
  std::vector<std::string> argv = command("leaves");
  argv.insert(argv.end(), files.begin(), files.end());
  for (const std::string& line : linesOf(run(argv))) {
    const Answer a = parseAnswer(line);
    // Keyed by the name as the oracle printed it. The check after the loop looks up the caller's
    // spelling, so both have to be the same text.
    Decoded& d = result[a.file];
    d.decoded = a.word == "decoded";
    d.reason = a.rest;
    // The leaves are not in the printed answer: the oracle leaves them in a listing beside the
    // decoded file, so that folder must be writable.
    if (d.decoded) d.leaves = readListing(a.file + ".leaves");
  }
  for (const std::string& f : files)
    if (!result.count(f)) throw std::runtime_error("the oracle gave no answer for " + f);
  return result;
}

std::vector<Comparison> ModuleSet::compare(
    const std::vector<std::pair<std::string, std::string>>& pairs) const {
  std::vector<Comparison> result;
  if (pairs.empty()) return result;
  std::vector<std::string> argv = command("equal");
  for (const auto& [a, b] : pairs) {
    argv.push_back(a);
    argv.push_back(b);
  }
  for (const std::string& line : linesOf(run(argv))) {
    const Answer a = parseAnswer(line);
    Comparison c;
    // Any word other than "equal" and "different" counts as a refusal.
    c.result = a.word == "equal"       ? Comparison::Equal
               : a.word == "different" ? Comparison::Different
                                       : Comparison::Refused;
    // For a refusal the file name goes in front of the reason, as either file of the pair may be
    // the one refused.
    c.detail = a.word == "refused" ? a.file + ": " + a.rest : a.rest;
    result.push_back(c);
  }
  // Results carry no file names, so callers rely on result i belonging to pair i; a missing line
  // would shift all that follow.
  if (result.size() != pairs.size())
    throw std::runtime_error("the oracle did not compare every pair");
  return result;
}

void ModuleSet::toDer(const std::vector<std::string>& files, const std::string& folder) const {
  if (files.empty()) return;
  std::vector<std::string> argv = command("der");
  argv.push_back(folder);
  argv.insert(argv.end(), files.begin(), files.end());
  // Each line has to report a written file; the first other line stops the call and is quoted
  // whole in the error.
  for (const std::string& line : linesOf(run(argv)))
    if (parseAnswer(line).word != "written") throw std::runtime_error("the oracle: " + line);
}

std::vector<bool> ModuleSet::allowsEmpty(
    const std::vector<std::pair<std::string, std::string>>& fileAndPath) const {
  std::vector<bool> result;
  if (fileAndPath.empty()) return result;
  std::vector<std::string> argv = command("empties");
  for (const auto& [file, path] : fileAndPath) {
    argv.push_back(file);
    argv.push_back(path);
  }
  for (const std::string& line : linesOf(run(argv))) {
    // Only the first word counts. Unlike in compare(), an unknown word is an error here and not a
    // third kind of answer.
    const std::string word = line.substr(0, line.find(' '));
    if (word != "allows" && word != "forbids") throw std::runtime_error("the oracle: " + line);
    result.push_back(word == "allows");
  }
  if (result.size() != fileAndPath.size())
    throw std::runtime_error("the oracle did not judge every emptied value");
  return result;
}

std::set<std::string> ModuleSet::choiceComponents() const {
  std::set<std::string> names;
  for (const std::string& line : linesOf(run(command("choices")))) names.insert(line);
  return names;
}

std::set<std::string> ModuleSet::markedMandatory() const {
  std::set<std::string> marked;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    // Works on the module sources that lie in the set's folder, whatever the order the folder
    // lists them in, since the result is a set.
    if (entry.path().extension() != ".asn") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const size_t comment = line.find("--");
      if (comment == std::string::npos || line.find("*m.m.", comment) == std::string::npos)
        continue;
      // The first word before the comment is the identifier: "sender Sender OPTIONAL, -- *m.m."
      // marks "sender". A line that holds nothing but the comment yields no word and marks
      // nothing.
      std::istringstream words(line.substr(0, comment));
      std::string identifier;
      if (words >> identifier) marked.insert(identifier);
    }
  }
  return marked;
}

std::vector<Leaf> readListing(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no listing " + path);
  std::vector<Leaf> leaves;
  for (std::string line; std::getline(in, line);) {
    const size_t a = line.find('\t');
    // Without a first tab `b` becomes npos too, so the one check below covers both missing tabs.
    const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos)
      throw std::runtime_error("a listing line without its three fields in " + path);
    // Splits at the first two tabs only; a further tab would stay in the value.
    leaves.push_back(Leaf{line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  return leaves;
}

}  // namespace qv::oracle
