#pragma once
// A tool that reads several releases, each with an ASN.1 module set of its
// own. asn1c gives every set the same names, so each set's generated code and
// the tool sources compiled against it are linked into one object whose only
// global symbol is the set's entry (qv_add_release in cmake/QvRelease.cmake,
// with the sets the release catalogue names); the tool's dump step and encoder
// then hand each file to the set its own header names.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "codec/core/decode_run.hpp"
#include "codec/core/encode_run.hpp"

namespace qv::codec {

// What a module set gives the tool: the dump step and the encoder compiled
// against its generated tables.
struct ModuleSetEntry {
  std::unique_ptr<BerDumper> (*makeBerDumper)();
  std::unique_ptr<ReleaseEncoder> (*makeReleaseEncoder)(RunState&);
};

// The set of the files of one version code ("302").
struct ReleaseModuleSet {
  const char* versionCode;
  const ModuleSetEntry* (*entry)();
};

// The sets of a tool: the one of each release it reads with a set of its
// own, and the tool's own set (the catalogue's), which reads every other
// file, RAP files among them.
struct ModuleSets {
  const ModuleSetEntry* (*own)();
  std::span<const ReleaseModuleSet> releases;
};

// The release version number in the header of a TAP file (the batch control
// info of a transfer batch, or the notification), from its BER or from its
// decoded document's root; 0 when the file names none that can be read.
long headerReleaseVersion(const unsigned char* bytes, size_t size);
long headerReleaseVersion(const dom::Element& root);

// The set of a file of that kind: for a TAP file, the set of the version
// code its header's release names ("30N" for release N), else the set of the
// command line's FROMVERSION; the tool's own set when neither has one.
const ModuleSetEntry& chooseModuleSet(const ModuleSets& sets, int fileKind,
                                      const std::string& fromVersion, long headerRelease);

// The tool's dump step and encoder, each handing a file to its set.
std::unique_ptr<BerDumper> makeChoosingBerDumper(const ModuleSets& sets);
std::unique_ptr<ReleaseEncoder> makeChoosingReleaseEncoder(RunState& rs, const ModuleSets& sets);

}  // namespace qv::codec
