#include "converter/drivers.hpp"

#include <tinyxml2.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "converter/command_line.hpp"
#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/families.hpp"
#include "converter/kept_elements.hpp"
#include "converter/nrtrde_files.hpp"
#include "converter/release_pairs.hpp"
#include "converter/return_files.hpp"
#include "converter/rule_walker.hpp"
#include "converter/step_problem.hpp"
#include "converter/target_components.hpp"
#include "converter/value_forms.hpp"
#include "platform/path.hpp"

namespace qv::conv {
namespace {

std::string attributeText(const ListEntry& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

bool fail(const std::string& line) {
  sayProblem(line);
  return false;
}

int entryFailed(const std::string& line) {
  fail(line);
  return 1;
}

const Table* converterOf(const char* name) {
  const Table* table = findConverter(name);
  if (!table) fail(std::string("The converter ") + name + " is not built: nothing converted.");
  return table;
}

std::string splitFilePath(const std::string& workspace, const std::string& name, int id) {
  return codec::GetCEDSplitFilename(workspace, name, id, ".xml");
}

// As the walker decides: by the first row that names the kind, and its test.
bool convertsEvent(const Table& converter, const XMLElement& event) {
  for (const Row& row : converter.rows)
    if (row.source && std::strcmp(row.source, event.Value()) == 0)
      return row.handling == Handling::Event && (!row.when.test || row.when.test(event));
  return false;
}

// Every call event of the split file is counted, and those of a kind the
// family has no counterpart for by kind: the run tells what it left out.
void countSourceEvents(const Table& converter, const XMLElement& root, ConvertState& state) {
  for (const XMLElement* event = root.FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    ++state.sourceEvents;
    if (!convertsEvent(converter, *event)) ++state.leftOutEvents[event->Value()];
  }
}

// The split file's events go into a new root of the same document, which then
// takes the old root's place: a TAP call-event list, or an NRTRDE one. The
// root names the converted file it belongs to, as a tool's split file does,
// so that an encode tells it from another file's.
long convertSplitDocument(const Table& converter, const ServedPair& pair, XMLDocument& doc,
                          const std::string& toName, ConvertState& state) {
  countSourceEvents(converter, *doc.RootElement(), state);
  const bool nrtrde = std::string_view(pair.targetKind) == "NRT";
  XMLElement* root = doc.NewElement(nrtrde ? "callEvents" : "callEventDetails");
  root->SetAttribute("cond", "M");
  root->SetAttribute("repeat", "Y");
  root->SetAttribute("fromName", toName.c_str());
  state.counters.fill(0);
  convertElement(converter, *doc.RootElement(), *root, state);
  if (nrtrde) keepWhatTheTargetHolds(*root, "Nrtrde", {"callEvents"}, state);
  else
    keepWhatTheTargetHolds(*root, "DataInterChange", {"transferBatch", "callEventDetails"}, state);
  const int count = std::accumulate(state.counters.begin(), state.counters.end(), 0);
  root->SetAttribute("count", count);
  doc.DeleteChildren();
  doc.InsertEndChild(root);
  return count;
}

}  // namespace

int ConvertOnefile(const std::string& workspace, const ServedPair& pair, ConvertState& state,
                   ListEntry& entry, ConvertedFiles& files) {
  const std::string fromName = attributeText(entry, "fromName");
  const std::string toName = attributeText(entry, "toName");
  for (auto [key, name] : {std::pair{"fromName", &fromName}, {"toName", &toName}}) {
    if (std::string refusal = checkListName(key, *name); !refusal.empty())
      return entryFailed(refusal);
  }
  const std::string sourcePath = qv::joinPath(workspace, contract::decodedFile(fromName));
  // What the target holds decides what is kept; between TAP releases the
  // run also tells what the family has no counterpart for.
  const bool toReturnFile = std::string_view(pair.targetKind) == "RAP";
  if (toReturnFile) state.target = TargetComponents::ofTarget("TOOL", pair.fromVersion);
  else state.target = TargetComponents::ofTarget(pair.targetKind, pair.toVersion);
  state.tellsUnconverted = std::string_view(pair.targetKind) == "TAP";
  auto source = std::make_unique<XMLDocument>();
  if (!codec::loadDocument(*source, sourcePath))
    return entryFailed("The decoded file \"" + sourcePath +
                       "\" cannot be loaded: nothing converted.");
  if (toReturnFile) return ConvertTap_Rap(workspace, entry, *source, toName, state, files);
  if (std::string_view(pair.targetKind) == "NRT")
    return ConvertTAP_NRT(workspace, pair, entry, *source, toName, state, files);
  auto target = std::make_unique<XMLDocument>();
  long total = 0;
  if (!convertTAP(pair, *source, *target, state)) return 1;
  // The target's tool writes a file whose header names no release with its
  // own module.
  if (headerRelease(*target->RootElement()) == 0)
    state.target = TargetComponents::ofTarget("TOOL", pair.toVersion);
  if (!convertCEDSplitFiles(workspace, pair, entry, state, files, total)) return 1;
  writeEventCount(state, total);
  SetTotalCedCount(*target, total);
  // The document's call-event list names the kinds its split files hold.
  keepWhatTheTargetHolds(*target->RootElement(), "DataInterChange", {}, state,
                         {{"transferBatch", "callEventDetails"}});
  const std::string targetPath = qv::joinPath(workspace, contract::decodedFile(toName));
  if (!files.save(*target, targetPath) || !files.commit())
    return entryFailed("Cannot write \"" + targetPath +
                       "\" and its split files: nothing converted.");
  reportAuditRecalculated(*target, toName);
  return 0;
}

namespace {

// The release of a TAP source: the one its header names, else the one of its
// version code ("302" -> 2), as the codec tool that decoded it chose its module.
int sourceRelease(const XMLElement& root, const ServedPair& pair) {
  const int release = headerRelease(root);
  if (release > 0) return release;
  const int code = std::atoi(pair.fromVersion);
  return code > 300 && code < 400 ? code - 300 : 0;
}

}  // namespace

int headerRelease(const XMLElement& root) {
  const XMLElement* block = nullptr;
  if (const XMLElement* batch = root.FirstChildElement("transferBatch"))
    block = batch->FirstChildElement("batchControlInfo");
  else block = root.FirstChildElement("notification");
  const XMLElement* number = block ? block->FirstChildElement("releaseVersionNumber") : nullptr;
  return number && number->GetText() ? std::atoi(number->GetText()) : 0;
}

bool convertTAP(const ServedPair& pair, XMLDocument& source, XMLDocument& target,
                ConvertState& state) {
  XMLElement* root = source.RootElement();
  if (!root || !root->FirstChildElement()) return fail("Invalid File or Empty file !!!");
  const Table* converter = converterOf(pair.documentConverter);
  if (!converter) return false;
  XMLElement* targetRoot = target.NewElement("DataInterChange");
  target.InsertEndChild(targetRoot);
  state.gReleaseVersionNo = pair.releaseNumber;
  state.gTapReleaseVersionNo = sourceRelease(*root, pair);
  state.eventCountElements.clear();
  convertElement(*converter, *root, *targetRoot, state);
  return true;
}

bool convertCEDSplitFiles(const std::string& workspace, const ServedPair& pair, ListEntry& entry,
                          ConvertState& state, ConvertedFiles& files, long& total) {
  const Table* converter = converterOf(pair.splitFileConverter);
  if (!converter) return false;
  const std::string fromName = attributeText(entry, "fromName");
  const std::string toName = attributeText(entry, "toName");
  state.gCEDCount = 0;
  total = 0;
  // Two documents in turn: one split file is saved from the one while the
  // next is read and converted in the other, whose memory served the one
  // before.
  std::array<XMLDocument, 2> docs;
  size_t turn = 0;
  BackgroundSave saver(files);
  std::string unsaved;
  for (ListEntry* split = entry.FirstChildElement(contract::kSplitFileEntry); split;
       split = split->NextSiblingElement(contract::kSplitFileEntry)) {
    XMLDocument& doc = docs[turn];
    turn = 1 - turn;
    const int id = std::atoi(attributeText(*split, "id").c_str());
    // A split file that cannot be read would lose its call events.
    const std::string sourcePath = splitFilePath(workspace, fromName, id);
    if (!codec::loadDocument(doc, sourcePath) || !doc.RootElement()) {
      // The split file before failed first, if it did.
      if (!saver.finish(&unsaved)) break;
      return fail("The split file \"" + sourcePath + "\" cannot be loaded: nothing converted.");
    }
    split->SetAttribute("cedFrom", static_cast<int64_t>(state.gCEDCount + 1));
    const long count = convertSplitDocument(*converter, pair, doc, toName, state);
    split->SetAttribute("cedCount", static_cast<int64_t>(count));
    split->SetAttribute("cedTo", static_cast<int64_t>(state.gCEDCount));
    if (!saver.finish(&unsaved)) break;
    saver.start(doc, splitFilePath(workspace, toName, id));
    total += count;
  }
  if (!saver.finish(&unsaved)) return fail("Cannot write \"" + unsaved + "\": nothing converted.");
  entry.SetAttribute("cedCount", static_cast<int64_t>(total));
  return true;
}

void writeEventCount(ConvertState& state, long total) {
  for (XMLElement* element : state.eventCountElements)
    element->SetText(static_cast<int64_t>(total));
  state.eventCountElements.clear();
}

void SetTotalCedCount(XMLDocument& document, long total) {
  XMLElement* root = document.RootElement();
  XMLElement* batch = root ? root->FirstChildElement("transferBatch") : nullptr;
  XMLElement* list = batch ? batch->FirstChildElement("callEventDetails") : nullptr;
  if (list) list->SetAttribute("cedCount", static_cast<int64_t>(total));
}

}  // namespace qv::conv
