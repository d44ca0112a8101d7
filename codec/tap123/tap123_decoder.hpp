#pragma once
// The TAP 3.01, 3.02 and 3.03 decoders (one tool for the three): the 3.04/3.09
// decoders with the groups these releases name or hold otherwise (the charge
// information's call type and subtype, the GPRS call's subscriber,
// destination and quality of service, a single HSCSD parameter modification,
// the CAMEL destination directly below the CAMEL service, a MIN subscriber
// as text, a number as call reference, one operator's note as text), as
// tables derived
// from the 3.04/3.09 ones by named row changes. The releases have no content
// transaction. RAP 1.4 return files ("123") have their returned call events
// decoded like a transfer batch's. What differs between the three comes from the file itself:
// its release version number makes the audit's call time stamps mandatory
// (release 1) and the currency conversion optional (release 3), and chooses
// the module the file is read with: the 3.02 and 3.03 one holds call
// references and charging ids as octets and a list of HSCSD parameter
// modifications, in tables derived from the 3.01 ones.
#include <memory>

#include "codec/tap49/tap49_decoder.hpp"

namespace qv::codec {

class Tap123Decoder : public Tap49Decoder {
 public:
  explicit Tap123Decoder(RunState& rs);

  const GroupSpec& table(const GroupSpec& base) const override {
    const GroupSpec& release301 = table301(base);
    return moduleRelease() == 1 ? release301 : octetModuleTables_.of(release301);
  }
  // The table of the 3.01 module for `base`.
  const GroupSpec& table301(const GroupSpec& base) const {
    return tables_.of(Tap49Decoder::table(base));
  }
  // The release whose module the file is read with, as the tool's dump step
  // and encoder choose it (codec/core/module_sets.hpp): the release its
  // header names, else the command line's version code; a RAP file's module
  // is the 3.01 one.
  int moduleRelease() const;

  // The currency conversion is mandatory but in release 3.
  int decodeAccountingInfo(int gp, int p, int pos, dom::Element* e) override;
  // Every exchange rate definition is marked mandatory.
  int decodeCurrencyConversionList(int gp, int p, int pos, dom::Element* e) override;
  // An empty list of recording entity codes is not reported.
  int decodeRecEntityCodeList(int gp, int p, int pos, dom::Element* e) override;
  // The call time stamps are mandatory in release 1 and added only under -R.
  int decodeAuditControlInfo(int gp, int p, int pos, dom::Element* e) override;
  // The start is judged against the charge detail time stamp only.
  void validateCallEventStartTimestamp(const Here& event) override;

  // ---- groups these releases hold otherwise ------------------------------
  int decodeGprsSubscriber123(int gp, int p, int pos, dom::Element* e);
  int decodeGprsDestination123(int gp, int p, int pos, dom::Element* e);
  int decodeHSCSDInformation123(int gp, int p, int pos, dom::Element* e);
  int decodeDualServiceRequested123(int gp, int p, int pos, dom::Element* e);
  int decodeVasInfoList123(int gp, int p, int pos, dom::Element* e);
  int decodeVasDefinition123(int gp, int p, int pos, dom::Element* e);

  // The release version number of the file's header (0 until one is read).
  int gReleaseVerNo = 0;

 private:
  ReleaseTables tables_;
  // Where the module of 3.02 and 3.03 differs from the 3.01 one.
  ReleaseTables octetModuleTables_;
  // The accounting info of release 3, where the currency conversion is optional.
  std::unique_ptr<DerivedTable> accountingOfRelease3_;
};

namespace tap123 {
// The 3.01-3.03 tables of each family of groups, derived from the 3.04/3.09 ones.
void deriveHeaderTables(Tap123Decoder& d, ReleaseTables& tables);
void deriveChargeTables(Tap123Decoder& d, ReleaseTables& tables);
void deriveCircuitEventTables(Tap123Decoder& d, ReleaseTables& tables);
void deriveGprsTables(Tap123Decoder& d, ReleaseTables& tables);
void deriveRapTables(Tap123Decoder& d, ReleaseTables& tables);
void derivePartyTables(Tap123Decoder& d, ReleaseTables& tables);
// The tables of the 3.02 and 3.03 module, derived from the 3.01 ones.
void deriveOctetModuleTables(const Tap123Decoder& d, ReleaseTables& tables);
// The operator's note of a block or call event: one text, not a list.
void singleOperatorNote(DerivedTable& t);
}  // namespace tap123

}  // namespace qv::codec
