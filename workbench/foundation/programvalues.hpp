#pragma once
// Program-wide values that the main window keeps and the shared routines read:
// folders, the instance, the load and display state. The main window fills
// them at start-up and as files are loaded and shown.
#include <string>

class QTimer;
class QWidget;

namespace qv::wb {

struct ProgramValues {
  // Folders and the instance.
  std::string dataFolder;       // the data folder, without a trailing "/"
  std::string installFolder;    // the installation folder ("" = the program's folder)
  std::string instanceId;       // five digits
  std::string workspace;        // the instance workspace, with its trailing "/"
  std::string appType = "TAP";  // the application type, always "TAP"
  // Where the tools run from: "Local" the installation folder, else the data folder.
  std::string userAPILocation;

  // Load state.
  int LoadedFileCount = 0;
  bool DecodeRunActive = false;
  bool ValidationRunActive = false;
  bool RefreshWanted = false;
  bool ConversionStopRequested = false;

  // Display state.
  std::string CurrentFileType = "TAP";  // "TAP", "RAP" or "NRTRDE"
  std::string CurrentFileName;          // the displayed file
  bool IsNotificationFile = false;

  // The main window's widgets that the shared routines use (null until it
  // exists): the window itself (its boxes are found by object name) and the
  // follow-up timer.
  QWidget* mainWindow = nullptr;
  QTimer* tmrFollowProcess = nullptr;
};

ProgramValues& programValues();

}  // namespace qv::wb
