#pragma once
// Roaming file names: splitting and checking them, the data type, the
// destination name of a conversion (source name, mapping file or the next
// sequence number of the partner pair) and the folder checks of the
// conversion and export dialogs.
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QLineEdit;

namespace qv::wb::UUtils {

struct TFilenameSegments {
  std::string prefix, sender, recipient, sequence;
};

// Data types "C" and "T".
void getFilenameSegments(catalogue::FileKind kind, const std::string& name, std::string& prefix,
                         std::string& sender, std::string& recipient, std::string& sequence);
TFilenameSegments getFilenameSegments(catalogue::FileKind kind, const std::string& name);
std::string getFileDataType(catalogue::FileKind kind, const std::string& name);

std::string GetFilenamePrefix(catalogue::FileKind sourceKind, const std::string& dataType,
                              catalogue::FileKind destKind);
void GetDestSenderRecipient(const std::string& sender, const std::string& recipient,
                            catalogue::FileKind destKind, std::string& destSender,
                            std::string& destRecipient);
std::string GetOutSeqNoType(catalogue::FileKind sourceKind, catalogue::FileKind destKind);

// The next sequence number of the pair (text, 5 or 7 digits); "" on failure.
std::string getLastSeqNo(Session& session, const std::string& dataType, const std::string& seqKind,
                         const std::string& operatorCode, const std::string& partnerCode);
std::string getFilenameFromLastSequence(Session& session, const std::string& dataType,
                                        catalogue::FileKind sourceKind,
                                        catalogue::FileKind destKind,
                                        const std::string& sourceName);
std::string getFilenameFromMapFile(const std::vector<std::string>& mapLines,
                                   const std::string& sourceName);
// Rules "SOURCEFILE", "MAPFILE", "SEQUENCE"; the map lines may be null.
std::string getDestinationFilename(Session& session, const std::string& dataType,
                                   catalogue::FileKind sourceKind, const std::string& sourceName,
                                   catalogue::FileKind destKind, const std::string& rule,
                                   const std::vector<std::string>* mapLines);

// The kind as the conversion list holds it ("TAP", "RAP", "NRTRDE"); the warning names it.
std::string validateFilename(const std::string& kindText, const std::string& name);
std::string getExtension(const std::string& name);
int filePrecheckIsOk(Session& session, const std::string& name);
std::string getDestFilePath(const std::string& folder, const std::string& subFolder);
std::string ShowDestFilePath(const std::string& folder, QLineEdit* edit);
std::string checkExistenceOfSourceAndDestPath(const std::string& sourceFolder,
                                              const std::string& destFolder);

// The lines of a mapping file (empty when it cannot be read).
std::vector<std::string> readMappingLines(const std::string& path);

}  // namespace qv::wb::UUtils
