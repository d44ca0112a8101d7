#pragma once
// One pass of the search engine over one working file, apart from the
// window: it reads the file's lines, writes the changed copy and keeps what
// it found, and the run records the hits in the window's datasets once the
// whole loaded file has been gone over (searchengine_run.cpp). A pass that
// adds elements reads the window's datasets and tables for each of them and
// runs on the main thread; any other may run on a thread of its own, and the
// run reads its results on the main thread.
#include <istream>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/search/search_lines.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::USearchWizard {

using UAPPTypes::TNodeContext;
using UAPPTypes::TSearchOperation;

// Where a target line stands: its absidx and the names around it, as the
// node context records them for a hit.
struct PassPlace {
  int absidx = -1;
  const std::string* baseBloc = nullptr;
  const std::string* parent = nullptr;
  const std::string* parentParent = nullptr;
};

struct PassHit {
  PassPlace place;
  int ced = -1;
  std::string found;       // the value the line held
  bool rewritten = false;  // the line was written with its new value
};

struct PassResult {
  bool complete = false;  // the pass reached the end of its input
  std::vector<PassHit> hits;
  // A target line that was no hit, after the last hit: the context ends on it.
  bool targetAfterLastHit = false;
  PassPlace lastTarget;
  // The element names the places point to, each held once.
  std::unordered_set<std::string> names;
};

struct PassRules {
  TNodeContext target;  // the element looked for and, for a precise request, its place
  TSearchOperation request;
  std::vector<std::string> blocks;  // the base blocks, in lower case
  bool everyBlock = false;          // no list: every element is a base block
  std::string programPath;          // the start of some log labels
};

PassRules makePassRules(const TNodeContext& context, const TSearchOperation& request,
                        const std::vector<std::string>* baseBlocs);
// The pass; false when it did not reach the end of its input (the busy
// flag lowered, an error). On the main thread it keeps the window answering.
bool scanPass(Session& session, std::istream& in, std::ostream& out, const PassRules& rules,
              PassResult& result);
// The pass from `path` into its working copy (the path and "~"); false, and
// `opened` false, when either file cannot be opened.
bool passOverFile(Session& session, const std::string& path, const PassRules& rules,
                  PassResult& result, bool& opened);
// Records a pass's hits as the pass found them: the rows of both result
// datasets, the context of each hit, the file's modified flag and the
// progress count.
void recordPassHits(Session& session, const PassResult& result, int fileID, TNodeContext& context,
                    const TSearchOperation& request, int& hits);

// The absidx an added element takes: one above the largest of its file, so
// no two elements of a file share a number. Set by the run before an "ADD".
int& nextAddedAbsIndex();

}  // namespace qv::wb::USearchWizard
