#pragma once
// Time-stamp groups (DateTime: local time stamp and UTC offset code;
// DateTimeLong: local time stamp and UTC offset), the earliest and latest call
// time stamps, the audit time-stamp helpers, time-stamp arithmetic and the
// tool's clock texts.
#include <string>

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

struct RunState;
class ReleaseDecoder;

// The group decoders: the position triple of the group and the group. The
// release's value rules are reached through `decoder`; its run state holds the
// context (gToFormat, gToValidate, gCEDRow, gUtcTOInfoListNode ...).
void decodeDateTime(ReleaseDecoder& decoder, int gp, int p, int pos, dom::Element* group);
void decodeDateTimeLong(ReleaseDecoder& decoder, int gp, int p, int pos, dom::Element* group);

// The rule of a UTC offset code: "fe20" outside 0-99, "se100" not in the list
// (not looked up for the codes of the list itself).
void validateUtcTimeOffsetCode(RunState& rs, int gp, int p, int pos, dom::Element* base,
                               dom::Element* utcList, dom::Element* element,
                               const std::string& code, long cedID);

// The missing-item code of a DateTimeLong item by the group's parent and name;
// `code` is left unchanged when there is none. "localTimeStamp" asks for the
// local time stamp's code, any other item for the UTC offset's.
void GetDateTimeLongErrorCode(const char* parentName, const dom::Element* group,
                              const char* itemName, std::string& code);

// Keeps the earliest and latest call time stamps (compared as texts).
void setFirstLastDate(RunState& rs, const std::string& stamp, const std::string& code);

// Audit helpers.
void addAuditControlMissingTimeStamp(ReleaseDecoder& decoder, dom::Element* audit, const char* name,
                                     int gp, int p, int pos);
dom::Element* addDateTimeLongNode(const RunState& rs, dom::Element* parent, const char* name,
                                  const std::string& stamp, const std::string& offset,
                                  const char* cond);
void setCalculatedDate(dom::Element* group, const std::string& stamp, const std::string& offset);

// The unconverted text of the group's "localTimeStamp" (the last one when
// several); `out` unchanged when there is none.
std::string& getTimeStampValue(const dom::Element* group, std::string& out);
// The first 14 characters of the local time stamp converted from its dump
// text, whatever gToFormat says; `out` unchanged when there is no text.
std::string& getLocalTimeStamp(const dom::Element* group, std::string& out);
// The date-time check of a 14-character local time stamp YYYYMMDDhhmmss: 0
// when it is a plausible calendar time of the years 1900-2099, 1 when not. A
// text of another length passes (its length is the caller's check).
int validateDatetime(const std::string& text);
// A 14-digit time stamp `seconds` later.
std::string incTimestamp(const std::string& stamp, long long seconds);
// The encoder's look-up of the UTC offset of a code; sets `found` to 1.
void getUTCOffsetFromTOCode(const dom::Element* element, const std::string& code, std::string& out,
                            int& found);

// The local time formatted ("%Y%m%d" ...); empty when the clock cannot be read.
std::string getSystemDateTimeLong(const char* format);
// The local time as 14 digits into `buffer`; unchanged when the clock cannot be read.
std::string& getSystemDateTimeLong(std::string& buffer);

}  // namespace qv::codec
