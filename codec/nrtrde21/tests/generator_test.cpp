// The generated NRTRDE files that the tests and the benchmarks use: every
// event kind and item of the module, the same DER whether the generator
// writes it or the module set's converter makes it from the generator's XER.
#include <gtest/gtest.h>

#include "codec/nrtrde21/tests/nrtrde_files.hpp"
#include "platform/process.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

// Two generator runs with the same event count are compared. The first writes BER straight to
// file.ber; the second, inside generatedXer, writes XER that the converter then encodes. A byte
// comparison is fair because DER allows one encoding per value, so a difference means the two
// generator outputs do not describe the same file.
TEST(Generator, WritesTheConvertersDerOfItsXer) {
  qv::testfiles::TempDir dir("qvnrt_gen");
  ASSERT_EQ(qv::spawnWait({QV_RELEASE_GENERATOR, "16", dir / "file.ber"}, dir / "log"), 0);
  const std::string fromXer = convert(generatedXer(16), "-ixer -oder");
  // convert answers an empty string on failure, so this stops the test before a refused input is
  // reported as a difference in bytes.
  ASSERT_FALSE(fromXer.empty());
  EXPECT_EQ(readFile(dir / "file.ber"), fromXer);
}

TEST(Generator, CoversEveryEventKindAndItem) {
  // The XER goes to DER and back, so the names searched below are those the converter writes after
  // decoding, not the generator's own text.
  const std::string xer = convert(convert(generatedXer(8), "-ixer -oder"), "-iber -oxer");
  for (const char* kind : {"<moc>", "<mtc>", "<gprs>"})
    EXPECT_NE(xer.find(kind), std::string::npos) << kind;
  // The search includes both angle brackets, so callEventsCount or msisdn cannot match as part of
  // a longer name, and an item written as an empty element would not count as found.
  for (const char* item : {"imsi",
                           "imei",
                           "callEventStartTimeStamp",
                           "utcTimeOffset",
                           "callEventDuration",
                           "causeForTermination",
                           "teleServiceCode",
                           "bearerServiceCode",
                           "supplementaryServiceCode",
                           "dialledDigits",
                           "connectedNumber",
                           "thirdPartyNumber",
                           "recEntityId",
                           "callReference",
                           "chargeAmount",
                           "callingNumber",
                           "accessPointNameNI",
                           "accessPointNameOI",
                           "dataVolumeIncoming",
                           "dataVolumeOutgoing",
                           "sgsnAddress",
                           "ggsnAddress",
                           "chargingId",
                           "servingNetwork",
                           "msisdn",
                           "locationArea",
                           "cellId",
                           "callEventsCount"})
    EXPECT_NE(xer.find(std::string("<") + item + ">"), std::string::npos) << item;
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
