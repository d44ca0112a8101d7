#pragma once
// Transfer batches of release 3.12 written as XER, turned into DER with the
// generated tables' converter, and decoded in a workspace of their own
// (codec/testkit/tool_run.hpp) by qv12r15, or in this process by the decode
// run with the 3.12 decoders (the dump step through the same converter).
#include <string>
#include <vector>

#include "codec/testkit/text_checks.hpp"
#include "codec/testkit/tool_run.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::test {

using testkit::bcd;
using testkit::el;
using testkit::num;
using testkit::text;
using testkit::withoutAbsidx;

// The stamps of these files: with UTC offset code 1, and with the offset +0100.
std::string dateTime(const std::string& name, const std::string& stamp);
std::string dateTimeLong(const std::string& name, const std::string& stamp);

struct AuditValues {
  std::string earliest, latest;
  long totalCharge = 0, totalTax = 0, totalDiscount = 0, count = 0;
};

// A transfer batch from AAAAA to BBBBB, sequence 00001, with the given events.
std::string transferBatchXer(const std::string& events, const AuditValues& audit);

// One event of each kind the tests use.
std::string mocEvent(const std::string& start, long charge, bool withCamel);
std::string mtcEvent(const std::string& start, long charge);
std::string sseEvent(const std::string& chargingStamp, long charge);
std::string scuEvent(const std::string& deposit, long charge);
std::string gprsEvent(const std::string& start, long charge);

// qv12r15 on one file of that name.
struct ToolRun : testkit::ToolRun {
  explicit ToolRun(std::string fileName);
  // A decode or validate run as qv12r15 makes it of a file of that kind
  // ("TAP", "RAP"), with these switches, in this process; answers the exit code.
  int decode(const std::vector<std::string>& switches, const std::string& kind = "TAP");
};

}  // namespace qv::codec::test
