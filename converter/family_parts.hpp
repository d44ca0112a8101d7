#pragma once
// Parts that the "older release <-> 3.11" families (and the NRTRDE family)
// share: small element readers, the list table that keeps its first member,
// and the hooks that several directions going down run alike.
#include <string>

#include "converter/rule_tables.hpp"

namespace qv::conv {

// Whether the element's name is `name` exactly.
bool named(const XMLElement& element, const char* name);

// The element's text, "" when it has none.
std::string textOf(const XMLElement& element);

// The text of the nearest earlier sibling named `typeName` that has one, ""
// when there is none: the type code that decides the choice an identifier
// written after it takes (one written first has none yet).
std::string typeBefore(const XMLElement& identifier, const char* typeName);

// A list table whose every child becomes an element "member" converted by
// `member`: the list a hook reads the first member of, where the target holds
// a single item.
Table firstMemberOf(const char* name, const Table& member);

// After a supplementary service's walk: the older forms require an action
// code, which a 3.11 service may lack; "5" is written then.
void addActionCodeWhenNone(HookCall& call);

// After an audit's walk: the older list of totals with one member of charge
// type "00", holding the total charge and refund held from 3.11.
void appendTotalChargeValue(HookCall& call);

}  // namespace qv::conv
