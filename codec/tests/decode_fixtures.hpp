#pragma once
// Fixtures of the decode-run tests, made at test time: TAP 3.12 XER written
// here and turned into DER by the converter built from the same tables.
#include <string>
#include <vector>

#include "codec/testkit/xer.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::fixtures {

// "41 42 43": the XER form of an octet string.
using testkit::hex;
// The XER of call event `i` (a mix of MOC, MTC and GPRS events, some with
// values of more than 16 octets).
std::string eventXer(int i);
// A transfer batch with `events` call events (`withList` false: no
// "callEventDetails" at all).
std::string transferBatchXer(int events, bool withList = true);
std::string notificationXer();
std::string rapAcknowledgementXer();
// XER to DER through the converter; empty on failure.
std::string xerToDer(const std::string& xer, const char* pdu = "DataInterChange");
// The same value with every constructed length made indefinite.
std::string toIndefinite(const std::string& der);

using qv::testfiles::readFile;
using qv::testfiles::writeFile;
// A fresh, empty folder under the test's temporary folder.
std::string freshFolder(const std::string& name);
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace qv::codec::fixtures
