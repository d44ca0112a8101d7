#pragma once
// Which codec tool decodes the source and which encodes the result, by the
// release catalogue's version codes (read as numbers, as the tools read them).
#include <string>

namespace qv::conv {

// The decoding tool of a source release code; "" when no tool reads it.
std::string getDecodeProg(const std::string& fromVersion);
// The encoding tool: a RAP return file is encoded by the tool of the source
// release, any other target by that of the target release; "" when none.
std::string getEncodeProg(const std::string& targetKind, const std::string& fromVersion,
                          const std::string& toVersion);

}  // namespace qv::conv
