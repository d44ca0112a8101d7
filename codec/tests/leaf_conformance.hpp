#pragma once
// The conformance test of a codec tool's leaf values (compiled once per tool,
// against the tool's generated tables): every leaf of the decoded XML and of
// the split files must be the conversion of the raw value in the tool's own
// XER dump by the leaf's ASN.1 type, every output must be well-formed XML
// 1.0 for a parser of another make, and encoding the decoded files again must
// give the input's DER. A release names its inputs in a source of its own.
#include <string>
#include <vector>

namespace qv::codec::conformance {

struct Input {
  std::string name;  // the file name the tool is given (a roaming file name)
  std::string ber;   // the file's bytes
  bool rap = false;  // a RAP file (else TAP)
  // The values the input must exercise (octets 0x00 and 0xFF, odd BCD ...).
  bool exercisesEdgeValues = false;
};

// The release's inputs: its public samples (when the folder is there) and
// generated files. `work` is a folder the inputs may use for making files.
std::vector<Input> releaseInputs(const std::string& work);

}  // namespace qv::codec::conformance
