#pragma once
// Roaming file names: splitting and checking them, the data type, the
// destination name of a conversion (source name, mapping file or the next
// sequence number of the partner pair) and the folder checks of the
// conversion and export dialogs.
#include <string>
#include <vector>

#include "workbench/engine/session/session_fwd.hpp"

class QLineEdit;

namespace qv::wb::UUtils {

struct TFilenameSegments {
  std::string prefix, sender, recipient, sequence;
};

// Kinds: "TAP", "RAP", "NRTRDE"; data types "C" and "T".
void getFilenameSegments(const std::string& kind, const std::string& name, std::string& prefix,
                         std::string& sender, std::string& recipient, std::string& sequence);
TFilenameSegments getFilenameSegments(const std::string& kind, const std::string& name);
std::string getFileDataType(const std::string& kind, const std::string& name);

std::string GetFilenamePrefix(const std::string& sourceKind, const std::string& dataType,
                              const std::string& destKind);
void GetDestSenderRecipient(const std::string& sender, const std::string& recipient,
                            const std::string& destKind, std::string& destSender,
                            std::string& destRecipient);
std::string GetOutSeqNoType(const std::string& sourceKind, const std::string& destKind);

// The next sequence number of the pair (text, 5 or 7 digits); "" on failure.
std::string getLastSeqNo(Session& session, const std::string& dataType, const std::string& seqKind,
                         const std::string& operatorCode, const std::string& partnerCode);
std::string getFilenameFromLastSequence(Session& session, const std::string& dataType,
                                        const std::string& sourceKind, const std::string& destKind,
                                        const std::string& sourceName);
std::string getFilenameFromMapFile(const std::vector<std::string>& mapLines,
                                   const std::string& sourceName);
// Rules "SOURCEFILE", "MAPFILE", "SEQUENCE"; the map lines may be null.
std::string getDestinationFilename(Session& session, const std::string& dataType,
                                   const std::string& sourceKind, const std::string& sourceName,
                                   const std::string& destKind, const std::string& rule,
                                   const std::vector<std::string>* mapLines);

std::string validateFilename(const std::string& kind, const std::string& name);
std::string getExtension(const std::string& name);
int filePrecheckIsOk(Session& session, const std::string& name);
std::string getDestFilePath(const std::string& folder, const std::string& subFolder);
std::string ShowDestFilePath(const std::string& folder, QLineEdit* edit);
std::string checkExistenceOfSourceAndDestPath(const std::string& sourceFolder,
                                              const std::string& destFolder);

// The lines of a mapping file (empty when it cannot be read).
std::vector<std::string> readMappingLines(const std::string& path);

}  // namespace qv::wb::UUtils
