// The dump reader's names of the APPLICATION tags against the component
// descriptors of one TAP module set (compiled once per set, against its
// generated code): every tag the table names and the set's module uses is
// named as one of the set's components of that tag (a list member by its
// type name), but for the few tags the table names otherwise. Tags the table
// leaves unnamed read as "reserved", whatever a module calls them. The table
// names tags as the modules of 3.10 to 3.12 do (the older ones call several
// of their definitions otherwise), so those sets are checked.
#include <asn_application.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "codec/core/unber_fallback.hpp"

extern "C" asn_TYPE_descriptor_t asn_DEF_DataInterChange;

using namespace qv::codec;

namespace {

// Tag -> the names the components of that tag have in the set.
using ComponentNames = std::map<int, std::set<std::string>>;

int applicationTag(ber_tlv_tag_t tag) {
  if (tag == static_cast<ber_tlv_tag_t>(-1) || BER_TAG_CLASS(tag) != ASN_TAG_CLASS_APPLICATION)
    return 0;
  return static_cast<int>(BER_TAG_VALUE(tag));
}

// Every component reachable from the root, each type walked once: the
// component's identifier, or a list member's type name, as XER names them.
void collectComponents(asn_TYPE_descriptor_t* td, std::set<const asn_TYPE_descriptor_t*>& walked,
                       ComponentNames& names) {
  if (!walked.insert(td).second) return;
  // A derived type takes its base's components on its first use; freeing
  // nothing is the one call that does only that.
  td->free_struct(td, nullptr, 0);
  for (int i = 0; i < td->elements_count; ++i) {
    const asn_TYPE_member_t& member = td->elements[i];
    if (int tag = applicationTag(member.tag))
      names[tag].insert(*member.name ? member.name : member.type->xml_tag);
    collectComponents(member.type, walked, names);
  }
}

// The table's names that no module's component of the tag has (read off
// the module texts): NRTRDE's connected number, and type names where the
// modules give a component's.
const std::map<int, std::string> kNamedOtherwise{
    {27, "connectedNumber"},          {169, "PlmnId"},
    {263, "valueAddedService"},       {429, "ImeiOrEsn"},
    {430, "ScuChargeableSubscriber"}, {442, "NetworkElementList"},
};

}  // namespace

TEST(QV_BER_NAMES_SUITE, TheTableNamesTheSetsTagsAsItsComponents) {
  ComponentNames components;
  std::set<const asn_TYPE_descriptor_t*> walked;
  collectComponents(&asn_DEF_DataInterChange, walked, components);
  ASSERT_FALSE(components.empty());
  fillBERDEF();
  int checked = 0;
  for (const auto& [tag, names] : components) {
    ASSERT_LT(tag, static_cast<int>(kBerDefSize));
    const std::string& name = BERDEF[tag].name;
    if (name.empty() || names.count(name)) {
      checked += !name.empty();
      continue;
    }
    auto otherwise = kNamedOtherwise.find(tag);
    ASSERT_NE(otherwise, kNamedOtherwise.end())
        << "tag " << tag << ": " << name << ", the set has " << *names.begin();
    EXPECT_EQ(name, otherwise->second) << "tag " << tag;
  }
  // The set's own tags are most of what the table names.
  EXPECT_GT(checked, 100);
}
