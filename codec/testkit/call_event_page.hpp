#pragma once
// The first call-event page of a large generated file, checked against the
// page of a small one the golden file holds: the generator makes every
// event from its number alone, in a cycle of kinds, so the large page is the
// small page's rows again, numbered on, with the generator's faults flagged.
#include <string>

namespace qv::codec::testkit {

// The number of events after which the generator's kinds repeat.
inline constexpr int kGeneratorCycle = 20;

// Checks that the large page (`page`) has the columns of the small one,
// `rows` rows numbered from 1 in file 1, that its first rows are the small
// page's, that each later row is of the kind, fills the columns and holds
// the kind's values of the small page's row at its place in the cycle, and
// that the rows flagged are those of the events the error list (`errors`)
// names.
void expectPageFollowsTheSmallPage(const std::string& page, const std::string& smallPage,
                                   const std::string& errors, int rows);

}  // namespace qv::codec::testkit
