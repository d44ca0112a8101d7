#pragma once
// Transfer batches written as XER, turned into DER with the generated tables'
// converter, and decoded by the decode run with the 3.12 decoders, in a
// workspace of their own (the dump step through the same converter).
#include <string>
#include <vector>

namespace qv::codec::test {

// XER pieces.
std::string el(const std::string& name, const std::string& content);
std::string text(const std::string& name, const std::string& value);  // octet string of characters
std::string bcd(const std::string& name, const std::string& digits);   // packed BCD
std::string num(const std::string& name, long value);
std::string dateTime(const std::string& name, const std::string& stamp);  // code 1
std::string dateTimeLong(const std::string& name, const std::string& stamp);  // +0100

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

struct ToolRun {
  explicit ToolRun(const std::string& name);
  ~ToolRun();
  // Writes the file as DER into the source folder; false when it cannot.
  bool writeInput(const std::string& xer);
  // A decode or validate run as qv12r15 makes it, with these switches;
  // answers the exit code.
  int run(const std::vector<std::string>& switches);
  std::string output(const std::string& suffix) const;  // DPATH/name + suffix

  std::string root, src, dst, data, name;
};

// A saved document without its "absidx" numbers (they start from the clock).
std::string withoutAbsidx(const std::string& xml);

}  // namespace qv::codec::test
