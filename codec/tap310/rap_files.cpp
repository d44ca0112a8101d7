// The RAP 1.4 files of the 3.10 tool: the RAP batch control info judges its
// sender and recipient also without text, and an acknowledgement is not
// judged at all.
#include <tinyxml2.h>

#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap312/more_group_specs.hpp"

namespace qv::codec::tap310 {

void deriveRapTables(ReleaseTables& tables) {
  tables.derive(specs::kRapBatchControlInfo)
      .change("sender", [](ChildSpec& r) { r.when = RuleWhen::Always; })
      .change("recipient", [](ChildSpec& r) { r.when = RuleWhen::Always; })
      .change("fileTypeIndicator", [](ChildSpec& r) { r.cond = Cond::M; });
  const auto unjudged = [](ChildSpec& r) {
    r.rule = nullptr;
    r.ruleCodes = nullptr;
  };
  tables.derive(specs::kAcknowledgement).change("sender", unjudged).change("recipient", unjudged);
}

}  // namespace qv::codec::tap310
