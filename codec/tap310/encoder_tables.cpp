// The encoder tables of release 3.10: those of 3.12 with the release's rules
// (encoder_rules.cpp, which the early releases derive from too) and a tag
// table read from the 3.10 module itself.
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "codec/core/asn_types.hpp"
#include "codec/tap310/encoder_rules.hpp"

namespace qv::codec::enc::tap310 {
namespace {

// ---- the tag table, read from the module -------------------------------------

// The block contexts of RAP error paths: the block element and its type.
struct BlockRoot {
  int number;
  const char* element;
  const char* type;
};
const BlockRoot kBlockRoots[] = {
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

// Names the rule gives a context but the table leaves out.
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

// The names of one context with the types they are declared with.
class BlockNames {
 public:
  BlockNames(int number, const std::set<std::string>& leftOut)
      : number_(number), leftOut_(leftOut) {}

  void add(const char* name, asn_TYPE_descriptor_t* type) {
    if (leftOut_.count(name) || !seenNames_.insert(name).second) return;
    names_.push_back(name);
    std::string capitalised = name;
    capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    if (type && capitalised != type->name) exceptions_.push_back({name, {number_}, type->name});
  }

  // Every component identifier inside the type, following type references;
  // a list adds its member type's name unless the member is an untagged
  // CHOICE, whose alternatives stand for it.
  void addInside(asn_TYPE_descriptor_t* td) {
    if (!walked_.insert(td).second) return;
    switch (formOf(td)) {
      case Form::Sequence:
      case Form::Choice:
        for (int i = 0; i < td->elements_count; ++i) {
          add(td->elements[i].name, td->elements[i].type);
          addInside(td->elements[i].type);
        }
        break;
      case Form::List: {
        asn_TYPE_descriptor_t* member = td->elements[0].type;
        if (!(formOf(member) == Form::Choice && member->tags_count == 0))
          add(member->name, member);
        addInside(member);
        break;
      }
      default: break;
    }
  }

  NameList list() {
    names_.push_back(nullptr);
    return names_.data();
  }
  std::vector<TypeException>& exceptions() { return exceptions_; }

 private:
  int number_;
  const std::set<std::string>& leftOut_;
  std::set<std::string> seenNames_;
  std::set<asn_TYPE_descriptor_t*> walked_;
  std::vector<const char*> names_;
  std::vector<TypeException> exceptions_;
};

const std::set<std::string>& leftOutOf(int number) {
  static const std::set<std::string> none;
  for (const LeftOut& l : kLeftOut)
    if (l.number == number) return l.names;
  return none;
}

const char* const kFallbackNames[] = {"transferBatch", "callEventDetails", nullptr};

TagTable tagTable() {
  // The name lists live as long as the tables: they are built once.
  static std::vector<BlockNames> all;
  all.reserve(std::size(kBlockRoots) + 1);
  TagTable tags;
  tags.fallback = kFallbackNames;
  tags.exceptions.push_back({"callEventDetails", {}, "CallEventDetailList"});
  auto keep = [&](int number, BlockNames& names) {
    NameList list = names.list();
    tags.blocks.push_back({number, list, {}});
    for (TypeException& e : names.exceptions()) tags.exceptions.push_back(e);
  };
  // The transfer batch and its first level.
  {
    BlockNames& names = all.emplace_back(1, leftOutOf(1));
    asn_TYPE_descriptor_t* batch = typeByName("TransferBatch");
    names.add("transferBatch", batch);
    formOf(batch);
    for (int i = 0; i < batch->elements_count; ++i)
      names.add(batch->elements[i].name, batch->elements[i].type);
    keep(1, names);
  }
  for (const BlockRoot& root : kBlockRoots) {
    BlockNames& names = all.emplace_back(root.number, leftOutOf(root.number));
    asn_TYPE_descriptor_t* td = typeByName(root.type);
    names.add(root.element, td);
    names.addInside(td);
    // Every error path starts with the transfer batch, a call event's with its list too.
    names.add("transferBatch", typeByName("TransferBatch"));
    if (root.number >= 7 && root.number <= 14)
      names.add("callEventDetails", typeByName("CallEventDetailList"));
    keep(root.number, names);
  }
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
