// The header of a TAP 3.01-3.03 file: the notification and the batch control
// info keep the file's release version number, which decides the rules that
// differ between the three releases; a notification's sender, recipient and
// sequence number are judged also without text; the currency conversion is mandatory
// (release 3 makes it optional, see Tap123Decoder::decodeAccountingInfo);
// the tax types of these releases; the operator's note of a block is one text;
// a value-added service definition without its description is fatal; a
// recording entity's identifier is marked repeated.
#include <cstdlib>

#include "codec/core/xml_dom.hpp"
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

namespace {

// A value-added service definition without its description is fatal.
const ChildSpec kVasDefinitionChildren[] = {
    {.name = "vasCode", .cond = Cond::M, .missing = "fe30"},
    {.name = "vasShortDesc", .cond = Cond::M, .conv = Conv::Text, .missing = "fe31"},
    {.name = "vasDesc", .cond = Cond::M, .conv = Conv::Text, .missing = "fe32"},
};
const GroupSpec kVasDefinition{"VasDefinition", kVasDefinitionChildren, Missing::SkipEmpty};

// A release version number without text leaves the one read before.
void keepReleaseVersion(Tap123Decoder& d, dom::Element* e, const Here&, const Leaf*) {
  if (const char* text = e->GetText()) d.gReleaseVerNo = std::atoi(text);
}

}  // namespace

namespace tap123 {

void deriveHeaderTables(Tap123Decoder& d, ReleaseTables& tables) {
  for (const GroupSpec* header : {&specs::kBatchControlInfo, &specs::kNotification}) {
    DerivedTable& t = tables.derive(d.Tap49Decoder::table(*header));
    t.change("releaseVersionNumber",
             [](ChildSpec& r) { r.after = releaseHook<keepReleaseVersion>; });
    singleOperatorNote(t);
    // A notification's sender, recipient and sequence number are judged also
    // without text (as ""); the batch control info's as 3.04/3.09 judge them.
    if (header == &specs::kNotification)
      for (const char* row : {"sender", "recipient", "fileSequenceNumber"})
        t.change(row, [](ChildSpec& r) { r.when = RuleWhen::Always; });
  }
  singleOperatorNote(tables.derive(d.Tap49Decoder::table(specs::kAuditControlInfo)));
  tables.derive(d.Tap49Decoder::table(specs::kTransferBatch)).change("vasInfo", [](ChildSpec& r) {
    r.decoder = releaseDecoder(&Tap123Decoder::decodeVasInfoList123);
  });
  tables.derive(d.Tap49Decoder::table(specs::kAccountingInfo))
      .change("currencyConversion", [](ChildSpec& r) {
        r.cond = Cond::M;
        r.missing = "fe34";
      });
  tables.derive(d.Tap49Decoder::table(specs::kTaxation)).change("taxType", [](ChildSpec& r) {
    r.rule = textRule<tap123::validateTaxType>;
  });
  // A discount or exchange rate code without text goes to no rule (3.04/3.09: it does).
  tables.derive(d.Tap49Decoder::table(specs::kDiscounting))
      .change("discountCode", [](ChildSpec& r) { r.when = RuleWhen::WithText; });
  tables.derive(d.Tap49Decoder::table(specs::kCurrencyConversion))
      .change("exchangeRateCode", [](ChildSpec& r) { r.when = RuleWhen::WithText; });
  // A recording entity's identifier is marked as a repeated item.
  tables.derive(d.Tap49Decoder::table(specs::kRecEntityInformation))
      .change("recEntityId", [](ChildSpec& r) { r.repeat = true; });
}

}  // namespace tap123

int Tap123Decoder::decodeVasInfoList123(int gp, int p, int pos, dom::Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap123Decoder::decodeVasDefinition123), false, false);
  return 0;
}

int Tap123Decoder::decodeVasDefinition123(int gp, int p, int pos, dom::Element* e) {
  decodeGroup(gp, p, pos, e, kVasDefinition);
  return 0;
}

}  // namespace qv::codec
