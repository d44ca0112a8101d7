// The decode run in-process, with a release decoder that checks nothing.
#include "codec/core/decode_run.hpp"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>

#include "codec/core/ber_header.hpp"
#include "codec/core/entry.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/split_text.hpp"
#include "codec/core/xer_dump.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tests/decode_fixtures.hpp"
#include "codec/tests/fake_decoder.hpp"

using namespace qv::codec;
using namespace qv::codec::fixtures;
using qv::codec::fakes::FakeDecoder;
using tinyxml2::XMLElement;

namespace {

const char* kName = "CDAAAAABBBBB00001";

// One workspace: data folder with its instance workspace, source and destination.
struct Workspace {
  std::string root, data, tmp, src, dst;
  explicit Workspace(const std::string& name) {
    root = freshFolder(name);
    data = root + "/data";
    tmp = data + "/tmp/1";
    src = root + "/src";
    dst = root + "/dst";
    for (const auto& f : {tmp, src, dst}) std::filesystem::create_directories(f);
  }
  std::vector<std::string> args(const std::string& file, const char* kind = "TAP",
                                const char* action = "-D", const char* version = "312") const {
    return {"qv12r15",
            std::string("FROMFILE=") + file,
            "FILEID=1",
            std::string("FROMTD=") + kind,
            std::string("FROMVERSION=") + version,
            "SPATH=" + src,
            "DPATH=" + dst,
            "INSTANCE=1",
            "DATAPATH=" + data,
            action};
  }
  std::string dstFile(const std::string& name) const { return dst + "/" + name; }
  std::string listPath() const { return tmp + "/decode_1.xml"; }
  // The split-file table as the workbench creates it: columns, no rows.
  void writeSplitTable() const {
    tinyxml2::XMLDocument doc;
    auto* packet = doc.NewElement("DATAPACKET");
    doc.InsertEndChild(packet);
    packet->SetAttribute("Version", "2.0");
    genStructure(packet, qv::contract::splitTableColumns());
    packet->InsertNewChildElement("ROWDATA");
    ASSERT_TRUE(savePacket(doc, dstFile(kSplitTableName)));
  }
};

// A fake release whose transfer batch hands its call events to the core.
struct ToolRun {
  RunState rs;
  FakeDecoder decoder{rs};
  std::unique_ptr<BerDumper> dumper = makeBerDumper();
  std::function<void()> beforeSplits;
  ToolRun() {
    decoder.onTransferBatch = [this](int, int p, int pos, dom::Element* tb, XMLElement* entry) {
      dom::Element* list = tb->FirstChildElement("callEventDetails");
      if (list) list->DeleteChildren();
      else list = tb->InsertNewChildElement("callEventDetails");
      if (beforeSplits) beforeSplits();
      decodeCallEventDetailList(rs, decoder, p, pos, 0, list, entry);
    };
  }
  // Runs the tool entry with the run's decoder; answers the exit code.
  int operator()(const std::vector<std::string>& args, std::string* out = nullptr,
                 std::string* err = nullptr) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = 0;
    std::string message;
    ToolRuns runs{[this](RunState& r) { decodeFiles(r, *dumper, decoder); }, nullptr, "qv12r15"};
    try {
      startExecution(rs, args, message, runs);
    } catch (const ToolExit& e) {
      code = e.code;
    }
    std::fflush(stdout);
    std::string o = testing::internal::GetCapturedStdout();
    std::string e = testing::internal::GetCapturedStderr();
    if (out) *out = o;
    if (err) *err = e;
    return code;
  }
};

std::unique_ptr<tinyxml2::XMLDocument> load(const std::string& path) {
  auto doc = makeDocument();
  EXPECT_TRUE(loadDocument(*doc, path)) << path;
  return doc;
}

bool noTemporaryFiles(const std::string& folder) {
  for (const auto& n : listFolder(folder))
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0) return false;
  return true;
}

std::string derOf(int events, bool withList = true) {
  std::string der = xerToDer(transferBatchXer(events, withList));
  EXPECT_FALSE(der.empty());
  return der;
}

// A saved document without its "absidx" numbers (they start from the clock).
std::string withoutAbsidx(const std::string& xml) {
  static const std::regex absidx(" absidx=\"[0-9]+\"");
  return std::regex_replace(xml, absidx, "");
}

std::string print(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter p;
  doc.Print(&p);
  return p.CStr();
}

}  // namespace

// The piecewise dump is byte for byte asn1c's print of the whole structure,
// with definite and indefinite lengths; the dump without its events is the
// whole dump with the event list removed (an empty list stays in it).
TEST(DecodeRun, PiecewiseDumpEqualsWholePrint) {
  struct Case {
    int events;
    bool withList;
    bool indefinite;
  };
  const Case cases[] = {{0, true, false}, {0, false, false}, {5, true, false}, {7, true, true}};
  for (const auto& c : cases) {
    std::string der = derOf(c.events, c.withList);
    if (c.indefinite) der = toIndefinite(der);
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    std::string whole, piecewise, header;
    size_t consumedWhole = 0, consumed = 0;
    TextSink toWhole = [&](const char* t, size_t n) {
      whole.append(t, n);
      return true;
    };
    TextSink toPieces = [&](const char* t, size_t n) {
      piecewise.append(t, n);
      return true;
    };
    ASSERT_EQ(dumpWhole(bytes, der.size(), false, toWhole, consumedWhole), 0);
    int events = 0;
    ASSERT_TRUE(dumpTransferBatchPiecewise(
        bytes, der.size(), toPieces, [&](const std::string&) { ++events; }, header, consumed));
    EXPECT_EQ(piecewise, whole) << c.events;
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(consumed, der.size());
    EXPECT_EQ(consumedWhole, der.size());

    auto full = makeDocument();
    ASSERT_EQ(full->Parse(whole.c_str()), tinyxml2::XML_SUCCESS);
    auto* tb = full->RootElement()->FirstChildElement("transferBatch");
    // An empty list stays, so that the decoded file keeps it.
    auto* list = tb->FirstChildElement("callEventDetails");
    if (list && list->FirstChildElement()) tb->DeleteChild(list);
    auto cut = makeDocument();
    ASSERT_EQ(cut->Parse(header.c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(print(*cut), print(*full));
  }
  if (::testing::Test::HasFailure()) return;
  // The long values are printed over several lines, as asn1c does.
  std::string whole;
  std::string der = derOf(3);
  size_t consumed = 0;
  dumpWhole(
      reinterpret_cast<const unsigned char*>(der.data()), der.size(), false,
      [&](const char* t, size_t n) {
        whole.append(t, n);
        return true;
      },
      consumed);
  EXPECT_NE(whole.find("<accessPointNameNI>\n"), std::string::npos);
}

// Each call event's split-file text is printed with its XER print, from the
// decoded value: it is what the copy of the print into a split file gives,
// for values of every form the print knows (long values over several lines,
// empty strings and groups, negative and very large integers).
TEST(DecodeRun, EventSplitTextIsTheCopyOfItsPrint) {
  const std::string sixteen = hex("0123456789abcdef");
  const std::string odd[] = {
      // an empty octet string, and one of exactly sixteen and of 32 octets
      "<mobileOriginatedCall><basicCallInformation><chargeableSubscriber>"
      "<simChargeableSubscriber><imsi></imsi></simChargeableSubscriber></chargeableSubscriber>"
      "<totalCallEventDuration>-5</totalCallEventDuration></basicCallInformation>"
      "<operatorSpecInformation><OperatorSpecInformation>" +
          sixteen + "</OperatorSpecInformation><OperatorSpecInformation>" + sixteen + " " +
          sixteen + "</OperatorSpecInformation></operatorSpecInformation></mobileOriginatedCall>",
      // an empty group, and an integer beyond 64 bits
      "<mobileTerminatedCall><basicCallInformation><chargeableSubscriber>"
      "<simChargeableSubscriber><imsi>21 43</imsi></simChargeableSubscriber>"
      "</chargeableSubscriber><totalCallEventDuration>01:00:00:00:00:00:00:00:07"
      "</totalCallEventDuration></basicCallInformation><locationInformation>"
      "</locationInformation></mobileTerminatedCall>",
  };
  std::string xer = transferBatchXer(7);
  const std::string close = "</callEventDetails>";
  xer.insert(xer.find(close), odd[0] + odd[1]);
  const std::string der = xerToDer(xer);
  ASSERT_FALSE(der.empty());

  struct Events : PrintedEvents {
    long next = 1000;  // the numbers of a second split file
    int printed = 0;
    bool nextEventPlace(int& splitId, long& ced) override {
      splitId = 2;
      ced = ++next;
      return true;
    }
    bool addEvent(const std::string& print, const std::string& splitText) override {
      std::string copied;
      EXPECT_TRUE(appendSplitEventFromXer(print, 2, next, copied)) << print;
      EXPECT_EQ(splitText, copied);
      ++printed;
      return true;
    }
  } events;
  std::string header, piecewise, whole;
  size_t consumed = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  const TextSink toPieces = [&](const char* t, size_t n) {
    piecewise.append(t, n);
    return true;
  };
  ASSERT_TRUE(dumpTransferBatchPiecewise(bytes, der.size(), toPieces, events, header, consumed));
  EXPECT_EQ(events.printed, 9);
  // The print of these values is asn1c's own too.
  const TextSink toWhole = [&](const char* t, size_t n) {
    whole.append(t, n);
    return true;
  };
  ASSERT_EQ(dumpWhole(bytes, der.size(), false, toWhole, consumed), 0);
  EXPECT_EQ(piecewise, whole);
}

// Split boundaries: 1000 events a split file, numbers running on across them.
TEST(DecodeRun, SplitBoundaries) {
  struct Case {
    int events;
    std::vector<int> splits;
  };
  const Case cases[] = {
      {0, {}}, {999, {999}}, {1000, {1000}}, {1001, {1000, 1}}, {2500, {1000, 1000, 500}}};
  for (const auto& c : cases) {
    Workspace ws("split" + std::to_string(c.events));
    ws.writeSplitTable();
    writeFile(ws.src + "/" + kName, derOf(c.events));
    ToolRun run;
    std::string out;
    ASSERT_EQ(run(ws.args(kName), &out), 0) << out;

    auto list = load(ws.listPath());
    XMLElement* entry = list->RootElement()->FirstChildElement();
    EXPECT_STREQ(entry->Attribute("result"), "decoded");
    std::vector<int> counts;
    for (auto* s = entry->FirstChildElement("splitfile"); s; s = s->NextSiblingElement())
      counts.push_back(s->IntAttribute("cedCount"));
    EXPECT_EQ(counts, c.splits) << c.events;
    EXPECT_EQ(run.decoder.splits.size(), c.splits.size());
    if (!c.splits.empty()) {
      EXPECT_EQ(entry->IntAttribute("splitCount"), static_cast<int>(c.splits.size()));
      EXPECT_EQ(entry->IntAttribute("cedCount"), c.events);
      XMLElement* last = entry->LastChildElement("splitfile");
      EXPECT_EQ(last->IntAttribute("cedTo"), c.events);
    }
    if (c.splits.size() > 1) {
      auto split2 = load(ws.dstFile(std::string(kName) + "_ced_split_2.xml"));
      XMLElement* first = split2->RootElement()->FirstChildElement();
      EXPECT_EQ(first->IntAttribute("ced"), 1001);
      EXPECT_EQ(first->IntAttribute("splitid"), 2);
      EXPECT_STREQ(split2->RootElement()->Attribute("dummy"), "N");
      EXPECT_NE(first->Attribute("absidx"), nullptr);
      EXPECT_EQ(
          entry->FirstChildElement("splitfile")->NextSiblingElement()->IntAttribute("cedFrom"),
          1001);
    }
    EXPECT_FALSE(std::filesystem::exists(ws.dstFile(std::string(kName) + "_ced_split_" +
                                                    std::to_string(c.splits.size() + 1) + ".xml")));

    // The dump keeps no call events; the decoded list holds the summary.
    std::string dump = readFile(ws.dstFile(std::string(kName) + ".hex.xml"));
    EXPECT_EQ(dump.find("<callEventDetails>"), std::string::npos);
    auto decoded = load(ws.dstFile(std::string(kName) + ".xml"));
    XMLElement* summary = decoded->RootElement()
                              ->FirstChildElement("transferBatch")
                              ->FirstChildElement("callEventDetails");
    ASSERT_NE(summary, nullptr);
    XMLElement* moc = summary->FirstChildElement("mobileOriginatedCall");
    ASSERT_NE(moc, nullptr);
    EXPECT_STREQ(moc->Attribute("callType"), "MOC");
    // The totals are written per split file: none without call events.
    EXPECT_EQ(moc->IntAttribute("totalCount", -1), c.events ? (c.events + 2) / 3 : -1);
    EXPECT_NE(summary->FirstChildElement("messagingEvent"), nullptr);
    EXPECT_EQ(summary->FirstChildElement("valueAddedService"), nullptr);

    auto table = load(ws.dstFile(kSplitTableName));
    int rows = 0;
    for (auto* r = table->RootElement()->FirstChildElement("ROWDATA")->FirstChildElement(); r;
         r = r->NextSiblingElement())
      ++rows;
    EXPECT_EQ(rows, static_cast<int>(c.splits.size()));
    EXPECT_TRUE(noTemporaryFiles(ws.dst));
  }
}

// The split files written from the events' prints as they are dumped equal
// those of the split over the whole dump's document, with definite and
// indefinite lengths, across a split boundary (the decoder here changes
// nothing but the numbers).
TEST(DecodeRun, SplitFromThePrintsEqualsTheDocumentSplit) {
  for (bool indefinite : {false, true}) {
    std::string der = derOf(1001);
    if (indefinite) der = toIndefinite(der);
    Workspace ws(indefinite ? "printsplit_indefinite" : "printsplit");
    writeFile(ws.src + "/" + kName, der);
    ToolRun run;
    ASSERT_EQ(run(ws.args(kName)), 0);

    Workspace other(indefinite ? "docsplit_indefinite" : "docsplit");
    std::string whole;
    size_t consumed = 0;
    ASSERT_EQ(dumpWhole(
                  reinterpret_cast<const unsigned char*>(der.data()), der.size(), false,
                  [&](const char* t, size_t n) {
                    whole.append(t, n);
                    return true;
                  },
                  consumed),
              0);
    const std::string dumpPath = other.dstFile(std::string(kName) + ".hex.xml");
    writeFile(dumpPath, whole);
    RunState rs;
    rs.gDocType = TAP_FILE;
    rs.gDestPath = other.dst;
    tinyxml2::XMLDocument list;
    XMLElement* entry = list.NewElement("mainfile");
    list.InsertEndChild(entry);
    SplitCEDList(rs, entry, kName, dumpPath, TAP_FILE);
    ASSERT_EQ(entry->IntAttribute("splitCount"), 2);
    for (const char* split : {"_ced_split_1.xml", "_ced_split_2.xml"}) {
      const std::string name = std::string(kName) + split;
      EXPECT_EQ(withoutAbsidx(readFile(ws.dstFile(name))), readFile(other.dstFile(name)))
          << name << (indefinite ? " indefinite" : "");
    }
    EXPECT_EQ(readFile(ws.dstFile(std::string(kName) + ".hex.xml")), readFile(dumpPath));
  }
}

// The outputs appear in the order the workbench's polling relies on.
TEST(DecodeRun, OrderOfOutputs) {
  Workspace ws("order");
  ws.writeSplitTable();
  writeFile(ws.src + "/" + kName, derOf(1001));
  int fd = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(fd, 0);
  inotify_add_watch(fd, ws.dst.c_str(), IN_MOVED_TO);
  inotify_add_watch(fd, ws.tmp.c_str(), IN_MOVED_TO);
  ToolRun run;
  ASSERT_EQ(run(ws.args(kName)), 0);
  std::vector<std::string> seen;
  alignas(inotify_event) char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (char* p = buffer; p < buffer + n;) {
      auto* ev = reinterpret_cast<inotify_event*>(p);
      if (ev->len) seen.emplace_back(ev->name);
      p += sizeof(inotify_event) + ev->len;
    }
  }
  close(fd);
  // The dump is written once, without its call events, and each split file
  // once, decoded: the run keeps the events to itself in between.
  const std::string f = kName;
  const std::vector<std::string> expected = {"decode_1.xml",
                                             f + ".hex.xml",
                                             f + "_ced_split_1.xml",
                                             f + "_ced_split_2.xml",
                                             f + "_ERRCOUNT.xml",
                                             f + "_ERR.xml",
                                             f + ".xml",
                                             "decode_1.xml",
                                             kSplitTableName};
  EXPECT_EQ(seen, expected);
}

// Bad inputs end with their exit code and message and leave no decoded XML,
// no split file and no half-written file.
TEST(DecodeRun, BadInputs) {
  const std::string good = derOf(4);
  std::string trailing = good + std::string(7, '\0');
  std::string truncated = good.substr(0, good.size() - 10);
  struct Case {
    const char* name;
    std::string bytes;  // "-": no file
    const char* kind;
    int code;
    const char* message;  // in standard output or error
    bool decoded;
  };
  const Case cases[] = {
      {"empty", "", "TAP", 65, "Empty or broken", false},
      {"missing", "-", "TAP", 66, "Unable to open file", false},
      {"rap garbage", "\x30\x03\x01\x02", "RAP", 65, "Broken RapDataInterChange encoding at byte",
       false},
      {"rap garbage reason", "\x61\x05\x01", "RAP", 65, "Possible Reason: Invalid TAP file", false},
      {"tap garbage",
       "\x04\x02"
       "AB",
       "TAP", 71, "", false},
      {"truncated", truncated, "TAP", 71, "", false},
      {"indefinite lengths", toIndefinite(good), "TAP", 0, "completed for file", true},
      {"trailing bytes", trailing, "TAP", 0, "7 bytes after the end of the encoded file at byte",
       true},
  };
  for (const auto& c : cases) {
    Workspace ws(std::string("bad_") + c.name);
    if (c.bytes != "-") writeFile(ws.src + "/" + kName, c.bytes);
    ToolRun run;
    std::string out, err;
    int code = run(ws.args(kName, c.kind), &out, &err);
    EXPECT_EQ(code, c.code) << c.name << "\n" << out << err;
    EXPECT_NE((out + err).find(c.message), std::string::npos) << c.name << "\n" << out << err;
    EXPECT_EQ(std::filesystem::exists(ws.dstFile(std::string(kName) + ".xml")), c.decoded)
        << c.name;
    if (!c.decoded) {
      EXPECT_FALSE(std::filesystem::exists(ws.dstFile(std::string(kName) + "_ced_split_1.xml")))
          << c.name;
    }
    EXPECT_TRUE(noTemporaryFiles(ws.dst)) << c.name;
  }
}

// The file's body under a top-level header that announces `announced`
// content octets, the rest of them zeros (a sparse file: the disk holds the body).
void writeAnnouncingZeros(const std::string& path, const std::string& der,
                          unsigned long long announced) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  BerHeader h;
  ASSERT_TRUE(readBerHeader(bytes, der.size(), h));
  std::string file = der.substr(0, 1) + '\x84';
  for (int shift = 24; shift >= 0; shift -= 8)
    file += static_cast<char>((announced >> shift) & 0xff);
  file += der.substr(h.headerSize, h.length);
  writeFile(path, file);
  std::filesystem::resize_file(path, 6 + announced);
}

// Hostile input is refused before it can take the stack, the memory or the
// time: deep BER, deep or attribute-laden XML for a validate run, a FIFO.
// Nothing is left behind: no decoded XML, no dump, no unber batch.
TEST(DecodeRun, HostileInputsAreRefusedBeforeTheyAreParsed) {
  auto nestedBer = [](int levels) {
    std::string b;
    for (int i = 0; i < levels; ++i) b += "\x30\x80";
    return b + std::string(2 * levels, '\0');
  };
  auto nestedXml = [](int levels) {
    std::string x;
    for (int i = 0; i < levels; ++i) x += "<transferBatch>";
    for (int i = 0; i < levels; ++i) x += "</transferBatch>";
    return "<DataInterChange>" + x + "</DataInterChange>";
  };
  std::string attributes = "<DataInterChange><notification";
  for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
  attributes += "/></DataInterChange>";
  struct Case {
    const char* name;
    std::string input;  // "FIFO": a named pipe; "SPARSE": zeros announced as 2 GB
    const char* kind;
    const char* action;
    int code;
    const char* message;
  };
  // asn1c's decoder of a tagged CHOICE (here the chargeable subscriber)
  // loops forever on a length after the end-of-contents tag it waits for.
  auto strayEndOfContents = [] {
    std::string ber = toIndefinite(derOf(1));
    const size_t choice = ber.find(std::string("\x7f\x83\x2b\x80", 4));
    if (choice == std::string::npos) return std::string();
    const auto* alternative = reinterpret_cast<const unsigned char*>(ber.data()) + choice + 4;
    ber[choice + 4 + berValueSize(alternative, ber.size() - choice - 4) + 1] = '\x01';
    return ber;
  };
  // The same, where the check before the decode cannot see it: an element of
  // a later release at the end of the batch control block, which asn1c skips
  // by its length, holds a length octet the check cannot read (0xFF).
  auto strayEndOfContentsUnseen = [&] {
    std::string ber = strayEndOfContents();
    const size_t block = ber.find(std::string("\x64\x80", 2));
    if (block == std::string::npos) return std::string();
    const auto* at = reinterpret_cast<const unsigned char*>(ber.data()) + block;
    const size_t size = berValueSize(at, ber.size() - block);
    ber.insert(block + size - 2, std::string("\x7f\x8f\x50\x03\x30\xff\x00", 7));
    return ber;
  };
  const Case cases[] = {
      {"a length after an end-of-contents tag", strayEndOfContents(), "TAP", "-D", 71,
       "has the end-of-contents tag and a length"},
      {"the same behind a value the check cannot read", strayEndOfContentsUnseen(), "TAP", "-D", 71,
       "FAILED"},
      {"100,000 nested indefinite lengths", nestedBer(100000), "TAP", "-D", 71,
       "values nest deeper than 100 levels"},
      {"a RAP file nested as deep", nestedBer(100000), "RAP", "-D", 65,
       "values nest deeper than 100 levels"},
      {"a FIFO to decode", "FIFO", "TAP", "-D", 66, "not a regular file"},
      // Read at its first zeros, whatever the length around them announces.
      {"a file announcing 2 GB of zeros after its body", "SPARSE", "TAP", "-D", 71,
       "has the end-of-contents tag where no indefinite length is open"},
      {"XML nested 50,000 levels to validate", nestedXml(50000), "TAP", "-V", 71,
       "elements nest deeper than 256 levels"},
      {"100,000 attributes to validate", attributes, "TAP", "-V", 71,
       "an element has more than 256 attributes"},
      {"a FIFO to validate", "FIFO", "TAP", "-V", 71, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws(std::string("hostile_") + c.kind + c.action);
    // A validate run reads the decoded XML from DPATH; a decode run the BER from SPATH.
    const std::string input = std::string(c.action) == "-V"
                                  ? ws.dstFile(std::string(kName) + ".xml")
                                  : ws.src + "/" + kName;
    if (c.input == "FIFO") ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    else if (c.input == "SPARSE") writeAnnouncingZeros(input, derOf(1), 1ull << 31);
    else writeFile(input, c.input);
    ToolRun run;
    std::string out, err;
    EXPECT_EQ(run(ws.args(kName, c.kind, c.action), &out, &err), c.code) << out << err;
    EXPECT_NE((out + err).find(c.message), std::string::npos) << out << err;
    const std::vector<std::string> left = listFolder(ws.dst);
    EXPECT_EQ(left.size(), std::string(c.action) == "-V" ? 1u : 0u) << out << err;
    EXPECT_EQ(listFolder(ws.data + "/tmp").size(), 1u) << "only the instance folder";
  }
}

// A decode that fails takes the rows of its file's split files back out of
// the split-file table (the window and the next run would read them), the
// rows of the other files in the workspace kept: here a decode forced over
// an earlier one that cannot put its second split file in place.
TEST(DecodeRun, AFailedDecodeTakesItsRowsBack) {
  Workspace ws("rows_back");
  ws.writeSplitTable();
  const std::string other = "CDAAAAABBBBB00002";
  writeFile(ws.src + "/" + kName, derOf(2100));
  writeFile(ws.src + "/" + other, derOf(1200));
  auto rowsOf = [&] {
    std::map<std::string, int> rows;
    auto table = load(ws.dstFile(kSplitTableName));
    for (const XMLElement* row =
             table->RootElement()->FirstChildElement("ROWDATA")->FirstChildElement();
         row; row = row->NextSiblingElement())
      ++rows[row->Attribute("Filename")];
    return rows;
  };
  std::vector<std::string> otherArgs = ws.args(other);
  otherArgs[2] = "FILEID=2";
  ASSERT_EQ(ToolRun()(ws.args(kName)), 0);
  ASSERT_EQ(ToolRun()(otherArgs), 0);
  ASSERT_EQ(rowsOf(), (std::map<std::string, int>{{kName, 3}, {other, 2}}));

  const std::string second = ws.dstFile(std::string(kName) + "_ced_split_2.xml");
  std::filesystem::remove(second);
  std::filesystem::create_directory(second);
  std::vector<std::string> again = ws.args(kName);
  again.push_back("-O");
  std::string out;
  EXPECT_EQ(ToolRun()(again, &out), 71) << out;
  EXPECT_NE(out.find("cannot write the split file"), std::string::npos) << out;
  EXPECT_EQ(rowsOf(), (std::map<std::string, int>{{other, 2}}));
}

// A decode list that cannot be loaded ends the run with exit code 71; a
// split file that cannot be loaded is skipped with a line naming it and the
// others are decoded, in a decode and in a validate run; a completed decode
// is not repeated.
TEST(DecodeRun, DecodeListAndSplitFileFaults) {
  {
    Workspace ws("badlist");
    writeFile(ws.src + "/" + kName, derOf(2));
    writeFile(ws.listPath(), "<fileList><mainfile");
    ToolRun run;
    std::string out;
    EXPECT_EQ(run(ws.args(kName), &out), 71);
    EXPECT_NE(out.find("cannot be loaded"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(ws.dstFile(std::string(kName) + ".hex.xml")));
  }
  const std::string split1 = std::string(kName) + "_ced_split_1.xml";
  struct Case {
    const char* name;
    const char* action;
    const char* split1;  // nullptr: removed
    const char* result;
  };
  const Case cases[] = {
      {"broken before a validate", "-V", "<callEventDetails dummy=\"N\"><mobileOriginatedCall",
       "validated"},
      {"emptied before a validate", "-V", "", "validated"},
      {"removed before a validate", "-V", nullptr, "validated"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws("lostsplit" + std::to_string(++n));
    writeFile(ws.src + "/" + kName, derOf(1001));
    auto breakSplit1 = [&] {
      if (c.split1) writeFile(ws.dstFile(split1), c.split1);
      else std::remove(ws.dstFile(split1).c_str());
    };
    ToolRun decode;
    ASSERT_EQ(decode(ws.args(kName)), 0);
    breakSplit1();
    ToolRun run;
    std::string out;
    EXPECT_EQ(run(ws.args(kName, "TAP", c.action), &out), 0);
    EXPECT_NE(out.find("Failed to load file \"" + ws.dstFile(split1) +
                       "\"; its call events are not decoded"),
              std::string::npos)
        << out;
    EXPECT_EQ(run.decoder.splits, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(std::filesystem::exists(ws.dstFile(std::string(kName) + ".xml")));
    auto list = load(ws.listPath());
    XMLElement* entry = list->RootElement()->FirstChildElement();
    EXPECT_STREQ(entry->Attribute("result"), c.result);
    // The second split file's numbers still name its event.
    XMLElement* second = entry->LastChildElement("splitfile");
    EXPECT_EQ(second->IntAttribute("cedFrom"), 1001);
    EXPECT_EQ(second->IntAttribute("cedTo"), 1001);
    EXPECT_TRUE(noTemporaryFiles(ws.dst));
  }
  {
    // A decode run's split files are made from the events its dump kept: none
    // is on disk before its decoding writes it, so none can be lost in between.
    Workspace ws("kept");
    writeFile(ws.src + "/" + kName, derOf(1001));
    ToolRun run;
    run.beforeSplits = [&] {
      EXPECT_FALSE(std::filesystem::exists(ws.dstFile(split1)));
      EXPECT_TRUE(std::filesystem::exists(ws.dstFile(std::string(kName) + ".hex.xml")));
    };
    std::string out;
    EXPECT_EQ(run(ws.args(kName), &out), 0) << out;
    EXPECT_EQ(run.decoder.splits, (std::vector<std::pair<int, int>>{{1, 1000}, {2, 1}}));
    EXPECT_TRUE(std::filesystem::exists(ws.dstFile(split1)));
  }
  {
    Workspace ws("again");
    writeFile(ws.src + "/" + kName, derOf(2));
    ToolRun first;
    ASSERT_EQ(first(ws.args(kName)), 0);
    std::filesystem::remove(ws.dstFile(std::string(kName) + ".xml"));
    ToolRun second;  // the list says "decoded": nothing is done, and silently
    std::string out;
    EXPECT_EQ(second(ws.args(kName), &out), 0);
    EXPECT_TRUE(second.decoder.calls.empty());
    EXPECT_EQ(out.find("started for file"), std::string::npos);
    ToolRun forced;  // -O decodes again; the entry lists this run's split files only
    auto args = ws.args(kName);
    args.push_back("-O");
    EXPECT_EQ(forced(args), 0);
    auto list = load(ws.listPath());
    int splits = 0;
    for (auto* s = list->RootElement()->FirstChildElement()->FirstChildElement(); s;
         s = s->NextSiblingElement())
      ++splits;
    EXPECT_EQ(splits, 1);
  }
}

// A notification has no call events; a validate run decodes the decoded file again.
TEST(DecodeRun, NotificationAndValidate) {
  Workspace ws("notification");
  ws.writeSplitTable();
  writeFile(ws.src + "/" + kName, xerToDer(notificationXer()));
  ToolRun run;
  ASSERT_EQ(run(ws.args(kName)), 0);
  EXPECT_EQ(run.decoder.calls, std::vector<std::string>{"notification"});
  auto list = load(ws.listPath());
  EXPECT_EQ(list->RootElement()->FirstChildElement()->FirstChildElement(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(ws.dstFile(std::string(kName) + "_ced_split_1.xml")));
  auto decoded = load(ws.dstFile(std::string(kName) + ".xml"));
  EXPECT_NE(decoded->RootElement()->Attribute("absidx"), nullptr);
  auto errCount = load(ws.dstFile(std::string(kName) + "_ERRCOUNT.xml"));
  EXPECT_NE(errCount->RootElement()->FirstChildElement("ROWDATA"), nullptr);

  ToolRun validate;
  ASSERT_EQ(validate(ws.args(kName, "TAP", "-V")), 0);
  auto again = load(ws.listPath());
  EXPECT_STREQ(again->RootElement()->FirstChildElement()->Attribute("result"), "validated");
  EXPECT_EQ(validate.decoder.calls, std::vector<std::string>{"notification"});
}

// A RAP acknowledgement: no packets, the root decoder reached.
TEST(DecodeRun, RapAcknowledgement) {
  Workspace ws("rap");
  std::string der = xerToDer(rapAcknowledgementXer(), "RapDataInterChange");
  ASSERT_FALSE(der.empty());
  writeFile(ws.src + "/" + kName, der);
  ToolRun run;
  std::string out;
  ASSERT_EQ(run(ws.args(kName, "RAP"), &out), 0) << out;
  EXPECT_EQ(run.decoder.calls, std::vector<std::string>{"acknowledgement"});
  EXPECT_FALSE(std::filesystem::exists(ws.dstFile(std::string(kName) + "_ERR.xml")));
}
