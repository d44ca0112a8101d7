/*
 * Turns a rule's verdict into an error record and an attribute on the tested element, with setFlag
 * choosing between the raising and clearing functions.
 */
#include "codec/core/rule_context.hpp"

#include "codec/core/declares.hpp"
#include "codec/core/errors.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {

void raiseFlag(const RuleContext& c, const char* code, const std::string& value) {
  const char* flag =
      errorOn(c.rs, c.rs.gERRRecordList, c.rs.gErrCountRow, c.rs.gMetaDocRoot, c.rs.gBERFilename,
              c.rs.gFileID, c.gp, c.p, c.pos, c.base, c.element, code ? code : "", c.cedId, value);
  // The attribute's value is whatever errorOn returned, so recording has to come first; a null
  // element still gets its error recorded.
  if (code != nullptr && *code != '\0' && c.element != nullptr) c.element->SetAttribute(code, flag);
}

void clearFlag(const RuleContext& c, const char* code) {
  // Only the attribute goes; errors already recorded stay.
  if (code != nullptr && *code != '\0' && c.element != nullptr) c.element->DeleteAttribute(code);
}

void setFlag(const RuleContext& c, const char* code, bool fails) {
  // No value is passed, so errorOn receives an empty string.
  if (fails) raiseFlag(c, code);
  else clearFlag(c, code);
}

}  // namespace qv::codec
