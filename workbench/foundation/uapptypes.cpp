#include "workbench/foundation/uapptypes.hpp"

namespace qv::wb::UAPPTypes {

TNodeContext NodeContext;

}  // namespace qv::wb::UAPPTypes
