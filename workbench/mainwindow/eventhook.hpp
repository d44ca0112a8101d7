#pragma once
// Routes a widget's events to a function: the forms' handlers that need the
// mouse position or the key (OnMouseDown, OnKeyDown ...) hang on it.
#include <QEvent>
#include <QObject>

#include <functional>

namespace qv::wb {

class EventHook : public QObject {
 public:
  EventHook(QObject* target, std::function<bool(QEvent*)> handler)
      : QObject(target), handler_(std::move(handler)) {
    target->installEventFilter(this);
  }

 protected:
  // True when the handler consumed the event.
  bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

inline void hookEvents(QObject* target, std::function<bool(QEvent*)> handler) {
  new EventHook(target, std::move(handler));
}

}  // namespace qv::wb
