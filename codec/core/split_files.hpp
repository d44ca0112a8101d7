#pragma once
// CED split files: the call events of a file moved out of the main document,
// at most 1000 per split file, their entries on the decode list, their
// decoding through the release's split decoder, and the rows of the
// workspace's split-file table "cedSplitFilesList.xml".
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contract/exchanged_files.hpp"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec::dom {
class Document;
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

struct AbsidxNumbering;
struct DomNumbering;
struct RunState;
class ReleaseDecoder;
struct SplitCounter;
struct SummaryKind;

inline constexpr int kEventsPerSplitFile = 1000;
inline constexpr const char* kSplitTableName = contract::kSplitTableName.data();

// folder/name + "_ced_split_" + number + extension (no folder: the bare name).
std::string GetCEDSplitFilename(const std::string& folder, const std::string& name, int number,
                                const std::string& extension);
// Writes name + "_CED_" + number into `textOut`; answers DPATH/that + ".xml".
std::string GetCEDDatasetFilename(const RunState& rs, const std::string& name, int number,
                                  std::string& textOut);

// A call-event page the split decoder leaves for the run to write (with
// its split file) instead of writing it at once.
struct PendingPage {
  bool present = false;
  std::string path;
  std::string text;
};

// The text of a split file around its events: the root's start tag, and its
// end. The root names the file the split file was cut from ("fromName"), so
// that an encode tells it from another file's.
std::string splitFileHead(int kind, const std::string& fromName = {});
std::string splitFileTail(int kind);

// Records split file `number` of `events` events on the decode-list entry,
// `eventsSoFar` events in all.
void recordSplitOnEntry(tinyxml2::XMLElement* entry, int number, int events, long eventsSoFar);

// Copies the children of `source` into `destination` (texts, structure and
// "ced"); a RAP event keeps its "tapFileSequenceNumber".
void CopySrcCEDToDestCED(const RunState& rs, dom::Element* source, dom::Element* destination,
                         long eventNumber);

// The RAP event walk over the severe returns of a return batch.
dom::Element* GetRAPFirstCed(const RunState& rs, dom::Element* returnBatch, dom::Element*& cursor,
                             long eventNumber);
dom::Element* GetRAPNextCed(const RunState& rs, dom::Element*& cursor, dom::Element* current,
                            long eventNumber);

// Writes split files as events come: each addEvent adds one event; every
// 1000 events (and at finish) a split file is saved and recorded on the
// decode-list entry. With `deferCommit` the files stay under temporary names
// until commit(), so that they appear after the dump they were cut from.
// The split file is kept as the text its document would be saved as.
class SplitWriter {
 public:
  SplitWriter(RunState& rs, tinyxml2::XMLElement* entry, const std::string& fromFile,
              bool deferCommit);
  ~SplitWriter();
  SplitWriter(const SplitWriter&) = delete;
  SplitWriter& operator=(const SplitWriter&) = delete;

  // An event of a loaded document.
  void addEvent(dom::Element* sourceEvent);
  // An event as its XER print; false when the print is no XML element.
  bool addEventXer(const std::string& xer);
  // The split file and event number the next event takes.
  void nextEventPlace(int& splitId, long& ced) const;
  // The next event as its text in the split file, printed for those numbers.
  void addEventText(std::string_view splitText);
  // Saves the last, partly filled split file.
  void finish();
  // Renames the deferred split files into place, in split order.
  void commit();
  // Removes split files not yet committed.
  void discard();
  long eventCount() const { return eventNumber_; }

 private:
  void startEvent();
  void endEvent();
  void saveSplit();

  RunState& rs_;
  tinyxml2::XMLElement* entry_;
  std::string fromFile_;
  bool deferCommit_;
  std::string text_;                         // the split file so far, empty between split files
  std::unique_ptr<dom::Document> eventDoc_;  // for events the text way does not take
  int splitNumber_ = 0;
  int inSplit_ = 0;
  long eventNumber_ = 0;
  std::vector<std::pair<std::string, std::string>> pending_;  // temporary, final path
};

// The text of `source` copied into a split document as event `eventNumber`
// of split file `splitId`, as that document prints it one level below its root.
std::string printSplitEvent(const RunState& rs, dom::Element* source, int splitId,
                            long eventNumber);

// Removes the entry's "splitfile" children of an earlier run.
void removeSplitEntries(tinyxml2::XMLElement* entry);

// The split of a loaded dump (any file kind): loads the dump at `dumpPath`,
// writes the split files, removes (TAP, NRTRDE) or empties (RAP) the events,
// and saves the dump again. A dump that does not load is saved empty.
void SplitCEDList(RunState& rs, tinyxml2::XMLElement* entry, const std::string& fromFile,
                  const std::string& dumpPath, int kind);

// Adds the call-type summary children to the call-event list element and
// decodes every split file named on the entry through the release's split
// decoder. A split file that cannot be loaded is skipped with a console line
// naming it (the others are decoded); one that cannot be saved ends the run (71).
// The list element is the decoded document's, the entry the decode list's.
// The split files are loaded and written on other threads beside the
// decoding when there are several (split_pipeline.hpp); the files come out
// as one thread writes them.
void decodeCallEventDetailList(RunState& rs, ReleaseDecoder& decoder, int gp, int p, int pos,
                               dom::Element* cedList, tinyxml2::XMLElement* entry);

// The summary children and split-file counts every TAP release writes (its
// releases differ only in which kinds of call event they decode).
std::span<const SummaryKind> tapSummaryKinds();
std::span<const SplitCounter> tapSplitCounters();

// The table row of a split file, or null.
tinyxml2::XMLElement* LocateTableRow(const std::string& splitFilename,
                                     tinyxml2::XMLElement* rowData);
// Adds or updates the rows of the entry's split files.
void UpdateSplitFileTable(const RunState& rs, tinyxml2::XMLElement* rowData,
                          tinyxml2::XMLElement* entry, const std::string& fromFile);
// The table's read, change and write as one exclusive section across
// processes; a decode's rows of the file's split files are then the
// entry's only. Answers false when the table exists but cannot be updated; a
// table that does not load (or has no "ROWDATA") gets no row and is no failure.
bool updateSplitFileTableFile(const RunState& rs, const std::string& tablePath,
                              tinyxml2::XMLElement* entry, const std::string& fromFile);

// Takes the rows of the file's split files out of the table, in the same
// exclusive section, leaving every other file's: a decode that failed has
// no split files to show. Answers false when they stay (the table could not
// be written).
bool removeSplitFileRows(const std::string& tablePath, const std::string& fromFile);

// Documents as the decode run reads them: entities processed, whitespace kept.
std::unique_ptr<tinyxml2::XMLDocument> makeDocument();
// Where a document to load comes from. A file from outside is checked for
// the bounds of input_limits.hpp before it is parsed (a line says why it was
// refused); one the run wrote itself from the BER it decoded is within them.
enum class Origin { Outside, ThisRun };
// Loads into a document from makeDocument; saves through a temporary file,
// with the elements `numbering` names numbered in the saved text (the
// document itself keeps its attributes).
bool loadDocument(tinyxml2::XMLDocument& doc, const std::string& path,
                  Origin origin = Origin::Outside);
bool saveDocument(tinyxml2::XMLDocument& doc, const std::string& path,
                  const AbsidxNumbering* numbering = nullptr);
// The same for the documents the decoders work on: the decoded file, its
// split files, METAVAL.
bool loadDocument(dom::Document& doc, const std::string& path, Origin origin = Origin::Outside);
// The same, leaving the lines that say why a file was not loaded in `note`
// instead of printing them.
bool loadDocumentNoting(dom::Document& doc, const std::string& path, Origin origin,
                        std::string& note);
bool saveDocument(const dom::Document& doc, const std::string& path,
                  const DomNumbering* numbering = nullptr);

}  // namespace qv::codec
