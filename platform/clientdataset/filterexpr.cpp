/*
 * Turns a filter text into a tree of comparisons and tests stored rows against that tree. compile
 * hands a text that is not blank to a Parser, which pulls one token at a time from its Lexer and
 * builds nodes by recursive descent, looking up column names on the way. evaluate then walks the
 * tree for one row, reading cells from the RowStore through valueOf. The tree holds column
 * indexes, not names, so it must be evaluated against the same column layout it was compiled for.
 */
#include "platform/clientdataset/filterexpr.hpp"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace qv::filterexpr {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// A Number keeps its spelling in text as well, because compare falls back to text when the other
// side is no number. column stays -1 for literals.
struct Operand {
  enum Kind { Column, Text, Number } kind = Text;
  int column = -1;
  std::string text;
  double number = 0;
};

// And and Or nodes fill left and right; a Compare node fills op, a and b and leaves both children
// null.
struct Node {
  enum Kind { And, Or, Compare } kind = Compare;
  std::shared_ptr<const Node> left, right;
  Op op = Op::Eq;
  Operand a, b;
};

namespace {

struct Token {
  enum Kind { End, Ident, Text, Number, Oper, LParen, RParen } kind = End;
  std::string text;
};

class Lexer {
 public:
  explicit Lexer(const std::string& s) : s_(s) {}

  Token next() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (pos_ >= s_.size()) return {Token::End, ""};
    char c = s_[pos_];
    if (c == '(') return ++pos_, Token{Token::LParen, "("};
    if (c == ')') return ++pos_, Token{Token::RParen, ")"};
    if (c == '\'') return quoted();
    if (c == '[') return bracketed();
    // A minus or a dot starts a number only when a digit follows, so "-5" and ".5" are numbers
    // while "-x" ends up in oper and raises.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '.') && pos_ + 1 < s_.size() &&
         std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))))
      return number();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return ident();
    return oper();
  }

 private:
  Token quoted() {
    std::string out;
    ++pos_;
    // The position is already past c when c is tested, so a quote followed by another quote is a
    // doubled one: 'it''s' yields it's. A quote followed by anything else ends the text.
    while (true) {
      if (pos_ >= s_.size()) throw DataSetError("Filter: unterminated text in \"" + s_ + "\"");
      char c = s_[pos_++];
      if (c != '\'') {
        out += c;
      } else if (pos_ < s_.size() && s_[pos_] == '\'') {
        out += '\'';
        ++pos_;
      } else {
        return {Token::Text, out};
      }
    }
  }
  // Brackets let a column name hold spaces or signs that ident would stop at. The name runs to the
  // first ], so it cannot contain one.
  Token bracketed() {
    auto close = s_.find(']', pos_);
    if (close == std::string::npos) throw DataSetError("Filter: missing ] in \"" + s_ + "\"");
    std::string name = s_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    return {Token::Ident, name};
  }
  Token number() {
    size_t start = pos_++;
    while (pos_ < s_.size() &&
           (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.'))
      ++pos_;
    return {Token::Number, s_.substr(start, pos_ - start)};
  }
  Token ident() {
    size_t start = pos_;
    while (pos_ < s_.size() &&
           (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
      ++pos_;
    return {Token::Ident, s_.substr(start, pos_ - start)};
  }
  Token oper() {
    // Two-character operators must come first: with "<" ahead of "<=", the text "<=5" would be
    // split into "<" and "=", and the parser would then miss its value.
    static const char* kOps[] = {"<>", "<=", ">=", "=", "<", ">"};
    for (const char* op : kOps) {
      if (s_.compare(pos_, std::strlen(op), op) == 0) {
        pos_ += std::strlen(op);
        return {Token::Oper, op};
      }
    }
    throw DataSetError("Filter: unexpected \"" + std::string(1, s_[pos_]) + "\" in \"" + s_ + "\"");
  }

  const std::string& s_;
  size_t pos_ = 0;
};

// Quoted text has another token kind, so 'and' in quotes is never taken for the keyword.
bool isKeyword(const Token& t, const char* word) {
  return t.kind == Token::Ident && ::strcasecmp(t.text.c_str(), word) == 0;
}

class Parser {
 public:
  Parser(const std::string& text, const FieldResolver& resolve)
      : text_(text), lexer_(text), resolve_(resolve) {
    // Each parse method expects its first token in tok_ and leaves there the first token it did
    // not use. Reading one here starts that rule off, so constructing a Parser can already raise.
    advance();
  }

  std::shared_ptr<const Node> parseAll() {
    auto node = parseOr();
    // Catches leftovers: in "A = 1 B = 2" parsing stops at B, which no rule takes up.
    if (tok_.kind != Token::End) fail("unexpected \"" + tok_.text + "\"");
    return node;
  }

 private:
  void advance() { tok_ = lexer_.next(); }
  [[noreturn]] void fail(const std::string& what) {
    throw DataSetError("Filter: " + what + " in \"" + text_ + "\"");
  }

  std::shared_ptr<const Node> join(Node::Kind kind, std::shared_ptr<const Node> l,
                                   std::shared_ptr<const Node> r) {
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
  }

  std::shared_ptr<const Node> parseOr() {
    auto node = parseAnd();
    // And binds tighter than Or because each side of an Or is a whole parseAnd: "A = 1 or B = 2
    // and C = 3" becomes A = 1 or (B = 2 and C = 3). Chains of the same word group from the left.
    while (isKeyword(tok_, "or")) {
      advance();
      node = join(Node::Or, node, parseAnd());
    }
    return node;
  }

  std::shared_ptr<const Node> parseAnd() {
    auto node = parsePrimary();
    while (isKeyword(tok_, "and")) {
      advance();
      node = join(Node::And, node, parsePrimary());
    }
    return node;
  }

  std::shared_ptr<const Node> parsePrimary() {
    // Parentheses group whole conditions, not single values: "(Kind) = 1" fails at the ) because a
    // comparison is expected there.
    if (tok_.kind == Token::LParen) {
      advance();
      auto inner = parseOr();
      if (tok_.kind != Token::RParen) fail("missing )");
      advance();
      return inner;
    }
    auto n = std::make_shared<Node>();
    n->a = parseOperand();
    if (tok_.kind != Token::Oper) fail("comparison expected");
    n->op = toOp(tok_.text);
    advance();
    n->b = parseOperand();
    return n;
  }

  static Op toOp(const std::string& s) {
    if (s == "=") return Op::Eq;
    if (s == "<>") return Op::Ne;
    if (s == "<") return Op::Lt;
    if (s == ">") return Op::Gt;
    if (s == "<=") return Op::Le;
    // The lexer yields just six operator spellings, so ">=" is what remains.
    return Op::Ge;
  }

  Operand parseOperand() {
    Operand o;
    switch (tok_.kind) {
      case Token::Text:
        o.kind = Operand::Text;
        o.text = tok_.text;
        break;
      case Token::Number:
        o.kind = Operand::Number;
        o.text = tok_.text;
        o.number = std::strtod(tok_.text.c_str(), nullptr);
        break;
      case Token::Ident:
        // The columns are asked first, so a column named True wins over the literal. The literal's
        // text is spelled as cellText spells a Boolean, so the two also agree when compared as
        // text.
        o.column = resolve_(tok_.text);
        if (o.column >= 0) {
          o.kind = Operand::Column;
        } else if (isKeyword(tok_, "true") || isKeyword(tok_, "false")) {
          o.kind = Operand::Number;
          o.number = isKeyword(tok_, "true") ? 1 : 0;
          o.text = isKeyword(tok_, "true") ? "True" : "False";
        } else {
          throw DataSetError("Field '" + tok_.text + "' not found");
        }
        break;
      default:
        fail(tok_.kind == Token::End ? "value expected at end" : "value expected");
    }
    advance();
    return o;
  }

  const std::string& text_;
  Lexer lexer_;
  const FieldResolver& resolve_;
  Token tok_;
};

// A value taken part in a comparison: null, or text with an optional number.
struct Value {
  bool null = false;
  bool numeric = false;
  double number = 0;
  std::string text;
};

// The whole text must be a number: "12x" is refused because strtod stops at the x. out may be
// overwritten even then, so use it only after a true result.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

Value valueOf(const Operand& o, const std::vector<FieldDef>& fields, const RowStore& rows,
              RowStore::Slot row) {
  Value v;
  if (o.kind == Operand::Column) {
    const CellValue c = rows.cell(row, o.column);
    if (c.null) {
      v.null = true;
      return v;
    }
    v.text = cellText(c, fields[o.column].type);
    if (fields[o.column].type != FieldType::String) {
      v.numeric = true;
      v.number = static_cast<double>(c.number);
    }
    return v;
  }
  v.text = o.text;
  v.numeric = o.kind == Operand::Number;
  v.number = o.number;
  return v;
}

// Serves numbers and texts alike. Texts compare by character code, so letter case counts and "B"
// sorts before "a".
template <typename T>
bool apply(Op op, const T& a, const T& b) {
  switch (op) {
    case Op::Eq:
      return a == b;
    case Op::Ne:
      return a != b;
    case Op::Lt:
      return a < b;
    case Op::Gt:
      return a > b;
    case Op::Le:
      return a <= b;
    case Op::Ge:
      return a >= b;
  }
  return false;
}

bool compare(const Node& n, const std::vector<FieldDef>& fields, const RowStore& rows,
             RowStore::Slot row) {
  Value a = valueOf(n.a, fields, rows, row);
  Value b = valueOf(n.b, fields, rows, row);
  if (a.null || b.null) return false;  // a missing value matches no comparison
  // One numeric side is enough to try numbers: a text column holding "05" equals 5, but not the
  // quoted '5'. When the text side does not parse, both sides are compared as text, which is how a
  // Boolean column matches 'True'.
  if (a.numeric || b.numeric) {
    double x = a.number, y = b.number;
    bool ok = (a.numeric || parseNumber(a.text, x)) && (b.numeric || parseNumber(b.text, y));
    if (ok) return apply(n.op, x, y);
  }
  return apply(n.op, a.text, b.text);
}

}  // namespace

std::shared_ptr<const Node> compile(const std::string& text, const FieldResolver& resolve) {
  bool blank = true;
  for (unsigned char c : text)
    if (!std::isspace(c)) blank = false;
  if (blank) return nullptr;
  // The Parser only refers to text and resolve, and the tree keeps neither, so both may go away
  // after this call.
  return Parser(text, resolve).parseAll();
}

bool evaluate(const Node& node, const std::vector<FieldDef>& fields, const RowStore& rows,
              RowStore::Slot row) {
  switch (node.kind) {
    case Node::And:
      // The right side is read only when the left one has not settled the result. join sets both
      // children, so they are followed without a null test.
      return evaluate(*node.left, fields, rows, row) && evaluate(*node.right, fields, rows, row);
    case Node::Or:
      return evaluate(*node.left, fields, rows, row) || evaluate(*node.right, fields, rows, row);
    case Node::Compare:
      return compare(node, fields, rows, row);
  }
  return false;
}

}  // namespace qv::filterexpr
