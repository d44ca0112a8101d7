#pragma once
// A name looked up in the encoder's tag table of a context, with what the
// lookup printed: the table warns on the console of a name or a context it
// lacks, and the tag-table tests check both.
#include <gtest/gtest.h>

#include <string>

#include "codec/tap312/asntags.hpp"

namespace qv::codec::enc::testing_tags {

struct TagAnswer {
  std::string tag, console;
};

inline TagAnswer tagOf(const std::string& name, int block) {
  testing::internal::CaptureStdout();
  TagAnswer a;
  a.tag = getTag(name, block);
  a.console = testing::internal::GetCapturedStdout();
  return a;
}

}  // namespace qv::codec::enc::testing_tags
