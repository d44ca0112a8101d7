#pragma once
// The whole structure's dump as asn1c prints it: the root value decoded and
// printed as basic XER by our printer (xer_print.hpp: asn1c's print, with
// integers beyond 64 bits in decimal) through a Collector. Included by the
// dumpers of the tools, which are compiled against their own generated tables.
#include <asn_application.h>
#include <ber_decoder.h>

#include <string>

#include "codec/core/decoder_setup.hpp"
#include "codec/core/dump_files.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/xer_print.hpp"

namespace qv::codec {

// Partner files are decoded with a bounded stack.
inline asn_codec_ctx_t boundedStack() {
  asn_codec_ctx_t context{};
  context.max_stack_size = kDecodeStackBytes;
  return context;
}

// Decodes one value of `type` with a bounded stack; OCTET STRINGs may come
// in either form, and no tagged CHOICE holds the decoder at its end.
inline asn_dec_rval_t decodeBer(asn_TYPE_descriptor_t* type, void** value, const void* bytes,
                                size_t size) {
  prepareDecoding(type);
  asn_codec_ctx_t bounded = boundedStack();
  return ber_decode(&bounded, type, value, bytes, size);
}

// Answers 0 on success, 1 when the decoder rejects the input (`consumed`
// tells where), 2 when the sink failed.
inline int dumpWholeValue(asn_TYPE_descriptor_t* type, const unsigned char* bytes, size_t size,
                          const TextSink& sink, size_t& consumed) {
  void* value = nullptr;
  asn_dec_rval_t rv = decodeBer(type, &value, bytes, size);
  consumed = rv.consumed;
  struct Release {
    asn_TYPE_descriptor_t* type;
    void*& value;
    ~Release() {
      if (value) type->free_struct(type, value, 0);
    }
  } release{type, value};
  if (rv.code != RC_OK) return 1;
  Collector dump(sink);
  std::string text = std::string("<") + type->xml_tag + ">";
  const bool printed = xer::Printer(text, nullptr).content(type, value, 1);
  if (printed) text += std::string("</") + type->xml_tag + ">\n";
  dump.add(text);
  if (!dump.flush()) return 2;
  // A value the decoder let through but that cannot be printed (an unknown
  // alternative it skipped) is no file of this release either.
  if (!printed) return 1;
  return 0;
}

}  // namespace qv::codec
