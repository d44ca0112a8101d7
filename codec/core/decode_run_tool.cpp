// The decode run of a tool, compiled per tool against its generated ASN.1
// tables: the dump step (BER to XER) and its split of the call events.
//
// A TAP transfer batch is dumped piece by piece: each header block and each
// call event is decoded from its own TLV and printed at the indentation the
// whole structure would give it, so that the dump is byte for byte what
// asn1c prints for the whole file while only one block or event is held at a
// time. The split files are cut from the events as they are printed. Any
// input the piecewise walk does not expect (other roots, unknown or repeated
// members, decoding failures) takes the whole-structure path instead, which
// is asn1c's own verdict on the file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xer_dump.hpp"
#include "platform/atomicfile.hpp"

namespace qv::codec {

void runDecode(RunState& rs) {
  std::unique_ptr<ReleaseDecoder> decoder = makeReleaseDecoder(rs);
  if (!decoder) {
    std::printf("%s: the decoders of this release are not available.\n", rs.gProgram.c_str());
    std::fflush(stdout);
    endRun(EXIT_SOFTWARE);
  }
  std::unique_ptr<BerDumper> dumper = makeBerDumper();
  decodeFiles(rs, *dumper, *decoder);
}

}  // namespace qv::codec
