#pragma once
// The published ASN.1 modules read as text, for the generators of the build:
// each type assignment with its components, the mandatory mark ("*m.m.") and
// the documented widths that the modules write in comments, and the look-up
// of a type name across the modules of one set (a RAP module uses the types
// of its TAP module).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::asn1text {

struct Type;
using TypePtr = std::shared_ptr<Type>;

struct Component {
  std::string name;
  TypePtr type;
  bool mandatory = false;
};

struct Type {
  enum Kind { Reference, Sequence, Choice, List, Primitive } kind = Primitive;
  std::string reference;           // Reference: the type name
  std::vector<Component> members;  // Sequence, Choice
  TypePtr element;                 // List
  std::string primitive;           // Primitive: INTEGER, OCTET STRING ...
  std::string size;                // its SIZE constraint, "5" or "1..63", when it has one
};

struct Module {
  std::string name;
  std::map<std::string, TypePtr> types;
  std::vector<std::string> order;
};

// The module's text parsed; throws std::runtime_error on text it cannot read.
Module parseModule(const std::string& text);

// The whole file; throws std::runtime_error when it cannot be read.
std::string readText(const std::string& path);

// The modules of one set, in the order given.
class ModuleSet {
 public:
  explicit ModuleSet(std::vector<Module> modules) : modules_(std::move(modules)) {}

  // The type of that name: the module's own (`module` is where the name is
  // used), else the first module's that has it, whose index `module` then
  // takes; nullptr when none has it.
  TypePtr find(const std::string& name, size_t& module) const;
  // The type through its references, as far as they lead.
  TypePtr resolve(TypePtr type, size_t& module) const;

  const std::vector<Module>& modules() const { return modules_; }

 private:
  std::vector<Module> modules_;
};

}  // namespace qv::asn1text
