// Every release pair qvconvert serves, against the independent oracle
// (oracle/README.md): the sources are a file of the project's generator of
// the source release and files whose BER the oracle wrote from random values
// of the source release's module. Each is converted by qvconvert with the
// real codec tools. A run that writes an output ends with exit 0, and the
// output is one value of the target's module as the oracle decodes it; in
// it, the items both releases hold keep their values or change as the
// pair's mapping says: sender, recipient, sequence number and file time
// stamps; per call event of a kind the target holds, in order, the IMSI, the
// duration, the charges and the call reference (octets are the number they
// hold where the target holds an INTEGER); the tax rates (2 decimal places
// in 3.01, 5 elsewhere). A TAP target's audit totals are recalculated when
// it is encoded, and the run says so; the run names each kind of call event
// the target cannot hold with its count. A run that writes no output ends
// non-zero.
//
// The figures per pair (runs, outputs, refused with the reason) are printed.
// QV_CONVERT_ORACLE_FILES sets the oracle files per source release (2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "converter/families.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_tables.hpp"
#include "oracle/oracle_client.hpp"
#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;

namespace qv::conv {
void PrintTo(const ServedPair& p, std::ostream* os) {
  *os << p.targetKind << " " << p.fromVersion << " to " << p.toVersion;
}
}  // namespace qv::conv

namespace qv::conv::test {
namespace {

using oracle::Leaf;
using testfiles::readFile;
using testfiles::writeFile;

const std::string kBin = std::string(QV_BUILD_DIR) + "/bin";
const std::string kBench = std::string(QV_BUILD_DIR) + "/bench";

// ---- the releases -------------------------------------------------------------

struct Release {
  const char* code;       // FROMVERSION / TOVERSION
  const char* oracleSet;  // its module in the oracle
  const char* rapSet;     // the module set its tool writes a return file with
  int number;             // its release version number
  const char* generator;  // the project's generator of its files, and its release argument
  const char* generatorRelease;
};

const Release kReleases[] = {
    {"312", "tap312", "tap312", 12, "qv_bench_gen_tap312", nullptr},
    {"311", "tap311", "tap311", 11, "qv_bench_gen_tap311", nullptr},
    {"310", "tap310", "tap310", 10, "qv_bench_gen_tap310", nullptr},
    {"309", "tap49", "tap49", 9, "qv_bench_gen_tap49", "9"},
    {"304", "tap304", "tap49", 4, "qv_bench_gen_tap49", "4"},
    {"303", "tap303", "tap123", 3, "qv_bench_gen_tap123", "3"},
    {"302", "tap302", "tap123", 2, "qv_bench_gen_tap123", "2"},
    {"301", "tap123", "tap123", 1, "qv_bench_gen_tap123", "1"},
};

const Release& releaseOf(std::string_view code) {
  for (const Release& r : kReleases)
    if (code == r.code) return r;
  throw std::runtime_error("no release " + std::string(code));
}

int oracleFiles() {
  const char* n = std::getenv("QV_CONVERT_ORACLE_FILES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 2;
}

// ---- the sources, made once per source release ---------------------------------

struct Source {
  std::string path;
  std::string origin;  // "generator", "sample" or "oracle"
  std::vector<Leaf> leaves;
  std::string refusal;  // why the oracle refuses the source, "" when it decodes it
};

class Sources {
 public:
  static Sources& get() {
    static Sources sources;
    return sources;
  }
  const std::vector<Source>& of(const Release& r) {
    auto [it, fresh] = made_.try_emplace(r.code);
    if (fresh) it->second = make(r);
    return it->second;
  }
  const fs::path& root() const { return root_.path; }

 private:
  std::vector<Source> make(const Release& r) {
    const fs::path dir = root_.path / ("sources_" + std::string(r.code));
    fs::create_directories(dir);
    std::vector<Source> sources;
    const std::string generated = (dir / "generated.ber").string();
    std::vector<std::string> argv{kBench + "/" + r.generator, "12", generated};
    if (r.generatorRelease) argv.push_back(r.generatorRelease);
    if (qv::spawnWait(argv, (dir / "generator.txt").string()) == 0)
      sources.push_back({generated, "generator", {}, {}});
    // The public samples of the release, when they are there, copied: the
    // oracle writes its listing beside each file it reads, and the samples
    // folder is shared by every test run at once (and is not ours to write).
    for (const auto& [code, sample] :
         {std::pair{"310", "tap_3_10_sample.ber"}, {"312", "tap_3_12_valid.ber"}}) {
      const fs::path path = fs::path(QV_SAMPLES_DIR) / sample;
      if (std::string_view(r.code) != code || !fs::exists(path)) continue;
      fs::copy_file(path, dir / sample, fs::copy_options::overwrite_existing);
      sources.push_back({(dir / sample).string(), "sample", {}, {}});
    }
    // The oracle's files take each optional item on its first visit and
    // leave it out on the next; those of the second kind also hold empty
    // lists and groups.
    // Sender and recipient have the width every target holds them in (an
    // NRTRDE file refuses any other).
    const oracle::ModuleSet set(r.oracleSet, "DataInterChange");
    const std::vector<std::string> fixed{oracle::fixedInteger("ReleaseVersionNumber", r.number),
                                         oracle::fixedText("Sender", "DEUD1"),
                                         oracle::fixedText("Recipient", "FRAF1")};
    std::vector<std::string> withEmpty = fixed;
    withEmpty.push_back(oracle::kEmpty);
    for (const std::string& file :
         set.generate(oracleFiles(), 47, (dir / "oracle").string(), fixed))
      sources.push_back({file, "oracle", {}, {}});
    for (const std::string& file :
         set.generate(oracleFiles(), 48, (dir / "oracle_empty").string(), withEmpty))
      sources.push_back({file, "oracle-empty", {}, {}});
    std::vector<std::string> files;
    for (const Source& s : sources) files.push_back(s.path);
    const auto decoded = set.decode(files);
    for (Source& s : sources) {
      const oracle::Decoded& value = decoded.at(s.path);
      s.leaves = value.leaves;
      if (!value.decoded) s.refusal = value.reason.empty() ? "refused" : value.reason;
    }
    return sources;
  }
  testfiles::TempDir root_{"qv_convert_conformance"};
  std::map<std::string, std::vector<Source>> made_;
};

// ---- one run of qvconvert -------------------------------------------------------

struct ConversionRun {
  const Source* source = nullptr;
  int exit = -1;
  std::string output;  // the file written, "" when none
  std::string console;
};

std::string targetName(const ServedPair& pair) {
  const std::string_view kind = pair.targetKind;
  if (kind == "RAP") return "RCFRAF1DEUD100001";
  if (kind == "NRT") return "NRDEUD1FRAF10000002";
  return "CDDEUD1FRAF100002";
}

// A return file is made with the batch control information that the
// workbench prepares for it.
void writeReturnBatchControl(const std::string& workspace, const std::string& name, int release) {
  writeFile(
      workspace + "/" + name + "_rapbci.xml",
      "<rapBatchControlInfoRap cond=\"M\"><sender cond=\"M\">FRAF1</sender>"
      "<recipient cond=\"M\">DEUD1</recipient><rapFileSequenceNumber cond=\"M\">00001"
      "</rapFileSequenceNumber><rapFileCreationTimeStamp cond=\"M\"><localTimeStamp cond=\"M\">"
      "20261217070000</localTimeStamp><utcTimeOffset cond=\"M\">+0100</utcTimeOffset>"
      "</rapFileCreationTimeStamp><rapFileAvailableTimeStamp cond=\"M\"><localTimeStamp "
      "cond=\"M\">20261217070000</localTimeStamp><utcTimeOffset cond=\"M\">+0100</utcTimeOffset>"
      "</rapFileAvailableTimeStamp><specificationVersionNumber>3</specificationVersionNumber>"
      "<releaseVersionNumber>" +
          std::to_string(release) +
          "</releaseVersionNumber>"
          "<rapSpecificationVersionNumber cond=\"M\">1</rapSpecificationVersionNumber>"
          "<rapReleaseVersionNumber cond=\"M\">4</rapReleaseVersionNumber><fileTypeIndicator/>"
          "<roamingPartner>DEUD1</roamingPartner></rapBatchControlInfoRap>");
}

ConversionRun convertOne(const ServedPair& pair, const Source& source, const fs::path& folder) {
  const std::string data = (folder / "data").string();
  const std::string workspace = data + "/tmp/1";
  const std::string src = (folder / "src").string();
  const std::string dst = (folder / "dst").string();
  for (const std::string& f : {data + "/bin", workspace, src, dst}) fs::create_directories(f);
  for (const char* tool : {"qv12r15", "qv11r14", "qv10r14", "qv49r14", "qv123r14", "qvnrtrde21"})
    fs::create_symlink(kBin + "/" + tool, data + "/bin/" + tool);
  for (const auto& entry : fs::directory_iterator(kBin))
    if (entry.path().filename().string().rfind("metaval", 0) == 0)
      fs::copy_file(entry.path(), workspace + "/" + entry.path().filename().string());
  const std::string from = "CDDEUD1FRAF100001";
  fs::copy_file(source.path, src + "/" + from);
  const std::string to = targetName(pair);
  if (std::string_view(pair.targetKind) == "RAP")
    writeReturnBatchControl(workspace, to, releaseOf(pair.fromVersion).number);
  ConversionRun run;
  run.source = &source;
  const std::string consolePath = (folder / "console.txt").string();
  run.exit = qv::spawnWait(
      {kBin + "/qvconvert", "FROMFILE=" + from, "TOFILE=" + to, "FILEID=1", "FROMTD=TAP",
       std::string("TOTD=") + pair.targetKind, std::string("FROMVERSION=") + pair.fromVersion,
       std::string("TOVERSION=") + pair.toVersion, "SPATH=" + src, "DPATH=" + dst, "INSTANCE=1",
       "DATAPATH=" + data},
      consolePath);
  run.console = readFile(consolePath);
  if (fs::exists(dst + "/" + to)) run.output = dst + "/" + to;
  return run;
}

// The reason a run gave: its last line that is no result line of a step.
std::string reasonOf(const std::string& console) {
  std::string reason;
  size_t start = 0;
  while (start < console.size()) {
    size_t end = console.find('\n', start);
    if (end == std::string::npos) end = console.size();
    const std::string line = console.substr(start, end - start);
    if (!line.empty() && line.find(" result = ") == std::string::npos) reason = line;
    start = end + 1;
  }
  return reason;
}

// The lines of a run that say what it left out, each with its count ("3
// call events of kind ... were left out"), by what follows the count.
std::map<std::string, long> leftOutKinds(const std::string& console) {
  std::map<std::string, long> kinds;
  size_t start = 0;
  while (start < console.size()) {
    size_t end = console.find('\n', start);
    if (end == std::string::npos) end = console.size();
    const std::string line = console.substr(start, end - start);
    start = end + 1;
    if (line.find("left out") == std::string::npos) continue;
    const size_t space = line.find(' ');
    char* rest = nullptr;
    const long count = std::strtol(line.c_str(), &rest, 10);
    if (space == std::string::npos || rest != line.c_str() + space) continue;
    kinds[line.substr(space + 1)] += count;
  }
  return kinds;
}

// ---- the values of a decoded file, as the pair's mapping sees them ---------------

std::string textOfOctets(const std::string& hex) {
  std::string text;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return text;
}

// An octet string's number (unsigned, big-endian); none beyond 63 bits.
std::optional<std::string> numberOfOctets(const std::string& hex) {
  if (hex.empty()) return std::nullopt;
  uint64_t number = 0;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (number >> 59) return std::nullopt;
    number = number << 4 | static_cast<uint64_t>(std::stoi(hex.substr(i, 1), nullptr, 16));
  }
  return std::to_string(number);
}

std::vector<std::string> stepsOf(const std::string& path) {
  std::vector<std::string> steps;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    steps.push_back(path.substr(start, slash - start));
  steps.push_back(path.substr(start));
  return steps;
}

bool holdsIntegerCallReference(const char* set) {
  return std::string_view(set) == "tap123" || std::string_view(set) == "nrtrde21";
}

// One call event: its kind and the items compared.
struct Event {
  std::string kind;
  std::string imsi, duration;
  std::vector<std::string> charges;
  std::optional<std::string> callReference;  // as a number
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  os << e.kind << " imsi " << e.imsi << " duration " << e.duration << " charges";
  for (const std::string& c : e.charges) os << " " << c;
  return os << " callReference " << e.callReference.value_or("-");
}

struct Values {
  std::map<std::string, std::string> header;  // "sender" ... -> text
  std::vector<Event> events;
  std::vector<std::string> taxRates;
};

// `leftOut` (when given) names the leaves the run said it left out: they
// are not among the call events' values compared.
Values valuesOf(const std::vector<Leaf>& leaves, const char* set,
                const std::function<bool(const Leaf&)>& leftOut = {}) {
  Values v;
  std::map<std::string, size_t> eventAt;  // list member step -> index in v.events
  for (const Leaf& leaf : leaves) {
    const std::vector<std::string> steps = stepsOf(leaf.path);
    const std::string& last = steps.back();
    const bool headerBlock =
        steps.size() >= 2 && (steps[0] == "notification" ||
                              (steps[0] == "transferBatch" && steps[1] == "batchControlInfo"));
    if (headerBlock || (steps.size() == 1 && std::string_view(set) == "nrtrde21")) {
      std::string key = last;
      if (steps.size() >= 2 && last == "localTimeStamp") key = steps[steps.size() - 2];
      if (leaf.type != "INTEGER" && leaf.type != "LIST" && leaf.type != "SEQUENCE")
        v.header.emplace(key, textOfOctets(leaf.value));
      continue;
    }
    if (last == "taxRate") v.taxRates.push_back(textOfOctets(leaf.value));
    // The events: "transferBatch/callEventDetails[n]/kind/..." or "callEvents[n]/kind/...".
    size_t list = 0;
    while (list < steps.size() && steps[list].rfind("callEventDetails[", 0) != 0 &&
           steps[list].rfind("callEvents[", 0) != 0)
      ++list;
    // An event without items is one leaf, "...[n]/kind".
    if (list + 1 >= steps.size()) continue;
    auto [it, fresh] = eventAt.try_emplace(steps[list], v.events.size());
    if (fresh) v.events.push_back({steps[list + 1], {}, {}, {}, std::nullopt});
    if (list + 2 >= steps.size() || (leftOut && leftOut(leaf))) continue;
    Event& e = v.events[it->second];
    const std::string inner = leaf.path.substr(leaf.path.find(steps[list + 1]));
    if (last == "imsi" && e.imsi.empty()) e.imsi = leaf.value;
    if ((last == "totalCallEventDuration" || last == "callEventDuration") && e.duration.empty())
      e.duration = leaf.value;
    if ((last == "charge" || last == "chargeAmount") && inner.find("camel") == std::string::npos &&
        inner.find("Camel") == std::string::npos)
      e.charges.push_back(leaf.value);
    if (last == "callReference" && inner.find("networkLocation") != std::string::npos)
      e.callReference = leaf.type == "CallReference" && !holdsIntegerCallReference(set)
                            ? numberOfOctets(leaf.value)
                            : std::optional<std::string>(leaf.value);
    if (last == "callReference" && std::string_view(set) == "nrtrde21")
      e.callReference = leaf.value;
  }
  return v;
}

// ---- what the pair's mapping keeps ---------------------------------------------

// The kinds of call event the pair's split-file table converts, each with
// the name it has in the target.
std::map<std::string, std::string> keptKinds(const ServedPair& pair) {
  std::map<std::string, std::string> kinds;
  if (const Table* table = findConverter(pair.splitFileConverter))
    for (const Row& row : table->rows)
      if (row.handling == Handling::Event) kinds[row.source] = row.target ? row.target : row.source;
  return kinds;
}

// The event as the target should hold it.
Event expectedEvent(Event e, const ServedPair& pair, const std::string& targetKindName,
                    const Release& from) {
  e.kind = targetKindName;
  const bool nrtrde = std::string_view(pair.targetKind) == "NRT";
  if (nrtrde) {
    // NRTRDE carries the first charge only, when it is of type 00: not compared.
    e.charges.clear();
  }
  // A negative call reference has no octets: it is left out. (Octets beyond
  // the INTEGER the encoders write read as none already; octets with leading
  // zeros hold the same number without them.)
  const bool targetOctets = !nrtrde && std::string_view(pair.toVersion) != "301";
  if (e.callReference && targetOctets && std::string_view(from.code) == "301" &&
      e.callReference->rfind('-', 0) == 0)
    e.callReference.reset();
  return e;
}

// A tax rate as the target gives it: 3.01 with 2 decimal places, the others
// with 5 (digits only). Going to 3.01 a rate is rounded half up; one that
// reaches 100% so has no 3.01 form and is left out (none).
std::optional<std::string> expectedTaxRate(const std::string& rate, const ServedPair& pair) {
  const std::string_view from = pair.fromVersion, to = pair.toVersion;
  if (from == "301" && rate.size() == 4) return rate + "000";
  if (to != "301" || from == "301" || rate.size() != 7 ||
      rate.find_first_not_of("0123456789") != std::string::npos)
    return rate;
  int whole = std::stoi(rate.substr(0, 4)) + (rate[4] >= '5' ? 1 : 0);
  if (whole > 9999) return std::nullopt;
  std::string rounded = std::to_string(whole);
  return std::string(4 - rounded.size(), '0') + rounded;
}

oracle::ModuleSet targetSet(const ServedPair& pair) {
  const std::string_view kind = pair.targetKind;
  if (kind == "NRT") return oracle::ModuleSet("nrtrde21", "Nrtrde");
  if (kind == "RAP")
    return oracle::ModuleSet(releaseOf(pair.fromVersion).rapSet, "RapDataInterChange");
  return oracle::ModuleSet(releaseOf(pair.toVersion).oracleSet, "DataInterChange");
}

// ---- the table: every served pair ------------------------------------------------

// The run's line for each kind of call event the target cannot hold, with
// its count (up to the release it names).
std::vector<std::string> leftOutLines(const ServedPair& pair, const Values& in) {
  const std::map<std::string, std::string> kept = keptKinds(pair);
  std::map<std::string, long> left;
  for (const Event& e : in.events)
    if (!kept.count(e.kind)) ++left[e.kind];
  std::vector<std::string> lines;
  for (const auto& [kind, count] : left)
    lines.push_back(count == 1 ? "1 call event of kind " + kind + " has no counterpart in release "
                               : std::to_string(count) + " call events of kind " + kind +
                                     " have no counterpart in release ");
  return lines;
}

// ---- what a TAP target lacks of its source, and the lines that say so ---------

// "12 elements dayCategory of ChargeDetail have no counterpart in ...": the
// kind (what, where) and the count.
struct ElementLine {
  long count;
  std::string what, where;
};

std::vector<ElementLine> elementLines(const std::string& console) {
  std::vector<ElementLine> lines;
  for (const auto& [kind, count] : leftOutKinds(console)) {
    std::istringstream words(kind);
    std::string element, what, of, where;
    words >> element >> what >> of >> where;
    if ((element == "element" || element == "elements") && of == "of")
      lines.push_back({count, what, where});
  }
  return lines;
}

std::string stepName(const std::string& step) { return step.substr(0, step.find('[')); }

bool isTypeName(const std::string& name) {
  return !name.empty() && std::isupper(static_cast<unsigned char>(name[0]));
}

// Whether a list step of a path ("chargeDetailList[2]") holds members of the
// type a line names ("ChargeDetail"): the modules name their lists after the
// members' type ("chargeDetailList", "taxInformation", "recEntityInfo").
bool listOf(const std::string& step, const std::string& typeName) {
  if (step.find('[') == std::string::npos) return false;
  std::string member = typeName;
  member[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(member[0])));
  const std::string list = stepName(step);
  return list.rfind(member, 0) == 0 || member.rfind(list, 0) == 0;
}

// Whether the line's kind stands at steps i and i + 1 of a path: its element
// under the element it names, or a member of the list it names. A list's
// members are named by their type in the lines; the path gives the list and
// the member's position instead.
bool kindAt(const ElementLine& line, const std::vector<std::string>& steps, size_t i) {
  if (isTypeName(line.where) ? !listOf(steps[i], line.where) : stepName(steps[i]) != line.where)
    return false;
  if (isTypeName(line.what)) return steps[i].find('[') != std::string::npos;
  return i + 1 < steps.size() && stepName(steps[i + 1]) == line.what;
}

// The elements of the call events of kinds the target has not: their own
// lines count them.
bool inEventLeftOut(const std::vector<std::string>& steps,
                    const std::map<std::string, std::string>& kept) {
  for (size_t i = 0; i + 1 < steps.size(); ++i)
    if (stepName(steps[i]) == "callEventDetails") return kept.count(steps[i + 1]) == 0;
  return false;
}

// Whether a line says the leaf was left out: it stands in an element of a
// kind a line names.
bool coveredByLine(const std::vector<ElementLine>& lines, const Leaf& leaf) {
  const std::vector<std::string> steps = stepsOf(leaf.path);
  for (const ElementLine& line : lines)
    for (size_t i = 0; i < steps.size(); ++i)
      if (kindAt(line, steps, i)) return true;
  return false;
}

bool holdsNoValue(const Leaf& leaf) { return leaf.value.empty() || leaf.value == "empty"; }

// The leaves the accounting compares: not the audit totals (the target's
// tool recalculates them) and not the call events of kinds the target has
// not (their own lines count them).
bool compared(const std::vector<std::string>& steps,
              const std::map<std::string, std::string>& kept) {
  if (steps.size() >= 2 && steps[0] == "transferBatch" && steps[1] == "auditControlInfo")
    return false;
  for (size_t i = 0; i + 1 < steps.size(); ++i)
    if (stepName(steps[i]) == "callEventDetails") return kept.count(steps[i + 1]) > 0;
  return true;
}

// Items the pair's mapping gives another value or another name, by the
// source leaf's path: the release number; the call reference and the
// charging id where one release holds octets and the other an INTEGER; the
// tax rates (compared apart, with their rounding); the count of call
// events; a recording entity's identifier, a choice of address kinds before
// 3.11 and a text from 3.11 on.
bool changedByThePair(const ServedPair& pair, const std::vector<std::string>& steps) {
  const std::string_view from = pair.fromVersion, to = pair.toVersion;
  auto either = [&](std::initializer_list<std::string_view> codes) {
    for (std::string_view code : codes)
      if (from == code || to == code) return true;
    return false;
  };
  const std::string name = stepName(steps.back());
  if (name == "releaseVersionNumber" || name == "taxRate" || name == "callEventDetailsCount")
    return true;
  if (name == "callReference") return either({"301"});
  // 3.01-3.03's call type is a character, 3.11's levels INTEGERs.
  if (name == "callType") return either({"301", "302", "303"});
  if (name == "chargingId") return either({"302", "303"});
  const bool olderToNewer = either({"311", "312"}) && !(either({"311"}) && either({"312"}));
  for (const std::string& step : steps)
    if (stepName(step) == "recEntityId") return olderToNewer;
  return false;
}

// The name the target gives a value of the source: 3.01-3.03 hold one
// access point name where 3.11 has the network's.
std::string renamedByThePair(const ServedPair& pair, const std::string& name) {
  const int from = releaseCodeNumber(pair.fromVersion);
  if (from >= 301 && from <= 303 && name == "accessPointName") return "accessPointNameNI";
  return name;
}

// Each value of the source that the output does not hold (as a leaf of the
// same name and value, or of the name the pair gives it) stands where a
// line says that elements of its kind were left out, or is one the pair's
// mapping changes; each line's count is the number of such elements of the
// source that hold a value. Answers what fails.
std::vector<std::string> unaccounted(const ServedPair& pair, const std::vector<Leaf>& in,
                                     const std::vector<Leaf>& out, const std::string& console) {
  const std::map<std::string, std::string> kept = keptKinds(pair);
  std::map<std::pair<std::string, std::string>, long> held;
  for (const Leaf& leaf : out)
    if (compared(stepsOf(leaf.path), kept))
      ++held[{stepName(stepsOf(leaf.path).back()), leaf.value}];
  const std::vector<ElementLine> lines = elementLines(console);
  const std::map<std::string, long> kinds = leftOutKinds(console);
  auto valueLineFor = [&](const std::string& name) {
    for (const auto& [kind, count] : kinds)
      if ((name == "callReference" && kind.find("call references") != std::string::npos) ||
          (name == "chargingId" && kind.find("charging ids") != std::string::npos))
        return true;
    return false;
  };
  std::vector<std::string> failures;
  std::vector<std::set<std::string>> instances(lines.size());
  std::vector<bool> inTheAudit(lines.size(), false);
  for (const Leaf& leaf : in) {
    const std::vector<std::string> steps = stepsOf(leaf.path);
    if (inEventLeftOut(steps, kept)) continue;
    const bool inAudit = !compared(steps, kept);
    // The outermost element left out that holds the leaf: the run counts
    // it, not what it holds.
    bool covered = false;
    for (size_t i = 0; i < steps.size() && !covered; ++i)
      for (size_t l = 0; l < lines.size() && !covered; ++l) {
        if (!kindAt(lines[l], steps, i)) continue;
        // The steps of the element left out: a member, or an element (a
        // list's step names the list and a member's position).
        const bool member = isTypeName(lines[l].what);
        std::string element;
        for (size_t k = 0; k <= i; ++k) element += steps[k] + "/";
        if (!member) element += stepName(steps[i + 1]);
        if (steps.size() > (member ? i + 1 : i + 2) || !holdsNoValue(leaf))
          instances[l].insert(element);
        if (inAudit) inTheAudit[l] = true;
        covered = true;
      }
    // A value a line covers takes none of the output's: the output's values
    // of that name and value are those of the values kept.
    if (holdsNoValue(leaf) || covered || inAudit) continue;
    const std::string name = renamedByThePair(pair, stepName(steps.back()));
    auto hit = held.find({name, leaf.value});
    if (hit != held.end() && hit->second > 0) {
      --hit->second;
      continue;
    }
    if (changedByThePair(pair, steps) || valueLineFor(name)) continue;
    failures.push_back("the value " + leaf.value + " of " + leaf.path +
                       " is not in the output, and no line says it was left out");
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    const ElementLine& line = lines[l];
    const long found = static_cast<long>(instances[l].size());
    const bool member = isTypeName(line.what);
    // The audit's totals are recalculated by the decoding tool: the
    // converter reads those it wrote, not the source's.
    if (found == 0 || inTheAudit[l]) continue;
    if (member ? line.count > found : line.count != found)
      failures.push_back("the line for " + line.what + " of " + line.where + " counts " +
                         std::to_string(line.count) + ", the source holds " +
                         std::to_string(found) + " such elements with a value");
  }
  return failures;
}

class PairConformance : public ::testing::TestWithParam<ServedPair> {};

bool holdsAudit(const std::vector<Leaf>& leaves) {
  for (const Leaf& leaf : leaves)
    if (leaf.path.rfind("transferBatch/auditControlInfo", 0) == 0) return true;
  return false;
}

std::string pairName(const ::testing::TestParamInfo<ServedPair>& info) {
  return std::string(info.param.targetKind) + "_" + info.param.fromVersion + "_to_" +
         info.param.toVersion;
}

void compareValues(const ServedPair& pair, const Values& in, const Values& out,
                   const std::string& what) {
  SCOPED_TRACE(what);
  const std::string_view kind = pair.targetKind;
  if (kind == "RAP") return;  // a return file describes the source's faults, not its values
  for (const char* item : {"sender", "recipient"})
    EXPECT_EQ(out.header.count(item) ? out.header.at(item) : "",
              in.header.count(item) ? in.header.at(item) : "")
        << item;
  if (kind == "TAP") {
    for (const char* item : {"fileSequenceNumber", "fileCreationTimeStamp",
                             "transferCutOffTimeStamp", "fileAvailableTimeStamp"})
      EXPECT_EQ(out.header.count(item) ? out.header.at(item) : "",
                in.header.count(item) ? in.header.at(item) : "")
          << item;
    std::vector<std::string> rates;
    for (const std::string& rate : in.taxRates)
      if (const std::optional<std::string> expected = expectedTaxRate(rate, pair))
        rates.push_back(*expected);
    EXPECT_EQ(out.taxRates, rates);
  }
  const std::map<std::string, std::string> kept = keptKinds(pair);
  std::vector<Event> expected;
  for (const Event& e : in.events)
    if (auto k = kept.find(e.kind); k != kept.end())
      expected.push_back(expectedEvent(e, pair, k->second, releaseOf(pair.fromVersion)));
  ASSERT_EQ(out.events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    Event got = out.events[i];
    if (kind == "NRT") got.charges.clear();
    EXPECT_EQ(got, expected[i]) << "call event " << i + 1;
  }
}

TEST_P(PairConformance, OutputsDecodeUnderTheTargetModuleAndKeepTheirValues) {
  const ServedPair& pair = GetParam();
  const Release& from = releaseOf(pair.fromVersion);
  const std::vector<Source>& sources = Sources::get().of(from);
  ASSERT_FALSE(sources.empty());
  for (const Source& s : sources)
    ASSERT_EQ(s.refusal, "") << s.path << ": the oracle refuses the source";
  const fs::path folder = Sources::get().root() / pairName({pair, 0});
  std::vector<ConversionRun> runs;
  for (size_t i = 0; i < sources.size(); ++i)
    runs.push_back(convertOne(pair, sources[i], folder / std::to_string(i)));

  std::vector<std::string> outputs;
  for (const ConversionRun& run : runs)
    if (!run.output.empty()) outputs.push_back(run.output);
  const auto decoded =
      outputs.empty() ? std::map<std::string, oracle::Decoded>{} : targetSet(pair).decode(outputs);
  // The figures first: the checks below may end the test.
  int written = 0;
  std::string refusals;
  for (const ConversionRun& run : runs) {
    if (!run.output.empty()) {
      ++written;
      continue;
    }
    refusals += "\n  " + run.source->origin + " " + fs::path(run.source->path).filename().string() +
                ": exit " + std::to_string(run.exit) + ": " + reasonOf(run.console);
  }
  std::map<std::string, long> leftOut;
  for (const ConversionRun& run : runs)
    for (const auto& [kind, count] : leftOutKinds(run.console)) leftOut[kind] += count;
  std::string kinds;
  for (const auto& [kind, count] : leftOut)
    kinds += "\n  left out " + std::to_string(count) + ": " + kind;
  std::printf("%s %s -> %s: %zu runs, %d outputs, %zu refused%s%s\n", pair.targetKind,
              pair.fromVersion, pair.toVersion, runs.size(), written, runs.size() - written,
              refusals.c_str(), kinds.c_str());
  std::fflush(stdout);

  const std::string_view kind = pair.targetKind;
  const char* outputSet = kind == "NRT"   ? "nrtrde21"
                          : kind == "RAP" ? from.rapSet
                                          : releaseOf(pair.toVersion).oracleSet;
  for (const ConversionRun& run : runs) {
    // The encode refuses a value the target holds in another form (a width,
    // a range), never an element the target has no place for: the converter
    // left that out and said so.
    EXPECT_EQ(run.console.find("has no component of this name"), std::string::npos) << run.console;
    if (run.output.empty()) {
      EXPECT_NE(run.exit, 0) << "a run without an output ends non-zero\n" << run.console;
      continue;
    }
    // Nor does the encoder pass over an element the converter kept.
    EXPECT_EQ(run.console.find("Warning: element "), std::string::npos) << run.console;
    const std::string what =
        run.source->origin + " " + fs::path(run.source->path).filename().string();
    EXPECT_EQ(run.exit, 0) << what << " wrote an output\n" << run.console;
    const oracle::Decoded& value = decoded.at(run.output);
    ASSERT_TRUE(value.decoded) << what
                               << ": the target's module refuses the output: " << value.reason;
    const std::vector<ElementLine> lines = elementLines(run.console);
    compareValues(pair,
                  valuesOf(run.source->leaves, from.oracleSet,
                           [&lines](const Leaf& leaf) { return coveredByLine(lines, leaf); }),
                  valuesOf(value.leaves, outputSet), what);
    if (kind != "RAP") {
      for (const std::string& line :
           leftOutLines(pair, valuesOf(run.source->leaves, from.oracleSet)))
        EXPECT_NE(run.console.find(line), std::string::npos)
            << what << ": no line \"" << line << "\"\n"
            << run.console;
    }
    if (kind == "TAP") {
      for (const std::string& failure :
           unaccounted(pair, run.source->leaves, value.leaves, run.console))
        ADD_FAILURE() << what << ": " << failure;
    }
    if (kind == "TAP" && holdsAudit(run.source->leaves)) {
      EXPECT_NE(run.console.find("are recalculated from its call events"), std::string::npos)
          << what << "\n"
          << run.console;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ServedPairs, PairConformance,
                         ::testing::ValuesIn(servedPairs().begin(), servedPairs().end()), pairName);

}  // namespace
}  // namespace qv::conv::test
