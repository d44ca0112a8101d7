#include "codec/core/library_print.hpp"

#include <array>

namespace qv::codec {
namespace {

// The characters the library's printer writes otherwise than as they
// stand: the control characters (the text's ending NUL among them), the
// markup characters and the quotes.
constexpr std::array<bool, 256> kNotAsTheyStand = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 32; ++c) table[c] = true;
  for (unsigned char c : {'&', '<', '>', '"', '\''}) table[c] = true;
  return table;
}();

}  // namespace

// Every name and value of every event goes through here: one look at a
// table per character.
void appendEncoded(std::string& out, const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (!kNotAsTheyStand[*p]) ++p;
  if (*p) {
    std::string encoded;
    TiXmlBase::EncodeString(text, &encoded);
    out += encoded;
    return;
  }
  out.append(text, static_cast<size_t>(reinterpret_cast<const char*>(p) - text));
}

}  // namespace qv::codec
