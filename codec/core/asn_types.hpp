#pragma once
// The release's types as asn1c describes them: found by name, told apart by
// form, with the constraint check each type brings. Compiled per tool against
// its generated headers (asn_types_tool.cpp, and the table of its types that
// the build writes from them).
#include <asn_application.h>

#include <string>

namespace qv::codec::enc {

// The forms a walk over values knows, told apart by the descriptor's DER encoder.
enum class Form { Text, Integer, Sequence, Choice, List, Unknown };

// Resolves a derived descriptor (asn1c fills it on first use) and answers its form.
Form formOf(asn_TYPE_descriptor_t* td);
// The type's own constraint check (asn1c puts its base's in its place on
// first use; formOf keeps it when it first meets the type); nullptr: none.
asn_constr_check_f* ownConstraintCheck(asn_TYPE_descriptor_t* td);
// The descriptor of a type of the release by its ASN.1 name; nullptr when none.
asn_TYPE_descriptor_t* typeByName(const std::string& name);
// The component or alternative of that identifier; nullptr when none.
asn_TYPE_member_t* memberNamed(asn_TYPE_descriptor_t* td, const char* name);
asn_TYPE_member_t* memberNamed(asn_TYPE_descriptor_t* td, const std::string& name);

}  // namespace qv::codec::enc
