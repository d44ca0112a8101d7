#include "codec/core/packets.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/xml_text.hpp"
#include "platform/atomicfile.hpp"

namespace qv::codec {
namespace {

struct Column {
  const char* name;
  const char* type;
  const char* width;
};

constexpr Column kErrListColumns[] = {
    {"FileID", "i4", "0"},           {"Filename", "string", "22"},
    {"SeqNo", "i4", "0"},            {"BaseBloc", "string", "40"},
    {"CEDID", "i4", "0"},            {"AbsIndex_xml", "i4", "0"},
    {"AbsIndex_tree", "i4", "0"},    {"ParentParent", "string", "40"},
    {"ParentParentIndex", "i4", "0"}, {"Parent", "string", "40"},
    {"ParentIndex", "i4", "0"},      {"Field", "string", "40"},
    {"FieldIndex", "i4", "0"},       {"FieldValue", "string", "512"},
    {"ErrorCode", "string", "10"},   {"SeverityCode", "string", "2"},
    {"SeverityVal", "string", "4"},  {"ErrorDesc", "string", "512"},
};

constexpr Column kErrCountColumns[] = {
    {"FileID", "i4", "0"}, {"Filename", "string", "22"}, {"Fatal", "i4", "0"},
    {"Severe", "i4", "0"}, {"Warning", "i4", "0"},
};

constexpr Column kCedColumns[] = {
    {"status", "string", "2"},
    {"cedId", "i4", "0"},
    {"fileID", "i4", "0"},
    {"callType", "string", "10"},
    {"imsi", "string", "20"},
    {"imei", "string", "20"},
    {"msisdn", "string", "20"},
    {"calledNumber", "string", "20"},
    {"callingNumber", "string", "20"},
    {"charge", "i4", "0"},
    {"chargeType", "string", "3"},
    {"callEventStartTimeStamp", "string", "15"},
    {"utcTimeOffsetCode", "string", "1"},
    {"totalCallEventDuration", "i4", "0"},
    {"chargedUnits", "i4", "0"},
    {"chargedItem", "string", "1"},
    {"exchangeRateCode", "string", "5"},
    {"chargeableUnits", "i4", "0"},
    {"teleServiceCode", "string", "5"},
    {"bearerServiceCode", "string", "5"},
    {"dataVolumeIncoming", "i4", "0"},
    {"dataVolumeOutgoing", "i4", "0"},
    {"pdpAddress", "string", "60"},
    {"accessPointNameNI", "string", "63"},
    {"accessPointNameOI", "string", "37"},
};

// The items of an NRTRDE call event, as its row names them. Integers that
// can exceed 32 bits are kept as text.
constexpr Column kNrtrdeCedColumns[] = {
    {"status", "string", "2"},
    {"cedId", "i4", "0"},
    {"fileID", "i4", "0"},
    {"callType", "string", "10"},
    {"imsi", "string", "20"},
    {"imei", "string", "20"},
    {"callEventStartTimeStamp", "string", "15"},
    {"utcTimeOffset", "string", "5"},
    {"callEventDuration", "i4", "0"},
    {"causeForTermination", "i4", "0"},
    {"teleServiceCode", "string", "5"},
    {"bearerServiceCode", "string", "5"},
    {"supplementaryServiceCode", "string", "5"},
    {"dialledDigits", "string", "64"},
    {"connectedNumber", "string", "64"},
    {"thirdPartyNumber", "string", "64"},
    {"callingNumber", "string", "64"},
    {"recEntityId", "string", "64"},
    {"accessPointNameNI", "string", "63"},
    {"accessPointNameOI", "string", "37"},
    {"dataVolumeIncoming", "string", "20"},
    {"dataVolumeOutgoing", "string", "20"},
    {"sgsnAddress", "string", "64"},
    {"ggsnAddress", "string", "64"},
    {"chargingId", "string", "20"},
    {"callReference", "string", "20"},
    {"chargeAmount", "string", "20"},
};

template <size_t N>
void genStructure(tinyxml2::XMLElement* datapacket, const Column (&columns)[N]) {
  auto* doc = datapacket->GetDocument();
  auto* metadata = datapacket->InsertNewChildElement("METADATA");
  auto* fields = metadata->InsertNewChildElement("FIELDS");
  (void)doc;
  for (const auto& c : columns) addFieldDef(fields, c.name, c.type, c.width);
}

}  // namespace

void addFieldDef(tinyxml2::XMLElement* fields, const char* name, const char* type,
                 const char* width) {
  auto* field = fields->InsertNewChildElement("FIELD");
  field->SetAttribute("attrname", name);
  field->SetAttribute("fieldtype", type);
  if (std::strcmp(width, "0") != 0) field->SetAttribute("WIDTH", width);
}

void genERRListStructure(tinyxml2::XMLElement* datapacket) {
  genStructure(datapacket, kErrListColumns);
}
void genERRCountStructure(tinyxml2::XMLElement* datapacket) {
  genStructure(datapacket, kErrCountColumns);
}
void genCEDListStructure(tinyxml2::XMLElement* datapacket, int kind) {
  if (kind == NRTRDE_FILE)
    genStructure(datapacket, kNrtrdeCedColumns);
  else
    genStructure(datapacket, kCedColumns);
}

tinyxml2::XMLElement* NewCEDTableRecord(RunState& rs, tinyxml2::XMLElement* rowData,
                                        tinyxml2::XMLElement* callEvent) {
  auto* row = rowData->InsertNewChildElement("ROW");
  rs.gCEDID = callEvent->IntAttribute("ced", 0);
  row->SetAttribute("status", "");
  row->SetAttribute("RowState", "4");
  row->SetAttribute("fileID", rs.gFileID.c_str());
  row->SetAttribute("cedId", std::to_string(rs.gCEDID).c_str());
  if (rs.gToValidate) {
    callEvent->SetAttribute("feCount", "0");
    callEvent->SetAttribute("seCount", "0");
    callEvent->SetAttribute("miCount", "0");
    callEvent->SetAttribute("waCount", "0");
    rs.gBaseElement = callEvent;
  }
  return row;
}

bool savePacket(tinyxml2::XMLDocument& doc, const std::string& path,
                const PrintedChildren* printed) {
  return qv::writeFileAtomic(path, printDocument(doc, nullptr, printed));
}

bool savePacket(tinyxml2::XMLDocument& doc, const std::string& path,
                const PrintedChildren& printed, TextSpill& spilled) {
  if (spilled.size() == 0) return savePacket(doc, path, &printed);
  size_t at = std::string::npos;
  PrintedChildren around = printed;
  around.spilledSize = spilled.size();
  around.spilledAt = &at;
  std::string text;
  if (!printElementsAndTexts(doc, text, nullptr, &around) || at == std::string::npos) {
    // A print that leaves out no place for them: all rows in memory after all.
    std::string rows;
    if (!spilled.readInto(rows)) return false;
    rows.append(printed.text);
    const PrintedChildren all{printed.parent, rows};
    return savePacket(doc, path, &all);
  }
  const std::string temp = qv::tempPathFor(path);
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(text.data(), 1, at, out) == at && spilled.copyTo(out) &&
                 std::fwrite(text.data() + at, 1, text.size() - at, out) == text.size() - at;
  written = std::fclose(out) == 0 && written;
  if (!written) {
    qv::removeFile(temp);
    return false;
  }
  return qv::commitTempFile(temp, path);
}

}  // namespace qv::codec
