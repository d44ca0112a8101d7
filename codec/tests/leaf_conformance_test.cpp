// Every leaf value a codec tool decodes agrees with its release's ASN.1
// module. For each input the tool decodes (-D) and the test prints the
// tool's own XER dump of the same bytes; walking both side by side along
// asn1c's type descriptors, each leaf of the decoded XML and of the split
// files must be the dump value converted by the leaf's type, as the module
// defines the type (not as a decoder table says):
//   BCDString and the types built on it  the digits, without a last "F" filler
//   text types (AsciiString, NumberString ...)  the characters; when the XML
//                                        cannot carry them exactly, their
//                                        octets as hexadecimal text, "hex" "Y"
//   other OCTET STRINGs                  their octets as hexadecimal text
//   INTEGER                              the decimal number
// Every XML file the run writes must be well-formed XML 1.0 for libxml2's
// xmllint, and, when the tool has an encoder, encoding the decoded files
// again (-E) must give the input's DER. QV_CONFORMANCE_EVENTS sets the size of the generated inputs
// (the release's inputs source reads it); the test prints every mismatch it finds up to a limit,
// and their count.
#include "leaf_conformance.hpp"

#include <INTEGER.h>
#include <OCTET_STRING.h>
#include <constr_SET_OF.h>
#include <der_encoder.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <xer_decoder.h>
#include <xer_encoder.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "codec/core/asn_types.hpp"
#include "codec/core/dump_whole.hpp"
#include "codec/core/leaf_kind.hpp"
#include "codec/core/xer_dump.hpp"
#include "leaf_forms.hpp"
#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;
using qv::codec::enc::Form;
using qv::codec::enc::formOf;
using qv::codec::enc::LeafKind;
using qv::codec::enc::leafKindOf;
using qv::codec::enc::memberNamed;
using qv::codec::enc::typeByName;
using tinyxml2::XMLElement;
using namespace qv::codec::leafforms;

namespace {

// ---- the expected form of a leaf, from the module's type ------------------

// The octets of an XER octet string: pairs, white space between them.
bool dumpOctets(const std::string& text, std::string& out) {
  out.clear();
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      if (high >= 0) return false;
      continue;
    }
    const int d = hexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out += static_cast<char>(high * 16 + d);
      high = -1;
    }
  }
  return high < 0;
}

struct Expected {
  bool ok = true;    // the dump value could be read
  std::string text;  // the leaf's text ("" = no text)
  bool hex = false;  // "hex" "Y"
};

Expected expectedLeaf(LeafKind kind, const std::string& dumpText) {
  Expected e;
  if (kind == LeafKind::Integer) {
    const size_t first = dumpText.find_first_not_of(" \n\t");
    const size_t last = dumpText.find_last_not_of(" \n\t");
    e.text = first == std::string::npos ? "" : dumpText.substr(first, last - first + 1);
    return e;
  }
  std::string octets;
  if (!dumpOctets(dumpText, octets)) {
    e.ok = false;
    return e;
  }
  switch (kind) {
    case LeafKind::Bcd:
      e.text = upperHex(octets);
      if (!e.text.empty() && e.text.back() == 'F') e.text.pop_back();
      break;
    case LeafKind::Octets:
      e.text = upperHex(octets);
      break;
    default:
      if (octets.empty() || carriedAsCharacters(octets)) {
        e.text = octets;
      } else {
        e.text = upperHex(octets);
        e.hex = true;
      }
      break;
  }
  return e;
}

std::string textOf(const XMLElement* e) {
  const tinyxml2::XMLNode* first = e ? e->FirstChild() : nullptr;
  return first && first->ToText() ? first->Value() : "";
}

// ---- the walk --------------------------------------------------------------

// The type of a child element, by its name, below an element of type `td`.
asn_TYPE_descriptor_t* childType(asn_TYPE_descriptor_t* td, const char* name) {
  switch (formOf(td)) {
    case Form::Sequence:
    case Form::Choice: {
      asn_TYPE_member_t* m = memberNamed(td, name);
      return m ? m->type : nullptr;
    }
    case Form::List: {
      asn_TYPE_descriptor_t* member = td->elements[0].type;
      const auto* specs = static_cast<const asn_SET_OF_specifics_t*>(td->specifics);
      // Lists of a CHOICE print each member as its alternative alone.
      if (specs->as_XMLValueList && formOf(member) == Form::Choice) {
        asn_TYPE_member_t* m = memberNamed(member, name);
        return m ? m->type : nullptr;
      }
      return member;
    }
    default:
      return nullptr;
  }
}

bool isLeaf(LeafKind k) { return k != LeafKind::Other; }

struct Coverage {
  long octetsWithZero = 0, octetsWithFF = 0, oddBcd = 0, hexTexts = 0, longTexts = 0;
};

struct DumpEvent {
  const XMLElement* element = nullptr;
  asn_TYPE_descriptor_t* type = nullptr;
};

class Checker {
 public:
  long leaves = 0, mismatches = 0;
  Coverage coverage;
  std::vector<DumpEvent> queued;  // events met inside the whole dump

  void mismatch(const std::string& path, const std::string& what) {
    ++mismatches;
    if (mismatches <= 30) ADD_FAILURE() << path << ": " << what;
  }

  void element(const XMLElement* decoded, const XMLElement* dump, asn_TYPE_descriptor_t* td,
               const std::string& path) {
    const LeafKind kind = leafKindOf(td);
    if (isLeaf(kind)) {
      leaf(decoded, dump, kind, path);
      return;
    }
    // Children pair by name and occurrence (the decoder moves the call-event
    // summary); it also adds elements of its own that the dump has not.
    std::map<std::string, std::vector<const XMLElement*>> inDump;
    for (const XMLElement* c = dump->FirstChildElement(); c; c = c->NextSiblingElement())
      inDump[c->Name()].push_back(c);
    std::map<std::string, size_t> used;
    for (const XMLElement* d = decoded->FirstChildElement(); d; d = d->NextSiblingElement()) {
      const std::string childPath = path + "/" + d->Name();
      const auto& candidates = inDump[d->Name()];
      size_t& k = used[d->Name()];
      const XMLElement* match = k < candidates.size() ? candidates[k++] : nullptr;
      asn_TYPE_descriptor_t* type = childType(td, d->Name());
      if (isEventSlot(d)) {
        if (match) queueEvents(match, type);
        continue;
      }
      if (!match) {
        if (!addedByTheDecoder(d)) mismatch(childPath, "not in the dump");
        continue;
      }
      if (!type) {
        mismatch(childPath, "no component of that name in the module");
        continue;
      }
      element(d, match, type, childPath);
    }
    for (const auto& [name, candidates] : inDump)
      for (size_t k = used[name]; k < candidates.size(); ++k)
        mismatch(path + "/" + name, "in the dump, not in the decoded XML");
  }

  // The call events of the main document live in the split files.
  static bool isEventSlot(const XMLElement* d) {
    const auto* parent = d->Parent() ? d->Parent()->ToElement() : nullptr;
    if (!parent) return false;
    for (const auto& slot : qv::codec::conformance::release().eventSlots)
      if (slot.element == d->Name() && slot.parent == parent->Name()) return true;
    return false;
  }

 private:
  // A recalculated value the file did not have, a time-stamp group of them,
  // or the call-event list of a file without one.
  static bool addedByTheDecoder(const XMLElement* d) {
    if (d->Attribute("calculated") || d->Attribute("dummy", "Y")) return true;
    const XMLElement* c = d->FirstChildElement();
    if (!c) return false;
    for (; c; c = c->NextSiblingElement())
      if (!c->Attribute("calculated")) return false;
    return true;
  }

  void queueEvents(const XMLElement* dump, asn_TYPE_descriptor_t* type) {
    for (const XMLElement* e = dump->FirstChildElement(); e; e = e->NextSiblingElement())
      queued.push_back(DumpEvent{e, type ? childType(type, e->Name()) : nullptr});
  }

  void leaf(const XMLElement* decoded, const XMLElement* dump, LeafKind kind,
            const std::string& path) {
    ++leaves;
    if (dump->FirstChildElement()) {
      mismatch(path, "a leaf type holding elements in the dump");
      return;
    }
    const std::string raw = textOf(dump);
    const Expected e = expectedLeaf(kind, raw);
    if (!e.ok) {
      mismatch(path, "dump value \"" + raw + "\" is no octet string");
      return;
    }
    note(kind, raw, e);
    const std::string actual = textOf(decoded);
    const bool hex = decoded->Attribute("hex", "Y");
    if (decoded->FirstChildElement()) mismatch(path, "the decoded leaf holds elements");
    if (actual != e.text || hex != e.hex)
      mismatch(path, "decoded \"" + actual + "\"" + (hex ? " (hex)" : "") + ", the module's \"" +
                         e.text + "\"" + (e.hex ? " (hex)" : "") + " from the dump \"" + raw +
                         "\"");
  }

  void note(LeafKind kind, const std::string& raw, const Expected& e) {
    std::string octets;
    dumpOctets(raw, octets);
    if (kind == LeafKind::Octets) {
      if (octets.find('\0') != std::string::npos) ++coverage.octetsWithZero;
      if (octets.find('\xFF') != std::string::npos) ++coverage.octetsWithFF;
    }
    if (kind == LeafKind::Bcd && e.text.size() % 2) ++coverage.oddBcd;
    if (kind == LeafKind::Text && e.hex) ++coverage.hexTexts;
    if (kind == LeafKind::Text && octets.size() > 100) ++coverage.longTexts;
  }
};

// The decoded call events, split file after split file.
class SplitEvents {
 public:
  SplitEvents(fs::path folder, std::string name)
      : folder_(std::move(folder)), name_(std::move(name)) {}

  const XMLElement* next() {
    for (;;) {
      if (current_) {
        const XMLElement* e = current_;
        current_ = current_->NextSiblingElement();
        return e;
      }
      const fs::path file = folder_ / (name_ + "_ced_split_" + std::to_string(++number_) + ".xml");
      if (!fs::exists(file)) return nullptr;
      doc_ = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
      if (doc_->LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS || !doc_->RootElement()) {
        ADD_FAILURE() << file << " does not load";
        return nullptr;
      }
      current_ = doc_->RootElement()->FirstChildElement();
    }
  }
  int files() const { return number_ - 1; }

 private:
  fs::path folder_;
  std::string name_;
  std::unique_ptr<tinyxml2::XMLDocument> doc_;
  const XMLElement* current_ = nullptr;
  int number_ = 0;
};

void compareEvent(Checker& checker, SplitEvents& split, const XMLElement* dumpEvent,
                  asn_TYPE_descriptor_t* type, long& count) {
  ++count;
  const std::string path = "event " + std::to_string(count) + "/" + dumpEvent->Name();
  const XMLElement* decoded = split.next();
  if (!decoded) {
    checker.mismatch(path, "no such event in the split files");
    return;
  }
  if (std::strcmp(decoded->Name(), dumpEvent->Name()) != 0) {
    checker.mismatch(path, std::string("the split files hold a ") + decoded->Name() + " there");
    return;
  }
  if (!type) {
    checker.mismatch(path, "no event kind of that name in the module");
    return;
  }
  checker.element(decoded, dumpEvent, type, path);
}

// ---- an input holding every component of the module ------------------------

// Builds the XER of a value that holds every component of its type, each
// list with one member (a list of a CHOICE with several members, so that its
// alternatives come round), each CHOICE taking its next alternative at every
// visit, and leaves that cycle through plain and edge values.
class EveryComponent {
 public:
  EveryComponent(asn_TYPE_descriptor_t* root, int alternative) { visits_[root] = alternative; }

  std::string of(asn_TYPE_descriptor_t* td, const std::string& tag, int depth = 0) {
    if (depth > 40) return "";  // the modules do not recurse; a guard all the same
    switch (formOf(td)) {
      case Form::Sequence: {
        std::string out;
        for (int i = 0; i < td->elements_count; ++i)
          out += of(td->elements[i].type, td->elements[i].name, depth + 1);
        return "<" + tag + ">" + out + "</" + tag + ">";
      }
      case Form::Choice:
        return "<" + tag + ">" + alternative(td, depth) + "</" + tag + ">";
      case Form::List:
        return "<" + tag + ">" + members(td, depth) + "</" + tag + ">";
      case Form::Integer:
      case Form::Text:
        return "<" + tag + ">" + leaf(td) + "</" + tag + ">";
      default:
        return "";
    }
  }

 private:
  std::string alternative(asn_TYPE_descriptor_t* td, int depth) {
    const asn_TYPE_member_t& m = td->elements[visits_[td]++ % td->elements_count];
    return of(m.type, m.name, depth + 1);
  }

  std::string members(asn_TYPE_descriptor_t* td, int depth) {
    const asn_TYPE_member_t& member = td->elements[0];
    const bool choice = formOf(member.type) == Form::Choice;
    const auto* specs = static_cast<const asn_SET_OF_specifics_t*>(td->specifics);
    const int count = choice ? member.type->elements_count * 3 : 1;
    std::string out;
    for (int i = 0; i < count; ++i) {
      if (specs->as_XMLValueList && choice) out += alternative(member.type, depth);
      else out += of(member.type, *member.name ? member.name : member.type->xml_tag, depth + 1);
    }
    return out;
  }

  // The leaf's value in XER: the next of the kind's values, or, for a type
  // with a constraint it does not fit, the first value of growing size that does.
  std::string leaf(asn_TYPE_descriptor_t* td) {
    const long n = next_++;
    const LeafKind kind = leafKindOf(td);
    if (kind == LeafKind::Integer) {
      for (long v : {n % 9, 0L, 1L, 7L, 10L, 100L, 1000L, 65535L})
        if (fitsInteger(td, v)) return std::to_string(v);
      return std::to_string(n % 9);
    }
    std::string octets = octetsFor(kind, n);
    for (size_t size = 1; !fitsOctets(td, octets) && size <= 64; ++size) {
      octets.clear();
      for (size_t i = 0; i < size; ++i) octets += static_cast<char>('1' + i % 9);
      if (kind == LeafKind::Bcd) octets = packed(octets);
    }
    return spaced(upperHex(octets));
  }

  static std::string octetsFor(LeafKind kind, long n) {
    if (kind == LeafKind::Bcd) {
      std::string digits = "4917" + std::to_string(1000 + n);
      if (n % 2) digits.pop_back();
      return packed(digits);
    }
    if (kind == LeafKind::Octets) {
      const std::string values[] = {std::string("\x00\xFF", 2), std::string("\x07\x68\x00\xEC", 4),
                                    "1"};
      return values[n % 3];
    }
    // At most three octets: the encoder keeps some texts in fields that narrow.
    const std::string values[] = {
        "A" + std::to_string(n % 10), "\x01\x7F", "x\xE9", "<&>", " ", "\r\n", "Z\xC3\xBC"};
    return values[n % 7];
  }

  static std::string packed(std::string digits) {
    if (digits.size() % 2) digits += 'F';
    std::string out;
    for (size_t i = 0; i < digits.size(); i += 2)
      out += static_cast<char>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1]));
    return out;
  }

  static bool fitsOctets(asn_TYPE_descriptor_t* td, const std::string& octets) {
    asn_constr_check_f* check = qv::codec::enc::ownConstraintCheck(td);
    if (!check) return true;
    OCTET_STRING_t value{};
    value.buf = reinterpret_cast<uint8_t*>(const_cast<char*>(octets.data()));
    value.size = static_cast<int>(octets.size());
    return check(td, &value, nullptr, nullptr) == 0;
  }

  static bool fitsInteger(asn_TYPE_descriptor_t* td, long v) {
    asn_constr_check_f* check = qv::codec::enc::ownConstraintCheck(td);
    if (!check) return true;
    INTEGER_t value{};
    if (asn_long2INTEGER(&value, v) != 0) return false;
    const bool fits = check(td, &value, nullptr, nullptr) == 0;
    std::free(value.buf);
    return fits;
  }

  static std::string spaced(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) out += (i ? " " : "") + hex.substr(i, 2);
    return out;
  }

  std::unordered_map<const asn_TYPE_descriptor_t*, int> visits_;
  long next_ = 0;
};

int appendBytes(const void* bytes, size_t size, void* key) {
  static_cast<std::string*>(key)->append(static_cast<const char*>(bytes), size);
  return 0;
}

// The DER of the value holding every component under the root's alternative;
// empty when the tables refuse it.
std::string everyComponentDer(asn_TYPE_descriptor_t* root, int alternative, std::string& xer) {
  xer = EveryComponent(root, alternative).of(root, root->xml_tag);
  void* value = nullptr;
  asn_dec_rval_t rv = xer_decode(nullptr, root, &value, xer.data(), xer.size());
  std::string der;
  if (rv.code == RC_OK && der_encode(root, value, appendBytes, &der).encoded < 0) der.clear();
  root->free_struct(root, value, 0);
  return rv.code == RC_OK ? der : "";
}

// One file per alternative of each root type: every component of the module
// appears in one of them.
std::vector<qv::codec::conformance::Input> everyComponentInputs() {
  std::vector<qv::codec::conformance::Input> out;
  for (const auto& r : qv::codec::conformance::release().roots) {
    asn_TYPE_descriptor_t* root = typeByName(r.type);
    if (!root) {
      ADD_FAILURE() << "no root type " << r.type << " in the tables";
      continue;
    }
    const int files = formOf(root) == Form::Choice ? root->elements_count : 1;
    for (int i = 0; i < files; ++i) {
      std::string xer;
      const std::string der = everyComponentDer(root, i, xer);
      EXPECT_FALSE(der.empty()) << "no value of every component fits the tables:\n" << xer;
      char name[32];
      std::snprintf(name, sizeof name, "%sAAAAABBBBB%05d", r.namePrefix.c_str(), 90 + i);
      out.push_back(qv::codec::conformance::Input{name, der, r.type, false});
    }
  }
  return out;
}

const qv::codec::conformance::Root& rootOf(const qv::codec::conformance::Input& input) {
  for (const auto& r : qv::codec::conformance::release().roots)
    if (r.type == input.root) return r;
  throw std::runtime_error("the release has no root type " + input.root);
}

// ---- tool runs -------------------------------------------------------------

struct Workspace {
  fs::path root, in, out, plain, encoded, data;
  explicit Workspace(const std::string& name) {
    root =
        fs::temp_directory_path() / ("qv_conformance_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    in = root / "in";
    out = root / "out";
    encoded = root / "encoded";
    data = root / "data";
    plain = root / "plain";
    for (const fs::path& p : {in, out, plain, encoded, data / "tmp" / "1"})
      fs::create_directories(p);
  }
  ~Workspace() {
    if (!std::getenv("QV_CONFORMANCE_KEEP")) fs::remove_all(root);
  }

  // A run of the tool; the encode of a decode takes the decode's file ID.
  int run(const std::vector<std::string>& switches, int fileId,
          const qv::codec::conformance::Input& input, const fs::path& from, const fs::path& to,
          std::string& console) {
    const fs::path log = root / "console.txt";
    const std::string kind = rootOf(input).fileKind;
    std::vector<std::string> argv{QV_CONFORMANCE_TOOL};
    argv.insert(argv.end(), switches.begin(), switches.end());
    argv.insert(argv.end(), {"FROMFILE=" + input.name, "TOFILE=" + input.name,
                             "FILEID=" + std::to_string(fileId), "FROMTD=" + kind, "TOTD=" + kind,
                             "FROMVERSION=" QV_CONFORMANCE_VERSION,
                             "TOVERSION=" QV_CONFORMANCE_VERSION, "SPATH=" + from.string(),
                             "DPATH=" + to.string(), "DATAPATH=" + data.string(), "INSTANCE=1"});
    const int rc = qv::spawnWait(argv, log.string());
    console = qv::testfiles::readFile(log.string());
    return rc;
  }
};

// Runs xmllint over every XML file of the folder; its findings go to the
// test's error output. Answers its exit code (0: all well-formed).
int xmllint(const fs::path& folder, size_t& files) {
  std::vector<std::string> argv{QV_XMLLINT, "--noout"};
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".xml") argv.push_back(entry.path().string());
  files = argv.size() - 2;
  return qv::spawnWait(argv);
}

// The input as DER, through the tool's generated tables.
std::string derOf(const std::string& ber, asn_TYPE_descriptor_t* root) {
  void* value = nullptr;
  asn_dec_rval_t rv = ber_decode(nullptr, root, &value, ber.data(), ber.size());
  std::string der;
  if (rv.code == RC_OK && der_encode(root, value, appendBytes, &der).encoded < 0) der.clear();
  root->free_struct(root, value, 0);
  return der;
}

// The XER print of a file without the elements its encoder makes anew.
std::string withoutRebuiltParts(const std::string& der, asn_TYPE_descriptor_t* root,
                                const std::vector<std::string>& rebuilt) {
  void* value = nullptr;
  asn_dec_rval_t rv = ber_decode(nullptr, root, &value, der.data(), der.size());
  std::string xer;
  if (rv.code == RC_OK) xer_encode(root, value, XER_F_BASIC, appendBytes, &xer);
  root->free_struct(root, value, 0);
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xer.data(), xer.size()) != tinyxml2::XML_SUCCESS) return "unreadable";
  std::vector<XMLElement*> parts;
  std::function<void(XMLElement*)> collect = [&](XMLElement* e) {
    for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      if (std::find(rebuilt.begin(), rebuilt.end(), c->Name()) != rebuilt.end()) parts.push_back(c);
      else collect(c);
    }
  };
  collect(doc.RootElement());
  for (XMLElement* p : parts) p->Parent()->DeleteChild(p);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

struct Result {
  Checker checker;
  long events = 0;
  int splitFiles = 0;
};

// Walks the decoded XML and the split files beside the tool's dump of the input.
void compareWithTheDump(const qv::codec::conformance::Input& input, const fs::path& out,
                        const tinyxml2::XMLElement* decodedRoot, asn_TYPE_descriptor_t* root,
                        Result& r) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(input.ber.data());
  size_t consumed = 0;
  tinyxml2::XMLDocument dump(true, tinyxml2::PRESERVE_WHITESPACE);
#if defined(QV_ASN1_ROOT_TAP)
  {
    auto ignore = [](const char*, size_t) { return true; };
    std::string header;
    // A transfer batch as the tool prints it: event after event, each checked as it comes.
    asn_TYPE_descriptor_t* batch = childType(root, "transferBatch");
    asn_TYPE_descriptor_t* list = batch ? childType(batch, "callEventDetails") : nullptr;
    SplitEvents split(out, input.name);
    tinyxml2::XMLDocument eventDoc(true, tinyxml2::PRESERVE_WHITESPACE);
    auto onEvent = [&](const std::string& text) {
      eventDoc.Parse(text.data(), text.size());
      const XMLElement* e = eventDoc.RootElement();
      if (!e) return r.checker.mismatch("event", "the tool's print of an event does not parse");
      compareEvent(r.checker, split, e, childType(list, e->Name()), r.events);
    };
    if (list && qv::codec::dumpTransferBatchPiecewise(bytes, input.ber.size(), ignore, onEvent,
                                                      header, consumed)) {
      ASSERT_EQ(dump.Parse(header.data(), header.size()), tinyxml2::XML_SUCCESS);
      r.checker.element(decodedRoot, dump.RootElement(), root, root->name);
      if (const XMLElement* extra = split.next())
        r.checker.mismatch(std::string("split files/") + extra->Name(),
                           "an event the dump has not");
      r.splitFiles = split.files();
      return;
    }
    r = Result{};  // the walk took part of it: start again from the whole print
  }
#endif
  std::string whole;
  auto collect = [&](const char* t, size_t n) {
    whole.append(t, n);
    return true;
  };
  ASSERT_EQ(qv::codec::dumpWholeValue(root, bytes, input.ber.size(), collect, consumed), 0);
  ASSERT_EQ(dump.Parse(whole.data(), whole.size()), tinyxml2::XML_SUCCESS);
  r.checker.element(decodedRoot, dump.RootElement(), root, root->name);
  SplitEvents split(out, input.name);
  for (const DumpEvent& e : r.checker.queued)
    compareEvent(r.checker, split, e.element, e.type, r.events);
  if (const XMLElement* extra = split.next())
    r.checker.mismatch(std::string("split files/") + extra->Name(), "an event the dump has not");
  r.splitFiles = split.files();
}

void checkInput(const qv::codec::conformance::Input& input) {
  Workspace ws(input.name);
  qv::testfiles::writeFile((ws.in / input.name).string(), input.ber);
  std::string console;
  ASSERT_EQ(ws.run({"-D"}, 1, input, ws.in, ws.out, console), 0) << console;

  size_t files = 0;
  EXPECT_EQ(xmllint(ws.out, files), 0) << "xmllint finds XML that is not well-formed among the "
                                       << files << " files the decode wrote (see its output)";

  tinyxml2::XMLDocument decoded(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(decoded.LoadFile((ws.out / (input.name + ".xml")).c_str()), tinyxml2::XML_SUCCESS);
  ASSERT_NE(decoded.RootElement(), nullptr);
  asn_TYPE_descriptor_t* root = typeByName(input.root);
  ASSERT_NE(root, nullptr);

  Result r;
  compareWithTheDump(input, ws.out, decoded.RootElement(), root, r);
  EXPECT_EQ(r.checker.mismatches, 0) << r.checker.leaves << " leaves, " << r.events << " events in "
                                     << r.splitFiles << " split files";
  EXPECT_GT(r.checker.leaves, 0);
  std::printf(
      "[ %s ] %zu XML files well-formed; %ld leaves, %ld events, %d split files, %ld "
      "mismatches\n",
      input.name.c_str(), files, r.checker.leaves, r.events, r.splitFiles, r.checker.mismatches);
  if (input.exercisesEdgeValues) {
    const Coverage& c = r.checker.coverage;
    EXPECT_GT(c.octetsWithZero, 0);
    EXPECT_GT(c.octetsWithFF, 0);
    EXPECT_GT(c.oddBcd, 0);
    EXPECT_GT(c.hexTexts, 0);
    EXPECT_GT(c.longTexts, 0);
  }

  // A validate run reads the converted values back and leaves them as they are.
  ASSERT_EQ(ws.run({"-V"}, 1, input, ws.in, ws.out, console), 0) << console;
  EXPECT_EQ(xmllint(ws.out, files), 0) << "not well-formed after the validate run";
  tinyxml2::XMLDocument validated(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(validated.LoadFile((ws.out / (input.name + ".xml")).c_str()), tinyxml2::XML_SUCCESS);
  Result again;
  compareWithTheDump(input, ws.out, validated.RootElement(), root, again);
  EXPECT_EQ(again.checker.mismatches, 0) << "after the validate run";

  // The decoded files encode back to the input's DER (less what the encoder
  // makes anew).
  if (!QV_CONFORMANCE_ENCODES) return;
  const auto& rootData = rootOf(input);
  fs::path decodedFolder = ws.out;
  int fileId = 1;
  if (rootData.encodeFromUnvalidated) {
    decodedFolder = ws.plain;
    fileId = 2;
    ASSERT_EQ(ws.run({"-D", "-MV"}, fileId, input, ws.in, decodedFolder, console), 0) << console;
  }
  ASSERT_EQ(ws.run({"-E"}, fileId, input, decodedFolder, ws.encoded, console), 0) << console;
  const std::string encoded = qv::testfiles::readFile((ws.encoded / input.name).string());
  const std::string der = derOf(input.ber, root);
  ASSERT_FALSE(der.empty());
  const auto& rebuilt = rootData.rebuiltByTheEncoder;
  if (!rebuilt.empty())
    EXPECT_EQ(withoutRebuiltParts(encoded, root, rebuilt), withoutRebuiltParts(der, root, rebuilt));
  else
    EXPECT_TRUE(encoded == der) << "the encoded file differs from the input's DER ("
                                << encoded.size() << " and " << der.size() << " bytes)";
}

}  // namespace

TEST(LeafConformance, EveryLeafAgreesWithTheModuleAndEncodesBack) {
  if (!fs::exists(QV_XMLLINT)) FAIL() << "xmllint (libxml2-utils) is needed: " << QV_XMLLINT;
  const fs::path work =
      fs::temp_directory_path() / ("qv_conformance_inputs_" + std::to_string(::getpid()));
  fs::create_directories(work);
  auto inputs = qv::codec::conformance::releaseInputs(work.string());
  for (auto& input : everyComponentInputs()) inputs.push_back(std::move(input));
  fs::remove_all(work);
  ASSERT_FALSE(inputs.empty());
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    checkInput(input);
  }
}
