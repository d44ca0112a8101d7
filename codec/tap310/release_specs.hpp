#pragma once
// The tables of the groups release 3.10 has and 3.12 has not, for a release
// that derives its own tables from them.
#include "codec/tap312/child_walk.hpp"

namespace qv::codec::specs310 {

extern const GroupSpec kValueAddedService, kValueAddedServiceUsed, kNonChargedParty,
    kBasicHSCSDParameters, kCamelServiceUsed, kUMTSQoS, kGprsServiceUsage, kTotalChargeValue,
    kDualService, kCalledNumAnalysis;

}  // namespace qv::codec::specs310
