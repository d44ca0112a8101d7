/*
 * Turns a caught exception into one log line, in the workbench's log or the utility unit's own as
 * the caller's settings choose. Hooks run around the write; the short overload goes straight to
 * the workbench's log with code 0.
 */
#include "workbench/engine/common/guarded.hpp"

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"

namespace qv::wb {

void logFailure(const FailureLog& how, const std::exception& failure) {
  // Runs ahead of labelOf and message, so both see what it changed.
  if (how.before) how.before(failure.what());
  const std::string label = how.labelOf ? how.labelOf() : std::string(how.label);
  const std::string message = how.message ? how.message(failure.what()) : failure.what();
  if (how.log == LogFile::Utilities)
    UUtils::WriteUtilsMsgLog(label, message, UShared::VersionText, UShared::LogCategory, how.code);
  else UShared::WriteMsgLog(label, message, UShared::VersionText, UShared::LogCategory, how.code);
  if (how.after) how.after(failure.what());
}

void logFailure(const char* label, const std::exception& failure) {
  UShared::WriteMsgLog(label, failure.what(), UShared::VersionText, UShared::LogCategory, 0);
}

}  // namespace qv::wb
