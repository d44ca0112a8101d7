/*
 * Walks a tree of elements by tables of expected children, converting leaves, marking elements
 * with attributes and running the checks as it goes. A group decoder calls decodeGroup, which
 * takes the release's table, has walkChildren visit the children and then judges what was missing.
 * walkChildren calls the decoders named in the rows, so the work descends the tree by recursion
 * while the Seen results come back up. The run state supplies the validation switch, the event
 * number and the current row, so these must be set before a walk begins.
 */
#include "codec/tap312/tap312_decoder.hpp"

#include <cstring>

#include "codec/core/ced_row.hpp"
#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {

using dom::Element;

Tap312Decoder::Tap312Decoder(RunState& rs) : Tap312Decoder(rs, tap312::splitRelease()) {}

Tap312Decoder::Tap312Decoder(RunState& rs, const TapSplitRelease& release)
    : ReleaseDecoder(rs), release_(release) {
  // Keeps the order of release_.kinds, because eventDecoder() uses an index into this list to pick
  // from that one. release_ holds spans, so the arrays behind them must outlive the decoder.
  for (const TapEventKind& k : release_.kinds) eventKinds_.push_back(k.kind);
}

RuleContext Tap312Decoder::at(const Here& h, Element* e) {
  return RuleContext{rs_, h.gp, h.p, h.pos, rs_.gBaseElement, e, rs_.gCEDID};
}

long Tap312Decoder::amountOf(const Leaf& leaf) {
  if (leaf.wide) audit.noteAmountOutOfRange();
  return leaf.number;
}

void Tap312Decoder::setRowColumn(const char* column, const std::string& value) {
  if (rs_.gCEDRow != nullptr) rs_.gCEDRow->SetAttribute(column, value.c_str());
}

Leaf Tap312Decoder::convertLeaf(Element* child, const ChildSpec& spec) {
  Leaf leaf;
  leaf.element = child;
  leaf.hasText = hasText(child);
  // Conversions get an empty mark for any row that is not M, even an unmarked one; the end of the
  // function takes it off again where it is unwanted.
  const char* cond = spec.cond == Cond::M ? "M" : "";
  switch (spec.conv) {
    case Conv::Text:
      leaf.text = decodeTextToAscii(rs_, child, cond);
      break;
    case Conv::Octets:
      leaf.text = decodeOctetsToHex(rs_, child, cond);
      break;
    case Conv::Bcd:
      leaf.text = decodeBCDToDecValue(rs_, child, cond);
      break;
    case Conv::Integer:  // marked as decodeIntegerNode marks it; the number is read below
    case Conv::Number:
      leaf.text = decodeNumberNode(child, cond);
      break;
    default:  // read as it stands
      if (spec.cond == Cond::M || spec.cond == Cond::Empty) child->SetAttribute("cond", cond);
      leaf.text = elementText(child);
      break;
  }
  leaf.number = leadingInteger(leaf.text, &leaf.wide);
  // M always stays. An Unmarked row always loses the attribute, and an Empty row loses it only in
  // a release whose marksLeavesEmpty() is false.
  if (spec.cond == Cond::Unmarked || (spec.cond != Cond::M && !marksLeavesEmpty()))
    child->DeleteAttribute("cond");
  return leaf;
}

// The first row of that name (children.size() when there is none), the
// names compared in place: most rows differ in their first characters.
std::size_t rowNamed(std::span<const ChildSpec> children, const char* name) {
  for (std::size_t row = 0; row < children.size(); ++row) {
    const char* a = children[row].name;
    const char* b = name;
    while (*a && *a == *b) ++a, ++b;
    // The characters are equal here only if both names ended together, so a name that is merely
    // the start of another does not match.
    if (*a == *b) return row;
  }
  return children.size();
}

// The pointer leads into cedText_, so it holds only until a call made after the event number has
// changed.
const char* Tap312Decoder::cedText() {
  if (cedTextOf_ != rs_.gCEDID) {
    cedTextOf_ = rs_.gCEDID;
    cedText_ = std::to_string(cedTextOf_);
  }
  return cedText_.c_str();
}

Seen Tap312Decoder::walkChildren(int gp, int p, int pos, Element* e,
                                 std::span<const ChildSpec> children) {
  (void)gp;
  Seen seen;
  int d = -1;
  for (Element* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
    // Counted before the name is looked up, so an element the table does not know still takes up a
    // position.
    ++d;
    seen.lastPos = d;
    const ChildSpec* spec = nullptr;
    const std::size_t row = rowNamed(children, child->Name());
    if (row < children.size()) spec = &children[row];
    if (spec == nullptr) continue;
    seen.mark(row);
    // Positions shift one level down: under a parent at p 0 and pos 7, the third child gets gp 0,
    // p 7 and pos 2.
    const Here h{p, pos, d};
    if (spec->before) spec->before(*this, child, h, nullptr);

    if (spec->conv == Conv::Group || spec->conv == Conv::DateTime ||
        spec->conv == Conv::DateTimeLong) {
      if (spec->cond == Cond::M) child->SetAttribute("cond", "M");
      if (spec->cond == Cond::Empty) child->SetAttribute("cond", "");
      if (spec->repeat) child->SetAttribute("repeat", "Y");
      if (spec->ced) child->SetAttribute("ced", cedText());
      if (spec->conv == Conv::DateTime) decodeDateTime(*this, h.gp, h.p, h.pos, child);
      else if (spec->conv == Conv::DateTimeLong) decodeDateTimeLong(*this, h.gp, h.p, h.pos, child);
      else if (spec->decoder) (this->*(spec->decoder))(h.gp, h.p, h.pos, child);
      if (spec->after) spec->after(*this, child, h, nullptr);
      continue;
    }

    Leaf leaf = convertLeaf(child, *spec);
    if (spec->row && leaf.hasText) {
      setRowColumn(child->Name(), spec->conv == Conv::Integer ? leadingIntegerText(leaf.text)
                                                              : elementText(child));
    }
    // Only the rule depends on validation; the after hook below runs either way, as later rules
    // may need what it keeps.
    if (spec->rule && rs_.gToValidate && (spec->when == RuleWhen::Always || leaf.hasText))
      spec->rule(*this, h, leaf);
    if (spec->after) spec->after(*this, child, h, &leaf);
  }
  return seen;
}

void Tap312Decoder::checkMissing(int gp, int p, int pos, Element* e, const GroupSpec& spec,
                                 const Seen& seen) {
  if (!rs_.gToValidate || spec.missing == Missing::None) return;
  if (spec.missing == Missing::SkipEmpty && e->FirstChildElement() == nullptr) return;
  const RuleContext c = at(Here{gp, p, pos}, e);
  for (std::size_t row = 0; row < spec.children.size(); ++row) {
    const char* code = spec.children[row].missing;
    if (code == nullptr) continue;
    // A present item also goes through setFlag, with false, so rows sharing one code can affect
    // each other's outcome.
    if (spec.missingNamed && !seen.has(row)) raiseFlag(c, code, spec.children[row].name);
    else setFlag(c, code, !seen.has(row));
  }
}

Seen Tap312Decoder::decodeGroup(int gp, int p, int pos, Element* e, const GroupSpec& spec) {
  const GroupSpec& t = table(spec);
  // While probing, the table is noted and the children stay untouched, so groups further down are
  // not reached.
  if (walked_) {
    walked_->push_back({e, &t});
    return {};
  }
  Seen seen = walkChildren(gp, p, pos, e, t.children);
  checkMissing(gp, p, pos, e, t, seen);
  if (t.pair.neither) {
    checkPair(gp, p, pos, e, seen.has(t, t.pair.first), seen.has(t, t.pair.second), t.pair.neither,
              t.pair.both);
  }
  return seen;
}

Seen Tap312Decoder::walkGroup(int gp, int p, int pos, Element* e, const GroupSpec& spec) {
  const GroupSpec& t = table(spec);
  if (walked_) {
    walked_->push_back({e, &t});
    return {};
  }
  return walkChildren(gp, p, pos, e, t.children);
}

std::vector<Tap312Decoder::Walked> Tap312Decoder::tablesWalkedBy(GroupDecoder decoder,
                                                                 Element* probe) {
  std::vector<Walked> walked;
  const int validate = rs_.gToValidate;
  // Switched off so that checks a decoder makes outside the walker do not judge the probe; the old
  // value is put back afterwards.
  rs_.gToValidate = 0;
  walked_ = &walked;
  (this->*decoder)(-1, -1, 0, probe);
  walked_ = nullptr;
  rs_.gToValidate = validate;
  return walked;
}

void Tap312Decoder::decodeList(int gp, int p, int pos, Element* list, GroupDecoder member,
                               bool memberCondM, bool memberCed) {
  (void)gp;
  int d = -1;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++d;
    if (memberCed) m->SetAttribute("ced", cedText());
    if (memberCondM) m->SetAttribute("cond", "M");
    (this->*member)(p, pos, d, m);
  }
  // d starts at -1, so an empty list gets count 0 and one with three members, ending at d 2, gets
  // 3.
  list->SetAttribute("count", d + 1);
}

void Tap312Decoder::checkPair(int gp, int p, int pos, Element* e, bool first, bool second,
                              const char* neither, const char* both) {
  if (!rs_.gToValidate) return;
  const RuleContext c = at(Here{gp, p, pos}, e);
  setFlag(c, neither, !first && !second);
  // Without a code for both, having the two items together is not judged.
  if (both) setFlag(c, both, first && second);
}

// ---- the rules the shared time-stamp decoders run ---------------------------

void Tap312Decoder::validateLocalTimeStamp(int gp, int p, int pos, Element* leaf,
                                           const std::string& text) {
  // The tap312 qualifier is needed: the plain name would find this member instead of the rule.
  tap312::validateLocalTimeStamp(at(Here{gp, p, pos}, leaf), text);
}
void Tap312Decoder::validateUtcTimeOffset(int gp, int p, int pos, Element* leaf,
                                          const std::string& text) {
  tap312::validateUtcTimeOffset(at(Here{gp, p, pos}, leaf), text);
}
void Tap312Decoder::validateEarliestCallTimeStamp(int gp, int p, int pos, Element* group,
                                                  const std::string& recalculated) {
  tap312::validateEarliestCallTimeStamp(at(Here{gp, p, pos}, group), recalculated);
}
void Tap312Decoder::validateLatestCallTimeStamp(int gp, int p, int pos, Element* group,
                                                const std::string& recalculated) {
  tap312::validateLatestCallTimeStamp(at(Here{gp, p, pos}, group), recalculated);
}

int Tap312Decoder::decodeOperatorSpecInfoListAt(int, int, int, Element* e) {
  // The adapter is not virtual but this call is, so a table naming the adapter still reaches a
  // release's own list decoder.
  return decodeOperatorSpecInfoList(e);
}

}  // namespace qv::codec
