/*
 * Converts one entry of a file list: its document part and the split files that hold its call
 * events. ConvertOnefile runs convertTAP first and convertCEDSplitFiles second, both with the same
 * ConvertState. The number of events is known only after the last split file, so it is then
 * written back into the target document, which is saved last. The files go through ConvertedFiles,
 * whose commit comes only when every save has succeeded.
 */
#include "converter/uconvert_drivers.hpp"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "codec/core/split_files.hpp"
#include "converter/convert_state.hpp"
#include "converter/families.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/uconvert_args.hpp"
#include "converter/uconvert_files.hpp"
#include "platform/path.hpp"

namespace qv::conv {
namespace {

std::string attributeText(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? value : "";
}

// Always returns false, so that a caller can print its message and give up in one return
// statement.
bool fail(const std::string& line) {
  std::printf("\n%s\n", line.c_str());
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

// The entry's count of call events, now that the split files are converted,
// into the elements of the document part that carry it.
void writeEventCount(ConvertState& state, long total) {
  // The pointers lead into the target document, which must therefore still exist here. They are
  // cleared once used, so a second call cannot append the total again.
  for (TiXmlElement* element : state.eventCountElements)
    element->LinkEndChild(new TiXmlText(std::to_string(total)));
  state.eventCountElements.clear();
}

}  // namespace

int ConvertOnefile(const std::string& workspace, const ServedPair& pair, ConvertState& state,
                   TiXmlElement& entry, ConvertedFiles& files) {
  const std::string fromName = attributeText(entry, "fromName");
  const std::string toName = attributeText(entry, "toName");
  // Both names are checked before a path is built from either of them.
  for (auto [key, name] : {std::pair{"fromName", &fromName}, {"toName", &toName}}) {
    if (std::string refusal = checkListName(key, *name); !refusal.empty()) return entryFailed(refusal);
  }
  const std::string sourcePath = qv::joinPath(workspace, fromName + ".xml");
  TiXmlDocument source;
  if (!loadXml(source, sourcePath))
    return entryFailed("The decoded file \"" + sourcePath + "\" cannot be loaded: nothing converted.");
  TiXmlDocument target;
  long total = 0;
  // Both drivers have printed their own message when they return false, so nothing is added here.
  if (!convertTAP(pair, source, target, state) ||
      !convertCEDSplitFiles(workspace, pair, entry, state, files, total))
    return 1;
  writeEventCount(state, total);
  SetTotalCedCount(target, total);
  const std::string targetPath = qv::joinPath(workspace, toName + ".xml");
  if (!files.save(target, targetPath) || !files.commit())
    return entryFailed("Cannot write \"" + targetPath + "\" and its split files: nothing converted.");
  return 0;
}

bool convertTAP(const ServedPair& pair, const TiXmlDocument& source, TiXmlDocument& target,
                ConvertState& state) {
  const TiXmlElement* root = source.RootElement();
  if (!root || !root->FirstChildElement()) return fail("Invalid File or Empty file !!!");
  const Table* converter = converterOf(pair.documentConverter);
  if (!converter) return false;
  auto* targetRoot = new TiXmlElement("DataInterChange");
  target.LinkEndChild(targetRoot);
  state.gReleaseVersionNo = pair.releaseNumber;
  // An entry that failed before writeEventCount may have left pointers into a document that is
  // gone by now.
  state.eventCountElements.clear();
  convertElement(*converter, *root, *targetRoot, state);
  return true;
}

bool convertCEDSplitFiles(const std::string& workspace, const ServedPair& pair,
                          TiXmlElement& entry, ConvertState& state, ConvertedFiles& files,
                          long& total) {
  const Table* converter = converterOf(pair.splitFileConverter);
  if (!converter) return false;
  const std::string fromName = attributeText(entry, "fromName");
  const std::string toName = attributeText(entry, "toName");
  // Reset once for the entry and not for each split file, because the event numbers run on across
  // its files.
  state.gCEDCount = 0;
  total = 0;
  for (TiXmlElement* split = entry.FirstChildElement("splitfile"); split;
       split = split->NextSiblingElement("splitfile")) {
    // A missing id reads as 0, since atoi gives 0 for empty text.
    const int id = std::atoi(attributeText(*split, "id").c_str());
    // A split file that cannot be read would lose its call events.
    const std::string sourcePath = splitFilePath(workspace, fromName, id);
    TiXmlDocument source;
    if (!loadXml(source, sourcePath) || !source.RootElement())
      return fail("The split file \"" + sourcePath + "\" cannot be loaded: nothing converted.");
    // If a first file takes gCEDCount from 0 to 3, it gets cedFrom 1 and cedTo 3, and the next
    // file starts at 4.
    split->SetAttribute("cedFrom", std::to_string(state.gCEDCount + 1));
    // The counters belong to a single split file. Without the reset, its count would include the
    // events of the files before it and total would add them again.
    state.counters.fill(0);
    TiXmlDocument target;
    auto* root = new TiXmlElement("callEventDetails");
    target.LinkEndChild(root);
    root->SetAttribute("cond", "M");
    root->SetAttribute("repeat", "Y");
    convertElement(*converter, *source.RootElement(), *root, state);
    const int count = std::accumulate(state.counters.begin(), state.counters.end(), 0);
    split->SetAttribute("cedCount", count);
    root->SetAttribute("count", count);
    split->SetAttribute("cedTo", std::to_string(state.gCEDCount));
    const std::string targetPath = splitFilePath(workspace, toName, id);
    if (!files.save(target, targetPath))
      return fail("Cannot write \"" + targetPath + "\": nothing converted.");
    total += count;
  }
  entry.SetAttribute("cedCount", std::to_string(total));
  return true;
}

// Sets the total as an attribute on the callEventDetails element of the batch. A document without
// a root, a transferBatch or that list is left unchanged.
void SetTotalCedCount(TiXmlDocument& document, long total) {
  TiXmlElement* root = document.RootElement();
  TiXmlElement* batch = root ? root->FirstChildElement("transferBatch") : nullptr;
  TiXmlElement* list = batch ? batch->FirstChildElement("callEventDetails") : nullptr;
  if (list) list->SetAttribute("cedCount", std::to_string(total));
}

}  // namespace qv::conv
