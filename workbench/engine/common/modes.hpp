#pragma once
// The workbench's mode words, spelled once. They travel and are stored as
// text (the version log, the search history, the run follow-up), so they are
// strings; code compares with these names, never with its own literals.
namespace qv::wb::modes {

// What the load dialog was opened for.
inline constexpr char kLoading[] = "LOADING";
inline constexpr char kConversion[] = "CONVERSION";

// What a run or a load is for.
inline constexpr char kDecode[] = "DECODE";
inline constexpr char kValidate[] = "VALIDATE";
inline constexpr char kUndo[] = "UNDO";
inline constexpr char kRedo[] = "REDO";

// How a decoded file is read into memory: the first time, or again after a
// tool rewrote it.
inline constexpr char kFirstTimeLoad[] = "FIRST_TIME_LOAD";
inline constexpr char kReload[] = "RELOAD";

// How far a run's follow-up is: still on, or done.
inline constexpr char kRunOn[] = "ON";
inline constexpr char kRunDone[] = "DONE";

// A request on the files' nodes (also the kinds of change in the version log).
inline constexpr char kSearch[] = "SEARCH";
inline constexpr char kUpdate[] = "UPDATE";
inline constexpr char kAdd[] = "ADD";
inline constexpr char kDelete[] = "DELETE";

// How the tree is shown after a change: drawn anew (also a file's first
// version in the log), or relabelled in place (kUpdate).
inline constexpr char kCreate[] = "CREATE";

}  // namespace qv::wb::modes
