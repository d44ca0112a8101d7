// Writes the files a first start of the workbench copies from the installed
// layout: the empty persistent tables of "db" (with the data module's own
// columns, so they can never drift apart), "sample/setup.xml", and the
// call-event page templates of "sample" (with the columns the codec tools
// write into their call-event pages, for the same reason).
//   qv_make_initial_tables <db folder> <sample folder>
#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "codec/core/packets.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"

namespace fs = std::filesystem;
using namespace qv::wb;

namespace {

void writeEmptyTables(const std::string& db) {
  Session session;
  session.DMTAP = std::make_unique<TDMTAP>();
  struct Table {
    qv::ClientDataSet* table;
    const char* file;
  };
  const Table tables[] = {{&session.DMTAP->Users, "users.xml"},
                          {&session.DMTAP->PWD_LIST, "pwd_list.xml"},
                          {&session.DMTAP->SearchHistory, "SearchHistory.xml"}};
  for (const Table& t : tables) {
    UDMTAP::DefineDataSetStructure(session, *t.table);
    t.table->saveToFile(qv::joinPath(db, t.file));
  }
}

void writeSetupFile(const std::string& sample) {
  // A fresh installation starts as a first run, with no tools location.
  const std::string path = qv::joinPath(sample, "setup.xml");
  if (!qv::writeFileAtomic(path,
                           "<setup>\n    <firstRun userAPILocation=\"\">Y</firstRun>\n</setup>\n"))
    throw std::runtime_error("cannot write " + path);
}

// The call-event grid shows its call events from pages of the layout the
// tools write for the file kind: the page the grid starts from and the
// display templates are that layout without rows. TAP and RAP pages share
// one layout; NRTRDE events carry items of their own.
void writePageTemplates(const std::string& sample) {
  struct Template {
    const char* name;
    int kind;
  };
  const Template templates[] = {{"BERFILE_CED.xml", qv::codec::TAP_FILE},
                                {"CEDTPLTAP3.xml", qv::codec::TAP_FILE},
                                {"CEDTPLTAP2.xml", qv::codec::TAP_FILE},
                                {"CEDTPLNRT.xml", qv::codec::NRTRDE_FILE}};
  for (const Template& t : templates) {
    tinyxml2::XMLDocument page;
    tinyxml2::XMLElement* packet = page.NewElement("DATAPACKET");
    page.InsertEndChild(packet);
    qv::codec::genCEDListStructure(packet, t.kind);
    packet->InsertNewChildElement("ROWDATA");
    const std::string path = qv::joinPath(sample, t.name);
    if (!qv::codec::savePacket(page, path)) throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <db folder> <sample folder>\n", argv[0]);
    return 64;
  }
  const std::string db = argv[1], sample = argv[2];
  try {
    fs::create_directories(db);
    fs::create_directories(sample);
    writeEmptyTables(db);
    writeSetupFile(sample);
    writePageTemplates(sample);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 71;
  }
  return 0;
}
