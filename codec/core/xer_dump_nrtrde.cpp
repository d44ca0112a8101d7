// The dump step of the NRTRDE tool: the file is decoded as its one root type,
// Nrtrde, whatever file kind the command line names, with the tool's own
// generated tables (compiled per tool). There is no fallback dumper: a file
// that does not decode leaves no dump, and the format step ends the run.
#include <tinyxml2.h>

#include <cstdio>
#include <memory>

#include <Nrtrde.h>

#include "codec/core/decode_run.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/dump_files.hpp"
#include "codec/core/dump_whole.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xer_dump.hpp"

namespace qv::codec {
namespace {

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
    size_t consumed = 0;
    const int result =
        dumpWholeValue(&asn_DEF_Nrtrde, input.bytes(), input.size(), dump.sink(), consumed);
    if (result == 1) {
      std::printf("FAILED \n");
      dump.discard();
      rs.gToFormat = 0;
      return;
    }
    if (result != 0 || !dump.commit())
      failDumpStep(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    reportTrailingBytes(rs, consumed, input.size());
    SplitCEDList(rs, entry, rs.gFromFile, paths.dump, NRTRDE_FILE);
  }
};

}  // namespace

std::unique_ptr<BerDumper> makeBerDumper() { return std::make_unique<NrtrdeDumper>(); }

}  // namespace qv::codec
