// The release of the test tool: a decoder that checks nothing and hands the
// call events of a transfer batch to the core, as the real ones do.
#include <tinyxml2.h>

#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tests/fake_decoder.hpp"

namespace qv::codec {

std::unique_ptr<ReleaseDecoder> makeReleaseDecoder(RunState& rs) {
  auto decoder = std::make_unique<fakes::FakeDecoder>(rs);
  fakes::FakeDecoder* d = decoder.get();
  d->onTransferBatch = [d, &rs](int, int p, int pos, dom::Element* tb,
                                tinyxml2::XMLElement* entry) {
    dom::Element* list = tb->FirstChildElement("callEventDetails");
    if (list) list->DeleteChildren();
    else list = tb->InsertNewChildElement("callEventDetails");
    decodeCallEventDetailList(rs, *d, p, pos, 0, list, entry);
  };
  return decoder;
}

}  // namespace qv::codec
