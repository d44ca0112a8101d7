// Releases 3.04 and 3.09's cases of the tests every TAP release tool passes
// on whole files (codec/testkit/release_suites.hpp). Their files' XER is the
// kit's 3.04/3.09 form (codec/testkit/older_release_forms.hpp), which the
// 3.01-3.03 form starts from.
#include "codec/testkit/older_release_forms.hpp"
#include "codec/testkit/release_edits.hpp"
#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

const ReleaseForm& releaseForm() {
  static const ReleaseForm kForm = [] {
    ReleaseForm f = form304And309();
    return f.returned({{"00009", f.mocOf(100)},
                       {"00009", f.vasEventOf(150)},
                       {"00010", f.gprsOf(50)},
                       {"00011", f.contentOf(25)}});
  }();
  return kForm;
}

namespace {

// Of 40 events: 18 MOC, 8 MTC, 6 GPRS and 2 of each other kind; no location service.
GeneratedFile release(const char* version, long number) {
  return {version,
          {std::to_string(number)},
          version,
          number,
          {"cedCount=\"40\"", "mocCount=\"18\"", "mtcCount=\"8\"", "sseCount=\"2\"",
           "vasCount=\"2\"", "scuCount=\"2\"", "gprsCount=\"6\"", "contCount=\"2\"",
           "locsCount=\"0\"", "msessCount=\"0\"", "msgCount=\"0\""},
          {"MOC", "MTC", "SSE", "VAS", "SCU", "GPRS", "CONT"},
          // The release's own names: the exchange rates, the VAS definitions;
          // the summary children of the list: CONT and VAS, but no LOCS.
          {"<currencyConversion repeat=\"Y\" count=\"1\">",
           "<vasShortDesc cond=\"M\">VAS1</vasShortDesc>", "callType=\"CONT\"", "callType=\"VAS\""},
          {"callType=\"LOCS\""},
          // A content transaction's order stamp and its one content service used.
          {"<orderPlacementTimeStamp ced=\"19\"", "<contentServiceUsed ced=\"19\" cond=\"M\""},
          {{"callEventDetailsCount", "7"}, {"totalTaxValue", "5"}, {"totalCharge", "1"}}};
}

const GeneratedFile kGenerated[] = {release("309", 9), release("304", 4)};
INSTANTIATE_TEST_SUITE_P(Tap49, GeneratedFileTest, testing::ValuesIn(kGenerated),
                         caseName<GeneratedFile>);
INSTANTIATE_TEST_SUITE_P(Tap49, RichBatchTest, testing::ValuesIn(kGenerated),
                         caseName<GeneratedFile>);

// 1,005 events: two split files, the second starting at event 1001.
const LargeFile kLarge[] = {
    {"1005", "", 1005, {"-D"}, {{1, 1000}, {1001, 1005}}, "5", {}},
    {"2500", "", 2500, {"-D"}, {{1, 1000}, {1001, 2000}, {2001, 2500}}, "500", {}},
};
INSTANTIATE_TEST_SUITE_P(Tap49, LargeFileTest, testing::ValuesIn(kLarge), caseName<LargeFile>);

const ReleaseFiles kFiles[] = {{
    "309",
    "tap_notification.ber",
    "TDSMPL1SMPL200001",
    "TAP",
    "<notification",
    325,
    6,
    {"<mobileOriginatedCall", "<valueAddedService", "<gprsCall", "<contentTransaction",
     "<vASInformationError", "<auditControlInfoError", "<missingReturn"},
    {"Return Detail Count = 6\n", "Total Severe Value = 325\n"},
    {{"00009", 100}, {"00010", 150}},
    5,
    "generated2500_ERR.xml",
}};
INSTANTIATE_TEST_SUITE_P(Tap49, ReleaseFilesTest, testing::ValuesIn(kFiles),
                         caseName<ReleaseFiles>);

// The edits every release tool takes alike (codec/testkit/release_edits.hpp).
const std::vector<DecodedFileEdit> kEdits = withEdits(
    {equipmentNamingNoAlternative(), recordingEntityNamingNoAlternative()}, copiedTextWidths());
INSTANTIATE_TEST_SUITE_P(Tap49, DecodedFileEditTest, testing::ValuesIn(kEdits),
                         caseName<DecodedFileEdit>);

const RebuiltDetails kRebuilt[] = {{
    "three_blocks",
    325,
    6,
    {{".xml", {"<vasCode\\b", "<vasCode fe98=\"Y\""}},
     {".xml", {"(<auditControlInfo\\b[^>]*>\\s*<callEventDetailsCount\\b)", "$01 se97=\"Y\""}},
     // The returned call events stand in the split file until the encode merges them.
     {"_ced_split_1.xml", {"<pdpType\\b", "<pdpType se96=\"Y\""}}},
    {{"vASInformationError", "transferBatch@1 vasInfo@2#1 VasDefinition@3 vasCode@4 : 98"},
     {"auditControlInfoError", "transferBatch@1 auditControlInfo@2 callEventDetailsCount@3 : 97"},
     // The chargeable subscriber of a GPRS call adds no item of its own.
     {"severeReturn",
      "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 pdpType@5 : 96"}},
    false,
}};
INSTANTIATE_TEST_SUITE_P(Tap49, RebuiltDetailsTest, testing::ValuesIn(kRebuilt),
                         caseName<RebuiltDetails>);

// A content transaction whose parties are named by IP addresses and networks.
std::string contentWithPartiesOf(long charge) {
  const ReleaseForm& f = releaseForm();
  return el("contentTransaction",
            el("contentTransactionBasicInfo",
               f.stamp("orderPlacementTimeStamp") + num("transactionStatus", 0)) +
                el("chargedPartyInformation",
                   el("chargedPartyIdList",
                      el("ChargedPartyId",
                         num("chargedPartyIdType", 1) +
                             el("chargedPartyIdentification",
                                el("ipAddress", text("iPTextV4Address", "10.0.0.7")))))) +
                el("servingPartiesInformation",
                   el("internetServiceProviderIdList",
                      el("InternetServiceProviderId",
                         num("internetServiceProviderIdType", 1) +
                             el("internetServiceProviderId", text("name", "isp")))) +
                       el("networkIdList",
                          el("NetworkIdGroup",
                             num("networkIdType", 1) + el("networkId", text("apn", "internet"))))) +
                el("contentServiceUsed",
                   num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                       el("chargeInformationList", f.chargeInformation("F", charge))));
}

std::string flaggedReturnXer() {
  const ReleaseForm& f = releaseForm();
  const std::string network =
      el("networkInfo",
         el("recEntityInfo",
            el("RecEntityInformation",
               num("recEntityCode", 3) + num("recEntityType", 1) +
                   el("recEntityId", el("gsnaddress", text("iPTextV4Address", "10.0.0.1"))))));
  return f.networkErrorReturn(
      network,
      {f.mocOf(100), f.supplServiceEventOf(20), f.gprsLocatedOf(50), contentWithPartiesOf(25)}, 195,
      5);
}

// One per rule of these releases' RAP error paths: an item reported with
// its own path item, one reported on its holder's path, a list's members
// below the list's item, a list whose own flags make no detail, a service
// code list with its item at the level of its holder, every code of a basic
// service, the GPRS call's subscriber without an item, and the choices that
// have no tag of their own (a basic service's service code among them),
// reported on their holder's path.
// clang-format off
const FlaggedElement kFlaggedElements[] = {
  {"the IMSI below a chargeable subscriber", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<imsi\\b)", "se71", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicCallInformation@4 simChargeableSubscriber@5 imsi@6 : 71"},
  {"a basic service's code", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b)", "se72", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 teleServiceCode@7 : 72"},
  {"the second code of a basic service", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<bearerServiceCode\\b)", "se73", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 bearerServiceCode@7 : 73"},
  {"a basic service's service code", true, "(<serviceCode\\b)", "se74", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 : 74"},
  {"the list of basic services used", true, "(<basicServiceUsedList\\b)", "se75", "severeReturn", nullptr},
  {"a supplementary service's basic service code", true, "(<basicServiceCodeList\\b[^>]*>\\s*<teleServiceCode\\b)", "se76", "severeReturn",
   "transferBatch@1 callEventDetails@2 supplServiceEvent@3#0 supplServiceUsed@4 basicServiceCodeList@4 teleServiceCode@5 : 76"},
  {"a supplementary service's list of basic service codes", true, "(<basicServiceCodeList\\b)", "se77", "severeReturn",
   "transferBatch@1 callEventDetails@2 supplServiceEvent@3#0 supplServiceUsed@4 : 77"},
  {"the GPRS call's PDP type", true, "(<pdpType\\b)", "se78", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 pdpType@5 : 78"},
  {"the GPRS call's IMSI", true, "(<gprsCall\\b[\\s\\S]*?<imsi\\b)", "se79", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 simChargeableSubscriber@5 imsi@6 : 79"},
  {"the list of recording entities", true, "(<recEntity\\b)", "se80", "severeReturn", nullptr},
  {"a recording entity code", true, "(<RecEntityCode\\b)", "se81", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsLocationInformation@4 gprsNetworkLocation@5 recEntity@6 RecEntityCode@7 : 81"},
  {"a charged party's IP address", true, "(<chargedPartyIdentification\\b[\\s\\S]*?<iPTextV4Address\\b)", "se82", "severeReturn",
   "transferBatch@1 callEventDetails@2 contentTransaction@3#0 chargedPartyInformation@4 chargedPartyIdList@5 ChargedPartyId@6 iPTextV4Address@7 : 82"},
  {"an internet service provider's identifier", true, "(<internetServiceProviderId\\b)", "se83", "severeReturn",
   "transferBatch@1 callEventDetails@2 contentTransaction@3#0 servingPartiesInformation@4 internetServiceProviderIdList@5 InternetServiceProviderId@6 : 83"},
  {"the list of networks", true, "(<networkIdList\\b)", "se84", "severeReturn", nullptr},
  {"a network of the list", true, "(<NetworkIdGroup\\b)", "se85", "severeReturn",
   "transferBatch@1 callEventDetails@2 contentTransaction@3#0 servingPartiesInformation@4 networkIdList@5 NetworkIdGroup@6 : 85"},
  {"a recording entity's code", false, "(<RecEntityDefinition\\b[^>]*>\\s*<recEntityCode\\b)", "fe86", "networkInfoError",
   "transferBatch@1 networkInfo@2 recEntityInfo@3 RecEntityDefinition@4 recEntityCode@5 : 86"},
  {"a recording entity's GSN address", false, "(<gsnaddress\\b)", "fe87", "networkInfoError",
   "transferBatch@1 networkInfo@2 recEntityInfo@3 RecEntityDefinition@4 : 87"},
  {"the IP address of a GSN address", false, "(<iPTextV4Address\\b)", "fe88", "networkInfoError",
   "transferBatch@1 networkInfo@2 recEntityInfo@3 RecEntityDefinition@4 iPTextV4Address@5 : 88"},
};
// clang-format on

const FlaggedReturn kFlagged[] = {{
    "one_per_rule",
    flaggedReturnXer(),
    "<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b[^>]*>[^<]*</teleServiceCode>",
    {std::begin(kFlaggedElements), std::end(kFlaggedElements)},
    false,
}};
INSTANTIATE_TEST_SUITE_P(Tap49, FlaggedReturnTest, testing::ValuesIn(kFlagged),
                         caseName<FlaggedReturn>);

// Files of one call event each, of what the module allows empty: a
// supplementary service's list of basic service codes, a GPRS call's
// chargeable subscriber.
std::string oneEvent(const std::string& event) {
  return el("DataInterChange", el("transferBatch", el("callEventDetails", event)));
}
const std::string kEmptyCodeList =
    oneEvent(el("supplServiceEvent", el("supplServiceUsed", el("basicServiceCodeList", ""))));
const std::string kEmptyGprsSubscriber =
    oneEvent(el("gprsCall", el("gprsBasicCallInformation", el("chargeableSubscriber", ""))));

// A return file whose later severe returns hold details of five items, with
// a flag on each kind of element these releases report on its holder's
// path or beside it: a GSN address, a service code, a member of a
// supplementary service's code list, an internet service provider's
// identifier.
const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> kFlags = {
    {".xml", {"(<gsnaddress\\b)", "$01 fe87=\"Y\""}},
    {"_ced_split_1.xml", {"(<serviceCode\\b)", "$01 se74=\"Y\""}},
    {"_ced_split_1.xml",
     {"(<basicServiceCodeList\\b[^>]*>\\s*<teleServiceCode\\b)", "$01 se76=\"Y\""}},
    {"_ced_split_1.xml", {"(<internetServiceProviderId\\b)", "$01 se83=\"Y\""}},
};

const OracleRoundTrip kRoundTrips[] = {
    {.label = "3.09 empty list of basic service codes",
     .oracleSet = "tap49",
     .xer = kEmptyCodeList},
    {.label = "3.04 empty list of basic service codes",
     .oracleSet = "tap304",
     .xer = kEmptyCodeList,
     .fromVersion = "304"},
    {.label = "3.09 empty GPRS chargeable subscriber",
     .oracleSet = "tap49",
     .xer = kEmptyGprsSubscriber},
    {.label = "3.04 empty GPRS chargeable subscriber",
     .oracleSet = "tap304",
     .xer = kEmptyGprsSubscriber,
     .fromVersion = "304"},
    {.label = "return with held contexts and flags",
     .oracleSet = "tap49",
     .xer = withHeldContexts(flaggedReturnXer()),
     .returnFile = true,
     .edits = kFlags,
     .addedDetails = 4},
};
INSTANTIATE_TEST_SUITE_P(Tap49, OracleRoundTripTest, testing::ValuesIn(kRoundTrips),
                         caseName<OracleRoundTrip>);

}  // namespace
}  // namespace qv::codec::testkit
