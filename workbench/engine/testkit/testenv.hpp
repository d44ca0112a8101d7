#pragma once
// Test set-up for the engine: a Qt application without a display and a
// fresh data folder with its "db", "tmp" and "sample/db" folders.
#include <gtest/gtest.h>

#include <string>

#include "workbench/engine/session/session.hpp"

namespace qv::wb::test {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

class FoundationTest : public ::testing::Test {
 protected:
  // The test's views and wizards register with its session, from the
  // fixture's members on.
  FoundationTest();
  void SetUp() override;
  void TearDown() override;
  // A fresh session for each test.
  Session session;
  std::string dataFolder;
  std::string installFolder;
  std::string db;  // dataFolder + "/db"
};

}  // namespace qv::wb::test
