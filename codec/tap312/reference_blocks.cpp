// The accounting, network and message description blocks: the code tables
// that the call events refer to. Their list elements are kept as anchors for
// the code checks of the later blocks.
#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// Kept by a before hook because the tax code rule is handed this list while its members are still
// being decoded. The pointer is borrowed from the document and must not be used once that is gone.
void keepTaxation(Tap312Decoder& d, Element* e, const Here&, const Leaf*) { d.gTaxationNode = e; }
void keepDiscounting(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gDiscountingNode = e;
}
// Read by the exchange rate code rule in this block, and again by the CAMEL services when they
// check their own code against the accounting data.
void keepCurrencyConversion(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gExchangeRateNode = e;
}
// Unlike the other three anchors, this one lives in the run state, which is where the offset code
// rule takes it from.
void keepUtcTimeOffsetInfo(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.state().gUtcTOInfoListNode = e;
}

// Each list row stores its anchor before its decoder runs. Only the local currency and the decimal
// places have a code for being missing, fe32 and fe35.
const ChildSpec kAccountingInfoChildren[] = {
    {.name = "taxation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTaxationList,
     .repeat = true,
     .before = keepTaxation},
    {.name = "discounting",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeDiscountingList,
     .repeat = true,
     .before = keepDiscounting},
    {.name = "localCurrency", .cond = Cond::M, .conv = Conv::Text, .missing = "fe32"},
    {.name = "tapCurrency", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "currencyConversionInfo",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeCurrencyConversionList,
     .repeat = true,
     .before = keepCurrencyConversion},
    {.name = "tapDecimalPlaces", .cond = Cond::M, .missing = "fe35"},
};

// The tax code's rule receives the whole taxation list beside the value, so it can judge the code
// against the other entries. The tax type is judged on its text alone. A missing tax code is
// reported as fe30, and fe20 is left to the rules.
const ChildSpec kTaxationChildren[] = {
    {.name = "taxCode",
     .cond = Cond::M,
     .missing = "fe30",
     .rule = [](Tap312Decoder& d, const Here& h,
                const Leaf& v) { validateTaxCode(d.at(h, v.element), d.gTaxationNode, v.text); },
     .when = RuleWhen::Always,
     .ruleCodes = "fe20"},
    {.name = "taxType",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe31",
     .rule = [](Tap312Decoder& d, const Here& h,
                const Leaf& v) { validateTaxType(d.at(h, v.element), v.text); },
     .ruleCodes = "fe20"},
    {.name = "taxRate", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "chargeType", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "taxIndicator", .cond = Cond::Empty, .conv = Conv::Text},
};

// The numbers do not follow the order of the rows: a missing code is fe31 and a missing
// discountApplied is fe30. Keep them as they are when rows are moved.
const ChildSpec kDiscountingChildren[] = {
    {.name = "discountCode",
     .missing = "fe31",
     .rule =
         [](Tap312Decoder& d, const Here& h, const Leaf& v) {
           validateDiscountCode(d.at(h, v.element), d.gDiscountingNode, v.text);
         },
     .when = RuleWhen::Always,
     .ruleCodes = "fe20"},
    {.name = "discountApplied",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe30",
     .decoder = &Tap312Decoder::decodeDiscountApplied},
};

// Both rows are marked M although only one form may be present. They have no missing code of their
// own, because the choice and its two codes are stated in the kDiscountApplied spec.
const ChildSpec kDiscountAppliedChildren[] = {
    {.name = "fixedDiscountValue", .cond = Cond::M},
    {.name = "discountRate", .cond = Cond::M},
};

// The code rule gets the list kept in gExchangeRateNode, so it depends on the before hook of
// currencyConversionInfo. The other two values are only checked for being there, with fe31 and
// fe32.
const ChildSpec kCurrencyConversionChildren[] = {
    {.name = "exchangeRateCode",
     .cond = Cond::M,
     .missing = "fe30",
     .rule =
         [](Tap312Decoder& d, const Here& h, const Leaf& v) {
           validateExchangeRateCode(d.at(h, v.element), d.gExchangeRateNode, v.text);
         },
     .when = RuleWhen::Always,
     .ruleCodes = "fe20"},
    {.name = "numberOfDecimalPlaces", .cond = Cond::M, .missing = "fe31"},
    {.name = "exchangeRate", .cond = Cond::M, .missing = "fe32"},
};

// The offset list is required and reports fe30 when missing. The entity list is optional and has
// no code. Nothing in this table checks the entries themselves; that is left to the tables of the
// two lists.
const ChildSpec kNetworkInfoChildren[] = {
    {.name = "utcTimeOffsetInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe30",
     .decoder = &Tap312Decoder::decodeUtcTimeOffsetInfoList,
     .repeat = true,
     .before = keepUtcTimeOffsetInfo},
    {.name = "recEntityInfo",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeRecEntityInfoList,
     .repeat = true},
};

const ChildSpec kUtcTimeOffsetInfoChildren[] = {
    {.name = "utcTimeOffsetCode",
     .cond = Cond::M,
     .missing = "fe30",
     .rule =
         [](Tap312Decoder& d, const Here& h, const Leaf& v) {
           RunState& rs = d.state();
           // This rule does not take the usual context from d.at(). It is given the run state, the
           // three positions, the base element and the call-event number one by one, so all of
           // these must be set for the block being decoded.
           validateUtcTimeOffsetCode(rs, h.gp, h.p, h.pos, rs.gBaseElement, rs.gUtcTOInfoListNode,
                                     v.element, v.text, rs.gCEDID);
         },
     .ruleCodes = "fe20"},
    {.name = "utcTimeOffset",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe31",
     .rule = [](Tap312Decoder& d, const Here& h,
                const Leaf& v) { validateUtcTimeOffset(d.at(h, v.element), v.text); },
     .ruleCodes = "fe11 fe21"},
};

// The entity type is converted first and its rule judges v.number, not the text. Code and
// identifier have no value rule, only a code for being missing.
const ChildSpec kRecEntityInformationChildren[] = {
    {.name = "recEntityCode", .cond = Cond::M, .missing = "fe30"},
    {.name = "recEntityType",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "fe31",
     .rule = [](Tap312Decoder& d, const Here& h,
                const Leaf& v) { validateRecEntityType(d.at(h, v.element), v.number); },
     .when = RuleWhen::Always,
     .ruleCodes = "fe20"},
    {.name = "recEntityId", .cond = Cond::M, .conv = Conv::Text, .missing = "fe32"},
};

// Gaps in this block raise wa codes, where the accounting and network tables raise fe codes.
const ChildSpec kMessageDescriptionInformationChildren[] = {
    {.name = "messageDescriptionCode", .cond = Cond::M, .missing = "wa30"},
    {.name = "messageDescription", .cond = Cond::M, .conv = Conv::Text, .missing = "wa31"},
};

}  // namespace

namespace specs {
// Exactly one of the two forms of a discount.
const GroupSpec kDiscountApplied{"discountApplied",
                                 kDiscountAppliedChildren,
                                 Missing::None,
                                 {"fixedDiscountValue", "discountRate", "fe30", "fe31"}};
// The blocks use SkipEmpty, while the taxation, discounting, conversion, offset and entity members
// use AlsoEmpty. Choose the mode with care when adding a spec, as the missing codes of its rows go
// with it.
const GroupSpec kAccountingInfo{"accountingInfo", kAccountingInfoChildren, Missing::SkipEmpty};
const GroupSpec kTaxation{"Taxation", kTaxationChildren, Missing::AlsoEmpty};
const GroupSpec kDiscounting{"Discounting", kDiscountingChildren, Missing::AlsoEmpty};
const GroupSpec kCurrencyConversion{"CurrencyConversion", kCurrencyConversionChildren,
                                    Missing::AlsoEmpty};
const GroupSpec kNetworkInfo{"networkInfo", kNetworkInfoChildren, Missing::SkipEmpty};
const GroupSpec kUtcTimeOffsetInfo{"UtcTimeOffsetInfo", kUtcTimeOffsetInfoChildren,
                                   Missing::AlsoEmpty};
const GroupSpec kRecEntityInformation{"RecEntityInformation", kRecEntityInformationChildren,
                                      Missing::AlsoEmpty};
// The one list member here that uses SkipEmpty, like the blocks, instead of AlsoEmpty.
const GroupSpec kMessageDescriptionInformation{
    "MessageDescriptionInformation", kMessageDescriptionInformationChildren, Missing::SkipEmpty};
}  // namespace specs

// Also runs for the accounting block that a fatal return carries back, so its rules and anchors
// apply there as well.
int Tap312Decoder::decodeAccountingInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kAccountingInfo);
  return 0;
}
// The list method only walks the members; the table is applied to each of them by decodeTaxation.
// The other lists in this file are built in the same two steps.
int Tap312Decoder::decodeTaxationList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeTaxation, false, false);
  return 0;
}
int Tap312Decoder::decodeTaxation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kTaxation);
  return 0;
}
int Tap312Decoder::decodeDiscountingList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeDiscounting, false, false);
  return 0;
}
int Tap312Decoder::decodeDiscounting(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kDiscounting);
  return 0;
}
// Called straight from a discounting row, since a discount has a single discountApplied and no
// list between them.
int Tap312Decoder::decodeDiscountApplied(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kDiscountApplied);
  return 0;
}
int Tap312Decoder::decodeCurrencyConversionList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeCurrencyConversion, false, false);
  return 0;
}
int Tap312Decoder::decodeCurrencyConversion(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kCurrencyConversion);
  return 0;
}
// A returned network block comes through here too, by way of the fatal return's networkInfoError.
int Tap312Decoder::decodeNetworkInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kNetworkInfo);
  return 0;
}
// The only list in this file whose first flag is true; the others pass false for both.
int Tap312Decoder::decodeUtcTimeOffsetInfoList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeUtcTimeOffsetInfo, true, false);
  return 0;
}
int Tap312Decoder::decodeUtcTimeOffsetInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kUtcTimeOffsetInfo);
  return 0;
}
int Tap312Decoder::decodeRecEntityInfoList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeRecEntityInformation, false, false);
  return 0;
}
int Tap312Decoder::decodeRecEntityInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kRecEntityInformation);
  return 0;
}
// Takes the place of a block decoder: the messageDescriptionError table of the RAP files names
// this list method directly.
int Tap312Decoder::decodeMessageDescriptionInfoList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeMessageDescriptionInformation, false, false);
  return 0;
}
int Tap312Decoder::decodeMessageDescriptionInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kMessageDescriptionInformation);
  return 0;
}

}  // namespace qv::codec
