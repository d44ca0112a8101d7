#pragma once
// Input files are regular files: a FIFO or a device as input would block a
// reader forever or never end.
#include <string>

namespace qv {

// True when something exists at `path` (after symbolic links) that is not a
// regular file. False for a regular file and for nothing at all.
bool existsButIsNotRegular(const std::string& path);

// True when `path` names a regular file (after symbolic links). False for an
// empty path, nothing at all, a folder, a FIFO or a device.
bool isRegularFile(const std::string& path);

// Opens `path` for reading without blocking on a FIFO and answers the
// descriptor only when it is a regular file; -1 otherwise, with errno set
// (EINVAL for a file that is not regular).
int openRegularForReading(const std::string& path);

// Reads the regular file at `path` whole into `bytes` (its former content
// replaced), in a few large reads. False, with errno set, when it cannot be
// opened as a regular file or a read fails.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace qv
