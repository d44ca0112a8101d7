#include "codec/core/encode_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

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
  if (kind != RAP_FILE) return 0;
  std::map<std::string, TiXmlElement*> events = rapEventsByCed(document);
  if (events.empty()) return 0;
  const std::string name = attributeText(entry, "fromName");
  for (TiXmlElement* split = entry.FirstChildElement(); split;
       split = split->NextSiblingElement()) {
    const char* id = split->Attribute("id");
    TiXmlDocument splitDoc;
    if (!CreateCEDSplitfileDoc(splitDoc, splitFilePath(rs, name, id ? id : "0"))) continue;
    if (TiXmlElement* splitRoot = splitDoc.RootElement()) mergeRapSplitFile(*splitRoot, events);
  }
  if (!saveDocument(document, savePath))
    failRun(rs, "Failed to save file \"" + savePath + "\"");
  return 0;
}

namespace {

// Joins a TAP file's split files back while they are encoded: the working
// copy is written as the document with every split file's events in its
// call-event list, one split file in memory at a time.
class SplitMerger : public EventSlices {
 public:
  SplitMerger(RunState& rs, TiXmlElement& entry, TiXmlDocument& doc, TiXmlElement& list,
              const std::string& workingCopy)
      : rs_(rs), workingCopy_(workingCopy), temp_(qv::tempPathFor(workingCopy)) {
    const std::string name = attributeText(entry, "fromName");
    for (TiXmlElement* split = entry.FirstChildElement(); split;
         split = split->NextSiblingElement()) {
      const char* id = split->Attribute("id");
      paths_.push_back(splitFilePath(rs, name, id ? id : "0"));
    }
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
    out_ = std::fopen(temp_.c_str(), "wb");
    if (!out_) failRun(rs_, "Failed to save file \"" + workingCopy_ + "\"");
    write(prefix_);
  }
  ~SplitMerger() override {
    if (out_) {
      std::fclose(out_);
      qv::removeFile(temp_);
    }
  }

  void forEach(const std::function<void(TiXmlElement& splitRoot)>& fill) override {
    if (used_) return;
    used_ = true;
    for (const std::string& path : paths_) {
      TiXmlDocument splitDoc;
      // A split file that cannot be loaded adds no event.
      if (!CreateCEDSplitfileDoc(splitDoc, path) || !splitDoc.RootElement()) continue;
      for (const TiXmlElement* event = splitDoc.RootElement()->FirstChildElement(); event;
           event = event->NextSiblingElement()) {
        TiXmlPrinter printer;
        event->Accept(&printer);
        write(printer.Str());
      }
      if (fill) fill(*splitDoc.RootElement());
    }
  }

  // The events nobody asked for are joined all the same; the working copy is committed.
  void finish() {
    forEach({});
    write(suffix_);
    bool written = std::fflush(out_) == 0 && !std::ferror(out_);
    std::fclose(out_);
    out_ = nullptr;
    if (!written || !qv::commitTempFile(temp_, workingCopy_)) {
      qv::removeFile(temp_);
      failRun(rs_, "Failed to save file \"" + workingCopy_ + "\"");
    }
  }

 private:
  static constexpr const char* kMarker = "qv-split-events";
  void write(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size())
      failRun(rs_, "Failed to save file \"" + workingCopy_ + "\"");
  }

  RunState& rs_;
  std::string workingCopy_, temp_, prefix_, suffix_;
  std::vector<std::string> paths_;
  std::FILE* out_ = nullptr;
  bool used_ = false;
};

}  // namespace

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
  std::unique_ptr<SplitMerger> merger;
  if (TiXmlElement* list = GetBERCEDListNode(doc, kind))
    merger = std::make_unique<SplitMerger>(rs, entry, doc, *list, workingCopy);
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
    encoder.fill(rs, *doc.RootElement(), kind, merger.get());
    if (merger) merger->finish();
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
