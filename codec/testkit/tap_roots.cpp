// The roots of the TAP release tools' files, as their leaf conformance tests
// read them (codec/tests/leaf_conformance.hpp): transfer batches and
// notifications, and RAP files, whose severe returns hold call events.
#include "codec/tests/leaf_conformance.hpp"

namespace qv::codec::conformance {

const Release& release() {
  static const Release kRelease{
      {{"DataInterChange", "TAP", "CD", {}, false},
       // A RAP file's encoder writes error details of its own, made from the
       // decoded file's error flags, and leaves the total severe return tax unfilled.
       {"RapDataInterChange", "RAP", "RC", {"errorDetail", "totalSevereReturnTax"}, true}},
      {{"callEventDetails", "transferBatch"}, {"callEventDetail", "severeReturn"}}};
  return kRelease;
}

}  // namespace qv::codec::conformance
