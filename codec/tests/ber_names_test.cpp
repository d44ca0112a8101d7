// The dump reader's names of the APPLICATION tags against the component
// descriptors of one TAP module set (compiled once per set, against its
// generated code): the list the build read from the set's generated sources
// names each tag as one of the set's components, and the reader's table
// names each tag as the list of the newest set that has it does.
#include <gtest/gtest.h>

#include <asn_application.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codec/core/unber_fallback.hpp"

extern "C" asn_TYPE_descriptor_t asn_DEF_DataInterChange;

using namespace qv::codec;

namespace {

// Tag -> the names the components of that tag have in the set's files.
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

const ComponentNames& componentsOfTheSet() {
  static const ComponentNames names = [] {
    ComponentNames found;
    std::set<const asn_TYPE_descriptor_t*> walked;
    collectComponents(&asn_DEF_DataInterChange, walked, found);
    return found;
  }();
  return names;
}

// The "<tag> <name>" lines the build read from a set's generated sources.
std::map<int, std::string> readList(const std::string& path) {
  std::map<int, std::string> list;
  std::ifstream in(path);
  int tag = 0;
  std::string name;
  while (in >> tag >> name) list.emplace(tag, name);
  return list;
}

// The lists of the TAP sets, newest first, and this set's place among them.
std::vector<std::map<int, std::string>> listsOfTheSets() {
  std::vector<std::map<int, std::string>> lists;
  std::stringstream paths(QV_BER_NAMES_LISTS);
  for (std::string path; std::getline(paths, path, ',');) lists.push_back(readList(path));
  return lists;
}

// The names the reader keeps although the modules name these tags otherwise
// (worked out from the module texts).
const std::map<int, std::string> kKeptNames{
    {27, "connectedNumber"},          {169, "PlmnId"},
    {263, "valueAddedService"},       {429, "ImeiOrEsn"},
    {430, "ScuChargeableSubscriber"}, {442, "NetworkElementList"},
};

}  // namespace

TEST(QV_BER_NAMES_SUITE, TheListNamesEveryTagAsAComponentOfTheSet) {
  const auto lists = listsOfTheSets();
  ASSERT_LT(QV_BER_NAMES_SET_INDEX, static_cast<int>(lists.size()));
  const std::map<int, std::string>& list = lists[QV_BER_NAMES_SET_INDEX];
  ASSERT_FALSE(componentsOfTheSet().empty());
  for (const auto& [tag, names] : componentsOfTheSet()) {
    auto named = list.find(tag);
    ASSERT_NE(named, list.end()) << "tag " << tag;
    EXPECT_TRUE(names.count(named->second)) << "tag " << tag << ": " << named->second;
  }
}

TEST(QV_BER_NAMES_SUITE, TheReaderNamesATagAsTheNewestSetThatHasItDoes) {
  const auto lists = listsOfTheSets();
  ASSERT_LT(QV_BER_NAMES_SET_INDEX, static_cast<int>(lists.size()));
  fillBERDEF();
  for (const auto& [tag, names] : componentsOfTheSet()) {
    SCOPED_TRACE("tag " + std::to_string(tag));
    ASSERT_LT(tag, static_cast<int>(kBerDefSize));
    EXPECT_FALSE(BERDEF[tag].name.empty());
    bool newerSetHasIt = false;
    for (int i = 0; i < QV_BER_NAMES_SET_INDEX; ++i) newerSetHasIt |= lists[i].count(tag) > 0;
    if (newerSetHasIt) continue;  // that set's test checks it
    auto kept = kKeptNames.find(tag);
    if (kept != kKeptNames.end()) EXPECT_EQ(BERDEF[tag].name, kept->second);
    else EXPECT_EQ(BERDEF[tag].name, lists[QV_BER_NAMES_SET_INDEX].at(tag));
  }
}
