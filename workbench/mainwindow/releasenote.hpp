#pragma once
// The release-note reminder: reads the release-note file kept with the
// workbench, tells the user whether the running version is the latest, and
// keeps its reminder dates in the same file. It opens no connection and
// starts no program. Main thread only.
#include <string>
#include <vector>

namespace qv::wb::UpdateUtils {

// What the file says about the product (every text empty when it says nothing).
struct TReleaseNote {
  std::string number, userOption, lastRemindDate, lastCheckDate;
  std::string releaseNoteUrl, installerUrl, downloadPageUrl;
};

// The file's values for the product; `changes`, when given, receives the
// change log's descriptions.
void getReleaseNote(const std::string& productTag, const std::string& fileName, TReleaseNote& note,
                    std::vector<std::string>* changes = nullptr);
// Whether `release` is newer than `current`: the versions compare number by
// number ("3.12.0" is newer than "3.9.10"); a text that is no version is not newer.
bool isNewRelease(const std::string& current, const std::string& release);
bool RetryCheckForUpdate(const std::string& productTag, const std::string& fileName,
                         const std::string& option, const std::string& lastCheck,
                         const std::string& lastRemind);
void SetReleaseParam(const std::string& productTag, const std::string& fileName,
                     const std::string& attribute, const std::string& value);
void setUserOption(const std::string& productTag, const std::string& fileName,
                   const std::string& option);
// "VERBOSE" (the menu's check) tells the user what it found; "SILENT" only
// keeps the reminder dates.
void runCheckUpd(const std::string& mode, const std::string& productTag,
                 const std::string& currentVersion, const std::string& fileName,
                 const std::string& installerTag);

}  // namespace qv::wb::UpdateUtils
