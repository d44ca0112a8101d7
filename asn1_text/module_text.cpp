/*
 * Turns the text of an ASN.1 module into a tree of types and looks up type names across several
 * modules. The text is cut into tokens line by line, and two facts from comments survive as marker
 * tokens behind the code of their line. A recursive-descent parser walks the flat token list with
 * one shared position; parseType and parseMembers call each other for nested types and turn the
 * marks into a component's mandatory flag or a type's size. Names stay references until a
 * ModuleSet follows them, carrying along the index of the module in which the last type was found.
 */
#include "asn1_text/module_text.hpp"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::asn1text {
namespace {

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
  // Bounds that are not plain numbers give an empty result and so no mark: "SIZE(1 .. 63)" gives
  // "1..63", "SIZE(1..max)" gives nothing.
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
        // Tested ahead of "..", which would match the first two of these dots and leave the third
        // as a token of its own.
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
    // The mark goes behind the line's own tokens, so "sender Sender OPTIONAL, -- *m.m." ends in
    // OPTIONAL, comma, @M. parseMembers relies on that order.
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
        // The bounds are a separate token behind @SIZE; left in place, they would be read as a
        // name.
        take();
        continue;
      }
      std::string name = take();
      // Any other token is dropped and the scan moves on by one. A name assigned twice keeps its
      // last type but stands twice in order.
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
    // Past the end this is an empty string and take() no longer advances, so a loop waiting for a
    // certain token has to test atEnd() as well.
    return atEnd() ? none : t_[pos_];
  }
  std::string take() { return atEnd() ? std::string() : t_[pos_++]; }
  void expect(const std::string& token) {
    if (take() != token)
      throw std::runtime_error("expected " + token + " near token " + std::to_string(pos_));
  }
  // Starts on the opening token: for (SIZE(1..63)) the depth runs 1, 2, 1, 0. Text that ends
  // inside the brackets ends the skip without an error.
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
    // Goes over the skipped tokens again: ( SIZE ( 1 .. 63 ) ) is joined to "1..63". Without a
    // SIZE the argument stays as it was. Named bounds are kept as written, unlike those from a
    // comment.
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
        // Bounds on the number of elements are passed over, not stored. What follows OF,
        // constraints and width mark included, is read into the element's type.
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
      // A name with "String" in it is stored here under its own name, even one the module assigns
      // itself, and is not followed as a reference.
      type->primitive = head;
    } else {
      type->kind = Type::Reference;
      type->reference = head;
    }
    while (peek() == "(") takeConstraint(type->size);
    if (peek() == "@SIZE") {
      take();
      // A constraint in the code wins over the comment's width, but the bounds must be taken
      // either way, or the caller would read them as its next token.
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
        // Here the member before the comma is already stored, perhaps as optional, and its late
        // mark makes it mandatory. The mark itself is taken by skipMarks in the next round.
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
      // Without a comma in between, as after a last member, the mark directly follows and
      // overrides OPTIONAL.
      if (peek() == "@M") c.mandatory = true;
      members.push_back(std::move(c));
    }
    return members;
  }

  std::vector<std::string> t_;
  size_t pos_ = 0;
};

}  // namespace

Module parseModule(const std::string& text) { return Parser(tokenize(text)).parseModule(); }

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TypePtr ModuleSet::find(const std::string& name, size_t& module) const {
  // The index is not checked, so module must be valid on entry. It stays unchanged when the name
  // is the module's own or is not found.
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

TypePtr ModuleSet::resolve(TypePtr type, size_t& module) const {
  // The limit ends a circle such as A ::= B, B ::= A. After a circle or an unknown name the result
  // is still a Reference, so a caller has to check its kind; a null type comes back as null.
  for (int hops = 0; type && type->kind == Type::Reference && hops < 50; ++hops) {
    TypePtr next = find(type->reference, module);
    if (!next) return type;
    type = next;
  }
  return type;
}

}  // namespace qv::asn1text
