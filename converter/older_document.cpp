#include "converter/older_document.hpp"

#include "codec/core/xml_dom.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap311_312.hpp"

namespace qv::conv {
namespace {

// The last address of a GSN address that has one.
std::string getGsnaddress(const XMLElement& gsnaddress) {
  std::string address;
  for (const XMLElement* child = gsnaddress.FirstChildElement(); child;
       child = child->NextSiblingElement())
    if ((named(*child, "iPTextV4Address") || named(*child, "iPTextV6Address")) &&
        elementText(*child))
      address = textOf(*child);
  return address;
}

// The recording entity's type decides the choice an older identifier takes.
// The type is the one of the RecEntityInformation's recEntityType before it:
// an identifier written first has none yet and keeps no address.
void convertRecEntityId(HookCall& call) {
  XMLElement* id = appendElement(call.target, "recEntityId", kM, call.state);
  const std::string type = typeBefore(*call.child, "recEntityType");
  const std::string text = textOf(*call.child);
  if (type == "1") {
    appendText(*id, "mscId", text, kM, call.state);
  } else if (type == "5") {
    appendText(*id, "gmlcAddress", text, kM, call.state);
  } else if (type == "3" || type == "4") {
    XMLElement* gsn = appendElement(*id, "gsnaddress", kM, call.state);
    appendText(*gsn, type == "3" ? "iPTextV6Address" : "iPTextV4Address", text, kNoMarks,
               call.state);
  }
}

// The entry's own number of call events, known once its split files are
// converted: the counter the document part would see still holds the
// previous entry's last number (or none at all for the first entry).
Row eventCount() { return substituted("callEventDetailsCount", RunValue::EntryEventCount, kM); }

}  // namespace

std::string getRecEntityId(const XMLElement& recEntityId) {
  std::string id;
  for (const XMLElement* child = recEntityId.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (named(*child, "gsnaddress")) {
      id = getGsnaddress(*child);
    } else if ((named(*child, "gmlcAddress") || named(*child, "mscId") ||
                named(*child, "msisdn")) &&
               elementText(*child)) {
      id = textOf(*child);
    }
  }
  return id;
}

OlderDocument::OlderDocument(const char* pair, Way way, const Changes& changes)
    : TableForm(pair, way) {
  makeHeader();
  makeAccounting();
  makeNetwork();
  makeAudit();
  makeBatch();
  if (changes) changes(*this);
}

// The header's time stamps, and every other time stamp group the document
// converts: a local time and its UTC offset.
void OlderDocument::makeHeader() {
  const Table& stamp =
      add("TimeStamp", {rebuilt("localTimeStamp", kC), rebuilt("utcTimeOffset", kM)});
  add("Notification", headerRows(kC, stamp));
}

void OlderDocument::makeAccounting() {
  const Table& taxation =
      add("Taxation", {rebuilt("taxCode", kM), rebuilt("taxType", kM), rebuilt("taxRate")});
  const Table& taxationList = addList("TaxationList", "Taxation", kNoMarks, taxation);
  add("AccountingInfo", {
                            converted("taxation", kList, taxationList),
                            copied("discounting"),
                            rebuilt("localCurrency", kM),
                            rebuilt("tapCurrency"),
                            copied("currencyConversionInfo"),
                            rebuilt("tapDecimalPlaces", kM),
                        });
}

void OlderDocument::makeNetwork() {
  const Table& entity =
      add("RecEntityInformation",
          {
              rebuilt("recEntityCode", kM),
              rebuilt("recEntityType", kM),
              way() == Way::Up ? flattened("recEntityId", {"getRecEntityId", getRecEntityId}, kM)
                               : hooked("recEntityId", {"convertRecEntityId", convertRecEntityId}),
          });
  const Table& entities = addList("RecEntityInfoList", "RecEntityInformation", kNoMarks, entity);
  std::vector<Row> after;
  if (way() == Way::Down) after.push_back(added("networkType", kM, "0"));
  add("NetworkInfo", {copied("utcTimeOffsetInfo"), converted("recEntityInfo", kList, entities)},
      std::move(after));
}

void OlderDocument::makeAudit() {
  std::vector<Row> rows{copied("earliestCallTimeStamp"), copied("latestCallTimeStamp")};
  std::vector<Row> after;
  if (way() == Way::Up) {
    const Table& total =
        add("TotalChargeValue", {rebuilt("totalCharge", kM), rebuilt("totalChargeRefund")});
    rows.push_back(merged("totalChargeValueList",
                          addList("TotalChargeValueList", "TotalChargeValue", kNoMarks, total)));
  } else {
    rows.push_back(held("totalCharge"));
    rows.push_back(held("totalChargeRefund"));
    // The one total of a 3.11 audit becomes the one member of an older list
    // of totals, for the charge type of all charges; a refund the source
    // does not have stays absent (the older releases refuse a refund of 0).
    after.push_back(builtFromHeld({"appendTotalChargeValue", appendTotalChargeValue}));
  }
  for (const char* item : {"totalTaxRefund", "totalTaxValue", "totalDiscountValue",
                           "totalDiscountRefund", "totalAdvisedChargeValueList"})
    rows.push_back(copied(item));
  rows.push_back(eventCount());
  rows.push_back(copied("operatorSpecInformation"));
  add("AuditControlInfo", std::move(rows), std::move(after));
}

void OlderDocument::makeBatch() {
  const Table& notification = (*this)["Notification"];
  const Table& batch =
      add("TransferBatch", {
                               converted("batchControlInfo", kM, notification),
                               converted("accountingInfo", kNoMarks, (*this)["AccountingInfo"]),
                               converted("networkInfo", kM, (*this)["NetworkInfo"]),
                               copied("messageDescriptionInfo"),
                               // The events are in the split files; the list gets
                               // its "cedCount" once they are converted.
                               copied("callEventDetails"),
                               converted("auditControlInfo", kM, (*this)["AuditControlInfo"]),
                           });
  add("doConvert",
      {converted("transferBatch", kM, batch), converted("notification", kM, notification)});
}

}  // namespace qv::conv
