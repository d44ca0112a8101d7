#include "codec/core/asn_types.hpp"

#include <INTEGER.h>
#include <OCTET_STRING.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <constr_SET_OF.h>

#include <unordered_map>

namespace qv::codec::enc {

// The descriptors of the release's types, generated from its headers at build time.
extern asn_TYPE_descriptor_t* const kAsnTypes[];
extern const size_t kAsnTypeCount;

namespace {

// A derived type's own constraint check: asn1c replaces it by its base's on
// first use, so it is kept before the descriptor is resolved.
struct ConstraintCheck {
  asn_constr_check_f* check;
};
std::unordered_map<const asn_TYPE_descriptor_t*, ConstraintCheck>& ownConstraints() {
  static std::unordered_map<const asn_TYPE_descriptor_t*, ConstraintCheck> checks;
  return checks;
}

}  // namespace

Form formOf(asn_TYPE_descriptor_t* td) {
  static std::unordered_map<const asn_TYPE_descriptor_t*, Form> known;
  auto hit = known.find(td);
  if (hit != known.end()) return hit->second;
  // A derived type copies its base's functions and members on first use;
  // freeing nothing is the one call that does only that.
  ownConstraints().emplace(td, ConstraintCheck{td->check_constraints});
  td->free_struct(td, nullptr, 0);
  Form form = Form::Unknown;
  if (td->der_encoder == OCTET_STRING_encode_der) form = Form::Text;
  else if (td->der_encoder == INTEGER_encode_der) form = Form::Integer;
  else if (td->der_encoder == SEQUENCE_encode_der) form = Form::Sequence;
  else if (td->der_encoder == CHOICE_encode_der) form = Form::Choice;
  else if (td->der_encoder == SEQUENCE_OF_encode_der || td->der_encoder == SET_OF_encode_der)
    form = Form::List;
  known.emplace(td, form);
  return form;
}

asn_constr_check_f* ownConstraintCheck(asn_TYPE_descriptor_t* td) {
  formOf(td);
  auto hit = ownConstraints().find(td);
  return hit != ownConstraints().end() ? hit->second.check : td->check_constraints;
}

asn_TYPE_descriptor_t* typeByName(const std::string& name) {
  static const std::unordered_map<std::string, asn_TYPE_descriptor_t*> byName = [] {
    std::unordered_map<std::string, asn_TYPE_descriptor_t*> map;
    for (size_t i = 0; i < kAsnTypeCount; ++i) map.emplace(kAsnTypes[i]->name, kAsnTypes[i]);
    return map;
  }();
  auto hit = byName.find(name);
  return hit == byName.end() ? nullptr : hit->second;
}

asn_TYPE_member_t* memberNamed(asn_TYPE_descriptor_t* td, const std::string& name) {
  for (int i = 0; i < td->elements_count; ++i)
    if (name == td->elements[i].name) return &td->elements[i];
  return nullptr;
}

}  // namespace qv::codec::enc
