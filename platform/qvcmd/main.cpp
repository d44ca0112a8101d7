// qvcmd FILE.bat: runs a batch file that the workbench or a codec tool wrote.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/qvcmd/batch.hpp"

// Reads and parses the whole batch before any command runs, so a refused line leaves everything
// untouched and the batch may delete its own file while running. Ends with 71 for wrong usage or a
// refused line, 66 for an unreadable file, else with runBatch's answer.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qvcmd FILE.bat\n";
    return 71;
  }
  std::string label = std::string("qvcmd: ") + argv[1];
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << label << ": cannot be read\n";
    return 66;
  }
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    std::cerr << label << ": cannot be read\n";
    return 66;
  }
  in.close();
  auto parsed = qv::cmd::parseBatch(content);
  if (!parsed.error.empty()) {
    std::cerr << label << ":" << parsed.errorLine << ": " << parsed.error << "\n"
              << label << ": nothing was run\n";
    return 71;
  }
  return qv::cmd::runBatch(parsed.commands, label, std::cerr);
}
