// The header of a TAP 3.01-3.03 file: the notification and the batch control
// info keep the file's release version number, which decides the rules that
// differ between the three releases; the currency conversion is mandatory
// (release 3 makes it optional, see Tap123Decoder::decodeAccountingInfo);
// the tax types of these releases; the operator's note of a block is one text.
#include <tinyxml2.h>

#include <cstdlib>

#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

namespace {

// A release version number without text leaves the one read before.
void keepReleaseVersion(Tap123Decoder& d, tinyxml2::XMLElement* e, const Here&, const Leaf*) {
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
  }
  singleOperatorNote(tables.derive(d.Tap49Decoder::table(specs::kAuditControlInfo)));
  tables.derive(d.Tap49Decoder::table(specs::kAccountingInfo))
      .change("currencyConversion", [](ChildSpec& r) {
        r.cond = Cond::M;
        r.missing = "fe34";
      });
  tables.derive(d.Tap49Decoder::table(specs::kTaxation)).change("taxType", [](ChildSpec& r) {
    r.rule = textRule<tap123::validateTaxType>;
  });
}

}  // namespace tap123

}  // namespace qv::codec
