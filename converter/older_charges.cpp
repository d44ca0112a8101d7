/*
 * Builds the rule tables that convert a call's charges, basic services and CAMEL service between
 * an older release and 3.11, in the one direction the form is made for. Inner tables come first,
 * since the rows of the outer ones refer to them: details, taxes and discounts go into the charge
 * information, which the basic services take up, and the CAMEL tables reuse the taxes and the
 * discount. Going down, a hook builds the CAMEL charge information from what the service's rows
 * held back. A family's changes run last, on the finished set.
 */
#include "converter/older_charges.hpp"

#include "codec/core/xml_dom.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {

// The output order is fixed here and does not follow the source. A service that held the exchange
// rate code "2" and a tax list but no discount gets an empty chargedItem, exchangeRateCode "2" and
// the converted taxInformation.
void camelChargeInformationFromHeld(HookCall& call) {
  XMLElement* charges = appendElement(call.target, "camelChargeInformation", kNoMarks, call.state);
  appendText(*charges, "chargedItem", "", kNoMarks, call.state);
  // A code without digits would be written as an INTEGER without octets.
  const XMLElement* code = call.held.element("exchangeRateCode");
  if (code && elementText(*code))
    appendText(*charges, "exchangeRateCode", textOf(*code), kNoMarks, call.state);
  // Each row listed here needs a table of its own, because part.table is dereferenced for each
  // part the service held.
  for (const Row& part : call.row.table->rows)
    if (XMLElement* held = call.held.element(part.source))
      convertElement(*part.table, *held,
                     *appendElement(*charges, part.source, part.marks, call.state), call.state);
}

OlderCharges::OlderCharges(const char* pair, Way way, const Changes& changes)
    : TableForm(pair, way) {
  // The order matters: makeServices looks up ChargeInformationList, and makeCamel looks up
  // TaxInformationList and DiscountInformation, all added by makeCharges. The changes come after
  // all three, so a family can name any table of the form.
  makeCharges();
  makeServices();
  makeCamel();
  if (changes) changes(*this);
}

void OlderCharges::makeCharges() {
  // Stays empty going up, so ChargeDetail then has only the rows that read the source.
  std::vector<Row> detailAfter;
  if (way() == Way::Down)
    detailAfter = {added("dayCategory", kNoMarks, ""), added("timeBand", kNoMarks, "")};
  const Table& detail = add("ChargeDetail",
                            {
                                rebuilt("chargeType", kM),
                                rebuilt("charge", kM),
                                rebuilt("chargeableUnits"),
                                rebuilt("chargedUnits"),
                                copied("chargeDetailTimeStamp"),
                            },
                            std::move(detailAfter));
  const Table& detailList = addList("ChargeDetailList", "ChargeDetail", kMCed, detail);
  const Table& callTypeGroup =
      add("CallTypeGroup", {rebuilt("callTypeLevel1", kM), rebuilt("callTypeLevel2", kM),
                            rebuilt("callTypeLevel3", kM)});
  const Table& tax = add("TaxInformation", {rebuilt("taxCode", kM), rebuilt("taxValue", kM)});
  const Table& taxList = addList("TaxInformationList", "TaxInformation", kCed, tax);
  const Table& discount =
      add("DiscountInformation", {rebuilt("discountCode", kM), rebuilt("discount")});
  const Table& information =
      add("ChargeInformation", {
                                   rebuilt("chargedItem", kM),
                                   rebuilt("exchangeRateCode"),
                                   converted("callTypeGroup", kCed, callTypeGroup),
                                   converted("chargeDetailList", kMListCed, detailList),
                                   converted("taxInformation", kListCed, taxList),
                                   converted("discountInformation", kCed, discount),
                               });
  addList("ChargeInformationList", "ChargeInformation", kMCed, information);
}

void OlderCharges::makeServices() {
  const Table& service =
      add("BasicService", {copied("serviceCode"), rebuilt("transparencyIndicator")});
  const Table& used =
      add("BasicServiceUsed",
          {
              converted("basicService", kMCed, service),
              copied("chargingTimeStamp"),
              converted("chargeInformationList", kMListCed, (*this)["ChargeInformationList"]),
          });
  addList("BasicServiceUsedList", "BasicServiceUsed", kMCed, used);
}

void OlderCharges::makeCamel() {
  const Table& gprsDestination =
      add("GprsDestination", {rebuilt("accessPointNameNI", kM), rebuilt("accessPointNameOI")});
  add("CamelDestination", {rebuilt("camelDestinationNumber", kM)});
  const Table& destination =
      add("ThreeGcamelDestination", {rebuilt("camelDestinationNumber", kM),
                                     converted("gprsDestination", kMCed, gprsDestination)});
  // Going up, the taxes, the discount and the exchange rate code that 3.11
  // holds in the service itself; going down the table names the parts a
  // charge information is built from.
  std::vector<Row> chargeParts{
      converted("taxInformation", kListCed, (*this)["TaxInformationList"]),
      converted("discountInformation", kCed, (*this)["DiscountInformation"])};
  // Going down this row must stay out: camelChargeInformationFromHeld writes the code itself, and
  // its loop expects a table in each row.
  if (way() == Way::Up) chargeParts.insert(chargeParts.begin(), rebuilt("exchangeRateCode"));
  const Table& charges = add("CamelChargeInformation", std::move(chargeParts));
  if (way() == Way::Up) {
    add("CamelServiceUsed", {
                                rebuilt("camelServiceLevel"),
                                rebuilt("camelServiceKey", kM),
                                rebuilt("defaultCallHandling"),
                                merged("camelChargeInformation", charges),
                                converted("threeGcamelDestination", kCed, destination),
                                rebuilt("cseInformation"),
                            });
    // The table below has the same name, CamelServiceUsed, so only one of the two may be added for
    // a direction.
    return;
  }
  // An exchange rate code without text still asks for the charge information.
  add("CamelServiceUsed",
      {
          rebuilt("camelServiceLevel", kM),
          rebuilt("camelServiceKey", kM),
          heldWhole("exchangeRateCode"),
          heldWhole("taxInformation"),
          heldWhole("discountInformation"),
          rebuilt("defaultCallHandling"),
          converted("threeGcamelDestination", kCed, destination),
          rebuilt("cseInformation"),
      },
      {naming(builtFromHeld({"camelChargeInformationFromHeld", camelChargeInformationFromHeld}),
              charges)});
}

}  // namespace qv::conv
