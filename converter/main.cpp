// qvconvert: converts one TAP file into another release, running the codec
// tools of both releases before and after.
#include <malloc.h>

#include <string>
#include <vector>

#include "converter/run.hpp"

int main(int argc, char** argv) {
  // Every split file is read, converted and written in turn, each needing a
  // few megabytes for a moment. Kept in the process, that memory serves the
  // next file; given back each time, it has to be faulted in anew, which cost
  // more than the conversion itself.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  return qv::conv::runConverter(std::vector<std::string>(argv, argv + argc));
}
