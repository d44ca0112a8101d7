#pragma once
// The decode run: the decode list, the dump step (per tool, through
// BerDumper), the split, the format step through the release's root
// decoders, the packets, the decoded document and the split-file table, in
// the order the workbench's polling relies on.
#include <functional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace qv::codec::dom {
class Element;
}

namespace qv::codec {

struct RunState;
class ReleaseDecoder;

struct DumpPaths {
  std::string input;    // SPATH/FROMFILE
  std::string dump;     // DPATH/FROMFILE.hex.xml
  std::string decoded;  // DPATH/FROMFILE.xml
};

// The dump step of the tool being built (asn1c, compiled per tool): writes the
// XER dump, the split files (recorded on the entry) and the dump without its
// call events, in that order, each under a temporary name first. Ends the run
// through ToolExit when the input cannot be used.
class BerDumper {
 public:
  virtual ~BerDumper() = default;
  virtual void dumpAndSplit(RunState& rs, tinyxml2::XMLElement* entry, const DumpPaths& paths) = 0;
};

// The run of the decode and validate actions (gTodo). A decode replaces every
// output of an earlier decode of the file, and one that fails leaves none
// (decode_outputs.hpp).
void decodeFiles(RunState& rs, BerDumper& dumper, ReleaseDecoder& decoder);
// One file through the pipeline.
void decodeBERFile(RunState& rs, BerDumper& dumper, ReleaseDecoder& decoder,
                   tinyxml2::XMLElement* entry, const DumpPaths& paths);
// Loads `loadPath`, runs the root decoder, numbers the elements (decode only)
// and saves under `savePath`. A document that does not load ends the run (71).
void formatHexaToAscii(RunState& rs, ReleaseDecoder& decoder, tinyxml2::XMLElement* entry,
                       const std::string& loadPath, const std::string& savePath);
int decodeDataInterChange(RunState& rs, ReleaseDecoder& decoder, int gp, int p, dom::Element* root,
                          tinyxml2::XMLElement* entry);
int decodeRapDataInterChange(RunState& rs, ReleaseDecoder& decoder, int gp, int p,
                             dom::Element* root, tinyxml2::XMLElement* entry);
// The NRTRDE root: the release's decodeNRTRDE inside the error packets.
int decodeNrtrdeDocument(RunState& rs, ReleaseDecoder& decoder, dom::Element* root,
                         tinyxml2::XMLElement* entry);
// The error packets of a TAP or NRTRDE root pass: METAVAL loaded, the error
// list and count packets made (their rows only while validating) and saved
// after `rootPass`, the count first.
void withErrorPackets(RunState& rs, const std::function<void()>& rootPass);

// The seconds of the local clock: the first "absidx" of a document.
int getStartingAbsIndex();
// Sender, recipient and sequence number cut from a roaming file name.
void getFileNameDetails(const std::string& name, std::string& sender, std::string& recipient,
                        std::string& sequence);
// The paths of the run's outputs.
DumpPaths decodePaths(const RunState& rs);

}  // namespace qv::codec
