#include <INTEGER.h>
#include <OCTET_STRING.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <constr_SET_OF.h>

#include <cstring>
#include <unordered_map>

#include "codec/core/asn_types.hpp"
#include "codec/core/pointer_table.hpp"

namespace qv::codec::enc {

// The descriptors of the release's types, generated from its headers at build time.
extern asn_TYPE_descriptor_t* const kAsnTypes[];
extern const size_t kAsnTypeCount;

namespace {

// What a type was found to be when it was first met: its form, and its own
// constraint check (asn1c replaces a derived type's by its base's on first
// use, so it is kept before the descriptor is resolved).
struct TypeFacts {
  Form form = Form::Unknown;
  asn_constr_check_f* check = nullptr;
};

TypeFacts factsFound(asn_TYPE_descriptor_t* td) {
  TypeFacts facts{Form::Unknown, td->check_constraints};
  // A derived type copies its base's functions and members on first use;
  // freeing nothing is the one call that does only that.
  td->free_struct(td, nullptr, 0);
  if (td->der_encoder == OCTET_STRING_encode_der) facts.form = Form::Text;
  else if (td->der_encoder == INTEGER_encode_der) facts.form = Form::Integer;
  else if (td->der_encoder == SEQUENCE_encode_der) facts.form = Form::Sequence;
  else if (td->der_encoder == CHOICE_encode_der) facts.form = Form::Choice;
  else if (td->der_encoder == SEQUENCE_OF_encode_der || td->der_encoder == SET_OF_encode_der)
    facts.form = Form::List;
  return facts;
}

// The walk over a file's values asks for them at every value.
const TypeFacts& factsOf(asn_TYPE_descriptor_t* td) {
  static PointerTable<TypeFacts> facts;
  return facts.of(td, [td] { return factsFound(td); });
}

}  // namespace

Form formOf(asn_TYPE_descriptor_t* td) { return factsOf(td).form; }

asn_constr_check_f* ownConstraintCheck(asn_TYPE_descriptor_t* td) { return factsOf(td).check; }

asn_TYPE_descriptor_t* typeByName(const std::string& name) {
  static const std::unordered_map<std::string, asn_TYPE_descriptor_t*> byName = [] {
    std::unordered_map<std::string, asn_TYPE_descriptor_t*> map;
    for (size_t i = 0; i < kAsnTypeCount; ++i) map.emplace(kAsnTypes[i]->name, kAsnTypes[i]);
    return map;
  }();
  auto hit = byName.find(name);
  return hit == byName.end() ? nullptr : hit->second;
}

asn_TYPE_member_t* memberNamed(asn_TYPE_descriptor_t* td, const char* name) {
  for (int i = 0; i < td->elements_count; ++i)
    if (std::strcmp(name, td->elements[i].name) == 0) return &td->elements[i];
  return nullptr;
}

asn_TYPE_member_t* memberNamed(asn_TYPE_descriptor_t* td, const std::string& name) {
  return memberNamed(td, name.c_str());
}

}  // namespace qv::codec::enc
