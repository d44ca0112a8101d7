/*
 * Writes into a test's workspace the result files that the codec tools would leave there, so that
 * code reading them can run without those tools. SetUp gives the session's per-file lists ten
 * empty places and takes the workspace path into ws. The write methods then build their paths from
 * ws and mostly from the contract's naming functions, while registerFile makes a file known to the
 * session. Column layouts come from the contract too: packetColumns turns them into strings and
 * packetXml puts them in the packet header. All the fixture's methods share the session and ws, so
 * they work only after SetUp.
 */
#include "workbench/engine/testkit/results_fixture.hpp"

#include <filesystem>
#include <map>
#include <span>

#include "contract/exchanged_files.hpp"
#include "contract/packet_columns.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace fs = std::filesystem;

namespace qv::wb::test {

// Names and values go into the XML exactly as given, so a caller must pass text that is valid
// inside a quoted attribute. Without rows the packet still has its full field list and an empty
// ROWDATA.
std::string packetXml(const std::vector<PacketColumn>& columns,
                      const std::vector<PacketRow>& rows) {
  std::string xml = "<DATAPACKET><METADATA><FIELDS>";
  for (const auto& c : columns) {
    xml += "<FIELD attrname=\"" + c.name + "\" fieldtype=\"" + c.type + "\"";
    // The width is compared as text: a column of width 0 arrives from packetColumns as "0" and
    // gets no WIDTH attribute.
    if (c.width != "0") xml += " WIDTH=\"" + c.width + "\"";
    xml += "/>";
  }
  xml += "</FIELDS></METADATA><ROWDATA>";
  for (const auto& row : rows) {
    xml += "<ROW RowState=\"4\"";
    for (const auto& [k, v] : row) xml += " " + k + "=\"" + v + "\"";
    xml += "/>";
  }
  return xml + "</ROWDATA></DATAPACKET>";
}

namespace {

std::vector<PacketColumn> packetColumns(std::span<const contract::Column> columns) {
  std::vector<PacketColumn> out;
  for (const contract::Column& c : columns)
    out.push_back({c.name, contract::fieldTypeName(c.type), std::to_string(c.width)});
  return out;
}

// An element name outside the four listed ones falls through to SCU, so a misspelt kind is counted
// there and does not fail.
std::string kindCode(const std::string& element) {
  if (element == "mobileOriginatedCall") return "MOC";
  if (element == "mobileTerminatedCall") return "MTC";
  if (element == "gprsCall") return "GPRS";
  if (element == "supplServiceEvent") return "SSE";
  return "SCU";
}

// Builds the split table's column name from the code, for example "MOC" gives "mocCount".
std::string countColumn(const std::string& code) {
  std::string lower;
  for (char c : code) lower += static_cast<char>(std::tolower(c));
  return lower + "Count";
}

}  // namespace

void ResultsTest::SetUp() {
  // The base goes first: it fills session.values and creates the data module that the lines below
  // use.
  FoundationTest::SetUp();
  ProgramValues& pv = session.values;
  // The path ends in a slash, so the write methods can append a file name to it directly.
  ws = pv.workspace;
  fs::create_directories(ws);
  UDMTAP::DefineSessionDataSets(session);
  session.fileLists = FileLists{};
  // File slots, BERXMLFiles and ErrorDatasets all get ten places and must keep the same size,
  // since they belong to the same set of files.
  resetFileSlots(session, 10);
  session.BERXMLFiles.assign(10, nullptr);
  // Clearing before the resize replaces the elements; a resize alone would keep those already
  // there.
  session.ErrorDatasets.clear();
  session.ErrorDatasets.resize(10);
  session.results = ResultsState{};
  session.setView(nullptr);
  setResultsWaitFactor(0);
}

void ResultsTest::TearDown() {
  // The per-file lists are emptied while the data module still exists; the base's TearDown
  // destroys it.
  session.BERXMLFiles.clear();
  session.ErrorDatasets.clear();
  session.fileLists = FileLists{};
  session.setView(nullptr);
  FoundationTest::TearDown();
}

// The slot pointer is dereferenced unchecked, so fileID must be one that resetFileSlots has
// prepared.
void ResultsTest::registerFile(int fileID, const std::string& name) {
  *fileSlot(session, fileID) = FileSlot{fileID, name, false};
  UShared::UpdateLoadedFilesCDS(session.DMTAP->LoadedFiles, "dsInsert", fileID, name, 0, "");
}

void ResultsTest::writeDecoded(const std::string& name, const std::string& xml) {
  writeFile(ws + name + ".xml", xml);
}

// Each split holds at most 1000 events and yields an XML file, a page packet and one table row,
// all built in the same pass so that their numbers agree. `kinds` must not be empty when there are
// events, because its size is the divisor that picks the kind.
void ResultsTest::writeCallEvents(const std::string& name, int fileID, int events,
                                  const std::vector<std::string>& kinds) {
  ClientDataSet& list = session.DMTAP->CEDSplitFilesList;
  // A new decode of the file replaces its rows, as the tools update theirs.
  list.setFiltered(false);
  // A deletion brings the next record to the current position, so the loop moves on only when it
  // keeps a row; calling next() after both would skip rows.
  for (list.first(); !list.eof();) {
    if (list.fieldByName("Filename").asString() == name) list.deleteRecord();
    else list.next();
  }
  // Rounds up: 2500 events give 3499 / 1000 = 3 splits, 1000 give 1, and 0 give none, in which
  // case just the table is saved.
  int splits = (events + 999) / 1000;
  for (int split = 1; split <= splits; ++split) {
    // Event numbers start at 1 and run on across splits: for 2500 events, split 3 covers 2001 to
    // 2500.
    int from = (split - 1) * 1000 + 1, to = std::min(events, split * 1000);
    std::string xml = "<callEventDetails dummy=\"N\">\n";
    std::vector<PacketRow> rows;
    std::map<std::string, int> counts;
    for (int ced = from; ced <= to; ++ced) {
      // With two kinds, event 1 takes the first, event 2 the second and event 3 the first again.
      const std::string& kind = kinds[(ced - 1) % kinds.size()];
      std::string c = std::to_string(ced);
      // The event's start tag stands on a line of its own and carries the ced number before the
      // nested elements repeat it. LoadCEDLinesFromFile relies on this, as it starts at the first
      // line with that number.
      xml += "    <" + kind + " splitid=\"" + std::to_string(split) + "\" ced=\"" + c +
             "\" absidx=\"" + std::to_string(ced * 10) +
             "\">\n        <basicCallInformation ced=\"" + c +
             "\" cond=\"M\">\n            <chargeableSubscriber ced=\"" + c +
             "\">\n                <simChargeableSubscriber ced=\"" + c +
             "\">\n                    <imsi cond=\"M\">21401000000" + c +
             "</imsi>\n                </simChargeableSubscriber>\n            "
             "</chargeableSubscriber>\n"
             "        </basicCallInformation>\n        <recEntityCode "
             "cond=\"M\">1</recEntityCode>\n    </" +
             kind + ">\n";
      rows.push_back({{"status", ""},
                      {"cedId", c},
                      {"fileID", std::to_string(fileID)},
                      {"callType", kindCode(kind)}});
      // Counts are kept per column, not per element, so different elements that share a code add
      // up in one field.
      ++counts[countColumn(kindCode(kind))];
    }
    xml += "</callEventDetails>\n";
    writeFile(ws + contract::splitFileStem(name, split) + ".xml", xml);
    writeFile(ws + contract::cedPageFile(name, split),
              packetXml(packetColumns(contract::tapCedPageColumns()), rows));
    list.append();
    list.fieldByName("Filename").setAsString(name);
    list.fieldByName("SplitFilename").setAsString(contract::splitFileStem(name, split));
    list.fieldByName("FileID").setAsInteger(fileID);
    list.fieldByName("splitId").setAsInteger(split);
    // Both ends are included: 2001 to 2500 gives 500.
    list.fieldByName("cedCount").setAsInteger(to - from + 1);
    list.fieldByName("cedFrom").setAsInteger(from);
    list.fieldByName("cedTo").setAsInteger(to);
    // Just the kinds that occur in this split are set; the other count fields of the row are not
    // touched.
    for (const auto& [column, n] : counts) list.fieldByName(column).setAsInteger(n);
    list.post();
  }
  // Saved once after the loop, with the rows of other files still in the table.
  list.saveToFile(ws + std::string(contract::kSplitTableName));
}

// The three totals are written as passed and are not compared with `errors`. The list packet is
// written even when there are no errors, as a header without rows.
void ResultsTest::writeErrorPackets(const std::string& name, int fileID, int fatal, int severe,
                                    int warning, const std::vector<PacketRow>& errors) {
  writeFile(ws + contract::errCountFile(name), packetXml(packetColumns(contract::errCountColumns()),
                                                         {{{"FileID", std::to_string(fileID)},
                                                           {"Filename", name},
                                                           {"Fatal", std::to_string(fatal)},
                                                           {"Severe", std::to_string(severe)},
                                                           {"Warning", std::to_string(warning)}}}));
  writeFile(ws + contract::errListFile(name),
            packetXml(packetColumns(contract::errListColumns()), errors));
}

void ResultsTest::writeDecodeList(int fileID, const std::string& result) {
  writeFile(ws + contract::fileListName(contract::kDecodeListPrefix, fileID),
            "<fileList createdby=\"qv12r15\" date=\"16-12-2026 19:00\"><mainfile result=\"" +
                result + "\" fileid=\"" + std::to_string(fileID) + "\"/></fileList>");
}

// Must follow SetUp, which resets session.results and with it MetaCopyPath.
// DrawFileVersCEDCallTypes reads the call kinds from this copy.
void ResultsTest::installMeta() {
  session.results.MetaCopyPath = ws + "meta12.xml";
  fs::copy_file(QV_META12_PATH, session.results.MetaCopyPath, fs::copy_options::overwrite_existing);
}

// The event count appears three times and agrees with itself. The flags are chosen to show in the
// tree: sender has fe10="Y", and totalCharge holds 100 against a calculated 120, which gives an
// audit row when drawn. The zero counts on transferBatch raise no flag.
std::string smallDecodedTap(int events) {
  std::string n = std::to_string(events);
  return "<DataInterChange absidx=\"5\">\n"
         "  <transferBatch cond=\"M\" feCount=\"0\" seCount=\"0\" miCount=\"0\" waCount=\"0\" "
         "absidx=\"6\">\n"
         "    <batchControlInfo cond=\"M\" absidx=\"7\">\n"
         "      <sender cond=\"M\" fe10=\"Y\" absidx=\"8\">ABCD</sender>\n"
         "      <recipient cond=\"M\" absidx=\"9\">EFGHI</recipient>\n"
         "      <fileTypeIndicator cond=\"\" absidx=\"10\">T</fileTypeIndicator>\n"
         "    </batchControlInfo>\n"
         "    <callEventDetails cedCount=\"" +
         n +
         "\" absidx=\"11\">\n"
         "      <mobileOriginatedCall callType=\"MOC\" totalCount=\"" +
         n +
         "\" absidx=\"12\"/>\n"
         "    </callEventDetails>\n"
         "    <auditControlInfo cond=\"M\" absidx=\"13\">\n"
         "      <totalCharge cond=\"M\" calculated=\"120\" fe100=\"Y\" "
         "absidx=\"14\">100</totalCharge>\n"
         "      <callEventDetailsCount cond=\"M\" absidx=\"15\">" +
         n +
         "</callEventDetailsCount>\n"
         "    </auditControlInfo>\n"
         "  </transferBatch>\n"
         "</DataInterChange>\n";
}

// The root's first child is `notification`, which is what setNotificationState looks for.
std::string decodedNotification() {
  return "<DataInterChange absidx=\"1\">\n"
         "  <notification cond=\"M\" absidx=\"2\">\n"
         "    <sender cond=\"M\" absidx=\"3\">ABCDE</sender>\n"
         "    <recipient cond=\"M\" absidx=\"4\">EFGHI</recipient>\n"
         "  </notification>\n"
         "</DataInterChange>\n";
}

}  // namespace qv::wb::test
