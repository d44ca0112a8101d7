#pragma once
// The release of a roaming file, told from the version numbers of its batch
// control information among its first bytes, without decoding it.
#include <functional>
#include <string>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UUtils {

// Reads the numbers of a file in the load folder; an output that cannot be
// read keeps the caller's value.
void getVersions(Session& session, catalogue::FileKind kind, const std::string& fileName,
                 int& specification, int& release, int& rapSpecification, int& rapRelease);
// "3.12", "3.9", "2.1" ...; "0.0" when the numbers cannot be read, "" on failure.
std::string GetFileVersionStr(Session& session, const std::string& fileName,
                              catalogue::FileKind kind);

// The numbers found in the first bytes of a file (the reading step alone).
void readVersionsFromBytes(catalogue::FileKind kind, const std::string& bytes, int& specification,
                           int& release, int& rapSpecification, int& rapRelease);

// The wait between two tries at an unreadable file (5000 ms keeping the
// events alive); tests replace it.
std::function<void(int ms)>& versionReadRetryWait();

}  // namespace qv::wb::UUtils
