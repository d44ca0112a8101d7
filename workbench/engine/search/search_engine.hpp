#pragma once
// The search-and-change engine: finds elements in the decoded files of the
// loaded files and carries one request out on every hit (report, replace,
// delete). It works on the files as the codec tools write them, one element
// per line, and never builds a document: a pass reads a file once and writes
// a rewritten copy that then replaces it.
//
// The wizard (searchwizard.cpp) reads a request from its controls and hands
// it here; the node value dialog goes through the wizard for its one value.
#include <atomic>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::USearchWizard {

using UAPPTypes::TNodeContext;
using UAPPTypes::TSearchOperation;

// ---- matching one line ------------------------------------------------------
// The value of `name="..."` in the line; "-1" when the line has none.
std::string getLineAttribute(const std::string& line, const std::string& attributeName);
// The text between the element's start tag and the next "</"; empty when none.
std::string getLineNodeValue(const std::string& line, const std::string& nodeName);
// Operators "EQUAL", "DIFFERENT_FROM", "LESS_THAN", "GREATER_THAN", "BETWEEN",
// "LIKE", "ANY"; the numeric ones read signed 32-bit integers, anything else is no match.
bool CompareValue(const std::string& value, const std::string& op, const std::string& operand1,
                  const std::string& operand2);
bool matchingValue(const std::string& line, const std::string& nodeName, const std::string& op,
                   const std::string& operand1, const std::string& operand2);
bool isTargetNodeLine(const std::string& line, int currentCed, int targetCed,
                      const std::string& nodeName, const std::string& searchType, int absIndex);
bool isSearchedNode_2(const std::string& line, const TNodeContext& context,
                      const TSearchOperation& request);
// True without a list; else when the list holds the name, letter case ignored.
bool NameInList(const std::string& name, const std::vector<std::string>* list);
// The leaf line with its text replaced by `newValue` (as XML character data);
// indentation and attributes stay.
std::string replaceLineValue(const std::string& line, const std::string& newValue);

// ---- changes on one file -----------------------------------------------------
// Lowering the flag makes every later pass of a run leave its file alone,
// and stops the passes under way (some run on threads of their own).
std::atomic<bool>& IsBusy();
// One pass over one file: copies `in` to `out`, carrying the request out on
// each hit; adds the hits to `hits`. False when the pass did not reach the
// end of its input (the caller then leaves the file as it was).
bool FindFieldInBERNode_2(Session& session, std::istream& in, std::ostream& out, int fileID,
                          TNodeContext& context, const TSearchOperation& request,
                          const std::vector<std::string>* baseBlocs, int& hits);
// The passes over the file's CED split files, on the main thread; true when
// at least one pass ran to its end (the file then changed whole).
bool SearchFor_CEDNode_(Session& session, const std::vector<std::string>* baseBlocs, int fileID,
                        TNodeContext& context, const TSearchOperation& request, int& hits);
// The pass over the file's decoded XML; a change reloads the file's document.
bool SearchFor_Non_CEDNode_(Session& session, const std::vector<std::string>* baseBlocs, int fileID,
                            TNodeContext& context, const TSearchOperation& request, int& hits);

// ---- a request over the loaded files --------------------------------------------
// The wizard's scope options.
struct TSearchScopeOptions {
  bool selectedNodeOnly = false;       // RBSelectedNodeOnly
  bool currDisplayedFileOnly = false;  // RBCurrDisplayedFileOnly
  bool searchInAllFiles = false;       // RBSearchInAllFiles
};
// The run's search type; updates the scope memory ("SINGLE", "MULTIPLE").
std::string chooseSearchType(const std::string& action, const TSearchScopeOptions& options,
                             std::string& scopeMemory);
void isFileInSearchScope(Session& session, int fileID, bool singleFile, bool& inScope,
                         bool& single);

struct TRunCounters {
  int files = 0;  // files with at least one hit, each changed whole
  int hits = 0;
  int filesInScope = 0;
  int filesDone = 0;  // gone over to their end
  // Cancelled: the file under way when it came, and those after it, were
  // left as they were.
  bool stopped = false;
};
// Searches and changes every file in scope, saves "SearchResult.xml" and
// "ModifSummary.xml", and after a change with hits starts the validation
// run of the changed files. True when the run had at least one hit.
bool searchLoadedFiles(Session& session, const std::vector<std::string>& baseBlocs,
                       const std::string& action, const std::string& searchType,
                       const TSearchOperation& request, bool singleFile, bool recalculateAudit,
                       TRunCounters& counters);
// Shows a replaced value in the tree the request came from.
void DisplayNewValue(Session& session, int fileID, const std::string& newValue);

}  // namespace qv::wb::USearchWizard
