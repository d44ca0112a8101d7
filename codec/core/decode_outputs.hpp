#pragma once
// The outputs a decode of one file leaves in its destination folder: the
// dump, the decoded document, the error list and counts, the call-event
// pages and the split files. A decode replaces every one of them, and one
// that fails leaves none: the first page is the workbench's sign that a file
// is ready, and a page or document left over would pass for a result.
#include <string>
#include <string_view>
#include <vector>

namespace qv::codec {

// Whether `name`, a name in the destination folder, is one a decode of
// `fromFile` writes ("<fromFile>_CED_<n>.xml", "<fromFile>.hex.xml", ...).
bool isDecodeOutputOf(std::string_view name, std::string_view fromFile);

// Removes every output of a decode of `fromFile` from `folder`; answers the
// paths of those still there. A folder under such a name is none a tool
// wrote and is left alone.
std::vector<std::string> removeDecodeOutputs(const std::string& folder,
                                             const std::string& fromFile);

}  // namespace qv::codec
