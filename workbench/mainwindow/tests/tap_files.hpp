#pragma once
// TAP 3.12 files for the workbench's tests, made at test time: XER written
// here and turned into DER by the converter built from the same tables.
#include <cstdio>
#include <string>

#include "platform/process.hpp"
#include "workbench/mainwindow/tests/workbench_fixture.hpp"

namespace qvtest {

// "41 42 43": the XER form of an octet string.
inline std::string hexPairs(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// "20080704" and a time i seconds after 10:00:00 (for i below 50,400).
inline std::string startStamp(int i) {
  char text[32];  // wide enough for any int, the widest value the compiler checks
  std::snprintf(text, sizeof text, "20080704%02d%02d%02d", 10 + i / 3600, i / 60 % 60, i % 60);
  return text;
}

// Call event `i`: a mobile originated call lasting 30 + i seconds. The IMSI
// 214365870921435 packed two digits a byte, high half first, with the filler
// F in the last half-byte: a value the encoder takes back as it was decoded.
inline std::string callEventXer(int i) {
  return "<mobileOriginatedCall><basicCallInformation><chargeableSubscriber>"
         "<simChargeableSubscriber><imsi>21 43 65 87 09 21 43 5F</imsi></simChargeableSubscriber>"
         "</chargeableSubscriber><callEventStartTimeStamp><localTimeStamp>" +
         hexPairs(startStamp(i)) +
         "</localTimeStamp><utcTimeOffsetCode>1</utcTimeOffsetCode></callEventStartTimeStamp>"
         "<totalCallEventDuration>" +
         std::to_string(30 + i) +
         "</totalCallEventDuration></basicCallInformation></mobileOriginatedCall>";
}

// A transfer batch from AAAAA to BBBBB with `events` call events.
inline std::string transferBatchXer(int events, const std::string& sequence = "00001") {
  std::string x = "<DataInterChange><transferBatch><batchControlInfo><sender>" + hexPairs("AAAAA") +
                  "</sender><recipient>" + hexPairs("BBBBB") + "</recipient><fileSequenceNumber>" +
                  hexPairs(sequence) +
                  "</fileSequenceNumber><specificationVersionNumber>3"
                  "</specificationVersionNumber><releaseVersionNumber>12</releaseVersionNumber>"
                  "</batchControlInfo><callEventDetails>";
  for (int i = 0; i < events; ++i) x += callEventXer(i);
  return x + "</callEventDetails><auditControlInfo><callEventDetailsCount>" +
         std::to_string(events) +
         "</callEventDetailsCount></auditControlInfo></transferBatch>"
         "</DataInterChange>";
}

// The batch `xer` with the utcTimeOffsetInfo entry its call events' offset
// code 1 names (+0100): a batch whose audit time stamps can be recalculated.
inline std::string withUtcOffsetInfo(const std::string& xer) {
  const std::string end = "</batchControlInfo>";
  std::string x = xer;
  x.insert(x.find(end) + end.size(),
           "<networkInfo><utcTimeOffsetInfo><UtcTimeOffsetInfo><utcTimeOffsetCode>1"
           "</utcTimeOffsetCode><utcTimeOffset>" +
               hexPairs("+0100") +
               "</utcTimeOffset></UtcTimeOffsetInfo></utcTimeOffsetInfo></networkInfo>");
  return x;
}

// A notification from AAAAA to BBBBB of TAP release 3.`release`.
inline std::string notificationXer(int release = 12) {
  return "<DataInterChange><notification><sender>" + hexPairs("AAAAA") + "</sender><recipient>" +
         hexPairs("BBBBB") + "</recipient><fileSequenceNumber>" + hexPairs("00042") +
         "</fileSequenceNumber><specificationVersionNumber>3</specificationVersionNumber>"
         "<releaseVersionNumber>" +
         std::to_string(release) +
         "</releaseVersionNumber></notification>"
         "</DataInterChange>";
}

// XER to DER through `converter` (the asn1c converter of the 3.12 tables).
inline bool xerToBerFile(const std::string& converter, const std::string& xer,
                         const fs::path& xerPath, const fs::path& berPath,
                         const char* pdu = "DataInterChange") {
  writeFile(xerPath, xer);
  return qv::spawnWait({converter, "-ixer", "-oder", "-p", pdu, xerPath.string()},
                       berPath.string()) == 0 &&
         fs::file_size(berPath) > 0;
}

}  // namespace qvtest
