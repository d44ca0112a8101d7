// The search engine's UPDATE over ten loaded files of 20,000 call events
// each: one element replaced in every event, every hit recorded, each split
// file rewritten through its working copy, then the search results and the
// change summary saved as the run saves them. Prints the wall time of the
// passes and of the save, and the peak memory; run by hand (bench/run_bench.sh
// does not time it; bench/run_scale_bench.sh does).
//   qv_bench_search_update [folder] [files] [events]
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/atomicfile.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/search/search_engine.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"

using namespace qv::wb;
namespace fs = std::filesystem;

namespace {

// A split file as the TAP tool writes it.
void writeSplit(const fs::path& path, int events) {
  std::ofstream out(path, std::ios::binary);
  out << "<callEventDetails dummy=\"N\" cedCount=\"" << events << "\">\r\n";
  int next = 100;
  // Each element takes the next number, in the order the lines are written.
  auto absidx = [&next] { return next++; };
  for (int ced = 1; ced <= events; ++ced) {
    const std::string c = std::to_string(ced);
    out << "    <mobileOriginatedCall splitid=\"1\" ced=\"" << c << "\" cond=\"M\" absidx=\""
        << absidx() << "\">\r\n"
        << "        <basicCallInformation ced=\"" << c << "\" cond=\"M\" absidx=\"" << absidx()
        << "\">\r\n"
        << "            <chargeableSubscriber ced=\"" << c << "\" absidx=\"" << absidx()
        << "\">\r\n"
        << "                <simChargeableSubscriber ced=\"" << c << "\" absidx=\"" << absidx()
        << "\">\r\n"
        << "                    <imsi cond=\"M\" absidx=\"" << absidx()
        << "\">214365870921435</imsi>\r\n"
        << "                </simChargeableSubscriber>\r\n"
        << "            </chargeableSubscriber>\r\n"
        << "            <callEventStartTimeStamp ced=\"" << c << "\" absidx=\"" << absidx()
        << "\">\r\n"
        << "                <localTimeStamp absidx=\"" << absidx()
        << "\">20080704100000</localTimeStamp>\r\n"
        << "                <utcTimeOffsetCode absidx=\"" << absidx()
        << "\">1</utcTimeOffsetCode>\r\n"
        << "            </callEventStartTimeStamp>\r\n"
        << "            <totalCallEventDuration absidx=\"" << absidx() << "\">" << 30 + ced % 60
        << "</totalCallEventDuration>\r\n"
        << "        </basicCallInformation>\r\n"
        << "        <recEntityCode cond=\"M\" absidx=\"" << absidx() << "\">1</recEntityCode>\r\n"
        << "    </mobileOriginatedCall>\r\n";
  }
  out << "</callEventDetails>\r\n";
}

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const fs::path folder =
      argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "qv_bench_search";
  const int files = argc > 2 ? std::stoi(argv[2]) : 10;
  const int events = argc > 3 ? std::stoi(argv[3]) : 20000;
  fs::create_directories(folder);
  for (int f = 1; f <= files; ++f)
    writeSplit(folder / ("F" + std::to_string(f) + "_ced_split_1.xml"), events);

  Session session;
  session.DMTAP = std::make_unique<TDMTAP>();
  UDMTAP::DefineSessionDataSets(session);
  USearchWizard::IsBusy() = true;
  UAPPTypes::TNodeContext context;
  context.IsCEDNode = true;
  context.TargetNodeName = "imsi";
  UAPPTypes::TSearchOperation request;
  request.SearchType = "BYNAME_AND_VALUE";
  request.ActionCode = "UPDATE";
  request.SearchOperator = "EQUAL";
  request.Operand1 = "214365870921435";
  request.NewValue = "214365870921436";
  const std::vector<std::string> blocks{"mobileOriginatedCall", "callEventDetails"};

  const auto start = std::chrono::steady_clock::now();
  int hits = 0;
  for (int f = 1; f <= files; ++f) {
    const std::string path = (folder / ("F" + std::to_string(f) + "_ced_split_1.xml")).string();
    context.Filename = "F" + std::to_string(f);
    {
      std::ifstream in(path, std::ios::binary);
      std::ofstream out(path + "~", std::ios::binary);
      if (!USearchWizard::FindFieldInBERNode_2(session, in, out, f, context, request, &blocks,
                                               hits))
        return 1;
    }
    if (!qv::commitTempFile(path + "~", path)) return 1;
  }
  const auto passed = std::chrono::steady_clock::now();
  for (qv::ClientDataSet* table : {&session.DMTAP->SearchResult, &session.DMTAP->ModifSummary})
    table->saveToFile((folder / (table->name() + ".xml")).string());
  const auto saved = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(passed - start).count();
  const double saving = std::chrono::duration<double>(saved - passed).count();
  std::printf(
      "UPDATE over %d files of %d events: %d hits, %.2f s, tables saved in %.2f s, peak %ld MB\n",
      files, events, hits, seconds, saving, peakMegabytes());
  session.DMTAP.reset();
  fs::remove_all(folder);
  return hits == files * events ? 0 : 1;
}
