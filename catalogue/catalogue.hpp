#pragma once
// The release catalogue: the facts of each release (version code, tool, META,
// help) and of each codec tool (ASN.1 module set, METAVAL, RAP release, the
// FROMVERSION a RAP input takes, the releases the conversion wizard converts
// its files into), as catalogue/releases.txt holds them. The tools, the
// workbench and the build read these and no other table.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::catalogue {

// The kind of a roaming file. Unknown stands for every text that names no kind.
enum class FileKind { Unknown, Tap, Rap, Nrtrde };

// The kind a text names: "TAP", "RAP" or "NRTRDE", as releases.txt, the
// workbench's lists, its stored tables and its parameter file write them
// (the exact text); Unknown for every other text.
FileKind fileKindOf(std::string_view text);
// The text of a kind, the one fileKindOf reads back; "" for Unknown.
const char* textOf(FileKind kind);
// The kind as the codec tools and the converter take it on their command
// lines (FROMTD, TOTD): "TAP", "RAP", "NRT"; "" for Unknown.
const char* toolTextOf(FileKind kind);

// Every text is empty where the catalogue has none.
struct ToolFacts {
  const char* name;            // "qv11r14"
  const char* asn1Set;         // "tap311"
  const char* metaval;         // "metaval11.xml"
  const char* rapRelease;      // "1.4": the RAP release the tool reads beside its TAP ones
  const char* rapFromVersion;  // "311": FROMVERSION of a RAP input
  // The conversion wizard lists every release of their kind as a target of
  // the tool's releases; otherwise only their family (convertsInto below).
  bool convertsIntoEvery;
};

struct ReleaseFacts {
  const char* kind;     // "TAP", "RAP" or "NRTRDE"
  const char* release;  // "3.11"
  const char* code;     // "311": the version code on the command lines
  const char* tool;     // "qv11r14"
  const char* meta;     // "meta11.xml"
  const char* help;     // "QuorVelinHelp11R14.html"

  FileKind fileKind() const { return fileKindOf(kind); }
};

std::span<const ToolFacts> tools();
std::span<const ReleaseFacts> releases();

// Look-ups; nullptr when the catalogue has no such entry.
const ToolFacts* tool(std::string_view name);
const ReleaseFacts* release(std::string_view kind, std::string_view release);
const ReleaseFacts* release(FileKind kind, std::string_view release);
// The first release of that name, whatever its kind ("2.1" is NRTRDE, "1.4" RAP).
const ReleaseFacts* releaseNamed(std::string_view release);

// The release's version code, "" when the release is unknown or has none.
std::string versionCode(std::string_view release);
// The METAVAL of the release: its tool's; "" without a tool.
std::string metavalOf(const ReleaseFacts& release);
// The tool's RAP release for a TAP release, "" when the release has no tool.
std::string rapReleaseOf(std::string_view tapRelease);

// The names of the releases of a file kind ("TAP", "RAP", "NRTRDE"), in the
// catalogue's order.
std::vector<std::string> releasesOf(std::string_view kind);
std::vector<std::string> releasesOf(FileKind kind);
// The releases of its kind the conversion wizard lists as targets of a file
// of `source`, in the catalogue's order: every one when its tool converts
// into every release, else its family: the releases of the tools that
// convert into every release, of its own tool, and those no tool reads.
std::vector<std::string> convertsInto(const ReleaseFacts& source);

}  // namespace qv::catalogue
