#include "codec/tap312/fill_errors.hpp"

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

}  // namespace

PathItem getContext(const EncoderState& es, const std::string& name, int level,
                    bool withOccurrence, int occurrence) {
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
    bool ownItem = withOwnItem;
    if (ownItem) {
      const char* idx = el.Attribute("idx");
      int occurrence = idx ? std::atoi(idx) : 0;
      PathItem own = getContext(es, el.Value(), level + 1, occurrence > 0, occurrence);
      // An untagged CHOICE has no tag to name it by (the tag table answers
      // "XXX", which no path item can carry): its flags are reported on the
      // path of its holder, as its alternatives' are, and the return is still
      // written.
      ownItem = own.tag != kUntaggedChoiceTag;
      if (ownItem) path.push_back(own);
    }
    dom::Element* context = contextElement(es.details, path);
    if (ownItem) context->SetAttribute("count", level + 1);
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
}

}  // namespace qv::codec::enc
