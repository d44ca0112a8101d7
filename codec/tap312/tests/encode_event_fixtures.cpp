// Call events of every kind as fixtures: one tree of values, written as the
// decoded XML and as the converter's XER (see encode_fixtures.hpp).
#include "encode_fixtures.hpp"

namespace qv::codec::enc::test {
namespace {

// Makes one charge entry; item, charge and tax vary, the rest is fixed. The name depends on where
// the entry stands: ChargeInformation inside a chargeInformationList, chargeInformation where it
// is a single member, as in sse and scu.
Node chargeInformation(const char* item, const char* charge, const char* tax,
                       const char* name = "ChargeInformation") {
  return group(
      name,
      {text("chargedItem", item), integer("exchangeRateCode", "1"),
       group("callTypeGroup", {integer("callTypeLevel1", "1"), integer("callTypeLevel2", "0"),
                               integer("callTypeLevel3", "0")}),
       list("chargeDetailList",
            {group("ChargeDetail", {text("chargeType", "00"), integer("charge", charge),
                                    integer("chargeableUnits", "60"), integer("chargedUnits", "60"),
                                    dateTime("chargeDetailTimeStamp", "20240101100000", "1")})}),
       list("taxInformation",
            {group("TaxInformation", {integer("taxCode", "1"), integer("taxValue", tax)})}),
       group("discountInformation", {integer("discountCode", "1"), integer("discount", "2")})});
}

// The two numbers cover both BCD cases. The imsi has 15 digits, which leaves half of its eighth
// octet over; the msisdn has 12 and fills six octets exactly.
Node simSubscriber() {
  return group("chargeableSubscriber",
               {group("simChargeableSubscriber",
                      {bcd("imsi", "262011234567890"), bcd("msisdn", "491721234567")})});
}

// The call reference holds a zero octet, so its length of 3 is given: built from the literal
// alone, the string would end after AB and lose 00 and C1.
Node location() {
  return group(
      "locationInformation",
      {group("networkLocation", {integer("recEntityCode", "1"),
                                 octets("callReference", std::string("\xAB\x00\xC1", 3)),
                                 integer("locationArea", "1234"), integer("cellId", "5678")}),
       group("homeLocationInformation",
             {text("homeBid", "HB1"), text("homeLocationDescription", "Home")}),
       group("geographicalLocation", {text("servingNetwork", "DEUD1"), text("servingBid", "SB"),
                                      text("servingLocationDescription", "Serving")})});
}

// The literal is split because a hex escape takes in every hex digit that follows it. Written in
// one piece, \x00cse would start with \x00c, a single octet 0C, and the c would be gone. The
// length of 5 counts 00, c, s, e and FF, and keeps the leading zero from ending the string.
Node camel() {
  return group("camelServiceUsed",
               {integer("camelServiceLevel", "1"), integer("camelServiceKey", "100"),
                integer("defaultCallHandling", "0"), integer("camelInvocationFee", "7"),
                group("threeGcamelDestination", {bcd("camelDestinationNumber", "4917")}),
                octets("cseInformation", std::string("\x00"
                                                     "cse\xFF",
                                                     5))});
}

}  // namespace

// The stamp sets the start of the call only. chargingTimeStamp and chargeDetailTimeStamp stay at
// 20240101100000 whatever is passed, so a test that moves the start does not move the charges with
// it.
Node moc(const char* stamp) {
  // The value of guaranteedBitRate goes through octets, which takes raw bytes: it is the character
  // 1, octet 31 in hex, not the number 1.
  return group(
      "mobileOriginatedCall",
      {group("basicCallInformation",
             {simSubscriber(), text("rapFileSequenceNumber", "00001"),
              group("destination", {bcd("calledNumber", "4179"), text("dialledDigits", "0179"),
                                    text("calledPlace", "Bonn")}),
              text("destinationNetwork", "DEUD2"), dateTime("callEventStartTimeStamp", stamp, "1"),
              integer("totalCallEventDuration", "60"), text("simToolkitIndicator", "1"),
              integer("causeForTerm", "0")}),
       location(), group("equipmentIdentifier", {bcd("imei", "35000011111111")}),
       list("basicServiceUsedList",
            {group("BasicServiceUsed",
                   {group("basicService", {group("serviceCode", {text("teleServiceCode", "11")}),
                                           integer("transparencyIndicator", "1"),
                                           integer("fnur", "2"), octets("guaranteedBitRate", "1")}),
                    dateTime("chargingTimeStamp", "20240101100000", "1"),
                    list("chargeInformationList", {chargeInformation("D", "150", "30")}),
                    text("hSCSDIndicator", "1")})}),
       text("supplServiceCode", "21"),
       group("thirdPartyInformation",
             {bcd("thirdPartyNumber", "491"), integer("clirIndicator", "1")}),
       camel(), list("operatorSpecInformation", {text("OperatorSpecInformation", "moc note")})});
}

// Takes the other alternative where moc has made a choice: esn instead of imei, bearerServiceCode
// instead of teleServiceCode. It also leaves out the location, CAMEL and operator notes, so a
// batch of moc and mtc has these members both present and absent.
Node mtc() {
  return group(
      "mobileTerminatedCall",
      {group("basicCallInformation", {simSubscriber(),
                                      group("callOriginator", {bcd("callingNumber", "4930123"),
                                                               integer("clirIndicator", "0"),
                                                               text("sMSOriginator", "Orig")}),
                                      text("originatingNetwork", "FRAF2"),
                                      dateTime("callEventStartTimeStamp", "20231231235959", "0"),
                                      integer("totalCallEventDuration", "5")}),
       group("equipmentIdentifier", {text("esn", "1234")}),
       list(
           "basicServiceUsedList",
           {group("BasicServiceUsed",
                  {group("basicService", {group("serviceCode", {text("bearerServiceCode", "30")})}),
                   list("chargeInformationList", {chargeInformation("A", "20", "0")})})})});
}

// The entries of basicServiceCodeList are bare alternatives, teleServiceCode and bearerServiceCode
// side by side. In the basicService of moc and mtc the same alternatives sit inside a serviceCode
// group, so the two shapes are not interchangeable.
Node sse() {
  return group(
      "supplServiceEvent",
      {simSubscriber(), location(),
       group("supplServiceUsed",
             {text("supplServiceCode", "21"), integer("supplServiceActionCode", "1"),
              text("ssParameters", "p"), dateTime("chargingTimeStamp", "20240102000000", "1"),
              chargeInformation("E", "5", "1", "chargeInformation"),
              list("basicServiceCodeList",
                   {text("teleServiceCode", "11"), text("bearerServiceCode", "20")})})});
}

// Uses gsmChargeableSubscriber, the alternative to the one simSubscriber builds, with short
// numbers: five digits and two. The two time stamps lie one second apart, so values swapped
// between them would show up in a comparison.
Node scu() {
  return group(
      "serviceCentreUsage",
      {group("basicInformation",
             {group("chargeableSubscriber", {group("gsmChargeableSubscriber",
                                                   {bcd("imsi", "26201"), bcd("msisdn", "49")})}),
              integer("chargedPartyStatus", "0"), text("nonChargedNumber", "12345")}),
       text("servingNetwork", "DEUD1"), integer("recEntityCode", "2"),
       chargeInformation("X", "3", "0", "chargeInformation"),
       group("scuChargeType", {integer("messageStatus", "1"), integer("priorityCode", "0"),
                               text("distanceChargeBandCode", "A"), integer("messageType", "1")}),
       group("scuTimeStamps", {dateTime("depositTimeStamp", "20240101090000", "1"),
                               dateTime("completionTimeStamp", "20240101090001", "1"),
                               text("chargingPoint", "D")})});
}

// The chargingId is 4294967295, the largest unsigned 32-bit number. It lies above the signed limit
// of 2147483647, so code that reads it into a signed 32-bit integer cannot hold it. Two
// RecEntityCode entries with different values make the order within recEntity visible.
Node gprs() {
  return group(
      "gprsCall",
      {group("gprsBasicCallInformation",
             {group("gprsChargeableSubscriber", {simSubscriber(), text("pdpAddress", "10.0.0.1"),
                                                 text("networkAccessIdentifier", "nai")}),
              group("gprsDestination", {text("accessPointNameNI", "internet"),
                                        text("accessPointNameOI", "mnc001.mcc262.gprs")}),
              dateTime("callEventStartTimeStamp", "20240101080000", "1"),
              integer("totalCallEventDuration", "3600"), text("partialTypeIndicator", "F"),
              integer("chargingId", "4294967295")}),
       group("gprsLocationInformation",
             {group("gprsNetworkLocation", {list("recEntity", {integer("RecEntityCode", "1"),
                                                               integer("RecEntityCode", "2")}),
                                            integer("locationArea", "7")})}),
       group("gprsServiceUsed",
             {integer("dataVolumeIncoming", "1000000"), integer("dataVolumeOutgoing", "2000"),
              list("chargeInformationList", {chargeInformation("D", "40", "8")})}),
       camel()});
}

// Nests lists within list entries: contentServiceUsed holds ContentServiceUsed, which holds a
// chargeInformationList whose entry has its own chargeDetailList. List and entry names may differ
// by the first letter alone, and names are matched by case, so a changed capital names another
// element. Next to the list stands advisedChargeInformation, a single group with its own members
// rather than a chargeInformation tree.
Node content() {
  return group(
      "contentTransaction",
      {group("contentTransactionBasicInfo",
             {dateTime("orderPlacedTimeStamp", "20240101070000", "1"),
              integer("transactionStatus", "0")}),
       group("chargedPartyInformation",
             {list("chargedPartyIdList",
                   {group("ChargedPartyIdentification", {integer("chargedPartyIdType", "1"),
                                                         text("chargedPartyIdentifier", "4917")})}),
              group("chargedPartyEquipment",
                    {integer("equipmentIdType", "1"), text("equipmentId", "E")})}),
       group("servingPartiesInformation",
             {text("contentProviderName", "CP"),
              list("networkList", {group("Network", {integer("networkIdType", "1"),
                                                     text("networkIdentifier", "N1")})})}),
       list("contentServiceUsed",
            {group("ContentServiceUsed",
                   {integer("contentTransactionCode", "1"), integer("contentTransactionType", "2"),
                    text("transactionShortDescription", "ring tone"),
                    integer("chargeRefundIndicator", "1"),
                    list("chargeInformationList", {chargeInformation("D", "11", "2")}),
                    group("advisedChargeInformation",
                          {text("advisedChargeCurrency", "EUR"), integer("advisedCharge", "99"),
                           integer("commission", "4")})})})});
}

// The call reference is the single octet FF. With no zero octet in it the plain literal is enough,
// unlike in location(). The name lCSRequestTimestamp has a small s where most other stamps here
// end in TimeStamp; the spelling has to stay as it is.
Node locationService() {
  return group(
      "locationService",
      {integer("recEntityCode", "1"), octets("callReference", "\xFF"),
       group("trackingCustomerInformation",
             {list("trackingCustomerIdList",
                   {group("TrackingCustomerIdentification",
                          {integer("customerIdType", "1"), text("customerIdentifier", "C")})})}),
       group("locationServiceUsage",
             {group("lCSQosRequested", {dateTime("lCSRequestTimestamp", "20240101060000", "1"),
                                        integer("horizontalAccuracyRequested", "100")}),
              group("lCSQosDelivered", {integer("lCSTransactionStatus", "0")}),
              list("chargeInformationList", {chargeInformation("L", "6", "0")})})});
}

// Builds its ChargeDetail by hand with a type and a charge only, where chargeInformation() also
// sets units and a time stamp. That covers a charge detail whose other members are absent.
Node mobileSession() {
  return group(
      "mobileSession",
      {integer("mobileSessionService", "1"),
       group("chargedParty", {bcd("imsi", "262011234567890"), text("publicUserId", "sip:a@b")}),
       list("recEntityCodeList", {integer("RecEntityCode", "1")}),
       dateTime("serviceStartTimestamp", "20240101050000", "1"),
       group("nonChargedParty", {bcd("nonChargedPartyNumber", "31664579445")}),
       list("sessionChargeInfoList",
            {group("SessionChargeInformation",
                   {text("chargedItem", "D"),
                    list("chargeDetailList", {group("ChargeDetail", {text("chargeType", "00"),
                                                                     integer("charge", "9")})})})}),
       list("operatorSpecInformation", {text("OperatorSpecInformation", "ms")})});
}

// The charge stands directly in the event, without a charge information group around it. The list
// is called taxInformationList here but taxInformation in chargeInformation(), while the entry is
// TaxInformation in both; this one has a value and no taxCode.
Node messagingEvent() {
  return group(
      "messagingEvent",
      {integer("messagingEventService", "2"), group("chargedParty", {bcd("msisdn", "12345")}),
       text("eventReference", "ref"),
       list("networkElementList",
            {group("NetworkElement", {integer("elementType", "1"), text("elementId", "el")})}),
       dateTime("serviceStartTimestamp", "20240103000000", "1"), integer("charge", "500"),
       list("taxInformationList", {group("TaxInformation", {integer("taxValue", "3")})})});
}

// Wraps the events in a transferBatch below DataInterChange. They keep the order given, which
// callers may count on when they pick an event by its index in the list.
Node batchOf(std::vector<Node> events, std::vector<Node> audit) {
  // The events pass "0" or "1" as the last argument of dateTime, the two offset codes listed here.
  // An event with another code would need another entry.
  Node network = group(
      "networkInfo",
      {list("utcTimeOffsetInfo", {group("UtcTimeOffsetInfo", {integer("utcTimeOffsetCode", "0"),
                                                              text("utcTimeOffset", "+0000")}),
                                  group("UtcTimeOffsetInfo", {integer("utcTimeOffsetCode", "1"),
                                                              text("utcTimeOffset", "+0100")})})});
  // The batch has no accountingInfo, so the tax, discount and exchange rate codes in the events
  // have no table here to be looked up in. The blocks stand in a fixed order: network, events,
  // audit.
  std::vector<Node> blocks = {network, group("callEventDetails", std::move(events))};
  // An empty audit leaves the block out altogether, whereas an empty list of events still gives a
  // callEventDetails element without children.
  if (!audit.empty()) blocks.push_back(group("auditControlInfo", std::move(audit)));
  return group("DataInterChange", {group("transferBatch", blocks)});
}

// Pairs a short label with one event of each kind; a test looping over the result covers a new
// kind only once it is added here. The events start at different times, from 20231231235959 for
// mtc to 20240103000000 for messagingEvent, and not in the order of the list.
std::vector<std::pair<const char*, Node>> everyEventKind() {
  return {
      {"MOC", moc("20240101100000")},
      {"MTC", mtc()},
      {"SSE", sse()},
      {"SCU", scu()},
      {"GPRS", gprs()},
      {"CONT", content()},
      {"LOCS", locationService()},
      {"MSESS", mobileSession()},
      {"MSG", messagingEvent()},
  };
}

// Leaves the audit to the default argument declared with batchOf.
Node batchWithEvents(std::vector<Node> events) { return batchOf(std::move(events)); }

}  // namespace qv::codec::enc::test
