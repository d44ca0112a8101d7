// The dump step of a TAP tool: BER to XER with the tool's own generated
// tables of the roots DataInterChange and RapDataInterChange (compiled per
// tool), with the unber fallback for a TAP file the decoder rejects.
#include <CallEventDetailList.h>
#include <DataInterChange.h>
#include <TransferBatch.h>
#include <qv_asn1_set.h>
#include <tinyxml2.h>

#include <cstdio>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/dump_files.hpp"
#include "codec/core/dump_piecewise.hpp"
#include "codec/core/dump_whole.hpp"
#include "codec/core/left_out.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/unber_fallback.hpp"
#include "codec/core/xer_dump.hpp"
#if QV_ASN1_SET_HAS_RAP
#include <RapDataInterChange.h>
#endif

namespace qv::codec {
namespace {

// A TAP file's events are the call-event list of its transfer batch. A list
// without events stays in the dump, so that the decoded file keeps it (a
// batch without a list gets one marked as inserted, which the encoder
// leaves out).
const PiecewiseRoot kTransferBatch{&asn_DEF_DataInterChange, &asn_DEF_TransferBatch,
                                   &asn_DEF_CallEventDetailList, true};

}  // namespace

bool dumpTransferBatchPiecewise(const unsigned char* bytes, size_t size, const TextSink& sink,
                                const std::function<void(const std::string&)>& onEvent,
                                std::string& header, size_t& consumed,
                                const std::function<void(size_t)>& doneUpTo) {
  return dumpSequencePiecewise(kTransferBatch, bytes, size, sink, onEvent, header, consumed,
                               doneUpTo);
}

bool dumpTransferBatchPiecewise(const unsigned char* bytes, size_t size, const TextSink& sink,
                                PrintedEvents& events, std::string& header, size_t& consumed) {
  return dumpSequencePiecewise(kTransferBatch, bytes, size, sink, events, header, consumed, {});
}

namespace {

// The root type a file of the kind is decoded as whole.
asn_TYPE_descriptor_t* wholeRoot(bool rap) {
#if QV_ASN1_SET_HAS_RAP
  if (rap) return &asn_DEF_RapDataInterChange;
#else
  (void)rap;
#endif
  return &asn_DEF_DataInterChange;
}

}  // namespace

int dumpWhole(const unsigned char* bytes, size_t size, bool rap, const TextSink& sink,
              size_t& consumed) {
#if QV_ASN1_SET_HAS_RAP
  return dumpWholeValue(rap ? &asn_DEF_RapDataInterChange : &asn_DEF_DataInterChange, bytes, size,
                        sink, consumed);
#else
  // A set of a TAP module alone reads no RAP file.
  if (rap) {
    consumed = 0;
    return 1;
  }
  return dumpWholeValue(&asn_DEF_DataInterChange, bytes, size, sink, consumed);
#endif
}

}  // namespace qv::codec

// ---- the dump step -------------------------------------------------------------

namespace qv::codec {
namespace {

using tinyxml2::XMLElement;

[[noreturn]] void rejectedTap(RunState& rs, const DumpPaths& paths) {
  std::printf("FAILED \n");
  runUnberFallback(rs, paths.input, paths.dump, paths.decoded);
}

class TapDumper : public BerDumper {
 public:
  void dumpAndSplit(RunState& rs, XMLElement* entry, const DumpPaths& paths) override {
    MappedInput input;
    DumpFile dump(paths.dump);
    openDumpStep(rs, paths, input, dump, [&](const TextSink& console) {
      size_t consumed = 0;
      dumpWhole(input.bytes(), input.size(), rs.gDocType == RAP_FILE, console, consumed);
    });
    if (rs.gDocType == TAP_FILE) {
      if (dumpAndSplitPiecewise(kTransferBatch, rs, entry, paths, input, dump)) return;
      if (!dump.restart())
        failDumpStep(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    }
    if (rs.gDocType != TAP_FILE && rs.gDocType != RAP_FILE) {
      // No decoder for this kind: an empty dump, which the format step cannot load.
      dump.commit();
      SplitCEDList(rs, entry, rs.gFromFile, paths.dump, rs.gDocType);
      return;
    }
    size_t consumed = 0;
    int result =
        dumpWhole(input.bytes(), input.size(), rs.gDocType == RAP_FILE, dump.sink(), consumed);
    if (result == 1) {
      dump.discard();
      if (rs.gDocType == RAP_FILE) {
        std::fprintf(stderr, "%s: Broken RapDataInterChange encoding at byte %ld\n",
                     rs.gFromFile.c_str(), static_cast<long>(consumed));
        failDumpStep(EXIT_DATAERR,
                     "Possible Reason: Invalid TAP file or TAP version mismatches with the file");
      }
      rejectedTap(rs, paths);
    }
    if (result != 0 || !dump.commit())
      failDumpStep(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    reportTrailingBytes(rs, consumed, input.size());
    reportLeftOutElements(
        rs, findLeftOutElements(wholeRoot(rs.gDocType == RAP_FILE), input.bytes(), consumed));
    SplitCEDList(rs, entry, rs.gFromFile, paths.dump, rs.gDocType);
  }
};

}  // namespace

std::unique_ptr<BerDumper> makeBerDumper() { return std::make_unique<TapDumper>(); }

}  // namespace qv::codec
