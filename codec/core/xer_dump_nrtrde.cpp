// The dump step of the NRTRDE tool: the file is decoded as its one root type,
// Nrtrde, whatever file kind the command line names, with the tool's own
// generated tables (compiled per tool). There is no fallback dumper: a file
// that does not decode leaves no dump, and the format step ends the run.
#include <CallEventList.h>
#include <Nrtrde.h>
#include <ber_tlv_length.h>
#include <ber_tlv_tag.h>
#include <tinyxml2.h>

#include <cstdio>
#include <memory>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/dump_files.hpp"
#include "codec/core/dump_piecewise.hpp"
#include "codec/core/dump_whole.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/left_out.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xer_dump.hpp"

namespace qv::codec {
namespace {

// asn1c skips the components it does not know in an extensible SEQUENCE, so
// a file whose root tag is Nrtrde's but whose content is of another kind (a
// TAP transfer batch) would decode as an empty Nrtrde. A root that has
// content but no component of Nrtrde among its children is no NRTRDE file;
// input the walk cannot read is left to the decoder's verdict.
bool holdsNrtrdeComponent(const unsigned char* bytes, size_t size) {
  ber_tlv_tag_t tag;
  const ssize_t tagSize = ber_fetch_tag(bytes, size, &tag);
  if (tagSize <= 0) return true;
  ber_tlv_len_t length;
  const ssize_t lengthSize =
      ber_fetch_length(BER_TLV_CONSTRUCTED(bytes), bytes + tagSize, size - tagSize, &length);
  if (lengthSize <= 0 || length == 0) return true;
  const unsigned char* at = bytes + tagSize + lengthSize;
  size_t left = size - tagSize - lengthSize;
  if (length > 0 && static_cast<size_t>(length) < left) left = static_cast<size_t>(length);
  while (left > 0) {
    if (length < 0 && left >= 2 && at[0] == 0 && at[1] == 0) break;  // end of the content
    ber_tlv_tag_t child;
    if (ber_fetch_tag(at, left, &child) <= 0) return true;
    for (int i = 0; i < asn_DEF_Nrtrde.elements_count; ++i)
      if (asn_DEF_Nrtrde.elements[i].tag == child) return true;
    // A child of indefinite length (a TAP file's list of call events often
    // is one) is stepped over whole.
    const size_t whole = berValueSize(at, left);
    if (whole == 0) return true;
    at += whole;
    left -= whole;
  }
  return false;
}

// An NRTRDE file's events are the call-event list of its root.
const PiecewiseRoot kNrtrde{nullptr, &asn_DEF_Nrtrde, &asn_DEF_CallEventList, true};

class NrtrdeDumper : public BerDumper {
 public:
  void dumpAndSplit(RunState& rs, tinyxml2::XMLElement* entry, const DumpPaths& paths) override {
    // The file is of the tool's one kind, whatever the command line names.
    rs.gDocType = NRTRDE_FILE;
    MappedInput input;
    DumpFile dump(paths.dump);
    openDumpStep(rs, paths, input, dump, [&](const TextSink& console) {
      size_t consumed = 0;
      dumpWholeValue(&asn_DEF_Nrtrde, input.bytes(), input.size(), console, consumed);
    });
    // Event by event when the file lets the walk take it; asn1c's verdict
    // on the whole file otherwise.
    if (dumpAndSplitPiecewise(kNrtrde, rs, entry, paths, input, dump)) return;
    if (!dump.restart())
      failDumpStep(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    size_t consumed = 0;
    const int result =
        holdsNrtrdeComponent(input.bytes(), input.size())
            ? dumpWholeValue(&asn_DEF_Nrtrde, input.bytes(), input.size(), dump.sink(), consumed)
            : 1;
    if (result == 1) {
      std::printf("FAILED \n");
      dump.discard();
      rs.gToFormat = 0;
      return;
    }
    if (result != 0 || !dump.commit())
      failDumpStep(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    reportTrailingBytes(rs, consumed, input.size());
    reportLeftOutElements(rs, findLeftOutElements(&asn_DEF_Nrtrde, input.bytes(), consumed));
    SplitCEDList(rs, entry, rs.gFromFile, paths.dump, NRTRDE_FILE);
  }
};

}  // namespace

std::unique_ptr<BerDumper> makeBerDumper() { return std::make_unique<NrtrdeDumper>(); }

}  // namespace qv::codec
