// The rules the NRTRDE decoders state, one row each: the header items and
// their value rules, the header's missing items, the recalculated count, and
// each kind of call event with its items' rules and its missing items. The
// descriptions are those a user reads in the error list.
#include "codec/testkit/decoding_rules.hpp"

#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

// ---- the valid file ---------------------------------------------------------------------

std::string eventItems() {
  // The items that all three kinds share, each with a value that passes its rule: 14 digits of
  // time stamp, an offset on a quarter hour, a duration not below 0 and a cause from the list. A
  // value that failed here would add its error to all three events and blur what a row's own
  // change raises.
  return bcd("imsi", "262011234567890") + bcd("imei", "35693803564380") +
         text("callEventStartTimeStamp", "20230101120000") + text("utcTimeOffset", "+0100") +
         num("callEventDuration", 60) + num("causeForTermination", 0);
}

std::string validFile() {
  // The dialled digits hold +, * and # on purpose, since the rule accepts them beside the decimal
  // digits. The connected number takes digits only.
  const std::string moc =
      el("moc", eventItems() + el("serviceCode", text("teleServiceCode", "11")) +
                    text("dialledDigits", "+49*21#") + text("connectedNumber", "4930") +
                    text("recEntityId", "MSC01") + num("chargeAmount", 9));
  // This call carries a bearer service code where the originated call carries a tele service code,
  // so the two alternatives of the choice both occur in the valid file.
  const std::string mtc =
      el("mtc", eventItems() + el("serviceCode", text("bearerServiceCode", "30")) +
                    text("callingNumber", "4930") + text("recEntityId", "MSC01"));
  const std::string gprs = el(
      "gprs", eventItems() + text("accessPointNameNI", "internet") + num("dataVolumeIncoming", 10) +
                  num("dataVolumeOutgoing", 20) + text("sgsnAddress", "10.0.0.1") +
                  text("ggsnAddress", "10.0.0.2") + num("chargingId", 7));
  // Sender, recipient and sequence number must agree with the file name given in build(), and the
  // count of 3 with the one moc, one mtc and one gprs above. Adding an event here means raising
  // the count and the expected "calculated" and "cedCount" marks in header().
  return el("Nrtrde", num("specificationVersionNumber", 2) + num("releaseVersionNumber", 1) +
                          text("sender", "AAAAA") + text("recipient", "BBBBB") +
                          text("sequenceNumber", "0000001") +
                          text("fileAvailableTimeStamp", "20230105010000") +
                          text("utcTimeOffset", "+0100") + el("callEvents", moc + mtc + gprs) +
                          num("callEventsCount", 3));
}

// ---- rows -------------------------------------------------------------------------------

std::string missing(const std::string& item) {
  // `item` is the name as the user reads it, not the element's: missing("Sender") gives "Mandatory
  // item Sender missing within group."
  return "Mandatory item " + item + " missing within group.";
}

// Paths start below the root, so an item of an event is kMoc + "/imsi", and an empty path means
// the root itself.
const std::string kMoc = "callEvents/moc";
const std::string kMtc = "callEvents/mtc";
const std::string kGprs = "callEvents/gprs";

void header(RuleTable& t) {
  // The starting point of the other rows, which each change this file. The marks show the
  // recalculated count reaching both the count element and the list's summary.
  t.subject("the valid file")
      .add({.label = "a valid file raises nothing",
            .element = "callEventsCount",
            .marks = {{"cond", "M"}, {"calculated", "3"}},
            .elsewhere = {{"callEvents", {}, {{"cedCount", "3"}, {"mocCount", "1"}}}}});

  // A sender of the wrong length cannot equal the five characters from the file name either, so
  // "AAAA" raises both errors, while "CCCCC" has the right length and raises only the second.
  const Error sender{"fe121", "Sender is not 5 characters long."};
  const Error otherSender{"fe404", "Sender differs from the sender in the file name."};
  const Error sequenceLength{"fe120", "Sequence Number is not 7 characters long."};
  const Error otherSequence{"fe403",
                            "Sequence Number differs from the sequence number in the file name."};
  // A text set through `change` is written as the dump holds it, in hexadecimal pairs, hence
  // hex(); integers are written plainly. A version number without text reads as 0 and so fails as
  // "not 2". An empty sequence number is different: decodeNRTRDE skips its value rule when there
  // is no text, yet still notes the name as present, so neither a value error nor a missing item
  // follows. "0000000" has its seven characters and fails only the comparison with 0000001 and the
  // range; "123" fails length and comparison.
  t.subject("header value rules")
      .add({.label = "a specificationVersionNumber other than 2",
            .change = {setText("specificationVersionNumber", "3")},
            .element = "specificationVersionNumber",
            .errors = {{"fe216", "Specification Version Number is not 2."}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a specificationVersionNumber without text is read as 0",
            .action = Action::Validate,
            .edit = {empty("specificationVersionNumber")},
            .element = "specificationVersionNumber",
            .errors = {{"fe216", "Specification Version Number is not 2."}}})
      .add({.label = "a release version other than 1",
            .change = {setText("releaseVersionNumber", "2")},
            .element = "releaseVersionNumber",
            .errors = {{"fe213", "Release Version Number is not 1."}}})
      .add({.label = "a sender of four characters fails its length and the file name",
            .change = {setText("sender", hex("AAAA"))},
            .element = "sender",
            .errors = {sender, otherSender}})
      .add({.label = "a sender other than the file name's",
            .change = {setText("sender", hex("CCCCC"))},
            .element = "sender",
            .errors = {otherSender}})
      .add({.label = "a recipient other than the file name's",
            .change = {setText("recipient", hex("BBBB"))},
            .element = "recipient",
            .errors = {{"fe117", "Recipient is not 5 characters long."},
                       {"fe402", "Recipient differs from the recipient in the file name."}}})
      .add({.label = "a sequence number of seven zeros is outside its range",
            .change = {setText("sequenceNumber", hex("0000000"))},
            .element = "sequenceNumber",
            .errors = {otherSequence, {"fe214", "Sequence Number is outside 0000001 to 9999999."}}})
      .add({.label = "a sequence number of three digits",
            .change = {setText("sequenceNumber", hex("123"))},
            .element = "sequenceNumber",
            .errors = {sequenceLength, otherSequence}})
      .add({.label = "an empty sequence number is present and not judged",
            .change = {empty("sequenceNumber")},
            .element = "sequenceNumber",
            .marks = {{"cond", "M"}}})
      .add({.label = "a file available time stamp of century 21",
            .change = {setText("fileAvailableTimeStamp", hex("21230105010000"))},
            .element = "fileAvailableTimeStamp",
            .errors =
                {{"wa210",
                  "File Available Time Stamp is not a valid date and time (CCYYMMDDhhmmss)."}}})
      .add({.label = "a file available time stamp of 12 digits fails its length only",
            .change = {setText("fileAvailableTimeStamp", hex("202301050100"))},
            .element = "fileAvailableTimeStamp",
            .errors = {{"wa113", "File Available Time Stamp is not 14 characters long."}}});

  // The header has codes of its own for the offset, both warnings; the same faults inside an event
  // raise se127 and se219, so events() states its own pair.
  const Error format{"wa128", "UTC Time Offset is not a sign followed by four digits."};
  const Error range{"wa220",
                    "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                    "or 45."};
  // Adds to whichever subject was opened last, so t.subject() must come before the first call. The
  // value is given as plain text and turned into hexadecimal pairs here.
  const auto offset = [&](const char* label, const char* value, std::vector<Error> errors) {
    t.add({.label = label,
           .change = {setText("utcTimeOffset", hex(value))},
           .element = "utcTimeOffset",
           .errors = std::move(errors)});
  };
  t.subject("header UTC time offset");
  offset("minutes 10 are outside the quarters", "+0110", {range});
  offset("+1400 is outside the range", "+1400", {range});
  // +1410 breaks two limits, being beyond +1300 and having minutes 10, and the range code is
  // raised once for each, so it is listed twice.
  offset("+1410 fails the range and the minutes", "+1410", {range, range});
  offset("an offset without a sign", "0100", {format});
  offset("an offset of six characters fails its format and range", "+14000", {format, range});
  // The lower end belongs to the range, and its minutes 00 are a quarter, so no error is expected.
  offset("-1300 passes", "-1300", {});

  // The "calculated" mark comes from the events met, not from the file: it stays 3 when the file
  // says 5. A count of -5 both differs from 3 and lies below 0, so two codes are due. With the
  // list dropped, placeCallEventList inserts one after utcTimeOffset and marks it as dummy; the
  // walk over the root's children then meets it like a list from the file and adds "repeat". The
  // count is set to 0 in that row because no event is left, which keeps it free of errors.
  t.subject("call events count")
      .add({.label = "a count other than the number of events",
            .change = {setText("callEventsCount", "5")},
            .element = "callEventsCount",
            .errors = {{"wa400",
                        "Call Events Count differs from the number of call events in the file."}},
            .marks = {{"calculated", "3"}}})
      .add({.label = "a count below 0",
            .change = {setText("callEventsCount", "-5")},
            .element = "callEventsCount",
            .errors = {{"wa400",
                        "Call Events Count differs from the number of call events in the file."},
                       {"wa203", "Call Events Count is below 0."}}})
      .add({.label = "a file without call events has an inserted list",
            .change = {drop("callEvents"), setText("callEventsCount", "0")},
            .element = "callEvents",
            .marks = {{"dummy", "Y"}, {"repeat", "Y"}},
            .elsewhere = {{"callEventsCount", {}, {{"calculated", "0"}}}}});

  // Missing items are flagged on the root, hence the empty path, and in the order of the header
  // table rather than of the document. The second row drops seven items but expects six codes: an
  // absent utcTimeOffset is no error.
  t.subject("header missing items")
      .add({.label = "without its count",
            .change = {drop("callEventsCount")},
            .element = "",
            .errors = {{"wa331", missing("Call Events Count")}}})
      .add({.label = "without any item but its count, in order",
            .change = {drop("specificationVersionNumber"), drop("releaseVersionNumber"),
                       drop("sender"), drop("recipient"), drop("sequenceNumber"),
                       drop("fileAvailableTimeStamp"), drop("utcTimeOffset")},
            .element = "",
            .errors = {{"fe326", missing("Specification Version Number")},
                       {"fe332", missing("Release Version Number")},
                       {"fe327", missing("Sender")},
                       {"fe328", missing("Recipient")},
                       {"fe329", missing("Sequence Number")},
                       {"wa330", missing("File Available Time Stamp")}}});
}

// The errors from badImsi to cause are each used for events of two kinds, as an item's value codes
// do not depend on the kind. The codes for missing items do: an absent start time stamp is se313
// in a moc, se320 in an mtc and se303 in a gprs.
void events(RuleTable& t) {
  const Error badImsi{"se116", "IMSI is empty or not made of decimal digits."};
  const Error startLength{"se104", "Call Event Start Time Stamp is not 14 characters long."};
  const Error offsetFormat{"se127", "UTC Time Offset is not a sign followed by four digits."};
  const Error offsetRange{"se219",
                          "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, "
                          "15, 30 or 45."};
  // One description covers "missing" and "below 0" because an event integer without text is read
  // as -1 and then fails the same rule as a negative value. The cause works alike: -1 is in
  // neither of its ranges.
  const Error duration{"se201", "Call Event Duration is missing or below 0."};
  const Error cause{"se204", "Cause For Termination is missing or not one of 0 to 5 and 16 to 21."};
  const Error tele{"fe218", "Tele Service Code is not a known tele service."};
  const Error bearer{"fe200", "Bearer Service Code is not a known bearer service."};
  // Unlike the header's text items, event items are checked even when empty, so an empty IMSI,
  // time stamp or offset raises an error. The empty offset fails its format only, whereas "+14000"
  // fails format and range. Month 13 is written with all 14 digits, so the length rule passes and
  // the date rule alone answers. Rows with Action::Validate use `edit` in place of `change`.
  t.subject("items of every call event")
      .add({.label = "an IMSI of other than decimal digits",
            .change = {setText(kMoc + "/imsi", "2A 1F")},
            .element = kMoc + "/imsi",
            .errors = {badImsi},
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty IMSI",
            .change = {empty(kMtc + "/imsi")},
            .element = kMtc + "/imsi",
            .errors = {badImsi}})
      .add({.label = "a start time stamp of 12 digits",
            .change = {setText(kGprs + "/callEventStartTimeStamp", hex("202301011200"))},
            .element = kGprs + "/callEventStartTimeStamp",
            .errors = {startLength}})
      .add({.label = "a start time stamp of month 13",
            .change = {setText(kMoc + "/callEventStartTimeStamp", hex("20231301120000"))},
            .element = kMoc + "/callEventStartTimeStamp",
            .errors = {{"se202",
                        "Call Event Start Time Stamp is not a valid date and time "
                        "(CCYYMMDDhhmmss)."}}})
      .add({.label = "an empty start time stamp",
            .change = {empty(kMoc + "/callEventStartTimeStamp")},
            .element = kMoc + "/callEventStartTimeStamp",
            .errors = {startLength}})
      .add({.label = "an event's offset of six characters fails its format and range",
            .change = {setText(kMoc + "/utcTimeOffset", hex("+14000"))},
            .element = kMoc + "/utcTimeOffset",
            .errors = {offsetFormat, offsetRange}})
      .add({.label = "an empty offset fails its format",
            .change = {empty(kMtc + "/utcTimeOffset")},
            .element = kMtc + "/utcTimeOffset",
            .errors = {offsetFormat}})
      .add({.label = "an event's minutes 10 are outside the quarters",
            .change = {setText(kGprs + "/utcTimeOffset", hex("+0110"))},
            .element = kGprs + "/utcTimeOffset",
            .errors = {offsetRange}})
      .add({.label = "a duration below 0",
            .change = {setText(kMoc + "/callEventDuration", "-1")},
            .element = kMoc + "/callEventDuration",
            .errors = {duration},
            .marks = {{"cond", "M"}}})
      .add({.label = "a duration without text is read as -1",
            .action = Action::Validate,
            .edit = {empty(kMtc + "/callEventDuration")},
            .element = kMtc + "/callEventDuration",
            .errors = {duration}})
      .add({.label = "a cause for termination outside its list",
            .change = {setText(kMoc + "/causeForTermination", "6")},
            .element = kMoc + "/causeForTermination",
            .errors = {cause}})
      .add({.label = "a cause for termination without text",
            .action = Action::Validate,
            .edit = {empty(kGprs + "/causeForTermination")},
            .element = kGprs + "/causeForTermination",
            .errors = {cause}});

  // Under Action::Validate the values are plain text, so "13" stands there without hex(). Dropping
  // the only code leaves a serviceCode element that is present but empty: se316 then goes on that
  // element with its own description, whereas a moc without the element gets se316 on the event,
  // worded as a missing item. When both codes are there, each is judged by its own rule and a
  // failure of the first does not stop the second. "a0" fails because the bearer list is matched
  // with case.
  t.subject("service code")
      .add({.label = "a tele service code outside its list",
            .change = {setText(kMoc + "/serviceCode/teleServiceCode", hex("13"))},
            .element = kMoc + "/serviceCode/teleServiceCode",
            .errors = {tele},
            .marks = {{"cond", "M"}}})
      .add({.label = "a bearer service code in lower case",
            .change = {setText(kMtc + "/serviceCode/bearerServiceCode", hex("a0"))},
            .element = kMtc + "/serviceCode/bearerServiceCode",
            .errors = {bearer}})
      .add({.label = "an empty service code",
            .action = Action::Validate,
            .edit = {drop(kMoc + "/serviceCode/teleServiceCode")},
            .element = kMoc + "/serviceCode",
            .errors = {{"se316",
                        "Service Code holds neither a Tele Service Code nor a Bearer Service "
                        "Code."}},
            .marks = {{"cond", "M"}, {"ced", "1"}}})
      .add({.label = "a service code of both kinds runs both rules",
            .action = Action::Validate,
            .edit = {setText(kMoc + "/serviceCode/teleServiceCode", "13"),
                     append(kMoc + "/serviceCode", el("bearerServiceCode", "a0"))},
            .element = kMoc + "/serviceCode/teleServiceCode",
            .errors = {tele},
            .elsewhere = {{kMoc + "/serviceCode/bearerServiceCode", {bearer}}}});

  // Dialled digits and connected number satisfy one presence code together: dropping either item's
  // partner is harmless, and se333 comes once when both are gone. A plus sign is fine in the first
  // and an error in the second. The call holding only its IMSI also lacks its IMEI, offset and
  // charge, for which no code is expected. A moc with no items at all raises none of the
  // missing-item codes, though it is still marked as mandatory.
  t.subject("mobile originated call")
      .add({.label = "a supplementary service code outside its list",
            .change = {after(kMoc + "/serviceCode", text("supplementaryServiceCode", "21"))},
            .element = kMoc + "/supplementaryServiceCode",
            .errors = {{"se217", "Supplementary Service Code is not 29, 2A or 2B."}},
            .marks = {{"cond", ""}}})
      .add(
          {.label = "dialled digits holding a letter",
           .change = {setText(kMoc + "/dialledDigits", hex("12A"))},
           .element = kMoc + "/dialledDigits",
           .errors = {{"se209", "Dialled Digits hold a character other than 0 to 9, +, * and #."}}})
      .add({.label = "a connected number holding a sign",
            .change = {setText(kMoc + "/connectedNumber", hex("+1"))},
            .element = kMoc + "/connectedNumber",
            .errors = {{"se206", "Connected Number holds a character other than 0 to 9."}}})
      .add({.label = "a connected number without dialled digits is enough",
            .change = {drop(kMoc + "/dialledDigits")},
            .element = kMoc})
      .add({.label = "neither dialled digits nor a connected number",
            .change = {drop(kMoc + "/dialledDigits"), drop(kMoc + "/connectedNumber")},
            .element = kMoc,
            .errors = {{"se333", missing("Dialled Digits or Connected Number")}}})
      .add({.label = "an MO call holding only its IMSI, in order",
            .change = {replace(kMoc, el("moc", bcd("imsi", "262011234567890")))},
            .element = kMoc,
            .errors = {{"se313", missing("Call Event Start Time Stamp")},
                       {"se314", missing("Call Event Duration")},
                       {"se315", missing("Cause For Termination")},
                       {"se316", missing("Service Code")},
                       {"se333", missing("Dialled Digits or Connected Number")},
                       {"se317", missing("Recording Entity Identification")}}})
      .add({.label = "an event without items raises no missing item",
            .change = {replace(kMoc, "<moc/>")},
            .element = kMoc,
            .marks = {{"cond", "M"}}});

  // A sign in the calling number is only a warning, where the connected number of a moc raises an
  // error for it. The call reduced to its IMSI expects five codes and none for the calling number,
  // whose absence is accepted.
  t.subject("mobile terminated call")
      .add({.label = "a calling number holding a sign is a warning",
            .change = {setText(kMtc + "/callingNumber", hex("+4930"))},
            .element = kMtc + "/callingNumber",
            .errors = {{"waxx", "Calling Number holds a character other than 0 to 9."}},
            .marks = {{"cond", ""}}})
      .add({.label = "without its service code",
            .change = {drop(kMtc + "/serviceCode")},
            .element = kMtc,
            .errors = {{"se323", missing("Service Code")}}})
      .add({.label = "an MT call holding only its IMSI, in order",
            .change = {replace(kMtc, el("mtc", bcd("imsi", "262011234567890")))},
            .element = kMtc,
            .errors = {{"se320", missing("Call Event Start Time Stamp")},
                       {"se321", missing("Call Event Duration")},
                       {"se322", missing("Cause For Termination")},
                       {"se323", missing("Service Code")},
                       {"se324", missing("Recording Entity Identification")}}});

  // The first row breaks five items at once to show that each error lands on its own element: the
  // SGSN address is the row's subject and the other four stand under `elsewhere`. The charging id
  // fails with the same code whether it is -1 in the file or has no text. In the last row the nine
  // codes run from se303 to se311 without a gap.
  t.subject("GPRS call")
      .add({.label = "empty addresses and values below 0",
            .change = {empty(kGprs + "/sgsnAddress"), empty(kGprs + "/ggsnAddress"),
                       setText(kGprs + "/dataVolumeIncoming", "-1"),
                       setText(kGprs + "/dataVolumeOutgoing", "-2"),
                       setText(kGprs + "/chargingId", "-1")},
            .element = kGprs + "/sgsnAddress",
            .errors = {{"se122", "SGSN Address is empty."}},
            .elsewhere = {{kGprs + "/ggsnAddress", {{"se114", "GGSN Address is empty."}}},
                          {kGprs + "/dataVolumeIncoming",
                           {{"se207", "Data Volume Incoming is missing or below 0."}}},
                          {kGprs + "/dataVolumeOutgoing",
                           {{"se208", "Data Volume Outgoing is missing or below 0."}}},
                          {kGprs + "/chargingId",
                           {{"se205", "Charging Id is missing or below 0."}}}}})
      .add({.label = "a charging id without text is read as -1",
            .action = Action::Validate,
            .edit = {empty(kGprs + "/chargingId")},
            .element = kGprs + "/chargingId",
            .errors = {{"se205", "Charging Id is missing or below 0."}}})
      .add({.label = "a GPRS call holding only its IMSI, in order",
            .change = {replace(kGprs, el("gprs", bcd("imsi", "262011234567890")))},
            .element = kGprs,
            .errors = {{"se303", missing("Call Event Start Time Stamp")},
                       {"se304", missing("Call Event Duration")},
                       {"se305", missing("Cause For Termination")},
                       {"se306", missing("Access Point Name NI")},
                       {"se307", missing("Data Volume Incoming")},
                       {"se308", missing("Data Volume Outgoing")},
                       {"se309", missing("SGSN Address")},
                       {"se310", missing("GGSN Address")},
                       {"se311", missing("Charging Id")}}});
}

RuleTable build() {
  RuleTable t;
  // Taken apart, the name reads NR, AAAAA, BBBBB, 0000001. Changing any part means changing the
  // header values in validFile() and the rows that compare with the file name.
  t.file("batch", {"NRAAAAABBBBB0000001", validFile()});
  header(t);
  events(t);
  return t;
}

}  // namespace

const RuleTable& releaseRules() {
  // Built on the first call and kept until the program ends, so the reference stays valid. build()
  // reads the path strings above, which are constructed at start-up; the first call therefore
  // belongs in main or later, not in another unit's static initialiser.
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::testkit
