#pragma once
// Program-wide values that the main window keeps and the shared routines read:
// folders, the instance, the load and display state. The main window fills
// them at start-up and as files are loaded and shown.
#include <string>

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
  // The file kind and release chosen in the load dialog (the main window
  // starts them at "TAP" and "3.12"); a validation run takes them.
  std::string loadFileKind;
  std::string loadRelease;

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
};

ProgramValues& programValues();

}  // namespace qv::wb
