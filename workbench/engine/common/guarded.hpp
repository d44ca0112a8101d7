#pragma once
// The workbench's one reaction to a failure that reaches a handler or a
// routine: the failure is logged under the routine's label (unit or class, a
// point, the routine: "UMain.StartDecodeFiles"), and the work ends there, the
// caller going on as from a routine that returned. Written once here rather
// than as a catch block in each routine: a routine that reacts otherwise (a
// message to the user, another try, a result the caller reads) catches for
// itself.
//
//   guarded("TFMain.BtnSaveClick", [&] { ... });
//   return guarded("UDMTAP.GetCEDFilename", false, [&]() -> bool { ...; return found; });
//   guarded({.label = "TFMain.CloseQuery",
//            .message = [&](const std::string& what) { return what + ", " + std::to_string(step);
//            }},
//           [&] { ... });
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace qv::wb {

// Where a failure's line goes: the workbench's log ("MsgLog.txt" in the data
// folder's "tmp") or the utility unit's own ("MsgLog.txt" beside the program).
enum class LogFile { Workbench, Utilities };

// How a failure is logged. The line is the logs' own: date, time, message,
// label, code, the program's version, the category "Standard".
struct FailureLog {
  const char* label = "";
  LogFile log = LogFile::Workbench;
  int code = 0;
  // A label made when the failure comes (one that names the running program).
  std::function<std::string()> labelOf{};
  // The line's message from the failure's text (the step a long routine had
  // reached, the file it was on); the text itself when not set.
  std::function<std::string(const std::string& what)> message{};
  // What the routine does before the line is written and after it, given
  // the failure's text: an edit of a dataset row cancelled, a control
  // enabled again, the text handed to the caller.
  std::function<void(const std::string& what)> before{};
  std::function<void(const std::string& what)> after{};
};

// Writes the failure's line.
void logFailure(const FailureLog& how, const std::exception& failure);
void logFailure(const char* label, const std::exception& failure);

template <class Body>
void guarded(const char* label, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    logFailure(label, e);
  }
}

template <class Body>
void guarded(const FailureLog& how, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    logFailure(how, e);
  }
}

// The body's result, or `failed` after a failure.
template <class Body, class T = std::invoke_result_t<Body>>
T guarded(const char* label, std::type_identity_t<T> failed, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    logFailure(label, e);
    return failed;
  }
}

template <class Body, class T = std::invoke_result_t<Body>>
T guarded(const FailureLog& how, std::type_identity_t<T> failed, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    logFailure(how, e);
    return failed;
  }
}

}  // namespace qv::wb
