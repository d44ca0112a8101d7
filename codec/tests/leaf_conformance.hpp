#pragma once
// The conformance test of a codec tool's leaf values (compiled once per tool,
// against the tool's generated tables): every leaf of the decoded XML and of
// the split files must be the conversion of the raw value in the tool's own
// XER dump by the leaf's ASN.1 type, every output must be well-formed XML
// 1.0 for a parser of another make, and, for a tool with an encoder, encoding
// the decoded files again must give the input's DER. A release names its
// roots and inputs in a source of its own.
#include <string>
#include <vector>

namespace qv::codec::conformance {

// A root type of the release's files.
struct Root {
  std::string type;        // "DataInterChange"
  std::string fileKind;    // as the tool's FROMTD names it: "TAP", "RAP" ...
  std::string namePrefix;  // of the names given to generated files: "CD", "RC" ...
  // Elements the encoder makes anew rather than taking them from the decoded
  // XML; the round trip compares the files without them.
  std::vector<std::string> rebuiltByTheEncoder;
  // The encoder turns the decoded file's error flags into elements of its
  // own: the round trip encodes a decode without validation.
  bool encodeFromUnvalidated = false;
};

// Where call events stand in a main document: an element of that name below
// a parent of that name holds them; they are decoded in the split files.
struct EventSlot {
  std::string element, parent;
};

struct Release {
  std::vector<Root> roots;
  std::vector<EventSlot> eventSlots;
};
const Release& release();

struct Input {
  std::string name;  // the file name the tool is given (a roaming file name)
  std::string ber;   // the file's bytes
  std::string root;  // its root type
  // The values the input must exercise (octets 0x00 and 0xFF, odd BCD ...).
  bool exercisesEdgeValues = false;
};

// The release's inputs: its public samples (when the folder is there) and
// generated files. `work` is a folder the inputs may use for making files.
// Files holding every component of each root type are added by the test.
std::vector<Input> releaseInputs(const std::string& work);

}  // namespace qv::codec::conformance
