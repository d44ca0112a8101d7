#pragma once
// The run settings and working values of one codec tool run.
//
// A tool handles one file per process; all of its shared state lives in one
// RunState object, with the names the tools have always used ("g" prefix), so
// tests can run several decodes in one process.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codec/core/text_spill.hpp"

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

class CedRow;
struct PendingPage;
class SplitSource;

// File kinds.
constexpr int TAP_FILE = 1;
constexpr int RAP_FILE = 2;
constexpr int NRTRDE_FILE = 3;

// Exit codes of every codec tool.
constexpr int EXIT_OK = 0;
constexpr int EXIT_DATAERR = 65;   // empty input, RAP input the decoder rejects
constexpr int EXIT_NOINPUT = 66;   // input cannot be opened
constexpr int EXIT_SOFTWARE = 71;  // working or output file cannot be made or loaded

// Run modes answered by parsArgs.
constexpr int MODE_DECODE = 1;
constexpr int MODE_ENCODE = 2;

// Widths of the command-line values. A longer value is refused with a message.
constexpr size_t kNameWidth = 255;   // FROMFILE, TOFILE: a file system name
constexpr size_t kIdWidth = 31;      // FILEID, INSTANCE
constexpr size_t kCodeWidth = 63;    // FROMTD, TOTD, FROMVERSION, TOVERSION
constexpr size_t kPathWidth = 1023;  // program name, SPATH, DPATH, DATAPATH

// The no-time-stamp value of a charge detail or charging time stamp.
inline constexpr const char* kNoTimeStamp = "99999999999999";
// The value of a call event's start time stamp before one is read.
inline constexpr const char* kNoStartTimeStamp = "00000000000000";

struct RunState {
  // Run settings, set once from the command line.
  std::string gProgram;
  std::string gFromFile;
  std::string gToFile;
  std::string gFileID;
  std::string gInputTD;
  std::string gOutputTD;
  std::string gFromVersion;
  std::string gToVersion;
  std::string gSourcePath;
  std::string gDestPath;
  std::string gDataPath;
  std::string gInstanceID;
  std::string gTmpPath;
  std::string gMetaValFilename;
  std::string gTodo;
  int gDocType = TAP_FILE;
  int gToValidate = 1;
  bool gMuteValidation = false;
  int gToFormat = 1;
  bool gOverrideExistingFile = false;
  int gUseRecalculatedAuditValue = 0;
  bool gGenCedDataset = true;

  // Working values of the run.
  long gCEDID = -1;
  long gCEDCount = -1;
  int gLoopsPerCED = 1;
  std::string gBERFilename;
  std::string gXMLErrorFile;
  std::string gErrorCountFile;
  std::string gFilenameSender;
  std::string gFilenameRecipient;
  std::string gFileSeqNo;
  std::string gEarliestCallTimeStamp;
  std::string gLatestCallTimeStamp;
  std::string gEarliestCallUtcOffset;
  std::string gLatestCallUtcOffset;
  std::string gCallEventStartTimestamp;
  std::string gChargeDetailTimestamp;
  std::string gChargingDetailTimestamp;
  std::string gMsg;

  // The error model's context (see the error model). The decoded document
  // and METAVAL are the decoders' own documents (dom); the packets the rows
  // and counters go to are tinyxml2 documents.
  dom::Element* gMetaDocRoot = nullptr;
  tinyxml2::XMLElement* gERRRecordList = nullptr;
  // Rows of gERRRecordList already printed and taken out of it: a large
  // file has more error rows than are worth holding as elements. The text
  // holds the latest of them; the earlier ones are spilled to a file, so the
  // rows of a run with many errors do not grow its memory.
  std::string gERRRowsText;
  TextSpill gERRRowsSpill;
  tinyxml2::XMLElement* gErrCountRow = nullptr;
  dom::Element* gBaseElement = nullptr;
  // Number of the last error row written; only grows within a run.
  long lgErrorSeqNo = 0;
  // METAVAL descriptions already looked up, by names and code (the look-up
  // walks the whole METAVAL tree, and large files repeat the same errors).
  std::map<std::string, std::string> metavalDescriptions;
  // What the dump left out of the decoded file (elements the module does
  // not know at their place), one text per kind: printed on the console and
  // written as warning rows of the error list.
  std::vector<std::string> leftOutNotes;

  // Steering values of the decoders shared with the codec core.
  int gFound = 0;
  CedRow* gCEDRow = nullptr;  // the row of the event being decoded
  // Where the split decoder leaves the call-event page of the split file
  // being decoded, for the run to write with the split file; null: the
  // decoder writes it itself.
  PendingPage* pendingPage = nullptr;
  // The split files the dump of this run cut and kept to itself, which the
  // format step reads from there rather than from the files (see
  // split_source.hpp); null: they are read from their files.
  std::shared_ptr<const SplitSource> splitSource;
  dom::Element* gUtcTOInfoListNode = nullptr;
  // The UTC offset codes and offsets of the earliest and latest call time stamps.
  std::string gEarliestUTCTOCode;
  std::string gEarliestUTCTimeOffset;
  std::string gLatestUTCTOCode;
  std::string gLatestUTCTimeOffset;
};

// Ends the tool run with an exit code. Thrown, not exit(): the tool's main
// catches it, and tests can run a step in-process and look at the code.
struct ToolExit {
  int code;
};

[[noreturn]] inline void endRun(int code) { throw ToolExit{code}; }

}  // namespace qv::codec
