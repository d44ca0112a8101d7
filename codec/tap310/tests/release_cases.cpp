// Release 3.10's cases of the tests every TAP release tool passes on whole
// files (codec/testkit/release_suites.hpp): 3.10 is the form the older
// releases' files are written as changes of.
#include "codec/testkit/release_edits.hpp"
#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

const ReleaseForm& releaseForm() {
  static const ReleaseForm kForm = [] {
    ReleaseForm f;
    return f.returned({{"00009", f.mocOf(100)},
                       {"00009", f.vasEventOf(150)},
                       {"00010", f.locationServiceOf(50)}});
  }();
  return kForm;
}

namespace {

const GeneratedFile kGenerated[] = {{
    "310",
    {},
    "310",
    10,
    {"cedCount=\"40\"", "mocCount=\"16\"", "mtcCount=\"8\"", "sseCount=\"2\"", "vasCount=\"2\"",
     "scuCount=\"2\"", "gprsCount=\"6\"", "contCount=\"2\"", "locsCount=\"2\"", "msessCount=\"0\"",
     "msgCount=\"0\""},
    {"MOC", "MTC", "SSE", "VAS", "SCU", "GPRS", "CONT", "LOCS"},
    // The header's value-added service definitions are decoded.
    {"<VasInformation>", "<vasShortDesc cond=\"M\">VAS1</vasShortDesc>"},
    {},
    {},
    {{"callEventDetailsCount", "7"},
     {"totalTaxValue", "5"},
     {"totalCharge", "1"},
     {"totalDiscountValue", "3"}},
}};
INSTANTIATE_TEST_SUITE_P(Tap310, GeneratedFileTest, testing::ValuesIn(kGenerated),
                         caseName<GeneratedFile>);
INSTANTIATE_TEST_SUITE_P(Tap310, RichBatchTest, testing::ValuesIn(kGenerated),
                         caseName<GeneratedFile>);

// The list's summary: eight kinds, in the order of the release's list, with
// their totals over the three split files.
const LargeFile kLarge[] = {
    {"2500",
     "",
     2500,
     {"-D"},
     {{1, 1000}, {1001, 2000}, {2001, 2500}},
     "500",
     {{"MOC", 1000},
      {"MTC", 500},
      {"SSE", 125},
      {"SCU", 125},
      {"GPRS", 375},
      {"LOCS", 125},
      {"CONT", 125},
      {"VAS", 125}}},
};
INSTANTIATE_TEST_SUITE_P(Tap310, LargeFileTest, testing::ValuesIn(kLarge), caseName<LargeFile>);

const ReleaseFiles kFiles[] = {{
    "310",
    "tap_3_10_sample.ber",
    "CDSMPL1SMPL200001",
    "TAP",
    "<releaseVersionNumber cond=\"M\">10</releaseVersionNumber>",
    300,
    5,
    // The severe returns' call events are in the encoded file.
    {"<mobileOriginatedCall", "<valueAddedService", "<locationService"},
    {"Total Severe Value = 300\n"},
    {{"00009", 100}, {"00009", 150}, {"00010", 50}},
    4,
    "generated2500_ERR.xml",
}};
INSTANTIATE_TEST_SUITE_P(Tap310, ReleaseFilesTest, testing::ValuesIn(kFiles),
                         caseName<ReleaseFiles>);

// A CHOICE element whose alternative was renamed is refused, naming it, as
// is an IP address that names none after the recording entity's earlier
// alternative: the CHOICE would be written without it. The texts the encoder keeps aside while it
// fills (charged item, currency, UTC offset code) have the widths every release documents: a longer
// one is refused, naming its element, as every other tool does. A value the 3.10 module cannot hold
// is refused, naming its element: no BER file is written and the run ends with 71. The first and
// third rows are those every release tool takes alike (codec/testkit/release_edits.hpp).
const DecodedFileEdit kEdits[] = {
    equipmentNamingNoAlternative(),
    {"IP address after a known alternative",
     false,
     0,
     {},
     ".xml",
     {{"(<mscId\\b[^>]*>[^<]*</mscId>)",
       "$01<gsnaddress><iPTextV5Address>1.2.3.4</iPTextV5Address></gsnaddress>"}},
     71,
     {"gsnaddress/iPTextV5Address: the type GsnAddress has no component of this name"},
     std::nullopt,
     ""},
    recordingEntityNamingNoAlternative(),
    {"charged item of 20",
     true,
     10,
     {},
     "_ced_split_1.xml",
     {{"(<chargedItem\\b[^>]*>)[^<]*", "$01DDDDDDDDDDDDDDDDDDDD"}},
     71,
     {"is longer than its", "chargedItem"},
     std::nullopt,
     ""},
    {"currency of 25",
     true,
     10,
     {},
     "_ced_split_1.xml",
     {{"(<advisedChargeCurrency\\b[^>]*>)[^<]*", "$01EURO-AND-MORE-THAN-TWELVE"}},
     71,
     {"is longer than its", "advisedChargeCurrency"},
     std::nullopt,
     ""},
    {"UTC offset code of 13",
     true,
     10,
     {},
     "_ced_split_1.xml",
     {{"(<utcTimeOffsetCode\\b[^>]*>)[^<]*", "$011234567890123"}},
     71,
     {"is longer than its", "utcTimeOffsetCode"},
     std::nullopt,
     ""},
    {"UTC offset code of exactly its width",
     true,
     10,
     {},
     "_ced_split_1.xml",
     {{"(<utcTimeOffsetCode\\b[^>]*>)[^<]*", "$01123456789012"}},
     0,
     {},
     std::nullopt,
     ">123456789012<"},
    {"an event kind of release 3.12",
     false,
     0,
     {},
     "_ced_split_1.xml",
     {{"</callEventDetails>",
       "<mobileSession><rapFileSequenceNumber>1</rapFileSequenceNumber></mobileSession>"
       "</callEventDetails>"}},
     71,
     {"not encoded: element ", "mobileSession"},
     std::nullopt,
     ""},
    {"a 3.12 component",
     false,
     0,
     {},
     "_ced_split_1.xml",
     {{"<equipmentInformation\\b",
       "<equipmentIdentifier><imei>1</imei></equipmentIdentifier><equipmentInformation"}},
     71,
     {"not encoded: element ", "equipmentIdentifier"},
     std::nullopt,
     ""},
    {"a number that is none",
     false,
     0,
     {},
     ".xml",
     {{"(<networkType\\b[^>]*>)[^<]*", "$01one"}},
     71,
     {"not encoded: element ", "networkType"},
     std::nullopt,
     ""},
};
INSTANTIATE_TEST_SUITE_P(Tap310, DecodedFileEditTest, testing::ValuesIn(kEdits),
                         caseName<DecodedFileEdit>);

// Besides the flags the validation left on the blocks, each holds the new one.
const RebuiltDetails kRebuilt[] = {{
    "every_block",
    300,
    5,
    {{".xml", {"<vasCode\\b", "<vasCode fe20=\"Y\""}},
     {".xml", {"(<notification\\b[^>]*>\\s*<sender\\b)", "$01 fe20=\"Y\""}},
     {".xml",
      {"(<networkInfo\\b[^>]*>\\s*<utcTimeOffsetInfo\\b[^>]*>\\s*<UtcTimeOffsetInfo\\b[^>]*>\\s*"
       "<utcTimeOffsetCode\\b)",
       "$01 fe20=\"Y\""}}},
    {{"vASInformationError", "transferBatch@1 vasInfo@2#1 VasInformation@3 vasCode@4 : 20"},
     {"notificationError", "transferBatch@1 notification@2 sender@3 : 20"},
     {"networkInfoError",
      "transferBatch@1 networkInfo@2 utcTimeOffsetInfo@3 UtcTimeOffsetInfo@4 "
      "utcTimeOffsetCode@5 : 20"}},
    false,
}};
INSTANTIATE_TEST_SUITE_P(Tap310, RebuiltDetailsTest, testing::ValuesIn(kRebuilt),
                         caseName<RebuiltDetails>);

std::string flaggedReturnXer() {
  const ReleaseForm& f = releaseForm();
  return f.networkErrorReturn(f.utcOffsetNetwork(), {f.mocOf(100), f.gprsLocatedOf(50)}, 150, 3);
}

// One per rule of the release's RAP error paths: an item reported with its
// own path item, a CHOICE reported without one, a list's members below the
// list's item, a list whose own flags make no detail, a list whose own flags
// do, and every code of a basic service's service code.
// clang-format off
const FlaggedElement kFlaggedElements[] = {
  {"the IMSI below a chargeable subscriber", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<imsi\\b)", "se71", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicCallInformation@4 simChargeableSubscriber@5 imsi@6 : 71"},
  {"a basic service's code", true, "(<teleServiceCode\\b)", "se72", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 teleServiceCode@7 : 72"},
  {"the second code of a basic service", true, "(<bearerServiceCode\\b)", "se73", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 bearerServiceCode@7 : 73"},
  {"a charge detail's charge", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<charge\\b)", "se74", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 chargeInformationList@6 ChargeInformation@7 chargeDetailList@8 ChargeDetail@9 charge@10 : 74"},
  {"the list of basic services used", true, "(<basicServiceUsedList\\b)", "se75", "severeReturn", nullptr},
  {"the GPRS call's IMSI", true, "(<gprsCall\\b[\\s\\S]*?<imsi\\b)", "se76", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 gprsChargeableSubscriber@5 simChargeableSubscriber@6 imsi@7 : 76"},
  {"the list of recording entities", true, "(<recEntity\\b)", "se77", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsLocationInformation@4 gprsNetworkLocation@5 recEntity@6 : 77"},
  {"a recording entity code", true, "(<RecEntityCode\\b)", "se78", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsLocationInformation@4 gprsNetworkLocation@5 recEntity@6 RecEntityCode@7 : 78"},
  {"a UTC offset code", false, "(<UtcTimeOffsetInfo\\b[^>]*>\\s*<utcTimeOffsetCode\\b)", "fe79", "networkInfoError",
   "transferBatch@1 networkInfo@2 utcTimeOffsetInfo@3 UtcTimeOffsetInfo@4 utcTimeOffsetCode@5 : 79"},
};
// clang-format on

const FlaggedReturn kFlagged[] = {{
    "one_per_rule",
    flaggedReturnXer(),
    "<teleServiceCode\\b[^>]*>[^<]*</teleServiceCode>",
    {std::begin(kFlaggedElements), std::end(kFlaggedElements)},
    false,
}};
INSTANTIATE_TEST_SUITE_P(Tap310, FlaggedReturnTest, testing::ValuesIn(kFlagged),
                         caseName<FlaggedReturn>);

// A file of one call event, a supplementary service with an empty list of
// basic service codes, which the module allows.
const std::string kEmptyCodeList =
    el("DataInterChange",
       el("transferBatch",
          el("callEventDetails",
             el("supplServiceEvent", el("supplServiceUsed", el("basicServiceCodeList", ""))))));

// A return file whose later severe returns hold details of five items, with
// flags on a basic service's code, a recording entity code of a later
// return's GPRS call and a UTC offset code of the returned network block.
const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> kFlags = {
    {"_ced_split_1.xml", {"(<teleServiceCode\\b)", "$01 se72=\"Y\""}},
    {"_ced_split_1.xml", {"(<RecEntityCode\\b)", "$01 se78=\"Y\""}},
    {".xml", {"(<UtcTimeOffsetInfo\\b[^>]*>\\s*<utcTimeOffsetCode\\b)", "$01 fe79=\"Y\""}},
};

const OracleRoundTrip kRoundTrips[] = {
    {.label = "empty list of basic service codes", .oracleSet = "tap310", .xer = kEmptyCodeList},
    {.label = "return with held contexts and flags",
     .oracleSet = "tap310",
     .xer = withHeldContexts(flaggedReturnXer()),
     .returnFile = true,
     .edits = kFlags,
     .addedDetails = 3},
};
INSTANTIATE_TEST_SUITE_P(Tap310, OracleRoundTripTest, testing::ValuesIn(kRoundTrips),
                         caseName<OracleRoundTrip>);

}  // namespace
}  // namespace qv::codec::testkit
