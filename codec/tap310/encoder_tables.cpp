// The encoder tables of release 3.10: those of 3.12 with the release's rules
// (encoder_rules.cpp, which the early releases derive from too) and a tag
// table read from the 3.10 module itself.
#include <deque>
#include <set>
#include <string>

#include "codec/tap310/encoder_rules.hpp"
#include "codec/tap310/tag_walk.hpp"

namespace qv::codec::enc::tap310 {
namespace {

// The block contexts of RAP error paths: the block element and its type.
const tagwalk::BlockRoot kBlockRoots[] = {
    {0, "notification", "Notification"},
    {2, "batchControlInfo", "BatchControlInfo"},
    {3, "accountingInfo", "AccountingInfo"},
    {4, "networkInfo", "NetworkInfo"},
    {5, "messageDescriptionInfo", "MessageDescriptionInfoList"},
    {6, "vasInfo", "VasInfoList"},
    {7, "mobileOriginatedCall", "MobileOriginatedCall"},
    {8, "mobileTerminatedCall", "MobileTerminatedCall"},
    {9, "gprsCall", "GprsCall"},
    {10, "supplServiceEvent", "SupplServiceEvent"},
    {11, "serviceCentreUsage", "ServiceCentreUsage"},
    {12, "contentTransaction", "ContentTransaction"},
    {13, "locationService", "LocationService"},
    {14, "valueAddedService", "ValueAddedService"},
    {15, "auditControlInfo", "AuditControlInfo"},
};

// Names the walk gives a context but the table leaves out.
struct LeftOut {
  int number;
  std::set<std::string> names;
};
const LeftOut kLeftOut[] = {
    {1, {"vasInfo"}},
    {4, {"iPTextV4Address", "iPTextV6Address"}},
    {7, {"hSCSDInformation", "HSCSDParameterModification"}},
    {8, {"hSCSDInformation", "HSCSDParameterModification"}},
};

const std::set<std::string>& leftOutOf(int number) {
  static const std::set<std::string> none;
  for (const LeftOut& l : kLeftOut)
    if (l.number == number) return l.names;
  return none;
}

TagTable tagTable() {
  // The name lists live as long as the tables: they are built once.
  static std::deque<tagwalk::BlockNames> all;
  TagTable tags;
  tags.fallback = tagwalk::kFallbackNames;
  tags.exceptions.push_back({"callEventDetails", {}, "CallEventDetailList"});
  auto keep = [&](int number, tagwalk::BlockNames& names) {
    NameList list = names.list();
    tags.blocks.push_back({number, list, {}});
    for (TypeException& e : names.exceptions()) tags.exceptions.push_back(e);
  };
  keep(1, tagwalk::walkBatch(all, leftOutOf(1)));
  for (const tagwalk::BlockRoot& root : kBlockRoots)
    keep(root.number, tagwalk::walkBlock(all, root, leftOutOf(root.number)));
  tags.unknownContextWarning = "Warning1";
  tags.otherClassWarning = "Warning2";
  tags.fallbackNamesWarn = false;
  return tags;
}

}  // namespace

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    applyReleaseRules(t);
    t.tags = tagTable();
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap310
