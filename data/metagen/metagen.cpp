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

namespace {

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

// ---- tokens ----------------------------------------------------------------
// The bounds of "SIZE(5)" or "SIZE (1..63)" in a comment, as "5" or "1..63".
std::string commentSize(const std::string& comment) {
  size_t at = comment.find("SIZE");
  if (at == std::string::npos) return {};
  std::string bounds;
  size_t i = comment.find('(', at);
  if (i == std::string::npos) return {};
  for (++i; i < comment.size() && comment[i] != ')'; ++i)
    if (!std::isspace(static_cast<unsigned char>(comment[i]))) bounds += comment[i];
  for (char c : bounds)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return {};
  return bounds;
}

// Comments are dropped, except the mandatory mark, which becomes "@M", and a
// documented width, which becomes "@SIZE" and its bounds.
std::vector<std::string> tokenize(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string code = line, comment;
    size_t dash = line.find("--");
    if (dash != std::string::npos) {
      code = line.substr(0, dash);
      comment = line.substr(dash + 2);
    }
    for (size_t i = 0; i < code.size();) {
      unsigned char c = code[i];
      if (std::isspace(c)) {
        ++i;
      } else if (code.compare(i, 3, "::=") == 0) {
        tokens.push_back("::=");
        i += 3;
      } else if (code.compare(i, 3, "...") == 0) {
        tokens.push_back("...");
        i += 3;
      } else if (code.compare(i, 2, "..") == 0) {
        tokens.push_back("..");
        i += 2;
      } else if (std::isalnum(c) || c == '-' || c == '_') {
        size_t j = i;
        while (j < code.size() && (std::isalnum(static_cast<unsigned char>(code[j])) ||
                                   code[j] == '-' || code[j] == '_'))
          ++j;
        tokens.push_back(code.substr(i, j - i));
        i = j;
      } else if (c == '"') {
        size_t j = code.find('"', i + 1);
        if (j == std::string::npos) j = code.size() - 1;
        tokens.push_back(code.substr(i, j - i + 1));
        i = j + 1;
      } else {
        tokens.push_back(std::string(1, static_cast<char>(c)));
        ++i;
      }
    }
    if (comment.find("*m.m.") != std::string::npos) tokens.push_back("@M");
    // Most widths stand in a comment after the type ("-- (SIZE(5))"): they
    // are the documented widths all the same.
    std::string size = commentSize(comment);
    if (!size.empty()) {
      tokens.push_back("@SIZE");
      tokens.push_back(size);
    }
  }
  return tokens;
}

// ---- parser ----------------------------------------------------------------
class Parser {
 public:
  explicit Parser(std::vector<std::string> tokens) : t_(std::move(tokens)) {}

  Module parseModule() {
    Module m;
    m.name = take();
    while (!atEnd() && peek() != "BEGIN") take();
    expect("BEGIN");
    while (!atEnd() && peek() != "END") {
      if (peek() == "IMPORTS" || peek() == "EXPORTS") {
        while (!atEnd() && take() != ";") {}
        continue;
      }
      if (peek() == "@M") {
        take();
        continue;
      }
      if (peek() == "@SIZE") {
        take();
        take();
        continue;
      }
      std::string name = take();
      if (peek() == "::=" && std::isupper(static_cast<unsigned char>(name[0]))) {
        take();
        m.types[name] = parseType();
        m.order.push_back(name);
      }
    }
    return m;
  }

 private:
  bool atEnd() const { return pos_ >= t_.size(); }
  const std::string& peek() const {
    static const std::string none;
    return atEnd() ? none : t_[pos_];
  }
  std::string take() { return atEnd() ? std::string() : t_[pos_++]; }
  void expect(const std::string& token) {
    if (take() != token)
      throw std::runtime_error("expected " + token + " near token " + std::to_string(pos_));
  }
  void skipBalanced(const std::string& open, const std::string& close) {
    int depth = 0;
    do {
      std::string tok = take();
      if (tok == open) ++depth;
      if (tok == close) --depth;
      if (atEnd()) return;
    } while (depth > 0);
  }
  void skipMarks() {
    while (peek() == "@M" || peek() == "@SIZE") {
      if (take() == "@SIZE") take();
    }
  }
  // A constraint in parentheses; its SIZE bounds, when it has them, go to `size`.
  void takeConstraint(std::string& size) {
    size_t start = pos_;
    skipBalanced("(", ")");
    for (size_t i = start; i + 2 < pos_; ++i) {
      if (t_[i] != "SIZE" || t_[i + 1] != "(") continue;
      std::string bounds;
      for (size_t j = i + 2; j < pos_ && t_[j] != ")"; ++j) bounds += t_[j];
      size = bounds;
      return;
    }
  }

  TypePtr parseType() {
    skipMarks();
    while (peek() == "[") skipBalanced("[", "]");
    if (peek() == "IMPLICIT" || peek() == "EXPLICIT") take();
    auto type = std::make_shared<Type>();
    std::string head = take();
    if (head == "SEQUENCE" || head == "SET") {
      if (peek() == "SIZE") {
        take();
        skipBalanced("(", ")");
      } else if (peek() == "(") {
        skipBalanced("(", ")");
      }
      if (peek() == "OF") {
        take();
        type->kind = Type::List;
        type->element = parseType();
      } else {
        type->kind = Type::Sequence;
        type->members = parseMembers();
      }
    } else if (head == "CHOICE") {
      type->kind = Type::Choice;
      type->members = parseMembers();
    } else if (head == "OCTET" || head == "BIT" || head == "OBJECT") {
      take();  // STRING, IDENTIFIER
      type->primitive = head;
    } else if (head == "INTEGER" || head == "ENUMERATED") {
      type->primitive = head;
      if (peek() == "{") skipBalanced("{", "}");
    } else if (std::isupper(static_cast<unsigned char>(head[0])) &&
               (head == "BOOLEAN" || head == "NULL" || head == "REAL" ||
                head.find("String") != std::string::npos || head == "GeneralizedTime" ||
                head == "UTCTime")) {
      type->primitive = head;
    } else {
      type->kind = Type::Reference;
      type->reference = head;
    }
    while (peek() == "(") takeConstraint(type->size);
    if (peek() == "@SIZE") {
      take();
      if (type->size.empty()) type->size = take();
      else take();
    }
    return type;
  }

  std::vector<Component> parseMembers() {
    std::vector<Component> members;
    skipMarks();
    expect("{");
    while (!atEnd()) {
      skipMarks();
      if (peek() == "}") {
        take();
        break;
      }
      if (peek() == ",") {
        take();
        if (peek() == "@M" && !members.empty()) members.back().mandatory = true;
        continue;
      }
      if (peek() == "...") {
        take();
        continue;
      }
      Component c;
      c.name = take();
      c.type = parseType();
      c.mandatory = true;
      if (peek() == "OPTIONAL") {
        take();
        c.mandatory = false;
      } else if (peek() == "DEFAULT") {
        take();
        take();
        c.mandatory = false;
      }
      if (peek() == "@M") c.mandatory = true;
      members.push_back(std::move(c));
    }
    return members;
  }

  std::vector<std::string> t_;
  size_t pos_ = 0;
};

// ---- the template ------------------------------------------------------------
class Builder {
 public:
  Builder(std::vector<Module> modules, std::map<std::string, std::string> lov,
          tinyxml2::XMLElement* metavalRoot)
      : modules_(std::move(modules)), lov_(std::move(lov)), metavalRoot_(metavalRoot) {}

  // Resolves a type through its references; `module` is where the name is used.
  TypePtr resolve(TypePtr type, size_t& module) const {
    for (int hops = 0; type && type->kind == Type::Reference && hops < 50; ++hops) {
      TypePtr next = find(type->reference, module);
      if (!next) return type;
      type = next;
    }
    return type;
  }

  TypePtr find(const std::string& name, size_t& module) const {
    auto own = modules_[module].types.find(name);
    if (own != modules_[module].types.end()) return own->second;
    for (size_t i = 0; i < modules_.size(); ++i) {
      auto it = modules_[i].types.find(name);
      if (it != modules_[i].types.end()) {
        module = i;
        return it->second;
      }
    }
    return nullptr;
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
  const std::vector<Module>& modules() const { return modules_; }
  tinyxml2::XMLElement* metavalRoot() const { return metavalRoot_; }
  const std::vector<tinyxml2::XMLElement*>& elements() const { return elements_; }

 private:
  std::vector<Module> modules_;
  std::map<std::string, std::string> lov_;
  tinyxml2::XMLElement* metavalRoot_;
  std::map<std::string, int> contexts_;
  std::vector<std::string> names_;
  std::map<std::string, std::map<std::string, std::string>> descriptions_;
  std::vector<tinyxml2::XMLElement*> elements_;
};

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::map<std::string, std::string> readLov(const std::string& path) {
  std::map<std::string, std::string> lov;
  std::istringstream lines(readText(path));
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
      modules.push_back(Parser(tokenize(readText(argv[i]))).parseModule());
      roots.push_back(argv[i + 1]);
    }
    tinyxml2::XMLDocument metaval;
    tinyxml2::XMLElement* metavalRoot = nullptr;
    if (metaval.LoadFile(argv[5]) == tinyxml2::XML_SUCCESS) metavalRoot = metaval.RootElement();
    Builder builder(modules, readLov(argv[4]), metavalRoot);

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
    writeHelp(helpOut, title, readText(argv[6]), builder, meta);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "metagen: " << e.what() << "\n";
    return 1;
  }
}
