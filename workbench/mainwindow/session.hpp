#pragma once
// The main window's program-wide session state, read by the other views.
//
// What the foundation's routines also read and write (folders, run counters
// and flags, the displayed file) lives in the foundation's records only
// (ProgramValues, ResultsState, FilesState); the session names those values
// as references under the records' own names, so there is one copy and one
// spelling of each.
#include <string>

#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/results_state.hpp"
#include "workbench/mainwindow/startup_support.hpp"

namespace qv::wb {

// The values only the main window keeps.
struct MainSessionOwn {
  std::string programVersion;  // major.minor.release
  std::string majorVersion;
  std::string buildNumber;
  std::string rootElementName = "DataInterChange";
  std::string generalHelpFile;
  std::string documentsFolder;
  std::string defaultInputFolder;
  std::string defaultExportFolder;
  std::string destPath;  // the workspace without its trailing "/"
  std::string splitFilesListPath;
  bool firstRun = true;
  std::string releaseNoteFile = "releasenotetap.xml";
  std::string updateProductTag, updateInstallerTag;

  // Start-up.
  bool environmentReady = true;
  std::string reason;

  // Runs.
  int fileSlotCount = 10;
  bool validationStarted = false;

  // Display.
  bool selectFirstNode = true;
  bool canSave = false;
  bool modified = false;
  std::string currentBaseBlock;
  std::string selectedNodeName, selectedParentName, selectedGrandParentName;
  bool skipDisplayData = true;
  int currentCEDID = 1;            // the call event of the grid's current row
  int errorDisplayCEDID = 0;       // the call event the error display starts from
  bool errorListWholeFile = true;  // no node filter on the displayed file's errors
};

struct MainSession : MainSessionOwn {
  // Folders and the instance.
  std::string& installFolder = programValues().installFolder;
  std::string& dataFolder = programValues().dataFolder;
  std::string& instanceId = programValues().instanceId;
  std::string& workspace = programValues().workspace;  // with the trailing "/"
  std::string& appType = programValues().appType;
  std::string& userAPILocation = programValues().userAPILocation;
  std::string& CurrentFileType = programValues().CurrentFileType;
  // The load dialog's choice, kept for the decode button.
  std::string& loadFileKind = programValues().loadFileKind;
  std::string& loadRelease = programValues().loadRelease;
  GeneralParams& params = programValues().params;

  // Runs.
  int& StartedFileCount = resultsState().StartedFileCount;
  int& LoadedFileCount = programValues().LoadedFileCount;
  int& PreviousLoadedCount = resultsState().PreviousLoadedCount;
  int& StallCount = resultsState().StallCount;
  int& ValidatedFileCount = resultsState().ValidatedFileCount;
  bool& DecodeRunActive = programValues().DecodeRunActive;
  bool& ValidationRunActive = programValues().ValidationRunActive;
  bool& ConversionRunning = filesState().ConversionRunning;
  bool& RefreshWanted = programValues().RefreshWanted;
  bool& DecodeRetryDone = filesState().DecodeRetryDone;
  double& LargestFileSize = resultsState().LargestFileSize;  // KB
  std::string& CEDListNodeName = resultsState().CEDListNodeName;
  std::string& loadFolder = filesState().loadFolder;

  // Display.
  int& CurrentFileID = resultsState().CurrentFileID;  // the displayed file
  std::string& CurrentFileName = programValues().CurrentFileName;
  int& SelectedTreeNodeIndex = resultsState().SelectedTreeNodeIndex;
  std::string& TreeDisplayMode = resultsState().TreeDisplayMode;
  bool& IsNotificationFile = programValues().IsNotificationFile;
  int& CEDListTreeNodeAbsIndex = resultsState().CEDListTreeNodeAbsIndex;

  // Back to the values of a new program run, the foundation's records too.
  void reset();
};

MainSession& session();

}  // namespace qv::wb
