// qvconvert: converts one TAP file into another release, running the codec
// tools of both releases before and after.
#include <string>
#include <vector>

#include "converter/uconvert_run.hpp"

int main(int argc, char** argv) {
  return qv::conv::runConverter(std::vector<std::string>(argv, argv + argc));
}
