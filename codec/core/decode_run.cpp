/*
 * Takes one file through a decode or validate run. decodeFiles loads or creates the decode list,
 * has decodeBERFile dump and split the input and format the result, then saves the list and, last,
 * the split-file table. formatHexaToAscii loads one document, passes its root to the
 * ReleaseDecoder by file kind, and saves it; the decoders change that document in place and reach
 * the error packets through RunState. Errors that end the run are thrown as ToolExit, so that
 * scopes are unwound and decodeFiles can remove the outputs of a failed decode before passing the
 * exception on.
 */
#include "codec/core/decode_run.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/decode_outputs.hpp"
#include "codec/core/errors.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/utils.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "codec/core/xml_text.hpp"
#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"

namespace qv::codec {
namespace {

using tinyxml2::XMLElement;

// Flushes before throwing, so that the message is out however the run ends.
[[noreturn]] void failRun(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

// The error context points into the packet and METAVAL documents of one
// decodeDataInterChange; it must not outlive them.
struct ErrorContextScope {
  // Being a destructor, the reset also happens when a decoder throws.
  RunState& rs;
  ~ErrorContextScope() {
    rs.gERRRecordList = nullptr;
    rs.gERRRowsText.clear();
    rs.gERRRowsSpill.clear();
    rs.gErrCountRow = nullptr;
    rs.gMetaDocRoot = nullptr;
    rs.gBaseElement = nullptr;
  }
};

// Starts the error counts of a top-level block at zero, also over counts that a loaded document
// still carries from an earlier run, and makes the block the base element for the errors that
// follow. Must come before the block is decoded.
void startBlock(RunState& rs, dom::Element* child) {
  if (!rs.gToValidate) return;
  child->SetAttribute("feCount", 0);
  child->SetAttribute("seCount", 0);
  child->SetAttribute("miCount", 0);
  child->SetAttribute("waCount", 0);
  rs.gBaseElement = child;
}

XMLElement* createDecodeList(RunState& rs, tinyxml2::XMLDocument& list) {
  XMLElement* root = list.NewElement(contract::kFileListRoot);
  list.InsertEndChild(root);
  root->SetAttribute("createdby", rs.gProgram.c_str());
  root->SetAttribute("date", getSystemDateTimeLong("%d-%m-%Y %H:%M").c_str());
  XMLElement* entry = root->InsertNewChildElement(contract::kMainFileEntry);
  // An empty result means "not done yet"; decodeFiles skips a decode when it finds one that is not
  // empty.
  entry->SetAttribute("result", "");
  entry->SetAttribute("fromName", rs.gFromFile.c_str());
  entry->SetAttribute("toName", rs.gToFile.c_str());
  entry->SetAttribute("fileid", rs.gFileID.c_str());
  entry->SetAttribute("InputTD", rs.gInputTD.c_str());
  entry->SetAttribute("outputTD", rs.gOutputTD.c_str());
  entry->SetAttribute("fromVersion", rs.gFromVersion.c_str());
  entry->SetAttribute("toVersion", rs.gToVersion.c_str());
  return entry;
}

// A decode starts afresh: the list no longer says the file is decoded (a
// run that ends before it is done, however it ends, leaves none that makes
// the next try skip the file), and what an earlier decode of the file left
// goes, so that this run's pages and documents are never a mix of two runs,
// nor an earlier run's passed off as this one's. (The table's rows of the
// earlier decode go when this one's take their place: the table is written
// last, see updateSplitFileTableFile.)
void startAfresh(RunState& rs, tinyxml2::XMLDocument& list, XMLElement* entry,
                 const std::string& listPath) {
  const char* result = entry->Attribute("result");
  // A list without a result already says what is needed, so it is not written again.
  if (result && *result) {
    entry->SetAttribute("result", "");
    removeSplitEntries(entry);
    if (!saveDocument(list, listPath))
      failRun(rs.gProgram + ": cannot write the decode list \"" + listPath + "\"");
  }
  // Comes after the list is saved: a run that stops in between leaves a list that asks for a new
  // decode, not one that calls the file decoded while its outputs are gone.
  const std::vector<std::string> left = removeDecodeOutputs(rs.gDestPath, rs.gFromFile);
  if (!left.empty())
    failRun(rs.gProgram + ": the earlier output \"" + left.front() + "\" cannot be removed");
}

// A decode that failed leaves none of its outputs (nor an earlier run's it
// set out to replace), and no rows in the split-file table: nothing of it
// may pass for a result, the first page least of all.
void leaveNoOutputs(const RunState& rs, const std::string& tablePath) {
  // Failures here are printed and not thrown, because this runs while another exception is being
  // handled and that one has to reach the caller.
  for (const std::string& path : removeDecodeOutputs(rs.gDestPath, rs.gFromFile))
    std::printf("%s: \"%s\" of the failed decode could not be removed\n", rs.gProgram.c_str(),
                path.c_str());
  if (!removeSplitFileRows(tablePath, rs.gFromFile))
    std::printf("%s: the rows of %s in \"%s\" could not be taken back\n", rs.gProgram.c_str(),
                rs.gFromFile.c_str(), tablePath.c_str());
  std::fflush(stdout);
}

}  // namespace

// The second of the local time, from which the numbering of the saved document starts; 0 when the
// time cannot be converted.
int getStartingAbsIndex() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return local.tm_sec;
}

// Cuts the name by position: sender at 2, recipient at 7, sequence at 12. "XXABCDEFGHIJ00123", 17
// characters, gives ABCDE, FGHIJ and 00123; from 19 characters on the sequence is 7 long. A part
// the name is too short for keeps the value it had, and a name of up to 6 characters changes
// nothing.
void getFileNameDetails(const std::string& name, std::string& sender, std::string& recipient,
                        std::string& sequence) {
  size_t n = name.size();
  if (n <= 6) return;
  sender = name.substr(2, 5);
  if (n >= 12) recipient = name.substr(7, 5);
  if (n >= 19) sequence = name.substr(12, 7);
  else if (n >= 17) sequence = name.substr(12, 5);
}

DumpPaths decodePaths(const RunState& rs) {
  DumpPaths paths;
  // The input is SPATH and the name joined with a separator, also when SPATH is empty.
  paths.input = rs.gSourcePath + "/" + rs.gFromFile;
  paths.dump = qv::joinPath(rs.gDestPath, contract::dumpFile(rs.gFromFile));
  paths.decoded = qv::joinPath(rs.gDestPath, contract::decodedFile(rs.gFromFile));
  return paths;
}

// Exactly one entry of the list is used, the first child of its root. The list is created and
// saved even if gTodo then asks for nothing done here.
void decodeFiles(RunState& rs, BerDumper& dumper, ReleaseDecoder& decoder) {
  const std::string tablePath = qv::joinPath(rs.gDestPath, kSplitTableName);
  const std::string listPath =
      qv::joinPath(rs.gTmpPath, contract::fileListName(contract::kDecodeListPrefix, rs.gFileID));
  auto list = makeDocument();
  XMLElement* entry = nullptr;
  if (fileExists(listPath)) {
    if (!loadDocument(*list, listPath) || !list->RootElement())
      failRun(rs.gProgram + ": the decode list \"" + listPath + "\" cannot be loaded.");
    entry = list->RootElement()->FirstChildElement();
    if (!entry) failRun(rs.gProgram + ": the decode list \"" + listPath + "\" has no entry.");
  } else {
    entry = createDecodeList(rs, *list);
    if (!saveDocument(*list, listPath))
      failRun(rs.gProgram + ": cannot write the decode list \"" + listPath + "\"");
  }

  const bool decode = rs.gTodo == "decode";
  if (decode) {
    const char* result = entry->Attribute("result");
    // A file already decoded is left alone, outputs and table included, unless overriding is asked
    // for. A validate run has no such test and can be repeated.
    if (result && *result && !rs.gOverrideExistingFile) return;
  } else if (rs.gTodo != "validate") {
    return;
  }

  DumpPaths paths = decodePaths(rs);
  try {
    if (decode) startAfresh(rs, *list, entry, listPath);
    decodeBERFile(rs, dumper, decoder, entry, paths);
    if (!saveDocument(*list, listPath))
      failRun(rs.gProgram + ": cannot write the decode list \"" + listPath + "\"");
    if (!updateSplitFileTableFile(rs, tablePath, entry, rs.gFromFile)) {
      // The list on disk already says "decoded" at this point. Without taking that back, the next
      // decode would skip the file although its table rows are missing.
      entry->SetAttribute("result", "");
      saveDocument(*list, listPath);
      failRun(rs.gProgram + ": cannot update \"" + tablePath + "\"");
    }
  } catch (const ToolExit& e) {
    // Done for a decode alone: a validate run works on the decoded document itself, and removing
    // the outputs would delete its input.
    if (decode && e.code != EXIT_OK) leaveNoOutputs(rs, tablePath);
    throw;
  } catch (...) {
    if (decode) leaveNoOutputs(rs, tablePath);
    throw;
  }
}

// Sets the names and start values of this file before a step that uses them. The result is set on
// the entry after the format step, so a step that throws leaves no "decoded" behind.
void decodeBERFile(RunState& rs, BerDumper& dumper, ReleaseDecoder& decoder, XMLElement* entry,
                   const DumpPaths& paths) {
  rs.gBERFilename = rs.gFromFile;
  rs.gXMLErrorFile = qv::joinPath(rs.gDestPath, contract::errListFile(rs.gFromFile));
  rs.gErrorCountFile = qv::joinPath(rs.gDestPath, contract::errCountFile(rs.gFromFile));
  getFileNameDetails(rs.gFromFile, rs.gFilenameSender, rs.gFilenameRecipient, rs.gFileSeqNo);
  std::printf("\n%s started for file = %s\n", rs.gTodo.c_str(), rs.gFromFile.c_str());
  // Start values beyond both ends of real stamps, so that the first one read replaces them; they
  // must be set before the format step.
  rs.gEarliestCallTimeStamp = "99999999999999";
  rs.gLatestCallTimeStamp = "00000000000000";
  rs.leftOutNotes.clear();
  // What the dump kept of the split files serves this file's format step only.
  struct KeptSplitsScope {
    RunState& rs;
    ~KeptSplitsScope() { rs.splitSource.reset(); }
  } keptSplits{rs};
  if (rs.gTodo == "decode") {
    // Has to come first, since the format step loads the dump written here.
    dumper.dumpAndSplit(rs, entry, paths);
    formatHexaToAscii(rs, decoder, entry, paths.dump, paths.decoded);
    entry->SetAttribute("result", "decoded");
  } else {
    // Loads and saves the same path: the validated document replaces the edited one.
    formatHexaToAscii(rs, decoder, entry, paths.decoded, paths.decoded);
    entry->SetAttribute("result", "validated");
  }
  std::printf("%s completed for file = %s\n", rs.gTodo.c_str(), rs.gFromFile.c_str());
}

// Loads the whole document, lets the decoders change it in memory and writes it once at the end.
// If a decoder throws, nothing is written to savePath.
void formatHexaToAscii(RunState& rs, ReleaseDecoder& decoder, XMLElement* entry,
                       const std::string& loadPath, const std::string& savePath) {
  dom::Document doc;
  // A decode run formats the dump it wrote; a validate run an edited file.
  const Origin origin = rs.gTodo == "decode" ? Origin::ThisRun : Origin::Outside;
  if (!loadDocument(doc, loadPath, origin) || !doc.RootElement()) {
    rs.gMsg = rs.gProgram + "Failed to load file \"" + loadPath + "\"";
    failRun(rs.gMsg);
  }
  dom::Element* root = doc.RootElement();
  if (decoder.decodesNrtrdeRoot())  // whatever the file kind
    decodeNrtrdeDocument(rs, decoder, root, entry);
  else if (rs.gDocType == TAP_FILE) decodeDataInterChange(rs, decoder, -1, -1, root, entry);
  else if (rs.gDocType == RAP_FILE) decodeRapDataInterChange(rs, decoder, -1, -1, root, entry);
  // Built after the decoders have run; a validate run saves without it.
  const DomNumbering numbering{root, getStartingAbsIndex()};
  if (!saveDocument(doc, savePath, rs.gTodo == "decode" ? &numbering : nullptr))
    failRun(rs.gProgram + ": cannot write \"" + savePath + "\"");
}

// Wraps a pass over the document in the setup and saving of the error list and counts. The context
// must stand before rootPass, as errors raised there go into these packets.
void withErrorPackets(RunState& rs, const std::function<void()>& rootPass) {
  tinyxml2::XMLDocument errList, errCount;
  XMLElement* listPacket = errList.NewElement("DATAPACKET");
  errList.InsertEndChild(listPacket);
  XMLElement* countPacket = errCount.NewElement("DATAPACKET");
  errCount.InsertEndChild(countPacket);

  ErrorContextScope scope{rs};
  dom::Document metaval;
  rs.gMetaDocRoot = nullptr;
  // METAVAL is optional: with no name, or a file that does not load, the root stays null and the
  // run goes on.
  if (!rs.gMetaValFilename.empty() && loadDocument(metaval, rs.gMetaValFilename))
    rs.gMetaDocRoot = metaval.RootElement();
  // Texts looked up in an earlier METAVAL document must not answer for this one.
  rs.metavalDescriptions.clear();

  // Without validation the packets get no structure and no rows, yet both files are still written
  // below.
  if (rs.gToValidate) {
    genERRListStructure(listPacket);
    rs.gERRRecordList = listPacket->InsertNewChildElement("ROWDATA");
    rs.gERRRowsText.clear();
    rs.gERRRowsSpill.clear();
    genERRCountStructure(countPacket);
    XMLElement* row = countPacket->InsertNewChildElement("ROWDATA")->InsertNewChildElement("ROW");
    row->SetAttribute("RowState", "4");
    row->SetAttribute("FileID", rs.gFileID.c_str());
    row->SetAttribute("Filename", rs.gBERFilename.c_str());
    row->SetAttribute("Fatal", 0);
    row->SetAttribute("Severe", 0);
    row->SetAttribute("Warning", 0);
    rs.gErrCountRow = row;
  }

  rootPass();
  // Comes after the pass and before the saving, so the notes follow the decoders' errors in the
  // list and are still part of the files.
  for (const std::string& note : rs.leftOutNotes) noteOnErrorList(rs, note);

  if (!savePacket(errCount, rs.gErrorCountFile))
    failRun(rs.gProgram + ": cannot write \"" + rs.gErrorCountFile + "\"");
  // Rows already taken out of the list live in the text and the spill, so the saving has to put
  // them together with those still held as elements. It must happen before the scope ends, which
  // clears both.
  const PrintedChildren setAside{rs.gERRRecordList, rs.gERRRowsText};
  if (!savePacket(errList, rs.gXMLErrorFile, setAside, rs.gERRRowsSpill))
    failRun(rs.gProgram + ": cannot write \"" + rs.gXMLErrorFile + "\"");
}

// Decodes the transferBatch and notification children of the root. The answer is 0 in every case;
// failures are thrown.
int decodeDataInterChange(RunState& rs, ReleaseDecoder& decoder, int gp, int p, dom::Element* root,
                          XMLElement* entry) {
  withErrorPackets(rs, [&] {
    int position = 0;
    for (dom::Element* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement(), ++position) {
      // Done for other child elements too, before the name is tested, so they also get their
      // counts.
      startBlock(rs, child);
      const std::string name = child->Name();
      if (name == "transferBatch") {
        child->SetAttribute("cond", "M");
        decoder.decodeTransferBatch(gp, p, position, child, entry);
      } else if (name == "notification") {
        child->SetAttribute("cond", "M");
        decoder.decodeNotification(gp, p, position, child);
      }
    }
  });
  return 0;
}

int decodeNrtrdeDocument(RunState& rs, ReleaseDecoder& decoder, dom::Element* root,
                         XMLElement* entry) {
  // The root itself goes to the decoder, not its children, so startBlock is not called here.
  withErrorPackets(rs, [&] { decoder.decodeNRTRDE(-1, -1, -1, root, entry); });
  return 0;
}

// Walks the children as decodeDataInterChange does, but without withErrorPackets: this pass
// neither sets up the error packets nor writes the error files.
int decodeRapDataInterChange(RunState& rs, ReleaseDecoder& decoder, int gp, int p,
                             dom::Element* root, XMLElement* entry) {
  int position = 0;
  for (dom::Element* child = root->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++position) {
    startBlock(rs, child);
    const std::string name = child->Name();
    if (name == "returnBatch") {
      child->SetAttribute("cond", "M");
      decoder.decodeReturnBatch(gp, p, position, child, entry);
    } else if (name == "acknowledgement") {
      child->SetAttribute("cond", "M");
      decoder.decodeAcknowledgement(gp, p, position, child);
    }
  }
  // The document this points into is destroyed when formatHexaToAscii returns, and no
  // ErrorContextScope resets the pointer here.
  rs.gBaseElement = nullptr;
  return 0;
}

}  // namespace qv::codec
