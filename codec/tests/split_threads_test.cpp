// The split files of a run worked on with one thread and with several: the
// tools write the same files, byte for byte, whatever the number of threads
// (the numbers of the split files, pages and error rows, the counters and
// totals, the decode list and the split-file table), and stop the same way.
#include "codec/core/split_threads.hpp"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codec/core/ber_header.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/tests/decode_fixtures.hpp"
#include "contract/packet_columns.hpp"
#include "platform/process.hpp"

using namespace qv::codec;
using namespace qv::codec::fixtures;
namespace fs = std::filesystem;

namespace {

const char* kFile = "CDAAAAABBBBB00001";

// A run's environment asks for `threads` threads while it lives.
struct ThreadsAskedFor {
  explicit ThreadsAskedFor(int threads) {
    setenv("QV_SPLIT_THREADS", std::to_string(threads).c_str(), 1);
  }
  ~ThreadsAskedFor() { unsetenv("QV_SPLIT_THREADS"); }
};

// A tool, its METAVAL beside it, and the FROMVERSION of its files.
struct Tool {
  std::string program;
  std::string metaval;
  std::string version;
};

const Tool kTap312{QV_TOOL_TAP312, "metaval12.xml", "312"};
const Tool kTap310{QV_TOOL_TAP310, "metaval10.xml", "310"};
const Tool kTap49{QV_TOOL_TAP49, "metaval49.xml", "309"};
const Tool kTap123{QV_TOOL_TAP123, "metaval49.xml", "123"};
const Tool kNrtrde{QV_TOOL_NRTRDE21, "metavalnr21.xml", "21"};

// A workspace as the workbench lays it out: the METAVAL copy and the split-file table.
struct Workspace {
  std::string root, data, tmp, src, dst;
  Workspace(const std::string& name, const Tool& tool) {
    root = freshFolder(name);
    data = root + "/data";
    tmp = data + "/tmp/1";
    src = root + "/src";
    dst = root + "/dst";
    for (const auto& f : {tmp, src, dst}) fs::create_directories(f);
    fs::copy_file(fs::path(tool.program).parent_path() / tool.metaval, tmp + "/" + tool.metaval);
    tinyxml2::XMLDocument table;
    auto* packet = table.NewElement("DATAPACKET");
    table.InsertEndChild(packet);
    packet->SetAttribute("Version", "2.0");
    genStructure(packet, qv::contract::splitTableColumns());
    packet->InsertNewChildElement("ROWDATA");
    EXPECT_TRUE(savePacket(table, dst + "/" + kSplitTableName));
  }
};

struct ToolOutcome {
  int code = -2;
  std::string console;
};

ToolOutcome runTool(const Tool& tool, const Workspace& ws, const char* kind, const char* action,
                    const std::vector<std::string>& switches, int threads) {
  const ThreadsAskedFor asked(threads);
  std::vector<std::string> args = {tool.program,
                                   std::string("FROMFILE=") + kFile,
                                   std::string("TOFILE=") + kFile,
                                   "FILEID=1",
                                   std::string("FROMTD=") + kind,
                                   std::string("TOTD=") + kind,
                                   "FROMVERSION=" + tool.version,
                                   "TOVERSION=" + tool.version,
                                   "SPATH=" + ws.src,
                                   "DPATH=" + ws.dst,
                                   "INSTANCE=1",
                                   "DATAPATH=" + ws.data,
                                   action};
  args.insert(args.end(), switches.begin(), switches.end());
  ToolOutcome run;
  const std::string out = ws.root + "/console.txt";
  run.code = qv::spawnWait(args, out);
  run.console = readFile(out);
  // The console names the program's path and the run's folders, which differ.
  for (const std::string& differs : {ws.root})
    for (size_t at; (at = run.console.find(differs)) != std::string::npos;)
      run.console.replace(at, differs.size(), "WS");
  return run;
}

// A saved document with its "absidx" numbers counted from its first: each
// file is numbered from the clock's seconds when it is written.
std::string numberedFromZero(const std::string& text) {
  static const std::string kAttribute = " absidx=\"";
  std::string out;
  out.reserve(text.size());
  long first = -1;
  size_t from = 0;
  for (size_t at; (at = text.find(kAttribute, from)) != std::string::npos;) {
    const size_t digits = at + kAttribute.size();
    const size_t end = text.find('"', digits);
    if (end == std::string::npos) break;
    const long number = std::strtol(text.c_str() + digits, nullptr, 10);
    if (first < 0) first = number;
    out.append(text, from, digits - from);
    out += std::to_string(number - first);
    from = end;
  }
  out.append(text, from, std::string::npos);
  return out;
}

// The decode list's creation date, to the minute.
std::string withoutDate(const std::string& text) {
  const size_t at = text.find(" date=\"");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + text.substr(text.find('"', at + 7) + 1);
}

// The files under `folder` (relative names) and their comparable texts.
std::map<std::string, std::string> outputsOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string name = fs::relative(e.path(), folder).string();
    if (name == "console.txt") continue;
    files[name] = withoutDate(numberedFromZero(readFile(e.path().string())));
  }
  return files;
}

void expectSameOutputs(const Workspace& one, const Workspace& several) {
  const auto a = outputsOf(one.root), b = outputsOf(several.root);
  std::vector<std::string> namesA, namesB;
  for (const auto& f : a) namesA.push_back(f.first);
  for (const auto& f : b) namesB.push_back(f.first);
  ASSERT_EQ(namesA, namesB);
  for (const auto& [name, text] : a) EXPECT_TRUE(text == b.at(name)) << name << " differs";
}

// ---- the inputs --------------------------------------------------------------

std::string generated(const char* generator, int events, bool edgeValues,
                      const std::string& folder) {
  const std::string path = folder + "/generated.ber";
  std::vector<std::string> args = {generator, std::to_string(events), path};
  if (edgeValues) args.push_back("--edge-values");
  EXPECT_EQ(qv::spawnWait(args, folder + "/generator.txt"), 0);
  return readFile(path);
}

// The call event in the middle of a transfer batch's list given the tag of
// no kind of call event ([APPLICATION 4], a batch control's): the walk over
// the events gives up there, and the file takes the way of the files it
// does not take.
std::string withAnUnknownEventInTheMiddle(std::string ber) {
  auto* bytes = reinterpret_cast<unsigned char*>(ber.data());
  BerHeader h;
  size_t at = 0;
  if (!readBerHeader(bytes, ber.size(), h)) return {};  // the transfer batch
  at += h.headerSize;
  while (at < ber.size() && readBerHeader(bytes + at, ber.size() - at, h)) {
    if (h.tagClass == 1 && h.tagNumber == 3) break;  // the call-event list
    at += h.headerSize + h.length;
  }
  std::vector<size_t> events;
  const size_t end = at + h.headerSize + h.length;
  for (at += h.headerSize; at < end && readBerHeader(bytes + at, end - at, h);)
    events.push_back(at), at += h.headerSize + h.length;
  if (events.size() < 3) return {};
  const size_t middle = events[events.size() / 2];
  if ((bytes[middle] & 0xE0) != 0x60 || (bytes[middle] & 0x1F) == 0x1F) return {};
  bytes[middle] = 0x64;
  return ber;
}

std::string sample(const char* name) {
  return readFile((fs::path(QV_SAMPLES_DIR) / name).string());
}

// A return batch of `returns` severe returns, each with a call event.
std::string returnBatchDer(int returns) {
  using namespace qv::codec::testkit;
  const std::string header =
      el("rapBatchControlInfoRap",
         text("sender", "BBBBB") + text("recipient", "AAAAA") +
             text("rapFileSequenceNumber", "00001") +
             dateTimeLong("rapFileCreationTimeStamp", "20240302000000", "+0100") +
             dateTimeLong("rapFileAvailableTimeStamp", "20240302000100", "+0100") +
             num("specificationVersionNumber", 3) + num("releaseVersionNumber", 12) +
             num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 5) +
             num("tapDecimalPlaces", 3) + text("tapCurrency", "EUR"));
  const std::string errorDetail =
      el("errorDetail",
         el("ErrorDetail",
            el("errorContext", el("ErrorContext", num("pathItemId", 1) + num("itemLevel", 1))) +
                num("errorCode", 100)));
  std::string returnsXer;
  for (int i = 0; i < returns; ++i)
    returnsXer += el("severeReturn", text("fileSequenceNumber", "00001") +
                                         el("callEventDetail", eventXer(i)) + errorDetail);
  const std::string audit = el(
      "rapAuditControlInfo", num("totalSevereReturnValue", 0) + num("returnDetailsCount", returns));
  return xerToDer(
      el("RapDataInterChange", el("returnBatch", header + el("returnDetails", returnsXer) + audit)),
      "RapDataInterChange");
}

struct Case {
  const char* name;
  const Tool* tool;
  const char* kind;
  std::vector<std::string> switches;
  std::function<std::string(const std::string& folder)> input;
  // Done to the workspace before the run (a place a file cannot be written to).
  std::function<void(const Workspace&)> prepare;
  // Checked of the run's outputs beside their sameness.
  std::function<void(const Workspace&)> check = {};
};

std::vector<Case> cases() {
  const auto tap312 = [](int events, bool edges) {
    return
        [=](const std::string& folder) { return generated(QV_GEN_TAP312, events, edges, folder); };
  };
  const auto aFolderAt = [](const std::string& suffix) {
    return [=](const Workspace& ws) { fs::create_directories(ws.dst + "/" + kFile + suffix); };
  };
  return {
      {"generated, validated, errors in every split file",
       &kTap312,
       "TAP",
       {},
       tap312(4321, true),
       {}},
      {"generated, muted", &kTap312, "TAP", {"-MV"}, tap312(3001, false), {}},
      {"generated, no call-event pages",
       &kTap312,
       "TAP",
       {"-NO_CED_DATASET"},
       tap312(2500, false),
       {}},
      {"generated, indefinite lengths",
       &kTap312,
       "TAP",
       {},
       [](const std::string& folder) {
         return toIndefinite(generated(QV_GEN_TAP312, 2600, true, folder));
       },
       {}},
      {"octets in the middle unknown to the module",
       &kTap312,
       "TAP",
       {},
       [](const std::string& folder) {
         std::string ber = generated(QV_GEN_TAP312, 3000, false, folder);
         for (size_t i = ber.size() / 2; i < ber.size() / 2 + 40; ++i) ber[i] = '\0';
         return ber;
       },
       {}},
      {"an event of no kind in the middle",
       &kTap312,
       "TAP",
       {},
       [](const std::string& folder) {
         return withAnUnknownEventInTheMiddle(generated(QV_GEN_TAP312, 3000, false, folder));
       },
       {}},
      {"a split file that cannot be put in place",
       &kTap312,
       "TAP",
       {},
       tap312(4500, false),
       aFolderAt("_ced_split_3.xml")},
      {"a page that cannot be put in place",
       &kTap312,
       "TAP",
       {},
       tap312(4500, false),
       aFolderAt("_CED_2.xml")},
      {"a decode list naming another file's split files",
       &kTap312,
       "TAP",
       {"-O"},
       tap312(2700, false),
       [](const Workspace& ws) {
         writeFile(ws.tmp + "/decode_1.xml",
                   std::string("<fileList createdby=\"qv12r15\"><mainfile result=\"decoded\" "
                               "fromName=\"CDAAAAABBBBB00002\" fileid=\"1\"/></fileList>"));
       },
       [](const Workspace& ws) {
         // This file's split files are written for that list, as its dump cut them.
         const std::string split = readFile(ws.dst + "/" + kFile + "_ced_split_3.xml");
         EXPECT_NE(split.find(" splitid=\"3\" ced=\"2001\""), std::string::npos);
         EXPECT_EQ(split.find(" absidx="), std::string::npos);
       }},
      {"a return batch of severe returns",
       &kTap312,
       "RAP",
       {},
       [](const std::string&) { return returnBatchDer(2300); },
       {}},
      {"NRTRDE, generated",
       &kNrtrde,
       "NRTRDE",
       {},
       [](const std::string& folder) { return generated(QV_GEN_NRTRDE21, 3333, false, folder); },
       {}},
      {"sample 3.12",
       &kTap312,
       "TAP",
       {},
       [](const std::string&) { return sample("tap_3_12_valid.ber"); },
       {}},
      {"sample 3.12, indefinite lengths",
       &kTap312,
       "TAP",
       {},
       [](const std::string&) { return sample("tap_3_12_valid_some_cdr_indefinite.ber"); },
       {}},
      {"sample 3.10",
       &kTap310,
       "TAP",
       {},
       [](const std::string&) { return sample("tap_3_10_sample.ber"); },
       {}},
      {"sample notification",
       &kTap49,
       "TAP",
       {},
       [](const std::string&) { return sample("tap_notification.ber"); },
       {}},
      {"sample acknowledgement",
       &kTap123,
       "RAP",
       {},
       [](const std::string&) { return sample("rap_ack.ber"); },
       {}},
      {"sample NRTRDE",
       &kNrtrde,
       "NRTRDE",
       {},
       [](const std::string&) { return sample("nrt_2_1.ber"); },
       {}},
  };
}

}  // namespace

// Every case decoded with one thread and with four, and its decoded files
// validated again with one and with four: the same files and console.
TEST(SplitThreads, OutputsAreThoseOfOneThread) {
  const bool samples = fs::exists(QV_SAMPLES_DIR);
  if (!samples) std::printf("%s is missing: the public samples are left out\n", QV_SAMPLES_DIR);
  int n = 0;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    ++n;
    if (!samples && std::string(c.name).rfind("sample", 0) == 0) continue;
    Workspace one("threads1_" + std::to_string(n), *c.tool);
    Workspace four("threads4_" + std::to_string(n), *c.tool);
    const std::string ber = c.input(freshFolder("input_" + std::to_string(n)));
    ASSERT_FALSE(ber.empty());
    for (const Workspace* ws : {&one, &four}) {
      writeFile(ws->src + "/" + kFile, ber);
      if (c.prepare) c.prepare(*ws);
    }
    const ToolOutcome a = runTool(*c.tool, one, c.kind, "-D", c.switches, 1);
    const ToolOutcome b = runTool(*c.tool, four, c.kind, "-D", c.switches, 4);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.console, b.console);
    expectSameOutputs(one, four);
    if (c.check) c.check(one);
    if (a.code != 0 || HasFailure()) continue;

    // The validation reads the split files the decode wrote.
    Workspace again1("validate1_" + std::to_string(n), *c.tool);
    Workspace again4("validate4_" + std::to_string(n), *c.tool);
    for (const Workspace* ws : {&again1, &again4}) {
      fs::remove_all(ws->root);
      fs::copy(one.root, ws->root, fs::copy_options::recursive);
    }
    const ToolOutcome v1 = runTool(*c.tool, again1, c.kind, "-V", c.switches, 1);
    const ToolOutcome v4 = runTool(*c.tool, again4, c.kind, "-V", c.switches, 4);
    EXPECT_EQ(v1.code, 0) << v1.console;
    EXPECT_EQ(v1.code, v4.code);
    EXPECT_EQ(v1.console, v4.console);
    expectSameOutputs(again1, again4);
  }
}

// With several threads the files still appear in the order the workbench's
// polling relies on: each page before its split file, in split order.
TEST(SplitThreads, FilesAppearInSplitOrder) {
  Workspace ws("order4", kTap312);
  writeFile(ws.src + "/" + kFile, generated(QV_GEN_TAP312, 4500, true, freshFolder("order_input")));
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  inotify_add_watch(watch, ws.dst.c_str(), IN_MOVED_TO);
  const ToolOutcome run = runTool(kTap312, ws, "TAP", "-D", {}, 4);
  ASSERT_EQ(run.code, 0) << run.console;
  std::vector<std::string> seen;
  alignas(inotify_event) char buffer[1 << 16];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      if (event->len) seen.emplace_back(event->name);
      p += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  const std::string f = kFile;
  std::vector<std::string> expected = {f + ".hex.xml"};
  for (int split = 1; split <= 5; ++split) {
    expected.push_back(f + "_CED_" + std::to_string(split) + ".xml");
    expected.push_back(f + "_ced_split_" + std::to_string(split) + ".xml");
  }
  for (const std::string& last : {f + "_ERRCOUNT.xml", f + "_ERR.xml", f + ".xml"})
    expected.push_back(last);
  expected.push_back(kSplitTableName);
  EXPECT_EQ(seen, expected);
}

// A file of a few split files takes no thread; a larger one no more than the
// process may run on; the environment's number holds for tests and benchmarks.
TEST(SplitThreads, CountFollowsTheFileAndTheMachine) {
  unsetenv("QV_SPLIT_THREADS");
  for (size_t files : {size_t{0}, size_t{1}, kSplitFilesForThreads - 1}) {
    EXPECT_EQ(splitThreadCount(files), 1) << files;
    EXPECT_EQ(checkThreadCount(files), 1) << files;
  }
  for (size_t files : {kSplitFilesForThreads, size_t{1000}}) {
    EXPECT_EQ(splitThreadCount(files), std::min(usableProcessors(), kMostSplitThreads));
    EXPECT_EQ(checkThreadCount(files), std::min(usableProcessors(), kMostCheckThreads));
  }
  {
    const ThreadsAskedFor asked(6);
    EXPECT_EQ(splitThreadCount(1), 6);
    EXPECT_EQ(checkThreadCount(1000), 6);
  }
  for (const char* refused : {"0", "-2", "4x", ""}) {
    setenv("QV_SPLIT_THREADS", refused, 1);
    EXPECT_EQ(splitThreadCount(1), 1) << refused;
  }
  unsetenv("QV_SPLIT_THREADS");
}
