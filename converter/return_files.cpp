/*
 * Builds a RAP return file from a decoded TAP document and the split files of its call events.
 * ConvertTap_Rap drives the run: the batch control information is copied in, errors of the
 * document part go into one fatal return, each faulty call event becomes a severe return, and the
 * audit is written last from the totals. ConvertState carries the sequence number, the count of
 * returns and the severe value between these steps, so the number is set before the returns are
 * made and the totals are read after them. SpilledReturns keeps printed severe returns outside the
 * document and puts them back in place on writing.
 */
#include "converter/return_files.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "codec/core/split_files.hpp"
#include "codec/core/text_spill.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/kept_elements.hpp"
#include "converter/rule_walker.hpp"
#include "converter/step_problem.hpp"
#include "platform/path.hpp"

namespace qv::conv {
namespace {

// The leading decimal digits of a text as a number; 0 when there are none. A
// number beyond the range stops at its largest value instead of wrapping.
long long leadingNumber(const char* text) {
  long long number = 0;
  for (const char* c = text ? text : ""; *c >= '0' && *c <= '9'; ++c) {
    const int digit = *c - '0';
    // Tested before multiplying, because a signed overflow is undefined. With 922337203685477580
    // read so far, a digit 7 still fits and gives exactly the largest value, while an 8 would pass
    // it and stops there.
    if (number > (std::numeric_limits<long long>::max() - digit) / 10)
      return std::numeric_limits<long long>::max();
    number = number * 10 + digit;
  }
  return number;
}

long long sum(long long a, long long b) {
  // Compares by subtraction so that the test itself cannot overflow. This holds for a b that is
  // not negative, which leadingNumber ensures.
  return a > std::numeric_limits<long long>::max() - b ? std::numeric_limits<long long>::max()
                                                       : a + b;
}

long long counter(const XMLElement& element, const char* name) {
  // A missing attribute gives a null text, which counts as 0.
  return leadingNumber(element.Attribute(name));
}

bool failed(const std::string& line) {
  sayProblem(line);
  return false;
}

XMLElement* copyInto(XMLElement& parent, const XMLElement& element) {
  // The clone is made in the parent's document, because source and target are separate documents
  // and each owns its nodes.
  XMLElement* copy = element.DeepClone(parent.GetDocument())->ToElement();
  parent.InsertEndChild(copy);
  return copy;
}

// A transfer batch with an error of its own is returned without its parts:
// the error block holds the batch element with its flags only, which is
// what the encoder rebuilds the error details from.
void transferBatchErrorHook(HookCall& call) {
  const XMLElement& batch = *call.child;
  if (hasError(batch)) {
    XMLElement* block = appendElement(call.target, "transferBatchError", kNoMarks, call.state);
    XMLElement* flags = block->GetDocument()->NewElement(batch.Value());
    for (const codec::dom::XmlAttribute* a = batch.FirstAttribute(); a; a = a->Next())
      flags->SetAttribute(a->Name(), a->Value());
    block->InsertEndChild(flags);
  }
  // Runs whether or not the batch has an error of its own: a part inside it may be faulty, and its
  // block then goes into the same fatal return.
  convertElement(AddFatalReturnTransferBatch, const_cast<XMLElement&>(batch), call.target,
                 call.state);
}

// One faulty call event: its severe return, counted, its charges added.
void severeReturnHook(HookCall& call) {
  XMLElement* severe = appendElement(call.target, "severeReturn", kNoMarks, call.state);
  AddFileSequenceNumber(*severe, call.state);
  copyInto(*appendElement(*severe, "callEventDetail", kNoMarks, call.state), *call.child);
  ++call.state.gReturnDetailCount;
  // Sums over the source event, not the copy, so the value takes in the charges as they stood
  // before fillSevereReturn drops items from the return.
  getTotalSevereValue(*call.child, call.state);
}

Row errorBlock(const char* group, const char* block) {
  return only(wrapped(group, block, kNoMarks), kHasError);
}

Row severeReturn(const char* kind) {
  return only(hooked(kind, {"severeReturn", severeReturnHook}), kHasError);
}

// The sequence number of the returned file: that of its batch control
// information; a notification's is not taken.
std::string tapSequenceNumber(XMLDocument& source) {
  // A missing level turns the pointer null and the remaining steps keep it so; a notification,
  // which has no transferBatch, thus ends with "".
  const XMLElement* number = source.RootElement();
  for (const char* name : {"transferBatch", "batchControlInfo", "fileSequenceNumber"})
    number = number ? number->FirstChildElement(name) : nullptr;
  const char* text = number ? elementText(*number) : nullptr;
  return text ? text : "";
}

// The batch control information the workbench wrote for this RAP file, as
// it stands; nothing when the file is missing or unreadable.
void AddRapBatchControlInfo(XMLElement& returnBatch, const std::string& rapbciPath) {
  auto doc = std::make_unique<XMLDocument>();
  // A missing file is reported but does not fail the run: the caller goes on and the return batch
  // simply lacks this block.
  if (!codec::loadDocument(*doc, rapbciPath) || !doc->RootElement()) {
    std::printf("\nNo RAP batch control information in \"%s\".\n", rapbciPath.c_str());
    return;
  }
  copyInto(returnBatch, *doc->RootElement());
}

bool fillReturnDetails(const std::string& workspace, XMLElement& returnBatch,
                       const ListEntry& entry, XMLDocument& source, ConvertState& state,
                       SpilledReturns* spilled) {
  XMLElement* returns =
      appendElement(returnBatch, "returnDetails", {.cond = "M", .repeat = true}, state);
  // Must be set before any return is made, since the fatal and the severe returns both write it
  // through AddFileSequenceNumber.
  state.gFileSeqNo = tapSequenceNumber(source);
  fillFatalReturn(*source.RootElement(), *returns, state);
  if (!fillSevereReturnList(workspace, entry, *returns, state, spilled)) return false;
  // Taken from the counter and not from the children, because spilled returns are no longer in the
  // document. A fatal return counts as one: with three faulty events the count is 4.
  returns->SetAttribute("count", static_cast<int64_t>(state.gReturnDetailCount));
  return true;
}

void fillRapAuditControlInfo(XMLElement& returnBatch, const ConvertState& state) {
  XMLElement* audit = appendElement(returnBatch, "rapAuditControlInfo", kM, state);
  appendText(*audit, "totalSevereReturnValue", std::to_string(state.gTotalSevereValue), kM, state);
  appendText(*audit, "returnDetailsCount", std::to_string(state.gReturnDetailCount), kM, state);
}

bool fillReturnBatch(const std::string& workspace, const ListEntry& entry, XMLDocument& source,
                     XMLElement& root, const std::string& rapbciPath, ConvertState& state,
                     SpilledReturns* spilled) {
  XMLElement* batch = appendElement(root, "returnBatch", kNoMarks, state);
  AddRapBatchControlInfo(*batch, rapbciPath);
  if (!fillReturnDetails(workspace, *batch, entry, source, state, spilled)) return false;
  // Comes after the details, as both totals are complete only once the last split file has been
  // read.
  fillRapAuditControlInfo(*batch, state);
  return true;
}

}  // namespace

// The transferBatch row has no error condition, unlike the notification's: its hook has to run for
// a batch without an error of its own too, to reach the parts.
const Table AddFatalReturn{
    "AddFatalReturn",
    {
        hooked("transferBatch", {"transferBatchError", transferBatchErrorHook}),
        errorBlock("notification", "notificationError"),
    }};

// The call events have no row here, since they are returned one by one from the split files.
const Table AddFatalReturnTransferBatch{
    "AddFatalReturnTransferBatch",
    {
        errorBlock("batchControlInfo", "batchControlError"),
        errorBlock("accountingInfo", "accountingInfoError"),
        errorBlock("networkInfo", "networkInfoError"),
        errorBlock("messageDescriptionInfo", "messageDescriptionError"),
        errorBlock("auditControlInfo", "auditControlInfoError"),
    }};

// Only the kinds listed here reach severeReturnHook. A new kind of call event needs a row, or its
// faulty events are neither returned nor counted nor added to the severe value.
const Table fillSevereReturnTable{"fillSevereReturn",
                                  {
                                      severeReturn("mobileOriginatedCall"),
                                      severeReturn("mobileTerminatedCall"),
                                      severeReturn("supplServiceEvent"),
                                      severeReturn("serviceCentreUsage"),
                                      severeReturn("valueAddedService"),
                                      severeReturn("gprsCall"),
                                      severeReturn("contentTransaction"),
                                      severeReturn("locationService"),
                                      severeReturn("messagingEvent"),
                                      severeReturn("mobileSession"),
                                  }};

bool hasError(const XMLElement& element) {
  // Absent flags read as 0, so an element without either attribute has no error.
  return counter(element, "feCount") > 0 || counter(element, "seCount") > 0;
}

void getTotalSevereValue(const XMLElement& element, ConvertState& state) {
  // Walks down the whole event and acts at each "charge", looking for the chargeType beside it. A
  // detail with type "00" and charge 150 next to one with type "01" and charge 100 adds 150 in
  // all, so partial charges are not added on top of their total.
  if (std::strcmp(element.Value(), "charge") == 0) {
    const XMLElement* parent = element.Parent() ? element.Parent()->ToElement() : nullptr;
    if (!parent) return;
    const long long charge = leadingNumber(elementText(element));
    for (const XMLElement* type = parent->FirstChildElement("chargeType"); type;
         type = type->NextSiblingElement("chargeType")) {
      // The text must be exactly "00"; a "0" does not match.
      const char* text = elementText(*type);
      if (text && std::strcmp(text, "00") == 0)
        state.gTotalSevereValue = sum(state.gTotalSevereValue, charge);
    }
    return;
  }
  for (const XMLElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement())
    getTotalSevereValue(*child, state);
}

void AddFileSequenceNumber(XMLElement& element, const ConvertState& state) {
  appendText(element, "fileSequenceNumber", state.gFileSeqNo, kM, state);
}

// A RAP file that declared a fatal return without an error block would
// reject the whole batch: the return is written only with one.
void fillFatalReturn(XMLElement& tapRoot, XMLElement& returnDetails, ConvertState& state) {
  XMLElement* fatal = appendElement(returnDetails, "fatalReturn", kNoMarks, state);
  AddFileSequenceNumber(*fatal, state);
  // Remembered as the only child so far. If it is still the last one after the walk, no error
  // block was added and the return is removed without being counted.
  XMLElement* sequenceNumber = fatal->FirstChildElement();
  convertElement(AddFatalReturn, tapRoot, *fatal, state);
  if (fatal->LastChildElement() == sequenceNumber) {
    returnDetails.DeleteChild(fatal);
    return;
  }
  ++state.gReturnDetailCount;
}

// A returned call event is kept as the return file's module holds it: a
// source of a release whose tool writes return files with an older module
// may hold items that module has not.
void fillSevereReturn(XMLElement& splitRoot, XMLElement& returnDetails, ConvertState& state) {
  // Marks where the new returns begin, so that the fatal return and those of earlier split files
  // are not worked on again. With an empty list there is no such mark, and the loop starts at the
  // first child.
  XMLElement* before = returnDetails.LastChildElement();
  convertElement(fillSevereReturnTable, splitRoot, returnDetails, state);
  for (XMLElement* made = before ? before->NextSiblingElement() : returnDetails.FirstChildElement();
       made; made = made->NextSiblingElement())
    keepWhatTheTargetHolds(*made, "RapDataInterChange",
                           {"returnBatch", "returnDetails", made->Value()}, state);
}

bool fillSevereReturnList(const std::string& workspace, const ListEntry& entry,
                          XMLElement& returnDetails, ConvertState& state, SpilledReturns* spilled) {
  const char* fromName = entry.Attribute("fromName");
  // One document for each split file in turn: its memory serves the next.
  auto doc = std::make_unique<XMLDocument>();
  // The split files are taken in the entry's order, which becomes the order of the severe returns.
  for (const ListEntry* split = entry.FirstChildElement(contract::kSplitFileEntry); split;
       split = split->NextSiblingElement(contract::kSplitFileEntry)) {
    const std::string path = codec::GetCEDSplitFilename(workspace, fromName ? fromName : "",
                                                        split->IntAttribute("id"), ".xml");
    // One unreadable split file fails the whole run, since going on would leave its faulty events
    // out of the return file.
    if (!codec::loadDocument(*doc, path) || !doc->RootElement())
      return failed("The split file \"" + path + "\" cannot be loaded: nothing converted.");
    // Without a spill the returns of all split files gather in the target document itself.
    if (!spilled) {
      fillSevereReturn(*doc->RootElement(), returnDetails, state);
      continue;
    }
    fillSevereReturn(*doc->RootElement(), spilled->list(returnDetails), state);
    // Spilling after each split file keeps the returns held in memory to about one file's worth,
    // as long as they can be printed apart.
    if (!spilled->spill(returnDetails)) return false;
  }
  return true;
}

bool fillRapDataInterChange(const std::string& workspace, const ListEntry& entry,
                            XMLDocument& source, XMLElement& root, const std::string& rapbciPath,
                            ConvertState& state, SpilledReturns* spilled) {
  // The state comes from the caller, so totals left in it by an earlier file would otherwise be
  // added to this one's.
  state.gReturnDetailCount = 0;
  state.gTotalSevereValue = 0;
  return fillReturnBatch(workspace, entry, source, root, rapbciPath, state, spilled);
}

SpilledReturns::SpilledReturns(std::string folder) : folder_(std::move(folder)) { makeShell(); }

void SpilledReturns::makeShell() {
  // Clearing frees the returns already dealt with, and leaves list_ and any pointer into the old
  // tree invalid; list_ is set again below. The new shell repeats the nesting of the real
  // document, so a return stands at the same depth in both.
  scratch_.Clear();
  XMLElement* root = scratch_.NewElement("RapDataInterChange");
  scratch_.InsertEndChild(root);
  XMLElement* batch = scratch_.NewElement("returnBatch");
  root->InsertEndChild(batch);
  list_ = scratch_.NewElement("returnDetails");
  batch->InsertEndChild(list_);
}

bool SpilledReturns::spill(XMLElement& returnDetails) {
  if (!spilling_) return true;
  printed_.clear();
  for (const XMLElement* r = list_->FirstChildElement(); r; r = r->NextSiblingElement()) {
    // When one return cannot be printed, the text of this split file's earlier returns is dropped
    // with it: keepFrom copies the whole list into the document, so nothing is written twice.
    if (!codec::appendPrintedSibling(*r, printed_)) {
      keepFrom(returnDetails);
      return true;
    }
  }
  // The assignment is meant: written_ turns false and is returned, which lets ConvertTap_Rap tell
  // a failed write from a split file that could not be loaded.
  if (!printed_.empty() && !text_.append(folder_, printed_)) return written_ = false;
  makeShell();
  return true;
}

// From the first return that cannot be printed apart on, the returns are
// held in the document, after the place of the spilled ones.
void SpilledReturns::keepFrom(XMLElement& returnDetails) {
  // Never set back here, because a later spilled return would be written ahead of those now held
  // and break the order of the events.
  spilling_ = false;
  for (const XMLElement* r = list_->FirstChildElement(); r; r = r->NextSiblingElement()) {
    XMLNode* copy = r->DeepClone(returnDetails.GetDocument());
    returnDetails.InsertEndChild(copy);
    // Only the first copy is remembered, as write() needs the point where the held returns begin.
    if (!firstKept_) firstKept_ = copy;
  }
  makeShell();
}

// The document printed around a mark where the spilled returns go, before
// the first return held. A name with a blank is none a document read from a
// file can hold.
bool SpilledReturns::write(XMLDocument& target, XMLElement& returnDetails, std::FILE* out) {
  XMLElement* mark = target.NewElement("returns here");
  // The spilled returns belong after the fatal return, if there is one, and before the first held
  // one. With nothing held, the end of the list is that place.
  if (!firstKept_) {
    returnDetails.InsertEndChild(mark);
  } else if (XMLNode* before = firstKept_->PreviousSibling()) {
    returnDetails.InsertAfterChild(before, mark);
  } else {
    returnDetails.InsertFirstChild(mark);
  }
  const std::string printed = codec::printDocument(target);
  // Removed right after printing, so the document is left as it was.
  returnDetails.DeleteChild(mark);
  const std::string markText = "<returns here/>";
  const size_t at = printed.find(markText);
  // The cut is made at the line break before the mark, so the mark's indentation goes with it. A
  // mark that is not found, or has no line break before it, fails before anything is written.
  const size_t lineStart = at == std::string::npos ? at : printed.rfind('\n', at);
  if (lineStart == std::string::npos) return false;
  // A short write, as on a full disk, counts as a failure.
  auto write = [out](std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  };
  const std::string_view text(printed);
  // The three pieces go out in order, and the first failure stops the rest.
  return write(text.substr(0, lineStart)) && text_.copyTo(out) &&
         write(text.substr(at + markText.size()));
}

int ConvertTap_Rap(const std::string& workspace, const ListEntry& entry, XMLDocument& source,
                   const std::string& toName, ConvertState& state, ConvertedFiles& files) {
  if (!source.RootElement() || !source.RootElement()->FirstChildElement()) {
    failed("Invalid File or Empty file !!!");
    return 1;
  }
  auto target = std::make_unique<XMLDocument>();
  XMLElement* root = target->NewElement("RapDataInterChange");
  target->InsertEndChild(root);
  const std::string rapbci = qv::joinPath(workspace, contract::rapBatchControlFile(toName));
  const std::string path = qv::joinPath(workspace, contract::decodedFile(toName));
  SpilledReturns spilled(workspace);
  if (!fillRapDataInterChange(workspace, entry, source, *root, rapbci, state, &spilled)) {
    // A split file that cannot be loaded has already been reported, so only a failed spill is
    // reported here.
    if (!spilled.written()) failed("Cannot write \"" + path + "\": nothing converted.");
    return 1;
  }
  // The severe returns are kept as the module holds them as they are made.
  keepWhatTheTargetHolds(
      *root, "RapDataInterChange", {}, state,
      {{"returnDetails", "severeReturn"}, {"transferBatchError", "transferBatch"}});
  XMLElement* list = root->FirstChildElement("returnBatch")->FirstChildElement("returnDetails");
  // Printing waits until files.save calls this, after the target has been trimmed to what the
  // module holds; target, list and spilled must live until then.
  auto withSpilledReturns = [&](std::FILE* out) { return spilled.write(*target, *list, out); };
  // With nothing spilled the document is complete and is saved directly.
  const bool saved =
      spilled.empty() ? files.save(*target, path) : files.save(path, withSpilledReturns);
  // The commit is tried only after a good save, and if either fails the output is discarded.
  if (!saved || !files.commit()) {
    files.discard();
    failed("Cannot write \"" + path + "\": nothing converted.");
    return 1;
  }
  return 0;
}

}  // namespace qv::conv
