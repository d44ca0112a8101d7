/*
 * Flattens the decoders' header, event and service-code tables into one list of codes, each with
 * the place it is flagged, so a code added to a table appears here without further work.
 */
#include "codec/nrtrde21/raised_codes.hpp"

#include <sstream>

#include "codec/nrtrde21/event_items.hpp"

namespace qv::codec::nrtrde21 {

namespace {

void addCodes(std::vector<RaisedCode>& out, const std::string& base, const std::string& element,
              const char* codes) {
  // Null stands for an item that raises nothing here, such as a header item whose absence is no
  // error.
  if (codes == nullptr) return;
  std::istringstream words(codes);
  for (std::string code; words >> code;) out.push_back({base, element, code});
}

}  // namespace

std::vector<RaisedCode> raisedCodes() {
  std::vector<RaisedCode> out;
  for (const HeaderItem& item : headerItems()) {
    addCodes(out, "", "", item.missing);
    addCodes(out, item.name, "", item.codes);
  }
  for (const EventTable& table : eventTables()) {
    const std::string event = std::string("callEvents/") + table.element;
    for (const EventItem& item : table.items) {
      // A missing item has no element to flag, so its code goes on the event itself.
      addCodes(out, event, "", item.presence);
      addCodes(out, event, item.name, item.check.codes);
      if (item.read != Read::ServiceCode) continue;
      addCodes(out, event, item.name, kEmptyServiceCode);
      for (const EventItem& code : serviceCodeItems())
        addCodes(out, event, std::string(item.name) + "/" + code.name, code.check.codes);
    }
  }
  return out;
}

}  // namespace qv::codec::nrtrde21
