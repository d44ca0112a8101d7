/*
 * Builds whole billing files and their events as XER text, in the shape a given release writes
 * them, by nesting element strings from the inside out. Setup calls record how the release differs
 * from 3.10: part() swaps a named fragment while the text is being built, whereas rename(),
 * without() and unnest() are applied by renamed() to a finished document. The rich batch and two
 * of the return files pass through renamed(); notification(), acknowledgement() and callReturns()
 * hand back their text as built. Codes and sequence numbers are literals repeated across the
 * builders, so an event and the table it refers to have to be changed together.
 */
#include "codec/testkit/release_form.hpp"

#include "codec/testkit/xer.hpp"

// The parts a release may write otherwise than 3.10 does (3.10's, unless
// named here):
//   typeOfNumber, numberingPlan  written before a number ("": none)
//   taxInformation               a charge's tax information
//   camelDestination             the content of a CAMEL service's 3G destination
//   serviceRates                 a basic service's rates after its transparency indicator
//   hscsdRates                   the rates before an HSCSD service's channels
//   dialledDigits                what follows a called number
//   scuSubscriber, vasSubscriber the subscribers of those events
//   remotePdpAddresses           a GPRS destination's remote addresses
//   umtsQos                      a UMTS quality of service's items
//   gmlcEntity                   the GMLC recording entity ("": none)
//   contentTransaction, locationService  whole events ("": none)
//   notificationNotes            what follows a notification's version numbers
//   chargeCallType               what follows a returned charge's charged item
//   returnedVasSubscriber, returnedGprsSubscriber  subscribers of returned events
//   notes                        the operator's notes of a block or an event
//   callReference                a network location's call reference
//   callTypeGroup                what follows a charge's exchange rate code
//   gprsSubscriber               a GPRS call's chargeable subscriber
//   umtsUsage                    a GPRS call's usage with a UMTS quality of service
//   gprsCamel                    a GPRS call's CAMEL service

namespace qv::codec::testkit {

// Renames add up and run in the order they were given, each over the whole text, so a later one
// sees the result of an earlier one: a to b followed by b to c turns a into c. Swapping two names
// therefore needs a third, temporary name.
ReleaseForm& ReleaseForm::rename(const std::string& from, const std::string& to) {
  renames_.emplace_back(from, to);
  return *this;
}

// Drops the element by name wherever it stands in the document, not in one parent only. Names are
// matched with their case, so leaving out recEntityCode keeps the RecEntityCode items of a GPRS
// location.
ReleaseForm& ReleaseForm::without(const std::string& element) {
  withouts_.push_back(element);
  return *this;
}

// Folds an outer element and the inner one it wraps into a single element called `as`. The outer
// element must hold exactly one inner and nothing beside it, because renamed() matches the two
// opening tags and the two closing tags as adjacent pairs.
ReleaseForm& ReleaseForm::unnest(const std::string& outer, const std::string& inner,
                                 const std::string& as) {
  unnests_.push_back({outer, inner, as});
  return *this;
}

// Unlike renames, parts don't add up: a second call with the same name replaces the first text. An
// empty text is a real entry that writes nothing, which is different from not setting the part at
// all. The text is inserted raw, so it must be well-formed XER, and in documents that go through
// renamed() its tags are subject to the renames too.
ReleaseForm& ReleaseForm::part(const std::string& name, const std::string& xer) {
  parts_[name] = xer;
  return *this;
}

// The year is put straight in front of month, day and time digits, so it has to be four digits:
// 2004 makes a stamp of 20040701100000. It reaches short and long time stamps alike.
ReleaseForm& ReleaseForm::year(const std::string& year) {
  year_ = year;
  return *this;
}

// Each pair is a file sequence number and the finished XER of the event returned from that file.
// returnBatch() writes them in this order; a second call replaces the list instead of adding to
// it.
ReleaseForm& ReleaseForm::returned(std::vector<std::pair<std::string, std::string>> severeReturns) {
  severeReturns_ = std::move(severeReturns);
  return *this;
}

namespace {

// Replaces each occurrence of `from`, going left to right. The search resumes behind the inserted
// text, so a `to` that contains `from` isn't replaced again and the loop ends. `from` must not be
// empty; renamed() passes complete tags.
void replaceAll(std::string& xer, const std::string& from, const std::string& to) {
  for (size_t at = xer.find(from); at != std::string::npos; at = xer.find(from, at + to.size()))
    xer.replace(at, from.size(), to);
}

}  // namespace

// Runs removals first, then unnesting, then renames. Elements given to without() and unnest() are
// thus looked up under the names the builders and parts wrote, while the `as` name of an unnest
// can still be changed by a rename. The matching is purely textual and expects tags with no
// attributes or spaces in them.
std::string ReleaseForm::renamed(std::string xer) const {
  for (const std::string& element : withouts_) {
    const std::string open = "<" + element + ">", close = "</" + element + ">";
    // `at` isn't advanced after an erase, because the text behind the element has moved up to that
    // position and may begin with the next one to remove.
    for (size_t at = xer.find(open); at != std::string::npos; at = xer.find(open, at)) {
      // The first closing tag after the opening one ends the element, so an element that contains
      // another of its own name can't be removed this way. Without a closing tag the loop stops
      // and leaves the rest as it is, which also keeps it from finding the same opening tag
      // forever.
      const size_t end = xer.find(close, at);
      if (end == std::string::npos) break;
      xer.erase(at, end + close.size() - at);
    }
  }
  for (const Unnest& u : unnests_) {
    // With outer a, inner b and `as` c, the text <a><b>1</b></a> becomes <c>1</c>. An inner
    // element standing elsewhere, without the outer tag right next to it, is left alone.
    replaceAll(xer, "<" + u.outer + "><" + u.inner + ">", "<" + u.as + ">");
    replaceAll(xer, "</" + u.inner + "></" + u.outer + ">", "</" + u.as + ">");
  }
  for (const auto& [from, to] : renames_) {
    // Opening and closing tags are replaced in two passes. Matching the brackets along with the
    // name keeps a rename of imei away from imeiOrEsn, and keeps it away from element content that
    // happens to spell the same word.
    for (const auto& [open, close] : {std::pair{"<", ">"}, std::pair{"</", ">"}}) {
      const std::string tag = open + from + close, with = open + to + close;
      for (size_t at = xer.find(tag); at != std::string::npos; at = xer.find(tag, at + with.size()))
        xer.replace(at, tag.size(), with);
    }
  }
  return xer;
}

// Looks the part up and falls back to the 3.10 text. The fallback is an argument, so it is built
// even when a part replaces it; nested parts inside a replaced fallback are then looked up to no
// effect.
std::string ReleaseForm::partOr(const std::string& name, const std::string& xer310) const {
  const auto found = parts_.find(name);
  return found == parts_.end() ? xer310 : found->second;
}

// ---- pieces ---------------------------------------------------------------------------

std::string ReleaseForm::stamp(const std::string& name) const {
  // Short time stamps share one fixed moment, 1 July at 10:00:00 of the set year. The audit block
  // of richBatch() repeats these digits as its earliest and latest call time, so a change here has
  // to be made there as well.
  return dateTime(name, year_ + "0701100000", 0);
}
std::string ReleaseForm::dt(const char* name) const { return stamp(name); }

// Takes ten digits, month to second, and completes them with the year: 0705010000 is 5 July,
// 01:00:00. The offset is written out in the stamp itself as +0100.
std::string ReleaseForm::dateTimeLong(const std::string& name,
                                      const std::string& monthDayTime) const {
  // The namespace has to be named: inside the class, the two-argument member hides the free
  // function of the same name.
  return testkit::dateTimeLong(name, year_ + monthDayTime, "+0100");
}

// One part serves the notes of the batch control block, the audit block and the rich events, so
// setting it to an empty text removes them from all of these at once. notification() writes its
// notes through a part of its own.
std::string ReleaseForm::notes() const {
  return partOr("notes", el("operatorSpecInformation", text("OperatorSpecInformation", "note")));
}

// Wraps a single error in the list element. The codes passed in are plain numbers; in
// returnBatch() they differ from block to block, so a decoded error can be traced back to the
// block it was written in.
std::string ReleaseForm::errorDetail(long code) const {
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}

// The smallest network block used here: one UTC offset and no recording entities. returnBatch()
// quotes it as the faulty block, and its code 0 and offset +0200 match the entry in the network
// block of richBatch().
std::string ReleaseForm::utcOffsetNetwork() const {
  return el("networkInfo",
            el("utcTimeOffsetInfo", el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) +
                                                                text("utcTimeOffset", "+0200"))));
}

// `event` must be the finished XER of one event, since it goes unchanged into callEventDetail.
// Each severe return carries exactly one error, with code 30.
std::string ReleaseForm::severeReturn(const std::string& sequence, const std::string& event) const {
  return el("severeReturn",
            text("fileSequenceNumber", sequence) + el("callEventDetail", event) + errorDetail(30));
}

// Sender and recipient are the reverse of those in richBatch(), as a return travels back to the
// operator that sent the batch. The three decimal places and the SDR currency agree with the
// accounting block there, so a returned charge of 100 reads as 0.100 SDR.
std::string ReleaseForm::rapControl() const {
  return el("rapBatchControlInfoRap", text("sender", "FRAF1") + text("recipient", "DEUD1") +
                                          text("rapFileSequenceNumber", "00001") +
                                          dateTimeLong("rapFileCreationTimeStamp", "0705010000") +
                                          dateTimeLong("rapFileAvailableTimeStamp", "0705010000") +
                                          num("rapSpecificationVersionNumber", 1) +
                                          num("rapReleaseVersionNumber", 4) +
                                          num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
}

// Both totals are written just as the caller gives them. Nothing here adds up the returns or
// compares them with the totals, so a file whose audit block disagrees with its content can be
// built too.
std::string ReleaseForm::rapAudit(long value, long count) const {
  return el("rapAuditControlInfo",
            num("totalSevereReturnValue", value) + num("returnDetailsCount", count));
}

// A complete ChargeInformation list item with one charge detail, so `charge` is the whole amount
// of the item. The chargeCallType part comes right after the charged item and is empty unless set.
// Events that hold a bare chargeInformation element don't use this helper, as they have no list
// item to wrap.
std::string ReleaseForm::chargeInformation(const std::string& item, long charge) const {
  return el("ChargeInformation",
            text("chargedItem", item) + partOr("chargeCallType", "") +
                el("chargeDetailList",
                   el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                          text("dayCategory", "I") + text("timeBand", "P"))));
}

// The octets are given as hex text inside a plain element. sim() and gsm() write the same
// subscriber out again, so a different one means changing all three.
std::string ReleaseForm::imsi() const { return el("imsi", "26 20 11 23 45 67 89 F0"); }

// A small call with one basic service and one charge, so the value of the event is exactly
// `charge`. callReturns() builds its severe returns from it.
std::string ReleaseForm::mocOf(long charge) const {
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 60)) +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          el("chargeInformationList", chargeInformation("D", charge)))));
}

// The subscriber is a gsmChargeableSubscriber by default, and the returnedVasSubscriber part
// replaces the whole chargeableSubscriber element, not just its content. The chargeInformation is
// written by hand because it stands alone here, without the list and item elements of
// chargeInformation().
std::string ReleaseForm::vasEventOf(long charge) const {
  return el(
      "valueAddedService",
      partOr("returnedVasSubscriber",
             el("chargeableSubscriber", el("gsmChargeableSubscriber", imsi()))) +
          el("valueAddedServiceUsed",
             num("vasCode", 1) + stamp("chargingTimeStamp") +
                 el("chargeInformation",
                    text("chargedItem", "E") +
                        el("chargeDetailList",
                           el("ChargeDetail", text("chargeType", "00") + num("charge", charge))))));
}

std::string ReleaseForm::gprsOf(long charge) const { return gprsCall(charge, ""); }

// The same call as gprsOf() with a location that names two recording entities, codes 1 and 2. The
// event itself carries only the codes; what they stand for has to come from a network block
// elsewhere in the test.
std::string ReleaseForm::gprsLocatedOf(long charge) const {
  return gprsCall(charge, el("gprsLocationInformation",
                             el("gprsNetworkLocation",
                                el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                                    num("locationArea", 1))));
}

// Common body of gprsOf() and gprsLocatedOf(). `location` is a finished element or an empty text
// and is placed between the basic information and the service used, so the order of the other
// elements stays the same either way.
std::string ReleaseForm::gprsCall(long charge, const std::string& location) const {
  return el(
      "gprsCall",
      el("gprsBasicCallInformation",
         partOr("returnedGprsSubscriber",
                el("gprsChargeableSubscriber",
                   el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                       num("pdpType", 1))) +
             stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 600)) +
          location +
          el("gprsServiceUsed", stamp("chargingTimeStamp") +
                                    el("chargeInformationList", chargeInformation("X", charge))));
}

// Charged once, under item E, and followed by two basic service codes, one for a teleservice and
// one for a bearer service. The chargeCallType part is looked up here as well, so a release that
// sets it gets it in this event as in those that use chargeInformation().
std::string ReleaseForm::supplServiceEventOf(long charge) const {
  return el(
      "supplServiceEvent",
      el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
          el("supplServiceUsed",
             text("supplServiceCode", "21") + stamp("chargingTimeStamp") +
                 el("chargeInformation",
                    text("chargedItem", "E") + partOr("chargeCallType", "") +
                        el("chargeDetailList",
                           el("ChargeDetail", text("chargeType", "00") + num("charge", charge)))) +
                 el("basicServiceCodeList",
                    text("teleServiceCode", "11") + text("bearerServiceCode", "21"))));
}

// No subscriber and no notes: it holds only a recording entity code, a time and one charge. The
// fuller event of the rich batch comes from locationService310().
std::string ReleaseForm::locationServiceOf(long charge) const {
  return el("locationService",
            num("recEntityCode", 1) +
                el("locationServiceUsage",
                   stamp("chargingTimeStamp") +
                       el("chargeInformationList", chargeInformation("D", charge))));
}

// Two amounts are present. `charge` is the one the caller controls, while the advised charge is
// fixed at 250 EUR and sits outside the charge list, so it isn't part of the value the caller
// passes.
std::string ReleaseForm::contentOf(long charge) const {
  return el("contentTransaction",
            el("contentTransactionBasicInfo",
               stamp("orderPlacementTimeStamp") + num("transactionStatus", 0)) +
                el("contentServiceUsed",
                   num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                       el("chargeInformationList", chargeInformation("F", charge)) +
                       el("advisedChargeInformation",
                          text("advisedChargeCurrency", "EUR") + num("advisedCharge", 250))));
}

// ---- the rich batch ------------------------------------------------------------------

std::string ReleaseForm::charge(const char* item) const {
  // Returns only the content, since the element around it differs: ChargeInformation in a list,
  // chargeInformation or camelChargeInformation on its own. The two details come to 120 + 20 =
  // 140, and the tax is stated on the 120 of type 00. The exchange rate, tax and discount codes
  // are all 1 and refer to the entries in the accounting block of richBatch().
  return text("chargedItem", item) + num("exchangeRateCode", 1) +
         partOr(
             "callTypeGroup",
             el("callTypeGroup", num("callTypeLevel1", 1) + num("callTypeLevel2", 0) +
                                     num("callTypeLevel3", 0) + text("calledCountryCode", "49"))) +
         el("chargeDetailList",
            el("ChargeDetail", text("chargeType", "00") + num("charge", 120) +
                                   num("chargeableUnits", 60) + num("chargedUnits", 60) +
                                   dt("chargeDetailTimeStamp") + text("dayCategory", "I") +
                                   text("dayCategorySubtype", "A") + text("timeBand", "P") +
                                   text("timeBandSubtype", "B") + num("multiRateIndicator", 1)) +
                el("ChargeDetail", text("chargeType", "01") + num("charge", 20))) +
         partOr("taxInformation",
                el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 19) +
                                                              text("chargeType", "00") +
                                                              num("taxableAmount", 120)))) +
         el("discountInformation", num("discountCode", 1) + num("discount", 5));
}

// For the places where charges form a list; it writes a list of one item, with the same content
// the single-charge elements get from charge().
std::string ReleaseForm::chargeList(const char* item) const {
  return el("chargeInformationList", el("ChargeInformation", charge(item)));
}

// Shared by both calls and the supplementary service event. Recording entity code 1 is the first
// entry of the table richBatch() numbers, and that entry can't move because nothing before it is
// optional. The callReference part removes or replaces just that one element.
std::string ReleaseForm::location() const {
  return el(
      "locationInformation",
      el("networkLocation", num("recEntityCode", 1) +
                                partOr("callReference", text("callReference", "ref1")) +
                                num("locationArea", 1001) + num("cellId", 77)) +
          el("homeLocationInformation",
             text("homeBid", "12345") + text("homeLocationDescription", "home")) +
          el("geographicalLocation", text("servingNetwork", "DEUD1") + text("servingBid", "54321") +
                                         text("servingLocationDescription", "there") +
                                         num("longitude", 13) + num("latitude", 52)));
}

namespace {

std::string sim() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               el("imsi", "26 20 11 23 45 67 89 F0") + el("msisdn", "49 17 12 34 56 7F")));
}

// Same identities as sim(), under the other alternative of the subscriber. The GSM form is what
// service centre usage and value added service events get when no part is set for them.
std::string gsm() {
  return el("chargeableSubscriber",
            el("gsmChargeableSubscriber",
               el("imsi", "26 20 11 23 45 67 89 F0") + el("msisdn", "49 17 12 34 56 7F")));
}

// The flag picks which of the two alternatives is written, the IMEI or the ESN. Only the
// terminated call asks for the ESN, so a batch holds both forms.
std::string equipment(bool imei) {
  return el("equipmentInformation",
            num("mobileStationClassMark", 2) +
                el("imeiOrEsn", imei ? el("imei", "35 12 34 56 78 90 12 34") : text("esn", "123")));
}

// Content without an outer element, because the same values are written once under gsmQoSRequested
// and once under gsmQoSUsed.
std::string gsmQos() {
  return num("delay", 1) + num("meanThroughput", 2) + num("peakThroughput", 3) +
         num("precedence", 1) + num("reliability", 2);
}

}  // namespace

std::string ReleaseForm::camel() const {
  // typeOfNumber and numberingPlan are also looked up for the destination of the originated call,
  // and typeOfNumber for third-party and calling numbers too. Setting either one changes all of
  // its places together. The camelDestination part replaces only what is inside
  // threeGcamelDestination; the element itself stays.
  return el(
      "camelServiceUsed",
      partOr("typeOfNumber", "") + partOr("numberingPlan", "") +
          el("camelServerAddress", "49 17 20 00") + num("camelServiceLevel", 1) +
          num("camelServiceKey", 7) + num("defaultCallHandling", 0) +
          el("camelCallReference",
             el("mscAddress", "49 17 20 01") + text("callReferenceNumber", "1234")) +
          el("camelChargeInformation", charge("D")) + num("camelInitiatedCFIndicator", 1) +
          el("camelModificationList", num("CamelModification", 1) + num("CamelModification", 2)) +
          el("threeGcamelDestination",
             partOr("camelDestination",
                    el("gprsDestination", text("accessPointNameNI", "internet") +
                                              text("accessPointNameOI", "mnc") +
                                              el("remotePdpAddressList",
                                                 text("PacketDataProtocolAddress", "10.0.0.1"))))) +
          el("cseInformation", "01 02 03"));
}

std::string ReleaseForm::services(bool mo) const {
  // Everything after the location and equipment of a call: basic, supplementary, CAMEL and value
  // added services, and lastly the notes. It closes the event, so callers append it last and must
  // not add notes again. `mo` changes a single element, the dual service code, which is a
  // teleservice for the originated call and a bearer service for the terminated one.
  return el("basicServiceUsedList",
            el("BasicServiceUsed",
               el("basicService",
                  el("serviceCode", text("bearerServiceCode", "21")) +
                      num("radioChannelRequested", 1) + num("radioChannelUsed", 1) +
                      num("speechVersionRequested", 1) + num("speechVersionUsed", 1) +
                      num("transparencyIndicator", 0) +
                      partOr("serviceRates", num("fnur", 3) + num("aiurRequested", 2) +
                                                 num("userProtocolIndicator", 1))) +
                   dt("chargingTimeStamp") + chargeList("D") + num("dataVolumeReference", 9) +
                   el("hSCSDInformation",
                      el("basicHSCSDParameters",
                         partOr("hscsdRates", "") + num("maxNumberOfChannels", 2) +
                             el("channelCodingAcceptableList",
                                num("ChannelCoding", 1) + num("ChannelCoding", 2)) +
                             num("channelCodingUsed", 1) + num("numberOfChannelsUsed", 2)) +
                          el("hSCSDParameterModificationList",
                             el("HSCSDParameterModification",
                                num("aiur", 1) + num("maxNumberOfChannels", 2) +
                                    num("channelCodingUsed", 1) + num("numberOfChannelsUsed", 1) +
                                    num("initiatingParty", 0) + dt("modificationTimestamp")))))) +
         el("supplServiceUsedList",
            el("SupplServiceUsed",
               text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                   text("ssParameters", "p") +
                   el("thirdPartyInformation",
                      partOr("typeOfNumber", "") + el("thirdPartyNumber", "49 30 12 34") +
                          num("clirIndicator", 1)) +
                   dt("chargingTimeStamp") + el("chargeInformation", charge("E")) +
                   el("basicServiceCodeList",
                      text("teleServiceCode", "11") + text("bearerServiceCode", "21")))) +
         camel() +
         el("valueAddedServiceUsedList",
            el("ValueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp") +
                                            el("chargeInformation", charge("V")))) +
         el("dualServiceRequested",
            text(mo ? "dualTeleServiceCode" : "dualBearerServiceCode", "12")) +
         notes();
}

// Returns the events before any rename, removal or unnesting; richBatch() applies those to the
// whole file. The order is fixed, with the two optional events at the end. By default there are 8
// events, and 6 when both optional ones are set to an empty text.
std::vector<std::string> ReleaseForm::richEvents() const {
  const std::string moc =
      el("mobileOriginatedCall",
         el("basicCallInformation",
            text("fraudMonitorIndicator", "1") + sim() + text("rapFileSequenceNumber", "00001") +
                num("networkType", 1) +
                el("destination", partOr("typeOfNumber", "") + partOr("numberingPlan", "") +
                                      el("calledNumber", "49 30 12 34 56") +
                                      partOr("dialledDigits", text("dialledDigits", "030123456")) +
                                      text("calledPlace", "B") + text("calledRegion", "BE") +
                                      num("calledNumAnalysisCode", 1)) +
                text("destinationNetwork", "DEUD2") + dt("callEventStartTimeStamp") +
                num("totalCallEventDuration", 60) + text("simToolkitIndicator", "1") +
                num("causeForTerm", 0)) +
             location() + equipment(true) + services(true));
  // Takes the alternatives the originated call leaves out: a MIN and MDN subscriber, a calling
  // number in place of a destination, and an ESN.
  const std::string mtc = el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         text("fraudMonitorIndicator", "1") +
             el("chargeableSubscriber",
                el("minChargeableSubscriber", text("min", "1234567890") + text("mdn", "555"))) +
             text("rapFileSequenceNumber", "00001") + num("networkType", 2) +
             el("callOriginator", partOr("typeOfNumber", "") + el("callingNumber", "49 89 12 34") +
                                      num("clirIndicator", 0)) +
             text("originatingNetwork", "DEUD3") + dt("callEventStartTimeStamp") +
             num("totalCallEventDuration", 30) + text("simToolkitIndicator", "0") +
             num("causeForTerm", 1)) +
          location() + equipment(false) + services(false));
  const std::string sse =
      el("supplServiceEvent",
         text("fraudMonitorIndicator", "1") + sim() + text("rapFileSequenceNumber", "00001") +
             num("networkType", 1) + location() + equipment(true) +
             el("supplServiceUsed", text("supplServiceCode", "21") +
                                        num("supplServiceActionCode", 1) + dt("chargingTimeStamp") +
                                        el("chargeInformation", charge("E"))) +
             text("simToolkitIndicator", "1") + notes());
  // Message description code 1 and called number analysis code 1 point to tables that richBatch()
  // writes. The scuSubscriber part replaces the complete chargeableSubscriber element, so its text
  // has to bring that element along.
  const std::string scu = el(
      "serviceCentreUsage",
      text("fraudMonitorIndicator", "1") +
          el("basicInformation", partOr("scuSubscriber", gsm()) + num("chargedPartyStatus", 0) +
                                     el("nonChargedParty", el("nonChargedNumber", "49 12 34") +
                                                               num("calledNumAnalysisCode", 1)) +
                                     num("clirIndicator", 0) + text("originatingNetwork", "DEUD1") +
                                     text("destinationNetwork", "DEUD2")) +
          text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
          text("servingNetwork", "DEUD1") + num("recEntityCode", 1) +
          el("chargeInformation", charge("E")) +
          el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                  text("distanceChargeBandCode", "A") + num("messageType", 0) +
                                  num("messageDescriptionCode", 1)) +
          el("scuTimeStamps",
             dt("depositTimeStamp") + dt("completionTimeStamp") + text("chargingPoint", "D")) +
          notes());
  // Its subscriber is chosen by vasSubscriber, separately from the scuSubscriber part, even though
  // both fall back to gsm().
  const std::string vas =
      el("valueAddedService",
         text("fraudMonitorIndicator", "1") + partOr("vasSubscriber", gsm()) +
             text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
             text("servingNetwork", "DEUD1") +
             el("valueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp") +
                                             el("chargeInformation", charge("V"))) +
             notes());
  // Kept apart because the requested and the used quality of service get the same items. If the
  // umtsUsage part is set, the whole second usage is replaced and this text isn't written at all.
  const std::string umtsQos = partOr(
      "umtsQos", num("trafficClass", 1) + el("maxBitRateUplink", "0A") +
                     el("maxBitRateDownlink", "0B") + el("qoSGuaranteedBitRateDownlink", "0C") +
                     el("qoSGuaranteedBitRateUplink", "0D") + num("allocRetenPriority", 1));
  // Holds two usages, the first with a GSM quality of service and the second with a UMTS one; only
  // the first has data volumes. An empty umtsUsage leaves the list with the GSM usage alone, and
  // an empty gprsCamel drops the CAMEL service here while the two calls keep theirs.
  const std::string gprs = el(
      "gprsCall",
      num("typeOfControllingNode", 1) +
          el("gprsBasicCallInformation",
             text("fraudMonitorIndicator", "1") +
                 partOr("gprsSubscriber",
                        el("gprsChargeableSubscriber",
                           sim() + num("pdpType", 1) + text("pdpAddress", "10.1.1.7") +
                               el("chargingCharacteristics", "01 00"))) +
                 text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
                 el("gprsDestination",
                    text("accessPointNameNI", "internet") + text("accessPointNameOI", "mnc") +
                        el("remotePdpAddressList",
                           partOr("remotePdpAddresses",
                                  text("PacketDataProtocolAddress", "10.2.2.2")))) +
                 dt("callEventStartTimeStamp") + num("totalCallEventDuration", 600) +
                 num("causeForTerm", 0) + text("partialTypeIndicator", "F") +
                 dt("pDPContextStartTimestamp") + num("networkInitPDPContext", 0) +
                 num("chargingId", 42)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation",
                el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                    num("locationArea", 1) + num("cellId", 2)) +
                 el("homeLocationInformation",
                    text("homeBid", "12345") + text("homeLocationDescription", "home")) +
                 el("geographicalLocation", text("servingNetwork", "DEUD1"))) +
          equipment(true) +
          el("gprsServiceUsed",
             el("gprsServiceUsageList",
                el("GprsServiceUsage", dt("gprsUsageTimeStamp") +
                                           el("qosRequested", el("gsmQoSRequested", gsmQos())) +
                                           el("qosUsed", el("gsmQoSUsed", gsmQos())) +
                                           num("dataVolumeIncoming", 100) +
                                           num("dataVolumeOutgoing", 50)) +
                    partOr("umtsUsage", el("GprsServiceUsage",
                                           dt("gprsUsageTimeStamp") +
                                               el("qosRequested", el("umtsQoSRequested", umtsQos)) +
                                               el("qosUsed", el("umtsQoSUsed", umtsQos))))) +
                 dt("chargingTimeStamp") + chargeList("X")) +
          partOr("gprsCamel", camel()) +
          el("valueAddedServiceUsedList",
             el("ValueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp"))) +
          notes());
  std::vector<std::string> events = {moc, mtc, sse, scu, vas, gprs};
  // These two are whole events that a release may not have. An empty text has to be skipped, not
  // stored, because richBatch() writes the size of this list as the number of events.
  for (const std::string& kind : {partOr("contentTransaction", content310()),
                                  partOr("locationService", locationService310())})
    if (!kind.empty()) events.push_back(kind);
  return events;
}

std::string ReleaseForm::content310() const {
  // Carries a refund indicator of 1, an advised charge of 250 and a commission of 10. The audit
  // block of richBatch() repeats the 250 and the 10 as refund totals, so these figures have to be
  // changed in both places.
  return el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         text("fraudMonitorIndicator", "1") + text("rapFileSequenceNumber", "00001") +
             dt("orderPlacedTimeStamp") + dt("requestedDeliveryTimeStamp") +
             dt("actualDeliveryTimeStamp") + num("totalTransactionDuration", 5) +
             num("transactionStatus", 0)) +
          el("chargedPartyInformation",
             el("chargedPartyIdList",
                el("ChargedPartyIdentification",
                   num("chargedPartyIdType", 1) + text("chargedPartyIdentifier", "262011234"))) +
                 el("chargedPartyHomeIdList",
                    el("ChargedPartyHomeIdentification",
                       num("homeIdType", 1) + text("homeIdentifier", "home"))) +
                 el("chargedPartyLocationList",
                    el("ChargedPartyLocation",
                       num("locationIdType", 1) + text("locationIdentifier", "loc"))) +
                 el("chargedPartyEquipment",
                    num("equipmentIdType", 1) + text("equipmentId", "eq"))) +
          el("servingPartiesInformation",
             text("contentProviderName", "Provider") +
                 el("contentProviderIdList",
                    el("ContentProvider", num("contentProviderIdType", 1) +
                                              text("contentProviderIdentifier", "cp1"))) +
                 el("internetServiceProviderIdList",
                    el("InternetServiceProvider",
                       num("ispIdType", 1) + text("ispIdentifier", "isp"))) +
                 el("networkList",
                    el("Network", num("networkIdType", 1) + text("networkIdentifier", "net")))) +
          el("contentServiceUsed",
             el("ContentServiceUsed",
                num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                    num("objectType", 1) + num("transactionDescriptionSupp", 0) +
                    text("transactionShortDescription", "ringtone") +
                    text("transactionDetailDescription", "a ringtone") +
                    text("transactionIdentifier", "tx1") + text("transactionAuthCode", "auth") +
                    num("dataVolumeIncoming", 10) + num("dataVolumeOutgoing", 20) +
                    num("totalDataVolume", 30) + num("chargeRefundIndicator", 1) +
                    num("contentChargingPoint", 1) + chargeList("F") +
                    el("advisedChargeInformation",
                       num("paidIndicator", 1) + num("paymentMethod", 1) +
                           text("advisedChargeCurrency", "EUR") + num("advisedCharge", 250) +
                           num("commission", 10)))) +
          notes());
}

namespace {

// The identification lists of a tracking (`party` "tracking") or tracked customer.
std::string customer(const std::string& party, const std::string& n) {
  // List elements start with the party in lower case and their items with a capital, so both
  // spellings are needed. Anything but "tracking" gets the capitalised name Tracked, so `party`
  // has to be one of the two words. `n` keeps the customers apart: "1" gives the identifiers c1,
  // h1, l1 and e1.
  const std::string Party = party == "tracking" ? "Tracking" : "Tracked";
  return el(party + "CustomerIdList",
            el(Party + "CustomerIdentification",
               num("customerIdType", 1) + text("customerIdentifier", "c" + n))) +
         el(party + "CustomerHomeIdList",
            el(Party + "CustomerHomeId", num("homeIdType", 1) + text("homeIdentifier", "h" + n))) +
         el(party + "CustomerLocList",
            el(Party + "CustomerLocation",
               num("locationIdType", 1) + text("locationIdentifier", "l" + n))) +
         el(party + "CustomerEquipment", num("equipmentIdType", 1) + text("equipmentId", "e" + n));
}

}  // namespace

std::string ReleaseForm::locationService310() const {
  // trackingPeriod and trackingFrequency appear in both the requested and the delivered quality of
  // service. A rename or removal works by name alone and so affects both; a release that differs
  // in only one of them has to replace the event through its part.
  return el("locationService",
            text("fraudMonitorIndicator", "1") + text("rapFileSequenceNumber", "00001") +
                num("recEntityCode", 1) + text("callReference", "ref") +
                el("trackingCustomerInformation", customer("tracking", "1")) +
                el("lCSSPInformation",
                   el("lCSSPIdentificationList",
                      el("LCSSPIdentification", num("contentProviderIdType", 1) +
                                                    text("contentProviderIdentifier", "sp"))) +
                       el("iSPList", el("InternetServiceProvider",
                                        num("ispIdType", 1) + text("ispIdentifier", "i"))) +
                       el("networkList", el("Network", num("networkIdType", 1) +
                                                           text("networkIdentifier", "n")))) +
                el("trackedCustomerInformation", customer("tracked", "2")) +
                el("locationServiceUsage",
                   el("lCSQosRequested",
                      dt("lCSRequestTimestamp") + num("horizontalAccuracyRequested", 1) +
                          num("verticalAccuracyRequested", 2) + num("responseTimeCategory", 1) +
                          num("trackingPeriod", 5) + num("trackingFrequency", 6)) +
                       el("lCSQosDelivered",
                          num("lCSTransactionStatus", 0) + num("horizontalAccuracyDelivered", 1) +
                              num("verticalAccuracyDelivered", 2) + num("responseTime", 3) +
                              num("positioningMethod", 1) + num("trackingPeriod", 5) +
                              num("trackingFrequency", 6) + num("ageOfLocation", 7)) +
                       dt("chargingTimeStamp") + chargeList("F")) +
                notes());
}

// `releaseVersion` sets nothing but the number in the control block. The shape of the file comes
// from the parts and renames set beforehand, so the caller has to keep the two in step.
std::string ReleaseForm::richBatch(long releaseVersion) const {
  const std::string control = el(
      "batchControlInfo",
      text("sender", "DEUD1") + text("recipient", "FRAF1") + text("fileSequenceNumber", "00003") +
          dateTimeLong("fileCreationTimeStamp", "0705010000") +
          dateTimeLong("transferCutOffTimeStamp", "0705000000") +
          dateTimeLong("fileAvailableTimeStamp", "0705010000") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", releaseVersion) +
          text("fileTypeIndicator", "T") + text("rapFileSequenceNumber", "00001") + notes());
  // Defines the codes that charge() uses: tax 1, discount 1 and exchange rate 1. Discount 1 has
  // the fixed value 5, the amount charge() deducts, while discount 2 is there as a rate. The
  // exchange rate of 112345 with 5 decimal places reads as 1.12345.
  const std::string accounting = el(
      "accountingInfo",
      el("taxation",
         el("Taxation", num("taxCode", 1) + text("taxType", "01") + text("taxRate", "1600000"))) +
          el("discounting",
             el("Discounting",
                num("discountCode", 1) + el("discountApplied", num("fixedDiscountValue", 5))) +
                 el("Discounting",
                    num("discountCode", 2) + el("discountApplied", num("discountRate", 10)))) +
          text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
          el("currencyConversionInfo",
             el("CurrencyConversion", num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 112345))) +
          num("tapDecimalPlaces", 3));
  // The recording entities, numbered as they stand.
  std::string entities;
  long code = 0;
  // The code goes up only for entries that are written, so the numbering has no gaps. By default
  // the MSC is 1, the MSISDN 2, the GMLC 3 and the two GSN addresses 4 and 5; with an empty
  // gmlcEntity the addresses become 3 and 4. The events refer to codes 1 and 2 only, which stay
  // the same in both cases.
  for (const std::string& id : {text("mscId", "4917201234"), el("msisdn", "49 17 2F"),
                                partOr("gmlcEntity", text("gmlcAddress", "4917209")),
                                el("gsnaddress", text("iPTextV4Address", "10.0.0.1")),
                                el("gsnaddress", text("iPTextV6Address", "::1"))})
    if (!id.empty())
      entities += el("RecEntityInformation", num("recEntityCode", ++code) +
                                                 num("recEntityType", 1) + el("recEntityId", id));
  // Called number analysis code 1 is the one quoted by the destination of the originated call and
  // by the non-charged party of the service centre usage.
  const std::string network = el(
      "networkInfo",
      el("utcTimeOffsetInfo",
         el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))) +
          el("recEntityInfo", entities) + num("networkType", 1) +
          el("calledNumAnalysis",
             el("CalledNumAnalysis",
                num("calledNumAnalysisCode", 1) +
                    el("countryCodeTable", text("CountryCode", "49") + text("CountryCode", "33")) +
                    el("iacTable", text("Iac", "00")))));
  const std::string vas =
      el("vasInfo", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                             text("vasDesc", "value added")));
  const std::string messages =
      el("messageDescriptionInfo",
         el("MessageDescriptionInformation",
            num("messageDescriptionCode", 1) + text("messageDescription", "a message")));
  // Built before the audit block, which needs to know how many events there are.
  const std::vector<std::string> events = richEvents();
  std::string eventsXer;
  for (const std::string& e : events) eventsXer += e;
  // Only the event count is worked out, so it follows when a part leaves an event out. The money
  // totals are constants and not sums over the events; changing a charge doesn't change them.
  const std::string audit =
      el("auditControlInfo",
         dateTimeLong("earliestCallTimeStamp", "0701100000") +
             dateTimeLong("latestCallTimeStamp", "0701100000") +
             el("totalChargeValueList",
                el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 1) +
                                           num("totalChargeRefund", 0))) +
             num("totalTaxRefund", 0) + num("totalTaxValue", 19) + num("totalDiscountValue", 5) +
             num("totalDiscountRefund", 0) +
             el("totalAdvisedChargeValueList",
                el("TotalAdvisedChargeValue",
                   text("advisedChargeCurrency", "EUR") + num("totalAdvisedCharge", 0) +
                       num("totalAdvisedChargeRefund", 250) + num("totalCommission", 0) +
                       num("totalCommissionRefund", 10))) +
             num("callEventDetailsCount", static_cast<long>(events.size())) + notes());
  // Applied once to the finished file, so a rename also reaches the control, accounting, network
  // and audit blocks, and any part text inside them.
  return renamed(
      el("DataInterChange", el("transferBatch", control + accounting + network + vas + messages +
                                                    el("callEventDetails", eventsXer) + audit)));
}

// ---- other files ----------------------------------------------------------------------

std::string ReleaseForm::notification(long releaseVersion) const {
  // Of the form's settings, only the year and the notificationNotes part have an effect here. That
  // part stands for the file type indicator and both notes together, so a replacement that should
  // keep the indicator has to write it again.
  return el(
      "DataInterChange",
      el("notification",
         text("sender", "DEUD1") + text("recipient", "FRAF1") +
             text("fileSequenceNumber", "00002") + text("rapFileSequenceNumber", "00001") +
             dateTimeLong("fileCreationTimeStamp", "0705010000") +
             dateTimeLong("fileAvailableTimeStamp", "0705010000") +
             dateTimeLong("transferCutOffTimeStamp", "0705000000") +
             num("specificationVersionNumber", 3) + num("releaseVersionNumber", releaseVersion) +
             partOr("notificationNotes", text("fileTypeIndicator", "T") +
                                             el("operatorSpecInformation",
                                                text("OperatorSpecInformation", "note one") +
                                                    text("OperatorSpecInformation", "note two")))));
}

std::string ReleaseForm::acknowledgement(const std::string& sender,
                                         const std::string& recipient) const {
  // Depends on the form only through the year. The caller gives both parties, so the direction can
  // be chosen to suit the file being acknowledged.
  return el("RapDataInterChange",
            el("acknowledgement", text("sender", sender) + text("recipient", recipient) +
                                      text("rapFileSequenceNumber", "00001") +
                                      dateTimeLong("ackFileCreationTimeStamp", "0705010000") +
                                      dateTimeLong("ackFileAvailableTimeStamp", "0705010000") +
                                      text("fileTypeIndicator", "T")));
}

std::string ReleaseForm::returnBatch(long declaredValue, long declaredCount) const {
  // The same three elements serve as the content of the quoted notification and of the quoted
  // batch control block. Their file number, 00008, is also the one the fatal return is about.
  const std::string header =
      text("sender", "DEUD1") + text("recipient", "FRAF1") + text("fileSequenceNumber", "00008");
  // One fatal return with an error on each of eight blocks, numbered 30 to 37 in the order they
  // are written. Apart from the transfer batch error, each one quotes a shortened copy of the
  // faulty block ahead of its error detail.
  const std::string fatal = el(
      "fatalReturn",
      text("fileSequenceNumber", "00008") + el("transferBatchError", errorDetail(30)) +
          el("notificationError", el("notification", header) + errorDetail(31)) +
          el("batchControlError", el("batchControlInfo", header) + errorDetail(32)) +
          el("accountingInfoError",
             el("accountingInfo", text("localCurrency", "EUR") + num("tapDecimalPlaces", 3)) +
                 errorDetail(33)) +
          el("networkInfoError", utcOffsetNetwork() + errorDetail(34)) +
          el("vASInformationError",
             el("vasInfo", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1"))) +
                 errorDetail(35)) +
          el("messageDescriptionError",
             el("messageDescriptionInfo",
                el("MessageDescriptionInformation",
                   num("messageDescriptionCode", 1) + text("messageDescription", "text"))) +
                 errorDetail(36)) +
          el("auditControlInfoError",
             el("auditControlInfo", num("callEventDetailsCount", 2)) + errorDetail(37)));
  std::string severe;
  for (const auto& [sequence, event] : severeReturns_) severe += severeReturn(sequence, event);
  // The missing range starts and ends at 00007, which makes it a single file. It is followed by
  // the fatal return for 00008 and then by the severe returns, if there are any.
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007") +
                                                  text("endMissingSeqNumber", "00007")) +
                              fatal + severe);
  return renamed(
      el("RapDataInterChange",
         el("returnBatch", rapControl() + returns + rapAudit(declaredValue, declaredCount))));
}

// `networkInfo` has to be a complete networkInfo element, such as utcOffsetNetwork() gives. It is
// quoted in a fatal return for file 00008, and each event then becomes a severe return for a file
// of its own.
std::string ReleaseForm::networkErrorReturn(const std::string& networkInfo,
                                            const std::vector<std::string>& events,
                                            long declaredValue, long declaredCount) const {
  std::string returns =
      el("fatalReturn", text("fileSequenceNumber", "00008") +
                            el("networkInfoError", networkInfo + errorDetail(34)));
  // Numbering continues after the fatal file, so the first event belongs to 00009 and the second
  // to 00010.
  long sequence = 9;
  for (const std::string& event : events) {
    const std::string number = std::to_string(sequence++);
    // Pads to five digits: 9 gets four zeros in front, 10 gets three. The count of zeros is
    // unsigned, so the number may not grow beyond five digits, which limits the list to 99991
    // events.
    returns += severeReturn(std::string(5 - number.size(), '0') + number, event);
  }
  return renamed(
      el("RapDataInterChange", el("returnBatch", rapControl() + el("returnDetails", returns) +
                                                     rapAudit(declaredValue, declaredCount))));
}

// Each pair is a file sequence number, used as given, and the charge of the one call returned from
// that file. With amounts of 100 and 250 the severe returns are worth 350, which the caller
// compares with or sets against the declared value.
std::string ReleaseForm::callReturns(const std::vector<std::pair<std::string, long>>& charges,
                                     long declaredValue, long declaredCount) const {
  std::string severe;
  for (const auto& [sequence, charge] : charges) severe += severeReturn(sequence, mocOf(charge));
  // Only the start of the missing range is written here, with no end, unlike in returnBatch().
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007")) +
                              el("fatalReturn", text("fileSequenceNumber", "00008") +
                                                    el("transferBatchError", errorDetail(30))) +
                              severe);
  // The element names stay as the builders write them, since renamed() isn't called. The year and
  // the chargeCallType part still show, because they take effect while the calls are being built.
  return el("RapDataInterChange",
            el("returnBatch", rapControl() + returns + rapAudit(declaredValue, declaredCount)));
}

}  // namespace qv::codec::testkit
