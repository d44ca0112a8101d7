#include "codec/tap_early/encoder_rules.hpp"

#include "codec/tap310/encoder_hooks.hpp"
#include "codec/tap310/encoder_rules.hpp"
#include "codec/tap312/fill_hooks.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc::early {
namespace {

// A GPRS call's chargeable subscriber adds no path item and no level of its
// own: its items are reported one level below the basic call information.
void fillGprsChargeableSubscriber(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                                  void* value, const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    const ComponentRule rule = componentRule(td, m);
    if (rule.ignored) return true;
    f.fillComponent(td, m, child, value, ctx, level);
    if (f.rapMode() && rule.detail != Detail::None)
      addErrorDetail(f.state(), child, ctx, level, rule.detail == Detail::WithOwnItem);
    return true;
  });
}

}  // namespace

void applyEarlyReleaseRules(EncoderTables& t) {
  tap310::applyReleaseRules(t);
  // Both header tables start each definition's path anew, its occurrence
  // the definition's "id" plus one (3.10: one list of definitions).
  removeTypeHook(t, "VasInfoList");
  setTypeHook(t, "VasInfo", tap310::fillVasInformationList);
  setTypeHook(t, "MessageDescriptionInfo", tap310::fillVasInformationList);
  // A notification is filled by the walk, its paths as any block's.
  removeTypeHook(t, "Notification");
  setTypeHook(t, "GprsChargeableSubscriber", fillGprsChargeableSubscriber);
  // A GPRS location's recording entity list has no error detail of its own
  // (3.12's rule); each of its codes is reported with its own item (the walk).
  removeComponentRule(t, "GprsNetworkLocation", "recEntity");
  // Lists of other names in the early modules.
  renameComponentRule(t, "BasicHSCSDParameters", "channelCodingAcceptableList",
                      "channelCodingsAcceptable");
  renameComponentRule(t, "AccountingInfo", "currencyConversionInfo", "currencyConversion");
  // The charged item and charge type are kept in copies of 12 characters: a
  // longer text is refused rather than cut.
  t.chargeTypeWidth = 12;
  t.printsReturnDetailCount = true;
}

}  // namespace qv::codec::enc::early
