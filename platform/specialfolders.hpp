#pragma once
// The user's special folders: local application data ($XDG_DATA_HOME, default
// ~/.local/share), roaming application data ($XDG_CONFIG_HOME, default
// ~/.config) and documents ($XDG_DOCUMENTS_DIR, default ~/Documents).
#include <string>

namespace qv {

enum class SpecialFolder { LocalAppData, RoamingAppData, Documents };

// The folder's path; with `create` the folder (and its parents) is created.
// Answers "" when neither the variable nor $HOME gives an absolute path, or
// when the folder should be created and cannot be.
std::string specialFolderPath(SpecialFolder folder, bool create);

}  // namespace qv
