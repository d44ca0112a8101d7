// A stand-in program for batch-file tests: appends its folder, its arguments
// and the CYGWIN variable to the file named by QV_PROBE_LOG, writes one line
// to its standard output and ends with the code in QV_PROBE_EXIT (0 without).
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  const char* log = std::getenv("QV_PROBE_LOG");
  if (log) {
    std::ofstream out(log, std::ios::app | std::ios::binary);
    char cwd[PATH_MAX] = {};
    if (!::getcwd(cwd, sizeof(cwd))) cwd[0] = '\0';
    out << "cwd=" << cwd << "\n";
    const char* cygwin = std::getenv("CYGWIN");
    out << "CYGWIN=" << (cygwin ? cygwin : "(unset)") << "\n";
    for (int i = 0; i < argc; ++i) out << "arg" << i << "=" << argv[i] << "\n";
    out << "end\n";
  }
  std::cout << "probe output\n";
  const char* code = std::getenv("QV_PROBE_EXIT");
  return code ? std::atoi(code) : 0;
}
