// TAP 3.10 and 3.11: the document part, as the older releases' form
// (older_document.hpp) with 3.10's changes, the "cond" marks of its file
// creation time stamp. A 3.10 batch's value-added service definitions
// (vasInfo) have no 3.11 counterpart and are left out.
#include "converter/older_document.hpp"
#include "converter/tap310_family.hpp"

namespace qv::conv {
namespace {

void changes10(OlderDocument& document) {
  if (document.way() == Way::Up) {
    document.edit("TimeStamp").change("localTimeStamp", rebuilt("localTimeStamp", kO));
    return;
  }
  document.edit("TimeStamp").change("localTimeStamp", rebuilt("localTimeStamp", kM));
  document.edit("Notification")
      .change("fileCreationTimeStamp",
              converted("fileCreationTimeStamp", kM, document["TimeStamp"]));
}

const OlderDocument& documentUp() {
  static const OlderDocument document{"10_11", Way::Up, changes10};
  return document;
}

const OlderDocument& documentDown() {
  static const OlderDocument document{"11_10", Way::Down, changes10};
  return document;
}

}  // namespace

const Table& doConvert_10_11 = documentUp().root();
const Table& doConvert_11_10 = documentDown().root();

}  // namespace qv::conv
