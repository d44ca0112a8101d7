#pragma once
// The TAP 3.11 decoders: the 3.12 decoders with the routines release 3.11
// decodes differently. The 3.11 module has no mobile session and no
// messaging event, RAP 1.4 no stop return, and the split decoder gives an
// empty call event's page row no call type. Most differences are rows of the
// 3.12 tables changed by name (release_tables.cpp); the routines below are
// those whose 3.11 form is more than a row.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

class Tap311Decoder : public Tap312Decoder {
 public:
  explicit Tap311Decoder(RunState& rs);

  const GroupSpec& table(const GroupSpec& base) const override { return tables_.of(base); }

  // Each call event is judged by its own start time stamp only.
  void startCallEvent() override;
  void validateCallEventStartTimestamp(const Here& event) override;

  // wa33 when the CAMEL service has no service key (3.12: on every one).
  int decodeCamelServiceUsed(int gp, int p, int pos, dom::Element* e) override;
  // The recalculated type-00 charge total is shown on the console.
  int decodeAuditControlInfo(int gp, int p, int pos, dom::Element* e) override;
  // RAP 1.4 has no stop return.
  bool hasStopReturns() const override { return false; }

 private:
  ReleaseTables tables_;
};

namespace tap311 {
// The 3.12 tables release 3.11 decodes with rows of its own.
void deriveTables(ReleaseTables& tables);
}  // namespace tap311

}  // namespace qv::codec
