// Writes a release's structure template ("meta12.xml") from its ASN.1
// modules, and the release's help page with one topic per element name.
//
// The template mirrors the decoded XML: one element per ASN.1 component,
// named by its identifier; a list member is named by its type, except a
// member whose type is a CHOICE, which the dump prints as the chosen
// alternative itself. "cond" is "M" for components the modules mark
// mandatory ("*m.m." or not OPTIONAL), else "C"; lists get "repeat" "Y".
// What the modules cannot say comes from beside them: the allowed values
// ("lov", a text table) and the error codes of each element (the release's
// METAVAL table, same element tree).
//
// metagen OUT.xml HELP.html TITLE LOV.txt METAVAL.xml INTRO.html MODULE.asn ROOT [MODULE.asn ROOT
// ...]
#include <tinyxml2.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asn1_text/module_text.hpp"

namespace {

using qv::asn1text::Component;
using qv::asn1text::Module;
using qv::asn1text::Type;
using qv::asn1text::TypePtr;

// ---- the template ------------------------------------------------------------
class Builder {
 public:
  Builder(qv::asn1text::ModuleSet modules, std::map<std::string, std::string> lov,
          tinyxml2::XMLElement* metavalRoot)
      : modules_(std::move(modules)), lov_(std::move(lov)), metavalRoot_(metavalRoot) {}

  TypePtr resolve(TypePtr type, size_t& module) const { return modules_.resolve(type, module); }
  TypePtr find(const std::string& name, size_t& module) const {
    return modules_.find(name, module);
  }

  // Adds the children of a value of `type` under `element`.
  void fill(tinyxml2::XMLElement* element, TypePtr type, size_t module,
            tinyxml2::XMLElement* metaval, int depth) {
    if (depth > 40)
      throw std::runtime_error("structure nested too deeply at " + std::string(element->Name()));
    TypePtr resolved = resolve(type, module);
    if (!resolved || resolved->kind == Type::Reference || resolved->kind == Type::Primitive) {
      element->SetText(sampleValue(resolved));
      describeValue(element, type, module);
      return;
    }
    if (resolved->kind == Type::List) {
      element->SetAttribute("repeat", "Y");
      TypePtr member = resolved->element;
      size_t memberModule = module;
      TypePtr memberResolved = resolve(member, memberModule);
      if (memberResolved && memberResolved->kind == Type::Choice) {
        addMembers(element, memberResolved->members, memberModule, metaval, depth, false);
      } else if (member->kind == Type::Reference) {
        add(element, member->reference, member, false, false, module, metaval, depth);
      }
      return;
    }
    addMembers(element, resolved->members, module, metaval, depth, resolved->kind == Type::Choice);
  }

  void addMembers(tinyxml2::XMLElement* parent, const std::vector<Component>& members,
                  size_t module, tinyxml2::XMLElement* metaval, int depth, bool choice) {
    for (const Component& c : members)
      add(parent, c.name, c.type, c.mandatory, choice, module, metaval, depth);
  }

  void add(tinyxml2::XMLElement* parent, const std::string& name, TypePtr type, bool mandatory,
           bool choice, size_t module, tinyxml2::XMLElement* metaval, int depth) {
    tinyxml2::XMLElement* e = parent->InsertNewChildElement(name.c_str());
    e->SetAttribute("cond", mandatory && !choice ? "M" : "C");
    tinyxml2::XMLElement* codes = metaval ? metaval->FirstChildElement(name.c_str()) : nullptr;
    int context = helpContext(name);  // numbered in document order
    fill(e, type, module, codes, depth + 1);
    finish(e, codes, context);
  }

  // The attributes that follow the structure: values, error codes, help.
  void finish(tinyxml2::XMLElement* e, tinyxml2::XMLElement* codes, int context) {
    auto values = lov_.find(e->Name());
    if (values != lov_.end()) e->SetAttribute("lov", values->second.c_str());
    if (codes) {
      for (const tinyxml2::XMLAttribute* a = codes->FirstAttribute(); a; a = a->Next())
        e->SetAttribute(a->Name(), a->Value());
      for (auto* d = codes->FirstChildElement(); d; d = d->NextSiblingElement())
        if (isErrorCode(d->Name()))
          descriptions_[e->Name()].emplace(d->Name(), d->GetText() ? d->GetText() : "");
    }
    e->SetAttribute("helpContext", context);
    e->SetAttribute("helpKeyword", e->Name());
    elements_.push_back(e);
  }

  static bool isErrorCode(const std::string& name) {
    if (name.size() < 3) return false;
    std::string prefix = name.substr(0, 2);
    if (prefix != "fe" && prefix != "se" && prefix != "wa" && prefix != "mi") return false;
    if (name.substr(2) == "xx") return true;  // the one code without a number
    for (size_t i = 2; i < name.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
  }

  int helpContext(const std::string& name) {
    auto it = contexts_.find(name);
    if (it != contexts_.end()) return it->second;
    int next = 100 + static_cast<int>(contexts_.size());
    contexts_[name] = next;
    names_.push_back(name);
    return next;
  }

  // What a leaf's value must be, so an editor can check it before any tool
  // meets it: "type" the type the element is declared with, "base" the
  // common string type it is written as (AsciiString, NumberString,
  // HexString, BCDString, Currency) or else its built-in type, "size" the
  // first width found along the chain of types.
  void describeValue(tinyxml2::XMLElement* element, TypePtr type, size_t module) const {
    static const std::set<std::string> kStrings{"AsciiString", "NumberString", "HexString",
                                                "BCDString", "Currency"};
    std::string declared, base, size;
    for (int hops = 0; type && hops < 50; ++hops) {
      if (size.empty()) size = type->size;
      if (type->kind != Type::Reference) {
        if (base.empty() && type->kind == Type::Primitive)
          base = type->primitive == "OCTET" || type->primitive == "BIT"
                     ? type->primitive + " STRING"
                     : type->primitive;
        break;
      }
      if (declared.empty()) declared = type->reference;
      if (base.empty() && kStrings.count(type->reference)) base = type->reference;
      type = find(type->reference, module);
    }
    if (!declared.empty()) element->SetAttribute("type", declared.c_str());
    if (!base.empty()) element->SetAttribute("base", base.c_str());
    if (!size.empty()) element->SetAttribute("size", size.c_str());
  }

  static const char* sampleValue(const TypePtr& type) {
    if (!type || type->kind != Type::Primitive) return "0";
    if (type->primitive == "INTEGER" || type->primitive == "ENUMERATED") return "0";
    if (type->primitive == "OCTET" || type->primitive == "BIT") return "00";
    return "A";
  }

  const std::vector<std::string>& helpNames() const { return names_; }
  const std::map<std::string, int>& contexts() const { return contexts_; }
  const std::map<std::string, std::map<std::string, std::string>>& descriptions() const {
    return descriptions_;
  }
  const std::vector<Module>& modules() const { return modules_.modules(); }
  tinyxml2::XMLElement* metavalRoot() const { return metavalRoot_; }
  const std::vector<tinyxml2::XMLElement*>& elements() const { return elements_; }

 private:
  qv::asn1text::ModuleSet modules_;
  std::map<std::string, std::string> lov_;
  tinyxml2::XMLElement* metavalRoot_;
  std::map<std::string, int> contexts_;
  std::vector<std::string> names_;
  std::map<std::string, std::map<std::string, std::string>> descriptions_;
  std::vector<tinyxml2::XMLElement*> elements_;
};

std::map<std::string, std::string> readLov(const std::string& path) {
  std::map<std::string, std::string> lov;
  std::istringstream lines(qv::asn1text::readText(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, value, values;
    words >> name;
    while (words >> value) values += (values.empty() ? "" : " ") + value;
    if (!name.empty() && !values.empty()) lov[name] = values;
  }
  return lov;
}

std::string htmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

void writeHelp(const std::string& path, const std::string& title, const std::string& intro,
               const Builder& b, tinyxml2::XMLDocument& meta) {
  // Attributes of the first occurrence of each name, for its topic.
  std::map<std::string, tinyxml2::XMLElement*> first;
  for (auto* e : b.elements()) first.emplace(e->Name(), e);
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << htmlEscape(title)
       << "</title></head><body>\n";
  tinyxml2::XMLElement* root = meta.RootElement();
  html << "<section id=\"ctx-" << root->Attribute("helpContext") << "\">\n"
       << intro << "</section>\n";
  for (const std::string& name : b.helpNames()) {
    tinyxml2::XMLElement* e = first[name];
    html << "<section id=\"ctx-" << b.contexts().at(name) << "\"><h2>" << htmlEscape(name)
         << "</h2>\n<p>";
    html << (e->Attribute("repeat") ? "A list. " : "")
         << (e->FirstChildElement() ? "A group." : "An item.");
    if (const char* lov = e->Attribute("lov"))
      html << " Allowed values: " << htmlEscape(lov) << ".";
    html << "</p>\n";
    auto d = b.descriptions().find(name);
    if (d != b.descriptions().end() && !d->second.empty()) {
      html << "<dl>\n";
      for (const auto& [code, text] : d->second)
        html << "<dt>" << htmlEscape(code) << "</dt><dd>" << htmlEscape(text) << "</dd>\n";
      html << "</dl>\n";
    }
    html << "</section>\n";
  }
  html << "</body></html>\n";
  std::string tmp = path + ".tmp";
  std::ofstream(tmp, std::ios::binary) << html.str();
  if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 9 || (argc - 7) % 2 != 0) {
    std::cerr << "usage: metagen OUT.xml HELP.html TITLE LOV.txt METAVAL.xml INTRO.html MODULE.asn "
                 "ROOT ...\n";
    return 2;
  }
  try {
    std::string out = argv[1], helpOut = argv[2], title = argv[3];
    std::vector<Module> modules;
    std::vector<std::string> roots;
    for (int i = 7; i + 1 < argc; i += 2) {
      modules.push_back(qv::asn1text::parseModule(qv::asn1text::readText(argv[i])));
      roots.push_back(argv[i + 1]);
    }
    tinyxml2::XMLDocument metaval;
    tinyxml2::XMLElement* metavalRoot = nullptr;
    if (metaval.LoadFile(argv[5]) == tinyxml2::XML_SUCCESS) metavalRoot = metaval.RootElement();
    Builder builder(qv::asn1text::ModuleSet(modules), readLov(argv[4]), metavalRoot);

    tinyxml2::XMLDocument meta;
    meta.InsertEndChild(meta.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    // The template's root is named like the decoded document's: after the
    // first root type.
    tinyxml2::XMLElement* root = meta.NewElement(roots[0].c_str());
    meta.InsertEndChild(root);
    root->SetAttribute("helpContext", 1);
    root->SetAttribute("helpKeyword", roots[0].c_str());
    // Every root's alternatives or components sit under the one root of the template.
    for (size_t m = 0; m < modules.size(); ++m) {
      size_t module = m;
      TypePtr type = builder.find(roots[m], module);
      if (!type) throw std::runtime_error("no type " + roots[m]);
      builder.fill(root, type, module, metavalRoot, 0);
    }
    root->DeleteAttribute("repeat");
    std::string tmp = out + ".tmp";
    if (meta.SaveFile(tmp.c_str()) != tinyxml2::XML_SUCCESS ||
        std::rename(tmp.c_str(), out.c_str()) != 0)
      throw std::runtime_error("cannot write " + out);
    writeHelp(helpOut, title, qv::asn1text::readText(argv[6]), builder, meta);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "metagen: " << e.what() << "\n";
    return 1;
  }
}
