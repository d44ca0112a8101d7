// Every release against the independent oracle (oracle/README.md): the
// release's modules compiled by Erlang's asn1 write files from random values;
// the release's tool must decode every one of them (the module allows them),
// every leaf of its decoded XML and split files must be the oracle's value in
// the form the leaf's declared type takes, and encoding the decoded files
// again (-E) must give a value the oracle reads as equal; for DER input, the
// same octets. A return file saved from its validated decode holds the
// value it held, its error details with those the validation's flags add,
// and saved again it stays the same. One row per release (and per tool
// that reads RAP files); each row runs a plain corpus (DER) and one corpus
// for each value kind beyond it.
//
// QV_ORACLE_FILES sets the number of plain files per release, 48 by default
// (each other corpus has a quarter as many): QV_ORACLE_FILES=1000 for a
// larger run, QV_ORACLE_SEED=500 for other values. QV_ORACLE_KEEP keeps the
// work folders.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "codec/testkit/oracle_listings.hpp"
#include "leaf_forms.hpp"
#include "oracle/oracle_client.hpp"
#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;
using qv::codec::leafforms::hexDigit;
using qv::codec::leafforms::octetStringForm;
using qv::oracle::Comparison;
using qv::oracle::Leaf;
using tinyxml2::XMLElement;

namespace {

// ---- the releases ------------------------------------------------------------

// Where call events stand: their element below its parent holds them in the
// main document; the tool writes them into the split files, in file order.
struct EventSlot {
  const char* element;
  const char* parent;
};
const std::vector<EventSlot> kTapSlots = {{"callEventDetails", "transferBatch"},
                                          {"callEventDetail", "severeReturn"}};
const std::vector<EventSlot> kNrtrdeSlots = {{"callEvents", "Nrtrde"}};

struct Release {
  const char* label;  // "3.12", "RAP 1.5" ...
  const char* tool;
  const char* version;    // FROMVERSION
  const char* oracleSet;  // the release's own modules in the oracle
  const char* root;
  const char* fileKind;  // FROMTD
  const char* name;      // a roaming file name without its last five digits
  // The RAP encoders add error details from the error flags that the
  // validation sets: the round trip encodes a decode without validation.
  bool encodeFromUnvalidated = false;
  const std::vector<EventSlot>* slots = &kTapSlots;
  // A fault of the release that is known and not yet mended: its findings
  // are printed, not failed.
  const char* knownDecodeFault = nullptr;
  const char* knownRoundTripFault = nullptr;
  // The release version number of the files, where the tool reads each of
  // its releases with the module the file's header names (0: any value).
  int headerRelease = 0;
};

void PrintTo(const Release& r, std::ostream* os) { *os << r.label; }

const Release kReleases[] = {
    {"3.12", "qv12r15", "312", "tap312", "DataInterChange", "TAP", "CDAAAAABBBBB"},
    {"3.11", "qv11r14", "311", "tap311", "DataInterChange", "TAP", "CDAAAAABBBBB"},
    {"3.10", "qv10r14", "310", "tap310", "DataInterChange", "TAP", "CDAAAAABBBBB"},
    {"3.09", "qv49r14", "309", "tap49", "DataInterChange", "TAP", "CDAAAAABBBBB"},
    {"3.04", "qv49r14", "304", "tap304", "DataInterChange", "TAP", "CDAAAAABBBBB"},
    {"3.03", "qv123r14", "303", "tap303", "DataInterChange", "TAP", "CDAAAAABBBBB", false,
     &kTapSlots, nullptr, nullptr, 3},
    {"3.02", "qv123r14", "302", "tap302", "DataInterChange", "TAP", "CDAAAAABBBBB", false,
     &kTapSlots, nullptr, nullptr, 2},
    {"3.01", "qv123r14", "301", "tap123", "DataInterChange", "TAP", "CDAAAAABBBBB", false,
     &kTapSlots, nullptr, nullptr, 1},
    {"RAP 1.5", "qv12r15", "312", "tap312", "RapDataInterChange", "RAP", "RCAAAAABBBBB", true,
     &kTapSlots},
    {"RAP 1.4", "qv11r14", "311", "tap311", "RapDataInterChange", "RAP", "RCAAAAABBBBB", true,
     &kTapSlots},
    {"RAP 1.4 of 3.10", "qv10r14", "310", "tap310", "RapDataInterChange", "RAP", "RCAAAAABBBBB",
     true, &kTapSlots},
    {"RAP 1.4 of 3.09", "qv49r14", "49", "tap49", "RapDataInterChange", "RAP", "RCAAAAABBBBB", true,
     &kTapSlots},
    {"RAP 1.4 of 3.01", "qv123r14", "123", "tap123", "RapDataInterChange", "RAP", "RCAAAAABBBBB",
     true, &kTapSlots},
    {"NRTRDE 2.1", "qvnrtrde21", "21", "nrtrde21", "Nrtrde", "NRT", "NRDEUD1FRAF10", false,
     &kNrtrdeSlots},
};

// The corpora of a release: the plain one and one per value kind. A kind
// whose fault is known and not yet mended carries the reason; its findings
// are printed, not failed.
struct Corpus {
  const char* name;
  std::vector<std::string> kinds;
  int share;  // files per 4 plain ones
  const char* knownDecodeFault = nullptr;
  const char* knownRoundTripFault = nullptr;
};

const std::vector<Corpus>& corpora() {
  static const std::vector<Corpus> kCorpora = {
      {"plain", {}, 4},
      {"empty", {qv::oracle::kEmpty}, 1},
      {"big-integers", {qv::oracle::kBigIntegers}, 1},
      {"ber-lengths", {qv::oracle::kIndefinite, qv::oracle::kLongLengths}, 1},
      {"segmented", {qv::oracle::kSegmented}, 1},
  };
  return kCorpora;
}

// QV_ORACLE_SEED sets the first corpus's seed (100 by default), for a run
// over other random values than the suite's own.
int firstSeed() {
  const char* n = std::getenv("QV_ORACLE_SEED");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 100;
}

int plainFiles() {
  const char* n = std::getenv("QV_ORACLE_FILES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 48;
}

// ---- the tool's decoded XML as the oracle's leaves ---------------------------

// A decoded file: its main document and the events of its split files.
class Decoded {
 public:
  Decoded(const fs::path& folder, const std::string& name, const Release& release)
      : release_(release) {
    mainPath_ = folder / (name + ".xml");
    main_ = load(mainPath_);
    for (int n = 1;; ++n) {
      const fs::path split = folder / (name + "_ced_split_" + std::to_string(n) + ".xml");
      if (!fs::exists(split)) break;
      splits_.push_back(load(split));
      splitPaths_.push_back(split);
      if (!splits_.back()->RootElement()) break;
      for (const XMLElement* e = splits_.back()->RootElement()->FirstChildElement(); e;
           e = e->NextSiblingElement())
        events_.push_back(e);
    }
  }

  const XMLElement* root() const { return main_->RootElement(); }
  // The main document, for a test that edits it as the workbench would.
  tinyxml2::XMLDocument& mainDocument() { return *main_; }
  // The first element of the main document and the split files, in that
  // order, for which `pick` answers true.
  XMLElement* firstElement(const std::function<bool(XMLElement*)>& pick) {
    std::vector<tinyxml2::XMLDocument*> docs = {main_.get()};
    for (auto& split : splits_) docs.push_back(split.get());
    for (tinyxml2::XMLDocument* doc : docs) {
      std::vector<XMLElement*> open;
      if (doc->RootElement()) open.push_back(doc->RootElement());
      while (!open.empty()) {
        XMLElement* e = open.back();
        open.pop_back();
        if (pick(e)) return e;
        std::vector<XMLElement*> children;
        for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
          children.push_back(c);
        open.insert(open.end(), children.rbegin(), children.rend());
      }
    }
    return nullptr;
  }
  // Saves the document of an element found in it (main or split file).
  void saveDocumentOf(const XMLElement* e) {
    if (e->GetDocument() == main_.get()) {
      main_->SaveFile(mainPath_.c_str());
      return;
    }
    for (size_t n = 0; n < splits_.size(); ++n)
      if (e->GetDocument() == splits_[n].get()) splits_[n]->SaveFile(splitPaths_[n].c_str());
  }

  // The element a leaf path of the oracle names, or null with the reason.
  const XMLElement* find(const std::string& path, std::string& why) {
    slotList_ = false;
    const XMLElement* at = root();
    if (path.empty()) return at;  // the root's own value
    size_t start = 0;
    bool consumeNext = false;
    while (at && start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      std::string step = path.substr(start, end - start);
      start = end + 1;
      int index = 0;
      const size_t bracket = step.find('[');
      if (bracket != std::string::npos) {
        index = std::atoi(step.c_str() + bracket + 1);
        step.resize(bracket);
      }
      // The member of a list of a CHOICE is its alternative's element.
      if (consumeNext) {
        consumeNext = false;
        if (step == at->Name() && index == 0) continue;
      }
      const XMLElement* parent = at;
      at = child(at, step);
      if (isSlot(step, parent)) {
        if (start > path.size() && index == 0) {
          // The list of events itself: the oracle lists it when it is empty.
          slotList_ = true;
          break;
        }
        at = event(parent, step, index);
        if (!at) why = "no split-file event for " + step;
        consumeNext = true;
        continue;
      }
      if (!at) {
        why = "no element " + step;
        break;
      }
      if (index > 0) {
        at = member(at, index);
        if (!at) why = "no member " + std::to_string(index) + " of " + step;
        consumeNext = true;
      }
    }
    return at;
  }

  // Leaves the decode wrote that no oracle path claimed.
  std::vector<std::string> unclaimed() const {
    std::vector<std::string> out;
    collectUnclaimed(root(), root()->Name(), out);
    for (const XMLElement* e : events_) collectUnclaimed(e, std::string("event/") + e->Name(), out);
    return out;
  }

  void claim(const XMLElement* e) { claimed_.insert(e); }
  // The last find named a list of events (not one of them).
  bool foundEventList() const { return slotList_; }
  size_t events() const { return events_.size(); }

  // Elements below `e` that the file held (not recalculated or added).
  static bool holdsValues(const XMLElement* e) {
    for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      if (!added(c)) return true;
    return false;
  }

 private:
  static std::unique_ptr<tinyxml2::XMLDocument> load(const fs::path& file) {
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    doc->LoadFile(file.c_str());
    return doc;
  }

  // A value the decoder recalculated or added, which the file did not hold.
  static bool added(const XMLElement* e) {
    if (e->Attribute("calculated") || e->Attribute("dummy", "Y")) return true;
    const XMLElement* c = e->FirstChildElement();
    if (!c) return false;
    for (; c; c = c->NextSiblingElement())
      if (!added(c)) return false;
    return true;
  }

  static const XMLElement* child(const XMLElement* e, const std::string& name) {
    return e->FirstChildElement(name.c_str());
  }

  static const XMLElement* member(const XMLElement* list, int index) {
    int n = 0;
    for (const XMLElement* c = list->FirstChildElement(); c; c = c->NextSiblingElement())
      if (++n == index) return c;
    return nullptr;
  }

  bool isSlot(const std::string& step, const XMLElement* parent) const {
    for (const EventSlot& s : *release_.slots)
      if (step == s.element && std::string(parent->Name()) == s.parent) return true;
    return false;
  }

  // Events take the split files' events in the order the paths first name them.
  const XMLElement* event(const XMLElement* parent, const std::string& slot, int index) {
    const auto key = std::make_tuple(parent, slot, index);
    auto hit = assigned_.find(key);
    if (hit != assigned_.end()) return hit->second;
    const XMLElement* e = next_ < events_.size() ? events_[next_++] : nullptr;
    assigned_[key] = e;
    return e;
  }

  // The main document's event slots hold a count per event kind; the events
  // are in the split files.
  void collectUnclaimed(const XMLElement* e, const std::string& path,
                        std::vector<std::string>& out) const {
    if (isSlotElement(e) || (!claimed_.count(e) && added(e))) return;
    if (!e->FirstChildElement()) {
      if (!claimed_.count(e)) out.push_back(path);
      return;
    }
    for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      collectUnclaimed(c, path + "/" + c->Name(), out);
  }

  bool isSlotElement(const XMLElement* e) const {
    const XMLElement* parent = e->Parent() ? e->Parent()->ToElement() : nullptr;
    return parent && isSlot(e->Name(), parent);
  }

  const Release& release_;
  fs::path mainPath_;
  std::unique_ptr<tinyxml2::XMLDocument> main_;
  std::vector<std::unique_ptr<tinyxml2::XMLDocument>> splits_;
  std::vector<fs::path> splitPaths_;
  std::vector<const XMLElement*> events_;
  size_t next_ = 0;
  bool slotList_ = false;
  std::map<std::tuple<const XMLElement*, std::string, int>, const XMLElement*> assigned_;
  std::set<const XMLElement*> claimed_;
};

std::string octetsOfHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1]));
  return out;
}

std::string textOf(const XMLElement* e) {
  const tinyxml2::XMLNode* first = e->FirstChild();
  return first && first->ToText() ? first->Value() : "";
}

// Compares one leaf; answers the mismatch, or "" when it agrees.
std::string compareLeaf(Decoded& decoded, const Leaf& leaf) {
  std::string why;
  const XMLElement* e = decoded.find(leaf.path, why);
  if (!e && decoded.foundEventList()) e = decoded.root();
  if (!e) return why;
  decoded.claim(e);
  const std::string actual = textOf(e);
  const bool hex = e->Attribute("hex", "Y");
  const bool empty = leaf.value == "empty" && (leaf.type == "SEQUENCE" || leaf.type == "LIST");
  if (empty && decoded.foundEventList())
    return decoded.events() ? "split-file events where the list is empty" : "";
  if (empty)
    return Decoded::holdsValues(e) ? "holds elements where the value is an empty " + leaf.type : "";
  if (e->FirstChildElement()) return "holds elements where the value is a leaf";
  if (leaf.type == "INTEGER")
    return actual == leaf.value && !hex ? ""
                                        : "\"" + actual + "\" where the value is " + leaf.value;
  const auto expected = octetStringForm(leaf.type, octetsOfHex(leaf.value));
  if (actual == expected.text && hex == expected.hex) return "";
  return "\"" + actual + "\"" + (hex ? " (hex)" : "") + " where the " + leaf.type + " " +
         leaf.value + " reads \"" + expected.text + "\"" + (expected.hex ? " (hex)" : "");
}

// ---- runs --------------------------------------------------------------------

struct Figures {
  long files = 0, leaves = 0, mismatches = 0, refused = 0, roundTrips = 0, roundTripsEqual = 0,
       derInputs = 0, derSameBytes = 0, overWidth = 0, emptyRequired = 0;
  // Return files saved from their validated decode: the value equal but for
  // the error details the flags add, and the saved file saved again the same.
  long saves = 0, savesEqual = 0, savesStable = 0, addedDetails = 0;
  std::vector<std::string> findings;
  void finding(const std::string& text) {
    if (findings.size() < 12) findings.push_back(text);
  }
  bool decodeClean() const { return mismatches == 0 && refused == 0; }
  bool roundTripClean() const {
    return roundTripsEqual == roundTrips && derSameBytes == derInputs && savesEqual == saves &&
           savesStable == saves;
  }
};

class Workspace {
 public:
  explicit Workspace(const std::string& label) {
    std::string tag = label;
    for (char& c : tag)
      if (c == ' ' || c == '.') c = '_';
    root_ =
        fs::temp_directory_path() / ("qv_oracle_conf_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "tmp" / "1");
  }
  ~Workspace() {
    if (!std::getenv("QV_ORACLE_KEEP")) fs::remove_all(root_);
  }
  fs::path operator/(const std::string& name) const { return root_ / name; }

  // A run of the release's tool over one file.
  int run(const Release& r, const std::vector<std::string>& switches, int fileId,
          const std::string& name, const fs::path& from, const fs::path& to,
          std::string& console) const {
    fs::create_directories(to);
    const fs::path log = root_ / "console.txt";
    std::vector<std::string> argv{std::string(QV_BUILD_DIR) + "/bin/" + r.tool};
    argv.insert(argv.end(), switches.begin(), switches.end());
    argv.insert(argv.end(),
                {"FROMFILE=" + name, "TOFILE=" + name, "FILEID=" + std::to_string(fileId),
                 std::string("FROMTD=") + r.fileKind, std::string("TOTD=") + r.fileKind,
                 std::string("FROMVERSION=") + r.version, std::string("TOVERSION=") + r.version,
                 "SPATH=" + from.string(), "DPATH=" + to.string(),
                 "DATAPATH=" + (root_ / "data").string(), "INSTANCE=1"});
    const int rc = qv::spawnWait(argv, log.string());
    console = qv::testfiles::readFile(log.string());
    return rc;
  }

 private:
  fs::path root_;
};

std::string lastLine(const std::string& console) {
  std::string text = console;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  const size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

// The element an -E refusal names ("... not encoded: element A/B/c: ...").
std::string refusedElement(const std::string& console) {
  const std::string mark = "not encoded: element ";
  const size_t at = console.rfind(mark);
  if (at == std::string::npos) return "";
  const size_t from = at + mark.size();
  return console.substr(from, console.find(": ", from) - from);
}

std::string lastStepOf(const std::string& path) {
  const std::string last = path.substr(path.rfind('/') + 1);
  return last.substr(0, last.find('['));
}

// The refusal names an item the module's text marks mandatory, which the
// file's value holds empty.
bool refusedEmptyRequired(const std::string& console, const std::vector<Leaf>& leaves,
                          const std::set<std::string>& marked) {
  if (console.find("the standard requires its value") == std::string::npos) return false;
  const std::string step = lastStepOf(refusedElement(console));
  if (!marked.count(step)) return false;
  for (const Leaf& leaf : leaves)
    if (leaf.value.empty() && lastStepOf(leaf.path) == step) return true;
  return false;
}

// A return file saved as a user saves it: from its validated decode, whose
// flags add error details. The saved file, decoded and saved again, must
// come out the same. Answers the saved file ("": not saved).
std::string saveValidated(const Release& r, const Workspace& ws, Figures& f, size_t i,
                          const std::string& name, int fileId, const fs::path& decoded) {
  std::string console;
  const std::string tag = std::to_string(i);
  const fs::path saved = ws / ("saved" + tag);
  ++f.saves;
  if (ws.run(r, {"-E"}, fileId, name, decoded, saved, console) != 0) {
    f.finding(name + ": the save of the validated decode failed: " + lastLine(console));
    return "";
  }
  const fs::path in = ws / ("in-saved" + tag), out = ws / ("out-saved" + tag),
                 again = ws / ("saved-again" + tag);
  fs::create_directories(in);
  fs::copy_file(saved / name, in / name);
  const int secondId = fileId + 200000;
  if (ws.run(r, {"-D"}, secondId, name, in, out, console) != 0 ||
      ws.run(r, {"-E"}, secondId, name, out, again, console) != 0) {
    f.finding(name + ": the saved file does not save again: " + lastLine(console));
  } else if (qv::testfiles::readFile((again / name).string()) ==
             qv::testfiles::readFile((saved / name).string())) {
    ++f.savesStable;
  } else {
    f.finding(name + ": the saved file saved again gives other octets");
  }
  return (saved / name).string();
}

Figures runCorpus(const Release& r, const Corpus& c, int seed) {
  Figures f;
  const qv::oracle::ModuleSet oracle(r.oracleSet, r.root);
  const std::set<std::string> marked = oracle.markedMandatory();
  Workspace ws(std::string(r.label) + "_" + c.name);
  const int count = std::max(4, plainFiles() * c.share / 4);
  std::vector<std::string> kinds = c.kinds;
  if (r.headerRelease)
    kinds.push_back(qv::oracle::fixedInteger("ReleaseVersionNumber", r.headerRelease));
  const auto generated = oracle.generate(count, seed, (ws / "gen").string(), kinds);
  const auto values = oracle.decode(generated);
  const bool der = c.kinds.empty() || c.kinds == std::vector<std::string>{qv::oracle::kEmpty} ||
                   c.kinds == std::vector<std::string>{qv::oracle::kBigIntegers};

  std::vector<std::pair<std::string, std::string>> roundTrips, saves;
  std::vector<std::string> inputs;
  for (size_t i = 0; i < generated.size(); ++i) {
    ++f.files;
    char digits[24];
    std::snprintf(digits, sizeof digits, "%05zu", i + 1);
    const std::string name = r.name + std::string(digits);
    const fs::path in = ws / ("in" + std::to_string(i));
    fs::create_directories(in);
    fs::copy_file(generated[i], in / name);
    const fs::path out = ws / ("out" + std::to_string(i));
    std::string console;
    const int fileId = static_cast<int>(i + 1);
    if (ws.run(r, {"-D"}, fileId, name, in, out, console) != 0) {
      ++f.refused;
      f.finding(name + ": refused: " + lastLine(console));
      continue;
    }
    // Every element of the module's values is one the module knows.
    if (const size_t at = console.find("left out of the decoded file"); at != std::string::npos) {
      ++f.mismatches;
      const size_t from = console.rfind('\n', at) + 1;  // npos + 1: the first line
      f.finding(name + ": " + console.substr(from, console.find('\n', at) - from));
    }
    Decoded decoded(out, name, r);
    if (!decoded.root()) {
      ++f.refused;
      f.finding(name + ": no decoded XML");
      continue;
    }
    const auto& value = values.at(generated[i]);
    for (const Leaf& leaf : value.leaves) {
      ++f.leaves;
      const std::string why = compareLeaf(decoded, leaf);
      if (!why.empty()) {
        ++f.mismatches;
        f.finding(name + ": " + leaf.path + ": " + why);
      }
    }
    for (const std::string& extra : decoded.unclaimed()) {
      ++f.mismatches;
      f.finding(name + ": " + extra + ": a leaf the module's value has not");
    }

    // The round trip.
    fs::path from = out;
    // A decode of its own file ID: the decode list of the first says the
    // file is decoded, and a second decode under it would write nothing.
    const int encodeId = r.encodeFromUnvalidated ? fileId + 100000 : fileId;
    if (r.encodeFromUnvalidated) {
      from = ws / ("plain" + std::to_string(i));
      if (ws.run(r, {"-D", "-MV"}, encodeId, name, in, from, console) != 0) {
        f.finding(name + ": the decode without validation failed: " + lastLine(console));
        ++f.roundTrips;
        continue;
      }
    }
    ++f.roundTrips;
    const fs::path encoded = ws / ("enc" + std::to_string(i));
    if (ws.run(r, {"-E"}, encodeId, name, from, encoded, console) != 0 ||
        !fs::exists(encoded / name)) {
      // The tools refuse a value longer than its field's documented width,
      // which the modules leave open.
      if (console.find("is longer than its") != std::string::npos) {
        --f.roundTrips;
        ++f.overWidth;
      } else if (refusedEmptyRequired(console, values.at(generated[i]).leaves, marked)) {
        // ... and an empty value of an item the module's text marks mandatory.
        --f.roundTrips;
        ++f.emptyRequired;
      } else {
        f.finding(name + ": -E refused: " + lastLine(console));
      }
      continue;
    }
    roundTrips.emplace_back(generated[i], (encoded / name).string());
    inputs.push_back(generated[i]);
    if (r.encodeFromUnvalidated) {
      const std::string saved = saveValidated(r, ws, f, i, name, fileId, out);
      if (!saved.empty()) saves.emplace_back(generated[i], saved);
    }
  }
  if (!saves.empty()) {
    std::vector<std::string> files;
    for (const auto& [input, saved] : saves) files.push_back(saved);
    const auto written = oracle.decode(files);
    for (const auto& [input, saved] : saves) {
      const qv::oracle::Decoded& value = written.at(saved);
      qv::codec::testkit::ListingComparison cmp;
      if (value.decoded)
        cmp = qv::codec::testkit::compareListings(values.at(input).leaves, value.leaves, true);
      const std::string why =
          value.decoded ? cmp.difference : "the module refuses it: " + value.reason;
      f.addedDetails += cmp.addedDetails;
      if (why.empty()) ++f.savesEqual;
      else
        f.finding(fs::path(input).filename().string() + ": the save gives another value: " + why);
    }
  }
  const auto comparisons = oracle.compare(roundTrips);
  for (size_t k = 0; k < comparisons.size(); ++k) {
    const Comparison& cmp = comparisons[k];
    if (cmp.result == Comparison::Equal) {
      ++f.roundTripsEqual;
    } else {
      f.finding(fs::path(roundTrips[k].first).filename().string() +
                ": -E gives another value: " + cmp.detail);
    }
    if (der) {
      ++f.derInputs;
      if (qv::testfiles::readFile(roundTrips[k].first) ==
          qv::testfiles::readFile(roundTrips[k].second))
        ++f.derSameBytes;
      else if (cmp.result == Comparison::Equal)
        f.finding(fs::path(roundTrips[k].first).filename().string() +
                  ": -E of DER input gives other octets");
    }
  }
  return f;
}

class OracleConformance : public ::testing::TestWithParam<Release> {};

TEST_P(OracleConformance, TheToolReadsAndWritesWhatTheModuleAllows) {
  const Release& r = GetParam();
  int seed = firstSeed();
  for (const Corpus& c : corpora()) {
    SCOPED_TRACE(std::string(r.label) + " " + c.name);
    const Figures f = runCorpus(r, c, ++seed);
    std::printf(
        "[ %s %s ] files %ld, leaves compared %ld, mismatches %ld, refused %ld, round trips "
        "equal %ld of %ld, DER inputs written back the same %ld of %ld, -E refused "
        "for a field width %ld, for an empty mandatory item %ld\n",
        r.label, c.name, f.files, f.leaves, f.mismatches, f.refused, f.roundTripsEqual,
        f.roundTrips, f.derSameBytes, f.derInputs, f.overWidth, f.emptyRequired);
    if (f.saves)
      std::printf(
          "[ %s %s ] saves of validated decodes equal but for added error details %ld of %ld "
          "(%ld details added), saved again the same %ld\n",
          r.label, c.name, f.savesEqual, f.saves, f.addedDetails, f.savesStable);
    for (const std::string& line : f.findings) std::printf("    %s\n", line.c_str());
    if (f.decodeClean()) {
      EXPECT_GT(f.leaves, f.files) << "values too small to check anything";
    }
    const char* decodeFault = c.knownDecodeFault ? c.knownDecodeFault : r.knownDecodeFault;
    const char* roundTripFault =
        c.knownRoundTripFault ? c.knownRoundTripFault : r.knownRoundTripFault;
    if (!f.decodeClean() && decodeFault)
      std::printf("    known fault, not failed: %s\n", decodeFault);
    else EXPECT_TRUE(f.decodeClean()) << "the decode: see the findings above";
    if (!f.roundTripClean() && roundTripFault)
      std::printf("    known fault, not failed: %s\n", roundTripFault);
    else EXPECT_TRUE(f.roundTripClean()) << "the round trip: see the findings above";
  }
}

// A value the user cleared or deleted in the decoded XML of files the
// module allows: an INTEGER without its value and, where the module requires
// one, a block deleted. The encoder refuses the file, naming the element, and
// writes nothing.
struct Emptied {
  int files = 0, refused = 0;
  std::vector<std::string> findings;
};

// The first INTEGER of the main document the oracle lists (an error
// context's item id aside, which the encoder writes as 0 when empty).
const XMLElement* firstMainInteger(Decoded& decoded, const std::vector<Leaf>& leaves,
                                   std::string& path) {
  for (const Leaf& leaf : leaves) {
    if (leaf.type != "INTEGER" || leaf.path.find("pathItemId") != std::string::npos) continue;
    std::string why;
    const XMLElement* e = decoded.find(leaf.path, why);
    if (e && e->GetDocument() == &decoded.mainDocument() && !e->FirstChildElement()) {
      path = leaf.path;
      return e;
    }
  }
  return nullptr;
}

// A component below the root's value that the module requires (RAP).
XMLElement* requiredBlock(Decoded& decoded) {
  XMLElement* top = decoded.mainDocument().RootElement()->FirstChildElement();
  for (const char* name : {"rapBatchControlInfoRap", "sender"})
    if (XMLElement* e = top ? top->FirstChildElement(name) : nullptr) return e;
  return nullptr;
}

TEST_P(OracleConformance, EmptiedValuesAreRefusedWithTheirPath) {
  const Release& r = GetParam();
  const qv::oracle::ModuleSet oracle(r.oracleSet, r.root);
  Workspace ws(std::string(r.label) + "_emptied");
  std::vector<std::string> kinds;
  if (r.headerRelease)
    kinds.push_back(qv::oracle::fixedInteger("ReleaseVersionNumber", r.headerRelease));
  const auto generated = oracle.generate(6, 300, (ws / "gen").string(), kinds);
  const auto values = oracle.decode(generated);
  Emptied e;
  int runs = 0;
  for (size_t i = 0; i < generated.size(); ++i) {
    for (const char* edit : {"integer", "block"}) {
      const std::string name = r.name + std::string("0000") + std::to_string(i + 1);
      const std::string tag = std::string(edit) + std::to_string(i);
      const fs::path in = ws / ("in" + tag), dec = ws / ("dec" + tag), out = ws / ("out" + tag);
      fs::create_directories(in);
      fs::copy_file(generated[i], in / name);
      std::string console;
      const int fileId = ++runs;  // a decode list of its own
      std::vector<std::string> decode = {"-D"};
      if (r.encodeFromUnvalidated) decode.push_back("-MV");
      if (ws.run(r, decode, fileId, name, in, dec, console) != 0) continue;
      // Only a file the tool encodes as it was decoded (a field width may stop it).
      if (ws.run(r, {"-E"}, fileId, name, dec, ws / ("base" + tag), console) != 0) continue;
      Decoded decoded(dec, name, r);
      if (!decoded.root()) continue;
      std::string path;
      if (std::string(edit) == "integer") {
        XMLElement* integer = const_cast<XMLElement*>(
            firstMainInteger(decoded, values.at(generated[i]).leaves, path));
        if (!integer) continue;
        integer->DeleteChildren();
      } else {
        XMLElement* block = requiredBlock(decoded);
        if (!block || r.root != std::string("RapDataInterChange")) continue;
        path = block->Name();
        block->Parent()->DeleteChild(block);
      }
      ++e.files;
      decoded.mainDocument().SaveFile((dec / (name + ".xml")).c_str());
      const int rc = ws.run(r, {"-E"}, fileId, name, dec, out, console);
      const std::string last = path.substr(path.rfind('/') + 1);
      const std::string step = last.substr(0, last.find('['));
      if (rc != 0 && !fs::exists(out / name) &&
          console.find("not encoded: element ") != std::string::npos &&
          console.find(step) != std::string::npos)
        ++e.refused;
      else
        e.findings.push_back(name + " " + edit + " " + path + ": rc " + std::to_string(rc) + ", " +
                             lastLine(console));
    }
  }
  std::printf("[ %s emptied ] edited files %d, refused with the element %d\n", r.label, e.files,
              e.refused);
  for (const std::string& line : e.findings) std::printf("    %s\n", line.c_str());
  EXPECT_GT(e.files, 0) << "no value to empty";
  EXPECT_EQ(e.refused, e.files);
}

// Generated files of a release that its tool decodes (a RAP file without
// validation, for the error details an encode makes anew) and encodes as
// they came (a field width may stop it), for edits of single texts.
class EncodedCorpus {
 public:
  EncodedCorpus(const Release& r, const qv::oracle::ModuleSet& oracle, const std::string& label,
                int count, int seed)
      : r_(r), ws_(std::string(r.label) + "_" + label) {
    std::vector<std::string> kinds;
    if (r.headerRelease)
      kinds.push_back(qv::oracle::fixedInteger("ReleaseVersionNumber", r.headerRelease));
    files = oracle.generate(count, seed, (ws_ / "gen").string(), kinds);
    values = oracle.decode(files);
    std::string console;
    for (size_t i = 0; i < files.size(); ++i) {
      names_.push_back(r.name + std::string("0000") + std::to_string(i + 1));
      const fs::path in = ws_ / ("in" + std::to_string(i));
      fs::create_directories(in);
      fs::copy_file(files[i], in / names_[i]);
      std::vector<std::string> decode = {"-D"};
      if (r.encodeFromUnvalidated) decode.push_back("-MV");
      encodes.push_back(ws_.run(r, decode, fileId(i), names_[i], in, decoded(i), console) == 0 &&
                        ws_.run(r, {"-E"}, fileId(i), names_[i], decoded(i),
                                ws_ / ("base" + std::to_string(i)), console) == 0);
    }
  }

  // An encode of file i with the text at the leaf path cleared in its decoded
  // XML (put back afterwards): the exit code, or -1 when no element stands
  // there (`console` says why). `output` is the file it would write.
  int encodeCleared(size_t i, const std::string& path, const std::vector<std::string>& switches,
                    std::string& output, std::string& console) {
    Decoded doc(decoded(i), names_[i], r_);
    // The split files' events are told apart by the order the paths name them.
    for (const Leaf& leaf : values.at(files[i]).leaves)
      if (leaf.path == path) break;
      else doc.find(leaf.path, console);
    XMLElement* e = const_cast<XMLElement*>(doc.find(path, console));
    if (!e) return -1;
    const std::string before = textOf(e);
    e->DeleteChildren();
    doc.saveDocumentOf(e);
    const fs::path out = ws_ / ("out" + std::to_string(++runs_));
    const int rc = ws_.run(r_, switches, fileId(i), names_[i], decoded(i), out, console);
    e->SetText(before.c_str());
    doc.saveDocumentOf(e);
    output = (out / names_[i]).string();
    return rc;
  }

  // An encode of file i after `edit` changed its decoded XML (put back
  // afterwards): the exit code, or -1 when `edit` found nothing to change.
  // `refused` is the element the refusal names ("" none).
  int encodeEdited(size_t i, const std::function<bool(Decoded&)>& edit, std::string& output,
                   std::string& console) {
    std::map<fs::path, std::string> before;
    for (const auto& f : fs::directory_iterator(decoded(i)))
      if (f.path().extension() == ".xml") before[f.path()] = qv::testfiles::readFile(f.path());
    Decoded doc(decoded(i), names_[i], r_);
    if (!edit(doc)) return -1;
    const fs::path out = ws_ / ("out" + std::to_string(++runs_));
    const int rc = ws_.run(r_, {"-E"}, fileId(i), names_[i], decoded(i), out, console);
    for (const auto& [path, text] : before) qv::testfiles::writeFile(path.string(), text);
    output = (out / names_[i]).string();
    return rc;
  }

  std::vector<std::string> files;
  std::map<std::string, qv::oracle::Decoded> values;
  std::vector<bool> encodes;

 private:
  static int fileId(size_t i) { return static_cast<int>(i + 1); }
  fs::path decoded(size_t i) const { return ws_ / ("dec" + std::to_string(i)); }

  const Release& r_;
  Workspace ws_;
  std::vector<std::string> names_;
  int runs_ = 0;
};

// The encode was refused naming the element, and wrote nothing.
bool refusedNaming(int rc, const std::string& output, const std::string& console,
                   const std::string& path) {
  const std::string refused = refusedElement(console);
  return rc > 0 && !fs::exists(output) && !refused.empty() &&
         lastStepOf(refused) == lastStepOf(path);
}

// The leaf at the path is there in the file the oracle read, empty.
bool writtenEmpty(const qv::oracle::Decoded& read, const std::string& path) {
  for (const Leaf& leaf : read.leaves)
    if (leaf.path == path) return leaf.value.empty();
  return false;
}

// A text the user cleared in the decoded XML of files the module allows,
// one of each component name: written back empty where the module allows
// the empty value, refused naming its element where it does not (a type of
// a fixed size), with and without -R, as the oracle judges the file with
// that value emptied. Where the module's text marks the item mandatory
// ("*m.m."), the NRTRDE tool, whose module states every constraint in
// comments, refuses it empty; a TAP tool writes it empty or refuses it.
struct EmptiedText {
  size_t file;
  qv::oracle::Leaf leaf;
  bool allowed = false, marked = false;
};

bool isOctetStringLeaf(const qv::oracle::Leaf& leaf) {
  for (const char* other : {"INTEGER", "SEQUENCE", "LIST", "EXTENSION"})
    if (leaf.type == other) return false;
  return !leaf.value.empty();
}

TEST_P(OracleConformance, EmptiedTextsAreWrittenOrRefusedAsTheModuleSays) {
  const Release& r = GetParam();
  const qv::oracle::ModuleSet oracle(r.oracleSet, r.root);
  EncodedCorpus corpus(r, oracle, "texts", 16, 400);
  const std::set<std::string> marked = oracle.markedMandatory();
  const bool refusesMarked = std::string(r.tool) == "qvnrtrde21";

  // One leaf of each component name, judged by the oracle.
  std::vector<EmptiedText> all;
  std::set<std::string> components;
  std::vector<std::pair<std::string, std::string>> asked;
  for (size_t i = 0; i < corpus.files.size(); ++i)
    for (const Leaf& leaf : corpus.values.at(corpus.files[i]).leaves) {
      const std::string step = lastStepOf(leaf.path);
      if (!corpus.encodes[i] || !isOctetStringLeaf(leaf) || !components.insert(step).second)
        continue;
      all.push_back({i, leaf, false, marked.count(step) > 0});
      asked.emplace_back(corpus.files[i], leaf.path);
    }
  const std::vector<bool> verdicts = oracle.allowsEmpty(asked);
  // Every value the module forbids empty and every marked item; a dozen others.
  std::vector<EmptiedText> tried;
  int others = 0;
  for (size_t k = 0; k < all.size(); ++k) {
    all[k].allowed = verdicts[k];
    if (!all[k].allowed || all[k].marked || others++ < 12) tried.push_back(all[k]);
  }

  std::vector<std::string> findings;
  int refused = 0, forbidden = 0;
  std::vector<std::pair<std::string, const EmptiedText*>> written;  // output, its text
  for (const EmptiedText& t : tried) {
    const bool mustRefuse = !t.allowed || (t.marked && refusesMarked);
    forbidden += !t.allowed;
    std::vector<std::vector<std::string>> encodeRuns = {{"-E"}};
    if (!t.allowed && r.root != std::string("Nrtrde")) encodeRuns.push_back({"-E", "-R"});
    for (const auto& switches : encodeRuns) {
      std::string output, console;
      const int rc = corpus.encodeCleared(t.file, t.leaf.path, switches, output, console);
      const std::string what = t.leaf.path + " (" + t.leaf.type + ", " +
                               (t.allowed ? "allowed" : "forbidden") + " empty" +
                               (t.marked ? ", marked mandatory" : "") + ")";
      if (refusedNaming(rc, output, console, t.leaf.path)) {
        ++refused;
        if (!mustRefuse && !t.marked) findings.push_back(what + ": refused: " + lastLine(console));
      } else if (rc == 0 && fs::exists(output) && !mustRefuse) {
        written.emplace_back(output, &t);
      } else {
        findings.push_back(what + ": rc " + std::to_string(rc) + ", " + lastLine(console));
      }
    }
  }
  // What was written holds the value emptied, where it stood.
  std::vector<std::string> outputs;
  for (const auto& [output, text] : written) outputs.push_back(output);
  const auto read = oracle.decode(outputs);
  for (const auto& [output, text] : written)
    if (!writtenEmpty(read.at(output), text->leaf.path))
      findings.push_back(output + ": " + text->leaf.path + " not written back empty");
  std::printf(
      "[ %s emptied texts ] component names %zu, tried %zu, the module forbids %d, refused %d, "
      "written back empty %zu\n",
      r.label, all.size(), tried.size(), forbidden, refused, written.size());
  for (const std::string& line : findings) std::printf("    %s\n", line.c_str());
  EXPECT_FALSE(tried.empty()) << "no text to empty";
  EXPECT_TRUE(findings.empty());
}

// The UTC offset of the audit block's earliest or latest stamp cleared (no
// -R): refused naming it where the module marks the offset mandatory
// ("*m.m."); written back empty, the local time beside it, where it does
// not. The stamp is never left out.
// The structure of a decoded file edited by hand: a CHOICE whose
// alternative is renamed or deleted, and a list whose count cannot be read
// or is below its members (one added). Each would leave values out of the
// file written; each is refused naming the element (the CHOICE's
// components as the oracle's modules give them).
TEST_P(OracleConformance, EditedStructureIsRefusedWithItsPath) {
  const Release& r = GetParam();
  const qv::oracle::ModuleSet oracle(r.oracleSet, r.root);
  EncodedCorpus corpus(r, oracle, "structure", 40, 600);
  struct Edit {
    std::string what;
    std::function<bool(XMLElement*)> target;
    std::function<std::string(XMLElement*)> apply;  // answers the element the refusal names
  };
  std::vector<Edit> edits;
  // Each CHOICE component: its one alternative renamed, and deleted. Not the
  // stand-in a RAP decode leaves for an event it moved to a split file (its
  // "ced" and nothing else): the encode takes the event from there.
  for (const std::string& choice : oracle.choiceComponents()) {
    auto target = [choice](XMLElement* e) {
      const XMLElement* alternative = e->FirstChildElement();
      return choice == e->Name() && alternative && !alternative->NextSiblingElement() &&
             !(alternative->Attribute("ced") && !alternative->FirstChild());
    };
    edits.push_back({choice + ": its alternative renamed", target, [](XMLElement* e) {
                       XMLElement* alternative = e->FirstChildElement();
                       alternative->SetName((std::string(alternative->Name()) + "X").c_str());
                       return std::string(alternative->Name());
                     }});
    edits.push_back({choice + ": its alternative deleted", target, [](XMLElement* e) {
                       e->DeleteChildren();
                       return std::string(e->Name());
                     }});
  }
  // The first list with a count: a count that cannot be read, or below its members.
  auto aList = [](XMLElement* e) { return e->Attribute("count") && e->FirstChildElement(); };
  for (const char* text : {"", "-1", "one"})
    edits.push_back({std::string("a count \"") + text + "\"", aList, [text](XMLElement* e) {
                       e->SetAttribute("count", text);
                       return std::string(e->Name());
                     }});
  edits.push_back({"a member added by hand", aList, [](XMLElement* e) {
                     long members = 0;
                     for (const XMLElement* c = e->FirstChildElement(); c;
                          c = c->NextSiblingElement())
                       ++members;
                     e->SetAttribute("count", std::max(members, 1L));
                     e->InsertEndChild(e->LastChildElement()->DeepClone(e->GetDocument()));
                     return std::string(e->Name());
                   }});
  std::vector<std::string> findings, tried;
  int refused = 0;
  for (const Edit& edit : edits) {
    for (size_t i = 0; i < corpus.files.size(); ++i) {
      if (!corpus.encodes[i]) continue;
      std::string named, output, console;
      const int rc = corpus.encodeEdited(
          i,
          [&](Decoded& doc) {
            XMLElement* e = doc.firstElement(edit.target);
            if (!e) return false;
            named = edit.apply(e);
            doc.saveDocumentOf(e);
            return true;
          },
          output, console);
      if (rc < 0) continue;
      tried.push_back(edit.what);
      if (refusedNaming(rc, output, console, named)) ++refused;
      else findings.push_back(edit.what + ": rc " + std::to_string(rc) + ", " + lastLine(console));
      break;
    }
  }
  std::string all;
  for (const std::string& what : tried) all += (all.empty() ? "" : "; ") + what;
  std::printf("[ %s edited structure ] edits tried %zu, refused naming the element %d\n    %s\n",
              r.label, tried.size(), refused, all.c_str());
  for (const std::string& line : findings) std::printf("    %s\n", line.c_str());
  EXPECT_GT(tried.size(), 0u) << "no structure to edit";
  EXPECT_TRUE(findings.empty());
}

class OracleAuditStamps : public ::testing::TestWithParam<Release> {};

TEST_P(OracleAuditStamps, AStampWhoseOffsetIsClearedStaysOrIsRefused) {
  const Release& r = GetParam();
  const qv::oracle::ModuleSet oracle(r.oracleSet, r.root);
  EncodedCorpus corpus(r, oracle, "stamps", 40, 500);
  const bool required = oracle.markedMandatory().count("utcTimeOffset") > 0;
  std::vector<std::string> findings;
  struct Written {
    std::string output, path;
    const std::vector<Leaf>* input;
  };
  std::vector<Written> written;
  int tried = 0, refused = 0;
  for (size_t i = 0; i < corpus.files.size(); ++i) {
    if (!corpus.encodes[i]) continue;
    for (const Leaf& leaf : corpus.values.at(corpus.files[i]).leaves) {
      const bool auditOffset = leaf.path.find("auditControlInfo/") != std::string::npos &&
                               leaf.path.find("CallTimeStamp/utcTimeOffset") != std::string::npos;
      if (!auditOffset || leaf.value.empty()) continue;
      ++tried;
      std::string output, console;
      const int rc = corpus.encodeCleared(i, leaf.path, {"-E"}, output, console);
      if (required && refusedNaming(rc, output, console, leaf.path)) ++refused;
      else if (!required && rc == 0 && fs::exists(output))
        written.push_back({output, leaf.path, &corpus.values.at(corpus.files[i]).leaves});
      else findings.push_back(leaf.path + ": rc " + std::to_string(rc) + ", " + lastLine(console));
    }
  }
  std::vector<std::string> outputs;
  for (const Written& w : written) outputs.push_back(w.output);
  const auto read = oracle.decode(outputs);
  for (const Written& w : written) {
    // The stamp's local time as the file had it.
    const std::string stamp = w.path.substr(0, w.path.rfind('/')) + "/localTimeStamp";
    std::optional<std::string> before, after;
    for (const Leaf& leaf : *w.input)
      if (leaf.path == stamp) before = leaf.value;
    for (const Leaf& leaf : read.at(w.output).leaves)
      if (leaf.path == stamp) after = leaf.value;
    if (!writtenEmpty(read.at(w.output), w.path) || before != after)
      findings.push_back(w.output + ": " + w.path +
                         " not written back empty beside its local time");
  }
  std::printf("[ %s audit stamps ] offsets cleared %d, refused %d, written back empty %zu\n",
              r.label, tried, refused, written.size());
  for (const std::string& line : findings) std::printf("    %s\n", line.c_str());
  EXPECT_GT(tried, 0) << "no audit stamp to edit";
  EXPECT_TRUE(findings.empty());
}

std::string releaseName(const ::testing::TestParamInfo<Release>& info) {
  std::string name = info.param.label;
  for (char& c : name)
    if (c == ' ' || c == '.') c = '_';
  return name;
}

// The releases whose files have an audit block.
std::vector<Release> tapReleases() {
  std::vector<Release> tap;
  for (const Release& r : kReleases)
    if (std::string(r.root) == "DataInterChange") tap.push_back(r);
  return tap;
}

INSTANTIATE_TEST_SUITE_P(Releases, OracleConformance, ::testing::ValuesIn(kReleases), releaseName);
INSTANTIATE_TEST_SUITE_P(Releases, OracleAuditStamps, ::testing::ValuesIn(tapReleases()),
                         releaseName);

}  // namespace
