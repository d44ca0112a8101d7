// The search-and-change engine: line rules, passes over one file, and a
// request over the loaded files.
#include "workbench/wizards/searchengine.hpp"

#include <QCoreApplication>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <chrono>
#include <climits>
#include <fstream>
#include <stdexcept>

#include "platform/atomicfile.hpp"
#include "platform/path.hpp"
#include "platform/text.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/dmtap_pages.hpp"
#include "workbench/foundation/files_text.hpp"
#include "workbench/foundation/modes.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/results_state.hpp"
#include "workbench/foundation/search_progress.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/ushared_loading.hpp"
#include "workbench/foundation/ushared_versions.hpp"
#include "workbench/foundation/uutils_lists.hpp"
#include "workbench/foundation/uutils_search.hpp"
#include "workbench/foundation/uutils_tree.hpp"
#include "workbench/foundation/workbench_view.hpp"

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
    if (text[j] < '0' || text[j] > '9') throw std::invalid_argument("\"" + text + "\" is not an integer");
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
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

// findElement with the letter case of A to Z ignored, without a lowered copy
// of each line the pass reads.
size_t findElementIgnoringCase(const std::string& line, const std::string& name) {
  for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) {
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

// The line without the blanks around it, as qv::trim but without a copy.
std::string_view trimmedView(const std::string& line) {
  constexpr std::string_view blanks = " \t\r\n";
  const size_t from = line.find_first_not_of(blanks);
  if (from == std::string::npos) return {};
  return std::string_view(line).substr(from, line.find_last_not_of(blanks) - from + 1);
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
         body.find("</") == std::string::npos && body.size() >= 2 && body.compare(body.size() - 2, 2, "/>") != 0;
}

int cedOf(const std::string& line, int otherwise) {
  std::string ced = getLineAttribute(line, "ced");
  return ced == "-1" ? otherwise : readInt32(ced);
}

// Lines of a file with whether each ended with a line feed, so an untouched
// line is written back exactly as it was read.
struct Line {
  std::string text;
  bool ended = true;
};

bool readLine(std::istream& in, Line& line) {
  if (!std::getline(in, line.text)) return false;
  line.ended = !in.eof();
  return true;
}

void writeLine(std::ostream& out, const std::string& text, bool ended) {
  out << text;
  if (ended) out << '\n';
}

void writeLine(std::ostream& out, const Line& line) { writeLine(out, line.text, line.ended); }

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
void skipStructure(std::istream& in) {
  int depth = 1;
  Line line;
  while (depth > 0 && readLine(in, line)) {
    std::string body = qv::trim(line.text);
    if (body.rfind("</", 0) == 0) --depth;
    else if (opensStructure(body)) ++depth;
  }
}

void doManualModif(int fileID, std::ostream& out, const Line& line, const std::string& newValue) {
  std::string rebuilt;
  try {
    rebuilt = replaceLineValue(line.text, newValue);
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine(programPath() + ".UShared.doManualModif", e.what());
    writeLine(out, line);
    return;
  }
  writeLine(out, rebuilt, line.ended);
  // The document in memory no longer matches the file on disk.
  setFileRewritten(fileID, true);
}

// The absidx an added element takes: one above the largest of its file, so
// no two elements of a file share a number. Set by the run before an "ADD".
int& nextAddedAbsIndex() {
  static int next = 0;
  return next;
}

// New leaf lines under a host, one per "A" row of the add list that is to be
// added, indented one step below the host.
void AddNodeToHost_2(std::ostream& out, const std::string& indent, const char* lineEnd, int ced) {
  try {
    ClientDataSet& rows = DMTAP->AddDeleteNodes;
    if (!rows.active()) return;
    for (rows.first(); !rows.eof(); rows.next()) {
      if (rows.fieldByName("Add").asString() != "Y" || rows.fieldByName("NodeType").asString() != "A")
        continue;
      std::string field = rows.fieldByName("FieldName").asString();
      std::string attributes;
      UShared::SetAttribList_2(attributes, rows.fieldByName("ParentParent").asString(),
                               rows.fieldByName("Parent").asString(), field, "A", ced);
      out << indent << "<" << field << attributes << " absidx=\"" << nextAddedAbsIndex()++ << "\">"
          << xmlText(rows.fieldByName("Value").asString()) << "</" << field << ">" << lineEnd;
    }
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("USearchWizard.AddNodeToHost_2", e.what());
  }
}

// The names the scope adds as the containers of its blocks. They are not
// blocks to search by themselves while the list names a block inside them:
// ticking "Batch Control Info" covers that block, not the whole batch.
bool isContainerName(const std::string& name) {
  return name == "transferBatch" || name == "callEventDetails" || name == "callEvents" || name == "Nrtrde";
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

// One open element of the pass: its name, its call event and whether it is a base block.
struct OpenElement {
  std::string name;
  int ced = -1;
  bool baseBloc = false;
};

enum class LineKind { Start, Leaf, End, Other };

LineKind kindOf(const std::string& line) {
  const std::string_view body = trimmedView(line);
  if (body.empty() || body[0] != '<' || body.starts_with("<?") || body.starts_with("<!")) return LineKind::Other;
  if (body.starts_with("</")) return LineKind::End;
  if (body.find("</") != std::string_view::npos || body.ends_with("/>")) return LineKind::Leaf;
  return LineKind::Start;
}

// The pass's view of where it stands in the file.
struct PassState {
  std::vector<OpenElement> open;
  const std::vector<std::string>* blocks = nullptr;  // null: every element is a base block
  bool cedContext = false;

  bool inBaseBloc() const {
    for (const OpenElement& e : open)
      if (e.baseBloc) return true;
    return false;
  }
  std::string baseBloc() const {
    for (const OpenElement& e : open)
      if (e.baseBloc) return e.name;
    return {};
  }
  int ced() const {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (it->ced != -1) return it->ced;
    return -1;
  }
  std::string ancestor(size_t up) const { return open.size() > up ? open[open.size() - 1 - up].name : std::string(); }
  void push(const std::string& line) {
    OpenElement e;
    e.name = GetXMLLineTagName(line);
    e.ced = cedContext ? cedOf(line, -1) : -1;
    e.baseBloc = !inBaseBloc() && NameInList(e.name, blocks);
    open.push_back(std::move(e));
  }
};

void setHitAncestors(TNodeContext& context, const PassState& pass) {
  // A hit is described by its own place in the file.
  context.BaseBloc = pass.baseBloc();
  context.ParentName = pass.ancestor(0);
  const std::string grandParent = pass.ancestor(1);
  context.ParentParentName = context.ParentName == "transferBatch" ? "DataInterChange" : grandParent;
}

// Records a hit: the value found in the line, and in the summary the value
// the request leaves there.
void SaveFoundNodeDetails(TNodeContext& context, int fileID, int ced, const std::string& baseBloc,
                          const TSearchOperation& request, const std::string& found) {
  try {
    context.CurrentValue = found;
    UShared::TSummaryValues values;
    values.prevValue = found;
    values.newValue = request.ActionCode == modes::kUpdate   ? request.NewValue
                      : request.ActionCode == modes::kDelete ? std::string()
                                                       : found;
    UShared::SaveSearchResult(DMTAP->SearchResult, fileID, ced, context.Filename, baseBloc, context,
                              context.SplitFileId, &values);
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("USearchWizard.SaveFoundNodeDetails", e.what());
  }
  context.CurrentValue = request.NewValue;
}

std::string indentOf(const std::string& line) { return line.substr(0, line.find_first_not_of(" \t")); }

// Carries the request out on a hit; false when the line is no hit after all
// (a structure cannot take a value, a leaf cannot take children). A start
// line that stays in the file is pushed onto the open elements.
bool applyHit(std::istream& in, std::ostream& out, int fileID, const TSearchOperation& request,
              const Line& target, PassState& pass) {
  const std::string& action = request.ActionCode;
  const bool structure = kindOf(target.text) == LineKind::Start;
  if (action == modes::kUpdate) {
    if (structure) return false;
    doManualModif(fileID, out, target, request.NewValue);
  } else if (action == modes::kDelete) {
    if (structure) skipStructure(in);
  } else if (action == modes::kAdd) {
    if (!structure) return false;
    writeLine(out, target);
    pass.push(target.text);
    const bool cr = !target.text.empty() && target.text.back() == '\r';
    AddNodeToHost_2(out, indentOf(target.text) + "    ", cr ? "\r\n" : "\n", pass.ced());
  } else {
    writeLine(out, target);
    if (structure) pass.push(target.text);
  }
  return true;
}

// Keeps the window answering during a long pass, so its progress shows and
// Cancel can lower the busy flag.
void keepWindowAnswering(size_t lineNo) {
  if (lineNo % 4096 == 0 && QCoreApplication::instance()) QCoreApplication::processEvents();
}

std::string splitFilePath(const std::string& fileName, int splitID) {
  const std::string& ws = programValues().workspace;
  return findFileNoCase(ws, fileName + "_CED_SPLIT_" + std::to_string(splitID) + ".xml");
}

// Runs one pass from `path` into its working copy; with `replace` the copy
// then takes the file's place (renamed onto it: the file is never half written). False when the files could not be opened or
// the pass stopped early.
// The largest absidx in the file's decoded XML and its split files.
int largestAbsIndex(int fileID, const std::string& fileName) {
  std::vector<std::string> paths{UShared::workspaceFile(fileName, ".xml")};
  for (int splitID : UShared::fileSplitIds(fileID)) paths.push_back(splitFilePath(fileName, splitID));
  int largest = 0;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      for (size_t at = line.find(" absidx=\""); at != std::string::npos; at = line.find(" absidx=\"", at + 1)) {
        long long value = 0;
        size_t i = at + 9;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && value < INT_MAX; ++i) value = value * 10 + (line[i] - '0');
        if (value > largest && value < INT_MAX) largest = static_cast<int>(value);
      }
    }
  }
  return largest;
}

bool passOverFile(const std::string& path, bool replace, int fileID, TNodeContext& context,
                  const TSearchOperation& request, const std::vector<std::string>* baseBlocs, int& hits) {
  const std::string copy = path + "~";
  std::ifstream in;
  std::ofstream out;
  if (!UDMTAP::CreateInOutTextFiles(path, copy, in, out)) return false;
  bool complete = FindFieldInBERNode_2(in, out, fileID, context, request, baseBlocs, hits);
  in.close();
  out.close();
  if (!out) complete = false;
  if (complete && replace && !qv::commitTempFile(copy, path)) {
    UShared::WriteMsgLogLine("USearchWizard.passOverFile", "cannot replace " + path + " by its changed copy");
    return false;
  }
  return complete;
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
  try {
    if (op == "EQUAL") return lowerAscii(value) == lowerAscii(operand1);
    if (op == "DIFFERENT_FROM") return value != operand1;
    if (op == "LESS_THAN") return readInt32(value) < readInt32(operand1);
    if (op == "GREATER_THAN") return readInt32(value) > readInt32(operand1);
    if (op == "BETWEEN") {
      int v = readInt32(value);
      return readInt32(operand1) < v && v < readInt32(operand2);
    }
    if (op == "LIKE") return !operand1.empty() && value.find(operand1) != std::string::npos;
    return op == "ANY";
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine(programPath() + ".USearchWizard.CompareValue", e.what());
    return false;
  }
}

bool matchingValue(const std::string& line, const std::string& nodeName, const std::string& op,
                   const std::string& operand1, const std::string& operand2) {
  try {
    size_t at = findElementIgnoringCase(line, nodeName);
    if (at == std::string::npos) return false;
    size_t from = startTagEnd(line, at, nodeName.size() + 1);
    std::string value;
    if (from != std::string::npos) {
      size_t end = line.find("</", from);
      if (end != std::string::npos) value = line.substr(from, end - from);
    }
    return CompareValue(value, op, operand1, operand2);
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine(programPath() + ".USearchWizard.matchingValue", e.what());
    return false;
  }
}

bool isTargetNodeLine(const std::string& line, int currentCed, int targetCed,
                      const std::string& nodeName, const std::string& searchType, int absIndex) {
  if (findElementIgnoringCase(line, nodeName) == std::string::npos) return false;
  if (searchType != "PRECISE") return true;
  return getLineAttribute(line, "absidx") == std::to_string(absIndex) && currentCed == targetCed;
}

bool isSearchedNode_2(const std::string& line, const TNodeContext& context,
                      const TSearchOperation& request) {
  try {
    const std::string& type = request.SearchType;
    if (type == "BYNAME" || type == "NODE_AND_ASCENDANCE_NAMES") return true;
    if (type == "PRECISE") return getLineAttribute(line, "absidx") == std::to_string(context.AbsolIndex_xml);
    if (type == "BYNAME_AND_VALUE")
      return matchingValue(line, context.TargetNodeName, request.SearchOperator, request.Operand1,
                           request.Operand2);
    return false;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine(programPath() + ".USearchWizard.isSearchedNode_2", e.what());
    return false;
  }
}

bool NameInList(const std::string& name, const std::vector<std::string>* list) {
  try {
    if (!list) return true;
    const std::string wanted = lowerAscii(name);
    for (const std::string& entry : *list)
      if (lowerAscii(entry) == wanted) return true;
    return false;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine(programPath() + ".USearchWizard.NameInList", e.what());
    return false;
  }
}

std::string replaceLineValue(const std::string& line, const std::string& newValue) {
  return rebuildLeaf(line, newValue);
}

bool& IsBusy() {
  static bool busy = false;
  return busy;
}

bool FindFieldInBERNode_2(std::istream& in, std::ostream& out, int fileID, TNodeContext& context,
                          const TSearchOperation& request, const std::vector<std::string>* baseBlocs,
                          int& hits) {
  if (!IsBusy()) return false;
  try {
    std::vector<std::string> blocks;
    PassState pass;
    pass.cedContext = context.IsCEDNode;
    if (baseBlocs) {
      blocks = effectiveBaseBlocs(*baseBlocs);
      pass.blocks = &blocks;
    }
    Line line;
    size_t lineNo = 0;
    while (readLine(in, line)) {
      keepWindowAnswering(++lineNo);
      if (!IsBusy()) return false;  // cancelled: the file stays as it was
      const LineKind kind = kindOf(line.text);
      if (kind == LineKind::End) {
        if (!pass.open.empty()) pass.open.pop_back();
        writeLine(out, line);
        continue;
      }
      bool target = false;
      try {
        if ((kind == LineKind::Leaf || kind == LineKind::Start) && pass.inBaseBloc()) {
          const int ced = context.IsCEDNode ? cedOf(line.text, pass.ced()) : -1;
          target = isTargetNodeLine(line.text, ced, context.CEDID, context.TargetNodeName, request.SearchType,
                                    context.AbsolIndex_xml);
        }
      } catch (const std::exception& e) {
        UShared::WriteMsgLogLine(".LocateTargetNodeLine", e.what());
      }
      if (target) {
        const std::string absidx = getLineAttribute(line.text, "absidx");
        try {
          context.AbsolIndex_xml = absidx == "-1" ? -1 : readInt32(absidx);
        } catch (const std::exception& e) {
          UShared::WriteMsgLogLine(".LocateTargetNodeLine", e.what());
          context.AbsolIndex_xml = -1;
        }
        setHitAncestors(context, pass);
        const int ced = context.IsCEDNode ? cedOf(line.text, pass.ced()) : -1;
        const std::string found = getLineNodeValue(line.text, GetXMLLineTagName(line.text));
        if (isSearchedNode_2(line.text, context, request) && applyHit(in, out, fileID, request, line, pass)) {
          SaveFoundNodeDetails(context, fileID, ced, pass.baseBloc(), request, found);
          ++hits;
          countSearchHit();
          continue;
        }
      }
      writeLine(out, line);
      if (kind == LineKind::Start) pass.push(line.text);
    }
    return true;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("USearchWizard.FindFieldInBERNode_2", e.what());
    return false;
  }
}

bool SearchFor_CEDNode_(const std::vector<std::string>* baseBlocs, int fileID, TNodeContext& context,
                        const TSearchOperation& request, int& hits) {
  try {
    const bool precise = request.SearchType == "PRECISE";
    const bool replace = request.ActionCode == modes::kUpdate || request.ActionCode == modes::kAdd ||
                         request.ActionCode == modes::kDelete;
    std::vector<int> splits;
    std::string precisePath;
    if (precise) {
      int splitID = -1;
      if (!UDMTAP::GetCEDFilename(context.Filename, context.CEDID, precisePath, splitID, "TREE_DISPLAY", true))
        return false;
      splits.push_back(splitID);
    } else {
      splits = UShared::fileSplitIds(fileID);
    }
    bool ran = false;
    // The split files of a file are one file: each pass writes its working
    // copy, and only once every pass has run do the copies take the files'
    // places, so a cancel leaves the whole file as it was.
    std::vector<std::string> passed;
    for (int splitID : splits) {
      std::string path = precise ? findFileNoCase(programValues().workspace,
                                                  precisePath.substr(precisePath.find_last_of('/') + 1))
                                 : splitFilePath(context.Filename, splitID);
      context.SplitFileId = splitID;
      if (passOverFile(path, false, fileID, context, request, baseBlocs, hits)) {
        ran = true;
        passed.push_back(path);
      }
      if (!IsBusy()) return false;
    }
    if (replace)
      for (const std::string& path : passed)
        if (!qv::commitTempFile(path + "~", path)) {
          UShared::WriteMsgLogLine("USearchWizard.SearchFor_CEDNode_", "cannot replace " + path + " by its changed copy");
          return false;
        }
    return ran;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("TFSearchWizard.SearchFor_CEDNode_", e.what());
    return false;
  }
}

bool SearchFor_Non_CEDNode_(const std::vector<std::string>* baseBlocs, int fileID,
                            TNodeContext& context, const TSearchOperation& request, int& hits) {
  try {
    const bool change = request.ActionCode != modes::kSearch;
    const std::string path = UShared::workspaceFile(context.Filename, ".xml");
    context.SplitFileId = -1;
    int fileHits = 0;
    bool ran = passOverFile(path, change, fileID, context, request, baseBlocs, fileHits);
    hits += fileHits;
    // The document in memory follows the changed file. Not a first load:
    // the file is counted among the loaded files already.
    if (ran && change) UShared::loadOneBERFileToMemory(modes::kUpdate, fileID, context.Filename, modes::kReload);
    return ran;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("TFSearchWizard.SearchFor_Non_CEDNode_", e.what());
    return false;
  }
}

std::string chooseSearchType(const std::string& action, const TSearchScopeOptions& options,
                             std::string& scopeMemory) {
  std::string type = scopeMemory == "SINGLE" ? "PRECISE"
                     : action == modes::kAdd       ? "NODE_AND_ASCENDANCE_NAMES"
                                             : "BYNAME_AND_VALUE";
  if (options.selectedNodeOnly) {
    type = "PRECISE";
    scopeMemory = "SINGLE";
  } else if (options.searchInAllFiles) {
    type = "BYNAME_AND_VALUE";
    scopeMemory = "MULTIPLE";
  }
  return type;
}

void isFileInSearchScope(int fileID, bool singleFile, bool& inScope, bool& single) {
  single = false;
  inScope = !singleFile;
  if (singleFile && fileID == resultsState().CurrentFileID) inScope = single = true;
}

namespace {

void saveResultTables() {
  const std::string& ws = programValues().workspace;
  for (ClientDataSet* table : {&DMTAP->SearchResult, &DMTAP->ModifSummary}) {
    table->open();
    table->saveToFile(ws + table->name() + ".xml");
  }
}

}  // namespace

bool searchLoadedFiles(const std::vector<std::string>& baseBlocs, const std::string& action,
                       const std::string& searchType, const TSearchOperation& request,
                       bool singleFile, bool recalculateAudit, TRunCounters& counters) {
  TNodeContext& context = UAPPTypes::NodeContext;
  ProgramValues& pv = programValues();
  // The changed files are validated, and only they: no file of an earlier run.
  FileLists& lists = fileLists();
  lists.decodeRun.clear();
  lists.validationRun.clear();
  const bool change = action != modes::kSearch;
  const std::vector<FileSlot> open = lists.fileSlots;
  for (int row = 0; row < static_cast<int>(open.size()); ++row) {
    const int fileID = open[row].fileId;
    if (fileID < 1) continue;
    bool inScope = false, single = false;
    isFileInSearchScope(fileID, singleFile, inScope, single);
    UShared::showLoadedFileCount(modes::kSearch, single ? 1 : row + 1, single ? 1 : pv.LoadedFileCount);
    if (inScope) {
      std::string name = searchType == "PRECISE" ? pv.CurrentFileName : open[row].name;
      reportSearchProgress(QString::fromStdString("Searching " + name), counters.hits);
      context.Filename = name;
      if (change) {
        UShared::backupBeforeModif(fileID, name);
        lists.decodeRun.push_back({std::to_string(fileID), name, name});
        addValidationFile(fileID, name);
      }
      if (UShared::fileDocument(fileID)) {
        int fileHits = 0;
        if (action == modes::kAdd) nextAddedAbsIndex() = largestAbsIndex(fileID, name) + 1;
        if (context.IsCEDNode)
          SearchFor_CEDNode_(&baseBlocs, fileID, context, request, fileHits);
        else
          SearchFor_Non_CEDNode_(&baseBlocs, fileID, context, request, fileHits);
        if (fileHits > 0) {
          UShared::fillSearchResultCount(fileID, name, fileHits);
          ++counters.files;
          counters.hits += fileHits;
          // Only a change makes a version: a search leaves the file as it was,
          // with nothing to undo or save and no backup to restore.
          if (change) UShared::addFileVersion(modes::kValidate, action, fileID, name);
        }
      }
    }
    if (single) break;
  }
  saveResultTables();
  if (counters.hits == 0) return false;
  if (change) {
    if (action == modes::kUpdate) DisplayNewValue(resultsState().CurrentFileID, request.NewValue);
    workbenchView().prepareForValidation(recalculateAudit);
  }
  return true;
}

void DisplayNewValue(int fileID, const std::string& newValue) {
  TNodeContext& context = UAPPTypes::NodeContext;
  try {
    const bool cedTree = context.IsCEDNode;
    QTreeWidget* tree = context.Treeview;
    WorkbenchView& view = workbenchView();
    if (!tree || tree != (cedTree ? view.callEventTree() : view.fileTree())) return;
    ClientDataSet& rows = DMTAP->TreeViewDataSet;
    if (!rows.active()) return;
    // The row of this file and call event: the same absidx can stand in another file.
    ClientDataSet cursor(rows.name());
    cursor.cloneCursor(rows, true);
    const int cedID = cedTree ? context.CEDID : -1;
    if (!cursor.locate("FileID;CEDID;AbsIndex_xml",
                       {std::to_string(fileID), std::to_string(cedID), std::to_string(context.AbsolIndex_xml)},
                       true))
      return;
    context.AbsolIndex_tree = cursor.fieldByName("AbsIndex_tree").asInteger();
    if (context.TargetNodeName.empty() || newValue.empty()) return;
    std::string text = context.TargetNodeName + ": " + newValue;
    if (!context.Mandatory.empty()) text += " (" + context.Mandatory + ")";
    if (QTreeWidgetItem* node = TreeNodes::itemAtAbsoluteIndex(tree, context.AbsolIndex_tree))
      node->setText(0, QString::fromStdString(text));
    if (!cedTree)
      UShared::UpdateTreeviewNodeStatus(fileID, -1, context.AbsolIndex_tree, newValue,
                                        cursor.fieldByName("HasError").asBoolean(),
                                        cursor.fieldByName("HasWarn").asBoolean());
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("UShared.DisplayNewValue", e.what());
  }
}

}  // namespace qv::wb::USearchWizard
