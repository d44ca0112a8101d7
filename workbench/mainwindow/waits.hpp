#pragma once
// Waits on the main thread: the same length as the original sleeps, but the
// event loop keeps running so the window never freezes.
#include <functional>

namespace qv::wb {

// Waits `ms` milliseconds with the event loop running (a plain sleep when no
// application object exists).
void pauseKeepingEventsAlive(int ms);

// Tests shorten the waits: every wait lasts ms * factor (0 skips them).
void setWaitFactor(double factor);

}  // namespace qv::wb
