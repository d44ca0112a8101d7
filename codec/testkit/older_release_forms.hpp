#pragma once
// The forms of the releases before 3.10 that more than one release's tests
// build on: the 3.04/3.09 module's changes of the 3.10 form are also the
// start of the 3.01-3.03 one.
#include "codec/testkit/release_form.hpp"

namespace qv::codec::testkit {

// The names of the header's definitions, the numbering items of the number
// groups, the forms of the subscribers, the rates and qualities of service,
// a content transaction of their own and no location service.
ReleaseForm form304And309();

}  // namespace qv::codec::testkit
