// The audit control of release 3.10: the charge totals are a list of one
// total per charge type, each compared with the charges of that type the
// call events gathered; under -R a missing list is made from them.
#include <string_view>
#include <vector>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/audit_checks.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

bool isTap(Tap312Decoder& d) { return d.state().gDocType == TAP_FILE; }

void keepChargeType(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.chargeType = v->text;
}
void totalCharge(Tap312Decoder& d, Element* child, const Here& h, const Leaf* leaf) {
  tap312::checkTotal(d, child, h, *leaf,
                     isTap(d) ? d.audit.getTotalCharge(d.chargeType, "gTotalCharges") : 0, false,
                     tap312::validateTotalCharge);
}
// A file that is not a TAP file has no recalculated refunds to compare with.
void totalChargeRefund(Tap312Decoder& d, Element* child, const Here& h, const Leaf* leaf) {
  if (!isTap(d)) return;
  tap312::checkTotal(d, child, h, *leaf, d.audit.getTotalCharge(d.chargeType, "gTotalChargeRefund"),
                     true, tap312::validateTotalChargeRefund);
}

const ChildSpec kTotalChargeValueChildren[] = {
    {.name = "chargeType",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe30",
     .rule = textRule<tap310::validateChargeType>,
     .ruleCodes = "fe21",
     .after = keepChargeType},
    {.name = "totalCharge",
     .cond = Cond::M,
     .conv = Conv::Number,
     .missing = "fe31",
     .ruleCodes = "fe100 fe20",
     .after = totalCharge},
    {.name = "totalChargeRefund",
     .cond = Cond::M,
     .conv = Conv::Number,
     .ruleCodes = "fe100 fe20",
     .after = totalChargeRefund},
};

// The charge types of the list made under -R, in this order.
constexpr const char* kListedChargeTypes[] = {"00", "01", "02", "03",  "04",  "05", "14",
                                              "15", "21", "50", "100", "101", "102"};

Element* appendText(Element* parent, const char* name, const std::string& text) {
  Element* e = parent->InsertNewChildElement(name);
  e->SetText(text.c_str());
  return e;
}

}  // namespace

namespace specs310 {
const GroupSpec kTotalChargeValue{"TotalChargeValue", kTotalChargeValueChildren,
                                  Missing::AlsoEmpty};
}  // namespace specs310

namespace tap310 {

void deriveAuditTables(ReleaseTables& tables) {
  tables.derive(specs::kAuditControlInfo)
      .change("totalTaxRefund", [](ChildSpec& r) { r.cond = Cond::M; })
      .remove("totalCharge")
      .remove("totalChargeRefund")
      .add({.name = "totalChargeValueList",
            .cond = Cond::M,
            .conv = Conv::Group,
            .missing = "fe30",
            .decoder = releaseDecoder(&Tap310Decoder::decodeTotalChargeValueList),
            .repeat = true},
           "latestCallTimeStamp");
}

// A member for a charge type with charges or refunds (type "00" always);
// answers whether one was appended.
bool addTotalChargeValue(const AuditTotals& audit, Element* list, const char* type) {
  const long charge = audit.getTotalCharge(type, "gTotalCharges");
  const long refund = audit.getTotalCharge(type, "gTotalChargeRefund");
  const bool counts = charge > 0 || (std::string_view(type) == "00" && charge == 0);
  if (refund <= 0 && !counts) return false;
  Element* member = list->InsertNewChildElement("TotalChargeValue");
  appendText(member, "chargeType", type)->SetAttribute("cond", "M");
  if (counts) appendText(member, "totalCharge", std::to_string(charge));
  if (refund > 0) appendText(member, "totalChargeRefund", std::to_string(refund));
  return true;
}

void addTotalChargeValueList(const AuditTotals& audit, Element* parent, const char* name) {
  Element* list = parent->InsertNewChildElement(name);
  int count = 0;
  for (const char* type : kListedChargeTypes) count += addTotalChargeValue(audit, list, type);
  list->SetAttribute("repeat", "Y");
  list->SetAttribute("count", count);
}

}  // namespace tap310

// The 3.12 audit block's checks, with the list of charge totals among the
// totals reported when missing (fe30 first) and under -R filled in.
int Tap310Decoder::decodeAuditControlInfo(int gp, int p, int pos, Element* e) {
  // The totals the 3.12 walk fills in under -R carry no mark in this release.
  std::vector<const char*> absent;
  for (const char* name : {"totalTaxValue", "totalDiscountValue", "callEventDetailsCount"})
    if (e->FirstChildElement(name) == nullptr) absent.push_back(name);
  Tap312Decoder::decodeAuditControlInfo(gp, p, pos, e);
  for (const char* name : absent)
    if (Element* filledIn = e->FirstChildElement(name)) filledIn->DeleteAttribute("cond");
  return 0;
}

void Tap310Decoder::fillInMissingTotal(Element* e, const char* name) {
  if (std::string_view(name) == "totalChargeValueList")
    tap310::addTotalChargeValueList(audit, e, name);
  else Tap312Decoder::fillInMissingTotal(e, name);
}

int Tap310Decoder::decodeTotalChargeValueList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap310Decoder::decodeTotalChargeValue), true, false);
  return 0;
}

int Tap310Decoder::decodeTotalChargeValue(int gp, int p, int pos, Element* e) {
  chargeType.clear();
  decodeGroup(gp, p, pos, e, specs310::kTotalChargeValue);
  return 0;
}

}  // namespace qv::codec
