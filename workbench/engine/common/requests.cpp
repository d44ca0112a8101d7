#include "workbench/engine/common/requests.hpp"

namespace qv::wb::UAPPTypes {}  // namespace qv::wb::UAPPTypes
