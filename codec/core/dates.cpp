/*
 * Decodes the two kinds of time-stamp group, checks their items and keeps the run's earliest and
 * latest call time stamps. decodeDateTime hands a group's stamp and offset code to
 * setFirstLastDate, which stores them in RunState; addAuditControlMissingTimeStamp reads them from
 * there to build an audit group, so it must come after the call events are decoded. The stored
 * stamps need their start values before the first group, since those values also stand for "no
 * stamp read". The checks set error flags as attributes on the elements and take them off again
 * when the item is in order.
 */
#include "codec/core/dates.hpp"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/errors.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {
namespace {

using dom::Element;

// Answers "" for null and for a node that is no element, so that callers can compare the name
// without a null check.
const char* nameOf(const dom::Node* n) {
  const Element* e = n ? n->ToElement() : nullptr;
  return e ? e->Name() : "";
}

// Both texts must be non-null, as strcmp takes no null; nameOf and the null tests of the callers
// see to that.
bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Records a missing item of a group; a code sets its flag (an empty code is
// still recorded, and counted nowhere).
void recordMissing(RunState& rs, int gp, int p, int pos, Element* group, const std::string& code,
                   const std::string& value) {
  const char* flag = errorOn(rs, gp, p, pos, group, code, value);
  if (!code.empty()) group->SetAttribute(code.c_str(), flag);
}

// A validate run loads a document that was decoded before and may still carry the flag of an item
// that has since been filled in, so a check that passes has to remove it.
void deleteFlag(Element* e, const std::string& code) {
  if (!code.empty()) e->DeleteAttribute(code.c_str());
}

// The order of the tests counts: the grandparent goes before the group's own name, so a
// completionTimeStamp under a gprsCall gets se33 and not se31. An empty answer means that no flag
// is set for a missing stamp.
std::string dateTimeStampCode(const char* group, const char* parent, const char* grand) {
  if (is(grand, "mobileOriginatedCall") || is(grand, "mobileTerminatedCall")) return "se31";
  if (is(grand, "gprsCall")) return "se33";
  if (is(group, "depositTimeStamp")) return "se30";
  if (is(group, "completionTimeStamp")) return "se31";
  if (is(parent, "lCSQosRequested")) return "se30";
  return {};
}

// se30 is also the stamp's code under lCSQosRequested, so there one attribute can stand for either
// item; decodeDateTime takes care not to delete it for the wrong one.
std::string dateTimeOffsetCode(const char* group) {
  if (is(group, "completionTimeStamp") || is(group, "depositTimeStamp") ||
      is(group, "pDPContextStartTimestamp"))
    return "wa30";
  return "se30";
}

// 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int monthLength(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return isLeapYear(year) ? 29 : 28;
    // A month outside 1-12 also ends here and counts 31 days.
    default:
      return 31;
  }
}

// Reads up to n digits from `at`; another character counts as 0 and the end of the text stops the
// reading, so "2a" gives 20 and a lone "2" gives 2.
int digitsAt(const std::string& s, size_t at, size_t n) {
  int v = 0;
  for (size_t i = at; i < at + n && i < s.size(); ++i)
    v = v * 10 + (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0);
  return v;
}

}  // namespace

// Walks the children once, noting which items are there and keeping their values, and judges
// missing items after the walk. With several stamps or codes of one kind the last non-empty one is
// kept.
void decodeDateTime(ReleaseDecoder& decoder, int a, int b, int c, Element* group) {
  RunState& rs = decoder.state();
  const char* parent = nameOf(group->Parent());
  const char* grand = group->Parent() ? nameOf(group->Parent()->Parent()) : "";
  const char* groupCond = group->Attribute("cond");
  bool mandatory = groupCond && is(groupCond, "M");
  bool isStart = is(group->Name(), "callEventStartTimeStamp");
  bool hasStamp = false, hasCode = false, anyChild = false;
  std::string stamp, code;
  int position = 0;
  // The position counts all child elements, also those with other names, so that error rows give
  // the child's real place in the group.
  for (Element* child = group->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++position) {
    anyChild = true;
    if (mandatory) child->SetAttribute("cond", "M");
    if (is(child->Name(), "localTimeStamp")) {
      // Set before the text is looked at: an empty stamp counts as present, so it is not recorded
      // as missing, but it is neither checked nor kept.
      hasStamp = true;
      if (elementText(child).empty()) continue;
      stamp = GetXMLAsciiValue(rs, child);
      if (isStart && rs.gCEDRow)
        rs.gCEDRow->SetAttribute("callEventStartTimeStamp", elementText(child).c_str());
      if (rs.gToValidate) decoder.validateLocalTimeStamp(b, c, position, child, stamp);
    } else if (is(child->Name(), "utcTimeOffsetCode")) {
      child->SetAttribute("cond", "M");
      hasCode = true;
      std::string text = elementText(child);
      if (text.empty()) continue;
      code = text;
      if (isStart && rs.gCEDRow) rs.gCEDRow->SetAttribute("utcTimeOffsetCode", code.c_str());
      rs.gFound = 0;
      // Without the list of the file's offset codes the code is not checked at all, not even for
      // its range.
      if (rs.gToValidate && rs.gUtcTOInfoListNode)
        validateUtcTimeOffsetCode(rs, b, c, position, rs.gBaseElement, rs.gUtcTOInfoListNode, child,
                                  code, rs.gCEDID);
    }
  }
  // Stands before the validation test, because the audit values are needed in a run without
  // validation too.
  if (!stamp.empty()) setFirstLastDate(rs, stamp, code);
  if (!rs.gToValidate) return;

  std::string stampCode = dateTimeStampCode(group->Name(), parent, grand);
  // A missing stamp is recorded for a mandatory group that has at least one child element.
  const bool stampMissing = mandatory && anyChild && !hasStamp;
  if (stampMissing) recordMissing(rs, a, b, c, group, stampCode, "");
  else deleteFlag(group, stampCode);
  // Where both items share a code, a missing stamp's flag stands beside its
  // error row though the offset code is there.
  std::string offsetCode = dateTimeOffsetCode(group->Name());
  if (!hasCode) recordMissing(rs, a, b, c, group, offsetCode, "");
  else if (!(stampMissing && offsetCode == stampCode)) deleteFlag(group, offsetCode);
}

// Works as decodeDateTime does, but converts both texts through decodeTextToAscii and takes its
// codes from a table by parent and group. A group with no child node is left as it is, with no
// error recorded.
void decodeDateTimeLong(ReleaseDecoder& decoder, int a, int b, int c, Element* group) {
  RunState& rs = decoder.state();
  if (!group->FirstChild()) return;
  const char* parent = nameOf(group->Parent());
  bool hasStamp = false, hasOffset = false;
  int position = 0;
  for (Element* child = group->FirstChildElement(); child;
       child = child->NextSiblingElement(), ++position) {
    if (is(child->Name(), "localTimeStamp")) {
      std::string text = decodeTextToAscii(rs, child, "M");
      hasStamp = true;
      if (rs.gToValidate) decoder.validateLocalTimeStamp(b, c, position, child, text);
    } else if (is(child->Name(), "utcTimeOffset")) {
      std::string text = decodeTextToAscii(rs, child, "M");
      hasOffset = true;
      if (rs.gToValidate) decoder.validateUtcTimeOffset(b, c, position, child, text);
    }
  }
  if (!rs.gToValidate) return;
  // Starts empty because the look-up leaves it alone when the table has no row; a missing stamp is
  // then recorded without a flag.
  std::string code;
  GetDateTimeLongErrorCode(parent, group, "localTimeStamp", code);
  if (hasStamp) deleteFlag(group, code);
  else recordMissing(rs, a, b, c, group, code, "localTimeStamp");
  // The table has rows for these two parents alone, so under another parent a missing offset is
  // not recorded.
  if (!is(parent, "notification") && !is(parent, "batchControlInfo")) return;
  // Kept for the comparison below, as the next look-up overwrites `code`. For a notification's
  // transferCutOffTimeStamp both codes are wa36: with the offset there and the stamp missing,
  // deleting wa36 would take away the flag just set.
  const std::string stampCode = code;
  GetDateTimeLongErrorCode(parent, group, "utcTimeOffset", code);
  // A missing stamp's flag stands where the offset, present, shares its code.
  if (hasOffset && !(!hasStamp && code == stampCode)) deleteFlag(group, code);
  else if (!hasOffset) recordMissing(rs, a, b, c, group, code, "utcTimeOffset");
}

// The range and the list are checked independently, so one code can carry both flags: 100 gets
// fe20, and se100 as well when the list does not hold it.
void validateUtcTimeOffsetCode(RunState& rs, int gp, int p, int pos, Element* base,
                               Element* utcList, Element* element, const std::string& code,
                               long cedID) {
  // The answer of errorOn becomes the value of the flag's attribute, which ties the element to its
  // error.
  auto record = [&](const char* flag) {
    element->SetAttribute(
        flag, errorOn(rs, rs.gERRRecordList, rs.gErrCountRow, rs.gMetaDocRoot, rs.gBERFilename,
                      rs.gFileID, gp, p, pos, base, element, flag, cedID, ""));
  };
  long long value = leadingInteger(code);
  if (value < 0 || value > 99) record("fe20");
  else element->DeleteAttribute("fe20");
  if (is(nameOf(element->Parent()), "UtcTimeOffsetInfo")) return;
  // gFound is shared by the whole run: a 1 left by an earlier look-up could pass for a hit here.
  rs.gFound = 0;
  getCodeFromList(utcList, "utcTimeOffsetCode", code, nullptr, rs.gFound);
  if (rs.gFound == 1) element->DeleteAttribute("se100");
  else record("se100");
}

void GetDateTimeLongErrorCode(const char* parentName, const Element* group, const char* itemName,
                              std::string& code) {
  // One row for a parent and group pair, with the codes of a missing stamp and a missing offset. A
  // code has no meaning without its group: wa35 is the offset of fileCreationTimeStamp in
  // batchControlInfo, but that of fileAvailableTimeStamp in a notification.
  struct Row {
    const char* parent;
    const char* group;
    const char* stampCode;
    const char* offsetCode;
  };
  static const Row kRows[] = {
      {"batchControlInfo", "fileCreationTimeStamp", "wa30", "wa35"},
      {"batchControlInfo", "fileAvailableTimeStamp", "fe30", "fe33"},
      {"batchControlInfo", "transferCutOffTimeStamp", "fe30", "wa36"},
      {"notification", "fileCreationTimeStamp", "wa30", "wa34"},
      {"notification", "fileAvailableTimeStamp", "wa31", "wa35"},
      {"notification", "transferCutOffTimeStamp", "wa36", "wa36"},
  };
  if (!parentName || !group) return;
  bool stamp = is(itemName, "localTimeStamp");
  for (const Row& r : kRows) {
    if (is(parentName, r.parent) && is(group->Name(), r.group)) {
      code = stamp ? r.stampCode : r.offsetCode;
      return;
    }
  }
}

// Text order is time order here because the stamps are 14 digits with the year first. The start
// values lie at both ends, so the first stamp, say 20240105101500, replaces both. An equal stamp
// changes nothing: the offset code of the first one stays.
void setFirstLastDate(RunState& rs, const std::string& stamp, const std::string& code) {
  if (rs.gEarliestCallTimeStamp.compare(stamp) > 0) {
    rs.gEarliestCallTimeStamp = stamp;
    rs.gEarliestUTCTOCode = code;
  }
  if (rs.gLatestCallTimeStamp.compare(stamp) < 0) {
    rs.gLatestCallTimeStamp = stamp;
    rs.gLatestUTCTOCode = code;
  }
}

void addAuditControlMissingTimeStamp(ReleaseDecoder& decoder, Element* audit, const char* name,
                                     int gp, int p, int pos) {
  RunState& rs = decoder.state();
  bool earliest = is(name, "earliestCallTimeStamp");
  bool latest = is(name, "latestCallTimeStamp");
  if (!earliest && !latest) return;
  const std::string& stamp = earliest ? rs.gEarliestCallTimeStamp : rs.gLatestCallTimeStamp;
  // The start value is still there, so no call event gave a stamp, and no group is made up from
  // it.
  if (stamp == (earliest ? "99999999999999" : "00000000000000")) return;
  std::string& code = earliest ? rs.gEarliestUTCTOCode : rs.gLatestUTCTOCode;
  // A reference into the run state: the look-up below leaves the offset there for later users, not
  // just for this group.
  std::string& offset = earliest ? rs.gEarliestUTCTimeOffset : rs.gLatestUTCTimeOffset;
  rs.gFound = 0;
  if (rs.gUtcTOInfoListNode)
    getCodeFromList(rs.gUtcTOInfoListNode, "utcTimeOffsetCode", code, &offset, rs.gFound);
  Element* group = addDateTimeLongNode(rs, audit, name, stamp, offset, "");
  if (earliest) decoder.validateEarliestCallTimeStamp(gp, p, pos, group, stamp);
  else decoder.validateLatestCallTimeStamp(gp, p, pos, group, stamp);
}

// Each item gets the computed value in its "calculated" attribute, and as its text either that
// value or "NA". With gUseRecalculatedAuditValue at 0, a stamp 20240105101500 is thus seen in the
// attribute while the text reads NA.
Element* addDateTimeLongNode(const RunState& rs, Element* parent, const char* name,
                             const std::string& stamp, const std::string& offset,
                             const char* cond) {
  Element* group = parent->InsertNewChildElement(name);
  auto item = [&](const char* itemName, const std::string& value) {
    Element* e = group->InsertNewChildElement(itemName);
    e->SetAttribute("calculated", writtenForm(value).c_str());
    const std::string text = rs.gUseRecalculatedAuditValue == 1 ? value : "NA";
    if (!text.empty()) setTextValue(e, text);
  };
  item("localTimeStamp", stamp);
  item("utcTimeOffset", offset);
  if (cond && *cond) group->SetAttribute("cond", cond);
  // The file had no such group: the encoder tells it from the file's own.
  group->SetAttribute("dummy", "Y");
  return group;
}

// Puts the computed values beside the file's own texts, which stay unchanged. An item without text
// gets no attribute, and a null group is ignored.
void setCalculatedDate(Element* group, const std::string& stamp, const std::string& offset) {
  if (!group) return;
  for (Element* c = group->FirstChildElement(); c; c = c->NextSiblingElement()) {
    if (!hasText(c)) continue;
    if (is(c->Name(), "localTimeStamp")) c->SetAttribute("calculated", writtenForm(stamp).c_str());
    if (is(c->Name(), "utcTimeOffset")) c->SetAttribute("calculated", writtenForm(offset).c_str());
  }
}

std::string& getTimeStampValue(const Element* group, std::string& out) {
  if (!group) return out;
  for (const Element* c = group->FirstChildElement("localTimeStamp"); c;
       c = c->NextSiblingElement("localTimeStamp"))
    if (hasText(c)) out = elementText(c);
  return out;
}

// Looks at the first localTimeStamp alone, even if it has no text and a later one has;
// getTimeStampValue goes through them all.
std::string& getLocalTimeStamp(const Element* group, std::string& out) {
  const Element* stamp = group ? group->FirstChildElement("localTimeStamp") : nullptr;
  // `stamp` is null when the group or the item is missing, so this relies on hasText answering
  // false for null.
  if (!hasText(stamp)) return out;
  out = toAscii(elementText(stamp)).substr(0, 14);
  return out;
}

int validateDatetime(const std::string& t) {
  // Besides leaving the length to the caller, this keeps the substr calls below within the text.
  if (t.size() != 14) return 0;
  auto piece = [&](size_t at) { return static_cast<int>(leadingInteger(t.substr(at, 2))); };
  // The pieces are two digits each: century at 0, month at 4, day at 6. 20241301000000 gives month
  // 13 and so the answer 1. The day is held against 31 whatever the month.
  const int century = piece(0), month = piece(4), day = piece(6);
  const int hour = piece(8), minute = piece(10), second = piece(12);
  const bool ok = (century == 19 || century == 20) && month >= 1 && month <= 12 && day >= 1 &&
                  day <= 31 && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
                  second >= 0 && second <= 59;
  return ok ? 0 : 1;
}

// Adds the seconds to the time of day and carries whole days into the date. 20240228233000 plus
// 3600: 84600 + 3600 = 88200, which is 1 day and 1800 seconds, so 20240229003000. In 2023 the day
// 29 is past February's 28 and the result is 20230301003000.
std::string incTimestamp(const std::string& stamp, long long seconds) {
  int year = digitsAt(stamp, 0, 4), month = digitsAt(stamp, 4, 2);
  // A duration as long as 64 bits hold carries the day far out: the sum
  // stops at the largest number rather than overflow, and the day is not
  // narrowed, so that the end of such a call still lies after any stamp.
  long long day = digitsAt(stamp, 6, 2);
  long long t = 0;
  if (__builtin_add_overflow(
          digitsAt(stamp, 8, 2) * 3600LL + digitsAt(stamp, 10, 2) * 60LL + digitsAt(stamp, 12, 2),
          seconds, &t))
    t = seconds < 0 ? LLONG_MIN : LLONG_MAX;
  long long days = t / 86400;
  long long timeOfDay = t % 86400;
  // Division rounds towards zero, so -60 seconds from midnight gives 0 days and a rest of -60;
  // this turns it into 86340 (23:59:00) and one day back.
  if (timeOfDay < 0) {  // a negative increment: borrow a day
    timeOfDay += 86400;
    --days;
  }
  day += days;
  int length = monthLength(month, year);
  if (day > length) {
    ++month;
    day -= length;
  }
  // 31 December plus one day is day 32, then month 13 and day 1, and here 1 January of the next
  // year.
  if (month > 12) {
    month = 1;
    ++year;
  }
  // Room enough for the largest carry: LLONG_MAX seconds are about 1.07e14 days, 15 digits in
  // place of two.
  char out[64];
  std::snprintf(out, sizeof out, "%04d%02d%02lld%02lld%02lld%02lld", year, month, day,
                timeOfDay / 3600, (timeOfDay / 60) % 60, timeOfDay % 60);
  return out;
}

std::string getSystemDateTimeLong(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return {};
  char out[64];
  // strftime answers 0 and leaves the buffer undefined when the text does not fit; building the
  // string from n gives an empty text then.
  size_t n = std::strftime(out, sizeof out, format, &local);
  std::string text(out, n);
  if (text.size() > 31) text.resize(31);
  return text;
}

std::string& getSystemDateTimeLong(std::string& buffer) {
  std::string now = getSystemDateTimeLong("%Y%m%d%H%M%S");
  if (!now.empty()) buffer = now;
  return buffer;
}

}  // namespace qv::codec
