#include "workbench/mainwindow/waits.hpp"

#include "workbench/engine/session/results_state.hpp"

namespace qv::wb {

// One wait for the whole workbench: the engine's, which keeps the event
// loop running; the main window's tests shorten it through the same factor.
void setWaitFactor(double factor) { setResultsWaitFactor(factor); }

void pauseKeepingEventsAlive(int ms) { waitKeepingEventsAlive(ms); }

}  // namespace qv::wb
