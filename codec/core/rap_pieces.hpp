#pragma once
// A RAP document encoded a bounded batch of returns at a time. The severe
// returns of a large TAP file's return batch are most of the document, and
// held whole (the library's tree, ours, the filled structures) they grew the
// encode run's memory with every returned call event. Here the document
// outside the returns is read whole, the returns batch by batch: each batch
// read, its call events joined back from the split files, filled,
// DER-encoded and printed into the working copy, then freed.
//
// The outputs are those of the whole-document way byte for byte: the same
// reading (the fast form of tinyxml_bridge.hpp, which the library reads the
// same way), the same join, fill and DER, and the working copy printed as
// the library saves it. What that cannot promise is not taken: a document or
// split file of another form, call events whose "ced" numbers do not rise, a
// refusal, or a console line that names an element inside the returns (whose
// position among all the returns a batch does not know). The run then
// encodes the document whole, as if nothing had been tried: the console
// lines of the try are dropped, nothing it wrote is put in place.
#include <string>

class TiXmlElement;

namespace qv::codec {

class ReleaseEncoder;
struct RunState;

// The edited RAP document of `entry` encoded into `outputPath`, with the
// console lines and the working copy of the whole-document way (which reads
// a line-by-line copy of it: the reading here leaves its line ends as that
// copy and the library's loading do). False when the piecewise way does not
// take the document (see above); nothing was written or printed then.
bool encodeRapPiecewise(RunState& rs, ReleaseEncoder& encoder, const TiXmlElement& entry,
                        const std::string& toName, const std::string& edited,
                        const std::string& workingCopy, const std::string& outputPath);

}  // namespace qv::codec
