// METAVAL describes every code the decoders can raise, found the way the
// error model finds it (by the base element and the element in error).
#include <gtest/gtest.h>

#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using tinyxml2::XMLElement;

TEST(Metaval, DescribesEveryRaisedCode) {
  EXPECT_GT(expectMetavalDescribes(QV_METAVAL12, raisedCodes()), 400);
}

}  // namespace
}  // namespace qv::codec::test
