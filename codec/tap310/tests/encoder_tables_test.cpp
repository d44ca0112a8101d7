// The encoder tables of release 3.10 beside those of 3.12, both driving the
// fillers compiled against the 3.10 module: a table of release x case shows
// what the 3.10 tables change.
#include "codec/tap312/encoder_tables.hpp"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <optional>
#include <string>

#include "codec/core/encode_run.hpp"

namespace qv::codec {
namespace {

// The DER of a decoded TAP document under the tables of one release;
// nullopt when the encoder refuses it.
std::optional<std::string> encodeWith(const enc::EncoderTables& tables, const std::string& xml) {
  enc::useEncoderTables(&tables);
  RunState rs;
  rs.gDocType = TAP_FILE;
  TiXmlDocument doc;
  doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  std::string der;
  try {
    auto encoder = makeReleaseEncoder(rs);
    testing::internal::CaptureStdout();
    try {
      fillDocument(rs, *encoder, doc, TAP_FILE);
      encoder->encode([&](const void* bytes, size_t count) {
        der.append(static_cast<const char*>(bytes), count);
        return true;
      });
    } catch (...) {
      testing::internal::GetCapturedStdout();
      throw;
    }
    testing::internal::GetCapturedStdout();
  } catch (const EncodeError&) {
    enc::useEncoderTables(nullptr);
    return std::nullopt;
  }
  enc::useEncoderTables(nullptr);
  return der;
}

// A batch of one MOC with its equipment and one charge detail.
std::string batch(const std::string& equipment, const std::string& chargedItem,
                  const std::string& chargeType) {
  return "<DataInterChange><transferBatch><callEventDetails><mobileOriginatedCall>"
         "<equipmentInformation>" +
         equipment +
         "</equipmentInformation>"
         "<basicServiceUsedList><BasicServiceUsed><chargeInformationList><ChargeInformation>"
         "<chargedItem>" +
         chargedItem +
         "</chargedItem><chargeDetailList><ChargeDetail>"
         "<chargeType>" +
         chargeType +
         "</chargeType><charge>10</charge>"
         "</ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList>"
         "</BasicServiceUsed></basicServiceUsedList>"
         "</mobileOriginatedCall></callEventDetails></transferBatch></DataInterChange>";
}

const std::string kImei = "<imeiOrEsn><imei>35123456789012</imei></imeiOrEsn>";

TEST(Tap310EncoderTables, EachReleasesTablesOnTheSameDocument) {
  struct Case {
    const char* label;
    std::string xml;
    // What each release's tables write: nullopt refused; else the DER of
    // this document (empty: the case's own document as it stands).
    std::optional<std::string> as312, as310;
  };
  const std::string plain = batch(kImei, "D", "00");
  const Case cases[] = {
      {"a plain call", plain, "", ""},
      // The widths of the texts the encoder keeps aside are the same in every release.
      {"a charge type of four digits", batch(kImei, "D", "0012"), std::nullopt, std::nullopt},
      {"a charged item of thirteen characters", batch(kImei, "DDDDDDDDDDDDD", "00"), std::nullopt,
       std::nullopt},
      // A CHOICE whose alternative was renamed or deleted would vanish.
      {"an equipment naming no alternative",
       batch("<imeiOrEsn><imsi>1</imsi></imeiOrEsn>", "D", "00"), std::nullopt, std::nullopt},
      {"an empty equipment", batch("<imeiOrEsn/>", "D", "00"), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::pair<const enc::EncoderTables*, const std::optional<std::string>*> releases[] = {
        {&enc::tap312::encoderTables(), &c.as312}, {&enc::releaseEncoderTables(), &c.as310}};
    for (const auto& [tables, expected] : releases) {
      SCOPED_TRACE(tables == &enc::releaseEncoderTables() ? "3.10" : "3.12");
      const std::optional<std::string> der = encodeWith(*tables, c.xml);
      ASSERT_EQ(der.has_value(), expected->has_value());
      if (!der) continue;
      EXPECT_FALSE(der->empty());
      if (!(*expected)->empty()) {
        EXPECT_EQ(*der, encodeWith(*tables, **expected));
      }
    }
  }
}

}  // namespace
}  // namespace qv::codec
