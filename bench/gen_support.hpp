#pragma once
// What every generator of roaming files needs: readable values written as
// XER, turned into DER by the generated code of the file's release (each
// generator is compiled against its own set), and put together as TLVs, so a
// large file is made one block or event at a time.
#include <asn_application.h>
#include <der_encoder.h>
#include <xer_decoder.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/testkit/xer.hpp"

namespace qv::bench {

// The values as XER, written as the tests write theirs.
using namespace codec::testkit;

// The last `width` decimal digits of a value, zero-filled.
inline std::string digits(unsigned long long value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s = "0" + s;
  return s.substr(s.size() - width);
}

// The time stamp of event i: 7 seconds after the one before, from the first
// day of the month `yearMonth` ("200807"), within 28 days.
inline std::string stampOf(long i, const char* yearMonth) {
  long seconds = i * 7;
  char text[32];
  std::snprintf(text, sizeof text, "%.6s%02ld%02ld%02ld%02ld", yearMonth,
                1 + (seconds / 86400) % 28, (seconds / 3600) % 24, (seconds / 60) % 60,
                seconds % 60);
  return text;
}

inline int appendBytes(const void* buffer, size_t size, void* key) {
  static_cast<std::string*>(key)->append(static_cast<const char*>(buffer), size);
  return 0;
}

// The DER of a value given as XER; exits on a template that does not decode.
inline std::string derOf(asn_TYPE_descriptor_t* type, const std::string& xer) {
  void* value = nullptr;
  asn_dec_rval_t rv = xer_decode(nullptr, type, &value, xer.data(), xer.size());
  std::string der;
  if (rv.code == RC_OK) {
    asn_enc_rval_t er = der_encode(type, value, appendBytes, &der);
    if (er.encoded < 0) der.clear();
  }
  type->free_struct(type, value, 0);
  if (der.empty()) {
    std::fprintf(stderr, "template of %s does not encode:\n%s\n", type->name, xer.c_str());
    std::exit(2);
  }
  return der;
}

// A definite-length TLV of one tag octet sequence and its content.
inline std::string tlv(const std::string& tag, const std::string& content) {
  std::string out = tag;
  size_t n = content.size();
  if (n < 128) {
    out += static_cast<char>(n);
  } else {
    std::string length;
    for (; n; n >>= 8) length.insert(length.begin(), static_cast<char>(n & 0xFF));
    out += static_cast<char>(0x80 | length.size());
    out += length;
  }
  return out + content;
}

// The content of a DER value with a one-octet tag (its tag and length cut off).
inline std::string contentOf(const std::string& der) {
  if (der.size() < 2) return {};
  const unsigned char first = static_cast<unsigned char>(der[1]);
  const size_t lengthOctets = first < 128 ? 0 : first & 0x7F;
  return der.substr(2 + lengthOctets);
}

// Writes the bytes to the file; false (with the system's message) when it cannot.
inline bool writeFile(const char* path, const std::string& bytes) {
  FILE* out = std::fopen(path, "wb");
  bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out && std::fclose(out) != 0) written = false;
  if (!written) std::perror(path);
  return written;
}

}  // namespace qv::bench
