// The search-and-change engine: the line rules and one pass over one file.
#include "workbench/engine/search/search_engine.hpp"

#include <QCoreApplication>
#include <QThread>
#include <climits>
#include <fstream>
#include <stdexcept>

#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/search/search_lines.hpp"
#include "workbench/engine/search/search_pass.hpp"
#include "workbench/engine/search/search_progress.hpp"
#include "workbench/engine/search/search_requests.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"

namespace qv::wb::USearchWizard {
namespace {

std::string programPath() {
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString()
                                      : std::string("QUORVELIN");
}

// Letter case is ignored for A to Z only, as the files' names and values are plain ASCII.
std::string lowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A signed 32-bit decimal integer; raises for anything else.
int readInt32(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) throw std::invalid_argument("\"" + text + "\" is not an integer");
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9')
      throw std::invalid_argument("\"" + text + "\" is not an integer");
  long long value = 0;
  for (size_t j = i; j < text.size(); ++j) {
    value = value * 10 + (text[j] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (text[0] == '-') value = -value;
  if (value < INT_MIN || value > INT_MAX)
    throw std::out_of_range("\"" + text + "\" is outside the 32-bit range");
  return static_cast<int>(value);
}

// The order of two decimal integers of any width (-1, 0, 1); raises for a
// text that is no integer. The files' volumes and charges exceed 32 bits.
int compareIntegers(const std::string& a, const std::string& b) {
  struct Integer {
    bool negative = false;
    std::string digits;  // without leading zeros; "" for zero
  };
  const auto read = [](const std::string& text) {
    Integer n;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
    if (i == text.size()) throw std::invalid_argument("\"" + text + "\" is not an integer");
    for (size_t j = i; j < text.size(); ++j)
      if (text[j] < '0' || text[j] > '9')
        throw std::invalid_argument("\"" + text + "\" is not an integer");
    while (i < text.size() && text[i] == '0') ++i;
    n.digits = text.substr(i);
    if (n.digits.empty()) n.negative = false;
    return n;
  };
  const Integer x = read(a), y = read(b);
  if (x.negative != y.negative) return x.negative ? -1 : 1;
  int magnitude = x.digits.size() != y.digits.size() ? (x.digits.size() < y.digits.size() ? -1 : 1)
                                                     : x.digits.compare(y.digits);
  magnitude = magnitude < 0 ? -1 : magnitude > 0 ? 1 : 0;
  return x.negative ? -magnitude : magnitude;
}

// Where "<name" starts an element of exactly that name in the line (the name
// followed by a blank, ">" or "/"), or npos: "charge" is not "chargeDetail".
size_t findElement(const std::string& line, const std::string& name, size_t from = 0) {
  const std::string open = "<" + name;
  for (size_t at = line.find(open, from); at != std::string::npos; at = line.find(open, at + 1)) {
    const size_t after = at + open.size();
    if (after == line.size()) return std::string::npos;
    const char c = line[after];
    if (c == ' ' || c == '>' || c == '/' || c == '\t' || c == '\r') return at;
  }
  return std::string::npos;
}

bool sameLetterIgnoringCase(char a, char b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return lower(a) == lower(b);
}

// findElement with the letter case of A to Z ignored, without a lowered copy
// of each line the pass reads.
size_t findElementIgnoringCase(std::string_view line, std::string_view name) {
  for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    if (line.size() - at - 1 < name.size()) return std::string::npos;
    size_t k = 0;
    while (k < name.size() && sameLetterIgnoringCase(line[at + 1 + k], name[k])) ++k;
    if (k < name.size()) continue;
    const size_t after = at + 1 + name.size();
    if (after == line.size()) return std::string::npos;
    const char c = line[after];
    if (c == ' ' || c == '>' || c == '/' || c == '\t' || c == '\r') return at;
  }
  return std::string::npos;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The line without the blanks around it, as qv::trim but without a copy.
std::string_view trimmedView(std::string_view line) {
  size_t from = 0, to = line.size();
  while (from < to && isBlank(line[from])) ++from;
  while (to > from && isBlank(line[to - 1])) --to;
  return line.substr(from, to - from);
}

// The line's absidx as getLineAttribute gives it ("-1" when it has none).
std::string absidxOf(std::string_view line) {
  constexpr std::string_view key = "absidx=\"";
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return "-1";
  const size_t from = at + key.size();
  const size_t end = line.find('"', from);
  return std::string(
      line.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

// The position just after the ">" that closes the element's start tag, or npos.
size_t startTagEnd(const std::string& line, size_t nameAt, size_t nameLength) {
  size_t close = line.find('>', nameAt + nameLength);
  return close == std::string::npos ? close : close + 1;
}

std::string xmlText(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The start tag of a structured element: its children and end tag follow on later lines.
bool opensStructure(const std::string& line) {
  std::string body = qv::trim(line);
  return !body.empty() && body[0] == '<' && body.rfind("</", 0) != 0 &&
         body.find("</") == std::string::npos && body.size() >= 2 &&
         body.compare(body.size() - 2, 2, "/>") != 0;
}

// The value of an attribute of the line's start tag, without a copy; npos
// in `found` when the tag has none.
std::string_view startTagAttribute(std::string_view line, std::string_view key, bool& found) {
  const size_t open = line.find('<');
  const size_t close = open == std::string_view::npos ? open : line.find('>', open);
  const std::string_view tag = line.substr(0, close);
  for (size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
    const size_t from = at + key.size();
    if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t') || from + 1 >= tag.size() ||
        tag[from] != '=' || tag[from + 1] != '"')
      continue;
    const size_t end = tag.find('"', from + 2);
    found = true;
    return tag.substr(from + 2,
                      end == std::string_view::npos ? std::string_view::npos : end - from - 2);
  }
  found = false;
  return {};
}

// The line's call event (its start tag's ced attribute), or `otherwise`.
int cedOf(std::string_view line, int otherwise) {
  bool found = false;
  const std::string_view ced = startTagAttribute(line, "ced", found);
  return found ? readInt32(std::string(ced)) : otherwise;
}

// A line held while a hit is carried out, with whether a line feed ended it,
// so an untouched line is written back exactly as it was read.
struct Line {
  std::string text;
  bool ended = true;
};

void writeLine(LineWriter& out, const Line& line) { out.line(line.text, line.ended); }

// The line of a leaf element with its value replaced; a self-closed empty
// element gets an end tag. A carriage return that ended the line stays.
std::string rebuildLeaf(const std::string& line, const std::string& newValue) {
  std::string body = line;
  bool cr = !body.empty() && body.back() == '\r';
  if (cr) body.pop_back();
  size_t open = body.find('<');
  if (open == std::string::npos) throw std::runtime_error("no element in the line");
  size_t nameEnd = body.find_first_of(" \t/>", open + 1);
  if (nameEnd == std::string::npos) throw std::runtime_error("no start tag in the line");
  std::string name = body.substr(open + 1, nameEnd - open - 1);
  size_t tagEnd = startTagEnd(body, open, 1);
  if (tagEnd == std::string::npos) throw std::runtime_error("unclosed start tag");
  std::string start = body.substr(0, tagEnd);
  if (start.size() >= 2 && start.compare(start.size() - 2, 2, "/>") == 0) {
    start.erase(start.size() - 2, 1);
    while (start.size() > 1 && start[start.size() - 2] == ' ') start.erase(start.size() - 2, 1);
  }
  return start + xmlText(newValue) + "</" + name + ">" + (cr ? "\r" : "");
}

// The rest of a structured element whose start line was just read, so a
// deletion leaves no unbalanced end tag behind.
void skipStructure(LineReader& in) {
  int depth = 1;
  std::string_view line;
  bool ended = false;
  while (depth > 0 && in.next(line, ended)) {
    std::string body = qv::trim(std::string(line));
    if (body.rfind("</", 0) == 0) --depth;
    else if (opensStructure(body)) ++depth;
  }
}

// The hit's line with its new value; false (the line kept) when it cannot be rebuilt.
bool doManualModif(const PassRules& rules, LineWriter& out, const Line& line) {
  std::string rebuilt;
  try {
    rebuilt = replaceLineValue(line.text, rules.request.NewValue);
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine(rules.programPath + ".UShared.doManualModif", e.what());
    writeLine(out, line);
    return false;
  }
  out.line(rebuilt, line.ended);
  return true;
}

// New leaf lines under a host, one per "A" row of the add list that is to be
// added, indented one step below the host.
void AddNodeToHost_2(Session& session, LineWriter& out, const std::string& indent,
                     const char* lineEnd, int ced) {
  guarded("USearchWizard.AddNodeToHost_2", [&] {
    ClientDataSet& rows = session.DMTAP->AddDeleteNodes;
    if (!rows.active()) return;
    for (rows.first(); !rows.eof(); rows.next()) {
      if (rows.fieldByName("Add").asString() != "Y" ||
          rows.fieldByName("NodeType").asString() != "A")
        continue;
      std::string field = rows.fieldByName("FieldName").asString();
      std::string attributes;
      UShared::SetAttribList_2(session, attributes, rows.fieldByName("ParentParent").asString(),
                               rows.fieldByName("Parent").asString(), field, "A", ced);
      out.raw(indent + "<" + field + attributes + " absidx=\"" +
              std::to_string(nextAddedAbsIndex()++) + "\">" +
              xmlText(rows.fieldByName("Value").asString()) + "</" + field + ">" + lineEnd);
    }
  });
}

// The names the scope adds as the containers of its blocks. They are not
// blocks to search by themselves while the list names a block inside them:
// ticking "Batch Control Info" covers that block, not the whole batch.
bool isContainerName(const std::string& name) {
  return name == "transferBatch" || name == "callEventDetails" || name == "callEvents" ||
         name == "Nrtrde";
}

std::vector<std::string> effectiveBaseBlocs(const std::vector<std::string>& list) {
  std::vector<std::string> blocks;
  for (const std::string& n : list)
    if (!n.empty() && !isContainerName(n)) blocks.push_back(n);
  if (!blocks.empty()) return blocks;
  for (const std::string& n : list)
    if (!n.empty()) blocks.push_back(n);
  return blocks;
}

// The letter case of A to Z ignored, as in NameInList, without a copy.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameLetterIgnoringCase(a[i], b[i])) return false;
  return true;
}

// The element name of a line: the text after its first "<" up to a blank or
// ">", as GetXMLLineTagName gives it, without a copy.
std::string_view lineTagName(std::string_view line) {
  const size_t open = line.find('<');
  if (open == std::string_view::npos) return {};
  size_t end = line.find(' ', open + 1);
  if (end == std::string_view::npos) end = line.find('>', open + 1);
  if (end == std::string_view::npos) return {};
  std::string_view name = line.substr(open + 1, end - open - 1);
  while (!name.empty() && (name.front() == '\t' || name.front() == '\r' || name.front() == '\n'))
    name.remove_prefix(1);
  while (!name.empty() && (name.back() == '\t' || name.back() == '\r' || name.back() == '\n'))
    name.remove_suffix(1);
  return name;
}

enum class LineKind { Start, Leaf, End, Other };

// Start tag, leaf (start tag, text and end tag, or self-closed), end tag, or
// anything else (a declaration, a comment, text).
LineKind kindOf(std::string_view line) {
  const std::string_view body = trimmedView(line);
  if (body.size() < 2 || body[0] != '<' || body[1] == '?' || body[1] == '!') return LineKind::Other;
  if (body[1] == '/') return LineKind::End;
  if (body.ends_with("/>")) return LineKind::Leaf;
  // The next "<" of a leaf is nearly always its end tag's.
  for (size_t at = body.find('<', 1); at != std::string_view::npos; at = body.find('<', at + 1))
    if (at + 1 < body.size() && body[at + 1] == '/') return LineKind::Leaf;
  return LineKind::Start;
}

// One open element of the pass: its name, its call event (its own or its
// container's) and whether it is a base block.
struct OpenElement {
  std::string name;
  int ced = -1;
  bool baseBloc = false;
};

// The pass's view of where it stands in the file: the open elements, kept
// in place from line to line so that a line costs no allocation.
struct PassState {
  // The names of the blocks in lower case; null: every element is a base block.
  const std::vector<std::string>* blocks = nullptr;
  bool cedContext = false;

  bool inBaseBloc() const { return baseDepth_ >= 0; }
  const std::string& baseBloc() const { return inBaseBloc() ? open_[baseDepth_].name : none(); }
  int ced() const { return depth_ > 0 ? open_[depth_ - 1].ced : -1; }
  const std::string& ancestor(size_t up) const {
    return depth_ > up ? open_[depth_ - 1 - up].name : none();
  }
  void push(std::string_view line) {
    if (depth_ == open_.size()) open_.emplace_back();
    OpenElement& e = open_[depth_];
    e.name.assign(lineTagName(line));
    e.ced = cedContext ? cedOf(line, ced()) : -1;
    e.baseBloc = !inBaseBloc() && isBlock(e.name);
    if (e.baseBloc) baseDepth_ = static_cast<int>(depth_);
    ++depth_;
  }
  void pop() {
    if (depth_ == 0) return;
    --depth_;
    if (baseDepth_ == static_cast<int>(depth_)) baseDepth_ = -1;
  }

 private:
  static const std::string& none() {
    static const std::string empty;
    return empty;
  }
  bool isBlock(std::string_view name) const {
    if (!blocks) return true;
    for (const std::string& block : *blocks)
      if (sameNameIgnoringCase(name, block)) return true;
    return false;
  }
  std::vector<OpenElement> open_;
  size_t depth_ = 0;
  int baseDepth_ = -1;
};

// The place of a target line, its names held once by the pass's result.
PassPlace placeOf(const PassState& pass, int absidx, PassResult& result) {
  auto held = [&result](const std::string& name) { return &*result.names.insert(name).first; };
  PassPlace place;
  place.absidx = absidx;
  place.baseBloc = held(pass.baseBloc());
  place.parent = held(pass.ancestor(0));
  // A hit is described by its own place in the file.
  place.parentParent =
      held(pass.ancestor(0) == "transferBatch" ? std::string("DataInterChange") : pass.ancestor(1));
  return place;
}

void setHitPlace(TNodeContext& context, const PassPlace& place) {
  context.AbsolIndex_xml = place.absidx;
  context.BaseBloc = *place.baseBloc;
  context.ParentName = *place.parent;
  context.ParentParentName = *place.parentParent;
}

// Records a hit: the value found in the line, and in the summary the value
// the request leaves there.
void SaveFoundNodeDetails(Session& session, TNodeContext& context, int fileID, int ced,
                          const std::string& baseBloc, const TSearchOperation& request,
                          const std::string& found) {
  guarded("USearchWizard.SaveFoundNodeDetails", [&] {
    context.CurrentValue = found;
    UShared::TSummaryValues values;
    values.prevValue = found;
    values.newValue = request.ActionCode == modes::kUpdate   ? request.NewValue
                      : request.ActionCode == modes::kDelete ? std::string()
                                                             : found;
    UShared::SaveSearchResult(session, session.DMTAP->SearchResult, fileID, ced, context.Filename,
                              baseBloc, context, context.SplitFileId, &values);
  });
  context.CurrentValue = request.NewValue;
}

std::string indentOf(const std::string& line) {
  return line.substr(0, line.find_first_not_of(" \t"));
}

// Carries the request out on a hit; false when the line is no hit after all
// (a structure cannot take a value, a leaf cannot take children). A start
// line that stays in the file is pushed onto the open elements.
bool applyHit(Session& session, LineReader& in, LineWriter& out, const PassRules& rules,
              const Line& target, PassState& pass, bool& rewritten) {
  const std::string& action = rules.request.ActionCode;
  const bool structure = kindOf(target.text) == LineKind::Start;
  if (action == modes::kUpdate) {
    if (structure) return false;
    rewritten = doManualModif(rules, out, target);
  } else if (action == modes::kDelete) {
    if (structure) skipStructure(in);
  } else if (action == modes::kAdd) {
    if (!structure) return false;
    writeLine(out, target);
    pass.push(target.text);
    const bool cr = !target.text.empty() && target.text.back() == '\r';
    AddNodeToHost_2(session, out, indentOf(target.text) + "    ", cr ? "\r\n" : "\n", pass.ced());
  } else {
    writeLine(out, target);
    if (structure) pass.push(target.text);
  }
  return true;
}

// Keeps the window answering during a long pass on the main thread, so its
// progress shows and Cancel can lower the busy flag.
void keepWindowAnswering(size_t lineNo) {
  if (lineNo % 4096 == 0) QCoreApplication::processEvents();
}

bool onMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

std::string getLineAttribute(const std::string& line, const std::string& attributeName) {
  const std::string key = attributeName + "=\"";
  size_t at = line.find(key);
  if (at == std::string::npos) return "-1";
  size_t from = at + key.size();
  size_t end = line.find('"', from);
  return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string getLineNodeValue(const std::string& line, const std::string& nodeName) {
  size_t at = findElement(line, nodeName);
  if (at == std::string::npos) return {};
  size_t from = startTagEnd(line, at, nodeName.size() + 1);
  if (from == std::string::npos) return {};
  size_t end = line.find("</", from);
  return end == std::string::npos ? std::string() : line.substr(from, end - from);
}

bool CompareValue(const std::string& value, const std::string& op, const std::string& operand1,
                  const std::string& operand2) {
  return guarded(
      {.labelOf = [&] { return std::string(programPath() + ".USearchWizard.CompareValue"); }},
      false, [&]() -> bool {
        if (op == "EQUAL") return lowerAscii(value) == lowerAscii(operand1);
        if (op == "DIFFERENT_FROM") return value != operand1;
        if (op == "LESS_THAN") return compareIntegers(value, operand1) < 0;
        if (op == "GREATER_THAN") return compareIntegers(value, operand1) > 0;
        if (op == "BETWEEN")
          return compareIntegers(operand1, value) < 0 && compareIntegers(value, operand2) < 0;
        if (op == "LIKE") return !operand1.empty() && value.find(operand1) != std::string::npos;
        return op == "ANY";
      });
}

bool matchingValue(const std::string& line, const std::string& nodeName, const std::string& op,
                   const std::string& operand1, const std::string& operand2) {
  return guarded(
      {.labelOf = [&] { return std::string(programPath() + ".USearchWizard.matchingValue"); }},
      false, [&]() -> bool {
        size_t at = findElementIgnoringCase(line, nodeName);
        if (at == std::string::npos) return false;
        size_t from = startTagEnd(line, at, nodeName.size() + 1);
        std::string value;
        if (from != std::string::npos) {
          size_t end = line.find("</", from);
          if (end != std::string::npos) value = line.substr(from, end - from);
        }
        return CompareValue(value, op, operand1, operand2);
      });
}

bool isTargetNodeLine(const std::string& line, int currentCed, int targetCed,
                      const std::string& nodeName, const std::string& searchType, int absIndex) {
  if (findElementIgnoringCase(line, nodeName) == std::string::npos) return false;
  if (searchType != "PRECISE") return true;
  return getLineAttribute(line, "absidx") == std::to_string(absIndex) && currentCed == targetCed;
}

bool isSearchedNode_2(const std::string& line, const TNodeContext& context,
                      const TSearchOperation& request) {
  return guarded(
      {.labelOf = [&] { return std::string(programPath() + ".USearchWizard.isSearchedNode_2"); }},
      false, [&]() -> bool {
        const std::string& type = request.SearchType;
        if (type == "BYNAME" || type == "NODE_AND_ASCENDANCE_NAMES") return true;
        if (type == "PRECISE")
          return getLineAttribute(line, "absidx") == std::to_string(context.AbsolIndex_xml);
        if (type == "BYNAME_AND_VALUE")
          return matchingValue(line, context.TargetNodeName, request.SearchOperator,
                               request.Operand1, request.Operand2);
        return false;
      });
}

bool NameInList(const std::string& name, const std::vector<std::string>* list) {
  return guarded(
      {.labelOf = [&] { return std::string(programPath() + ".USearchWizard.NameInList"); }}, false,
      [&]() -> bool {
        if (!list) return true;
        const std::string wanted = lowerAscii(name);
        for (const std::string& entry : *list)
          if (lowerAscii(entry) == wanted) return true;
        return false;
      });
}

std::string replaceLineValue(const std::string& line, const std::string& newValue) {
  return rebuildLeaf(line, newValue);
}

std::atomic<bool>& IsBusy() {
  static std::atomic<bool> busy{false};
  return busy;
}

int& nextAddedAbsIndex() {
  static int next = 0;
  return next;
}

PassRules makePassRules(const TNodeContext& context, const TSearchOperation& request,
                        const std::vector<std::string>* baseBlocs) {
  PassRules rules;
  rules.target = context;
  rules.request = request;
  rules.everyBlock = baseBlocs == nullptr;
  if (baseBlocs)
    for (const std::string& block : effectiveBaseBlocs(*baseBlocs))
      rules.blocks.push_back(lowerAscii(block));
  rules.programPath = programPath();
  return rules;
}

bool scanPass(Session& session, std::istream& in, std::ostream& out, const PassRules& rules,
              PassResult& result) {
  result.complete = false;
  if (!IsBusy()) return false;
  return guarded("USearchWizard.FindFieldInBERNode_2", false, [&]() -> bool {
    const TNodeContext& target = rules.target;
    PassState pass;
    pass.cedContext = target.IsCEDNode;
    if (!rules.everyBlock) pass.blocks = &rules.blocks;
    const bool precise = rules.request.SearchType == "PRECISE";
    const bool answering = onMainThread();
    // What the hit test reads of the context: the target's, with the absidx
    // of the line in hand.
    TNodeContext lineContext = target;
    LineReader lines(in);
    LineWriter copy(out);
    std::string_view text;
    bool ended = false;
    Line held;
    size_t lineNo = 0;
    while (lines.next(text, ended)) {
      if (answering) keepWindowAnswering(++lineNo);
      if (!IsBusy()) return false;  // cancelled: the file stays as it was
      const LineKind kind = kindOf(text);
      if (kind == LineKind::End) {
        pass.pop();
        copy.line(text, ended);
        continue;
      }
      bool isTarget = false;
      if ((kind == LineKind::Leaf || kind == LineKind::Start) && pass.inBaseBloc() &&
          findElementIgnoringCase(text, target.TargetNodeName) != std::string_view::npos) {
        guarded(".LocateTargetNodeLine", [&] {
          // Only a precise request names its call event.
          const int ced = precise && target.IsCEDNode ? cedOf(text, pass.ced()) : -1;
          isTarget = !precise || (absidxOf(text) == std::to_string(target.AbsolIndex_xml) &&
                                  ced == target.CEDID);
        });
      }
      if (!isTarget) {
        copy.line(text, ended);
        if (kind == LineKind::Start) pass.push(text);
        continue;
      }
      held.text.assign(text);
      held.ended = ended;
      const std::string absidx = absidxOf(held.text);
      int absIndex = -1;
      guarded(".LocateTargetNodeLine", [&] { absIndex = absidx == "-1" ? -1 : readInt32(absidx); });
      const PassPlace place = placeOf(pass, absIndex, result);
      lineContext.AbsolIndex_xml = absIndex;
      const int ced = target.IsCEDNode ? cedOf(held.text, pass.ced()) : -1;
      std::string found = getLineNodeValue(held.text, GetXMLLineTagName(held.text));
      bool rewritten = false;
      if (isSearchedNode_2(held.text, lineContext, rules.request) &&
          applyHit(session, lines, copy, rules, held, pass, rewritten)) {
        result.hits.push_back(PassHit{place, ced, std::move(found), rewritten});
        result.targetAfterLastHit = false;
        continue;
      }
      result.lastTarget = place;
      result.targetAfterLastHit = true;
      writeLine(copy, held);
      if (kind == LineKind::Start) pass.push(held.text);
    }
    result.complete = copy.flush();
    return result.complete;
  });
}

bool passOverFile(Session& session, const std::string& path, const PassRules& rules,
                  PassResult& result, bool& opened) {
  const std::string copy = path + "~";
  std::ifstream in;
  std::ofstream out;
  opened = UDMTAP::CreateInOutTextFiles(path, copy, in, out);
  if (!opened) return false;
  bool complete = scanPass(session, in, out, rules, result);
  in.close();
  out.close();
  if (!out) complete = false;
  result.complete = complete;
  return complete;
}

void recordPassHits(Session& session, const PassResult& result, int fileID, TNodeContext& context,
                    const TSearchOperation& request, int& hits) {
  for (const PassHit& hit : result.hits) {
    setHitPlace(context, hit.place);
    SaveFoundNodeDetails(session, context, fileID, hit.ced, *hit.place.baseBloc, request,
                         hit.found);
    // The document in memory no longer matches the file on disk.
    if (hit.rewritten) setFileRewritten(session, fileID, true);
    ++hits;
    countSearchHit(session);
  }
  if (result.targetAfterLastHit) setHitPlace(context, result.lastTarget);
}

bool FindFieldInBERNode_2(Session& session, std::istream& in, std::ostream& out, int fileID,
                          TNodeContext& context, const TSearchOperation& request,
                          const std::vector<std::string>* baseBlocs, int& hits) {
  const PassRules rules = makePassRules(context, request, baseBlocs);
  PassResult result;
  if (!scanPass(session, in, out, rules, result)) return false;
  recordPassHits(session, result, fileID, context, request, hits);
  return true;
}

}  // namespace qv::wb::USearchWizard
