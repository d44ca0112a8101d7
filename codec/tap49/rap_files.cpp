// The RAP 1.4 files of the 3.04/3.09 tool: the RAP batch control info judges
// its sender and recipient only when they have text and carries the TAP
// currency, and an acknowledgement is judged as release 3.12 judges it. The
// value-added service definitions a fatal return carries back are decoded as
// the other returned blocks are (the 3.10 row), so their texts are read.
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap49/tap49_decoder.hpp"

namespace qv::codec {

namespace {

// The rule release 3.12 runs on `row` of `base`, judging only an item with text.
void judgedAs(DerivedTable& t, const GroupSpec& base, const char* row) {
  const ChildSpec& original = base.children[base.row(row)];
  t.change(row, [&original](ChildSpec& r) {
    r.rule = original.rule;
    r.ruleCodes = original.ruleCodes;
    r.when = RuleWhen::WithText;
  });
}

}  // namespace

namespace tap49 {

void deriveRapTables(Tap49Decoder& d, ReleaseTables& tables) {
  DerivedTable& control = tables.derive(d.Tap310Decoder::table(specs::kRapBatchControlInfo));
  judgedAs(control, specs::kRapBatchControlInfo, "sender");
  judgedAs(control, specs::kRapBatchControlInfo, "recipient");
  // The file type, the roaming partner and the TAP currency carry no mark.
  control.change("fileTypeIndicator", [](ChildSpec& r) { r.cond = Cond::Unmarked; })
      .add({.name = "tapCurrency", .cond = Cond::Unmarked, .conv = Conv::Text}, "roamingPartner");
  // A severe return's sequence number is left as it stands, without a mark.
  tables.derive(d.Tap310Decoder::table(specs::kSevereReturn))
      .add({.name = "fileSequenceNumber", .cond = Cond::Unmarked}, nullptr);
  DerivedTable& ack = tables.derive(d.Tap310Decoder::table(specs::kAcknowledgement));
  judgedAs(ack, specs::kAcknowledgement, "sender");
  judgedAs(ack, specs::kAcknowledgement, "recipient");
}

}  // namespace tap49

}  // namespace qv::codec
