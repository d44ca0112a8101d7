/*
 * Answers message identifiers with fixed texts from one ordered map, built at the first lookup and
 * unchanged afterwards. The lookup hands out references into that map, or to one shared empty
 * string, so no text is copied and a caller may hold the reference while the program runs. Several
 * texts begin or end with a blank or hold a carriage return, because they are joined to counts and
 * names; trimming one would run words together.
 */
#include "workbench/engine/common/messages.hpp"

#include <map>

namespace qv::wb::UMessages {
namespace {

const std::map<int, std::string>& table() {
  // A function-local static is built once, even when threads race for it, and is ready for callers
  // that run during static start-up. The identifiers have gaps (64217 is followed by 64223). A map
  // keeps one entry per key, so an identifier entered twice would lose one of its texts without an
  // error.
  static const std::map<int, std::string> texts = {
      {64208, "Data loading Canceled..."},
      {64209, "The number of files to load has been exceeded !"},
      {64210, " files only, will be loaded"},
      {64211,
       " files are currently opened.\rThe current version will be closed before loading the "
       "selected "},
      {64212, " Invalid file version."},
      {64213, "Export operation has failed !"},
      {64214, "Validation operation failed"},
      {64215, "Select Item/Field to find !"},
      {64216, "Enter the replacement value !"},
      {64217, "Corrupted Help File !"},
      {64223, "File loading still in progress."},
      {64224, "Value"},
      {64225, "The Password is not correct !"},
      {64226, "Mandatory field is missing !"},
      {64227, "Confirm New Password"},
      {64228, "Change your password"},
      {64229, "&OK"},
      {64230, "Search By"},
      {64231, "Key"},
      {64232, "Name"},
      {64233, "Data loading Initialization..."},
      {64234, "Validation Initialization..."},
      {64235, "Data loading completed."},
      {64236, "Data loading terminated."},
      {64237, "Data export completed."},
      {64238, "Validation completed."},
      {64239, "Data decoding in progress..."},
      {64240, "Confirmation password mismatch !"},
      {64241, "Your current password has expired.\r Would you like to change it now? "},
      {64242,
       "The current password needs to be changed on first logon.\rWould you like to change it "
       "now? "},
      {64243, "Change your password?"},
      {64244, "Old Password"},
      {64245, "Modify Password"},
      {64246, "New Password"},
      {64247, "You are about to reset the password of the select user. \r\r Click Yes to confirm?"},
      {64248, "Login"},
      {64249, "Password"},
      {64250, " file"},
      {64251, " files"},
      {64252, " records found "},
      {64253, " in "},
      {64254, " not found"},
      {64255, " in the scope of search !"},
      {64265, "&Edit"},
      {64266, "&Close"},
      {64267, "&Cancel"},
      {64268, "Count of Records :"},
      {64269, "Press Edit button to modify or Insert to add a new record"},
      {64270, "The Password is not correct !\rLast try !"},
      {64271, "The password length is at least 10 characters"},
  };
  return texts;
}

}  // namespace

const std::string& LoadResString(int id) {
  // Static because the function returns a reference; an ordinary local would be gone before the
  // caller reads it.
  static const std::string none;
  auto it = table().find(id);
  // 64218 lies in a gap and gives the empty string; 64250 gives " file" with its leading blank.
  return it == table().end() ? none : it->second;
}

}  // namespace qv::wb::UMessages
