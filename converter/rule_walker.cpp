/*
 * Runs a rule table over one source element: its child elements are taken in document order, each
 * is matched by name to a row, and the row's handling decides what reaches the target. Rows with a
 * table of their own lead back into convertElement, so the recursion follows the nesting of the
 * tables. Values held during a walk feed the rows applied after it and end with that walk.
 * ConvertState is shared by the whole recursion: it carries the call event number that marks read
 * when an element is built, so an event has to be numbered before its element is made.
 */
#include "converter/rule_walker.hpp"

#include <cstring>

#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"

namespace qv::conv {
namespace {

// Every row in `rows` needs a source name, since it goes straight into strcmp; nameless rows
// belong in `after`. The search looks at names only, not at the row's predicate.
const Row* findRow(const Table& table, const char* name) {
  for (const Row& row : table.rows)
    if (std::strcmp(row.source, name) == 0) return &row;
  return nullptr;
}

// The call events of kinds a split file's table has no row for are told by
// the driver, with their own line.
bool holdsEvents(const Table& table) {
  for (const Row& row : table.rows)
    if (row.handling == Handling::Event) return true;
  return false;
}

// A value that a row rebuilds from a text, where the child holds elements.
void notConvertedWithoutText(const XMLElement& child, ConvertState& state) {
  if (!elementText(child) && child.FirstChildElement())
    notConverted(*child.Parent()->ToElement(), child, state);
}

// The child may be null only when the row names a target.
const char* builtName(const Row& row, const XMLElement* child) {
  return row.target ? row.target : child->Value();
}

void appendCopy(XMLElement& target, const XMLNode& node) {
  // A node belongs to its document, so the copy is made in the target's document before it is
  // inserted.
  target.InsertEndChild(node.DeepClone(target.GetDocument()));
}

// The text a Substituted or Added row writes. The entry's event count is not
// known yet: the element is remembered and gets its text after the split files.
void appendRunValue(XMLElement& target, const char* name, const Row& row, ConvertState& state) {
  switch (row.value) {
    case RunValue::FixedText:
      appendText(target, name, row.text, row.marks, state);
      break;
    case RunValue::ReleaseNumber:
      appendText(target, name, state.gReleaseVersionNo, row.marks, state);
      break;
    case RunValue::EventNumber:
      appendText(target, name, std::to_string(state.gCEDCount), row.marks, state);
      break;
    case RunValue::EntryEventCount:
      // The element goes in now, without text, to keep its place among its siblings. Its pointer
      // stays in the state, so it must not be deleted before the count is written.
      state.eventCountElements.push_back(appendElement(target, name, row.marks, state));
      break;
  }
}

// A list converter: one member element per child of the source, then "count".
void convertList(const Table& table, XMLElement& source, XMLElement& target, ConvertState& state) {
  const ListMember& member = *table.member;
  int count = 0;
  for (XMLElement* child = source.FirstChildElement(); child; child = child->NextSiblingElement()) {
    XMLElement* built = appendElement(target, member.name, member.marks, state);
    convertElement(*member.table, *child, *built, state);
    ++count;
  }
  // Set for an empty list too, as "0"; three children give three members and "3".
  target.SetAttribute("count", count);
}

void convertEvent(const Row& row, XMLElement& child, XMLElement& target, ConvertState& state) {
  // Slots are numbered from 1, so slot 1 is index 0 and a row left at the default counter 0 has no
  // slot. Both counts rise before anything is built: with gCEDCount at 4, this event is marked
  // "ced" 5.
  ++state.counters.at(row.counter - 1);
  ++state.gCEDCount;
  if (!row.table) {
    // Within one document the event itself is moved, not copied, and so leaves the source's
    // children. From another document it has to be cloned first.
    XMLElement* carried = child.GetDocument() == target.GetDocument()
                              ? &child
                              : child.DeepClone(target.GetDocument())->ToElement();
    target.InsertEndChild(carried);
    carried->SetAttribute("ced", static_cast<int64_t>(state.gCEDCount));
    return;
  }
  XMLElement* built =
      appendElement(target, builtName(row, &child), {.cond = "M", .ced = true}, state);
  convertElement(*row.table, child, *built, state);
}

void applyRow(const Row& row, XMLElement& child, XMLElement& target, ConvertState& state,
              HeldValues& held, XMLElement& source) {
  const char* text = elementText(child);
  switch (row.handling) {
    case Handling::Copied:
      appendCopy(target, child);
      // The copy was just appended and is an element, so it is the target's last child element.
      if (row.target) target.LastChildElement()->SetName(row.target);
      break;
    case Handling::Rebuilt:
      // A child without text builds nothing here, rather than an empty element.
      if (text)
        keepHexMark(child, appendText(target, builtName(row, &child), text, row.marks, state));
      else notConvertedWithoutText(child, state);
      break;
    case Handling::Substituted:
      if (text) appendRunValue(target, builtName(row, &child), row, state);
      else notConvertedWithoutText(child, state);
      break;
    case Handling::Converted:
      convertElement(*row.table, child,
                     *appendElement(target, builtName(row, &child), row.marks, state), state);
      break;
    case Handling::Merged:
      // The merged table runs with held values of its own, so what it holds is not seen by the
      // rows after this walk. With a list table and three items, the first fills the target and
      // the other two go to notConverted.
      if (!row.table->member) {
        convertElement(*row.table, child, target, state);
      } else if (XMLElement* first = child.FirstChildElement()) {
        // The target holds one item where the source lists them.
        convertElement(*row.table->member->table, *first, target, state);
        for (const XMLElement* other = first->NextSiblingElement(); other;
             other = other->NextSiblingElement())
          notConverted(child, *other, state);
      }
      break;
    case Handling::Held:
      // An empty child neither overwrites a text held earlier nor sets `seen`.
      if (text) {
        held.texts[row.source] = text;
        held.seen = true;
      }
      break;
    case Handling::HeldWhole:
      // A pointer into the source, not a copy: it is good only while the child stays in the source
      // tree.
      held.elements[row.source] = &child;
      held.seen = true;
      break;
    case Handling::Flattened:
      appendText(target, builtName(row, &child), row.getter.get(child), row.marks, state);
      break;
    case Handling::Unwrapped:
      if (const XMLElement* first = child.FirstChildElement()) appendCopy(target, *first);
      break;
    case Handling::Wrapped:
      // A rebuilt child without text gets no wrapper either, while a copied child is wrapped even
      // when empty.
      if (row.inner == Handling::Rebuilt) {
        if (text)
          keepHexMark(child, appendText(*appendElement(target, row.target, row.marks, state),
                                        child.Value(), text, row.innerMarks, state));
        else notConvertedWithoutText(child, state);
      } else {
        appendCopy(*appendElement(target, row.target, row.marks, state), child);
      }
      break;
    case Handling::Event:
      convertEvent(row, child, target, state);
      break;
    case Handling::Hooked: {
      HookCall call{&child, target, row, state, held, &source};
      row.hook.run(call);
      break;
    }
    case Handling::Dropped:
      notConverted(source, child, state);
      break;
    // Takes effect only among the rows after the walk.
    case Handling::Added:
      break;
  }
}

void applyAfterRow(const Row& row, XMLElement& target, ConvertState& state, const HeldValues& held,
                   XMLElement& source) {
  // `seen` is one flag for the whole walk: a single held child of whatever name lets through all
  // rows with this condition.
  if (row.onlyWhenHeld && !held.seen) return;
  if (row.handling == Handling::Added) {
    appendRunValue(target, row.target, row, state);
  } else if (row.handling == Handling::Hooked) {
    HookCall call{nullptr, target, row, state, held, &source};
    row.hook.run(call);
  }
}

}  // namespace

std::string HeldValues::text(const std::string& name) const {
  auto hit = texts.find(name);
  return hit == texts.end() ? std::string() : hit->second;
}

XMLElement* HeldValues::element(const std::string& name) const {
  auto hit = elements.find(name);
  return hit == elements.end() ? nullptr : hit->second;
}

void convertElement(const Table& table, XMLElement& source, XMLElement& target,
                    ConvertState& state) {
  // A list table is run by its member alone; its `rows` and `after` are not looked at.
  if (table.member) {
    convertList(table, source, target, state);
    return;
  }
  HeldValues held;
  XMLElement* next = nullptr;
  for (XMLElement* child = source.FirstChildElement(); child; child = next) {
    next = child->NextSiblingElement();  // before a carried event leaves the source
    const Row* row = findRow(table, child->Value());
    // A child that fails the predicate is not tried against a later row of the same name, so two
    // rows for one name cannot share its children by predicate.
    if (row && (!row->when.test || row->when.test(*child)))
      applyRow(*row, *child, target, state, held, source);
    else if (state.tellsUnconverted && !holdsEvents(table)) notConverted(source, *child, state);
  }
  // These rows run even when the source had no child elements.
  for (const Row& row : table.after) applyAfterRow(row, target, state, held, source);
}

const char* elementText(const XMLElement& element) {
  // Only a text that is the very first node counts: one that follows a comment or an element gives
  // null, as an empty text does. The pointer belongs to the tree, so it must not outlive the node.
  const XMLNode* first = element.FirstChild();
  const codec::dom::Text* text = first ? first->ToText() : nullptr;
  if (!text || !*text->Value()) return nullptr;
  return text->Value();
}

XMLElement* keepHexMark(const XMLElement& source, XMLElement* built) {
  // A rebuilt element takes none of the source's attributes by itself, so this one is carried over
  // by hand.
  if (const char* hex = source.Attribute(codec::kHexAttribute))
    built->SetAttribute(codec::kHexAttribute, hex);
  return built;
}

XMLElement* appendElement(XMLElement& parent, const char* name, const Marks& marks,
                          const ConvertState& state) {
  XMLElement* element = parent.GetDocument()->NewElement(name);
  if (marks.cond) element->SetAttribute("cond", marks.cond);
  if (marks.repeat) element->SetAttribute("repeat", "Y");
  if (marks.ced) element->SetAttribute("ced", static_cast<int64_t>(state.gCEDCount));
  parent.InsertEndChild(element);
  return element;
}

XMLElement* appendText(XMLElement& parent, const char* name, const std::string& text,
                       const Marks& marks, const ConvertState& state) {
  XMLElement* element = appendElement(parent, name, marks, state);
  // An empty text leaves the element without a text node.
  if (!text.empty()) element->SetText(text.c_str());
  return element;
}

void notConverted(const XMLElement& source, const XMLElement& child, ConvertState& state) {
  // Empty children are not counted, as no content is lost. The tally is kept by pair of parent and
  // child name: three filled children of one name under one parent name add 3 to one entry.
  if (state.tellsUnconverted && (elementText(child) || child.FirstChildElement()))
    ++state.elementsLeftOut[{source.Value(), child.Value()}];
}

void appendListOfOne(HookCall& call, const char* listName, const char* memberName,
                     const Table& member) {
  XMLElement* list = call.target.GetDocument()->NewElement(listName);
  list->SetAttribute("cond", "C");
  list->SetAttribute("repeat", "Y");
  list->SetAttribute("ced", static_cast<int64_t>(call.state.gCEDCount));
  XMLElement* used = call.target.GetDocument()->NewElement(memberName);
  // "ced" comes before "cond" here, the reverse of appendElement; attributes print in the order
  // they were set, so calling appendElement instead would change the output.
  used->SetAttribute("ced", static_cast<int64_t>(call.state.gCEDCount));
  used->SetAttribute("cond", "C");
  list->InsertEndChild(used);
  // The member's table picks its items out of the whole call, whose other
  // children its own rows convert.
  const bool tells = call.state.tellsUnconverted;
  // The old value is put back afterwards, rather than true, so that a run or an outer call that
  // has the telling off keeps it off.
  call.state.tellsUnconverted = false;
  convertElement(member, *call.source, *used, call.state);
  call.state.tellsUnconverted = tells;
  call.target.InsertEndChild(list);
}

}  // namespace qv::conv
