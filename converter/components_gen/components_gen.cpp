// Writes the converter's tables of what each type of a module set holds,
// from the published ASN.1 modules: per type its kind and the names of the
// elements a decoded file holds under a value of it, each with the type of
// that element. The names follow the decoded XML: a SEQUENCE's and a
// CHOICE's components by their identifiers, a list's members by their type's
// name, or, where that type is a CHOICE, by its alternatives' identifiers.
//
// components_gen OUT.cpp [--set NAME MODULE.asn ROOT [MODULE.asn ROOT]...]...
//                        [--release KIND CODE SET]...
//
// The output is a C++ source holding one text per set, one line per type
// ("T <id> <kind> [<name> <id>]...", kinds S SEQUENCE, C CHOICE, L list,
// I INTEGER, O octets and strings, U a type the modules do not define) and
// one per root ("R <name> <id>"), and the set of each release.
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "asn1_text/module_text.hpp"

namespace {

using qv::asn1text::Module;
using qv::asn1text::ModuleSet;
using qv::asn1text::Type;
using qv::asn1text::TypePtr;

struct SetArguments {
  std::string name;
  std::vector<std::string> modules, roots;
};

struct ReleaseArguments {
  std::string kind, code, set;
};

// One set's types, numbered as they are first met from its roots.
class SetWriter {
 public:
  explicit SetWriter(const SetArguments& set) : set_(set), modules_(readModules(set)) {}

  std::string text() {
    std::ostringstream roots;
    for (size_t m = 0; m < set_.roots.size(); ++m) {
      size_t module = m;
      TypePtr root = modules_.find(set_.roots[m], module);
      if (!root) throw std::runtime_error(set_.name + ": no type " + set_.roots[m]);
      roots << "R " << set_.roots[m] << " " << idOf(root, module) << "\n";
    }
    while (!pending_.empty()) {
      auto [type, module] = pending_.back();
      pending_.pop_back();
      write(type, module);
    }
    std::ostringstream out;
    for (const auto& [id, line] : lines_) out << line << "\n";
    return out.str() + roots.str();
  }

 private:
  static ModuleSet readModules(const SetArguments& set) {
    std::vector<Module> modules;
    for (const std::string& path : set.modules)
      modules.push_back(qv::asn1text::parseModule(qv::asn1text::readText(path)));
    return ModuleSet(std::move(modules));
  }

  // The number of the type that `type` comes to through its references.
  int idOf(TypePtr type, size_t module) {
    TypePtr resolved = modules_.resolve(type, module);
    auto [it, fresh] = ids_.try_emplace(resolved.get(), static_cast<int>(ids_.size()));
    if (fresh) pending_.push_back({resolved, module});
    return it->second;
  }

  static char kindOf(const Type& type) {
    switch (type.kind) {
      case Type::Sequence:
        return 'S';
      case Type::Choice:
        return 'C';
      case Type::List:
        return 'L';
      case Type::Reference:
        return 'U';
      case Type::Primitive:
        break;
    }
    return type.primitive == "INTEGER" || type.primitive == "ENUMERATED" ? 'I' : 'O';
  }

  void write(const TypePtr& type, size_t module) {
    std::ostringstream line;
    const int id = ids_.at(type.get());
    line << "T " << id << " " << kindOf(*type);
    if (type->kind == Type::Sequence || type->kind == Type::Choice) {
      for (const auto& component : type->members)
        line << " " << component.name << " " << idOf(component.type, module);
    } else if (type->kind == Type::List) {
      size_t memberModule = module;
      TypePtr member = modules_.resolve(type->element, memberModule);
      if (member && member->kind == Type::Choice) {
        for (const auto& alternative : member->members)
          line << " " << alternative.name << " " << idOf(alternative.type, memberModule);
      } else if (type->element->kind == Type::Reference) {
        line << " " << type->element->reference << " " << idOf(type->element, module);
      }
    }
    lines_[id] = line.str();
  }

  const SetArguments& set_;
  ModuleSet modules_;
  std::map<const Type*, int> ids_;
  std::vector<std::pair<TypePtr, size_t>> pending_;
  std::map<int, std::string> lines_;
};

void parseArguments(int argc, char** argv, std::vector<SetArguments>& sets,
                    std::vector<ReleaseArguments>& releases) {
  for (int i = 2; i < argc;) {
    const std::string word = argv[i++];
    if (word == "--set" && i < argc) {
      SetArguments set{argv[i++], {}, {}};
      while (i + 1 < argc && std::string(argv[i]).rfind("--", 0) != 0) {
        set.modules.push_back(argv[i++]);
        set.roots.push_back(argv[i++]);
      }
      if (set.modules.empty()) throw std::runtime_error("the set " + set.name + " has no module");
      sets.push_back(std::move(set));
    } else if (word == "--release" && i + 2 < argc) {
      releases.push_back({argv[i], argv[i + 1], argv[i + 2]});
      i += 3;
    } else {
      throw std::runtime_error("unexpected argument " + word);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: components_gen OUT.cpp [--set NAME MODULE ROOT...]... "
                 "[--release KIND CODE SET]...\n";
    return 2;
  }
  try {
    std::vector<SetArguments> sets;
    std::vector<ReleaseArguments> releases;
    parseArguments(argc, argv, sets, releases);
    std::ostringstream out;
    out << "// Written by qv_components_gen from the published ASN.1 modules; not edited.\n"
           "#include \"converter/target_components.hpp\"\n\n"
           "namespace qv::conv {\n\n"
           "const std::vector<ComponentSetText>& componentSetTexts() {\n"
           "  static const std::vector<ComponentSetText> texts{\n";
    for (const SetArguments& set : sets)
      out << "      {\"" << set.name << "\", R\"QV(\n" << SetWriter(set).text() << ")QV\"},\n";
    out << "  };\n  return texts;\n}\n\n"
           "const std::vector<ReleaseComponentSet>& releaseComponentSets() {\n"
           "  static const std::vector<ReleaseComponentSet> releases{\n";
    for (const ReleaseArguments& r : releases)
      out << "      {\"" << r.kind << "\", \"" << r.code << "\", \"" << r.set << "\"},\n";
    out << "  };\n  return releases;\n}\n\n}  // namespace qv::conv\n";
    const std::string path = argv[1], tmp = path + ".tmp";
    std::ofstream(tmp, std::ios::binary) << out.str();
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
      throw std::runtime_error("cannot write " + path);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "components_gen: " << e.what() << "\n";
    return 1;
  }
}
