#pragma once
// Program-wide values that the main window keeps and the shared routines read:
// folders, the instance, the load and display state, the general parameters.
// The main window fills them at start-up and as files are loaded and shown;
// the dialogs read and write them as plain values.
#include <string>

#include "catalogue/catalogue.hpp"

namespace qv::wb {

using catalogue::FileKind;

// The values last chosen, kept per application type in "params.xml": read
// at start-up, written back when the program ends.
struct GeneralParams {
  std::string monitorFile;
  std::string lastBERVers, lastExportDir, lastTemplate, lastExportFormat, localCurrency,
      lastLoadedFileDIR, lastLoadedFileFilter, lastToFileType;
};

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
  // starts them at TAP and "3.12"); a validation run takes them.
  FileKind loadFileKind = FileKind::Unknown;
  std::string loadRelease;

  // Load state.
  int LoadedFileCount = 0;
  bool DecodeRunActive = false;
  bool ValidationRunActive = false;
  bool RefreshWanted = false;
  bool ConversionStopRequested = false;

  // Display state.
  FileKind CurrentFileType = FileKind::Tap;
  std::string CurrentFileName;  // the displayed file
  bool IsNotificationFile = false;

  // The general parameters: the load dialog's folder, mask and template, the
  // export folder (also the conversion wizard's output folder) and format,
  // the conversion's last target type.
  GeneralParams params;
};

}  // namespace qv::wb
