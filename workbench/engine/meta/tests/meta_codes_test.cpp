// Every element on which the 3.12 decoders raise a code has a META entry.
#include <sstream>

#include "codec/tap312/raised_codes.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {
namespace {

XmlNode walk(XmlNode node, const std::string& path) {
  std::istringstream parts(path);
  std::string part;
  while (!node.isNull() && std::getline(parts, part, '/'))
    if (!part.empty()) node = node.childNode(part);
  return node;
}

TEST(MetaCodesTest, EveryFlaggedElementHasAnEntry) {
  XmlDocument meta;
  ASSERT_TRUE(meta.loadFromFile(QV_META12_PATH));
  XmlNode root = meta.documentElement();
  int checked = 0;
  for (const codec::RaisedCode& c : codec::raisedCodes()) {
    std::string base = c.base;
    // Call events are the children of the call-event list of the batch.
    XmlNode start = base.rfind("callEventDetails", 0) == 0 ? root.childNode("transferBatch") : root;
    XmlNode element = walk(walk(start, base), c.element);
    EXPECT_FALSE(element.isNull()) << c.base << " / " << c.element << " (" << c.code << ")";
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace qv::wb::test
