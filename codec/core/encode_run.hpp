#pragma once
// The encode run: an edited decoded file (with its CED split files joined
// back) becomes a DER file in the export folder. This part works on XML only;
// the release's encoder fills and encodes its generated structures. The run
// loads and writes the documents with TinyXML; the release fills from our
// tree (xml_dom.hpp), which holds the same (tinyxml_bridge.hpp).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "codec/core/declares.hpp"

class TiXmlDocument;
class TiXmlElement;

namespace qv::codec {

namespace dom {
class Element;
}  // namespace dom

// Bad input or an encoding the DER encoder refused. The run prints one line,
// removes the partial output, writes no "encoded" and exits 71. The line is
//   <program>: <toName> not encoded: element <path>: <reason>
// or, when no element is to blame, "<program>: <toName> not encoded: <reason>".
// The path names the elements from the document's root ("DataInterChange/
// transferBatch/batchControlInfo/sender"); a name followed by "[n]" is the
// n-th of its siblings of that name (of a call event: the n-th call event).
struct EncodeError : std::runtime_error {
  explicit EncodeError(const std::string& reason) : std::runtime_error(reason) {}
  EncodeError(std::string elementPath, const std::string& reason)
      : std::runtime_error(reason), path(std::move(elementPath)) {}
  std::string path;  // empty when no element is to blame
};

// The path of an element as EncodeError names it.
std::string elementPath(const dom::Element& el);
std::string elementPath(const TiXmlElement& el);

// Receives the DER bytes; false when they could not be written.
using ByteSink = std::function<bool(const void* bytes, size_t count)>;

// The call events of a TAP file, one split file at a time, or the returns of
// a RAP file, a batch at a time, so that a large file is never held whole.
// The first call hands over every slice's root in order; later calls hand
// over nothing.
class EventSlices {
 public:
  virtual ~EventSlices() = default;
  virtual void forEach(const std::function<void(dom::Element& splitRoot)>& fill) = 0;
};

// What the encode run needs of a release: its fillers and DER encoder.
class ReleaseEncoder {
 public:
  virtual ~ReleaseEncoder() = default;
  // The file kind a document of the command line's kind is encoded as: a
  // release of one root type (NRTRDE) answers its own whatever the command
  // line names, so its split files are merged and its root checked as such.
  virtual int encodedKind(int commandLineKind) const { return commandLineKind; }
  // Whether the release has fillers for documents of that kind.
  virtual bool encodesKind(int kind) const = 0;
  // Fills the release's root structure of the file kind from the document's
  // root; the call events of a TAP file, or the returns of a RAP file, come
  // from `slices` when given (each slice root then a "returnDetails" holding
  // a batch of returns). A RAP fill rewrites the returns' error details in
  // the document, the slices' included.
  virtual void fill(RunState& rs, dom::Element& root, int kind, EventSlices* slices = nullptr) = 0;
  // DER-encodes what fill built into the sink.
  virtual void encode(const ByteSink& sink) = 0;
};

// The release encoder of the tool being built (per-tool glue).
std::unique_ptr<ReleaseEncoder> makeReleaseEncoder(RunState& rs);

// The run (-E): encode list, working copy, merge, fill, DER into DPATH.
void encodeFiles(RunState& rs, ReleaseEncoder& encoder);

// The fill of one loaded document: the release fills from a copy of its root
// in our tree; a RAP fill's rebuilt error details are put back into `doc`.
void fillDocument(RunState& rs, ReleaseEncoder& encoder, TiXmlDocument& doc, int kind,
                  EventSlices* slices = nullptr);

// The workspace file list "<prefix><FILEID>.xml".
std::string getFileListFilename(const RunState& rs, const std::string& prefix);

// One document into one BER file, `edited` worked on in `workingCopy` (a
// line-by-line copy, filled in place). Ends the run (ToolExit) on failure.
int encodeBERFile(RunState& rs, ReleaseEncoder& encoder, TiXmlElement& entry,
                  const std::string& toName, const std::string& edited,
                  const std::string& workingCopy, const std::string& outputPath);

// Joins the CED split files named on the entry back into the RAP document
// (each split event in place of the emptied event of its severe return) and
// saves it under `savePath`. A TAP file's split files are joined while they
// are encoded (SplitMerger).
int MergeCEDSplitfiles(RunState& rs, TiXmlElement& entry, TiXmlDocument& document, int kind,
                       const std::string& savePath);

// The call-event list element of a document (TAP, NRTRDE), nullptr for RAP.
TiXmlElement* GetBERCEDListNode(TiXmlDocument& document, int kind);

// Removes all child elements of the element; answers it.
TiXmlElement* DeleteDummyCEDList(TiXmlElement* element);

// The hook the fillers call for a leaf without text; it does nothing.
void raiseException(const dom::Element& element);

}  // namespace qv::codec
