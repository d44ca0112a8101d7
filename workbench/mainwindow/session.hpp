#pragma once
// The main window's program-wide session state, read by the other views.
#include <string>

#include "workbench/mainwindow/startup_support.hpp"

namespace qv::wb {

struct MainSession {
  // Installation and data folders.
  std::string installFolder;      // the folder above the executable's bin/
  std::string programVersion;     // major.minor.release
  std::string majorVersion;
  std::string buildNumber;
  std::string appType = "TAP";
  std::string currentFileKind = "TAP";
  std::string rootElementName = "DataInterChange";
  std::string generalHelpFile;
  std::string dataFolder;
  std::string documentsFolder;
  std::string defaultInputFolder;
  std::string defaultExportFolder;
  std::string instanceId;
  std::string workspace;          // with the trailing "/"
  std::string destPath;           // the workspace without it
  std::string splitFilesListPath;
  bool firstRun = true;
  std::string userAPILocation;
  GeneralParams params;
  std::string releaseNoteFile = "releasenotetap.xml";
  std::string updateProductTag, updateInstallerTag;

  // Start-up.
  bool environmentReady = true;
  std::string reason;

  // Runs.
  int fileSlotCount = 10;
  int startedCount = 0;
  int loadedCount = 0;
  int previousLoadedCount = -1;
  int stallCount = 0;
  int validatedCount = 0;
  bool loading = false;
  bool validating = false;
  bool validationStarted = false;
  bool converting = false;
  bool firstDisplayPending = false;
  bool retrySpent = false;
  bool decodeNoticeArmed = true;
  bool validationNoticeArmed = true;
  double largestFileKB = 0;
  std::string cedListName = "callEventDetails";
  std::string batchName = "loadn.bat";

  // Display.
  int displayedFileId = 1;
  std::string displayedFileName;
  int selectedNodeIndex = -1;
  std::string displayMode = "CREATE";
  bool selectFirstNode = true;
  bool canSave = false;
  bool modified = false;
  bool notification = false;
  int baseBlockParentIndex = -1;
  std::string currentBaseBlock;
  bool skipDisplayData = true;
  int lastShownCedInDetail = -1;

  // The load dialog's choice, kept for the decode button.
  std::string loadFileKind = "TAP";
  std::string loadRelease = "3.12";
  std::string loadFolder;
};

MainSession& session();

}  // namespace qv::wb
