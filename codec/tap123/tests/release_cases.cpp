// Releases 3.01, 3.02 and 3.03's cases of the tests every TAP release tool
// passes on whole files (codec/testkit/release_suites.hpp), and their files'
// XER as the changes of the 3.04/3.09 form (codec/testkit/older_release_forms.hpp):
// the items these modules lack or hold otherwise, the subscribers of the
// returned events, the notification's one note as text and no file type
// indicator.
#include "codec/testkit/older_release_forms.hpp"
#include "codec/testkit/release_edits.hpp"
#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

ReleaseForm form() {
  ReleaseForm f = form304And309();
  f.year("2002")
      // The operator's notes are one text; a call reference is an INTEGER
      // in the 3.01 module (the tool's converter); a charge has a call type
      // and subtype instead of a call type group.
      .part("notes", text("operatorSpecInformation", "note"))
      .part("callReference", num("callReference", 1))
      .part("callTypeGroup", text("callType", "1") + text("callTypeSubtype", "0"))
      .part("chargeCallType", num("callType", 1))
      // The subscribers: a MIN alone, and the GPRS call's IMSI and PDP items
      // in one record.
      .without("mdn")
      .unnest("minChargeableSubscriber", "min", "min")
      .part("gprsSubscriber",
            el("chargeableSubscriber", f.imsi() + el("msisdn", "49 17 12 34 56 7F") +
                                           num("pdpType", 1) + text("pdpAddress", "10.1.1.7")))
      .part("returnedVasSubscriber",
            el("chargeableSubscriber", el("simChargeableSubscriber", f.imsi())))
      .part("returnedGprsSubscriber", el("chargeableSubscriber", f.imsi() + num("pdpType", 1)))
      // One HSCSD parameter modification, a CAMEL destination of its own and
      // a GSM quality of service without a choice.
      .unnest("hSCSDParameterModificationList", "HSCSDParameterModification",
              "hSCSDParameterModification")
      .unnest("threeGcamelDestination", "camelDestination", "camelDestination")
      .unnest("qosRequested", "gsmQoSRequested", "qosRequested")
      .unnest("qosUsed", "gsmQoSUsed", "qosUsed")
      // One access point name, and no PDP context stamp, UMTS usage or CAMEL
      // service of a GPRS call.
      .rename("accessPointNameNI", "accessPointName")
      .without("accessPointNameOI")
      .without("pDPContextStartTimestamp")
      .part("umtsUsage", "")
      .part("gprsCamel", "")
      // No serving network, content transaction or refunds and advised charges
      // in the audit.
      .without("servingNetwork")
      .part("contentTransaction", "")
      .without("totalChargeRefund")
      .without("totalTaxRefund")
      .without("totalDiscountRefund")
      .without("totalAdvisedChargeValueList")
      .part("notificationNotes", text("operatorSpecInformation", "a note"));
  return f.returned(
      {{"00009", f.mocOf(100)}, {"00009", f.vasEventOf(150)}, {"00010", f.gprsOf(75)}});
}

}  // namespace

const ReleaseForm& releaseForm() {
  static const ReleaseForm kForm = form();
  return kForm;
}

namespace {

// Of 40 events: 18 MOC, 10 MTC, 6 GPRS and 2 of each other kind; no content
// transaction. The items this module names otherwise are converted; the
// exchange rates are mandatory but in release 3.
GeneratedFile release(const char* version, long number) {
  return {
      version,
      {std::to_string(number)},
      version,
      number,
      {"cedCount=\"40\"", "mocCount=\"18\"", "mtcCount=\"10\"", "sseCount=\"2\"", "vasCount=\"2\"",
       "scuCount=\"2\"", "gprsCount=\"6\"", "contCount=\"0\"", "feCount=\"0\"", "seCount=\"2\""},
      {"MOC", "MTC", "SSE", "VAS", "SCU", "GPRS"},
      {number == 3 ? "<currencyConversion repeat=\"Y\" count=\"1\">"
                   : "<currencyConversion cond=\"M\" repeat=\"Y\" count=\"1\">",
       "<ExchangeRateDefinition cond=\"M\">", "<vasShortDesc cond=\"M\">VAS1</vasShortDesc>"},
      {},
      {">internet</accessPointName>", ">1</callType>", ">0</callTypeSubtype>",
       ">10.1.15.7</pdpAddress>", "<qosUsed ced=\"16\" cond=\"M\" "},
      {{"callEventDetailsCount", "7"},
       {"totalTaxValue", "5"},
       {"totalDiscountValue", "3"},
       {"totalCharge", "1"}}};
}

const GeneratedFile kGenerated[] = {release("301", 1), release("302", 2), release("303", 3)};
INSTANTIATE_TEST_SUITE_P(Tap123, GeneratedFileTest, testing::ValuesIn(kGenerated),
                         caseName<GeneratedFile>);
// The rich batch is written by the tool's converter, of the 3.01 module: a
// file of release 3.01 (3.02 and 3.03 hold a list of HSCSD parameter
// modifications and octet strings for a call reference and a charging id).
INSTANTIATE_TEST_SUITE_P(Tap123, RichBatchTest, testing::Values(kGenerated[0]),
                         caseName<GeneratedFile>);

// 2,500 events of release 3.02 decoded without validation output: three
// split files numbered on from each other, and the six summary children of
// the releases (no content transaction) with the totals of all three:
// 1,125 MOC, 625 MTC, 375 GPRS and 125 of each other kind.
const LargeFile kLarge[] = {
    {"2500",
     "",
     2500,
     {"-D", "-MV"},
     {{1, 1000}, {1001, 2000}, {2001, 2500}},
     "500",
     {{"MOC", 1125}, {"MTC", 625}, {"SSE", 125}, {"SCU", 125}, {"GPRS", 375}, {"VAS", 125}}},
};
INSTANTIATE_TEST_SUITE_P(Tap123, LargeFileTest, testing::ValuesIn(kLarge), caseName<LargeFile>);

const ReleaseFiles kFiles[] = {{
    "302",
    "rap_ack.ber",
    "RCSMPL1SMPL200001",
    "RAP",
    "<acknowledgement",
    325,
    5,
    {"<mobileOriginatedCall", "<valueAddedService", "<gprsCall", "<vASInformationError",
     "<auditControlInfoError", "<missingReturn"},
    {"Return Detail Count = 5\n", "Total Severe Value = 325\n"},
    // The call events of the two severe returns are decoded once each
    // (FROMVERSION "123"), so the recalculated value holds each charge once.
    {{"00009", 100}, {"00010", 150}},
    5,
    "generated2500_ERR.xml",
}};
INSTANTIATE_TEST_SUITE_P(Tap123, ReleaseFilesTest, testing::ValuesIn(kFiles),
                         caseName<ReleaseFiles>);

// A CHOICE element whose alternative was renamed is refused, naming it (the
// subscriber would vanish from the file written); and the edits every
// release tool takes alike (codec/testkit/release_edits.hpp), of release 3.02.
const std::vector<DecodedFileEdit> kEdits =
    withEdits({{"subscriber",
                false,
                0,
                {"2"},
                "_ced_split_1.xml",
                {{"<simChargeableSubscriber\\b", "<otherSubscriber"},
                 {"</simChargeableSubscriber>", "</otherSubscriber>"}},
                71,
                {"chargeableSubscriber/otherSubscriber: the type ChargeableSubscriber has no "
                 "component of this name"},
                std::nullopt,
                ""},
               equipmentNamingNoAlternative({"2"})},
              copiedTextWidths({"2"}));
INSTANTIATE_TEST_SUITE_P(Tap123, DecodedFileEditTest, testing::ValuesIn(kEdits),
                         caseName<DecodedFileEdit>);

// The paths and tags each block gives the flags of its TAP content.
const RebuiltDetails kRebuilt[] = {{
    "four_blocks",
    325,
    5,
    {{".xml", {"<vasCode\\b", "<vasCode fe98=\"Y\""}},
     {".xml", {"(<auditControlInfo\\b[^>]*>\\s*<callEventDetailsCount\\b)", "$01 se97=\"Y\""}},
     // The returned call events stand in the split file until the encode merges them.
     {"_ced_split_1.xml", {"<pdpType\\b", "<pdpType se96=\"Y\""}},
     {"_ced_split_1.xml", {"<callEventStartTimeStamp\\b", "<callEventStartTimeStamp se95=\"Y\""}}},
    {{"vASInformationError",
      "transferBatch=1@1 vasInfo=7@2#1 VasDefinition=238@3 vasCode=237@4 : 98"},
     {"auditControlInfoError",
      "transferBatch=1@1 auditControlInfo=15@2 callEventDetailsCount=43@3 : 97"},
     // The time stamp takes the date-time group's tag, not its own; the
     // chargeable subscriber of a GPRS call is a record with an item of its own.
     {"severeReturn",
      "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 "
      "basicCallInformation=147@4 callEventStartTimeStamp=83@5 : 95"},
     {"severeReturn",
      "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 "
      "gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 pdpType=168@6 : 96"}},
    true,
}};
INSTANTIATE_TEST_SUITE_P(Tap123, RebuiltDetailsTest, testing::ValuesIn(kRebuilt),
                         caseName<RebuiltDetails>);

// A GPRS call whose usage gives the quality of service requested and used.
std::string gprsQualityOfService() {
  return el("gprsCall", el("gprsServiceUsed",
                           el("gprsServiceUsageList",
                              el("GprsServiceUsage",
                                 el("qosRequested", num("delay", 1)) +
                                     el("qosUsed", num("delay", 2) + num("meanThroughput", 3))))));
}

std::string flaggedReturnXer() {
  const ReleaseForm& f = releaseForm();
  return f.networkErrorReturn(
      f.utcOffsetNetwork(),
      {f.mocOf(100), f.supplServiceEventOf(20), f.gprsLocatedOf(50), gprsQualityOfService()}, 170,
      5);
}

// One per rule of these releases' RAP error paths: an item reported with
// its own path item, a choice reported on its holder's path, a list's
// members below the list's item, a list whose own flags make no detail, the
// service codes below their holder with no item of a list, every code of a
// basic service, and the GPRS call's subscriber and qualities of service,
// records with an item of their own. Each path item is "name=tag@level".
// clang-format off
const FlaggedElement kFlaggedElements[] = {
  {"the IMSI below a chargeable subscriber", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<imsi\\b)", "se71", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicCallInformation=147@4 simChargeableSubscriber=199@5 imsi=129@6 : 71"},
  {"a basic service's code", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b)", "se72", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicServiceUsedList=38@4 BasicServiceUsed=39@5 basicService=36@6 teleServiceCode=218@7 : 72"},
  {"the second code of a basic service", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<bearerServiceCode\\b)", "se73", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicServiceUsedList=38@4 BasicServiceUsed=39@5 basicService=36@6 bearerServiceCode=40@7 : 73"},
  {"a basic service's service code", true, "(<serviceCode\\b)", "se74", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicServiceUsedList=38@4 BasicServiceUsed=39@5 basicService=36@6 : 74"},
  {"the list of basic services used", true, "(<basicServiceUsedList\\b)", "se75", "severeReturn", nullptr},
  {"a supplementary service's basic service code", true, "(<basicServiceCodeList\\b[^>]*>\\s*<teleServiceCode\\b)", "se76", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 supplServiceEvent=11@3#0 supplServiceUsed=206@4 teleServiceCode=218@5 : 76"},
  {"a supplementary service's list of basic service codes", true, "(<basicServiceCodeList\\b)", "se77", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 supplServiceEvent=11@3#0 supplServiceUsed=206@4 : 77"},
  {"the GPRS call's PDP type", true, "(<pdpType\\b)", "se78", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 pdpType=168@6 : 78"},
  {"the GPRS call's IMSI", true, "(<gprsCall\\b[\\s\\S]*?<imsi\\b)", "se79", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 imsi=129@6 : 79"},
  {"the GPRS call's chargeable subscriber", true, "(<gprsBasicCallInformation\\b[^>]*>\\s*<chargeableSubscriber\\b)", "se80", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 : 80"},
  {"the list of recording entities", true, "(<recEntity\\b)", "se81", "severeReturn", nullptr},
  {"a recording entity code", true, "(<RecEntityCode\\b)", "se82", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsLocationInformation=117@4 gprsNetworkLocation=118@5 recEntity=185@6 RecEntityCode=184@7 : 82"},
  {"a UTC offset code", false, "(<UtcTimeOffsetDefinition\\b[^>]*>\\s*<utcTimeOffsetCode\\b)", "fe83", "networkInfoError",
   "transferBatch=1@1 networkInfo=6@2 utcTimeOffsetInfo=234@3 UtcTimeOffsetDefinition=233@4 utcTimeOffsetCode=232@5 : 83"},
  // The table gives both qualities of service the tag of their record's type.
  {"a GPRS usage's quality of service requested", true, "(<qosRequested\\b)", "se84", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsServiceUsed=121@4 gprsServiceUsageList=120@5 GprsServiceUsage=119@6 qosRequested=172@7 : 84"},
  {"the delay of the quality of service used", true, "(<qosUsed\\b[^>]*>\\s*<delay\\b)", "se85", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsServiceUsed=121@4 gprsServiceUsageList=120@5 GprsServiceUsage=119@6 qosUsed=172@7 delay=171@8 : 85"},
};
// clang-format on

const FlaggedReturn kFlagged[] = {{
    "one_per_rule",
    flaggedReturnXer(),
    "<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b[^>]*>[^<]*</teleServiceCode>",
    {std::begin(kFlaggedElements), std::end(kFlaggedElements)},
    true,
}};
INSTANTIATE_TEST_SUITE_P(Tap123, FlaggedReturnTest, testing::ValuesIn(kFlagged),
                         caseName<FlaggedReturn>);

// Files of one call event each, of what the module allows empty: a
// supplementary service's list of basic service codes, the qualities of
// service of a GPRS call's usage. The files of 3.02 and 3.03 name their
// release in the header.
std::string oneEvent(const std::string& event, long release) {
  const std::string header =
      release == 1 ? "" : el("batchControlInfo", num("releaseVersionNumber", release));
  return el("DataInterChange", el("transferBatch", header + el("callEventDetails", event)));
}
std::string emptyCodeList(long release) {
  return oneEvent(el("supplServiceEvent", el("supplServiceUsed", el("basicServiceCodeList", ""))),
                  release);
}
std::string emptyQualities(long release) {
  return oneEvent(
      el("gprsCall", el("gprsServiceUsed",
                        el("gprsServiceUsageList",
                           el("GprsServiceUsage", el("qosRequested", "") + el("qosUsed", ""))))),
      release);
}

// A return file whose later severe returns hold details of five items, with
// flags on a service code and a member of a supplementary service's code
// list (reported on their holder's path) and on the quality of service of a
// GPRS usage and an item of it.
const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> kFlags = {
    {"_ced_split_1.xml", {"(<serviceCode\\b)", "$01 se74=\"Y\""}},
    {"_ced_split_1.xml",
     {"(<basicServiceCodeList\\b[^>]*>\\s*<teleServiceCode\\b)", "$01 se76=\"Y\""}},
    {"_ced_split_1.xml", {"(<qosRequested\\b)", "$01 se84=\"Y\""}},
    {"_ced_split_1.xml", {"(<qosUsed\\b[^>]*>\\s*<delay\\b)", "$01 se85=\"Y\""}},
};

const OracleRoundTrip kRoundTrips[] = {
    {.label = "3.01 empty list of basic service codes",
     .oracleSet = "tap123",
     .xer = emptyCodeList(1)},
    {.label = "3.02 empty list of basic service codes",
     .oracleSet = "tap302",
     .xer = emptyCodeList(2),
     .fromVersion = "302"},
    {.label = "3.03 empty list of basic service codes",
     .oracleSet = "tap303",
     .xer = emptyCodeList(3),
     .fromVersion = "303"},
    {.label = "3.01 empty qualities of service", .oracleSet = "tap123", .xer = emptyQualities(1)},
    {.label = "3.02 empty qualities of service",
     .oracleSet = "tap302",
     .xer = emptyQualities(2),
     .fromVersion = "302"},
    {.label = "3.03 empty qualities of service",
     .oracleSet = "tap303",
     .xer = emptyQualities(3),
     .fromVersion = "303"},
    {.label = "return with held contexts and flags",
     .oracleSet = "tap123",
     .xer = withHeldContexts(flaggedReturnXer()),
     .returnFile = true,
     .edits = kFlags,
     .addedDetails = 4},
};
INSTANTIATE_TEST_SUITE_P(Tap123, OracleRoundTripTest, testing::ValuesIn(kRoundTrips),
                         caseName<OracleRoundTrip>);

}  // namespace
}  // namespace qv::codec::testkit
