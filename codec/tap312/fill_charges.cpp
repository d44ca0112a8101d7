// Hooks of the call-event parts: the charges and advised charges feed the
// recalculated audit totals, and a few lists and CHOICEs take their own shape.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codec/tap312/asntags.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/fill_hooks.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc {
namespace {

// The last child of that name that has text, "" when none; `seen` tells
// whether a child of that name exists at all.
std::string lastText(const dom::Element& el, const char* name, bool* seen = nullptr) {
  std::string text;
  if (seen) *seen = false;
  for (const dom::Element* c = el.FirstChildElement(name); c; c = c->NextSiblingElement(name)) {
    if (seen) *seen = true;
    if (hasText(*c)) text = textOf(*c);
  }
  return text;
}

long numberOf(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// An amount for the totals; one beyond the range of a long makes them unusable.
long amountOf(AuditTotals& totals, const std::string& text) {
  errno = 0;
  const long amount = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE) totals.noteAmountOutOfRange();
  return amount;
}

}  // namespace

void fillChargeInformation(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                           void* value, const ErrorContext& ctx, int level) {
  EncoderState& es = f.state();
  // The charge details see the charged item read before them in the document.
  std::string outer = es.chargedItem;
  es.chargedItem.clear();
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t&, const dom::Element& child) {
    if (std::strcmp(child.Value(), "chargedItem") == 0) es.chargedItem = keptText(child, 12);
    return false;
  });
  es.chargedItem = outer;
}

void fillChargeDetail(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t&, const dom::Element& child) {
    if (std::strcmp(child.Value(), "chargeType") == 0)
      keptText(child, activeEncoderTables().chargeTypeWidth);
    return false;
  });
  bool typed = false;
  std::string chargeType = lastText(el, "chargeType", &typed);
  if (typed)
    f.state().totals.setTotalCharge(f.state().chargedItem, chargeType,
                                    amountOf(f.state().totals, lastText(el, "charge")));
}

void fillTaxInformation(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                        const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level);
  for (const dom::Element* c = el.FirstChildElement("taxValue"); c;
       c = c->NextSiblingElement("taxValue"))
    if (hasText(*c)) f.state().totals.setTotalTax(amountOf(f.state().totals, textOf(*c)));
}

void fillDiscountInformation(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                             void* value, const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level);
  for (const dom::Element* c = el.FirstChildElement("discount"); c;
       c = c->NextSiblingElement("discount"))
    if (hasText(*c)) f.state().totals.setTotalDiscount(amountOf(f.state().totals, textOf(*c)));
}

void fillCamelServiceUsed(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level);
  // Whatever its sign and the refund indicator.
  for (const dom::Element* c = el.FirstChildElement("camelInvocationFee"); c;
       c = c->NextSiblingElement("camelInvocationFee"))
    if (hasText(*c)) f.state().totals.addCamelInvocationFee(amountOf(f.state().totals, textOf(*c)));
}

void fillContentServiceUsed(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                            void* value, const ErrorContext& ctx, int level) {
  AuditTotals& totals = f.state().totals;
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t&, const dom::Element& child) {
    // Amounts that follow go to the refund totals.
    if (std::strcmp(child.Value(), "chargeRefundIndicator") == 0 && hasText(child))
      totals.gChargeRefundIndic = numberOf(textOf(child)) != 0;
    return false;
  });
  totals.gChargeRefundIndic = false;
}

void fillAdvisedChargeInformation(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                                  void* value, const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t&, const dom::Element& child) {
    if (std::strcmp(child.Value(), "advisedChargeCurrency") == 0) keptText(child, 12);
    return false;
  });
  AuditTotals& totals = f.state().totals;
  const std::string currency = lastText(el, "advisedChargeCurrency");
  if (!totals.getCurrencyIndex(currency)) {
    std::printf(
        "Warning: the advised charges of currency \"%s\" are not totalled: ten other "
        "currencies hold every slot\n",
        currency.c_str());
    return;
  }
  totals.setTotalAdvisedChargeValues(currency, amountOf(totals, lastText(el, "advisedCharge")),
                                     amountOf(totals, lastText(el, "commission")));
}

namespace {

// The error context of a service code list's members: the holder's, and the
// list's own item at the holder's level where the release gives it one. A
// basic service's service code is an untagged CHOICE, whose item has no tag
// to carry (the tag table answers "XXX", see addErrorDetail): its members'
// items follow the holder's directly.
ErrorContext serviceCodeContext(Filler& f, const dom::Element& list, const ErrorContext& ctx,
                                int level) {
  ErrorContext members = ctx;
  if (!f.rapMode() || !activeEncoderTables().serviceCodeListItem) return members;
  PathItem item = getContext(f.state(), list.Value(), level);
  if (item.tag != kUntaggedChoiceTag) members.push_back(item);
  return members;
}

}  // namespace

void fillBasicServiceCodeList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                              void* value, const ErrorContext& ctx, int level) {
  // Like a CHOICE: no level of its own; every member kept.
  f.fillMembers(td, el, value, serviceCodeContext(f, el, ctx, level), level,
                Filler::Members::AllKinds);
}

void fillBasicService(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const ErrorContext& ctx, int level) {
  const int ownLevel = level + 1;
  const ErrorContext own = f.ownContext(td, el, ctx, ownLevel);
  const bool everyCode = activeEncoderTables().everyServiceCodeReported;
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    if (std::strcmp(m.name, "serviceCode") != 0) return false;
    const ErrorContext codes = serviceCodeContext(f, child, own, ownLevel);
    // The first alternative in document order is the one encoded; a child
    // that names none (renamed) is refused, as none at all is (deleted).
    void* code = f.prepareComponent(m, value);
    bool encoded = false;
    for (const dom::Element* c = child.FirstChildElement(); c; c = c->NextSiblingElement()) {
      asn_TYPE_member_t* alternative = memberNamed(m.type, c->Value());
      if (!alternative)
        refuseElement(*c,
                      std::string("the type ") + m.type->name + " has no component of this name");
      if (!encoded) {
        f.fill(alternative->type, *c, f.chooseAlternative(m.type, *alternative, code), codes,
               ownLevel);
        encoded = true;
      }
      if (f.rapMode()) addErrorDetail(f.state(), *c, codes, ownLevel, true);
      if (!everyCode) break;
    }
    refuseWithoutAlternative(m.type, child, code);
    if (f.rapMode()) addErrorDetail(f.state(), child, own, ownLevel, false);
    return true;
  });
}

void fillRecEntityCodeList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                           void* value, const ErrorContext& ctx, int level) {
  const int ownLevel = level + 1;
  ErrorContext memberCtx = ctx;
  if (f.rapMode()) memberCtx.push_back(getContext(f.state(), el.Value(), ownLevel));
  f.fillMembers(td, el, value, memberCtx, ownLevel, Filler::Members::OnlyNamed);
}

}  // namespace qv::codec::enc
