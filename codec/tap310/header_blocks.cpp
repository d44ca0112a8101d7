// The header of a TAP 3.10 file: the transfer batch's blocks with the
// value-added service definitions, the batch control info and the
// notification with the release's version and file-type checks, and the
// operator-specific lists, whose members are marked optional ("O").
#include <cstdio>
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

const ChildSpec kVasInformationChildren[] = {
    {.name = "vasCode", .cond = Cond::M, .missing = "fe30"},
    {.name = "vasShortDesc", .cond = Cond::M, .conv = Conv::Text, .missing = "fe31"},
    {.name = "vasDesc", .cond = Cond::M, .conv = Conv::Text, .missing = "wa32"},
};
const GroupSpec kVasInformation{"VasInformation", kVasInformationChildren, Missing::SkipEmpty};

// The version and file-type items of both header forms. In a notification
// the rules also judge an item without text.
void deriveVersionRows(DerivedTable& t, RuleWhen when) {
  t.change("specificationVersionNumber",
           [when](ChildSpec& r) {
             r.conv = Conv::Number;
             r.rule = textRule<tap310::validateSpecificationVersionNumber>;
             r.ruleCodes = "fe10 fe20";
             r.when = when;
           })
      .change("releaseVersionNumber",
              [when](ChildSpec& r) {
                r.conv = Conv::Number;
                r.rule = textRule<tap310::validateReleaseVersionNumber>;
                r.ruleCodes = "fe10 fe20";
                r.when = when;
              })
      .change("fileTypeIndicator",
              [when](ChildSpec& r) {
                r.cond = Cond::M;
                r.rule = textRule<tap310::validateFileTypeIndicator>;
                r.ruleCodes = "fe20";
                r.when = when;
              })
      .change("rapFileSequenceNumber", [when](ChildSpec& r) {
        r.rule = textRule<tap310::validateRapFileSequenceNumber>;
        r.ruleCodes = "fe21";
        r.when = when;
      });
}

}  // namespace

namespace tap310 {

void deriveHeaderTables(ReleaseTables& tables) {
  tables.derive(specs::kTransferBatch)
      .add({.name = "vasInfo",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeVasInfoList),
            .repeat = true},
           "networkInfo");

  // The file creation stamp is mandatory; its offset's range fault is fatal.
  // A missing item's error names it, as the notification's do.
  DerivedTable& batch = tables.derive(specs::kBatchControlInfo);
  batch.missingNamed(true).change("fileCreationTimeStamp", [](ChildSpec& r) {
    r.cond = Cond::M;
    r.missing = "wa35";
    r.ruleCodes =
        "wa30 wa35 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffset:wa12 "
        "utcTimeOffset:fe22";
  });
  deriveVersionRows(batch, RuleWhen::WithText);

  // A notification's stamps are settled creation, cut-off, availability; a
  // missing release version is not reported; a missing item's error names it.
  DerivedTable& notification = tables.derive(specs::kNotification);
  notification.missingNamed(true);
  const ChildSpec cutOff =
      specs::kNotification.children[specs::kNotification.row("transferCutOffTimeStamp")];
  notification.remove("transferCutOffTimeStamp")
      .add(cutOff, "fileCreationTimeStamp")
      .change("fileCreationTimeStamp",
              [](ChildSpec& r) {
                r.cond = Cond::M;
                r.missing = "wa34";
              })
      .change("releaseVersionNumber", [](ChildSpec& r) { r.missing = nullptr; });
  for (const char* row : {"sender", "recipient", "fileSequenceNumber"})
    notification.change(row, [](ChildSpec& r) { r.when = RuleWhen::Always; });
  deriveVersionRows(notification, RuleWhen::Always);

  // The codes of the accounting definitions are marked mandatory and judged
  // only when they have text.
  tables.derive(specs::kDiscounting).change("discountCode", [](ChildSpec& r) {
    r.cond = Cond::M;
    r.when = RuleWhen::WithText;
  });
  tables.derive(specs::kCurrencyConversion).change("exchangeRateCode", [](ChildSpec& r) {
    r.when = RuleWhen::WithText;
  });
}

}  // namespace tap310

int Tap310Decoder::decodeVasInfoList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap310Decoder::decodeVasInformation), false, false);
  return 0;
}

int Tap310Decoder::decodeVasInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kVasInformation);
  return 0;
}

int Tap310Decoder::decodeOperatorSpecInfoList(Element* list) {
  if (list->FirstChild() == nullptr) return 0;
  if (rs_.gCEDID >= 0) list->SetAttribute("ced", std::to_string(rs_.gCEDID).c_str());
  int count = 0;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    if (std::string_view(m->Name()) != "OperatorSpecInformation") continue;
    // The note goes to the console as it stands: never read as a format.
    const std::string note = decodeTextToAscii(rs_, m, "O");
    if (!note.empty()) std::fwrite(note.data(), 1, note.size(), stdout);
  }
  list->SetAttribute("count", count);
  return 0;
}

void Tap310Decoder::validateUtcTimeOffset(int gp, int p, int pos, Element* leaf,
                                          const std::string& text) {
  tap310::validateUtcTimeOffset(at(Here{gp, p, pos}, leaf), text);
}

}  // namespace qv::codec
