/*
 * Holds the column layouts of the exchanged tables as constant arrays and hands them out as spans.
 * Column order is the order in the arrays. Three further lists name the count columns of the split
 * table by group, spelled out a second time, so a renamed column has to be changed in both places.
 */
#include "contract/packet_columns.hpp"

namespace qv::contract {
namespace {

// Short names that keep the tables below readable. In those tables the number after the type is 0
// for every integer column and above 0 for every string column.
constexpr ColumnType I = ColumnType::Integer;
constexpr ColumnType S = ColumnType::String;

// ParentParent, Parent and Field are each a name of 40 followed by its own index column. Filename
// has 22 here and in kErrCount, but 40 in kSplitTable.
constexpr Column kErrList[] = {
    {"FileID", I, 0},        {"Filename", S, 22},     {"SeqNo", I, 0},
    {"BaseBloc", S, 40},     {"CEDID", I, 0},         {"AbsIndex_xml", I, 0},
    {"AbsIndex_tree", I, 0}, {"ParentParent", S, 40}, {"ParentParentIndex", I, 0},
    {"Parent", S, 40},       {"ParentIndex", I, 0},   {"Field", S, 40},
    {"FieldIndex", I, 0},    {"FieldValue", S, 512},  {"ErrorCode", S, 10},
    {"SeverityCode", S, 2},  {"SeverityVal", S, 4},   {"ErrorDesc", S, 512},
};

constexpr Column kErrCount[] = {
    {"FileID", I, 0}, {"Filename", S, 22}, {"Fatal", I, 0}, {"Severe", I, 0}, {"Warning", I, 0},
};

constexpr Column kTapCedPage[] = {
    {"status", S, 2},
    {"cedId", I, 0},
    {"fileID", I, 0},
    {"callType", S, 10},
    {"imsi", S, 20},
    {"imei", S, 20},
    {"msisdn", S, 20},
    {"calledNumber", S, 20},
    {"callingNumber", S, 20},
    {"charge", I, 0},
    {"chargeType", S, 3},
    {"callEventStartTimeStamp", S, 15},
    {"utcTimeOffsetCode", S, 1},
    {"totalCallEventDuration", I, 0},
    {"chargedUnits", I, 0},
    {"chargedItem", S, 1},
    {"exchangeRateCode", S, 5},
    {"chargeableUnits", I, 0},
    {"teleServiceCode", S, 5},
    {"bearerServiceCode", S, 5},
    {"dataVolumeIncoming", I, 0},
    {"dataVolumeOutgoing", I, 0},
    {"pdpAddress", S, 60},
    {"accessPointNameNI", S, 63},
    {"accessPointNameOI", S, 37},
};

// Not a variant of kTapCedPage to be merged with it: the data volumes are strings of 20 here and
// integers there, and the time offset has another name and size.
constexpr Column kNrtrdeCedPage[] = {
    {"status", S, 2},
    {"cedId", I, 0},
    {"fileID", I, 0},
    {"callType", S, 10},
    {"imsi", S, 20},
    {"imei", S, 20},
    {"callEventStartTimeStamp", S, 15},
    {"utcTimeOffset", S, 5},
    {"callEventDuration", I, 0},
    {"causeForTermination", I, 0},
    {"teleServiceCode", S, 5},
    {"bearerServiceCode", S, 5},
    {"supplementaryServiceCode", S, 5},
    {"dialledDigits", S, 64},
    {"connectedNumber", S, 64},
    {"thirdPartyNumber", S, 64},
    {"callingNumber", S, 64},
    {"recEntityId", S, 64},
    {"accessPointNameNI", S, 63},
    {"accessPointNameOI", S, 37},
    {"dataVolumeIncoming", S, 20},
    {"dataVolumeOutgoing", S, 20},
    {"sgsnAddress", S, 64},
    {"ggsnAddress", S, 64},
    {"chargingId", S, 20},
    {"callReference", S, 20},
    {"chargeAmount", S, 20},
};

// After the two names and two ids come 16 integer columns, each named in exactly one of the three
// lists below: 6, 7 and 3.
constexpr Column kSplitTable[] = {
    {"Filename", S, 40}, {"SplitFilename", S, 40}, {"FileID", I, 0},    {"splitId", I, 0},
    {"cedCount", I, 0},  {"cedFrom", I, 0},        {"cedTo", I, 0},     {"mocCount", I, 0},
    {"mtcCount", I, 0},  {"sseCount", I, 0},       {"vasCount", I, 0},  {"scuCount", I, 0},
    {"gprsCount", I, 0}, {"contCount", I, 0},      {"locsCount", I, 0}, {"msessCount", I, 0},
    {"msgCount", I, 0},  {"feCount", I, 0},        {"seCount", I, 0},   {"waCount", I, 0},
};

constexpr const char* kEveryKindCounts[] = {"cedCount", "cedFrom",  "cedTo",
                                            "mocCount", "mtcCount", "gprsCount"};
constexpr const char* kTapOnlyCounts[] = {"sseCount",  "vasCount",   "scuCount", "contCount",
                                          "locsCount", "msessCount", "msgCount"};
constexpr const char* kErrorCounts[] = {"feCount", "seCount", "waCount"};

}  // namespace

// Whatever is not Integer is called "string", so a further column type would need its own branch
// here.
const char* fieldTypeName(ColumnType type) { return type == I ? "i4" : "string"; }

// The spans point at arrays that last as long as the program, so callers may keep them and have
// nothing to free.
std::span<const Column> errListColumns() { return kErrList; }
std::span<const Column> errCountColumns() { return kErrCount; }
std::span<const Column> tapCedPageColumns() { return kTapCedPage; }
std::span<const Column> nrtrdeCedPageColumns() { return kNrtrdeCedPage; }
std::span<const Column> splitTableColumns() { return kSplitTable; }

std::span<const char* const> splitCountsOfEveryKind() { return kEveryKindCounts; }
std::span<const char* const> splitCountsOfTapOnly() { return kTapOnlyCounts; }
std::span<const char* const> splitErrorCounts() { return kErrorCounts; }

}  // namespace qv::contract
