#pragma once
// A window's control found as a user finds it: by its object name. The
// dialogs the window owns hold controls of the same names (their own Close
// buttons), so only the window's own controls count.
#include <QDialog>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace qvtest {

inline bool insideDialogOf(const QObject& window, const QObject* control) {
  for (const QObject* p = control->parent(); p && p != &window; p = p->parent())
    if (qobject_cast<const QDialog*>(p)) return true;
  return false;
}

// The window's one control of that type and name; throws when it has none
// or several, so the test fails on the name it asked for.
template <class T>
T* control(const QObject& window, const QString& name) {
  T* found = nullptr;
  for (T* candidate : window.findChildren<T*>(name)) {
    if (insideDialogOf(window, candidate)) continue;
    if (found) throw std::logic_error("more than one control named " + name.toStdString());
    found = candidate;
  }
  if (!found) throw std::logic_error("no control named " + name.toStdString());
  return found;
}

}  // namespace qvtest
