#pragma once
// A menu filled from a table: each entry's action carries its name as the
// object name (tests and other views find it) and runs its handler; an
// entry without a name stands for a separator.
#include <QAction>
#include <QMenu>
#include <functional>
#include <initializer_list>

namespace qv::wb {

struct MenuEntry {
  const char* name = nullptr;
  const char* caption = nullptr;
  std::function<void()> run;
};

inline void addMenuEntries(QMenu* menu, std::initializer_list<MenuEntry> entries) {
  for (const MenuEntry& entry : entries) {
    if (!entry.name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(entry.caption);
    action->setObjectName(entry.name);
    QObject::connect(action, &QAction::triggered, menu, entry.run);
  }
}

}  // namespace qv::wb
