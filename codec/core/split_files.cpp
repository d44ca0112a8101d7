/*
 * Breaks the call events of a dump into numbered split files, sends those files through the
 * release's decoder, and keeps a table with their rows. SplitCEDList hands the dump's events to a
 * SplitWriter, which numbers them, writes the files and records each on the list entry.
 * decodeCallEventDetailList finds the files through that entry, and gCEDID carries the event
 * number from one to the next. The table functions take their rows from the same entry, so it must
 * be filled first. The load and save functions serve both the tinyxml2 and the dom trees.
 */
#include "codec/core/split_files.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/errors.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/split_pipeline.hpp"
#include "codec/core/split_source.hpp"
#include "codec/core/split_text.hpp"
#include "codec/core/split_threads.hpp"
#include "codec/core/utils.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "codec/core/xml_indentation.hpp"
#include "codec/core/xml_text.hpp"
#include "contract/exchanged_files.hpp"
#include "contract/packet_columns.hpp"
#include "platform/atomicfile.hpp"
#include "platform/filelock.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {
namespace {

using tinyxml2::XMLElement;

// Flushes so that the message is out before endRun() ends the run. It does not return, so callers
// must release what they hold, such as temporary files, before the call.
[[noreturn]] void failRun(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  endRun(EXIT_SOFTWARE);
}

// TAP and RAP files share one root name; only NRTRDE differs. The head, the tail and the one-event
// document of printSplitEvent all take the name from here and must agree.
const char* listRootName(int kind) {
  return kind == NRTRDE_FILE ? "callEvents" : "callEventDetails";
}

// The first content of an element is text.
const char* firstText(const dom::Element* e) {
  const dom::Node* first = e->FirstChild();
  const dom::Text* text = first ? first->ToText() : nullptr;
  return text ? text->Value() : nullptr;
}

// Numbers the severeReturn at the cursor, its callEventDetail and the event inside with the same
// k, and returns the event. Null means that there is no detail or that it is empty.
dom::Element* rapEventAt(const RunState& rs, dom::Element* cursor, long k) {
  const std::string ced = std::to_string(k);
  cursor->SetAttribute("ced", ced.c_str());
  dom::Element* detail = cursor->FirstChildElement("callEventDetail");
  if (!detail) return nullptr;
  detail->SetAttribute("ced", ced.c_str());
  dom::Element* event = detail->FirstChildElement();
  if (!event) return nullptr;
  event->SetAttribute("ced", ced.c_str());
  if (dom::Element* fsn = cursor->FirstChildElement("fileSequenceNumber")) {
    // The sequence number is decoded in place before its text is read. It lies outside the event,
    // so it is put on the event as an attribute, which CopySrcCEDToDestCED then takes along into
    // the split file.
    decodeTextToAscii(rs, fsn, "");
    event->SetAttribute("tapFileSequenceNumber", elementText(fsn).c_str());
  }
  return event;
}

template <class AnElement>
void setErrorTotals(AnElement* e, const SplitTotals& totals) {
  e->SetAttribute("feCount", static_cast<int64_t>(totals.fatal));
  e->SetAttribute("seCount", static_cast<int64_t>(totals.severe));
  e->SetAttribute("waCount", static_cast<int64_t>(totals.warning));
}

bool versionSelects(const SummaryKind& k, const std::string& version) {
  if (!k.versions) return true;
  // The added spaces make the match whole: "31" becomes " 31 ", which is not found in " 310 311
  // 312 ". A run without a version gets only the kinds that have no list.
  if (version.empty()) return false;
  return std::strstr(k.versions, (" " + version + " ").c_str()) != nullptr;
}

template <class ToElement, class FromElement>
void copyAttribute(ToElement* to, const FromElement* from, const char* name) {
  // An attribute missing from the source leaves the target's earlier value as it is.
  if (const char* v = from->Attribute(name)) to->SetAttribute(name, v);
}

// Makes the split decoder leave its call-event page in `page` while it
// decodes one split file.
struct PageLeftIn {
  // While this object lives, decodeCEDSplitFile fills the page and does not save it. The
  // destructor resets the pointer on an exception too, so the run state does not keep the address
  // of a page that is done with. Copying is barred because a second destructor would reset it
  // early.
  RunState& rs;
  PageLeftIn(RunState& state, PendingPage& page) : rs(state) { rs.pendingPage = &page; }
  ~PageLeftIn() { rs.pendingPage = nullptr; }
  PageLeftIn(const PageLeftIn&) = delete;
  PageLeftIn& operator=(const PageLeftIn&) = delete;
};

// How the pipeline's threads load a split file: from what the dump kept,
// or from its file (a decode run wrote it just now; a validate run reads
// edited ones). It reads nothing of the run state that the decoding changes.
SplitPipeline::Loader splitLoader(const RunState& rs) {
  // The origin is worked out now and captured by value along with the source, so the loader does
  // not go back to rs from another thread. Messages are collected in loadNote, and
  // decodeCallEventDetailList prints them in the order of the split files.
  const Origin origin = rs.gTodo == "decode" ? Origin::ThisRun : Origin::Outside;
  return [source = rs.splitSource, origin](SplitWork& work) {
    if (source && source->holds(work.number, work.path)) {
      work.loaded = source->load(work.number, work.doc, work.failure);
      return;
    }
    work.loaded = loadDocumentNoting(work.doc, work.path, origin, work.loadNote);
  };
}

}  // namespace

std::string GetCEDSplitFilename(const std::string& folder, const std::string& name, int number,
                                const std::string& extension) {
  std::string file = contract::splitFileStem(name, number) + extension;
  return folder.empty() ? file : qv::joinPath(folder, file);
}

std::string GetCEDDatasetFilename(const RunState& rs, const std::string& name, int number,
                                  std::string& textOut) {
  textOut = contract::cedPageStem(name, number);
  return qv::joinPath(rs.gDestPath, contract::cedPageFile(name, number));
}

void CopySrcCEDToDestCED(const RunState& rs, dom::Element* source, dom::Element* destination,
                         long eventNumber) {
  for (dom::Element* child = source->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    dom::Element* copy = destination->InsertNewChildElement(child->Name());
    // A child that begins with text is copied as a leaf. Any other child is copied by recursion,
    // so the event and each nested element without leading text get the "ced" number, while leaves
    // do not. Other attributes of the source are dropped, apart from the RAP sequence number
    // below.
    if (const char* text = firstText(child)) copy->SetText(text);
    else CopySrcCEDToDestCED(rs, child, copy, eventNumber);
  }
  destination->SetAttribute("ced", static_cast<int64_t>(eventNumber));
  if (rs.gDocType == RAP_FILE) copyAttribute(destination, source, "tapFileSequenceNumber");
}

dom::Element* GetRAPFirstCed(const RunState& rs, dom::Element* returnBatch, dom::Element*& cursor,
                             long eventNumber) {
  dom::Element* details = returnBatch ? returnBatch->FirstChildElement("returnDetails") : nullptr;
  // The cursor stays on the severeReturn while the caller gets the event inside it, because the
  // next event is found through the sibling of the severeReturn and not of the event.
  cursor = details ? details->FirstChildElement("severeReturn") : nullptr;
  if (!cursor) return nullptr;
  return rapEventAt(rs, cursor, eventNumber);
}

dom::Element* GetRAPNextCed(const RunState& rs, dom::Element*& cursor, dom::Element* current,
                            long eventNumber) {
  (void)current;
  cursor = cursor ? cursor->NextSiblingElement("severeReturn") : nullptr;
  if (!cursor) return nullptr;
  return rapEventAt(rs, cursor, eventNumber);
}

// ---- SplitWriter -----------------------------------------------------------

// The split document's root as printed: its start tag and its end.
std::string splitFileHead(int kind, const std::string& fromName) {
  // Without a file name the head is just the root with its "dummy" attribute, the form
  // printSplitEvent measures. A name is escaped, as it may hold quotes or ampersands.
  std::string head = std::string("<") + listRootName(kind) + " dummy=\"N\"";
  if (!fromName.empty()) {
    head += " fromName=\"";
    appendEscapedAttribute(head, fromName);
    head += '"';
  }
  return head + ">";
}
std::string splitFileTail(int kind) { return std::string("\n</") + listRootName(kind) + ">\n"; }

// The split child gets its own event count, the entry the sums so far. A second file of 40 events
// after a first of 100 gives the child a cedCount of 40 and the entry a splitCount of 2 and a
// cedCount of 140.
void recordSplitOnEntry(XMLElement* entry, int number, int events, long eventsSoFar) {
  XMLElement* split = entry->InsertNewChildElement(contract::kSplitFileEntry);
  split->SetAttribute("id", number);
  split->SetAttribute("cedCount", events);
  entry->SetAttribute("splitCount", number);
  entry->SetAttribute("cedCount", static_cast<int64_t>(eventsSoFar));
}

std::string printSplitEvent(const RunState& rs, dom::Element* source, int splitId,
                            long eventNumber) {
  // Prints the event inside a root of its own, so that it gets the indentation it has in a whole
  // split file, and then cuts the root away. For TAP the head is 28 characters and the tail 21.
  // The root built here must print exactly as splitFileHead and splitFileTail do, or the cut would
  // take the wrong characters.
  dom::Document doc;
  dom::Element* root = doc.NewElement(listRootName(rs.gDocType));
  root->SetAttribute("dummy", "N");
  doc.InsertEndChild(root);
  dom::Element* event = root->InsertNewChildElement(source->Name());
  event->SetAttribute("splitid", splitId);
  CopySrcCEDToDestCED(rs, source, event, eventNumber);
  const std::string text = printDocument(doc);
  const size_t head = splitFileHead(rs.gDocType).size();
  const size_t tail = splitFileTail(rs.gDocType).size();
  return text.substr(head, text.size() - head - tail);
}

SplitWriter::SplitWriter(RunState& rs, XMLElement* entry, const std::string& fromFile,
                         bool deferCommit)
    : rs_(rs), entry_(entry), fromFile_(fromFile), deferCommit_(deferCommit) {}

// Removes the temporary files that commit() has not taken. With deferCommit, a writer that is
// dropped early thus leaves no new split files under their final names.
SplitWriter::~SplitWriter() { discard(); }

void SplitWriter::startEvent() {
  // An empty text_ means that no split file is open. The next one is opened only when an event
  // arrives, so a full last file is not followed by an empty one.
  if (text_.empty()) {
    ++splitNumber_;
    inSplit_ = 0;
    text_ = splitFileHead(rs_.gDocType, fromFile_);
  }
  ++eventNumber_;
  ++inSplit_;
}

void SplitWriter::endEvent() {
  // Saving empties text_, which makes the next startEvent() open a new split file.
  if (inSplit_ == kEventsPerSplitFile) saveSplit();
}

void SplitWriter::addEvent(dom::Element* sourceEvent) {
  // Must come first: it sets the split and event numbers that are printed into the event.
  startEvent();
  text_ += printSplitEvent(rs_, sourceEvent, splitNumber_, eventNumber_);
  endEvent();
}

bool SplitWriter::addEventXer(const std::string& xer) {
  startEvent();
  // Tries to turn the text straight into a split event, and parses it into a tree only if that is
  // refused. The second way appends to the same text_, so a refused try must leave nothing behind
  // in it.
  if (!appendSplitEventFromXer(xer, splitNumber_, eventNumber_, text_)) {
    if (!eventDoc_) eventDoc_ = std::make_unique<dom::Document>();
    if (!eventDoc_->Parse(xer) || !eventDoc_->RootElement()) {
      // Takes back the counts of startEvent(), so that the next event gets this number and the
      // numbering has no gap.
      --eventNumber_;
      --inSplit_;
      return false;
    }
    text_ += printSplitEvent(rs_, eventDoc_->RootElement(), splitNumber_, eventNumber_);
  }
  endEvent();
  return true;
}

void SplitWriter::nextEventPlace(int& splitId, long& ced) const {
  // Foretells what startEvent() will do without changing anything. With split file 2 open and 140
  // events written it answers 2 and 141; if file 2 has just been saved it answers 3 and 141.
  splitId = text_.empty() ? splitNumber_ + 1 : splitNumber_;
  ced = eventNumber_ + 1;
}

// The text already contains its numbers, so it must be made with the answer of nextEventPlace()
// and added before another event is. Nothing here compares them.
void SplitWriter::addEventText(std::string_view splitText) {
  startEvent();
  text_ += splitText;
  endEvent();
}

void SplitWriter::finish() {
  // Saves the last split file, which is seldom full. Without this call its events are lost, as the
  // destructor does not write them; with no events at all no file is made.
  if (!text_.empty()) saveSplit();
}

void SplitWriter::saveSplit() {
  text_ += splitFileTail(rs_.gDocType);
  std::string path = GetCEDSplitFilename(rs_.gDestPath, fromFile_, splitNumber_, ".xml");
  bool saved;
  // Deferred, the whole text goes to a temporary file and the pair waits for commit(). Otherwise
  // the file takes its final name at once.
  if (deferCommit_) {
    std::string tmp = qv::tempPathFor(path);
    saved = qv::writeWholeFile(tmp, text_);
    if (saved) pending_.emplace_back(tmp, path);
  } else {
    saved = qv::writeFileAtomic(path, text_);
  }
  text_.clear();
  if (!saved) {
    // Cleans up before failRun(), which does not come back, so the destructor cannot be relied on
    // for it.
    discard();
    failRun(rs_.gProgram + ": cannot write the split file \"" + path + "\"");
  }
  // Recorded only after the write succeeded, so the entry lists no file that could not be written.
  recordSplitOnEntry(entry_, splitNumber_, inSplit_, eventNumber_);
}

void SplitWriter::commit() {
  // The list is emptied only after the loop, so a failure halfway lets discard() go over all the
  // temporary names. It does not touch final names, so files committed before the failure stay.
  for (const auto& [tmp, path] : pending_) {
    if (!qv::commitTempFile(tmp, path)) {
      discard();
      failRun(rs_.gProgram + ": cannot write the split file \"" + path + "\"");
    }
  }
  pending_.clear();
}

void SplitWriter::discard() {
  for (const auto& p : pending_) std::remove(p.first.c_str());
  pending_.clear();
}

void removeSplitEntries(XMLElement* entry) {
  for (XMLElement* s = entry->FirstChildElement(contract::kSplitFileEntry); s;) {
    // Fetched first, because DeleteChild frees the element and its sibling link with it.
    XMLElement* next = s->NextSiblingElement(contract::kSplitFileEntry);
    entry->DeleteChild(s);
    s = next;
  }
}

// ---- the split of a loaded dump --------------------------------------------

void SplitCEDList(RunState& rs, XMLElement* entry, const std::string& fromFile,
                  const std::string& dumpPath, int kind) {
  dom::Document dump;
  if (!loadDocument(dump, dumpPath, Origin::ThisRun)) {
    saveDocument(dom::Document(), dumpPath);
    return;
  }
  dom::Element* root = dump.RootElement();
  dom::Element* list = nullptr;
  dom::Element* first = nullptr;
  dom::Element* returnBatch = nullptr;
  dom::Element* cursor = nullptr;
  if (kind == TAP_FILE) {
    dom::Element* tb = root->FirstChildElement("transferBatch");
    list = tb ? tb->FirstChildElement("callEventDetails") : nullptr;
    first = list ? list->FirstChildElement() : nullptr;
  } else if (kind == NRTRDE_FILE) {
    list = root->FirstChildElement("callEvents");
    first = list ? list->FirstChildElement() : nullptr;
  } else if (kind == RAP_FILE) {
    returnBatch = root->FirstChildElement("returnBatch");
    first = returnBatch ? GetRAPFirstCed(rs, returnBatch, cursor, 1) : nullptr;
  }

  // Clears what an earlier split left on the entry. The writer numbers from 1 again, and old
  // children would stand beside the new ones under the same ids.
  removeSplitEntries(entry);
  SplitWriter writer(rs, entry, fromFile, false);
  for (dom::Element* event = first; event;) {
    writer.addEvent(event);
    if (kind == RAP_FILE) {
      // The event is already in the split file, so only its emptied element stays in the dump,
      // still with its "ced" number. For the other kinds the whole list is removed after the loop.
      event->DeleteChildren();
      // The writer has counted the event just added, so the next one is the count plus 1: after
      // the first event this asks for number 2, the number the writer will give it.
      event = GetRAPNextCed(rs, cursor, event, writer.eventCount() + 1);
    } else {
      event = event->NextSiblingElement();
    }
  }
  writer.finish();
  // An NRTRDE file's own list without events stays, so that the decoded file
  // keeps it apart from the list the decoder inserts into a file that has none.
  const bool keepEmptyList = kind == NRTRDE_FILE && first == nullptr;
  // The events now live in the split files and would otherwise be in the dump twice. This must
  // wait until the loop is done, since it walks the children of this list.
  if (list && kind != RAP_FILE && !keepEmptyList) list->Parent()->DeleteChild(list);
  if (!saveDocument(dump, dumpPath))
    failRun(rs.gProgram + ": cannot write the dump \"" + dumpPath + "\"");
}

// ---- split decoding ----------------------------------------------------------

void decodeCallEventDetailList(RunState& rs, ReleaseDecoder& decoder, int gp, int p, int pos,
                               dom::Element* cedList, XMLElement* entry) {
  // Pairs a summary element with the table row that says which total it shows. The row is kept by
  // pointer, so the decoder's table must outlive this call.
  struct Summary {
    dom::Element* element;
    const SummaryKind* kind;
  };
  std::vector<Summary> summaries;
  for (const SummaryKind& k : decoder.summaryKinds()) {
    if (!versionSelects(k, rs.gFromVersion)) continue;
    dom::Element* e = cedList->InsertNewChildElement(k.element);
    e->SetAttribute("callType", k.callType);
    summaries.push_back({e, &k});
  }
  rs.gChargingDetailTimestamp = kNoTimeStamp;
  rs.gChargeDetailTimestamp = kNoTimeStamp;
  rs.gCallEventStartTimestamp = "00000000000000";
  SplitTotals totals;
  // Numbering starts over for each file, so the first split file begins at event 1.
  rs.gCEDID = 0;
  const char* fromName = entry->Attribute("fromName");
  const std::string name = fromName ? fromName : "";

  // Both lists are filled in one pass and keep the same order. The loop below relies on that to
  // pair each split entry with the work that pipeline.next() gives it.
  std::vector<XMLElement*> splits;
  std::vector<SplitPipeline::Place> places;
  for (XMLElement* split = entry->FirstChildElement(); split; split = split->NextSiblingElement()) {
    const int number = split->IntAttribute("id", 0);
    splits.push_back(split);
    places.push_back({number, GetCEDSplitFilename(rs.gDestPath, name, number, ".xml")});
  }
  const bool decode = rs.gTodo == "decode";
  SplitPipeline pipeline(std::move(places), splitLoader(rs), splitThreadCount(splits.size()),
                         rs.gProgram);
  for (XMLElement* split : splits) {
    SplitWork& work = pipeline.next();
    std::fputs(work.loadNote.c_str(), stdout);
    dom::Element* root = work.loaded ? work.doc.RootElement() : nullptr;
    if (root) {
      // Set before the decoding moves gCEDID on. After 100 events, a split file of 50 gets 101
      // here and 150 as "cedTo". If nothing is decoded, "cedTo" ends one below "cedFrom", which
      // SplitFileCheck treats as an entry without a range.
      split->SetAttribute("cedFrom", static_cast<int64_t>(rs.gCEDID + 1));
      if (decoder.decodesSplitVersion(rs.gFromVersion)) {
        const PageLeftIn page(rs, work.page);
        decoder.decodeCEDSplitFile(gp, p, pos, split, root, work.number, totals);
      }
      split->SetAttribute("cedTo", static_cast<int64_t>(rs.gCEDID));
    } else {
      // One broken split file (an edit gone wrong, a file removed) costs its
      // own events only. Its entry keeps the numbers an earlier run gave it,
      // and the count runs on past its events, so that the numbers of the
      // split files after it still name their events.
      std::printf("%sFailed to load file \"%s\"; its call events are not decoded\n",
                  rs.gProgram.c_str(), work.path.c_str());
      // With 100 events so far and a cedCount of 50, the next split file starts at 151. An entry
      // without the attribute adds nothing.
      rs.gCEDID += split->Int64Attribute("cedCount", 0);
    }
    for (const auto& s : summaries)
      s.element->SetAttribute("totalCount", static_cast<int64_t>(totals.*(s.kind->total)));
    setErrorTotals(entry, totals);
    setErrorTotals(cedList, totals);
    if (rs.gDocType == RAP_FILE) {
      // The summaries do not stay in a RAP list. The vector is cleared as well, because the next
      // round would otherwise write totals to deleted elements.
      for (const auto& s : summaries) cedList->DeleteChild(s.element);
      summaries.clear();
    }
    if (const char* count = entry->Attribute("cedCount")) cedList->SetAttribute("cedCount", count);
    // Set before the work is handed over. A split file that did not load has no tree to save.
    work.save = root != nullptr;
    work.numbered = decode;
    pipeline.write(work);
    if (root) setAsideErrorRows(rs);
  }
  pipeline.finish();
}

// ---- the split-file table --------------------------------------------------

XMLElement* LocateTableRow(const std::string& splitFilename, XMLElement* rowData) {
  // The first row with the name wins; null tells the caller to add one.
  for (XMLElement* row = rowData->FirstChildElement(); row; row = row->NextSiblingElement()) {
    const char* name = row->Attribute("SplitFilename");
    if (name && splitFilename == name) return row;
  }
  return nullptr;
}

void UpdateSplitFileTable(const RunState& rs, XMLElement* rowData, XMLElement* entry,
                          const std::string& fromFile) {
  for (XMLElement* split = entry->FirstChildElement(); split; split = split->NextSiblingElement()) {
    const char* id = split->Attribute("id");
    std::string splitName = contract::splitFileStem(fromFile, id ? id : "0");
    XMLElement* row = LocateTableRow(splitName, rowData);
    // A row that exists is updated in place, so a repeated run adds no second one. A count the
    // split entry lacks keeps the value the row had.
    if (!row) row = rowData->InsertNewChildElement("ROW");
    row->SetAttribute("status", "");
    row->SetAttribute("RowState", "4");
    row->SetAttribute("Filename", fromFile.c_str());
    row->SetAttribute("SplitFilename", splitName.c_str());
    if (const char* fileId = entry->Attribute("fileid")) row->SetAttribute("FileID", fileId);
    if (id) row->SetAttribute("splitId", id);
    for (const char* a : contract::splitCountsOfEveryKind()) copyAttribute(row, split, a);
    if (rs.gDocType == TAP_FILE)
      for (const char* a : contract::splitCountsOfTapOnly()) copyAttribute(row, split, a);
    for (const char* a : contract::splitErrorCounts()) copyAttribute(row, split, a);
  }
}

namespace {

// The table's read, change and write as one exclusive section; `change`
// answers whether it changed the rows. A table that does not load (or has
// no "ROWDATA") is left alone and is no failure.
bool changeSplitTable(const std::string& tablePath,
                      const std::function<bool(XMLElement* rowData)>& change) {
  // Held from before the load until after the save. Two runs that each read the old table would
  // otherwise overwrite one another's rows.
  qv::FileLock lock(tablePath);
  if (!lock.ok()) return false;
  auto table = makeDocument();
  if (!loadDocument(*table, tablePath) || !table->RootElement()) return true;
  XMLElement* rowData = table->RootElement()->FirstChildElement("ROWDATA");
  if (!rowData) return true;
  // Rows left unchanged count as success without a write. Otherwise the result is that of the
  // save.
  return !change(rowData) || saveDocument(*table, tablePath);
}

// The row names one of the file's split files ("<file>_ced_split_<n>").
bool namesSplitFileOf(const XMLElement* row, const std::string& prefix) {
  const char* name = row->Attribute("SplitFilename");
  const std::string_view split = name ? name : "";
  // With the prefix "A_ced_split_", the name "A_ced_split_12" leaves "12" and fits, while
  // "A_ced_split_12x" and the bare prefix do not. The second substr runs only after the prefix
  // matched, as it would throw on a shorter name.
  const std::string_view number =
      split.substr(0, prefix.size()) == prefix ? split.substr(prefix.size()) : "";
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the entry lists the split file the row names.
bool entryListsRow(const XMLElement* entry, const XMLElement* row, const std::string& fromFile) {
  const char* name = row->Attribute("SplitFilename");
  for (const XMLElement* split = entry->FirstChildElement(contract::kSplitFileEntry); split;
       split = split->NextSiblingElement(contract::kSplitFileEntry)) {
    const char* id = split->Attribute("id");
    if (name && contract::splitFileStem(fromFile, id ? id : "0") == name) return true;
  }
  return false;
}

}  // namespace

bool updateSplitFileTableFile(const RunState& rs, const std::string& tablePath, XMLElement* entry,
                              const std::string& fromFile) {
  const std::string prefix = contract::splitFileStem(fromFile, "");
  return changeSplitTable(tablePath, [&](XMLElement* rowData) {
    // A decode's rows are its own only: an earlier decode's rows of split
    // files past this one's last go.
    if (rs.gTodo == "decode") {
      // Other runs skip this and keep such rows. Rows of other files do not match the prefix and
      // stay.
      for (XMLElement* row = rowData->FirstChildElement(); row;) {
        XMLElement* next = row->NextSiblingElement();
        if (namesSplitFileOf(row, prefix) && !entryListsRow(entry, row, fromFile))
          rowData->DeleteChild(row);
        row = next;
      }
    }
    UpdateSplitFileTable(rs, rowData, entry, fromFile);
    return true;
  });
}

bool removeSplitFileRows(const std::string& tablePath, const std::string& fromFile) {
  // No table, no rows (and no lock file left beside none).
  if (!fileExists(tablePath)) return true;
  const std::string prefix = contract::splitFileStem(fromFile, "");
  return changeSplitTable(tablePath, [&](XMLElement* rowData) {
    bool removed = false;
    for (XMLElement* row = rowData->FirstChildElement(); row;) {
      XMLElement* next = row->NextSiblingElement();
      if (namesSplitFileOf(row, prefix)) {
        rowData->DeleteChild(row);
        removed = true;
      }
      row = next;
    }
    // False when no row matched, so the table is not rewritten for nothing.
    return removed;
  });
}

// ---- documents ---------------------------------------------------------------

std::unique_ptr<tinyxml2::XMLDocument> makeDocument() {
  // Entities are resolved, and whitespace in text is kept as it stands, so values with leading or
  // trailing blanks survive a load and save.
  return std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
}

bool loadDocument(tinyxml2::XMLDocument& doc, const std::string& path, Origin origin) {
  // The reader skips indentation about as fast as it could be dropped first.
  if (origin == Origin::ThisRun) return doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
  // A file from outside is checked, then parsed from the text read for the check.
  const CheckedXmlFile file = readCheckedXmlFile(path);
  if (!file.problem.empty()) {
    std::printf("%s: not loaded: %s\n", path.c_str(), file.problem.c_str());
    return false;
  }
  // Without text from the check the library opens the path itself, and a missing file then ends as
  // a plain false.
  if (!file.read) return doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS;
  return doc.Parse(file.text.data(), file.text.size()) == tinyxml2::XML_SUCCESS;
}

bool saveDocument(tinyxml2::XMLDocument& doc, const std::string& path,
                  const AbsidxNumbering* numbering) {
  return qv::writeFileAtomic(path, printDocument(doc, numbering));
}

bool loadDocument(dom::Document& doc, const std::string& path, Origin origin) {
  // Prints the note at once, for callers on a single thread. The pipeline's loader calls
  // loadDocumentNoting directly, so that messages from several threads do not mix.
  std::string note;
  const bool loaded = loadDocumentNoting(doc, path, origin, note);
  std::fputs(note.c_str(), stdout);
  return loaded;
}

bool loadDocumentNoting(dom::Document& doc, const std::string& path, Origin origin,
                        std::string& note) {
  if (origin == Origin::ThisRun) return doc.LoadFile(path);
  // A file from outside: a FIFO or device would block the reader or never end.
  if (qv::existsButIsNotRegular(path)) {
    note += path + ": not loaded: it is not a regular file\n";
    return false;
  }
  std::string text;
  if (!readWholeFile(path, text)) {
    // A document that is used again must not keep its earlier tree after a failed read.
    doc.Clear();
    return false;
  }
  // The text way keeps to the bounds itself; a text it does not take is
  // checked before the library parses it.
  if (doc.ParseOwnWay(text.data(), text.size(), {kMaxXmlDepth, kMaxXmlAttributes})) return true;
  XmlShapeCheck check;
  check.feed(text);
  if (!check.problem().empty()) {
    note += path + ": not loaded: " + check.problem() + "\n";
    return false;
  }
  return doc.ParseWithLibrary(text.data(), text.size());
}

bool saveDocument(const dom::Document& doc, const std::string& path,
                  const DomNumbering* numbering) {
  return qv::writeFileAtomic(path, printDocument(doc, numbering));
}

}  // namespace qv::codec
