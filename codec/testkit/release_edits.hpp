#pragma once
// The edits of a decoded file that every TAP release tool takes alike, as
// rows of a release's DecodedFileEdit table, of 20 events the generator
// makes with the release's arguments: a CHOICE element whose alternative
// was renamed is refused, naming it, rather than left out (the CHOICE would
// vanish from the file written); the charged item and the charge type are
// kept in copies of 12 characters while the totals are gathered: a longer
// text is refused, naming its element, rather than cut or written past the
// copy, and 12 are encoded whole.
#include <string>
#include <vector>

#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

inline DecodedFileEdit equipmentNamingNoAlternative(
    const std::vector<std::string>& generatorArgs = {}) {
  return {"equipment naming no alternative",
          false,
          0,
          generatorArgs,
          "_ced_split_1.xml",
          {{"<imei\\b[^>]*>[^<]*</imei>", "<imsi>262011234</imsi>"}},
          71,
          {"imeiOrEsn/imsi: the type ImeiOrEsn has no component of this name"},
          std::nullopt,
          ""};
}

inline DecodedFileEdit recordingEntityNamingNoAlternative(
    const std::vector<std::string>& generatorArgs = {}) {
  return {"recording entity naming no alternative",
          false,
          0,
          generatorArgs,
          ".xml",
          {{"<mscId\\b[^>]*>[^<]*</mscId>",
            "<gsnaddress><iPTextV5Address>1.2.3.4</iPTextV5Address></gsnaddress>"}},
          71,
          {"gsnaddress/iPTextV5Address: the type GsnAddress has no component of this name"},
          std::nullopt,
          ""};
}

namespace edits {

// The element's text set to `text` in the split file: encoded whole, or
// (`refused`) refused naming the element and its width.
inline DecodedFileEdit copiedText(const std::string& label, const std::string& element,
                                  const std::string& text, bool refused,
                                  const std::vector<std::string>& generatorArgs) {
  DecodedFileEdit edit{label,
                       false,
                       0,
                       generatorArgs,
                       "_ced_split_1.xml",
                       {{"(<" + element + "\\b[^>]*>)[^<]*", "$01" + text}},
                       0,
                       {},
                       std::nullopt,
                       ""};
  if (refused) {
    edit.exitCode = 71;
    edit.consoleHas = {element, "12"};
  } else {
    edit.splitAgainHas = ">" + text + "<";
  }
  return edit;
}

}  // namespace edits

// The charged item and charge type of 12 characters (encoded) and of 13 (refused).
inline std::vector<DecodedFileEdit> copiedTextWidths(
    const std::vector<std::string>& generatorArgs = {}) {
  return {
      edits::copiedText("charged item of 12", "chargedItem", "DDDDDDDDDDDD", false, generatorArgs),
      edits::copiedText("charged item of 13", "chargedItem", "DDDDDDDDDDDDD", true, generatorArgs),
      edits::copiedText("charge type of 12", "chargeType", "000000000000", false, generatorArgs),
      edits::copiedText("charge type of 13", "chargeType", "0000000000000", true, generatorArgs)};
}

// A return file whose severe returns' error details (code 30, as the
// release form writes them) each hold a context of five items, as a file
// another tool wrote may.
inline std::string withHeldContexts(std::string xer) {
  std::string context;
  for (int level = 1; level <= 5; ++level)
    context += el("ErrorContext", num("pathItemId", level * 10) + num("itemLevel", level));
  const std::string held = "<ErrorDetail>" + el("errorContext", context);
  const std::string plain = "<ErrorDetail>" + num("errorCode", 30);
  for (size_t at = xer.find(plain); at != std::string::npos; at = xer.find(plain, at + 1))
    xer.replace(at, std::string("<ErrorDetail>").size(), held);
  return xer;
}

// A release's own edits followed by shared ones.
inline std::vector<DecodedFileEdit> withEdits(std::vector<DecodedFileEdit> own,
                                              const std::vector<DecodedFileEdit>& shared) {
  own.insert(own.end(), shared.begin(), shared.end());
  return own;
}

}  // namespace qv::codec::testkit
