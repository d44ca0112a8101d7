#pragma once
// Saved files shown to the user: opened with the desktop's program for
// them, or picked in the open dialog. Tests replace both.
#include <functional>
#include <string>

class QWidget;

namespace qv::wb {

void openWithDesktop(const std::string& path);
// The open dialog in `folder` with a filter in the "text|mask|..." form;
// the file the user picks, or "".
std::string pickFile(QWidget* parent, const std::string& folder, const std::string& filter);

using OpenWithDesktopFn = std::function<void(const std::string& path)>;
using PickFileFn = std::function<std::string(const std::string& folder, const std::string& filter)>;
void setDesktopFileHooks(OpenWithDesktopFn open, PickFileFn pick);

}  // namespace qv::wb
