#pragma once
// DER as asn1c's encoders write it, byte for byte, with the length of each
// constructed value worked out once.
//
// asn1c's encoder of a SEQUENCE, a SEQUENCE OF or a tagged CHOICE works out
// the lengths of its components before it writes them, and each component
// does the same again for its own: a value n levels deep is measured n
// times over. For the call events of a large file that cost about as much
// as filling them. Here a first pass measures each constructed value once
// and a second writes them; primitive values are measured and written by
// their types' own encoders. Shared by the encoders of every release.
#include <asn_application.h>

namespace qv::codec::enc {

// What `td->der_encoder(td, value, tagMode, tag, consume, key)` answers and
// writes, the failed type and value included. der_encode(td, value, ...) is
// writeDer(td, value, 0, 0, ...).
asn_enc_rval_t writeDer(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag,
                        asn_app_consume_bytes_f* consume, void* key);

}  // namespace qv::codec::enc
