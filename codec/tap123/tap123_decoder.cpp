#include "codec/tap123/tap123_decoder.hpp"

#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// The split files of the three releases have their call events decoded, and
// so have those of a RAP return file ("123"): the events of its severe
// returns are decoded once, as a transfer batch's are, and their charges are
// counted once into the return batch's total.
constexpr const char* kSplitVersions[] = {"301", "302", "303", "123"};

// The kinds of call event of releases 3.04/3.09 but the content transaction.
const TapSplitRelease& splitRelease() {
  static const std::vector<TapEventKind> kKinds =
      withoutEventKinds(tap49::splitRelease().kinds, {"contentTransaction"});
  static const TapSplitRelease kRelease{kKinds, kSplitVersions};
  return kRelease;
}

}  // namespace

Tap123Decoder::Tap123Decoder(RunState& rs) : Tap49Decoder(rs, splitRelease()) {
  tap123::deriveHeaderTables(*this, tables_);
  tap123::deriveChargeTables(*this, tables_);
  tap123::deriveCircuitEventTables(*this, tables_);
  tap123::deriveGprsTables(*this, tables_);
  tap123::deriveRapTables(*this, tables_);
  tap123::derivePartyTables(*this, tables_);
  tap123::deriveOctetModuleTables(*this, octetModuleTables_);
  accountingOfRelease3_ = std::make_unique<DerivedTable>(table(specs::kAccountingInfo));
  accountingOfRelease3_->change("currencyConversion", [](ChildSpec& r) {
    r.cond = Cond::None;
    r.missing = nullptr;
  });
}

int Tap123Decoder::moduleRelease() const {
  if (rs_.gDocType == RAP_FILE) return 1;
  if (gReleaseVerNo >= 1 && gReleaseVerNo <= 3) return gReleaseVerNo;
  if (rs_.gFromVersion == "302") return 2;
  if (rs_.gFromVersion == "303") return 3;
  return 1;
}

void tap123::singleOperatorNote(DerivedTable& t) {
  t.change("operatorSpecInformation", [](ChildSpec& r) {
    r.conv = Conv::Text;
    r.decoder = nullptr;
    r.repeat = false;
  });
}

int Tap123Decoder::decodeAccountingInfo(int gp, int p, int pos, Element* e) {
  if (gReleaseVerNo != 3) return Tap49Decoder::decodeAccountingInfo(gp, p, pos, e);
  decodeGroup(gp, p, pos, e, accountingOfRelease3_->table());
  // A flag of an earlier validation under another release number is settled.
  if (rs_.gToValidate && e->FirstChildElement() != nullptr)
    setFlag(at(Here{gp, p, pos}, e), "fe34", false);
  return 0;
}

int Tap123Decoder::decodeCurrencyConversionList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeCurrencyConversion, true, false);
  return 0;
}

int Tap123Decoder::decodeAuditControlInfo(int gp, int p, int pos, Element* e) {
  struct Stamp {
    const char* name;
    std::string& recalculated;
    const char* notSet;
    const char* code;
    bool present;
  };
  Stamp stamps[] = {
      {"earliestCallTimeStamp", rs_.gEarliestCallTimeStamp, kNoTimeStamp, "wa35", false},
      {"latestCallTimeStamp", rs_.gLatestCallTimeStamp, "00000000000000", "wa36", false},
  };
  const bool fillIn = rs_.gUseRecalculatedAuditValue == 1;
  std::string kept[2];
  for (int i = 0; i < 2; ++i) {
    Stamp& s = stamps[i];
    s.present = e->FirstChildElement(s.name) != nullptr;
    kept[i] = s.recalculated;
    // Only under -R is an absent stamp added from the recalculation: the
    // shared routine adds one whenever the stamp is set.
    if (!s.present && !fillIn) s.recalculated = s.notSet;
  }
  Tap49Decoder::decodeAuditControlInfo(gp, p, pos, e);
  for (int i = 0; i < 2; ++i) stamps[i].recalculated = kept[i];

  const bool release1 = gReleaseVerNo == 1;
  for (const Stamp& s : stamps)
    if (s.present && release1) e->FirstChildElement(s.name)->SetAttribute("cond", "M");
  if (!rs_.gToValidate || e->FirstChildElement() == nullptr) return 0;
  const RuleContext c = at(Here{gp, p, pos}, e);
  for (const Stamp& s : stamps) {
    if (s.present || (fillIn && e->FirstChildElement(s.name) != nullptr)) setFlag(c, s.code, false);
    else if (!fillIn && release1) setFlag(c, s.code, true);
  }
  return 0;
}

void Tap123Decoder::validateCallEventStartTimestamp(const Here& event) {
  tap123::validateCallEventStartTimestamp(at(event, gCallEventStartNode),
                                          rs_.gCallEventStartTimestamp, rs_.gChargeDetailTimestamp);
}

}  // namespace qv::codec
