#pragma once
// Loading the codec tools' results: the ready test and load of one decoded
// file, the follow-up of decode and validation runs, the reload of a file
// rewritten on disk, the end-of-run notices, the message list and forgetting
// a closed file.
#include <memory>
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/runs/batch_file.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UShared {

// Whether the tool of a file has shown its work in the workspace: a decode
// its dump, first page or document, a validation all its outputs; or the
// tool has ended (its batch file is gone). A look at the run before that
// finds nothing to load.
bool toolOutputsBegun(Session& session, int fileID, const std::string& fileName, bool validation);
// Whether the tool run of a file ID is still going: the batch file that
// starts it deletes itself once the tool has ended.
bool toolRunGoing(Session& session, int fileID);
bool loadOneBERFileToMemory(Session& session, const std::string& action, int fileID,
                            const std::string& fileName, const std::string& mode);
void SaveValidationErrorsPerFile(Session& session, int fileID, const std::string& fileName);
// Reads the error lists that a first load left for later (DeferErrorLists)
// and has the error panels show them.
void loadPendingErrorLists(Session& session);
std::unique_ptr<ClientDataSet> loadErrorList(Session& session, const std::string& fileName);
// A reload whose error list has the bytes a file's dataset was read from
// keeps that dataset's rows: whoever frees or replaces a file's error
// dataset other than through the reload forgets what it was read from, and
// where its rows stand (every one when given none).
void forgetErrorListBytes(const ClientDataSet* errors);
bool isBERFiloaded(Session& session, const std::string& fileName, int& fileID);
void UpdateLoadedFilesCDS(ClientDataSet& table, const std::string& action, int fileID,
                          const std::string& fileName, int status, const std::string& filePath);
int getLoadedFilesStatus(Session& session, int fileID);
// The decode run's end: its message, and the displayed file's tree drawn
// unless the caller has drawn it already.
void notifyDecodeCompleted(Session& session, const std::string& text, bool drawTree = true);
// Draws the displayed file anew when a run asked for it and it is that
// file; answers whether it did.
bool refreshDisplayFirstDecodedFile(Session& session, const std::string& fileName, int pauseMs);
bool reloadModifiedFile(Session& session, const std::string& action, const std::string& fileName,
                        int fileID, bool pauseFirst, bool refreshWanted);
bool doValidation(Session& session, const std::vector<RunFile>& files, bool recalculate);
void DisplayActionState(Session& session, const std::string& text, int panelIndex);
void showLoadedFileCount(Session& session, const std::string& action, int done, int total);
int getNextErrorCEDID(Session& session, int fileID);

// The slots of an open file (null when the file ID has no slot or it is empty).
XmlDocumentPtr fileDocument(Session& session, int fileID);
ClientDataSet* fileErrorDataset(Session& session, int fileID);
void dropFileDocument(Session& session, int fileID);

// The instance workspace's files of a decoded file.
std::string workspaceFile(Session& session, const std::string& fileName, const std::string& suffix);
// A file of the workspace by its whole name ("F_ERR.xml").
std::string workspaceFile(Session& session, const std::string& name);
// The "result" of the decode list of a file ID ("" when none).
std::string decodeListResult(Session& session, int fileID);
// Empties that "result", so that a new run's end can be told from the last.
bool clearDecodeListResult(Session& session, int fileID);

}  // namespace qv::wb::UShared

namespace qv::wb::UUtils {

std::string LoadDecodedBERFilesList(Session& session, const std::string& state);
void LoadValidatedFileList(Session& session);
void removeFilenameFromLoadedComboList(Session& session, int fileID, const std::string& fileName);
void removeFileDocRef(Session& session, int fileID);

}  // namespace qv::wb::UUtils

namespace qv::wb {

void NotifyActionEnd(Session& session, const std::string& state, const std::string& action);
void DeleteErrorFiles(Session& session, const std::string& fileName);
void AddToMessagesList(Session& session, int fileID, int cedID, const std::string& text,
                       int messageType, const std::string& baseBloc = {},
                       const std::string& nodeParent = {}, const std::string& nodeName = {},
                       const std::string& error = {}, const std::string& fieldValue = {});
// The message list emptied, and the view told.
void ClearMessagesList(Session& session);
// The lines of the message list in its order, without their time stamps.
std::vector<std::string> messageTexts(Session& session);
// The first file given to an empty workspace becomes the displayed one, of
// the kind and release chosen for the load, and the info panel shows it.
void firstFileOfWorkspace(Session& session, int fileID, const std::string& name);

}  // namespace qv::wb
