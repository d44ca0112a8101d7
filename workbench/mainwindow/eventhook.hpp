#pragma once
// Routes a widget's events to a function: the forms' handlers that need the
// mouse position or the key (OnMouseDown, OnKeyDown ...) hang on it.
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QTimer>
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

// The help key (F1, code 112) pressed on `target` runs `onHelp` and goes no further.
inline void hookHelpKey(QObject* target, std::function<void()> onHelp) {
  hookEvents(target, [onHelp = std::move(onHelp)](QEvent* e) {
    const bool f1 = (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
                    static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1;
    if (!f1) return false;
    // F1 on this control is its own help, not the window's help contents.
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();
      return false;
    }
    onHelp();
    return true;
  });
}

// The mouse on a tree's viewport: a left click runs `click` once the event
// has been handled (the tree has moved its selection by then), a right press
// runs `rightPress` and a double click `doubleClick`; neither of these two
// goes further.
inline void hookTreeMouse(QWidget* viewport, std::function<void(const QPoint&)> click,
                          std::function<void(const QPoint&)> rightPress,
                          std::function<void(const QPoint&)> doubleClick) {
  hookEvents(viewport, [=](QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonDblClick)
      return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (type == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
      QTimer::singleShot(0, viewport, [click, p = m->pos()] { click(p); });
    } else if (type == QEvent::MouseButtonPress && m->button() == Qt::RightButton) {
      rightPress(m->pos());
      return true;
    } else if (type == QEvent::MouseButtonDblClick) {
      doubleClick(m->pos());
      return true;
    }
    return false;
  });
}

}  // namespace qv::wb
