// Writes the files a first start of the workbench copies from the installed
// layout: the empty persistent tables of "db" (with the data module's own
// columns, so they can never drift apart) and "sample/setup.xml".
//   qv_make_initial_tables <db folder> <sample folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "workbench/foundation/dmtap.hpp"

namespace fs = std::filesystem;
using namespace qv::wb;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <db folder> <sample folder>\n", argv[0]);
    return 64;
  }
  const std::string db = argv[1], sample = argv[2];
  try {
    fs::create_directories(db);
    fs::create_directories(sample);
    DMTAP = new TDMTAP;
    struct Table { qv::ClientDataSet* table; const char* file; };
    const Table tables[] = {{&DMTAP->Users, "users.xml"},
                            {&DMTAP->PWD_LIST, "pwd_list.xml"},
                            {&DMTAP->SearchHistory, "SearchHistory.xml"}};
    for (const Table& t : tables) {
      UDMTAP::DefineDataSetStructure(*t.table);
      t.table->saveToFile(qv::joinPath(db, t.file));
    }
    // A fresh installation starts as a first run, with no tools location.
    if (!qv::writeFileAtomic(qv::joinPath(sample, "setup.xml"),
                             "<setup>\n    <firstRun userAPILocation=\"\">Y</firstRun>\n</setup>\n"))
      throw std::runtime_error("cannot write " + qv::joinPath(sample, "setup.xml"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 71;
  }
  return 0;
}
