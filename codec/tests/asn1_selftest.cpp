// Encodes a small root value from XER into DER with one module set's
// generated tables, decodes the DER again and checks the values and bytes.
#include <cstdio>
#include <cstring>
#include <string>

#ifdef QV_ROOT_TAP
#include "DataInterChange.h"
#include "Notification.h"
#define ROOT_DEF asn_DEF_DataInterChange
#define MEMBER_DEF asn_DEF_Notification
// The octet strings are characters in hexadecimal: sender "FARO1", recipient "MYRA1", file
// sequence number "00042".
static const char kXer[] =
    "<DataInterChange><notification>"
    "<sender>4641524F31</sender><recipient>4D59524131</recipient>"
    "<fileSequenceNumber>3030303432</fileSequenceNumber>"
    "</notification></DataInterChange>";
#else
#include "Nrtrde.h"
#define ROOT_DEF asn_DEF_Nrtrde
#define MEMBER_DEF asn_DEF_Nrtrde
static const char kXer[] =
    "<Nrtrde><sender>4641524F31</sender><recipient>4D59524131</recipient></Nrtrde>";
#endif

// The encoder hands over its output in pieces, and each is appended to the string behind key. A
// negative result would stop the encoding.
static int collect(const void* data, size_t size, void* key) {
  static_cast<std::string*>(key)->append(static_cast<const char*>(data), size);
  return 0;
}

static int fail(const char* what) {
  std::fprintf(stderr, "FAIL: %s\n", what);
  return 1;
}

int main() {
  void* value = nullptr;
  // The null value makes the decoder allocate the structure, and the size leaves out the literal's
  // closing zero byte.
  asn_dec_rval_t rv = xer_decode(nullptr, &ROOT_DEF, &value, kXer, sizeof(kXer) - 1);
  if (rv.code != RC_OK) return fail("xer_decode");
  std::string der;
  asn_enc_rval_t er = der_encode(&ROOT_DEF, value, collect, &der);
  if (er.encoded < 0) return fail("der_encode");
  ROOT_DEF.free_struct(&ROOT_DEF, value, 0);

  void* back = nullptr;
  rv = ber_decode(nullptr, &ROOT_DEF, &back, der.data(), der.size());
  // The decoder can succeed with bytes left over, so the consumed count must match as well.
  if (rv.code != RC_OK || rv.consumed != der.size()) return fail("ber_decode");
  std::string again;
  der_encode(&ROOT_DEF, back, collect, &again);
  if (again != der) return fail("DER differs after a round trip");
  // "FARO1" as the sender, somewhere in the DER.
  if (der.find("FARO1") == std::string::npos) return fail("sender missing");
  // The round trip uses the same tables both ways and so cannot tell one release's from another's;
  // the member count can.
  if (MEMBER_DEF.elements_count != QV_EXPECTED_MEMBERS) {
    std::fprintf(stderr, "members: %d\n", MEMBER_DEF.elements_count);
    return fail("the library holds another release's tables");
  }
  ROOT_DEF.free_struct(&ROOT_DEF, back, 0);
  std::printf("ok: %zu bytes of DER\n", der.size());
  return 0;
}
