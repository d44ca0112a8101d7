#include "codec/tap312/fill_errors.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "codec/tap312/asntags.hpp"

namespace qv::codec::enc {
namespace {

dom::Element* textElement(dom::Document& doc, const char* name, const std::string& text) {
  dom::Element* el = doc.NewElement(name);
  if (!text.empty()) el->InsertEndChild(doc.NewText(text.c_str()));
  return el;
}

// An error flag: "fe" or "se" followed by the code, with the value "Y".
bool isErrorFlag(const dom::XmlAttribute& a) {
  const char* name = a.Name();
  return (std::strncmp(name, "fe", 2) == 0 || std::strncmp(name, "se", 2) == 0) &&
         std::strcmp(a.Value(), "Y") == 0;
}

// A number as the encoder writes it: its text read as a decimal, "-" when absent.
std::string numberKey(const dom::Element* el) {
  if (!el) return "-";
  const dom::Node* first = el->FirstChild();
  const char* text = first && first->ToText() ? first->Value() : "";
  return std::to_string(std::strtoll(text, nullptr, 10));
}

// The members a list encodes: its "count" (missing or below 1: 1), at most those it has.
long encodedMembers(const dom::Element& list, long members) {
  const char* count = list.Attribute("count");
  long declared = count ? std::atol(count) : 0;
  return std::min(members, declared < 1 ? 1L : declared);
}

// What an error detail says once encoded: its code, offset and the path
// items the encoding keeps. Two details of one key are the same detail.
std::string detailKey(const std::string& code, const std::string& offset,
                      const std::vector<std::string>& items) {
  std::string key = code + " " + offset;
  for (const std::string& item : items) key += " " + item;
  return key;
}

std::string keptKey(const dom::Element& detail) {
  std::vector<std::string> items;
  if (const dom::Element* context = detail.FirstChildElement("errorContext")) {
    std::vector<const dom::Element*> all;
    for (const dom::Element* item = context->FirstChildElement(); item;
         item = item->NextSiblingElement())
      all.push_back(item);
    const long encoded = encodedMembers(*context, static_cast<long>(all.size()));
    for (long i = 0; i < encoded; ++i)
      items.push_back(numberKey(all[i]->FirstChildElement("pathItemId")) + "/" +
                      numberKey(all[i]->FirstChildElement("itemOccurrence")) + "/" +
                      numberKey(all[i]->FirstChildElement("itemLevel")));
  }
  return detailKey(numberKey(detail.FirstChildElement("errorCode")),
                   numberKey(detail.FirstChildElement("itemOffset")), items);
}

std::string flaggedKey(const char* code, const ErrorContext& path) {
  std::vector<std::string> items;
  for (const PathItem& item : path) {
    items.push_back(std::to_string(std::strtoll(item.tag.c_str(), nullptr, 10)) + "/" +
                    (item.hasOccurrence ? std::to_string(item.occurrence) : std::string("-")) +
                    "/" + std::to_string(item.level));
  }
  return detailKey(std::to_string(std::strtoll(code, nullptr, 10)), "-", items);
}

}  // namespace

PathItem getContext(const EncoderState& es, const std::string& name, int level, bool withOccurrence,
                    int occurrence) {
  PathItem item;
  item.name = name;
  item.tag = getTag(name, es.gBaseBlocID);
  item.hasOccurrence = withOccurrence;
  item.occurrence = occurrence;
  item.level = level;
  return item;
}

dom::Element* contextElement(dom::Document& doc, const ErrorContext& ctx) {
  dom::Element* list = doc.NewElement("errorContext");
  for (const PathItem& item : ctx) {
    dom::Element* el = list->InsertNewChildElement("ErrorContext");
    dom::Element* id = textElement(doc, "pathItemId", item.tag);
    id->SetAttribute("elm", item.name.c_str());
    el->InsertEndChild(id);
    if (item.hasOccurrence)
      el->InsertEndChild(textElement(doc, "itemOccurrence", std::to_string(item.occurrence)));
    el->InsertEndChild(textElement(doc, "itemLevel", std::to_string(item.level)));
  }
  return list;
}

void addErrorDetail(EncoderState& es, const dom::Element& el, const ErrorContext& ctx, int level,
                    bool withOwnItem) {
  for (const dom::XmlAttribute* a = el.FirstAttribute(); a; a = a->Next()) {
    if (!isErrorFlag(*a)) continue;
    ErrorContext path = ctx;
    if (withOwnItem) {
      const char* idx = el.Attribute("idx");
      int occurrence = idx ? std::atoi(idx) : 0;
      PathItem own = getContext(es, el.Value(), level + 1, occurrence > 0, occurrence);
      // An untagged CHOICE has no tag to name it by (the tag table answers
      // "XXX", which no path item can carry): its flags are reported on the
      // path of its holder, as its alternatives' are, and the return is still
      // written.
      if (own.tag != kUntaggedChoiceTag) path.push_back(own);
    }
    // A detail the return already held is not made again.
    if (!es.keptDetails.empty() && es.keptDetails.count(flaggedKey(a->Name() + 2, path))) continue;
    // The count is that of the items, whatever their levels: two items may
    // share one (a list of service codes beside its holder), and a detail on
    // its holder's path keeps that whole path.
    dom::Element* context = contextElement(es.details, path);
    context->SetAttribute("count", static_cast<int>(path.size()));
    dom::Element* detail = es.gErrorDetailList->InsertNewChildElement("ErrorDetail");
    detail->InsertEndChild(context);
    detail->InsertEndChild(textElement(es.details, "errorCode", a->Name() + 2));
    ++es.gErrorDetailCount;
  }
}

void resetErrorDetails(EncoderState& es) {
  // A new document: the memory of the details placed so far goes back.
  es.details.Clear();
  es.gErrorDetailList = es.details.NewElement("errorDetail");
  es.gErrorDetailCount = 0;
  es.keptDetailCount = 0;
  es.keptDetails.clear();
}

void keepErrorDetails(EncoderState& es, const dom::Element* held) {
  resetErrorDetails(es);
  if (!held) return;
  long members = 0;
  for (const dom::Element* d = held->FirstChildElement(); d; d = d->NextSiblingElement()) ++members;
  // Those the held list encoded: the first "count" of them.
  long kept = encodedMembers(*held, members);
  for (const dom::Element* detail = held->FirstChildElement(); detail && kept-- > 0;
       detail = detail->NextSiblingElement()) {
    es.gErrorDetailList->InsertEndChild(detail->DeepClone(&es.details));
    es.keptDetails.insert(keptKey(*detail));
    ++es.keptDetailCount;
  }
}

}  // namespace qv::codec::enc
