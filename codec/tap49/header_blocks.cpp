// The header of a TAP 3.04/3.09 file: the batch control info and the
// notification without the 3.10 checks of their version and file-type items,
// with their own order of missing-item codes; the accounting info's currency
// conversion list under its release name; the offsets judged by form only and
// the recording entity types of these releases.
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"
#include "codec/tap49/tap49_decoder.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec {

namespace {

// The version, file-type and RAP sequence items are read as they stand and not judged.
void unjudgedHeaderItems(DerivedTable& t) {
  for (const char* row : {"specificationVersionNumber", "releaseVersionNumber", "fileTypeIndicator",
                          "rapFileSequenceNumber"}) {
    t.change(row, [](ChildSpec& r) {
      r.rule = nullptr;
      r.ruleCodes = nullptr;
      r.when = RuleWhen::WithText;
    });
  }
  t.change("specificationVersionNumber", [](ChildSpec& r) { r.conv = Conv::Read; })
      .change("releaseVersionNumber",
              [](ChildSpec& r) {
                r.conv = Conv::Read;
                r.missing = nullptr;
              })
      .change("fileTypeIndicator", [](ChildSpec& r) { r.cond = Cond::None; });
}

// Moves `row` after `after`, so that its missing code is settled in that order.
void moveAfter(DerivedTable& t, const char* row, const char* after) {
  const GroupSpec& now = t.table();
  const ChildSpec moved = now.children[now.row(row)];
  t.remove(row).add(moved, after);
}

}  // namespace

namespace tap49 {

void deriveHeaderTables(Tap49Decoder& d, ReleaseTables& tables) {
  // Settled fe30 fe31 fe32 wa35 fe33 wa36 fe34; an empty sequence number is judged too.
  DerivedTable& batch = tables.derive(d.Tap310Decoder::table(specs::kBatchControlInfo));
  unjudgedHeaderItems(batch);
  moveAfter(batch, "transferCutOffTimeStamp", "fileAvailableTimeStamp");
  batch.change("fileSequenceNumber", [](ChildSpec& r) { r.when = RuleWhen::Always; });

  // Settled fe30 fe31 fe32 wa34 wa35 wa36 fe33, with an empty value; sender,
  // recipient and sequence number are judged only with text.
  DerivedTable& notification = tables.derive(d.Tap310Decoder::table(specs::kNotification));
  notification.missingNamed(false);
  unjudgedHeaderItems(notification);
  moveAfter(notification, "transferCutOffTimeStamp", "fileAvailableTimeStamp");
  for (const char* row : {"sender", "recipient", "fileSequenceNumber"})
    notification.change(row, [](ChildSpec& r) { r.when = RuleWhen::WithText; });

  tables.derive(d.Tap310Decoder::table(specs::kAccountingInfo))
      .change("currencyConversionInfo", [](ChildSpec& r) { r.name = "currencyConversion"; })
      .change("tapCurrency", [](ChildSpec& r) { r.cond = Cond::Unmarked; });
  // The codes of the accounting definitions are judged also without text.
  tables.derive(d.Tap310Decoder::table(specs::kDiscounting))
      .change("discountCode", [](ChildSpec& r) { r.when = RuleWhen::Always; });
  tables.derive(d.Tap310Decoder::table(specs::kCurrencyConversion))
      .change("exchangeRateCode", [](ChildSpec& r) { r.when = RuleWhen::Always; });
  tables.derive(d.Tap310Decoder::table(specs::kUtcTimeOffsetInfo))
      .change("utcTimeOffset", [](ChildSpec& r) {
        r.rule = textRule<tap_early::validateUtcTimeOffset>;
        r.ruleCodes = "fe11";
      });
  // The two tables of an analysis are marked mandatory, not as lists.
  tables.derive(specs310::kCalledNumAnalysis)
      .change("countryCodeTable", [](ChildSpec& r) { r.repeat = false; })
      .change("iacTable", [](ChildSpec& r) { r.repeat = false; });
  tables.derive(d.Tap310Decoder::table(specs::kRecEntityInformation))
      .change("recEntityType", [](ChildSpec& r) {
        r.rule = numberRule<tap_early::validateRecEntityType>;
        r.when = RuleWhen::WithText;
      });
}

}  // namespace tap49

}  // namespace qv::codec
