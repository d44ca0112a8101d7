// A request of the search engine over the loaded files: the files in scope,
// the passes over their working files (searchengine_queue.cpp), and, a file
// at a time, its hits recorded, its changed copies put in place of its
// files, its version kept. A file is changed whole or not at all: a cancel
// or a failed pass leaves it as it was, with no hit, version or validation
// of it, and the files after a cancel are not touched.
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <climits>
#include <fstream>
#include <future>

#include "platform/atomicfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/search/search_engine.hpp"
#include "workbench/engine/search/search_progress.hpp"
#include "workbench/engine/search/search_queue.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"

namespace qv::wb::USearchWizard {
namespace {

std::string splitFilePath(Session& session, const std::string& fileName, int splitID) {
  const std::string& ws = session.values.workspace;
  return findFileNoCase(ws, fileName + "_CED_SPLIT_" + std::to_string(splitID) + ".xml");
}

// The largest absidx in the file's decoded XML and its split files.
int largestAbsIndex(Session& session, int fileID, const std::string& fileName) {
  std::vector<std::string> paths{UShared::workspaceFile(session, fileName, ".xml")};
  for (int splitID : UShared::fileSplitIds(session, fileID))
    paths.push_back(splitFilePath(session, fileName, splitID));
  int largest = 0;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      for (size_t at = line.find(" absidx=\""); at != std::string::npos;
           at = line.find(" absidx=\"", at + 1)) {
        long long value = 0;
        size_t i = at + 9;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && value < INT_MAX; ++i)
          value = value * 10 + (line[i] - '0');
        if (value > largest && value < INT_MAX) largest = static_cast<int>(value);
      }
    }
  }
  return largest;
}

// The working files a file's passes go over: its CED split files (for a
// precise request only the one that holds the call event), or its decoded
// XML.
struct WorkingFiles {
  std::vector<std::string> paths;
  std::vector<int> splitIds;  // -1 for the decoded XML
  bool decodedXml = false;
};

WorkingFiles workingFilesOf(Session& session, int fileID, const TNodeContext& context,
                            const TSearchOperation& request) {
  WorkingFiles files;
  if (!context.IsCEDNode) {
    files.paths.push_back(UShared::workspaceFile(session, context.Filename, ".xml"));
    files.splitIds.push_back(-1);
    files.decodedXml = true;
    return files;
  }
  if (request.SearchType == "PRECISE") {
    std::string path;
    int splitID = -1;
    if (!UDMTAP::GetCEDFilename(session, context.Filename, context.CEDID, path, splitID,
                                "TREE_DISPLAY", true))
      return files;
    files.paths.push_back(
        findFileNoCase(session.values.workspace, path.substr(path.find_last_of('/') + 1)));
    files.splitIds.push_back(splitID);
    return files;
  }
  for (int splitID : UShared::fileSplitIds(session, fileID)) {
    files.paths.push_back(splitFilePath(session, context.Filename, splitID));
    files.splitIds.push_back(splitID);
  }
  return files;
}

bool changes(const TSearchOperation& request) { return request.ActionCode != modes::kSearch; }

// The working files a change replaces by their changed copies: each split
// file that had a hit, or the decoded XML.
bool replaced(const PassOutcome& o, bool decodedXml) {
  return o.opened && (decodedXml || !o.result.hits.empty());
}

// Keeps the file's current version (what undo goes back to), then puts the
// changed copies in place of the working files they replace. The version
// keeps each working file under a second name, so a working file the change
// replaces keeps its old contents there.
void keepVersionAndCommit(Session& session, int fileID, const std::string& name,
                          const WorkingFiles& files, const std::vector<PassOutcome>& outcomes) {
  UShared::backupBeforeModif(session, fileID, name);
  for (const PassOutcome& o : outcomes)
    if (replaced(o, files.decodedXml) && !qv::commitTempFile(o.path + "~", o.path))
      UShared::WriteMsgLogLine("USearchWizard.passOverFile",
                               "cannot replace " + o.path + " by its changed copy");
}

// Records the hits of a file's passes and, for a change, keeps the file's
// version and puts its changes in place; the file's hits are added to
// `hits`. False when a pass did not reach the end of its file, and the file
// was left as it was.
bool finishFile(Session& session, int fileID, TNodeContext& context,
                const TSearchOperation& request, const WorkingFiles& files,
                const std::vector<PassOutcome>& outcomes, int& hits) {
  bool ran = false;
  for (const PassOutcome& o : outcomes) {
    if (!o.opened) continue;  // a working file that is missing is skipped
    if (!o.result.complete) {
      UShared::WriteMsgLogLine(
          "USearchWizard.FindFieldInBERNode_2",
          "the pass over " + o.path + " stopped early: " + context.Filename + " is left as it was");
      return false;
    }
    ran = true;
  }
  if (!ran) return false;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    if (!outcomes[k].opened) continue;
    context.SplitFileId = files.splitIds[k];
    recordPassHits(session, outcomes[k].result, fileID, context, request, hits);
  }
  if (changes(request)) keepVersionAndCommit(session, fileID, context.Filename, files, outcomes);
  // The document in memory follows the changed file. Not a first load:
  // the file is counted among the loaded files already.
  if (files.decodedXml && changes(request))
    UShared::loadOneBERFileToMemory(session, modes::kUpdate, fileID, context.Filename,
                                    modes::kReload);
  return true;
}

// The passes over one file's working files, on the main thread, and what they found.
bool searchOneFile(Session& session, const std::vector<std::string>* baseBlocs, int fileID,
                   TNodeContext& context, const TSearchOperation& request, int& hits) {
  const PassRules rules = makePassRules(context, request, baseBlocs);
  const WorkingFiles files = workingFilesOf(session, fileID, context, request);
  PassQueue queue(session, rules, false);
  const size_t file = queue.add(files.paths);
  const std::vector<PassOutcome> outcomes = queue.take(file);
  if (!IsBusy()) return false;
  return finishFile(session, fileID, context, request, files, outcomes, hits);
}

// Both packets at once, the hits' on a thread of its own: after a large run
// each holds a million rows, and the datasets are only read meanwhile.
void saveResultTables(Session& session) {
  const std::string& ws = session.values.workspace;
  ClientDataSet& hits = session.DMTAP->SearchResult;
  ClientDataSet& summary = session.DMTAP->ModifSummary;
  hits.open();
  summary.open();
  auto hitsSaved =
      std::async(std::launch::async, [&] { hits.saveToFile(ws + hits.name() + ".xml"); });
  try {
    summary.saveToFile(ws + summary.name() + ".xml");
  } catch (...) {
    hitsSaved.wait();
    throw;
  }
  hitsSaved.get();
}

// A loaded file in the request's scope.
struct ScopedFile {
  int row = 0;
  int fileID = 0;
  std::string name;
  bool single = false;
  bool searched = false;  // its document is loaded: its working files are gone over
  WorkingFiles files;
  size_t queued = 0;
};

}  // namespace

bool SearchFor_CEDNode_(Session& session, const std::vector<std::string>* baseBlocs, int fileID,
                        TNodeContext& context, const TSearchOperation& request, int& hits) {
  return guarded("TFSearchWizard.SearchFor_CEDNode_", false, [&]() -> bool {
    return searchOneFile(session, baseBlocs, fileID, context, request, hits);
  });
}

bool SearchFor_Non_CEDNode_(Session& session, const std::vector<std::string>* baseBlocs, int fileID,
                            TNodeContext& context, const TSearchOperation& request, int& hits) {
  return guarded("TFSearchWizard.SearchFor_Non_CEDNode_", false, [&]() -> bool {
    return searchOneFile(session, baseBlocs, fileID, context, request, hits);
  });
}

std::string chooseSearchType(const std::string& action, const TSearchScopeOptions& options,
                             std::string& scopeMemory) {
  std::string type = scopeMemory == "SINGLE" ? "PRECISE"
                     : action == modes::kAdd ? "NODE_AND_ASCENDANCE_NAMES"
                                             : "BYNAME_AND_VALUE";
  if (options.selectedNodeOnly) {
    type = "PRECISE";
    scopeMemory = "SINGLE";
  } else if (options.searchInAllFiles) {
    type = "BYNAME_AND_VALUE";
    scopeMemory = "MULTIPLE";
  }
  return type;
}

void isFileInSearchScope(Session& session, int fileID, bool singleFile, bool& inScope,
                         bool& single) {
  single = false;
  inScope = !singleFile;
  if (singleFile && fileID == session.results.CurrentFileID) inScope = single = true;
}

bool searchLoadedFiles(Session& session, const std::vector<std::string>& baseBlocs,
                       const std::string& action, const std::string& searchType,
                       const TSearchOperation& request, bool singleFile, bool recalculateAudit,
                       TRunCounters& counters) {
  TNodeContext& context = session.NodeContext;
  ProgramValues& pv = session.values;
  // The changed files are validated, and only they: no file of an earlier run.
  FileLists& lists = session.fileLists;
  lists.decodeRun.clear();
  lists.validationRun.clear();
  const bool change = action != modes::kSearch;
  std::vector<ScopedFile> scope;
  const std::vector<FileSlot> open = lists.fileSlots;
  for (int row = 0; row < static_cast<int>(open.size()); ++row) {
    ScopedFile f;
    f.row = row;
    f.fileID = open[row].fileId;
    if (f.fileID < 1) continue;
    bool inScope = false;
    isFileInSearchScope(session, f.fileID, singleFile, inScope, f.single);
    if (!inScope) continue;
    f.name = searchType == "PRECISE" ? pv.CurrentFileName : open[row].name;
    f.searched = UShared::fileDocument(session, f.fileID) != nullptr;
    scope.push_back(std::move(f));
    if (scope.back().single) break;
  }
  const PassRules rules = makePassRules(context, request, &baseBlocs);
  // An "ADD" asks the window's tables for each element it writes, and a
  // precise request goes over one working file: they run on the main thread.
  PassQueue queue(session, rules, action != modes::kAdd && searchType != "PRECISE");
  for (ScopedFile& f : scope) {
    if (!f.searched) continue;
    context.Filename = f.name;
    f.files = workingFilesOf(session, f.fileID, context, request);
    f.queued = queue.add(f.files.paths);
  }
  for (const ScopedFile& f : scope) {
    UShared::showLoadedFileCount(session, modes::kSearch, f.single ? 1 : f.row + 1,
                                 f.single ? 1 : pv.LoadedFileCount);
    reportSearchProgress(session, QString::fromStdString("Searching " + f.name), counters.hits);
    context.Filename = f.name;
    if (f.searched && action == modes::kAdd)
      nextAddedAbsIndex() = largestAbsIndex(session, f.fileID, f.name) + 1;
    std::vector<PassOutcome> outcomes;
    if (f.searched) outcomes = queue.take(f.queued);
    if (!IsBusy()) {
      // Cancelled: this file and the ones after it stay as they were.
      counters.stopped = true;
      break;
    }
    if (change) {
      lists.decodeRun.push_back({std::to_string(f.fileID), f.name, f.name});
      addValidationFile(session, f.fileID, f.name);
    }
    int fileHits = 0;
    if (!f.searched ||
        !finishFile(session, f.fileID, context, request, f.files, outcomes, fileHits)) {
      // Its copies are kept all the same, as for every file a change goes over.
      if (change) UShared::backupBeforeModif(session, f.fileID, f.name);
      continue;
    }
    ++counters.filesDone;
    if (fileHits == 0) continue;
    UShared::fillSearchResultCount(session, f.fileID, f.name, fileHits);
    ++counters.files;
    counters.hits += fileHits;
    // Only a change makes a version: a search leaves the file as it was,
    // with nothing to undo or save and no backup to restore.
    if (change) UShared::addFileVersion(session, modes::kValidate, action, f.fileID, f.name);
  }
  counters.filesInScope = static_cast<int>(scope.size());
  saveResultTables(session);
  if (counters.hits == 0) return false;
  if (change) {
    if (action == modes::kUpdate)
      DisplayNewValue(session, session.results.CurrentFileID, request.NewValue);
    emit session.events().prepareForValidation(recalculateAudit);
  }
  return true;
}

void DisplayNewValue(Session& session, int fileID, const std::string& newValue) {
  TNodeContext& context = session.NodeContext;
  guarded("UShared.DisplayNewValue", [&] {
    const bool cedTree = context.IsCEDNode;
    QTreeWidget* tree = context.Treeview;
    WorkbenchView& view = session.view();
    if (!tree || tree != (cedTree ? view.callEventTree() : view.fileTree())) return;
    ClientDataSet& rows = session.DMTAP->TreeViewDataSet;
    if (!rows.active()) return;
    // The row of this file and call event: the same absidx can stand in another file.
    ClientDataSet cursor(rows.name());
    cursor.cloneCursor(rows, true);
    const int cedID = cedTree ? context.CEDID : -1;
    if (!cursor.locate(
            "FileID;CEDID;AbsIndex_xml",
            {std::to_string(fileID), std::to_string(cedID), std::to_string(context.AbsolIndex_xml)},
            true))
      return;
    context.AbsolIndex_tree = cursor.fieldByName("AbsIndex_tree").asInteger();
    if (context.TargetNodeName.empty() || newValue.empty()) return;
    std::string text = context.TargetNodeName + ": " + newValue;
    if (!context.Mandatory.empty()) text += " (" + context.Mandatory + ")";
    if (QTreeWidgetItem* node = TreeNodes::itemAtAbsoluteIndex(tree, context.AbsolIndex_tree))
      node->setText(0, QString::fromStdString(text));
    if (!cedTree)
      UShared::UpdateTreeviewNodeStatus(session, fileID, -1, context.AbsolIndex_tree, newValue,
                                        cursor.fieldByName("HasError").asBoolean(),
                                        cursor.fieldByName("HasWarn").asBoolean());
  });
}

}  // namespace qv::wb::USearchWizard
