#pragma once
// A workspace with the codec tools' outputs, written in their formats: the
// decoded document, the split files, the call-event pages, the error packets,
// the split-file table and the decode list.
#include <memory>
#include <string>
#include <vector>

#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {

struct PacketColumn {
  std::string name, type, width;
};
using PacketRow = std::vector<std::pair<std::string, std::string>>;
std::string packetXml(const std::vector<PacketColumn>& columns, const std::vector<PacketRow>& rows);

class ResultsTest : public FoundationTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file slot and a LoadedFiles row without status.
  void registerFile(int fileID, const std::string& name);
  void writeDecoded(const std::string& name, const std::string& xml);
  // Split files, pages and table rows for `events` call events; the kinds
  // cycle through `kinds` (element names).
  void writeCallEvents(const std::string& name, int fileID, int events,
                       const std::vector<std::string>& kinds = {"mobileOriginatedCall"});
  void writeErrorPackets(const std::string& name, int fileID, int fatal, int severe, int warning,
                         const std::vector<PacketRow>& errors = {});
  void writeDecodeList(int fileID, const std::string& result);
  void installMeta();  // the generated meta12.xml as the workspace's META copy

  std::string ws;
};

// A small decoded TAP 3.12 file: header blocks, the call-event summary, audit.
std::string smallDecodedTap(int events);
std::string decodedNotification();

}  // namespace qv::wb::test
