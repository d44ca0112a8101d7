// TAP 3.10 and 3.11: the call events of one split file, as the older
// releases' form (older_call_events.hpp) with 3.10's changes. The kinds both
// releases know are converted part by part; 3.10's value-added service
// events have no 3.11 kind (and a 3.12 source's mobile sessions and
// messaging events no 3.10 kind): they are left out, not counted and not
// numbered.
//
// Charges stand in more places than a call's services used: a supplementary
// service, a service centre usage, a GPRS call, a content transaction and a
// location service have theirs, and a GPRS call its CAMEL service. The two
// releases' charges differ (3.10's charge details have day categories and
// time bands, its taxes a charge type, 3.11's discounts a discountable
// amount, their CAMEL services different charge items), so every charge is
// converted by the direction's rows: carried whole, it would leave the
// target file with items its release has not, which no encoder writes.

#include "codec/core/xml_dom.hpp"
#include "converter/older_call_events.hpp"
#include "converter/tap310_family.hpp"

namespace qv::conv {
namespace {

// ---- content and location services, which the older form has not ---------

const Table& addContentTransaction(OlderCallEvents& events, const Table& chargeInformationList) {
  std::vector<Row> serviceRows;
  for (const char* item :
       {"contentTransactionCode", "contentTransactionType", "objectType",
        "transactionDescriptionSupp", "transactionShortDescription", "transactionDetailDescription",
        "transactionIdentifier", "transactionAuthCode", "dataVolumeIncoming", "dataVolumeOutgoing",
        "totalDataVolume", "chargeRefundIndicator", "contentChargingPoint"})
    serviceRows.push_back(copied(item));
  serviceRows.push_back(converted("chargeInformationList", kMListCed, chargeInformationList));
  serviceRows.push_back(copied("advisedChargeInformation"));
  const Table& service = events.add("ContentServiceUsed", std::move(serviceRows));
  const Table& serviceList =
      events.addList("ContentServiceUsedList", "ContentServiceUsed", kMCed, service);
  const Table& basicInfo =
      events.add("ContentTransactionBasicInfo",
                 {copied("rapFileSequenceNumber"), copied("orderPlacedTimeStamp"),
                  copied("requestedDeliveryTimeStamp"), copied("actualDeliveryTimeStamp"),
                  copied("totalTransactionDuration"), copied("transactionStatus")});
  return events.add("ContentTransaction",
                    {
                        converted("contentTransactionBasicInfo", kMCed, basicInfo),
                        copied("chargedPartyInformation"),
                        copied("servingPartiesInformation"),
                        converted("contentServiceUsed", kMListCed, serviceList),
                        copied("operatorSpecInformation"),
                    });
}

const Table& addLocationService(OlderCallEvents& events, const Table& chargeInformationList) {
  const Table& usage =
      events.add("LocationServiceUsage",
                 {
                     copied("lCSQosRequested"),
                     copied("lCSQosDelivered"),
                     copied("chargingTimeStamp"),
                     converted("chargeInformationList", kMListCed, chargeInformationList),
                 });
  return events.add("LocationService", {
                                           copied("rapFileSequenceNumber"),
                                           copied("recEntityCode"),
                                           copied("callReference"),
                                           copied("trackingCustomerInformation"),
                                           copied("lCSSPInformation"),
                                           copied("trackedCustomerInformation"),
                                           converted("locationServiceUsage", kMCed, usage),
                                           copied("operatorSpecInformation"),
                                       });
}

// What 3.10 converts otherwise than the older form, both ways.
void changes10(OlderCallEvents& events) {
  const OlderCharges& charges = charges10(events.way());
  // 3.10 may list remote PDP addresses, which 3.11 has not.
  events.edit("GprsBasicCallInformation")
      .change("gprsDestination", converted("gprsDestination", kCed, charges["GprsDestination"]));
  // The GPRS locations of 3.10 and 3.11 hold the same items.
  events.edit("GprsCall").change("gprsLocationInformation", copied("gprsLocationInformation"));
  const Table& content = addContentTransaction(events, charges["ChargeInformationList"]);
  const Table& location = addLocationService(events, charges["ChargeInformationList"]);
  events.edit("CEDSplitFile")
      .append(event("contentTransaction", 7, &content))
      .append(event("locationService", 8, &location));
}

const OlderCallEvents& callEventsUp() {
  static const OlderCallEvents events{"10_11", Way::Up, charges10(Way::Up), changes10};
  return events;
}

const OlderCallEvents& callEventsDown() {
  static const OlderCallEvents events{"11_10", Way::Down, charges10(Way::Down), changes10};
  return events;
}

}  // namespace

const Table& convertCEDSplitFile_10_11 = callEventsUp().splitFile();
const Table& convertCEDSplitFile_11_10 = callEventsDown().splitFile();

}  // namespace qv::conv
