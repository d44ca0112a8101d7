#include "codec/core/encode_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <tinyxml.h>

#include "codec/core/utils.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"

namespace qv::codec {
namespace {

bool loadDocument(TiXmlDocument& doc, const std::string& path) {
  // Values keep their blanks; bytes above 127 stay single bytes as the decoder wrote them.
  TiXmlBase::SetCondenseWhiteSpace(false);
  return doc.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY);
}

bool saveDocument(TiXmlDocument& doc, const std::string& path) {
  std::string temp = qv::tempPathFor(path);
  if (!doc.SaveFile(temp.c_str())) {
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
  return kind == RAP_FILE ? "RapDataInterChange" : "DataInterChange";
}

std::string splitFilePath(const RunState& rs, const std::string& name, const std::string& id) {
  return qv::joinPath(rs.gSourcePath, name + "_ced_split_" + id + ".xml");
}

// A split file's document; empty when it cannot be loaded.
bool CreateCEDSplitfileDoc(TiXmlDocument& doc, const std::string& path) {
  doc.SetValue(path);
  return loadDocument(doc, path);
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

// Puts each split event back in place of its emptied event, found by "ced".
void mergeRapSplitFile(TiXmlElement& splitRoot, std::map<std::string, TiXmlElement*>& events) {
  for (TiXmlElement* event = splitRoot.FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    auto hit = events.find(attributeText(*event, "ced"));
    if (hit == events.end()) continue;
    TiXmlNode* placed = hit->second->Parent()->ReplaceChild(hit->second, *event);
    hit->second = placed ? placed->ToElement() : nullptr;
    if (!placed) events.erase(hit);
  }
}

}  // namespace

void raiseException(const TiXmlElement&) {}

std::string getFileListFilename(const RunState& rs, const std::string& prefix) {
  return qv::joinPath(rs.gTmpPath, prefix + rs.gFileID + ".xml");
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
  TiXmlElement* list = GetBERCEDListNode(document, kind);
  std::map<std::string, TiXmlElement*> rapEvents;
  if (kind == RAP_FILE) rapEvents = rapEventsByCed(document);
  if (!list && rapEvents.empty()) return 0;
  if (list) DeleteDummyCEDList(list);
  bool merged = false;
  const std::string name = attributeText(entry, "fromName");
  for (TiXmlElement* split = entry.FirstChildElement(); split;
       split = split->NextSiblingElement()) {
    const char* id = split->Attribute("id");
    std::string path = splitFilePath(rs, name, id ? id : "0");
    TiXmlDocument splitDoc;
    if (!CreateCEDSplitfileDoc(splitDoc, path)) continue;
    TiXmlElement* splitRoot = splitDoc.RootElement();
    if (!splitRoot) continue;
    if (list) {
      for (TiXmlElement* event = splitRoot->FirstChildElement(); event;
           event = event->NextSiblingElement()) {
        list->InsertEndChild(*event);
        merged = true;
      }
    } else {
      mergeRapSplitFile(*splitRoot, rapEvents);
    }
    saveDocument(splitDoc, path);
  }
  // A list the decoder inserted (the file had none) stays marked while it
  // gets no events, so the encoding leaves it out as the input did.
  const char* dummy = list ? list->Attribute("dummy") : nullptr;
  if (list && !(dummy && std::strcmp(dummy, "Y") == 0 && !merged))
    list->SetAttribute("dummy", "N");
  if (!saveDocument(document, savePath))
    failRun(rs, "Failed to save file \"" + savePath + "\"");
  return 0;
}

int encodeBERFile(RunState& rs, ReleaseEncoder& encoder, TiXmlElement& entry,
                  const std::string& toName, const std::string& workingCopy,
                  const std::string& outputPath) {
  rs.gEarliestCallTimeStamp = std::string(14, '9');
  rs.gLatestCallTimeStamp = std::string(14, '0');

  TiXmlDocument doc;
  if (!loadDocument(doc, workingCopy)) {
    std::printf("%s:Failed to load file \"%s\"\n", rs.gProgram.c_str(), toName.c_str());
    if (doc.Error())
      std::printf("%s (line %d, column %d)\n", doc.ErrorDesc(), doc.ErrorRow(), doc.ErrorCol());
    std::fflush(stdout);
    endRun(EXIT_SOFTWARE);
  }
  TiXmlElement* root = doc.RootElement();
  if (!root || !root->FirstChildElement()) {
    std::printf("\nInvalid File or Empty file !!!\n");
    failRun(rs, "nothing encoded for file = " + toName);
  }
  const int kind = rs.gDocType;
  if (kind != TAP_FILE && kind != RAP_FILE)
    failRun(rs, "this tool encodes TAP and RAP files only; nothing encoded for file = " + toName);
  if (root->ValueStr() != rootNameOf(kind))
    failRun(rs, "the root element \"" + root->ValueStr() + "\" of " + toName + " is not \"" +
                    rootNameOf(kind) + "\"; nothing encoded");

  std::printf(".....Merging CED Split files\n");
  MergeCEDSplitfiles(rs, entry, doc, kind, workingCopy);
  std::printf(".....Merging completed\n");

  const std::string temp = qv::tempPathFor(outputPath);
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    std::printf("Failed to open file\n");
    std::printf("%s: %s\n", toName.c_str(), std::strerror(errno));
    std::fflush(stdout);
    endRun(EXIT_SOFTWARE);
  }
  std::printf("\nStarted encoding file = %s\n", toName.c_str());
  auto abandon = [&](const std::string& why) {
    std::fclose(out);
    qv::removeFile(temp);
    failRun(rs, why + "; nothing encoded for file = " + toName);
  };
  try {
    encoder.fill(rs, *doc.RootElement(), kind);
    // The fill rebuilt the RAP returns' error details in the document.
    if (kind == RAP_FILE && !saveDocument(doc, workingCopy))
      abandon("Failed to save file \"" + workingCopy + "\"");
    encoder.encode([out](const void* bytes, size_t count) {
      return std::fwrite(bytes, 1, count, out) == count;
    });
  } catch (const EncodeError& e) {
    abandon(e.what());
  }
  if (std::fflush(out) != 0 || std::ferror(out)) abandon(std::string("write error: ") + std::strerror(errno));
  std::fclose(out);
  if (!qv::commitTempFile(temp, outputPath))
    failRun(rs, "Failed to write file \"" + outputPath + "\"; nothing encoded");
  entry.SetAttribute("result", "encoded");
  std::printf("Encoding completed for file = %s\n", toName.c_str());
  return 0;
}

void encodeFiles(RunState& rs, ReleaseEncoder& encoder) {
  const std::string decodeList = getFileListFilename(rs, "decode_");
  const std::string encodeList = getFileListFilename(rs, "encode_");
  if (!fileExists(decodeList)) return;
  copyfile(decodeList, encodeList);
  TiXmlDocument list;
  if (!loadDocument(list, encodeList) || !list.RootElement()) return;
  for (TiXmlElement* entry = list.RootElement()->FirstChildElement(); entry;
       entry = entry->NextSiblingElement()) {
    const char* fileid = entry->Attribute("fileid");
    const char* fromName = entry->Attribute("fromName");
    if (!fileid || !fromName || rs.gFileID != fileid || rs.gFromFile != fromName) continue;
    rs.gDocType = kindFromOutputTD(attributeText(*entry, "outputTD"), rs.gDocType);
    const std::string toName = attributeText(*entry, "toName");
    if (!qv::isPlainName(toName))
      failRun(rs, "the list entry's toName \"" + toName + "\" is not a plain file name: refused");
    const std::string edited = qv::joinPath(rs.gSourcePath, toName + ".xml");
    if (fileExists(edited)) {
      const std::string workingCopy = qv::joinPath(rs.gSourcePath, toName + "_tmp.xml");
      copyfile(edited, workingCopy);
      encodeBERFile(rs, encoder, *entry, toName, workingCopy,
                    qv::joinPath(rs.gDestPath, toName));
    }
    break;
  }
  if (!saveDocument(list, encodeList)) failRun(rs, "Failed to save file \"" + encodeList + "\"");
}

}  // namespace qv::codec
