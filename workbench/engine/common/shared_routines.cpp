// Small shared routines: texts, numbers, instance IDs, special folders, file IDs.
#include "workbench/engine/common/shared_routines.hpp"

#include <random>

#include "platform/specialfolders.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UShared {

bool IsDefined(const std::string& text) { return !text.empty() && text != "undefined"; }

std::string RemoveExtension(const std::string& fileName) {
  return fileName.substr(0, fileName.find('.'));
}

int GetBERFileFileID(Session& session, const std::string& fileName) {
  return guarded("UShared.GetBERFileFileID", -1, [&]() -> int {
    // The slots hold the names as loaded; a name with a dot ("A.ber") is
    // found by itself, not only by its part before the dot.
    const std::string wanted = RemoveExtension(fileName);
    for (const FileSlot& slot : session.fileLists.fileSlots) {
      if (slot.name != fileName && slot.name != wanted) continue;
      // A slot being given out has no ID yet.
      return slot.fileId > 0 ? slot.fileId : -1;
    }
    return -1;
  });
}

int GetNextSeqNo(ClientDataSet& table, int startValue, int& counter) {
  int count = table.recordCount();
  counter = count == 0 ? startValue : counter + 1;
  return count;
}

std::string ZeroPadInt(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string PadRightStr(const std::string& text, int width) {
  size_t from = text.find_first_not_of(' ');
  size_t to = text.find_last_not_of(' ');
  std::string out = from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
  if (static_cast<int>(out.size()) < width) out.append(width - out.size(), ' ');
  return out;
}

std::string NewSessionId() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> draw(0, 99998);
  while (true) {
    std::string text = std::to_string(draw(random) + draw(random)).substr(0, 5);
    if (text.size() == 5) return text;
  }
}

std::string GetSpecialFolderPath(int folderCode, bool create) {
  switch (folderCode) {
    case CSIDL_LOCAL_APPDATA:
      return specialFolderPath(SpecialFolder::LocalAppData, create);
    case CSIDL_APPDATA:
      return specialFolderPath(SpecialFolder::RoamingAppData, create);
    case CSIDL_PERSONAL:
      return specialFolderPath(SpecialFolder::Documents, create);
    default:
      return {};
  }
}

int GetVersionHelpContext(FileKind, const std::string&) { return 0; }

}  // namespace qv::wb::UShared
