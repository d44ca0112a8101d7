// The call events of an NRTRDE split file: each event read through its kind's
// table into its dataset row, checked while validating; the core's walk over
// the split file counts them.
#include <cstring>
#include <string>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/nrtrde21/nrtrde21_decoder.hpp"

namespace qv::codec {

using dom::Element;
using nrtrde21::Cond;
using nrtrde21::EventItem;
using nrtrde21::EventTable;
using nrtrde21::ItemValue;
using nrtrde21::Read;

namespace {

const char* condText(Cond cond) { return cond == Cond::M ? "M" : ""; }

const EventItem* itemNamed(std::span<const EventItem> items, const char* name) {
  for (const EventItem& item : items)
    if (std::strcmp(item.name, name) == 0) return &item;
  return nullptr;
}

// The first item of the table that the presence code names.
const EventItem* firstWithPresence(std::span<const EventItem> items, const char* code) {
  for (const EventItem& item : items)
    if (item.presence && std::strcmp(item.presence, code) == 0) return &item;
  return nullptr;
}

bool listed(const std::string& names, const char* name) {
  return names.find(std::string(" ") + name + " ") != std::string::npos;
}

}  // namespace

// The kinds in the order of their tables (eventTables()).
std::span<const EventKind> NrtrdeDecoder::eventKinds() const {
  static const EventKind kKinds[] = {
      {"moc", "MOC", &SplitTotals::moc, true},
      {"mtc", "MTC", &SplitTotals::mtc, true},
      {"gprs", "GPRS", &SplitTotals::gprs, true},
  };
  return kKinds;
}

std::span<const SplitCounter> NrtrdeDecoder::splitCounters() const {
  static const SplitCounter kCounters[] = {{"mocCount", &SplitTotals::moc},
                                           {"mtcCount", &SplitTotals::mtc},
                                           {"gprsCount", &SplitTotals::gprs}};
  return kCounters;
}

std::span<const SummaryKind> NrtrdeDecoder::summaryKinds() const {
  static const SummaryKind kSummaries[] = {
      {"moc", "MOC", nullptr, &SplitTotals::moc},
      {"mtc", "MTC", nullptr, &SplitTotals::mtc},
      {"gprs", "GPRS", nullptr, &SplitTotals::gprs},
  };
  return kSummaries;
}

void NrtrdeDecoder::decodeCallEvent(std::size_t kind, int p, int pos, int index, Element* event) {
  decodeEvent(p, pos, index, event, nrtrde21::eventTables()[kind]);
}

int NrtrdeDecoder::decodeMoc(int gp, int p, int pos, Element* event) {
  decodeEvent(gp, p, pos, event, nrtrde21::eventTables()[0]);
  return 0;
}
int NrtrdeDecoder::decodeMtc(int gp, int p, int pos, Element* event) {
  decodeEvent(gp, p, pos, event, nrtrde21::eventTables()[1]);
  return 0;
}
int NrtrdeDecoder::decodeGprs(int gp, int p, int pos, Element* event) {
  decodeEvent(gp, p, pos, event, nrtrde21::eventTables()[2]);
  return 0;
}

ItemValue NrtrdeDecoder::readItem(Element* item, const EventItem& spec) {
  ItemValue v;
  switch (spec.read) {
    case Read::Text:
      v.text = spec.cond == Cond::None ? GetXMLAsciiValue(rs_, item)
                                       : decodeTextToAscii(rs_, item, condText(spec.cond));
      break;
    case Read::Bcd:
      v.text = spec.cond == Cond::None ? GetXMLDecValueFromBCD(rs_, item)
                                       : decodeBCDToDecValue(rs_, item, condText(spec.cond));
      break;
    case Read::EventInteger:
      item->SetAttribute("cond", "M");
      v.text = elementText(item);
      break;
    default:  // Unchanged; the service code is read by decodeServiceCode
      v.text = elementText(item);
      break;
  }
  v.hasText = hasText(item);
  v.number = spec.read == Read::EventInteger && !v.hasText ? -1 : leadingInteger(v.text);
  // The row takes the item as the document holds it: a text XML cannot carry
  // as characters stands as its hexadecimal text.
  if (spec.row && v.hasText && rs_.gCEDRow)
    rs_.gCEDRow->SetAttribute(item->Name(), elementText(item).c_str());
  return v;
}

void NrtrdeDecoder::decodeEvent(int gp, int p, int pos, Element* event, const EventTable& table) {
  std::string met;  // presence codes of the items met, blank-separated
  int r = 0;
  for (Element* child = event->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++r) {
    const EventItem* spec = itemNamed(table.items, child->Name());
    if (spec == nullptr) continue;
    if (spec->presence) met += std::string(" ") + spec->presence + " ";
    if (spec->read == Read::ServiceCode) {
      child->SetAttribute("cond", "M");
      child->SetAttribute("ced", std::to_string(rs_.gCEDID).c_str());
      decodeServiceCode(p, pos, r, child);
      continue;
    }
    const ItemValue v = readItem(child, *spec);
    if (spec->check.rule && rs_.gToValidate) spec->check.rule(at(p, pos, r, child), v);
  }
  if (!rs_.gToValidate || event->FirstChildElement() == nullptr) return;
  const RuleContext c = at(gp, p, pos, event);
  for (const EventItem& item : table.items) {
    // Two items may share a code (either number of a MOC): it is checked once.
    if (item.presence == nullptr || &item != firstWithPresence(table.items, item.presence))
      continue;
    setFlag(c, item.presence, !listed(met, item.presence));
  }
}

int NrtrdeDecoder::decodeServiceCode(int gp, int p, int pos, Element* serviceCode) {
  bool found = false;
  int s = 0;
  for (Element* child = serviceCode->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++s) {
    const EventItem* spec = itemNamed(nrtrde21::serviceCodeItems(), child->Name());
    if (spec == nullptr) continue;
    found = true;
    const ItemValue v = readItem(child, *spec);
    if (rs_.gToValidate) spec->check.rule(at(p, pos, s, child), v);
  }
  if (rs_.gToValidate) setFlag(at(gp, p, pos, serviceCode), nrtrde21::kEmptyServiceCode, !found);
  return 0;
}

}  // namespace qv::codec
