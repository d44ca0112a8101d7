#pragma once
// The independent decoder's listings of a file and of the file a tool wrote
// of it, compared: a return file's error details may grow, as a save adds
// those its flags give after those the file held; every other leaf must be
// the same, in the same order.
#include <string>
#include <vector>

#include "oracle/oracle_client.hpp"

namespace qv::codec::testkit {

struct ListingComparison {
  std::string difference;  // the first leaves where the two part ("": none)
  int addedDetails = 0;    // error details the written file holds beyond the input's
};

// With `detailsMayGrow` false, the listings must be equal.
ListingComparison compareListings(const std::vector<oracle::Leaf>& input,
                                  const std::vector<oracle::Leaf>& written, bool detailsMayGrow);

}  // namespace qv::codec::testkit
