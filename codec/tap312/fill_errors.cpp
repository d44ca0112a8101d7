#include "codec/tap312/fill_errors.hpp"

#include <cstdlib>
#include <cstring>

#include "codec/tap312/asntags.hpp"

namespace qv::codec::enc {
namespace {

TiXmlElement textElement(const char* name, const std::string& text) {
  TiXmlElement el(name);
  if (!text.empty()) el.InsertEndChild(TiXmlText(text));
  return el;
}

// An error flag: "fe" or "se" followed by the code, with the value "Y".
bool isErrorFlag(const TiXmlAttribute& a) {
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

TiXmlElement contextElement(const ErrorContext& ctx) {
  TiXmlElement list("errorContext");
  for (const PathItem& item : ctx) {
    TiXmlElement el("ErrorContext");
    TiXmlElement id = textElement("pathItemId", item.tag);
    id.SetAttribute("elm", item.name);
    el.InsertEndChild(id);
    if (item.hasOccurrence)
      el.InsertEndChild(textElement("itemOccurrence", std::to_string(item.occurrence)));
    el.InsertEndChild(textElement("itemLevel", std::to_string(item.level)));
    list.InsertEndChild(el);
  }
  return list;
}

void addErrorDetail(EncoderState& es, const TiXmlElement& el, const ErrorContext& ctx, int level,
                    bool withOwnItem) {
  for (const TiXmlAttribute* a = el.FirstAttribute(); a; a = a->Next()) {
    if (!isErrorFlag(*a)) continue;
    ErrorContext path = ctx;
    if (withOwnItem) {
      const char* idx = el.Attribute("idx");
      int occurrence = idx ? std::atoi(idx) : 0;
      path.push_back(getContext(es, el.ValueStr(), level + 1, occurrence > 0, occurrence));
    }
    TiXmlElement context = contextElement(path);
    if (withOwnItem) context.SetAttribute("count", level + 1);
    TiXmlElement detail("ErrorDetail");
    detail.InsertEndChild(context);
    detail.InsertEndChild(textElement("errorCode", a->Name() + 2));
    es.gErrorDetailList.InsertEndChild(detail);
    ++es.gErrorDetailCount;
  }
}

void resetErrorDetails(EncoderState& es) {
  es.gErrorDetailList.Clear();
  es.gErrorDetailCount = 0;
}

}  // namespace qv::codec::enc
