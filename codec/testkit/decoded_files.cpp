/*
 * Reads a decoder's output files back into plain lists that tests can compare. Split ranges and
 * call type totals come straight from the XML tree. Error details are read from two forms, one
 * with names, tags and levels as attributes and text, the other as written in a decoded file, and
 * both become one line of text per detail. Passing the first form, taken with tags, through
 * withoutNames gives lines that can be compared with those of the second.
 */
#include "codec/testkit/decoded_files.hpp"

#include <tinyxml2.h>

#include <regex>

namespace qv::codec::testkit {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Only the first mainfile entry is read. A list that does not load, or has no such entry, gives no
// ranges, and a missing bound reads as 0.
std::vector<std::pair<int, int>> splitRanges(const std::string& decodeList) {
  std::vector<std::pair<int, int>> ranges;
  XMLDocument list;
  if (list.LoadFile(decodeList.c_str()) != tinyxml2::XML_SUCCESS) return ranges;
  const XMLElement* entry = list.RootElement()->FirstChildElement("mainfile");
  if (entry == nullptr) return ranges;
  for (auto* s = entry->FirstChildElement("splitfile"); s; s = s->NextSiblingElement("splitfile"))
    ranges.emplace_back(s->IntAttribute("cedFrom"), s->IntAttribute("cedTo"));
  return ranges;
}

std::vector<std::pair<std::string, int>> callTypeTotals(const std::string& decodedFile) {
  std::vector<std::pair<std::string, int>> totals;
  XMLDocument decoded;
  if (decoded.LoadFile(decodedFile.c_str()) != tinyxml2::XML_SUCCESS) return totals;
  const XMLElement* events = at(decoded.RootElement(), "transferBatch/callEventDetails");
  if (events == nullptr) return totals;
  for (auto* c = events->FirstChildElement(); c; c = c->NextSiblingElement()) {
    const char* type = c->Attribute("callType");
    // An element without a count is kept with -1, which tells it from a real count of 0.
    totals.emplace_back(type ? type : "", c->IntAttribute("totalCount", -1));
  }
  return totals;
}

// An item named sender with tag 5, level 2 and occurrence 1, in a detail with code 20, gives
// "sender=5@2#1 : 20", or "sender@2#1 : 20" without tags.
std::vector<std::string> rebuiltDetails(const std::string& xml, const std::string& block,
                                        bool withTags) {
  // The match is non-greedy so that each detail ends at its own closing tag, and [\s\S] lets it
  // run across line breaks.
  static const std::regex detail("<ErrorDetail>([\\s\\S]*?)</ErrorDetail>");
  static const std::regex item(
      "<pathItemId elm=\"([^\"]+)\"[^>]*>([^<]*)</pathItemId>\\s*(?:<itemOccurrence>([0-9]+)"
      "</itemOccurrence>\\s*)?<itemLevel>([0-9]+)</itemLevel>");
  static const std::regex code("<errorCode>([0-9]+)</errorCode>");
  std::vector<std::string> out;
  for (size_t start = xml.find("<" + block); start != std::string::npos;
       start = xml.find("<" + block, start + 1)) {
    const size_t end = xml.find("</" + block + ">", start);
    // The regex iterators point into this string, so it must stay alive and unchanged while they
    // run.
    const std::string part = xml.substr(start, end - start);
    for (std::sregex_iterator d(part.begin(), part.end(), detail), e; d != e; ++d) {
      const std::string text = (*d)[1];
      std::string line;
      for (std::sregex_iterator i(text.begin(), text.end(), item); i != e; ++i) {
        line += (*i)[1].str();
        if (withTags) line += "=" + (*i)[2].str();
        line += "@" + (*i)[4].str();
        if ((*i)[3].matched) line += "#" + (*i)[3].str();
        line += " ";
      }
      std::smatch m;
      if (std::regex_search(text, m, code)) line += ": " + m[1].str();
      out.push_back(line);
    }
  }
  return out;
}

namespace {

std::string textOf(const XMLElement* e, const char* child) {
  const XMLElement* c = e->FirstChildElement(child);
  return c && c->GetText() ? c->GetText() : "";
}

// The flag is passed by value, so it holds for everything below the block but not for the block's
// siblings.
void collectWritten(const XMLElement* e, const std::string& block, bool inBlock,
                    std::vector<std::string>& out) {
  inBlock = inBlock || block == e->Name();
  if (inBlock && std::string(e->Name()) == "ErrorDetail") {
    std::string line;
    if (const XMLElement* context = e->FirstChildElement("errorContext"))
      for (const XMLElement* item = context->FirstChildElement("ErrorContext"); item;
           item = item->NextSiblingElement("ErrorContext")) {
        line += textOf(item, "pathItemId") + "@" + textOf(item, "itemLevel");
        if (item->FirstChildElement("itemOccurrence")) line += "#" + textOf(item, "itemOccurrence");
        line += " ";
      }
    out.push_back(line + ": " + textOf(e, "errorCode"));
    return;
  }
  for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    collectWritten(c, block, inBlock, out);
}

}  // namespace

std::vector<std::string> writtenDetails(const std::string& decodedXml, const std::string& block) {
  std::vector<std::string> out;
  XMLDocument doc;
  if (doc.Parse(decodedXml.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return out;
  collectWritten(doc.RootElement(), block, false, out);
  return out;
}

// Turns "sender=5@2#1 : 20" into "5@2#1 : 20". The untagged pass must run first: "sender=@2"
// becomes "0@2", whereas removing names first would leave "@2" with no trace of the missing tag.
std::string withoutNames(const std::string& detail) {
  // An item the tag table has no tag for is written as 0.
  static const std::regex untagged("[A-Za-z][A-Za-z0-9]*=(?=@)");
  static const std::regex name("[A-Za-z][A-Za-z0-9]*=");
  return std::regex_replace(std::regex_replace(detail, untagged, "0"), name, "");
}

}  // namespace qv::codec::testkit
