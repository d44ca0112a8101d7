#include "workbench/foundation/uapptypes.hpp"

namespace qv::wb::UAPPTypes {}  // namespace qv::wb::UAPPTypes
