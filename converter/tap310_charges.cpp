// TAP 3.10 and 3.11: the charges and the CAMEL service of the calls, as the
// older releases' form (older_charges.hpp) with 3.10's changes: its taxes
// have a taxable amount, its basic services more items, and its CAMEL
// charges going down are a whole charge information.

#include "codec/core/xml_dom.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap310_family.hpp"

namespace qv::conv {
namespace {

// 3.10 holds the CAMEL charges as a charge information of their own, which
// needs all its parts: a part the 3.11 source lacks is built empty (a tax
// list of no members, a discount without values), never left to chance.
void convertCamelChargeInformation_11_10(HookCall& call) {
  XMLElement* charges = appendElement(call.target, "camelChargeInformation", kNoMarks, call.state);
  appendText(*charges, "chargedItem", "", kNoMarks, call.state);
  // A code without digits would be written as an INTEGER without octets.
  const std::string code = call.held.text("exchangeRateCode");
  if (!code.empty()) appendText(*charges, "exchangeRateCode", code, kNoMarks, call.state);
  for (const Row& part : call.row.table->rows) {
    XMLElement* built = appendElement(*charges, part.source, part.marks, call.state);
    if (XMLElement* held = call.held.element(part.source))
      convertElement(*part.table, *held, *built, call.state);
    else if (part.table->member) built->SetAttribute("count", 0);
  }
}

void changes10(OlderCharges& charges) {
  charges.edit("TaxInformation").append(rebuilt("taxableAmount"));
  // A 3.10 service used also holds its HSCSD parameters and data volume
  // reference, which 3.11 has not: left out.
  charges.edit("BasicService").append(rebuilt("fnur")).append(rebuilt("userProtocolIndicator"));
  if (charges.way() == Way::Up) return;
  charges.edit("CamelServiceUsed")
      .change("exchangeRateCode", held("exchangeRateCode"))
      .changeAfter("camelChargeInformationFromHeld",
                   naming(builtFromHeld({"convertCamelChargeInformation_11_10",
                                         convertCamelChargeInformation_11_10}),
                          charges["CamelChargeInformation"]));
}

}  // namespace

const OlderCharges& charges10(Way way) {
  static const OlderCharges up{"10_11", Way::Up, changes10};
  static const OlderCharges down{"11_10", Way::Down, changes10};
  return way == Way::Up ? up : down;
}

}  // namespace qv::conv
