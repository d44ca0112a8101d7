#pragma once
// The encoder's run state and the RAP error contexts and error details that
// the fillers rebuild from the error flags of the edited XML.
#include <set>
#include <string>
#include <vector>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/audit_totals.hpp"

namespace qv::codec {
class EventSlices;
}

namespace qv::codec::enc {

// One item of an error context path ("ErrorContext").
struct PathItem {
  std::string name;  // the element's name ("elm")
  std::string tag;   // pathItemId: the tag number text, may be empty
  bool hasOccurrence = false;
  int occurrence = 0;
  int level = 0;
};
// An error context ("errorContext"): the path from the top, in order.
using ErrorContext = std::vector<PathItem>;

// What the fillers keep during one encode run besides the run settings.
// The DER of the call events encoded so far: the latest in memory, the
// earlier ones spilled to a file in the output's folder, so that the events
// of a large file do not grow the run's memory.
struct EncodedEvents {
  std::string held;
  TextSpill spilled;
  size_t size() const { return spilled.size() + held.size(); }
};

struct EncoderState {
  explicit EncoderState(RunState& run) : rs(run) {}
  RunState& rs;
  int gBaseBlocID = -1;
  // Error details made since the last reset, as "ErrorDetail" elements of
  // an "errorDetail" in a document of their own.
  dom::Document details;
  dom::Element* gErrorDetailList = details.NewElement("errorDetail");
  int gErrorDetailCount = 0;
  // The details the return held when it was read, which head its list: a
  // flag that makes one of them again adds nothing (by keptKey()).
  int keptDetailCount = 0;
  std::set<std::string> keptDetails;
  long gReturnDetailCount = 0;
  // On while the TAP parts of a RAP return are filled: only they carry error
  // contexts and make error details.
  bool tracking = false;
  // The return or error block that receives the rebuilt "errorDetail".
  dom::Element* lgBaseElement = nullptr;
  // The totals gathered from the call events, for recalculated audit values.
  AuditTotals totals;
  // The charged item of the charge information being filled.
  std::string chargedItem;
  // The call events of a TAP file, one split file at a time, when the run
  // hands them over so: each event is DER-encoded as soon as it is filled.
  EventSlices* slices = nullptr;
  // The returns of a RAP file, a batch at a time, when the run hands them
  // over so: each return is DER-encoded as soon as it is filled.
  EventSlices* returnSlices = nullptr;
  // The events' (or returns') DER is in eventDer, not in the structure.
  bool eventsEncoded = false;
  EncodedEvents eventDer;
  // The network information's UTC offset list, for recalculated time stamps.
  const dom::Element* lgUtcTOInfoListNode = nullptr;
};

// A path item for the element name at the level, with its tag in the current block.
PathItem getContext(const EncoderState& es, const std::string& name, int level,
                    bool withOccurrence = false, int occurrence = 0);

// Adds one error detail per error flag ("fe"/"se" + code = "Y") of the element.
// `level` is that of the element's parent; with `withOwnItem` the element's
// own path item is added. The context's "count" is the number of its items.
void addErrorDetail(EncoderState& es, const dom::Element& el, const ErrorContext& ctx, int level,
                    bool withOwnItem);

// The error context as the XML the RAP return carries ("errorContext"),
// made in `doc`, not yet linked.
dom::Element* contextElement(dom::Document& doc, const ErrorContext& ctx);

// Empties the collected details, count and all (a new return or block starts).
void resetErrorDetails(EncoderState& es);

// A new return or block starts with the details its list `held` already
// has ("errorDetail", null: none): they are collected first, and a flag
// that makes one of them again adds nothing.
void keepErrorDetails(EncoderState& es, const dom::Element* held);

}  // namespace qv::codec::enc
