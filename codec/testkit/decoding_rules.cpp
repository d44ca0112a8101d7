/*
 * Changes a small valid file, runs a tool on it and compares what the tool wrote with what a table
 * row states. The table half builds rows and files by name and joins each row to its file when the
 * cases are asked for, so a derived table can swap a file under rows it keeps. The running half
 * applies the row's edits to the XER, decodes it, and for a validation edits the decoded files and
 * runs the tool again. One view then joins the main decoded file with its first split file, so
 * that paths, positions and base blocks come out as if they were one tree. Error rows, counters
 * and flags are compared in both directions: what is expected must be there, and what is there
 * must be expected.
 */
#include "codec/testkit/decoding_rules.hpp"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "codec/testkit/decoded_files.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::testkit {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// A replacement by nothing: applyEdit inserts no copies and then still deletes the target.
Edit drop(const std::string& path) { return {Edit::Kind::Replace, path, ""}; }
Edit replace(const std::string& path, const std::string& xer) {
  return {Edit::Kind::Replace, path, xer};
}
Edit before(const std::string& path, const std::string& xer) {
  return {Edit::Kind::Before, path, xer};
}
Edit after(const std::string& path, const std::string& xer) {
  return {Edit::Kind::After, path, xer};
}
Edit append(const std::string& path, const std::string& xer) {
  return {Edit::Kind::Append, path, xer};
}
Edit setText(const std::string& path, const std::string& text) {
  return {Edit::Kind::Text, path, text};
}
// Works through the text edit, which deletes the children first and sets no text when the string
// is empty.
Edit empty(const std::string& path) { return {Edit::Kind::Text, path, ""}; }

Mark absent(const std::string& attribute) { return {attribute, std::nullopt}; }
Mark textIs(const std::string& text) { return {"", text}; }

// ---- rows and tables ---------------------------------------------------------------------

namespace {

// Gives the first error with that code, so where a row holds a code twice the named edits reach
// the earlier one. Throwing here means the callers never get end() to erase or dereference.
std::vector<Error>::iterator codeIn(std::vector<Error>& errors, const std::string& code) {
  const auto it =
      std::find_if(errors.begin(), errors.end(), [&](const Error& e) { return e.code == code; });
  if (it == errors.end()) throw std::logic_error("the row holds no error " + code);
  return it;
}

}  // namespace

Rule& Rule::insertErrorBefore(const std::string& code, const Error& error) {
  errors.insert(codeIn(errors, code), error);
  return *this;
}
Rule& Rule::insertErrorAfter(const std::string& code, const Error& error) {
  // The + 1 stays in range because codeIn never returns end(); after the last error it is end(),
  // where insert appends.
  errors.insert(codeIn(errors, code) + 1, error);
  return *this;
}
Rule& Rule::dropError(const std::string& code) {
  errors.erase(codeIn(errors, code));
  return *this;
}
Rule& Rule::changeError(const std::string& code, const std::function<void(Error&)>& edit) {
  // The edit works on the stored error itself and may change its code; later calls must then use
  // the new code.
  edit(*codeIn(errors, code));
  return *this;
}

// GoogleTest finds this by argument lookup and prints a case by it, instead of dumping the bytes
// of the object.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.rule.subject << ": " << c.rule.label; }

RuleTable& RuleTable::file(const std::string& name, ValidFile file) {
  // A name already in use is overwritten. Rows hold just the file's name, so rows already in the
  // table take the new file too.
  files_[name] = std::move(file);
  return *this;
}

RuleTable& RuleTable::subject(const std::string& subject) {
  subject_ = subject;
  return *this;
}

RuleTable& RuleTable::add(Rule rule, const std::string& after) {
  // The index where the new row will stand. With `after` at index 2 this is 3, and rows_[at - 1]
  // below is the named row, whose subject is taken over unless the rule brings its own.
  const std::size_t at = after.empty() ? rows_.size() : indexOf(after) + 1;
  if (rule.subject.empty()) rule.subject = after.empty() ? subject_ : rows_[at - 1].subject;
  // Checked before the insertion, so a refused row leaves the table as it was. The same label
  // under another subject is allowed.
  for (const Rule& r : rows_)
    if (r.subject == rule.subject && r.label == rule.label)
      throw std::logic_error("two rows named " + rule.subject + ": " + rule.label);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(rule));
  return *this;
}

RuleTable& RuleTable::drop(const std::string& label) {
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(indexOf(label)));
  return *this;
}

RuleTable& RuleTable::change(const std::string& label, const std::function<void(Rule&)>& edit) {
  // The row is edited in place. Since indexOf compares the current labels, a row relabelled here
  // answers to its new label from then on.
  edit(rows_[indexOf(label)]);
  return *this;
}

std::size_t RuleTable::indexOf(const std::string& name) const {
  // Gathers the matches instead of stopping at the first, so that a label shared by two subjects
  // is refused rather than silently resolved to the earlier row.
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].label == name || rows_[i].subject + ": " + rows_[i].label == name)
      found.push_back(i);
  if (found.empty()) throw std::logic_error("no row named " + name);
  if (found.size() > 1)
    throw std::logic_error("more than one row labelled " + name + ": name it with its subject");
  return found.front();
}

std::vector<RuleCase> RuleTable::cases() const {
  std::vector<RuleCase> out;
  for (const Rule& r : rows_) {
    // File names are resolved here and not in add, so a table may name a file before it is
    // defined. A row whose file is still unknown throws.
    const auto f = files_.find(r.file);
    if (f == files_.end()) throw std::logic_error("no valid file " + r.file + " for " + r.label);
    out.push_back({r, f->second});
  }
  return out;
}

// ---- editing a file ----------------------------------------------------------------------

namespace {

// Empty steps are skipped, so an empty path has no steps and names the root element itself.
std::vector<std::string> stepsOf(const std::string& path) {
  std::vector<std::string> steps;
  std::stringstream in(path);
  for (std::string step; std::getline(in, step, '/');)
    if (!step.empty()) steps.push_back(step);
  return steps;
}

// The child a step names: "name" the first of that name, "name[k]" the k-th.
XMLElement* childAt(XMLElement* from, const std::string& step) {
  std::string name = step;
  int k = 1;
  if (const std::size_t open = step.find('['); open != std::string::npos) {
    name = step.substr(0, open);
    // For "name[2]" stoi reads "2]" and stops at the bracket, giving 2; the loop then counts down
    // to zero at the second element of that name. An index below 1 never reaches zero and finds
    // nothing.
    k = std::stoi(step.substr(open + 1));
  }
  for (XMLElement* c = from->FirstChildElement(name.c_str()); c;
       c = c->NextSiblingElement(name.c_str()))
    if (--k == 0) return c;
  return nullptr;
}

// The edit on the element; false when its elements do not parse.
bool applyEdit(XMLElement* target, const Edit& edit) {
  if (edit.kind == Edit::Kind::Text) {
    target->DeleteChildren();
    // With empty text the element is left without children, rather than with an empty text node.
    if (!edit.xer.empty()) target->SetText(edit.xer.c_str());
    return true;
  }
  XMLDocument fragment;
  // The wrapper element gives the fragment a single root, so several sibling elements, or none at
  // all, still parse. A failure returns before the target is touched.
  if (fragment.Parse(("<f>" + edit.xer + "</f>").c_str()) != tinyxml2::XML_SUCCESS) return false;
  XMLNode* parent = target->Parent();
  XMLNode* anchor = target;  // what the next copy follows (After)
  for (const XMLNode* n = fragment.RootElement()->FirstChild(); n; n = n->NextSibling()) {
    // A tinyxml2 node belongs to its document, so the copy must be made in the target's document
    // before it can be linked there.
    XMLNode* copy = n->DeepClone(target->GetDocument());
    switch (edit.kind) {
      case Edit::Kind::Append:
        target->InsertEndChild(copy);
        break;
      case Edit::Kind::After:
        // The anchor moves on to the copy just placed. With A and B after T this gives T A B; a
        // fixed anchor would give T B A.
        anchor = parent->InsertAfterChild(anchor, copy);
        break;
      default:  // Replace, Before: in front of the element, in order
        // The target stays in place as the marker, and its previous sibling is by then the last
        // copy inserted: P T becomes P A T, then P A B T. Without a previous sibling the copy
        // becomes the first child.
        if (XMLNode* prev = target->PreviousSibling()) parent->InsertAfterChild(prev, copy);
        else parent->InsertFirstChild(copy);
    }
  }
  // Deleted last, because the insertions above find their place by the target.
  if (edit.kind == Edit::Kind::Replace) parent->DeleteChild(target);
  return true;
}

std::string printed(const XMLDocument& doc) {
  // The second argument asks for compact output, without added line breaks or indentation.
  tinyxml2::XMLPrinter printer(nullptr, true);
  doc.Print(&printer);
  return printer.CStr();
}

// Decides how much of its path an error row writes: expectedRow leaves the parent columns empty
// for a block, and the grandparent columns empty below one.
bool isBlock(const std::string& name) {
  static const char* blocks[] = {"DataInterChange",    "transferBatch", "notification",
                                 "callEventDetails",   "Nrtrde",        "CallEventList",
                                 "RapDataInterChange", "returnBatch",   "acknowledgement"};
  return std::find(std::begin(blocks), std::end(blocks), name) != std::end(blocks);
}

// An element's position among its parent's elements; the document's root
// has none (-1, as the decoders give it).
int elementPosition(const XMLElement* e) {
  if (e->Parent() == e->GetDocument()) return -1;
  int pos = 0;
  // Only elements count, so text or comments between them do not shift a position.
  for (const XMLNode* n = e->PreviousSibling(); n; n = n->PreviousSibling())
    if (n->ToElement()) ++pos;
  return pos;
}

// The XER of a file with these changes; throws when one does not apply.
std::string changedXer(const std::string& xer, const std::vector<Edit>& change) {
  XMLDocument doc;
  if (doc.Parse(xer.c_str()) != tinyxml2::XML_SUCCESS)
    throw std::logic_error("a valid file that does not parse");
  // Changes apply one after another to the same tree, so a path sees the earlier ones: once "a[1]"
  // is dropped, the former "a[2]" is "a[1]".
  for (const Edit& e : change) {
    XMLElement* target = doc.RootElement();
    for (const std::string& step : stepsOf(e.path))
      if (target) target = childAt(target, step);
    if (target == nullptr || !applyEdit(target, e))
      throw std::logic_error("a change of a valid file that does not apply: " + e.path);
  }
  return printed(doc);
}

// ---- the decoded files as one tree ------------------------------------------------------

// The decoded file and its first split file seen as the one file they were:
// the split root stands where the transfer batch's call-event list stands,
// a returned event of a RAP split file where its emptied copy stands.
class DecodedView {
 public:
  // Loads both files and notes where they join. When the main file does not load, the rest is
  // skipped, so ok() must be asked before the other methods, which use its root element.
  explicit DecodedView(const ToolRun& t)
      : mainPath_(t.path()), splitPath_(t.path("_ced_split_1.xml")) {
    ok_ = main_.LoadFile(mainPath_.c_str()) == tinyxml2::XML_SUCCESS;
    // The file's existence is tested first, because having no split file is a normal case and the
    // view then works on the main file alone.
    hasSplit_ = std::filesystem::exists(splitPath_) &&
                split_.LoadFile(splitPath_.c_str()) == tinyxml2::XML_SUCCESS &&
                split_.RootElement() != nullptr;
    if (!ok_) return;
    XMLElement* root = main_.RootElement();
    if (XMLElement* batch = root->FirstChildElement("transferBatch"))
      list_ = batch->FirstChildElement("callEventDetails");
    if (isNrtrde()) list_ = root->FirstChildElement("callEvents");
    if (XMLElement* details = at(root, std::string("returnBatch/returnDetails")))
      for (XMLElement* r = details->FirstChildElement("severeReturn"); r;
           r = r->NextSiblingElement("severeReturn"))
        if (XMLElement* event = at(r, std::string("callEventDetail"))) {
          // Keeps the first element inside the callEventDetail; its "ced" number is what pairs it
          // with an event of the split file.
          if (XMLElement* first = event->FirstChildElement()) returned_.push_back(first);
        }
    if (hasSplit_)
      for (XMLElement* e = split_.RootElement()->FirstChildElement(); e;
           e = e->NextSiblingElement())
        lastCed_ = e->IntAttribute("ced");
  }

  bool ok() const { return ok_; }
  bool isRap() const { return std::string(main_.RootElement()->Name()) == "RapDataInterChange"; }
  bool isNrtrde() const { return std::string(main_.RootElement()->Name()) == "Nrtrde"; }

  XMLElement* find(const std::string& path) {
    // Crosses into the split file on the way down. For "transferBatch/callEventDetails/x" the
    // second step finds the list, inSplit swaps it for the split root, and x is then looked up
    // there.
    XMLElement* e = main_.RootElement();
    for (const std::string& step : stepsOf(path)) {
      e = childAt(e, step);
      if (e == nullptr) return nullptr;
      e = inSplit(e);
    }
    return e;
  }

  const XMLElement* parent(const XMLElement* e) const {
    // Climbs back over the join: the split root has the list's parent, and a returned event has
    // the parent of its emptied copy. Deeper split elements keep their own parent.
    const XMLElement* stand = standIn(e);
    return stand->Parent() ? stand->Parent()->ToElement() : nullptr;
  }
  int position(const XMLElement* e) const { return elementPosition(standIn(e)); }

  std::string pathOf(const XMLElement* e) const {
    // Built from the element upwards, with an index just from the second of a name on: "a/b[2]",
    // never "a[1]/b[2]". The root is left out, so its own path is empty.
    std::string path;
    for (; parent(e) != nullptr; e = parent(e)) {
      const XMLElement* stand = standIn(e);
      int k = 1;
      for (const XMLElement* s = stand->PreviousSiblingElement(stand->Name()); s;
           s = s->PreviousSiblingElement(stand->Name()))
        ++k;
      const std::string step =
          std::string(e->Name()) + (k > 1 ? "[" + std::to_string(k) + "]" : "");
      path = path.empty() ? step : step + "/" + path;
    }
    return path;
  }

  // The block whose counters an error on the element raises.
  const XMLElement* base(const XMLElement* e) const {
    // In the split file the block is the root's child that holds the element, which is one call
    // event, or the root itself.
    if (e->GetDocument() == &split_) {
      if (e == split_.RootElement()) return e;
      while (e->Parent() != split_.RootElement()) e = e->Parent()->ToElement();
      return e;
    }
    // The chain runs from the root down. Root, transferBatch, b, c gives b; root, transferBatch
    // alone gives transferBatch; root, b, c gives b; the root alone gives itself.
    std::vector<const XMLElement*> chain;
    for (; e != nullptr; e = parent(e)) chain.insert(chain.begin(), e);
    if (chain.size() >= 3 && std::string(chain[1]->Name()) == "transferBatch") return chain[2];
    return chain.size() >= 2 ? chain[1] : chain[0];
  }

  // The call event the decoder was at when it raised an error on the
  // element: that of a call event's element, the last event for the blocks
  // after the call events and the transfer batch's own check, else none.
  int ced(const XMLElement* e) const {
    if (e->GetDocument() == &split_) return base(e)->IntAttribute("ced");
    const XMLElement* b = base(e);
    // An NRTRDE file's missing header items are checked after its events.
    if (isNrtrde()) return e == main_.RootElement() ? lastCed_ : -1;
    if (list_ == nullptr || isRap()) return -1;
    if (std::string(b->Name()) == "transferBatch") return lastCed_;
    // Position tells the blocks checked after the events from those before. With the list at
    // position 3, a sibling at 4 gets the last event's number and one at 1 gets -1.
    if (b->Parent() == list_->Parent() && elementPosition(b) > elementPosition(list_))
      return lastCed_;
    return -1;
  }

  // Every element of the decoded files that carries error flags, by its
  // path, with its flags in the order they stand.
  std::map<std::string, std::vector<std::string>> flagged() const {
    std::map<std::string, std::vector<std::string>> out;
    collect(main_.RootElement(), out);
    if (hasSplit_) collect(split_.RootElement(), out);
    return out;
  }

  bool save() {
    // Writes both files, since an edit may have landed in either; the split file is skipped when
    // there was none.
    return main_.SaveFile(mainPath_.c_str()) == tinyxml2::XML_SUCCESS &&
           (!hasSplit_ || split_.SaveFile(splitPath_.c_str()) == tinyxml2::XML_SUCCESS);
  }

 private:
  // The split file's element that stands for a decoded file's element.
  XMLElement* inSplit(XMLElement* e) {
    // The forward half of the join. An element that is neither the list nor a returned event, or
    // whose number no split event has, is given back unchanged.
    if (!hasSplit_) return e;
    if (e == list_) return split_.RootElement();
    const auto at = std::find(returned_.begin(), returned_.end(), e);
    if (at == returned_.end()) return e;
    for (XMLElement* s = split_.RootElement()->FirstChildElement(); s; s = s->NextSiblingElement())
      if (s->IntAttribute("ced") == e->IntAttribute("ced")) return s;
    return e;
  }
  // The decoded file's element that a split file's element stands for.
  const XMLElement* standIn(const XMLElement* e) const {
    if (e->GetDocument() != &split_) return e;
    if (e == split_.RootElement()) return list_ ? list_ : e;
    // Just the direct children of the split root can be returned events; they are paired by their
    // "ced" number, as in inSplit.
    if (e->Parent() == split_.RootElement())
      for (const XMLElement* r : returned_)
        if (r->IntAttribute("ced") == e->IntAttribute("ced")) return r;
    return e;
  }
  void collect(const XMLElement* e, std::map<std::string, std::vector<std::string>>& out) const {
    // flagsOf gives a sorted set, which loses the order in the file, so the attributes are walked
    // again and kept in the order they stand.
    std::vector<std::string> flags;
    for (const auto* a = e->FirstAttribute(); a; a = a->Next())
      if (flagsOf(e).count(a->Name())) flags.push_back(a->Name());
    if (!flags.empty()) out[pathOf(e)] = flags;
    for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
      collect(c, out);
  }

  std::string mainPath_, splitPath_;
  // These documents own the elements the view hands out, as well as those list_ and returned_
  // point to. Such pointers hold only while the view lives.
  XMLDocument main_, split_;
  bool ok_ = false, hasSplit_ = false;
  XMLElement* list_ = nullptr;         // the transfer batch's call-event list
  std::vector<XMLElement*> returned_;  // the emptied events of the severe returns
  int lastCed_ = 0;
};

// ---- what the tool wrote ----------------------------------------------------------------

using Row = std::map<std::string, std::string>;

// A file that does not load, or has no ROWDATA, gives an empty list and no failure of its own.
std::vector<Row> packetRows(const std::string& path) {
  std::vector<Row> rows;
  XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || doc.RootElement() == nullptr)
    return rows;
  const XMLElement* data = doc.RootElement()->FirstChildElement("ROWDATA");
  for (const XMLElement* r = data ? data->FirstChildElement("ROW") : nullptr; r;
       r = r->NextSiblingElement("ROW")) {
    Row row;
    for (const auto* a = r->FirstAttribute(); a; a = a->Next()) row[a->Name()] = a->Value();
    rows.push_back(row);
  }
  return rows;
}

// A missing column reads as "", so it compares equal to an expected column that is empty.
std::string value(const Row& row, const std::string& column) {
  const auto it = row.find(column);
  return it == row.end() ? "" : it->second;
}

std::string shown(const Row& row) {
  return value(row, "Field") + " " + value(row, "ErrorCode") + " \"" + value(row, "ErrorDesc") +
         "\"";
}

// Errors counted by severity prefix.
struct Tally {
  std::map<std::string, int> bySeverity;
  void add(const std::string& code) {
    // "se30" and "se31" both count under "se". A code shorter than a prefix counts nowhere.
    if (code.size() >= 2) ++bySeverity[code.substr(0, 2)];
  }
  int of(const std::string& prefix) const {
    const auto it = bySeverity.find(prefix);
    return it == bySeverity.end() ? 0 : it->second;
  }
};

const char* severityWords(const std::string& prefix) {
  if (prefix == "fe") return "Fatal Error ";
  if (prefix == "se") return "Severe Error ";
  if (prefix == "wa") return "Warning ";
  if (prefix == "mi") return "Missing Error ";
  return "";
}

// The columns of an error row on the element: its path as the error model
// writes it, and the description's lead and end around the value.
struct ExpectedRow {
  std::string field, parent, parentParent, base;
  std::string shownParent;  // the parent the description names
  int fieldIndex = 0, parentIndex = 0, parentParentIndex = 0, ced = -1;
};

ExpectedRow expectedRow(const DecodedView& v, const XMLElement* e) {
  ExpectedRow x;
  x.field = e->Name();
  x.fieldIndex = v.position(e);
  x.base = v.base(e)->Name();
  x.ced = v.ced(e);
  const XMLElement* p = v.parent(e);
  // Set before the early returns: a block's description still names its parent although its Parent
  // column is empty.
  if (p != nullptr) x.shownParent = p->Name();
  if (isBlock(x.field) || p == nullptr) return x;
  x.parent = p->Name();
  x.parentIndex = v.position(p);
  if (isBlock(x.parent)) return x;
  // A grandparent without a position (the root) is not written.
  if (const XMLElement* gp = v.parent(p); gp != nullptr && v.position(gp) >= 0) {
    x.parentParent = gp->Name();
    x.parentParentIndex = v.position(gp);
  }
  return x;
}

// These columns pick the rows of an element. The other path columns are compared in
// expectRowShows, so a wrong one there is reported as that column and not as a missing row.
bool sameElement(const Row& row, const ExpectedRow& x) {
  return value(row, "Field") == x.field && value(row, "Parent") == x.parent &&
         value(row, "FieldIndex") == std::to_string(x.fieldIndex) &&
         value(row, "CEDID") == std::to_string(x.ced);
}

// The block a description begins with: an NRTRDE event by its kind's code.
std::string leadOf(const std::string& base) {
  if (base == "moc") return "MOC";
  if (base == "mtc") return "MTC";
  if (base == "gprs") return "GPRS";
  return base;
}

void expectRowShows(const Row& row, const ExpectedRow& x, const Error& error) {
  SCOPED_TRACE(shown(row));
  // Padded to two characters so that substr(2) is valid for a check without a code; its number and
  // severity words are then empty.
  const std::string code = error.code.size() >= 2 ? error.code : "  ";
  const std::string prefix = error.code.substr(0, std::min<std::size_t>(2, error.code.size())),
                    number = code.substr(2);
  EXPECT_EQ(value(row, "SeverityCode"), prefix);
  EXPECT_EQ(value(row, "SeverityVal"), number);
  EXPECT_EQ(value(row, "BaseBloc"), x.base);
  EXPECT_EQ(value(row, "ParentParent"), x.parentParent);
  EXPECT_EQ(value(row, "ParentIndex"), std::to_string(x.parentIndex));
  EXPECT_EQ(value(row, "ParentParentIndex"), std::to_string(x.parentParentIndex));
  // For code "se30" on field f below p, in base block "moc" at event 4, the lead is "MOC[4]:
  // Severe Error 30 at p.f". With no event the block is followed by ": " alone.
  const std::string lead = leadOf(x.base) +
                           (x.ced == -1 ? ": " : "[" + std::to_string(x.ced) + "]: ") +
                           severityWords(prefix) + number + " at " +
                           (x.shownParent.empty() ? "" : x.shownParent + ".") + x.field;
  const std::string end = " {" + error.description + "}";
  const std::string desc = value(row, "ErrorDesc");
  // The size test keeps lead and end from overlapping, which would make the length computed below
  // wrap around. A failed ASSERT leaves the function before that point.
  ASSERT_TRUE(desc.starts_with(lead) && desc.ends_with(end) &&
              desc.size() >= lead.size() + end.size())
      << "the description is not\n  " << lead << "[(value)]" << end;
  const std::string between = desc.substr(lead.size(), desc.size() - lead.size() - end.size());
  EXPECT_TRUE(between.empty() || (between.front() == '(' && between.back() == ')'))
      << "between the element and the description: " << between;
}

std::vector<std::string> codesOf(const std::vector<Error>& errors) {
  std::vector<std::string> codes;
  for (const Error& e : errors) codes.push_back(e.code);
  return codes;
}

// An attribute can stand once on an element, so a code raised twice gives two rows but one flag.
// The order of first appearance is kept, as the flags are compared in order.
std::vector<std::string> distinct(const std::vector<std::string>& codes) {
  std::vector<std::string> out;
  for (const std::string& c : codes)
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

// An absent counter reads as 0.
int counter(const XMLElement* e, const char* name) { return e->IntAttribute(name, 0); }

// An error flag's name: a severity prefix and its number ("waxx" has none).
bool isFlagName(const std::string& name) {
  // Accepts "se30" and "waxx" but not "seCount", whose rest is neither digits nor "xx".
  if (name.size() < 3) return false;
  const std::string prefix = name.substr(0, 2);
  return (prefix == "fe" || prefix == "se" || prefix == "wa" || prefix == "mi") &&
         (name.substr(2) == "xx" ||
          std::all_of(name.begin() + 2, name.end(), [](char c) { return std::isdigit(c) != 0; }));
}

}  // namespace

RuleTable& RuleTable::file(const std::string& name, const std::string& from,
                           const std::vector<Edit>& change) {
  const auto base = files_.find(from);
  if (base == files_.end()) throw std::logic_error("no valid file " + from);
  // Built in full before it is stored, so `name` may equal `from` and a file can be replaced by
  // its own changed form.
  ValidFile made{base->second.name, changedXer(base->second.xer, change)};
  files_[name] = std::move(made);
  return *this;
}

// ---- one row ------------------------------------------------------------------------------

void checkRule(const Tool& tool, const RuleCase& c) {
  // The ASSERT checks end the row at once, since later steps need their result; the EXPECT checks
  // go on, so one run can show several differences.
  const Rule& r = c.rule;
  XMLDocument input;
  ASSERT_EQ(input.Parse(c.file.xer.c_str()), tinyxml2::XML_SUCCESS) << "the valid file";
  for (const Edit& e : r.change) {
    XMLElement* target = input.RootElement();
    for (const std::string& step : stepsOf(e.path))
      if (target) target = childAt(target, step);
    ASSERT_NE(target, nullptr) << "the valid file has no " << e.path;
    ASSERT_TRUE(applyEdit(target, e)) << "the elements of the change do not parse: " << e.xer;
  }
  const std::string rootType = input.RootElement()->Name();
  const std::string kind = rootType == "RapDataInterChange" ? "RAP"
                           : rootType == "Nrtrde"           ? "NRT"
                                                            : "";
  // The file name matters to the decoder, so a rule about the name sets its own and leaves the
  // content to the valid file.
  ToolRun t(tool, r.name.empty() ? c.file.name : r.name);
  ASSERT_TRUE(t.writeXer(printed(input), rootType)) << "the changed file is outside the module:\n"
                                                    << printed(input);
  std::vector<std::string> decode = {"-D"};
  decode.insert(decode.end(), r.switches.begin(), r.switches.end());
  ASSERT_EQ(t.run(decode, kind), 0) << t.console;
  if (r.action == Action::Validate) {
    {
      // This view lives in its own block and serves just for editing. The checks further down load
      // the files again, as the validation left them.
      DecodedView v(t);
      ASSERT_TRUE(v.ok()) << "no decoded file";
      for (const Edit& e : r.edit) {
        XMLElement* target = v.find(e.path);
        ASSERT_NE(target, nullptr) << "the decoded files have no " << e.path;
        ASSERT_TRUE(applyEdit(target, e)) << "the elements of the edit do not parse: " << e.xer;
      }
      // Must come before the -V run, which works on the files and not on this tree.
      ASSERT_TRUE(v.save());
    }
    std::vector<std::string> validate = {"-V"};
    validate.insert(validate.end(), r.switches.begin(), r.switches.end());
    ASSERT_EQ(t.run(validate, kind), 0) << t.console;
  }

  DecodedView v(t);
  ASSERT_TRUE(v.ok()) << "no decoded file";
  // The row's own element and those elsewhere go through the same checks, the row's first. An
  // empty element path stands for the root.
  std::vector<Raised> targets = {{r.element, r.errors, r.marks, r.positions}};
  targets.insert(targets.end(), r.elsewhere.begin(), r.elsewhere.end());
  const bool rap = v.isRap();  // a RAP file's errors are flags only
  const std::vector<Row> rows = rap ? std::vector<Row>{} : packetRows(t.path("_ERR.xml"));
  // Marks the rows already claimed, so that no row serves two targets and the unclaimed ones can
  // be reported at the end.
  std::vector<bool> used(rows.size(), false);
  std::map<std::string, std::vector<std::string>> flags;
  std::map<const XMLElement*, Tally> bases;
  Tally total;

  for (const Raised& target : targets) {
    SCOPED_TRACE("at " + target.path);
    const XMLElement* e = v.find(target.path);
    if (e == nullptr) {
      ADD_FAILURE() << "the decoded files have no " << target.path;
      continue;
    }
    for (const Mark& m : target.marks) {
      // An element without text reads as "", while a missing attribute stays null; that is how an
      // absent attribute differs from an empty one.
      const char* has = m.attribute.empty() ? (e->GetText() ? e->GetText() : "")
                                            : e->Attribute(m.attribute.c_str());
      if (m.value)
        EXPECT_TRUE(has && *m.value == has)
            << m.attribute << " is " << (has ? "\"" + std::string(has) + "\"" : "absent")
            << ", not \"" << *m.value << "\"";
      else EXPECT_EQ(has, nullptr) << m.attribute << " is \"" << has << "\", not absent";
    }
    const std::vector<std::string> codes = codesOf(target.errors);
    // A check without a code is listed but flags nothing.
    std::vector<std::string> expectedFlags = distinct(codes);
    std::erase(expectedFlags, std::string());
    // Kept flags are appended after the new ones, which is also the order in which they are
    // expected on the element.
    for (const Mark& m : target.marks)  // a flag kept from an earlier run, without a row
      if (isFlagName(m.attribute) && m.value == "Y") expectedFlags.push_back(m.attribute);
    // An element without expected flags gets no entry, just as flagged() lists none for it; an
    // empty entry would break the final comparison.
    if (!expectedFlags.empty()) flags[v.pathOf(e)] = expectedFlags;
    if (rap) continue;
    ExpectedRow x = expectedRow(v, e);
    // Replaces the three numbers and nothing else; names, base block and event still come from the
    // element.
    if (target.positions) {
      x.parentParentIndex = target.positions->parentParent;
      x.parentIndex = target.positions->parent;
      x.fieldIndex = target.positions->field;
    }
    std::vector<std::size_t> mine;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!used[i] && sameElement(rows[i], x)) mine.push_back(i);
    std::vector<std::string> written;
    for (std::size_t i : mine) written.push_back(value(rows[i], "ErrorCode"));
    EXPECT_EQ(written, codes) << "the error rows of " << target.path << ", in order";
    // Claims at most as many rows as there are codes. With three rows and two codes the third
    // stays unclaimed and is named again below. Descriptions are compared only where the codes
    // agree.
    for (std::size_t k = 0; k < mine.size() && k < codes.size(); ++k) {
      used[mine[k]] = true;
      if (written[k] == codes[k]) expectRowShows(rows[mine[k]], x, target.errors[k]);
    }
    for (const std::string& code : codes) {
      // Repeated codes count each time, unlike flags: "se30" twice adds 2. Elements of one block
      // share a tally, and a check without a code still enters its block, whose counters are then
      // compared too.
      bases[v.base(e)].add(code);
      total.add(code);
    }
  }

  if (!rap) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_TRUE(used[i]) << "an error row the rule does not name: " << shown(rows[i]);
    // The totals are read from the first row; a missing file, row or column counts as 0.
    const std::vector<Row> counts = packetRows(t.path("_ERRCOUNT.xml"));
    const Row count = counts.empty() ? Row{} : counts.front();
    const auto countOf = [&](const char* column) {
      const std::string n = value(count, column);
      return n.empty() ? 0 : std::stoi(n);
    };
    EXPECT_EQ(countOf("Fatal"), total.of("fe")) << "_ERRCOUNT.xml";
    EXPECT_EQ(countOf("Severe"), total.of("se")) << "_ERRCOUNT.xml";
    EXPECT_EQ(countOf("Warning"), total.of("wa")) << "_ERRCOUNT.xml";
    EXPECT_EQ(countOf("Missing"), total.of("mi")) << "_ERRCOUNT.xml";
    for (const auto& [block, tally] : bases) {
      SCOPED_TRACE(std::string("the counters of ") + block->Name());
      EXPECT_EQ(counter(block, "feCount"), tally.of("fe"));
      EXPECT_EQ(counter(block, "seCount"), tally.of("se"));
      EXPECT_EQ(counter(block, "waCount"), tally.of("wa"));
      EXPECT_EQ(counter(block, "miCount"), tally.of("mi"));
    }
  }
  // Compares the whole maps, so a missing flag, an unnamed one and a wrong order each fail. For a
  // RAP file this is where its errors are checked.
  EXPECT_EQ(v.flagged(), flags) << "the error flags of the decoded files, by element";
}

}  // namespace qv::codec::testkit
