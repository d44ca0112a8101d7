/*
 * Decoded XML is turned here into the C structures that asn1c generated, and those structures into
 * DER. Filler::fill is the hub: it hands a type to its hook or to the scheme for its form, and
 * sequences, lists and choices call it again for their parts until a leaf stores octets. The
 * structure passed in must be zero-filled, because null pointers, zero sizes and a zero CHOICE
 * index are read as "nothing here yet". Refused input leaves as an EncodeError with the element's
 * path, and whatever already hangs on the caller's structure is released through freeContents.
 * derEncode comes last and checks the whole value before writing it.
 */
#include "codec/tap312/filler.hpp"

#include <INTEGER.h>
#include <OCTET_STRING.h>
#include <asn_SEQUENCE_OF.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <constr_SET_OF.h>
#include <der_encoder.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "codec/core/encode_run.hpp"
#include "codec/core/integer_text.hpp"
#include "codec/core/leaf_kind.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/tap312/der_writer.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/fill_hooks.hpp"

namespace qv::codec::enc {

namespace {

// Members are released with std::free in fillMembers, so the memory has to come from the C
// allocator and not from new. Zeroing matters as much: freeContents may run on a value whose
// filling stopped halfway, and must find null pointers there.
void* allocZeroed(size_t size) {
  void* p = std::calloc(1, size);
  if (!p) throw std::bad_alloc();
  return p;
}

// Strict decimal number: blanks around, one sign, digits; nothing else.
bool parseInteger(const std::string& text, long& value) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  // From here to `end` lies the sign with its digits, so " -12 " is converted as "-12". A bare
  // sign or an empty text fails at the digit test below, and `value` is written only on success.
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  if (*p < '0' || *p > '9') return false;
  while (*p >= '0' && *p <= '9') ++p;
  const char* end = p;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  // The text must end after the trailing blanks: "12 3" and "12a" stop here at a character that is
  // not NUL.
  if (*p) return false;
  // strtoll reports overflow only through errno and never resets it, so an ERANGE left by an
  // earlier call would refuse a good number.
  errno = 0;
  long long v = std::strtoll(std::string(start, end).c_str(), nullptr, 10);
  // The LONG limits matter where long is narrower than long long: with a 32-bit long, 3000000000
  // passes strtoll but would be cut by the cast.
  if (errno == ERANGE || v < LONG_MIN || v > LONG_MAX) return false;
  value = static_cast<long>(v);
  return true;
}

// asn1c ends its texts with the source place "(File.c:123)": not the user's business.
std::string withoutSourcePlace(std::string text) {
  // The last " (" is taken, and it is cut only when the text ends in ")" and has ".c:" after that
  // point. "too long (max 5) (OCTET_STRING.c:120)" becomes "too long (max 5)", while "too long
  // (max 5)" alone stays whole.
  const size_t place = text.rfind(" (");
  if (place != std::string::npos && text.back() == ')' &&
      text.find(".c:", place) != std::string::npos)
    text.erase(place);
  return text;
}

// Callback in asn1c's constraint-failure form; `key` is the std::string that receives the reason.
// Each call overwrites the text before it, so the last reason reported is the one shown.
void constraintFailed(void* key, asn_TYPE_descriptor_t*, const void*, const char* fmt, ...) {
  char buffer[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, ap);
  va_end(ap);
  *static_cast<std::string*>(key) = withoutSourcePlace(buffer);
}

void checkLeafConstraints(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value) {
  std::string why;
  // A type for which ownConstraintCheck answers null is accepted at this point; the check in
  // derEncode still covers the full value.
  asn_constr_check_f* check = ownConstraintCheck(td);
  if (check && check(td, value, constraintFailed, &why) != 0)
    refuseElement(el, "the value \"" + textOf(el) + "\" does not fit the type " + td->name +
                          (why.empty() ? std::string() : " (" + why + ")"));
}

// The generated enum that names the chosen alternative can take one, two or more bytes, and its
// place and width are known only from the specifics. Writing with another width would overwrite
// neighbouring fields or leave part of the index unset. presentOf must read with the same widths.
void setPresent(const asn_CHOICE_specifics_t* spec, void* value, int present) {
  char* at = static_cast<char*>(value) + spec->pres_offset;
  switch (spec->pres_size) {
    case 1:
      *reinterpret_cast<unsigned char*>(at) = static_cast<unsigned char>(present);
      break;
    case 2:
      *reinterpret_cast<unsigned short*>(at) = static_cast<unsigned short>(present);
      break;
    default:
      *reinterpret_cast<unsigned int*>(at) = static_cast<unsigned int>(present);
      break;
  }
}

// Answers the 1-based index of the chosen alternative, so `elements[present - 1]` is its member.
// Zero means none was chosen, which is what a zero-filled structure holds.
int presentOf(const asn_TYPE_descriptor_t* choice, const void* value) {
  const auto* spec = static_cast<const asn_CHOICE_specifics_t*>(choice->specifics);
  const char* at = static_cast<const char*>(value) + spec->pres_offset;
  switch (spec->pres_size) {
    case 1:
      return *reinterpret_cast<const unsigned char*>(at);
    case 2:
      return *reinterpret_cast<const unsigned short*>(at);
    default:
      return static_cast<int>(*reinterpret_cast<const unsigned*>(at));
  }
}

// Where a member's value lives in its structure: allocated for a pointer member.
void* memberValue(asn_TYPE_member_t& m, void* structure, bool allocate) {
  char* at = static_cast<char*>(structure) + m.memb_offset;
  // An inline member is part of the structure and exists from the start, so its address is never
  // null. A pointer member can be absent: without `allocate` the answer is then null, with it the
  // slot receives a zeroed value that the structure owns.
  if (!(m.flags & ATF_POINTER)) return at;
  void** slot = reinterpret_cast<void**>(at);
  if (!*slot && allocate) *slot = allocZeroed(valueSize(m.type));
  return *slot;
}

// A list the decoder inserted because the file had none, still without members.
bool isInserted(const dom::Element& el) {
  // The mark alone is not enough: once an element has been added to such a list, it counts as real
  // and is filled.
  return attributeIsY(el, "dummy") && !el.FirstChildElement();
}

// Text directly inside a structure: no component holds it, so it would be lost.
void refuseTextInStructure(asn_TYPE_descriptor_t* td, const dom::Element& el) {
  for (const dom::Node* node = el.FirstChild(); node; node = node->NextSibling())
    if (const dom::Text* text = node->ToText())
      refuseElement(el, "the text \"" + std::string(text->Value()) +
                            "\" stands inside the structure " + td->name +
                            ", which holds elements only");
}

[[noreturn]] void refuseUnknownChild(asn_TYPE_descriptor_t* td, const dom::Element& child) {
  refuseElement(child, std::string("the type ") + td->name + " has no component of this name");
}

// A value is one text node. Anything else in it (an element, a comment or
// processing instruction with text after it) would be dropped.
void refuseMixedValue(asn_TYPE_descriptor_t* td, const dom::Element& el) {
  const dom::Node* first = el.FirstChild();
  // An element without children, or with one text node and nothing after it, passes. The NUL test
  // comes before the return because text cut at a NUL would otherwise look like a complete,
  // shorter value.
  if (!first || (first->ToText() && !first->NextSibling())) {
    if (first && first->ToText()->CutAtNul())
      refuseElement(el, "the value holds a NUL character, which no text value may hold");
    return;
  }
  // Text nodes are passed over, so the message names the first node that is not text. In
  // "12<!--x-->3" that is the comment "x".
  for (const dom::Node* node = first; node; node = node->NextSibling()) {
    const char* what = node->ToElement()                          ? "an element"
                       : node->kind() == dom::Node::Kind::Comment ? "a comment"
                       : node->ToText()                           ? nullptr
                                                                  : "markup";
    // A declaration shows no text of its own, as the run has always shown it.
    const char* shown = node->kind() == dom::Node::Kind::Declaration ? "" : node->Value();
    if (what)
      refuseElement(el, std::string("the value of type ") + td->name + " holds " + what + " (\"" +
                            shown + "\"); a value is text only");
  }
}

// The name a list member has in the decoded XML (asn1c's XER name).
std::string memberElementName(const asn_TYPE_member_t& member) {
  // asn1c gives an unnamed list member an empty name, and the tag of its type then names the
  // element.
  return *member.name ? member.name : member.type->xml_tag;
}

}  // namespace

// Used for allocating as well as for clearing, so it has to be the full size of the generated
// struct. For sequences, choices and lists only the specifics know it. An unknown form throws, and
// Filler::fill calls this function just for that refusal.
size_t valueSize(asn_TYPE_descriptor_t* td) {
  switch (formOf(td)) {
    case Form::Text:
      return sizeof(OCTET_STRING_t);
    case Form::Integer:
      return sizeof(INTEGER_t);
    case Form::Sequence:
      return static_cast<const asn_SEQUENCE_specifics_t*>(td->specifics)->struct_size;
    case Form::Choice:
      return static_cast<const asn_CHOICE_specifics_t*>(td->specifics)->struct_size;
    case Form::List:
      return static_cast<const asn_SET_OF_specifics_t*>(td->specifics)->struct_size;
    case Form::Unknown:
      break;
  }
  throw EncodeError(std::string("the type ") + td->name + " has a form the encoder does not fill");
}

bool hasText(const dom::Element& el) {
  // Only the first child counts. A value that starts with a comment has no text by this test even
  // if text follows, which is why the leaf code calls refuseMixedValue before it trusts the
  // answer.
  const dom::Node* first = el.FirstChild();
  return first && first->ToText();
}

std::string textOf(const dom::Element& el) {
  return hasText(el) ? el.FirstChild()->Value() : std::string();
}

std::string octetsOf(const dom::Element& el) {
  std::string text = textOf(el), octets;
  // Hexadecimal text that cannot be converted falls back to the plain text here, whereas
  // leafOctets refuses it.
  if (attributeIsY(el, kHexAttribute) && octetsFromHex(text, octets)) return octets;
  return text;
}

bool attributeIsY(const dom::Element& el, const char* name) {
  const char* value = el.Attribute(name);
  return value && std::strcmp(value, "Y") == 0;
}

std::string boundedText(const dom::Element& el, size_t width) {
  std::string value = octetsOf(el);
  // The width is compared with the octets after conversion, not with the characters in the XML:
  // "4142" marked as hexadecimal counts as 2, unmarked as 4.
  if (value.size() > width)
    refuseElement(
        el, "\"" + textOf(el) + "\" is longer than its " + std::to_string(width) + " characters");
  return value;
}

long declaredCount(const dom::Element& el) {
  const char* count = el.Attribute("count");
  // Lists the decoders write without a count: every member is the list's.
  if (!count) return std::numeric_limits<long>::max();
  long n = 0;
  // The digit test comes first because parseInteger would accept "+3" or " 3 ". What remains for
  // parseInteger to refuse is a number too large for long.
  if (!*count ||
      !std::all_of(count, count + std::strlen(count),
                   [](char c) { return c >= '0' && c <= '9'; }) ||
      !parseInteger(count, n))
    refuseElement(el,
                  "the count \"" + std::string(count) + "\" of the list is no number of members");
  // A count of 0 stands for one member at most, as the decoder writes an empty list.
  return n < 1 ? 1 : n;
}

void refuseElement(const dom::Element& el, const std::string& why) {
  throw EncodeError(elementPath(el), why);
}

namespace {

// The first part of a value that asn1c's constraint check refused.
struct ConstraintFailure {
  asn_TYPE_descriptor_t* td = nullptr;
  const void* value = nullptr;
  std::string text;
};

// The counterpart of constraintFailed for whole values: it keeps the first failure and ignores
// later ones. The type and the address are stored with the text so that pathToFailure can find the
// failing part again.
void recordFailure(void* key, asn_TYPE_descriptor_t* td, const void* value, const char* fmt, ...) {
  auto* failure = static_cast<ConstraintFailure*>(key);
  if (failure->td) return;
  char buffer[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, ap);
  va_end(ap);
  *failure = ConstraintFailure{td, value, withoutSourcePlace(buffer)};
}

// The pointer to a member's value in its structure; null for an absent one.
const void* memberValueOf(const asn_TYPE_member_t& m, const void* structure) {
  const char* at = static_cast<const char*>(structure) + m.memb_offset;
  return (m.flags & ATF_POINTER) ? *reinterpret_cast<const void* const*>(at) : at;
}

// Finds the failing part below `value` and appends the path to it (XML names).
bool pathToFailure(asn_TYPE_descriptor_t* td, const void* value, const ConstraintFailure& failure,
                   bool byValueOnly, std::string& path) {
  // A structure and its first inline member share one address, so the address alone can match too
  // early. The strict pass also compares the type. With `byValueOnly` the outermost part at that
  // address wins.
  if (value == failure.value && (byValueOnly || td == failure.td)) return true;
  const size_t length = path.size();
  // Extends the path by one name, searches below it and cuts the path back to its length on entry
  // when nothing is found. Absent members are skipped, so the path names only parts that exist in
  // the value.
  auto below = [&](const asn_TYPE_member_t& m, const void* memberValue, const std::string& name) {
    if (!memberValue) return false;
    if (!name.empty()) path += "/" + name;
    if (pathToFailure(m.type, memberValue, failure, byValueOnly, path)) return true;
    path.resize(length);
    return false;
  };
  switch (formOf(td)) {
    case Form::Sequence:
      for (int i = 0; i < td->elements_count; ++i)
        if (below(td->elements[i], memberValueOf(td->elements[i], value), td->elements[i].name))
          return true;
      return false;
    case Form::Choice: {
      const int present = presentOf(td, value);
      if (present < 1 || present > td->elements_count) return false;
      const asn_TYPE_member_t& m = td->elements[present - 1];
      return below(m, memberValueOf(m, value), m.name);
    }
    case Form::List: {
      const auto* list = static_cast<const asn_anonymous_sequence_*>(value);
      const asn_TYPE_member_t& m = td->elements[0];
      const auto* spec = static_cast<const asn_SET_OF_specifics_t*>(td->specifics);
      // Members that are CHOICEs written bare show as their alternative.
      const bool bare = formOf(m.type) == Form::Choice && spec && spec->as_XMLValueList == 2;
      for (int i = 0; i < list->count; ++i) {
        const std::string position = "[" + std::to_string(i + 1) + "]";
        std::string name = bare ? std::string() : memberElementName(m);
        if (!bare && list->count > 1) name += position;
        if (!below(m, list->array[i], name)) continue;
        // The alternative's name was appended deeper down, so the position must go in after it and
        // not at the end. With "/List" as the path so far and "/List/Alt/Item" found in the second
        // member, the search for the next slash starts behind the one before "Alt" and gives
        // "/List/Alt[2]/Item".
        if (bare && list->count > 1)
          path.insert(std::min(path.find('/', length + 1), path.size()), position);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace

void checkConstraints(asn_TYPE_descriptor_t* td, const void* value, const std::string& path) {
  ConstraintFailure failure;
  if (td->check_constraints(td, value, recordFailure, &failure) == 0) return;
  std::string at = path;
  // The strict search runs first, then the one by address alone. If neither finds the part, or the
  // check named no value, the error carries the path of the whole value. `at` is reset between the
  // passes so that the second starts clean.
  if (failure.value && !pathToFailure(td, value, failure, false, at)) {
    at = path;
    if (!pathToFailure(td, value, failure, true, at)) at = path;
  }
  throw EncodeError(at, "the module's constraint check refused the value" +
                            (failure.text.empty() ? std::string() : " (" + failure.text + ")"));
}

int DerOutput::write(const void* bytes, size_t count, void* key) {
  auto* out = static_cast<DerOutput*>(key);
  // The negative answer makes asn1c stop encoding. The flag is needed because the encoder's result
  // then looks the same as for a type it refused; checkDerResult therefore tests `failed` first.
  if ((*out->sink)(bytes, count)) return 0;
  out->failed = true;
  return -1;
}

void checkDerResult(const asn_enc_rval_t& rv, const DerOutput& out, asn_TYPE_descriptor_t* td) {
  if (out.failed) throw EncodeError("the output could not be written");
  if (rv.encoded < 0)
    throw EncodeError(std::string("the DER encoder refused the type ") +
                      (rv.failed_type ? rv.failed_type->name : td->name));
}

void derEncode(asn_TYPE_descriptor_t* td, const void* value, const ByteSink& sink) {
  // Nothing outside the module is written: asn1c's own check comes first.
  checkConstraints(td, value, td->xml_tag);
  DerOutput out{&sink};
  checkDerResult(writeDer(td, const_cast<void*>(value), 0, 0, DerOutput::write, &out), out, td);
}

void freeContents(asn_TYPE_descriptor_t* td, void* value) {
  // The last argument tells asn1c to free only what the value points to. The value's own memory
  // stays and still holds the old pointers, so code that uses it again has to clear it first.
  if (value) td->free_struct(td, value, 1);
}

void Filler::fill(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                  const ErrorContext& ctx, int level) {
  // A hook takes precedence over the form and decides itself whether to call fillSequence,
  // fillList or another scheme. Calling fill again with the same type from inside its hook would
  // return to that hook without end.
  if (TypeHook hook = hookFor(td)) {
    hook(*this, td, el, value, ctx, level);
    return;
  }
  switch (formOf(td)) {
    case Form::Sequence:
      fillSequence(td, el, value, ctx, level);
      break;
    case Form::List:
      fillList(td, el, value, ctx, level);
      break;
    case Form::Choice:
      fillChoice(td, el, value, ctx, level);
      break;
    case Form::Text:
    case Form::Integer:
      fillLeaf(td, el, value);
      break;
    case Form::Unknown:
      valueSize(td);
      break;  // refuses with the type's name
  }
}

ErrorContext Filler::ownContext(asn_TYPE_descriptor_t* td, const dom::Element& el,
                                const ErrorContext& ctx, int ownLevel) {
  ErrorContext own = ctx;
  // Outside RAP mode the context is passed on unchanged. In RAP mode the copy gains one item for
  // this element, and the caller's context stays as it was for the siblings. A missing "idx"
  // counts as occurrence 0.
  if (!rapMode()) return own;
  int occurrence = 0;
  bool withOccurrence = ownItemHasOccurrence(td);
  if (withOccurrence) {
    const char* idx = el.Attribute("idx");
    occurrence = idx ? std::atoi(idx) : 0;
  }
  own.push_back(getContext(es_, el.Value(), ownLevel, withOccurrence, occurrence));
  return own;
}

void Filler::fillSequence(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext& ctx, int level, const ChildHook& childHook,
                          const OtherChildHook& otherChild) {
  int ownLevel = level + 1;
  ErrorContext own = ownContext(td, el, ctx, ownLevel);
  refuseTextInStructure(td, el);
  std::vector<bool> met(static_cast<size_t>(td->elements_count), false);
  for (const dom::Element* child = el.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    asn_TYPE_member_t* m = memberNamed(td, child->Value());
    // `otherChild` is offered only names the type does not have. Known components go to
    // `childHook` first, and what either hook takes is not processed further here.
    if (!m && otherChild && otherChild(*child)) continue;
    if (!m) refuseUnknownChild(td, *child);
    // Marked before the hook and the rules run, so a component that a hook takes or a rule skips
    // still counts as given in checkMandatory. An INTEGER is the exception there, since its
    // contents are tested as well.
    met[static_cast<size_t>(m - td->elements)] = true;
    if (childHook && childHook(*m, *child)) continue;
    const ComponentRule rule = componentRule(td, *m);
    if (rule.ignored) continue;
    if (rule.skipInserted && isInserted(*child)) continue;
    // The component is filled before its own error detail is added, so details from deeper
    // elements are added ahead of those of the element around them.
    fillComponent(td, *m, *child, value, own, ownLevel);
    if (rapMode() && rule.detail != Detail::None)
      addErrorDetail(es_, *child, own, ownLevel, rule.detail == Detail::WithOwnItem);
  }
  checkMandatory(td, el, value, met);
}

void Filler::fillComponent(asn_TYPE_descriptor_t* parent, asn_TYPE_member_t& m,
                           const dom::Element& child, void* structure, const ErrorContext& ctx,
                           int level) {
  void* value = prepareComponent(m, structure);
  const ComponentRule rule = componentRule(parent, m);
  if (rule.valueRequired && !hasText(child) && !child.FirstChildElement())
    refuseElement(child, std::string("the ") + m.type->name + " is empty; " + kValueRequiredReason);
  // This case must be settled before fill, because fillLeaf refuses an INTEGER without text. The
  // mixed-value test stays necessary: in "<!--x-->5" the first child is no text, and the 5 would
  // silently become 0.
  if (rule.emptyIntegerIsZero && !hasText(child) && formOf(m.type) == Form::Integer) {
    refuseMixedValue(m.type, child);
    if (asn_long2INTEGER(static_cast<INTEGER_t*>(value), 0) != 0) throw std::bad_alloc();
    return;
  }
  fill(m.type, child, value, ctx, level);
}

void* Filler::prepareComponent(asn_TYPE_member_t& m, void* structure) {
  // A component met a second time replaces the first.
  void* value = memberValue(m, structure, false);
  if (value) {
    // An inline component passes here the first time too, which does no harm while it is
    // zero-filled. A pointer component met again keeps its allocated block, and only the contents
    // are replaced. Without the memset the new filling would start on freed pointers.
    freeContents(m.type, value);
    std::memset(value, 0, valueSize(m.type));
  }
  return memberValue(m, structure, true);
}

void* Filler::chooseAlternative(asn_TYPE_descriptor_t* choice, asn_TYPE_member_t& m, void* value) {
  const auto* spec = static_cast<const asn_CHOICE_specifics_t*>(choice->specifics);
  // A later alternative replaces an earlier one.
  freeContents(choice, value);
  std::memset(value, 0, spec->struct_size);
  setPresent(spec, value, static_cast<int>(&m - choice->elements) + 1);
  return memberValue(m, value, true);
}

void Filler::checkMandatory(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                            const std::vector<bool>& met) {
  for (int i = 0; i < td->elements_count; ++i) {
    asn_TYPE_member_t& m = td->elements[i];
    // Optional and pointer components may be absent. For the rest, an INTEGER needs content octets
    // even when its element was met, while other forms pass when met, and a text also when a hook
    // gave it a buffer.
    if (m.optional || (m.flags & ATF_POINTER)) continue;
    void* component = static_cast<char*>(value) + m.memb_offset;
    if (formOf(m.type) == Form::Integer) {
      auto* integer = static_cast<INTEGER_t*>(component);
      if (integer->size > 0) continue;
      if (componentRule(td, m).emptyIntegerIsZero) {
        if (asn_long2INTEGER(integer, 0) != 0) throw std::bad_alloc();
        continue;
      }
    } else if (met[static_cast<size_t>(i)] ||
               (formOf(m.type) == Form::Text && static_cast<OCTET_STRING_t*>(component)->buf)) {
      continue;  // given, or put in by the block's own rules
    }
    // The module requires it: an empty stand-in would be a value nobody gave
    // (an INTEGER without content octets is no encoding at all).
    throw EncodeError(
        elementPath(el) + "/" + m.name,
        "the module requires this " + std::string(m.type->name) +
            (met[static_cast<size_t>(i)] ? ", which has no value" : ", which is missing"));
  }
}

bool Filler::fillAlternativeMember(asn_TYPE_descriptor_t* choice, const dom::Element& child,
                                   void* member, const ErrorContext& ctx, int level) {
  // The name is looked up before the member is touched, so after a false answer the member is
  // still all zero and the caller has only its block to free.
  asn_TYPE_member_t* m = memberNamed(choice, child.Value());
  if (!m) return false;
  fill(m->type, child, chooseAlternative(choice, *m, member), ctx, level);
  return true;
}

long Filler::fillMembers(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                         const ErrorContext& ctx, int level, Members which,
                         const MemberContext& contextOf) {
  asn_TYPE_descriptor_t* memberType = td->elements[0].type;
  const auto* listSpec = static_cast<const asn_SET_OF_specifics_t*>(td->specifics);
  // asn1c writes such members without an element of the CHOICE's own.
  const bool bareAlternatives =
      formOf(memberType) == Form::Choice && listSpec && listSpec->as_XMLValueList == 2;
  auto* list = static_cast<asn_anonymous_sequence_*>(value);
  const std::string elementName = memberElementName(td->elements[0]);
  // Member names are compared only where the XML has an element for each member under a fixed
  // name. Bare alternatives are checked by fillAlternativeMember, and for the value 1 of
  // as_XMLValueList no name is compared.
  const bool named = !bareAlternatives && !(listSpec && listSpec->as_XMLValueList == 1);
  long members = 0;
  refuseTextInStructure(td, el);
  if (which != Members::AllKinds) {
    // A member beyond the count (one added by hand) would be left out.
    long present = 0;
    for (const dom::Element* c = el.FirstChildElement(); c; c = c->NextSiblingElement()) ++present;
    const long count = declaredCount(el);
    // Tested before the first member is allocated. A list without a count has the largest long as
    // its bound and never gets here, so the attribute read for the message exists. A count of "2"
    // with three children is refused; "0" with one child is accepted.
    if (present > count)
      refuseElement(el, "the list holds " + std::to_string(present) +
                            " members, but its count is " + el.Attribute("count") +
                            ": the members beyond it would be left out");
  }
  for (const dom::Element* child = el.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (named && child->Value() != elementName)
      refuseElement(*child, "the members of the list " + std::string(td->name) + " are named \"" +
                                elementName + "\"");
    const ErrorContext memberCtx = contextOf && rapMode() ? contextOf(*child) : ctx;
    // The list stores pointers, so every member needs a block of its own.
    void* member = allocZeroed(valueSize(memberType));
    bool filled = true;
    try {
      if (bareAlternatives)
        filled = fillAlternativeMember(memberType, *child, member, memberCtx, level);
      else fill(memberType, *child, member, memberCtx, level);
    } catch (...) {
      // No list owns the member while it is being filled, so a refusal deeper down has to release
      // it here, contents before block, and then travel on unchanged.
      freeContents(memberType, member);
      std::free(member);
      throw;
    }
    if (!filled) {
      std::free(member);
      refuseUnknownChild(memberType, *child);
    }
    if (which != Members::OnlyNamed && rapMode())
      addErrorDetail(es_, *child, memberCtx, level, true);
    // From here on the list owns the member, and freeing the list's contents frees it too.
    if (asn_sequence_add(list, member) != 0) throw std::bad_alloc();
    ++members;
  }
  return members;
}

void Filler::fillList(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const ErrorContext& ctx, int level) {
  int ownLevel = level + 1;
  ErrorContext memberCtx = ctx;
  // The list contributes one path item without an occurrence, and its members are filled one level
  // deeper with that context.
  if (rapMode()) memberCtx.push_back(getContext(es_, el.Value(), ownLevel));
  fillMembers(td, el, value, memberCtx, ownLevel, Members::Declared);
}

void Filler::fillChoice(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                        const ErrorContext& ctx, int level) {
  refuseTextInStructure(td, el);
  for (const dom::Element* child = el.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    asn_TYPE_member_t* m = memberNamed(td, child->Value());
    if (!m) refuseUnknownChild(td, *child);
    // Context and level are passed on as they came: the CHOICE adds no path item of its own. With
    // several alternatives in the element, each is filled in turn and the last one stays.
    fill(m->type, *child, chooseAlternative(td, *m, value), ctx, level);
    if (rapMode()) addErrorDetail(es_, *child, ctx, level, true);
  }
  // An alternative deleted leaves nothing to write: the CHOICE would vanish.
  refuseWithoutAlternative(td, el, value);
}

void refuseWithoutAlternative(asn_TYPE_descriptor_t* choice, const dom::Element& el,
                              const void* value) {
  if (presentOf(choice, value) == 0)
    refuseElement(el, std::string("names no alternative of ") + choice->name);
}

namespace {

// The octets of an octet-string leaf from its text in the decoded XML, the
// reverse of the decoder's conversion for the leaf's type.
std::string leafOctets(asn_TYPE_descriptor_t* td, const dom::Element& el, const std::string& text) {
  const LeafKind kind = leafKindOf(td);
  std::string octets;
  // BCD is decided before the "hex" mark is looked at, so the mark has no effect on such types.
  // The characters are checked first, and dec2bcd receives digit text only.
  if (kind == LeafKind::Bcd) {
    // Digits 0-9 and a-e as the module has them; an "F" only in malformed values.
    if (text.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
      refuseElement(el, "\"" + text + "\" is no digit string for the BCD type " + td->name);
    int count = 0;
    return dec2bcd(text, count);
  }
  if (kind == LeafKind::Octets || attributeIsY(el, kHexAttribute)) {
    if (!octetsFromHex(text, octets))
      refuseElement(
          el,
          "\"" + text + "\" is no hexadecimal text (pairs of 0-9, A-F) for the type " + td->name);
    return octets;
  }
  return text;
}

// An INTEGER of any size the decimal text gives (the modules bound none).
void fillInteger(asn_TYPE_descriptor_t* td, const dom::Element& el, const std::string& text,
                 INTEGER_t* integer) {
  long number = 0;
  // The usual case. With a 64-bit long, 9223372036854775807 is still handled here, and
  // 9223372036854775808 goes on to the conversion below, as does text that is no number, which is
  // then refused.
  if (parseInteger(text, number)) {
    if (asn_long2INTEGER(integer, number) != 0) throw std::bad_alloc();
    return;
  }
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  std::string contents;
  // The test for npos has to stand first: for text made of blanks alone, substr would throw
  // std::out_of_range instead of giving the refusal with the element's path.
  if (first == std::string::npos ||
      !integerContentsOfDecimal(std::string_view(text).substr(first, last - first + 1), contents))
    refuseElement(
        el, "\"" + text + "\" is no whole number within range for the INTEGER type " + td->name);
  auto* buffer = static_cast<uint8_t*>(std::malloc(contents.size()));
  if (!buffer) throw std::bad_alloc();
  std::memcpy(buffer, contents.data(), contents.size());
  // The old buffer is released only after the new one is complete, so a failed allocation leaves
  // the INTEGER intact. malloc is used because the structure's buffers are released by the C
  // allocator.
  std::free(integer->buf);
  integer->buf = buffer;
  integer->size = static_cast<int>(contents.size());
}

}  // namespace

void Filler::fillLeaf(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value) {
  refuseMixedValue(td, el);
  if (!hasText(el)) {
    raiseException(el);
    // No content octets is no INTEGER (a cleared value): nothing to write.
    if (formOf(td) == Form::Integer)
      refuseElement(el, std::string("the INTEGER ") + td->name + " has no value");
    // Even with length 0 this call allocates a buffer, so the empty text differs from an absent
    // one, whose `buf` is null.
    if (formOf(td) == Form::Text &&
        OCTET_STRING_fromBuf(static_cast<OCTET_STRING_t*>(value), "", 0) != 0)
      throw std::bad_alloc();
    // A cleared value is a value too: a type of a fixed size or a set of
    // values refuses it as it refuses any other that does not fit.
    checkLeafConstraints(td, el, value);
    return;
  }
  const std::string& text = el.FirstChild()->Value();
  if (formOf(td) == Form::Integer) {
    fillInteger(td, el, text, static_cast<INTEGER_t*>(value));
  } else {
    const std::string octets = leafOctets(td, el, text);
    if (OCTET_STRING_fromBuf(static_cast<OCTET_STRING_t*>(value), octets.data(),
                             static_cast<int>(octets.size())) != 0)
      throw std::bad_alloc();
  }
  // Runs on the stored octets but reports the element's own text, so the user sees the value as it
  // stands in the XML. Refusing it here gives the exact element, before any DER is written.
  checkLeafConstraints(td, el, value);
}

}  // namespace qv::codec::enc
