#pragma once
// The session of the test that runs: its fixture makes a fresh one and names
// it here, so that the test's stand-in views and wizards register with it.
#include "workbench/engine/session/session.hpp"

namespace qv::wb::test {

inline Session*& fixtureSessionSlot() {
  static Session* session = nullptr;
  return session;
}
inline Session& fixtureSession() { return *fixtureSessionSlot(); }

}  // namespace qv::wb::test
