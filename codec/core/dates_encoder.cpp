// The encoder's UTC offset look-up: it works on the encoder's elements.
#include <cstring>

#include "codec/core/dates.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {

void getUTCOffsetFromTOCode(const dom::Element* element, const std::string& code, std::string& out,
                            int& found) {
  if (found == 1 || !element) return;
  if (std::strcmp(element->Value(), "utcTimeOffsetCode") != 0) {
    for (const dom::Element* c = element->FirstChildElement(); c && found == 0;
         c = c->NextSiblingElement())
      getUTCOffsetFromTOCode(c, code, out, found);
    return;
  }
  const char* text = element->GetText();
  if (text && code == text) {
    const dom::Element* next = element->NextSiblingElement();
    const char* offset = next ? next->GetText() : nullptr;
    out = offset ? offset : "";
    // An offset the XML could not carry as characters stands as its octets' hexadecimal text.
    const char* hex = next ? next->Attribute(kHexAttribute) : nullptr;
    std::string octets;
    if (hex && std::strcmp(hex, "Y") == 0 && octetsFromHex(out, octets)) out = octets;
    found = 1;
  }
}

}  // namespace qv::codec
