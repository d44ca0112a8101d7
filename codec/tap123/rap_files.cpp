// The RAP 1.4 files of the 3.01-3.03 tool: as the 3.04/3.09 tool reads them,
// but for an acknowledgement, whose sender and recipient are read without a
// check against the file name.
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap312/more_group_specs.hpp"

namespace qv::codec::tap123 {

void deriveRapTables(Tap123Decoder& d, ReleaseTables& tables) {
  DerivedTable& ack = tables.derive(d.Tap49Decoder::table(specs::kAcknowledgement));
  for (const char* row : {"sender", "recipient"})
    ack.change(row, [](ChildSpec& r) {
      r.rule = nullptr;
      r.ruleCodes = nullptr;
    });
}

}  // namespace qv::codec::tap123
