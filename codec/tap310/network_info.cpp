// The network and accounting information of release 3.10: the recording
// entity's identification as a choice, the network type, the called-number
// analysis with its country-code and IAC tables, and the release's tax types
// and offset codes.
#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap310/release_specs.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// The rows are the alternatives of a choice. Each is marked mandatory but names no missing code,
// so the alternatives a file does not use have no code to be reported under.
const ChildSpec kRecEntityIdChildren[] = {
    {.name = "gmlcAddress", .cond = Cond::M, .conv = Conv::Text},
    {.name = "mscId", .cond = Cond::M, .conv = Conv::Text},
    {.name = "msisdn", .cond = Cond::M, .conv = Conv::Bcd},
    {.name = "gsnaddress",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = releaseDecoder(&Tap310Decoder::decodeIpAddress)},
};
const ChildSpec kIpAddressChildren[] = {
    {.name = "iPTextV4Address", .cond = Cond::M, .conv = Conv::Text},
    {.name = "iPTextV6Address", .cond = Cond::M, .conv = Conv::Text},
};
// Each table carries one code in two roles. An analysis without countryCodeTable gets fe30 on
// itself, and a countryCodeTable that is present without a CountryCode gets fe30 on the table,
// through decodeCodeTable. The code of the analysis has no missing code.
const ChildSpec kCalledNumAnalysisChildren[] = {
    {.name = "calledNumAnalysisCode"},
    {.name = "countryCodeTable",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe30",
     .ruleCodes = "fe30",
     .decoder = releaseDecoder(&Tap310Decoder::decodeCountryCodeList),
     .repeat = true},
    {.name = "iacTable",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe31",
     .ruleCodes = "fe31",
     .decoder = releaseDecoder(&Tap310Decoder::decodeIacList),
     .repeat = true},
};

const GroupSpec kRecEntityId{"recEntityId", kRecEntityIdChildren};
const GroupSpec kIpAddress{"gsnaddress", kIpAddressChildren};

}  // namespace

namespace specs310 {
// A namespace-scope const is private to its source file unless an extern declaration comes first.
// The one in release_specs.hpp gives this spec external linkage, so that include must stay.
const GroupSpec kCalledNumAnalysis{"CalledNumAnalysis", kCalledNumAnalysisChildren,
                                   Missing::AlsoEmpty};
}  // namespace specs310

namespace {

// A table of codes: members of that name are mandatory texts, and a table
// without one is reported on itself.
void decodeCodeTable(RunState& rs, Tap312Decoder& d, const Here& h, Element* list,
                     std::string_view member, const char* code) {
  // The two results differ on purpose of use: count takes in children of other names, while any is
  // set by the wanted member alone. A table holding one foreign child ends with count 1 and is
  // still reported.
  int count = 0;
  bool any = false;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    if (std::string_view(m->Name()) != member) continue;
    decodeTextToAscii(rs, m, "M");
    any = true;
  }
  list->SetAttribute("count", count);
  // The flag is passed in both outcomes, with true for a table without the member and false
  // otherwise, and not at all when validation is off. The count above is written either way.
  if (rs.gToValidate) setFlag(d.at(h, list), code, !any);
}

}  // namespace

namespace tap310 {

void deriveNetworkTables(ReleaseTables& tables) {
  tables.derive(specs::kNetworkInfo)
      .add({.name = "networkType", .cond = Cond::M, .missing = "fe34"})
      .add({.name = "calledNumAnalysis",
            .conv = Conv::Group,
            .decoder = releaseDecoder(&Tap310Decoder::decodeCalledNumAnalysisList),
            .repeat = true});
  tables.derive(specs::kRecEntityInformation).change("recEntityId", [](ChildSpec& r) {
    r.conv = Conv::Group;
    r.decoder = releaseDecoder(&Tap310Decoder::decodeRecEntityId);
  });
  tables.derive(specs::kUtcTimeOffsetInfo).change("utcTimeOffset", [](ChildSpec& r) {
    r.rule = textRule<tap310::validateUtcTimeOffset>;
  });
  tables.derive(specs::kTaxation)
      .change("taxType", [](ChildSpec& r) { r.rule = textRule<tap310::validateTaxType>; })
      .remove("chargeType")
      .remove("taxIndicator");
}

}  // namespace tap310

int Tap310Decoder::decodeRecEntityId(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kRecEntityId);
  return 0;
}
int Tap310Decoder::decodeIpAddress(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, kIpAddress);
  return 0;
}
int Tap310Decoder::decodeCalledNumAnalysisList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, releaseDecoder(&Tap310Decoder::decodeCalledNumAnalysis), false, false);
  return 0;
}
int Tap310Decoder::decodeCalledNumAnalysis(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs310::kCalledNumAnalysis);
  return 0;
}
int Tap310Decoder::decodeCountryCodeList(int gp, int p, int pos, Element* e) {
  // The code handed over must stay the one in the table's row of kCalledNumAnalysisChildren.
  decodeCodeTable(rs_, *this, Here{gp, p, pos}, e, "CountryCode", "fe30");
  return 0;
}
int Tap310Decoder::decodeIacList(int gp, int p, int pos, Element* e) {
  decodeCodeTable(rs_, *this, Here{gp, p, pos}, e, "Iac", "fe31");
  return 0;
}

}  // namespace qv::codec
