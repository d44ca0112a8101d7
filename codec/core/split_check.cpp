/*
 * Refuses split files that do not fit together into one run of call events. The constructor turns
 * the split children of the entry into a list of expectations, and check() compares one loaded
 * split file with its place in that list. next_ carries the event number from one check() to the
 * next, so the calls must take the places in order and once each. Both overloads of check() lead
 * to one template, which uses only calls that the tinyxml and dom elements share. The first
 * mismatch throws EncodeError.
 */
#include "codec/core/split_check.hpp"

#include <tinyxml.h>

#include <cstdlib>
#include <string_view>

#include "codec/core/encode_run.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {
namespace {

// A whole non-negative decimal number; false for anything else.
bool readNumber(const char* text, long& number) {
  // strtol would skip leading blanks and take a sign, so the first character must be a digit: " 7"
  // and "+7" fail here, while "7x" fails below because the parse stops at the x.
  if (!text || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  return *end == '\0' && number >= 0;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

SplitFileCheck::SplitFileCheck(const TiXmlElement& entry) {
  const char* fromName = entry.Attribute("fromName");
  fromName_ = fromName ? fromName : "";
  long previousTo = 0;
  bool previousRanged = true;  // the first split file starts at event 1
  for (const TiXmlElement* split = entry.FirstChildElement(); split;
       split = split->NextSiblingElement()) {
    Expected e;
    const char* id = split->Attribute("id");
    e.id = id ? id : "";
    // The third entry must carry the id "3". The comparison is between strings, so "03" is refused
    // too.
    const std::string place = std::to_string(splits_.size() + 1);
    if (e.id != place)
      throw EncodeError(elementPath(*split),
                        "split entry " + place + " of the decode list names " +
                            (id ? "split file " + quoted(e.id) : "no split file") +
                            ": the decode numbers its split files 1, 2, ... "
                            "in their order, so it is not the one of this place");
    // The range the split decoding wrote; an entry without one (a decode
    // that did not decode its split files) is checked by its events alone.
    long from = 0, to = 0, count = 0;
    // A range counts only when it agrees with itself: 11 to 20 needs a cedCount of 10 or none at
    // all. Otherwise the entry stays unranged and is not refused here.
    if (readNumber(split->Attribute("cedFrom"), from) &&
        readNumber(split->Attribute("cedTo"), to) && to >= from &&
        (!split->Attribute("cedCount") ||
         (readNumber(split->Attribute("cedCount"), count) && count == to - from + 1))) {
      e.from = from;
      e.to = to;
      e.ranged = true;
      if (previousRanged && from != previousTo + 1)
        throw EncodeError(elementPath(*split),
                          "split entry " + place + " runs from call event " + std::to_string(from) +
                              ", but the events before it end at " + std::to_string(previousTo));
    }
    // previousTo is compared only while previousRanged is true, so whatever an unranged entry
    // leaves in it is not used against the next entry.
    previousRanged = e.ranged;
    previousTo = to;
    splits_.push_back(e);
  }
}

void SplitFileCheck::check(size_t k, const dom::Element& root, const std::string& path) {
  checkSplit(k, root, path);
}

void SplitFileCheck::check(size_t k, const TiXmlElement& root, const std::string& path) {
  checkSplit(k, root, path);
}

template <class AnElement>
void SplitFileCheck::checkSplit(size_t k, const AnElement& root, const std::string& path) {
  const Expected& e = splits_.at(k);
  const std::string place = "the split file " + quoted(path) + " (split entry " + e.id + ")";
  // A root without "fromName" passes; only a name that differs is refused.
  const char* writtenFor = root.Attribute("fromName");
  if (writtenFor && fromName_ != writtenFor)
    throw EncodeError(place + " was written for the file " + quoted(writtenFor) + ", not for " +
                      quoted(fromName_));
  if (e.ranged && e.from != next_)
    throw EncodeError(place + " should hold call events " + std::to_string(e.from) + " to " +
                      std::to_string(e.to) + ", but call event " + std::to_string(next_) +
                      " comes next");
  const long first = next_;
  for (const AnElement* event = root.FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    const char* splitId = event->Attribute("splitid");
    if (splitId && e.id != splitId)
      throw EncodeError(place + " holds a call event of split file " + quoted(splitId));
    // An event added by hand has no number: the counts judge it.
    long ced = 0;
    // Skipped before ++next_, so such an event does not shift the number expected of the one after
    // it.
    if (!event->Attribute("ced")) continue;
    if (!readNumber(event->Attribute("ced"), ced))
      throw EncodeError(place + " holds a call event numbered " + quoted(event->Attribute("ced")) +
                        " (\"ced\"), which is no number");
    if (ced != next_)
      throw EncodeError(place + " holds call event " + std::to_string(ced) + " where call event " +
                        std::to_string(next_) + " comes next: the decode numbered them in order");
    ++next_;
  }
  // next_ is one past the last numbered event: for a range of 11 to 20 it must be 21 here. A file
  // cut short passes every test in the loop and is caught only by this one.
  if (e.ranged && next_ - 1 != e.to)
    throw EncodeError(place + " holds call events " + std::to_string(first) + " to " +
                      std::to_string(next_ - 1) + ", but its entry says " + std::to_string(e.from) +
                      " to " + std::to_string(e.to));
}

}  // namespace qv::codec
