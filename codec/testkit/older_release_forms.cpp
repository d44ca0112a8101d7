/*
 * Starts from a default ReleaseForm, gives elements the names these releases use, then replaces
 * named parts of the form with XER text of their own. One part, a whole content transaction, is
 * put together by a helper out of the same form: its subscriber, time stamps, charge list and
 * notes are asked of the form, and the rest is fixed text. The form is a local value, so a call
 * leaves nothing behind for the next one.
 */
#include "codec/testkit/older_release_forms.hpp"

#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

// The content transaction of these releases: their names of its parties'
// identifiers and one content service used, not a list.
std::string content(const ReleaseForm& f) {
  // The text is one nested sum, and its order is the order of the file: XER gives the components
  // of a SEQUENCE in the module's order, so a piece moved here moves there too. Each list holds
  // one member, which stands under its type's name with a capital, as ChargedPartyId within
  // chargedPartyIdList. The volumes agree with each other: 10 incoming and 20 outgoing make the
  // total of 30, so a change of one needs a change of the total.
  return el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         text("fraudMonitorIndicator", "1") + text("rapFileSequenceNumber", "00001") +
             f.stamp("orderPlacementTimeStamp") + f.stamp("requestedDeliveryTimeStamp") +
             f.stamp("actualDeliveryTimeStamp") + num("totalTransactionDuration", 5) +
             num("transactionStatus", 0)) +
          el("chargedPartyInformation",
             el("chargedPartyIdList",
                el("ChargedPartyId",
                   num("chargedPartyIdType", 1) + el("chargedPartyIdentification", f.imsi()))) +
                 el("chargedPartyHomeIdList",
                    el("ChargedPartyHomeId",
                       num("homeIdType", 1) + el("homeIdentifier", text("name", "home")))) +
                 el("chargedPartyLocationList",
                    el("ChargedPartyLocation",
                       num("locationIdType", 1) + el("locationIdentifier", text("place", "loc")))) +
                 el("chargedPartyEquipment",
                    num("equipmentIdType", 1) +
                        el("equipmentId", el("imei", "35 12 34 56 78 90 12 34")))) +
          el("servingPartiesInformation",
             text("contentProviderName", "Provider") +
                 el("contentProviderIdList",
                    el("ContentProviderId",
                       num("contentProviderIdType", 1) +
                           el("contentProviderId", text("url", "cp.example")))) +
                 el("internetServiceProviderIdList",
                    el("InternetServiceProviderId",
                       num("internetServiceProviderIdType", 1) +
                           el("internetServiceProviderId",
                              el("ipAddress", text("iPTextV4Address", "10.0.0.9"))))) +
                 el("networkIdList",
                    el("NetworkIdGroup",
                       num("networkIdType", 1) + el("networkId", text("apn", "internet"))))) +
          el("contentServiceUsed",
             num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                 num("transactionDescriptionSupp", 0) +
                 text("transactionShortDescription", "ringtone") +
                 text("transactionDetailDescription", "a ringtone") +
                 text("transactionIdentifier", "tx1") + text("transactionAuthCode", "auth") +
                 num("dataVolumeIncoming", 10) + num("dataVolumeOutgoing", 20) +
                 num("totalDataVolume", 30) + num("chargeRefundIndicator", 1) +
                 num("contentChargingPoint", 1) + f.chargeList("F") +
                 el("advisedChargeInformation", num("paidIndicator", 1) + num("paymentMethod", 1) +
                                                    text("advisedChargeCurrency", "EUR") +
                                                    num("advisedCharge", 250) +
                                                    num("commission", 10))) +
          f.notes());
}

}  // namespace

ReleaseForm form304And309() {
  ReleaseForm f;
  // The first row names std::pair because the element type of the braced list is deduced from it;
  // the rows after it are bare braces and could not give a type themselves. No row's new name is
  // another row's old name, so one renaming does not feed the next: currencyConversion and
  // CurrencyConversion differ in their first letter and are separate names.
  for (const auto& [from, to] : {std::pair{"Taxation", "TaxRateDefinition"},
                                 {"Discounting", "DiscountDefinition"},
                                 {"currencyConversionInfo", "currencyConversion"},
                                 {"CurrencyConversion", "ExchangeRateDefinition"},
                                 {"RecEntityInformation", "RecEntityDefinition"},
                                 {"UtcTimeOffsetInfo", "UtcTimeOffsetDefinition"},
                                 {"VasInformation", "VasDefinition"},
                                 {"MessageDescriptionInformation", "MessageDescriptionDefinition"},
                                 {"gprsChargeableSubscriber", "chargeableSubscriber"},
                                 {"channelCodingAcceptableList", "channelCodingsAcceptable"}})
    f.rename(from, to);
  // Kept in a variable because two parts take the same text, scuSubscriber and
  // returnedVasSubscriber; vasSubscriber is given an msisdn instead, so the form holds subscribers
  // identified in either way.
  const std::string simImsi = el("chargeableSubscriber", el("simChargeableSubscriber", f.imsi()));
  // Each call of the chain is finished before the arguments of the next are evaluated (C++17), so
  // content(f) sees the form with the parts set above it and without the two below. A part given
  // an empty text contributes no elements. A part's text need not be a single element:
  // remotePdpAddresses is two siblings and umtsQos a run of items, without an element around them,
  // while taxInformation brings its own.
  f.part("typeOfNumber", num("typeOfNumber", 1))
      .part("numberingPlan", num("numberingPlan", 1))
      .part("taxInformation",
            el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 19))))
      .part(
          "camelDestination",
          el("camelDestination", num("typeOfNumber", 1) + el("camelDestinationNumber", "49 30 12")))
      .part("serviceRates", "")
      .part("hscsdRates", num("fnur", 3) + num("aiur", 2))
      .part("dialledDigits", num("modificationIndicator", 0))
      .part("scuSubscriber", simImsi)
      .part("vasSubscriber", el("chargeableSubscriber", el("msisdn", "49 12 3F")))
      .part("remotePdpAddresses", text("PacketDataProtocolAddress", "10.2.2.2") +
                                      text("PacketDataProtocolAddress", "10.2.2.3"))
      .part("umtsQos", num("trafficClass", 1) + text("maxBitRateUplink", "2048") +
                           text("maxBitRateDownlink", "4096") + num("deliveryOrder", 1) +
                           text("maxSDUsize", "1500") + num("sduErrorRatio", 2) +
                           num("residualBER", 3) + num("erroneousSDUs", 1) +
                           text("transferDelay", "100") + num("handlingPriority", 1) +
                           num("allocRetenPriority", 2))
      .part("gmlcEntity", "")
      .part("contentTransaction", content(f))
      .part("locationService", "")
      .part("returnedVasSubscriber", simImsi);
  return f;
}

}  // namespace qv::codec::testkit
