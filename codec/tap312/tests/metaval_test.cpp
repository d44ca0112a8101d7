// METAVAL describes every code the decoders can raise, found the way the
// error model finds it (by the base element and the element in error).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "codec/core/errors.hpp"
#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using tinyxml2::XMLElement;

XMLElement* appendPath(XMLElement* from, const std::string& path) {
  std::stringstream steps(path);
  std::string step;
  while (std::getline(steps, step, '/')) from = from->InsertNewChildElement(step.c_str());
  return from;
}

TEST(Metaval, DescribesEveryRaisedCode) {
  tinyxml2::XMLDocument metaval;
  ASSERT_EQ(metaval.LoadFile(QV_METAVAL12), tinyxml2::XML_SUCCESS);
  XMLElement* metaRoot = metaval.RootElement();
  ASSERT_STREQ(metaRoot->Name(), "DataInterChange");
  int checked = 0;
  for (const RaisedCode& r : raisedCodes()) {
    // A decoded document in which the base and the element stand where the
    // decoders meet them: call events are the roots' children of split files.
    tinyxml2::XMLDocument scratch;
    const std::string base = r.base;
    const bool inSplitFile = base.rfind("callEventDetails/", 0) == 0;
    XMLElement* root = scratch.NewElement(inSplitFile ? "callEventDetails" : "DataInterChange");
    scratch.InsertEndChild(root);
    XMLElement* baseElement =
        appendPath(root, inSplitFile ? base.substr(std::strlen("callEventDetails/")) : base);
    XMLElement* element = *r.element ? appendPath(baseElement, r.element) : baseElement;
    XMLElement* node = LocateMetavalErrorNode(metaRoot, baseElement, element);
    ASSERT_NE(node, nullptr) << r.base << " | " << r.element;
    const std::string description = geErrDescrFromMetaValNode(node, r.code);
    EXPECT_NE(description, r.code) << r.base << " | " << r.element << " " << r.code;
    EXPECT_STREQ(node->Attribute(r.code), "Y") << r.base << " | " << r.element << " " << r.code;
    ++checked;
  }
  EXPECT_GT(checked, 400);
}

}  // namespace
}  // namespace qv::codec::test
