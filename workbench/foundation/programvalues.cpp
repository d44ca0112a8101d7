/*
 * Holds the program-wide values in one object, built on first use.
 */
#include "workbench/foundation/programvalues.hpp"

namespace qv::wb {

ProgramValues& programValues() {
  static ProgramValues values;
  return values;
}

}  // namespace qv::wb
