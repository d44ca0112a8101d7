// The module of releases 3.02 and 3.03 where it differs from the 3.01 one:
// a call reference and a charging id are octet strings (hexadecimal text, as
// in later releases), and an HSCSD information holds a list of parameter
// modifications, decoded as 3.04/3.09 decode it.
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/group_specs.hpp"

namespace qv::codec::tap123 {

void deriveOctetModuleTables(const Tap123Decoder& d, ReleaseTables& tables) {
  tables.derive(d.table301(specs::kNetworkLocation)).change("callReference", [](ChildSpec& r) {
    r.conv = Conv::Octets;
  });
  tables.derive(d.table301(specs::kGprsBasicCallInformation))
      .change("chargingId", [](ChildSpec& r) { r.conv = Conv::Octets; });
  tables.derive(d.table301(specs::kBasicServiceUsed)).change("hSCSDInformation", [](ChildSpec& r) {
    r.decoder = releaseDecoder(&Tap310Decoder::decodeHSCSDInformation);
  });
}

}  // namespace qv::codec::tap123
