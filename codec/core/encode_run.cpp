#include "codec/core/encode_run.hpp"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "codec/core/encode_run_parts.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/library_print.hpp"
#include "codec/core/rap_pieces.hpp"
#include "codec/core/split_check.hpp"
#include "codec/core/tinyxml_bridge.hpp"
#include "codec/core/utils.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_indentation.hpp"
#include "contract/exchanged_files.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {
namespace {

// Line ends as the library's loading of a file leaves them: CR LF and a lone
// CR become LF, and the text ends at its first NUL. A file the tools wrote
// has neither, which two fast searches tell.
void normaliseLineEnds(std::string& text) {
  const void* cr = std::memchr(text.data(), '\r', text.size());
  const void* nul = std::memchr(text.data(), '\0', text.size());
  if (!cr && !nul) return;
  char* out = text.data();
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p) {
    if (*p == '\r') {
      *out++ = '\n';
      if (++p < end && *p == '\n') ++p;
    } else {
      *out++ = *p++;
    }
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

// Loads a document; answers why it could not be loaded, empty when it was.
std::string loadProblem(TiXmlDocument& doc, const std::string& path) {
  // Values keep their blanks; bytes above 127 stay single bytes as the decoder wrote them.
  TiXmlBase::SetCondenseWhiteSpace(false);
  // A FIFO or device would block the reader or never end.
  if (qv::existsButIsNotRegular(path)) return "it is not a regular file";
  std::string text;
  const bool read = readWholeFile(path, text);
  if (read) {
    doc.Clear();
    doc.ClearError();
    doc.SetValue(path);
    if (readPrintedIntoTinyXml(doc, text)) return {};
  }
  // The library's parser recurses per level and is slow on many attributes: bounded first.
  XmlShapeCheck check;
  check.feed(text);
  if (!check.problem().empty()) return check.problem();
  if (read && !text.empty()) {
    // As the library's own loading reads it, without the indentation.
    normaliseLineEnds(text);
    dropIndentation(text);
    doc.Clear();
    doc.SetValue(path);
    // Without rows and columns: the library tracks them character by
    // character, and those of this text are not the file's (a failure is
    // told from the file below).
    const int tabSize = doc.TabSize();
    doc.SetTabSize(0);
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    doc.SetTabSize(tabSize);
    if (!doc.Error()) return {};
  }
  // A failure is told where the library finds it in the file as it stands.
  if (doc.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY)) return {};
  if (!doc.Error()) return "it cannot be read";
  return std::string(doc.ErrorDesc()) + " (line " + std::to_string(doc.ErrorRow()) + ", column " +
         std::to_string(doc.ErrorCol()) + ")";
}

bool saveDocument(TiXmlDocument& doc, const std::string& path) {
  std::string temp = qv::tempPathFor(path);
  std::FILE* file = qv::createNewFile(temp);
  if (!file) return false;
  bool saved = doc.SaveFile(file);
  saved = std::fclose(file) == 0 && saved;
  if (!saved) {
    qv::removeFile(temp);
    return false;
  }
  return qv::commitTempFile(temp, path);
}

std::string attributeText(const TiXmlElement& el, const char* name) {
  const char* value = el.Attribute(name);
  return value ? value : "";
}

[[noreturn]] void failRun(const RunState& rs, const std::string& line) {
  std::printf("%s: %s\n", rs.gProgram.c_str(), line.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

int kindFromOutputTD(const std::string& outputTD, int current) {
  if (outputTD == "TAP") return TAP_FILE;
  if (outputTD == "RAP") return RAP_FILE;
  if (outputTD == "NRT") return NRTRDE_FILE;
  return current;
}

const char* rootNameOf(int kind) {
  if (kind == NRTRDE_FILE) return "Nrtrde";
  return kind == RAP_FILE ? "RapDataInterChange" : "DataInterChange";
}

const char* kindName(int kind) {
  return kind == NRTRDE_FILE ? "NRTRDE" : kind == RAP_FILE ? "RAP" : "TAP";
}

// What keeps a loaded document from being read whole: a node that is no
// declaration, comment or the single root element (a DOCTYPE, text, a second
// root), or a root of another name. Empty when there is nothing.
std::string documentProblem(const TiXmlDocument& doc, const std::string& rootName) {
  int roots = 0;
  for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
    if (node->ToDeclaration() || node->ToComment()) continue;
    if (!node->ToElement()) return "it holds \"" + node->ValueStr() + "\" beside its root element";
    if (++roots > 1) return "it has more than one root element";
  }
  const TiXmlElement* root = doc.RootElement();
  if (!root) return "it has no root element";
  if (root->ValueStr() != rootName)
    return "its root element is \"" + root->ValueStr() + "\", not \"" + rootName + "\"";
  return {};
}

// The root of a split file of that kind.
const char* splitRootName(int kind) {
  return kind == NRTRDE_FILE ? "callEvents" : "callEventDetails";
}

// A split file's document. A split file that cannot be read whole would
// drop its call events from the encoding: the encode is refused instead.
void CreateCEDSplitfileDoc(TiXmlDocument& doc, const std::string& path, int kind) {
  doc.SetValue(path);
  std::string problem = loadProblem(doc, path);
  if (problem.empty()) problem = documentProblem(doc, splitRootName(kind));
  if (!problem.empty())
    throw EncodeError("the split file \"" + path + "\" cannot be loaded: " + problem);
}

// The emptied call events that a RAP decode left in its severe returns, by "ced".
std::map<std::string, TiXmlElement*> rapEventsByCed(TiXmlDocument& document) {
  std::map<std::string, TiXmlElement*> events;
  TiXmlElement* root = document.RootElement();
  TiXmlElement* batch = root ? root->FirstChildElement("returnBatch") : nullptr;
  TiXmlElement* details = batch ? batch->FirstChildElement("returnDetails") : nullptr;
  if (!details) return events;
  for (TiXmlElement* severe = details->FirstChildElement("severeReturn"); severe;
       severe = severe->NextSiblingElement("severeReturn")) {
    TiXmlElement* detail = severe->FirstChildElement("callEventDetail");
    TiXmlElement* event = detail ? detail->FirstChildElement() : nullptr;
    if (event && event->Attribute("ced")) events.emplace(event->Attribute("ced"), event);
  }
  return events;
}

// Puts each split event back in place of its emptied event, found by "ced";
// `merged` gets the "ced" of each.
void mergeRapSplitFile(TiXmlElement& splitRoot, std::map<std::string, TiXmlElement*>& events,
                       std::set<std::string>& merged) {
  for (TiXmlElement* event = splitRoot.FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    auto hit = events.find(attributeText(*event, "ced"));
    if (hit == events.end()) continue;
    TiXmlNode* placed = hit->second->Parent()->ReplaceChild(hit->second, *event);
    hit->second = placed ? placed->ToElement() : nullptr;
    merged.insert(hit->first);
    if (!placed) events.erase(hit);
  }
}

// A severe return whose event no split file brought back would be written
// with the emptied stand-in the decode left in its place.
void refuseUnmergedRapEvents(const std::map<std::string, TiXmlElement*>& events,
                             const std::set<std::string>& merged) {
  for (const auto& [ced, event] : events)
    if (!merged.count(ced) && event)
      throw EncodeError(elementPath(*event),
                        "the call event \"" + ced +
                            "\" of this return is in none of the split "
                            "files the decode list names; nothing to encode it from");
}

}  // namespace

void raiseException(const dom::Element&) {}

std::string splitFilePath(const RunState& rs, const std::string& name, const std::string& id) {
  return qv::joinPath(rs.gSourcePath, contract::splitFileStem(name, id) + ".xml");
}

bool readSplitFileFast(dom::Document& doc, const std::string& path, int kind) {
  if (qv::existsButIsNotRegular(path)) return false;
  std::string text;
  if (!readWholeFile(path, text) || !readPrintedLikeTinyXml(doc, text)) return false;
  return std::strcmp(doc.RootElement()->Name(), splitRootName(kind)) == 0;
}

namespace {

// The element's name, with its position when the name alone is ambiguous:
// among its siblings of that name, or among all call events of the list.
// Of either tree: the run's own documents, and ours the release fills from.
template <class AnElement>
std::string pathSegment(const AnElement& el) {
  const auto* parent = el.Parent();
  std::string segment = el.Value();
  if (!parent || !parent->ToElement()) return segment;
  const std::string_view parentName = parent->Value();
  const bool event = parentName == "callEventDetails" || parentName == "callEvents";
  long position = 0, count = 0;
  for (const AnElement* sibling = parent->FirstChildElement(); sibling;
       sibling = sibling->NextSiblingElement()) {
    if (!event && std::strcmp(sibling->Value(), el.Value()) != 0) continue;
    ++count;
    if (sibling == &el) position = count;
  }
  if (count > 1) segment += "[" + std::to_string(position) + "]";
  return segment;
}

template <class AnElement>
std::string pathOf(const AnElement& el) {
  std::string path = pathSegment(el);
  for (const auto* p = el.Parent(); p && p->ToElement(); p = p->Parent())
    path = pathSegment(*p->ToElement()) + "/" + path;
  return path;
}

}  // namespace

std::string elementPath(const dom::Element& el) { return pathOf(el); }
std::string elementPath(const TiXmlElement& el) { return pathOf(el); }

std::string getFileListFilename(const RunState& rs, const std::string& prefix) {
  return qv::joinPath(rs.gTmpPath, contract::fileListName(prefix, rs.gFileID));
}

TiXmlElement* GetBERCEDListNode(TiXmlDocument& document, int kind) {
  TiXmlElement* root = document.RootElement();
  if (!root) return nullptr;
  if (kind == TAP_FILE) {
    TiXmlElement* batch = root->FirstChildElement("transferBatch");
    return batch ? batch->FirstChildElement("callEventDetails") : nullptr;
  }
  if (kind == NRTRDE_FILE) return root->FirstChildElement("callEvents");
  return nullptr;
}

TiXmlElement* DeleteDummyCEDList(TiXmlElement* element) {
  while (TiXmlElement* child = element->FirstChildElement()) element->RemoveChild(child);
  return element;
}

int MergeCEDSplitfiles(RunState& rs, TiXmlElement& entry, TiXmlDocument& document, int kind,
                       const std::string& savePath) {
  if (kind != RAP_FILE) return 0;
  std::map<std::string, TiXmlElement*> events = rapEventsByCed(document);
  if (events.empty()) return 0;
  const std::string name = attributeText(entry, "fromName");
  std::set<std::string> merged;
  SplitFileCheck check(entry);
  size_t k = 0;
  for (TiXmlElement* split = entry.FirstChildElement(); split;
       split = split->NextSiblingElement(), ++k) {
    const char* id = split->Attribute("id");
    TiXmlDocument splitDoc;
    const std::string path = splitFilePath(rs, name, id ? id : "0");
    CreateCEDSplitfileDoc(splitDoc, path, kind);
    check.check(k, *splitDoc.RootElement(), path);
    mergeRapSplitFile(*splitDoc.RootElement(), events, merged);
  }
  refuseUnmergedRapEvents(events, merged);
  if (!saveDocument(document, savePath))
    throw EncodeError("the working copy \"" + savePath + "\" cannot be saved");
  return 0;
}

namespace {

// One split file made ready for the encoding: its events in our tree, for
// the release to fill from, and as the working copy prints them.
struct EventSlice {
  dom::Document events;
  std::string printed;
  long count = 0;
};

// Reads the split file into the slice; a split file that cannot be read
// whole is refused (EncodeError).
void prepareSlice(const std::string& path, int kind, EventSlice& slice) {
  slice.printed.clear();
  slice.count = 0;
  if (readSplitFileFast(slice.events, path, kind)) {
    // Elements and texts only: printed here, as the library prints them.
    for (const dom::Element* event = slice.events.RootElement()->FirstChildElement(); event;
         event = event->NextSiblingElement()) {
      appendPrintedLikeLibrary(*event, 0, slice.printed);
      ++slice.count;
    }
    return;
  }
  TiXmlDocument splitDoc;
  CreateCEDSplitfileDoc(splitDoc, path, kind);
  std::string text;
  for (const TiXmlElement* event = splitDoc.RootElement()->FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    text.clear();
    if (!appendPrintedLikeLibrary(*event, 0, text)) {
      TiXmlPrinter printer;
      event->Accept(&printer);
      text = printer.Str();
    }
    slice.printed += text;
    ++slice.count;
  }
  slice.events.Clear();
  copyFromTinyXml(slice.events, *splitDoc.RootElement());
}

// Joins a TAP file's split files back while they are encoded: the working
// copy is written as the document with every split file's events in its
// call-event list, one split file in memory at a time.
class SplitMerger : public EventSlices {
 public:
  SplitMerger(RunState& rs, TiXmlElement& entry, TiXmlDocument& doc, TiXmlElement& list,
              const std::string& workingCopy, int kind)
      : workingCopy_(workingCopy), temp_(qv::tempPathFor(workingCopy)), kind_(kind), check_(entry) {
    const std::string name = attributeText(entry, "fromName");
    for (TiXmlElement* split = entry.FirstChildElement(); split;
         split = split->NextSiblingElement()) {
      const char* id = split->Attribute("id");
      paths_.push_back(splitFilePath(rs, name, id ? id : "0"));
    }
    // The list holds the decoder's call-type summary (empty elements); the
    // events themselves come from the split files. An event written into the
    // document would be lost.
    for (const TiXmlElement* child = list.FirstChildElement(); child;
         child = child->NextSiblingElement())
      if (child->FirstChildElement())
        throw EncodeError(elementPath(*child),
                          "a call event in the document itself; the call events are "
                          "encoded from the split files named on the decode list");
    DeleteDummyCEDList(&list);
    // A list the decoder inserted (the file had none) stays marked when no
    // split file brings events, so the encoding leaves it out as the input did.
    const char* dummy = list.Attribute("dummy");
    if (!(dummy && std::strcmp(dummy, "Y") == 0 && paths_.empty())) list.SetAttribute("dummy", "N");
    // The document printed around a marker where the events go.
    TiXmlNode* marker = list.InsertEndChild(TiXmlComment(kMarker));
    TiXmlPrinter printer;
    doc.Accept(&printer);
    list.RemoveChild(marker);
    const std::string& text = printer.Str();
    const std::string mark = std::string("<!--") + kMarker + "-->";
    size_t at = text.find(mark);
    prefix_ = text.substr(0, at);
    suffix_ = at == std::string::npos ? std::string() : text.substr(at + mark.size());
    out_ = qv::createNewFile(temp_);
    if (!out_) throw EncodeError("the working copy \"" + workingCopy_ + "\" cannot be saved");
    write(prefix_);
  }
  ~SplitMerger() override {
    if (out_) {
      std::fclose(out_);
      qv::removeFile(temp_);
    }
  }

  // Two slices in turn: while the release fills from one split file's
  // events, the next split file is read and printed into the other on a
  // thread of its own (reading and printing cost about as much as filling).
  // What a split file's reading refuses is told when its turn comes, after
  // the files before it were filled, as one after the other would tell it.
  void forEach(const std::function<void(dom::Element& splitRoot)>& fill) override {
    if (used_) return;
    used_ = true;
    std::array<EventSlice, 2> slices;
    auto prepare = [this, &slices](size_t i) {
      return std::async(std::launch::async, prepareSlice, std::cref(paths_[i]), kind_,
                        std::ref(slices[i % 2]));
    };
    std::future<void> next;
    if (!paths_.empty()) next = prepare(0);
    for (size_t i = 0; i < paths_.size(); ++i) {
      next.get();
      if (i + 1 < paths_.size()) next = prepare(i + 1);
      EventSlice& slice = slices[i % 2];
      check_.check(i, *slice.events.RootElement(), paths_[i]);
      write(slice.printed);
      events_ += slice.count;
      if (fill) fill(*slice.events.RootElement());
    }
  }

  // The call events the split files held, once every one was read.
  long events() const { return events_; }

  // The events nobody asked for are joined all the same; the working copy is committed.
  void finish() {
    forEach({});
    write(suffix_);
    bool written = std::fflush(out_) == 0 && !std::ferror(out_);
    std::fclose(out_);
    out_ = nullptr;
    if (!written || !qv::commitTempFile(temp_, workingCopy_)) {
      qv::removeFile(temp_);
      throw EncodeError("the working copy \"" + workingCopy_ + "\" cannot be saved");
    }
  }

 private:
  static constexpr const char* kMarker = "qv-split-events";
  void write(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size())
      throw EncodeError("the working copy \"" + workingCopy_ + "\" cannot be saved");
  }

  std::string workingCopy_, temp_, prefix_, suffix_;
  int kind_;
  SplitFileCheck check_;
  std::vector<std::string> paths_;
  std::FILE* out_ = nullptr;
  bool used_ = false;
  long events_ = 0;
};

// A count attribute as a number of events; -1 when absent or no count.
long countAttribute(const TiXmlElement& el, const char* name) {
  const char* count = el.Attribute(name);
  if (!count) return -1;
  char* end = nullptr;
  const long n = std::strtol(count, &end, 10);
  return end != count && *end == '\0' && n >= 0 ? n : -1;
}

// The counts of call events the file carries, each with what holds it: the
// decode list's entry, the sum of its split entries (when each has one) and
// the document's call-event list.
std::vector<std::pair<std::string, long>> declaredEventCounts(const TiXmlElement& entry,
                                                              const TiXmlElement* list, int kind) {
  std::vector<std::pair<std::string, long>> counts;
  if (long n = countAttribute(entry, "cedCount"); n >= 0)
    counts.emplace_back("the decode list's entry", n);
  long sum = 0;
  bool each = entry.FirstChildElement(contract::kSplitFileEntry) != nullptr;
  for (const TiXmlElement* split = entry.FirstChildElement(contract::kSplitFileEntry);
       split && each; split = split->NextSiblingElement(contract::kSplitFileEntry)) {
    const long n = countAttribute(*split, "cedCount");
    each = n >= 0;
    sum += n;
  }
  if (each) counts.emplace_back("the decode list's split entries", sum);
  if (list)
    if (long n = countAttribute(*list, "cedCount"); n >= 0)
      counts.emplace_back(std::string("the document's ") + splitRootName(kind), n);
  return counts;
}

// The encoded events must be those the decode counted: a split file left
// off the decode list, or named twice, would change the file without a word.
void checkEventCount(const TiXmlElement& entry, const TiXmlElement* list, long encoded, int kind) {
  const auto counts = declaredEventCounts(entry, list, kind);
  if (!list) {
    for (const auto& [holder, n] : counts)
      if (n > 0)
        throw EncodeError(holder + " counts " + std::to_string(n) +
                          " call events (cedCount), but the "
                          "document has no " +
                          splitRootName(kind) + " list to hold them");
    return;
  }
  for (const auto& [holder, n] : counts)
    if (n != encoded)
      throw EncodeError(elementPath(*list), "the split files hold " + std::to_string(encoded) +
                                                " call events, but " + holder + " counts " +
                                                std::to_string(n) +
                                                " (cedCount): a split file is missing "
                                                "or named twice on the decode list");
}

}  // namespace

namespace {

// The one line that tells why a file was not encoded, then exit 71. The
// encode list's entry says it too ("result" "refused", the line as
// "reason"): the workbench starts the tools hidden and sees no console.
[[noreturn]] void refuseEncoding(const RunState& rs, TiXmlElement& entry, const std::string& toName,
                                 const EncodeError& e) {
  std::string reason;
  if (!e.path.empty()) reason = "element " + e.path + ": ";
  reason += e.what();
  entry.SetAttribute("result", "refused");
  entry.SetAttribute("reason", reason);
  if (TiXmlDocument* list = entry.GetDocument())
    saveDocument(*list, getFileListFilename(rs, std::string(contract::kEncodeListPrefix)));
  failRun(rs, toName + " not encoded: " + reason);
}

}  // namespace

int encodeBERFile(RunState& rs, ReleaseEncoder& encoder, TiXmlElement& entry,
                  const std::string& toName, const std::string& edited,
                  const std::string& workingCopy, const std::string& outputPath) {
  rs.gEarliestCallTimeStamp = std::string(14, '9');
  rs.gLatestCallTimeStamp = std::string(14, '0');

  // A return batch is encoded a batch of returns at a time when it can be,
  // read from the edited document itself: the working copy is then written
  // as the returns are filled, and a copy made first would only be read.
  if (encoder.encodedKind(rs.gDocType) == RAP_FILE &&
      encodeRapPiecewise(rs, encoder, entry, toName, edited, workingCopy, outputPath)) {
    entry.SetAttribute("result", "encoded");
    std::printf("Encoding completed for file = %s\n", toName.c_str());
    return 0;
  }
  copyfile(edited, workingCopy);

  TiXmlDocument doc;
  const std::string problem = loadProblem(doc, workingCopy);
  if (!problem.empty()) {
    std::printf("%s:Failed to load file \"%s\"\n", rs.gProgram.c_str(), toName.c_str());
    refuseEncoding(rs, entry, toName,
                   EncodeError("the edited document cannot be loaded: " + problem));
  }
  TiXmlElement* root = doc.RootElement();
  if (!root || !root->FirstChildElement()) {
    std::printf("\nInvalid File or Empty file !!!\n");
    refuseEncoding(rs, entry, toName, EncodeError("the document holds nothing to encode"));
  }
  const int kind = encoder.encodedKind(rs.gDocType);
  OutputFile out(outputPath);
  try {
    if (!encoder.encodesKind(kind))
      throw EncodeError(std::string("this tool encodes no ") + kindName(kind) + " files");
    const std::string shape = documentProblem(doc, rootNameOf(kind));
    if (!shape.empty()) throw EncodeError(elementPath(*root), "the document is refused: " + shape);

    std::printf(".....Merging CED Split files\n");
    std::unique_ptr<SplitMerger> merger;
    if (TiXmlElement* list = GetBERCEDListNode(doc, kind))
      merger = std::make_unique<SplitMerger>(rs, entry, doc, *list, workingCopy, kind);
    MergeCEDSplitfiles(rs, entry, doc, kind, workingCopy);
    std::printf(".....Merging completed\n");

    if (!out.open()) {
      std::printf("Failed to open file\n");
      std::printf("%s: %s\n", toName.c_str(), std::strerror(errno));
      std::fflush(stdout);
      endRun(EXIT_SOFTWARE);
    }
    std::printf("\nStarted encoding file = %s\n", toName.c_str());
    // The call events of a TAP file come from the merger, split file by split file.
    fillDocument(rs, encoder, doc, kind, merger.get());
    if (merger) merger->finish();
    if (kind != RAP_FILE)
      checkEventCount(entry, GetBERCEDListNode(doc, kind), merger ? merger->events() : 0, kind);
    if (kind == RAP_FILE && !saveDocument(doc, workingCopy))
      throw EncodeError("the working copy \"" + workingCopy + "\" cannot be saved");
    encoder.encode([&out](const void* bytes, size_t count) { return out.write(bytes, count); });
    out.commit();
  } catch (const EncodeError& e) {
    refuseEncoding(rs, entry, toName, e);
  }
  entry.SetAttribute("result", "encoded");
  std::printf("Encoding completed for file = %s\n", toName.c_str());
  return 0;
}

void fillDocument(RunState& rs, ReleaseEncoder& encoder, TiXmlDocument& doc, int kind,
                  EventSlices* slices) {
  dom::Document filled;
  dom::Element* root = copyFromTinyXml(filled, *doc.RootElement());
  encoder.fill(rs, *root, kind, slices);
  if (kind == RAP_FILE) {
    // The returns' rebuilt error details are in the copy: it takes the root's place.
    TiXmlElement holder("root");
    doc.ReplaceChild(doc.RootElement(), *copyToTinyXml(holder, *root));
  }
}

void encodeFiles(RunState& rs, ReleaseEncoder& encoder) {
  const std::string decodeList = getFileListFilename(rs, std::string(contract::kDecodeListPrefix));
  const std::string encodeList = getFileListFilename(rs, std::string(contract::kEncodeListPrefix));
  // An encode list of an earlier run must not say "encoded" for this one.
  qv::removeFile(encodeList);
  auto refuse = [&](const std::string& why) { failRun(rs, rs.gFromFile + " not encoded: " + why); };
  if (!fileExists(decodeList)) refuse("there is no decode list \"" + decodeList + "\"");
  if (qv::existsButIsNotRegular(decodeList))
    refuse("the decode list \"" + decodeList + "\" is no regular file");
  copyfile(decodeList, encodeList);
  TiXmlDocument list;
  std::string problem = loadProblem(list, encodeList);
  if (problem.empty() && !list.RootElement()) problem = "it has no root element";
  if (!problem.empty())
    refuse("the decode list \"" + decodeList + "\" cannot be loaded: " + problem);
  TiXmlElement* entry = list.RootElement()->FirstChildElement();
  for (; entry; entry = entry->NextSiblingElement()) {
    const char* fileid = entry->Attribute("fileid");
    const char* fromName = entry->Attribute("fromName");
    if (fileid && fromName && rs.gFileID == fileid && rs.gFromFile == fromName) break;
  }
  if (!entry)
    refuse("the decode list \"" + decodeList + "\" has no entry of file ID " + rs.gFileID +
           " for this file");
  rs.gDocType = kindFromOutputTD(attributeText(*entry, "outputTD"), rs.gDocType);
  const std::string toName = attributeText(*entry, "toName");
  if (!qv::isPlainName(toName))
    failRun(rs, "the list entry's toName \"" + toName + "\" is not a plain file name: refused");
  const std::string edited = qv::joinPath(rs.gSourcePath, contract::decodedFile(toName));
  if (!fileExists(edited)) refuse("the edited document \"" + edited + "\" does not exist");
  if (qv::existsButIsNotRegular(edited))
    refuse("the edited document \"" + edited + "\" is no regular file");
  const std::string workingCopy = qv::joinPath(rs.gSourcePath, toName + "_tmp.xml");
  const std::string output = qv::joinPath(rs.gDestPath, toName);
  encodeBERFile(rs, encoder, *entry, toName, edited, workingCopy, output);
  if (!saveDocument(list, encodeList)) {
    // Without its "encoded" the output would be taken for a failed one.
    qv::removeFile(output);
    failRun(rs, "Failed to save file \"" + encodeList + "\"");
  }
}

}  // namespace qv::codec
