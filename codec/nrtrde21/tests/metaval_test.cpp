// metavalnr21.xml describes every code the NRTRDE decoders can raise, found
// the way the error model finds it (by the base element and the element in
// error), and describes no code they cannot raise.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "codec/core/errors.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/nrtrde21/raised_codes.hpp"

namespace qv::codec::nrtrde21 {
namespace {

using dom::Element;

Element* appendPath(Element* from, const std::string& path) {
  std::stringstream steps(path);
  std::string step;
  while (std::getline(steps, step, '/')) from = from->InsertNewChildElement(step.c_str());
  return from;
}

// The elements as the decoders meet them: header items below the root,
// call events as the root's children in a split file (root "callEvents").
struct Placed {
  dom::Document doc;
  Element* base = nullptr;
  Element* element = nullptr;
  explicit Placed(const RaisedCode& r) {
    const std::string split = "callEvents/";
    const bool inSplitFile = r.base.rfind(split, 0) == 0;
    Element* root = doc.NewElement(inSplitFile ? "callEvents" : "Nrtrde");
    doc.InsertEndChild(root);
    base = r.base.empty() ? root
                          : appendPath(root, inSplitFile ? r.base.substr(split.size()) : r.base);
    element = r.element.empty() ? base : appendPath(base, r.element);
  }
};

TEST(NrtrdeMetaval, DescribesEveryRaisedCode) {
  dom::Document metaval;
  ASSERT_TRUE(metaval.LoadFile(QV_METAVALNR21));
  Element* metaRoot = metaval.RootElement();
  ASSERT_STREQ(metaRoot->Name(), "Nrtrde");
  const std::vector<RaisedCode> codes = raisedCodes();
  EXPECT_GT(codes.size(), 60u);
  for (const RaisedCode& r : codes) {
    SCOPED_TRACE(r.base + " | " + r.element + " " + r.code);
    Placed placed(r);
    Element* node = LocateMetavalErrorNode(metaRoot, placed.base, placed.element);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(geErrDescrFromMetaValNode(node, r.code), r.code);
    EXPECT_STREQ(node->Attribute(r.code.c_str()), "Y");
  }
}

// Every code METAVAL lists on an element is one the decoders raise there.
void collectListed(const Element* e, const std::string& path, std::set<std::string>& out) {
  for (const dom::XmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    out.insert(path + " " + a->Name());
  for (const Element* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    if (c->FirstChildElement() || c->FirstAttribute())
      collectListed(c, path.empty() ? c->Name() : path + "/" + c->Name(), out);
}

TEST(NrtrdeMetaval, DescribesNoCodeTheDecodersDoNotRaise) {
  dom::Document metaval;
  ASSERT_TRUE(metaval.LoadFile(QV_METAVALNR21));
  std::set<std::string> listed, raised;
  collectListed(metaval.RootElement(), "", listed);
  for (const RaisedCode& r : raisedCodes()) {
    std::string path = r.base;
    if (!r.element.empty()) path += (path.empty() ? "" : "/") + r.element;
    raised.insert(path + " " + r.code);
  }
  for (const std::string& entry : listed) EXPECT_TRUE(raised.count(entry)) << entry;
}

}  // namespace
}  // namespace qv::codec::nrtrde21
