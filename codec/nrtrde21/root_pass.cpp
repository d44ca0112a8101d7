// The root pass over an NRTRDE document: the header items and their rules,
// the call-event list (its events are in the split files), the recalculated
// call-event count and the missing header items.
#include <cstring>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/nrtrde21/nrtrde21_decoder.hpp"

namespace qv::codec {

using dom::Element;

namespace {

bool named(const Element* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

void resetCounters(Element* e) {
  for (const char* counter : {"feCount", "seCount", "miCount", "waCount"})
    e->SetAttribute(counter, 0);
}

// The recalculated count as an element's text: never below 0.
std::string countText(long cedID) { return std::to_string(cedID < 0 ? 0 : cedID); }

}  // namespace

NrtrdeDecoder::NrtrdeDecoder(RunState& rs) : ReleaseDecoder(rs) {}

RuleContext NrtrdeDecoder::at(int gp, int p, int pos, Element* element) const {
  return RuleContext{rs_, gp, p, pos, rs_.gBaseElement, element, rs_.gCEDID};
}

// The events of the file are in its split files: the list in the document
// holds only the summaries of the kinds, made anew by every pass. A file
// without a list gets one where the module puts it, marked as inserted.
void NrtrdeDecoder::placeCallEventList(Element* root) {
  if (Element* list = root->FirstChildElement("callEvents")) {
    while (Element* child = list->FirstChildElement()) list->DeleteChild(child);
    return;
  }
  Element* list = root->GetDocument()->NewElement("callEvents");
  list->SetAttribute("dummy", "Y");
  Element* count = root->FirstChildElement("callEventsCount");
  if (Element* offset = root->FirstChildElement("utcTimeOffset"))
    root->InsertAfterChild(offset, list);
  else if (count && count->PreviousSibling())
    root->InsertAfterChild(count->PreviousSibling(), list);
  else if (count) root->InsertFirstChild(list);
  else root->InsertEndChild(list);
}

int NrtrdeDecoder::decodeNRTRDE(int gp, int p, int pos, Element* root,
                                tinyxml2::XMLElement* entry) {
  (void)gp;
  placeCallEventList(root);
  std::string present;  // names of the header items met, blank-separated
  int position = 0;
  for (Element* child = root->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++position) {
    if (rs_.gToValidate) {
      resetCounters(child);
      rs_.gBaseElement = child;
    }
    const RuleContext c = at(p, pos, position, child);
    const bool validate = rs_.gToValidate != 0;
    if (named(child, "sender") || named(child, "recipient") || named(child, "sequenceNumber") ||
        named(child, "fileAvailableTimeStamp")) {
      const std::string text = decodeTextToAscii(rs_, child, "M");
      if (validate && hasText(child)) {
        if (named(child, "sender")) nrtrde21::validateSender(c, text, rs_.gFilenameSender);
        if (named(child, "recipient")) nrtrde21::validateRecipient(c, text, rs_.gFilenameRecipient);
        if (named(child, "sequenceNumber")) nrtrde21::validateFileSeqNo(c, text, rs_.gFileSeqNo);
        if (named(child, "fileAvailableTimeStamp"))
          nrtrde21::validateFileAvailableTimeStamp(c, text);
      }
    } else if (named(child, "specificationVersionNumber")) {
      const long long value = decodeIntegerNode(child, "M");
      if (validate) nrtrde21::validateSpecificationVersionNumber(c, value);
    } else if (named(child, "releaseVersionNumber")) {
      const long long value = decodeIntegerNode(child, "M");
      if (validate) nrtrde21::validateReleaseVersionNumber(c, value);
    } else if (named(child, "utcTimeOffset")) {
      const std::string text = decodeTextToAscii(rs_, child, "M");
      if (validate && hasText(child)) nrtrde21::validateUtcTimeOffset(c, text);
    } else if (named(child, "callEvents")) {
      child->SetAttribute("repeat", "Y");
      decodeCallEventDetailList(rs_, *this, p, pos, position, child, entry);
    } else if (named(child, "callEventsCount")) {
      decodeCallEventsCount(p, pos, position, child);
    } else {
      continue;
    }
    present += std::string(" ") + child->Name() + " ";
  }
  if (rs_.gToValidate) checkMissingHeaderItems(gp, p, pos, root, present);
  return 0;
}

void NrtrdeDecoder::decodeCallEventsCount(int gp, int p, int pos, Element* count) {
  const long long declared = decodeIntegerNode(count, "M");
  const long recalculated = rs_.gCEDID;
  count->SetAttribute("calculated", std::to_string(recalculated).c_str());
  // The file's count stays the element's text, beside the recalculation: an
  // encode recalculates under -R, a save that does not writes it back. Only
  // an empty count is filled in under -R.
  if (rs_.gUseRecalculatedAuditValue && !count->FirstChild())
    count->SetText(countText(recalculated).c_str());
  if (rs_.gToValidate) {
    RuleContext c = at(gp, p, pos, count);
    c.cedId = -1;
    nrtrde21::validateCallEventsCount(c, declared, recalculated);
  }
}

// The root's own counters count only its missing items.
void NrtrdeDecoder::checkMissingHeaderItems(int gp, int p, int pos, Element* root,
                                            const std::string& present) {
  resetCounters(root);
  rs_.gBaseElement = root;
  const RuleContext c = at(gp, p, pos, root);
  for (const nrtrde21::HeaderItem& item : nrtrde21::headerItems()) {
    if (item.missing == nullptr) continue;
    const bool met = present.find(std::string(" ") + item.name + " ") != std::string::npos;
    if (!met && rs_.gUseRecalculatedAuditValue && std::strcmp(item.name, "callEventsCount") == 0) {
      // Filled in for the encoder; the file still lacks it.
      root->InsertNewChildElement("callEventsCount")->SetText(countText(rs_.gCEDID).c_str());
    }
    setFlag(c, item.missing, !met);
  }
}

}  // namespace qv::codec
