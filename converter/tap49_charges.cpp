// TAP 3.04/3.09 and 3.11: the charges and the CAMEL service of the calls, as
// the older releases' form (older_charges.hpp) with the change of 3.04/3.09:
// they wrap a CAMEL destination number in a destination of its own.
#include "converter/tap49_family.hpp"

namespace qv::conv {
namespace {

void changes49(OlderCharges& charges) {
  charges.edit("ThreeGcamelDestination")
      .change("camelDestinationNumber",
              charges.way() == Way::Up ? merged("camelDestination", charges["CamelDestination"])
                                       : wrapped("camelDestinationNumber", "camelDestination", kM,
                                                 Handling::Rebuilt, kM));
}

}  // namespace

const OlderCharges& charges49(Way way) {
  static const OlderCharges up{"49_11", Way::Up, changes49};
  static const OlderCharges down{"11_49", Way::Down, changes49};
  return way == Way::Up ? up : down;
}

}  // namespace qv::conv
