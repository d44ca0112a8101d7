#pragma once
// TUndoRedoThread: one undo or redo pass over every loaded file. The worker
// only walks the files and tests whether to stop; each file's step (the log,
// the version copies, the reload and redraw, the status bar and buttons) runs
// on the main thread while the worker waits, so no edit or validation can
// start in the middle of a file.
#include <QThread>
#include <memory>
#include <string>

namespace qv::wb {

class TFMain;
class Session;
struct UndoRedoPass;

class TUndoRedoThread : public QThread {
 public:
  // Starts at once; `direction` is "UNDO" or "REDO".
  TUndoRedoThread(TFMain* main, Session& session, const std::string& direction);
  ~TUndoRedoThread() override;

  const std::string thDirection;

 protected:
  void run() override { undoRedo(thDirection); }

 private:
  void undoRedo(const std::string& direction);
  // Runs `step` on the main thread and waits for it; false when the thread
  // was asked to end meanwhile (the step then does nothing).
  template <typename Step>
  bool onMainThread(Step step);

  TFMain* main_;
  Session& session_;
  std::shared_ptr<UndoRedoPass> pass_;
};

}  // namespace qv::wb
