/*
 * Builds call data as XER text, has a separate converter process turn it into DER, and gives tests
 * scratch folders to run in. The text builders nest: a batch joins its events, and an event joins
 * its subscriber and start time, all derived from the event's index, so the same arguments give
 * the same text. A DER result can then be rewritten with indefinite lengths to exercise the other
 * BER form. File and folder names carry the process id, which keeps test programs running side by
 * side apart.
 */
#include "codec/tests/decode_fixtures.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/process.hpp"

namespace qv::codec::fixtures {

namespace {

// Fourteen digits whose fields wrap separately, so any index from 0 up gives a valid date and
// time: 30 gives day 03, hour 06, minute 30, second 30, or "20080703063030".
std::string stamp(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "200807%02d%02d%02d%02d", 1 + i % 28, i % 24, i % 60,
                (i * 7) % 60);
  return text;
}

std::string startTime(int i) {
  return "<callEventStartTimeStamp><localTimeStamp>" + hex(stamp(i)) +
         "</localTimeStamp><utcTimeOffsetCode>1</utcTimeOffsetCode></callEventStartTimeStamp>";
}

// The index fills one octet of the eight as two decimal digits, which are also valid hex; the
// modulo keeps it to two, so events 23 and 123 share a subscriber.
std::string subscriber(int i) {
  char imsi[32];
  std::snprintf(imsi, sizeof imsi, "21 43 65 87 09 %02d 43 F5", i % 100);
  return std::string("<chargeableSubscriber><simChargeableSubscriber><imsi>") + imsi +
         "</imsi></simChargeableSubscriber></chargeableSubscriber>";
}

}  // namespace

std::string eventXer(int i) {
  switch (i % 3) {
    case 0:
      // The text is at least 31 octets long, past the 16 that fit on one line of the XER print.
      return "<mobileOriginatedCall><basicCallInformation>" + subscriber(i) + startTime(i) +
             "<totalCallEventDuration>" + std::to_string(i % 500) +
             "</totalCallEventDuration></basicCallInformation>"
             "<operatorSpecInformation><OperatorSpecInformation>" +
             hex("operator specific text number " + std::to_string(i)) +
             "</OperatorSpecInformation></operatorSpecInformation></mobileOriginatedCall>";
    case 1:
      return "<mobileTerminatedCall><basicCallInformation>" + subscriber(i) + startTime(i) +
             "<totalCallEventDuration>42</totalCallEventDuration></basicCallInformation>"
             "</mobileTerminatedCall>";
    default:
      return "<gprsCall><gprsBasicCallInformation><gprsChargeableSubscriber>"
             "<chargeableSubscriber><simChargeableSubscriber><imsi>21 43 65 87 09 21 43 F5</imsi>"
             "</simChargeableSubscriber></chargeableSubscriber></gprsChargeableSubscriber>"
             "<gprsDestination><accessPointNameNI>" +
             hex("internet.example.operator.net") +
             "</accessPointNameNI></gprsDestination>"
             "<chargingId>" +
             std::to_string(1000 + i) +
             "</chargingId>"
             "</gprsBasicCallInformation></gprsCall>";
  }
}

// The audit count is `events` even when the list is left out. With no events and `withList` true,
// an empty list element stays, which is a different input from no list at all.
std::string transferBatchXer(int events, bool withList) {
  std::string x =
      "<DataInterChange><transferBatch><batchControlInfo><sender>" + hex("AAAAA") +
      "</sender><recipient>" + hex("BBBBB") + "</recipient><fileSequenceNumber>" + hex("00001") +
      "</fileSequenceNumber>"
      "<fileAvailableTimeStamp><localTimeStamp>" +
      hex("20080704122016") + "</localTimeStamp><utcTimeOffset>" + hex("+0100") +
      "</utcTimeOffset></fileAvailableTimeStamp></batchControlInfo>"
      "<networkInfo><utcTimeOffsetInfo><UtcTimeOffsetInfo><utcTimeOffsetCode>1</utcTimeOffsetCode>"
      "<utcTimeOffset>" +
      hex("+0100") +
      "</utcTimeOffset></UtcTimeOffsetInfo>"
      "</utcTimeOffsetInfo></networkInfo>";
  if (withList) {
    x += "<callEventDetails>";
    for (int i = 0; i < events; ++i) x += eventXer(i);
    x += "</callEventDetails>";
  }
  x += "<auditControlInfo><callEventDetailsCount>" + std::to_string(events) +
       "</callEventDetailsCount></auditControlInfo></transferBatch></DataInterChange>";
  return x;
}

std::string notificationXer() {
  return "<DataInterChange><notification><sender>" + hex("AAAAA") + "</sender><recipient>" +
         hex("BBBBB") + "</recipient><fileSequenceNumber>" + hex("00002") +
         "</fileSequenceNumber></notification></DataInterChange>";
}

namespace {
std::string longStamp(const char* name) {
  return std::string("<") + name + "><localTimeStamp>" + hex("20080704122016") +
         "</localTimeStamp><utcTimeOffset>" + hex("+0100") + "</utcTimeOffset></" + name + ">";
}
}  // namespace

std::string rapAcknowledgementXer() {
  return "<RapDataInterChange><acknowledgement><sender>" + hex("AAAAA") + "</sender><recipient>" +
         hex("BBBBB") + "</recipient><rapFileSequenceNumber>" + hex("00003") +
         "</rapFileSequenceNumber>" + longStamp("ackFileCreationTimeStamp") +
         longStamp("ackFileAvailableTimeStamp") + "</acknowledgement></RapDataInterChange>";
}

std::string xerToDer(const std::string& xer, const char* pdu) {
  // Numbers the calls within this process, so that one conversion does not reuse the file names of
  // another.
  static int counter = 0;
  std::string base = ::testing::TempDir() + "fixture_" + std::to_string(::getpid()) + "_" +
                     std::to_string(counter++);
  writeFile(base + ".xer", xer);
  int rc = qv::spawnWait({QV_ASN1CONV, "-ixer", "-oder", "-p", pdu, base + ".xer"}, base + ".der");
  // A converter that exits with anything but 0 gives an empty string, whatever it wrote; both
  // files are removed either way.
  std::string der = rc == 0 ? readFile(base + ".der") : std::string();
  std::remove((base + ".xer").c_str());
  std::remove((base + ".der").c_str());
  return der;
}

namespace {

// Rewrites one TLV at `p`; answers the bytes it took from the input.
size_t rewriteIndefinite(const std::string& in, size_t p, std::string& out) {
  size_t start = p;
  unsigned char first = static_cast<unsigned char>(in[p++]);
  // Low five bits all set mean that the tag number goes on in the next octets, up to the first one
  // with its high bit clear: 7F 83 2B is one tag.
  if ((first & 0x1F) == 0x1F)
    while (static_cast<unsigned char>(in[p++]) & 0x80) {}
  std::string tag = in.substr(start, p - start);
  unsigned char l = static_cast<unsigned char>(in[p++]);
  size_t length = l;
  // Long form: the low seven bits count the length octets that follow, highest first, so 82 01 2C
  // is 300. The input must have definite lengths, as 80 would be read as a length of 0.
  if (l & 0x80) {
    length = 0;
    for (int n = l & 0x7F; n > 0; --n) length = length * 256 + static_cast<unsigned char>(in[p++]);
  }
  // A primitive value must keep its definite length, so header and content are copied unchanged.
  if (!(first & 0x20)) {
    out += in.substr(start, p - start + length);
    return p - start + length;
  }
  out += tag;
  out += '\x80';
  // `p` and `end` count input bytes only, since the output grows differently: 30 03 02 01 05
  // becomes 30 80 02 01 05 00 00, yet 5 is returned.
  size_t end = p + length;
  while (p < end) p += rewriteIndefinite(in, p, out);
  // The explicit size is needed: built from the literal alone, the string would end at the first
  // zero and be empty.
  out += std::string("\0\0", 2);
  return end - start;
}

}  // namespace

// Converts the one value at the start of `der`; bytes after it do not reach the result.
std::string toIndefinite(const std::string& der) {
  std::string out;
  rewriteIndefinite(der, 0, out);
  return out;
}

namespace {

// The folders this test program made, removed when it ends: a suite run
// leaves no workspaces behind in the system's temporary folder.
std::vector<std::string>& foldersMade() {
  static std::vector<std::string> folders;
  // Registers the clean-up once, on the first call. The vector is constructed before the handler
  // is registered, so at exit the handler runs before the vector is destroyed.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      for (const std::string& folder : foldersMade()) std::filesystem::remove_all(folder, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folders;
}

}  // namespace

std::string freshFolder(const std::string& name) {
  std::string folder = ::testing::TempDir() + "qvdecode_" + std::to_string(::getpid()) + "_" + name;
  // Asking for the same name again in one process empties the earlier folder.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  foldersMade().push_back(folder);
  return folder;
}

std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  // Directory iteration has no set order; sorting lets tests compare lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qv::codec::fixtures
