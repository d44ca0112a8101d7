#include "converter/rule_walker.hpp"

#include <tinyxml.h>

#include <cstring>

#include "converter/convert_state.hpp"

namespace qv::conv {
namespace {

const Row* findRow(const Table& table, const char* name) {
  for (const Row& row : table.rows)
    if (std::strcmp(row.source, name) == 0) return &row;
  return nullptr;
}

const char* builtName(const Row& row, const TiXmlElement* child) {
  return row.target ? row.target : child->Value();
}

void appendCopy(TiXmlElement& target, const TiXmlNode& node) {
  target.LinkEndChild(node.Clone());
}

// The text a Substituted or Added row writes. The entry's event count is not
// known yet: the element is remembered and gets its text after the split files.
void appendRunValue(TiXmlElement& target, const char* name, const Row& row, ConvertState& state) {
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
      state.eventCountElements.push_back(appendElement(target, name, row.marks, state));
      break;
  }
}

// A list converter: one member element per child of the source, then "count".
void convertList(const Table& table, const TiXmlElement& source, TiXmlElement& target,
                 ConvertState& state) {
  const ListMember& member = *table.member;
  int count = 0;
  for (const TiXmlElement* child = source.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    TiXmlElement* built = appendElement(target, member.name, member.marks, state);
    convertElement(*member.table, *child, *built, state);
    ++count;
  }
  target.SetAttribute("count", count);
}

void convertEvent(const Row& row, const TiXmlElement& child, TiXmlElement& target,
                  ConvertState& state) {
  ++state.counters.at(row.counter - 1);
  ++state.gCEDCount;
  if (!row.table) {
    TiXmlNode* copy = target.LinkEndChild(child.Clone());
    copy->ToElement()->SetAttribute("ced", std::to_string(state.gCEDCount));
    return;
  }
  TiXmlElement* built = appendElement(target, child.Value(), {.cond = "M", .ced = true}, state);
  convertElement(*row.table, child, *built, state);
}

void applyRow(const Row& row, const TiXmlElement& child, TiXmlElement& target,
              ConvertState& state, HeldValues& held) {
  const char* text = elementText(child);
  switch (row.handling) {
    case Handling::Copied:
      appendCopy(target, child);
      break;
    case Handling::Rebuilt:
      if (text) appendText(target, builtName(row, &child), text, row.marks, state);
      break;
    case Handling::Substituted:
      if (text) appendRunValue(target, builtName(row, &child), row, state);
      break;
    case Handling::Converted:
      convertElement(*row.table, child,
                     *appendElement(target, builtName(row, &child), row.marks, state), state);
      break;
    case Handling::Merged:
      if (!row.table->member) {
        convertElement(*row.table, child, target, state);
      } else if (const TiXmlElement* first = child.FirstChildElement()) {
        convertElement(*row.table->member->table, *first, target, state);
      }
      break;
    case Handling::Held:
      if (text) {
        held.texts[row.source] = text;
        held.seen = true;
      }
      break;
    case Handling::Flattened:
      appendText(target, builtName(row, &child), row.getter.get(child), row.marks, state);
      break;
    case Handling::Unwrapped:
      if (const TiXmlElement* first = child.FirstChildElement()) appendCopy(target, *first);
      break;
    case Handling::Wrapped:
      if (row.inner == Handling::Rebuilt) {
        if (text)
          appendText(*appendElement(target, row.target, row.marks, state), child.Value(), text,
                     kNoMarks, state);
      } else {
        appendCopy(*appendElement(target, row.target, row.marks, state), child);
      }
      break;
    case Handling::Event:
      convertEvent(row, child, target, state);
      break;
    case Handling::Hooked: {
      HookCall call{&child, target, row, state, held};
      row.hook.run(call);
      break;
    }
    case Handling::Dropped:
    case Handling::Added:
      break;
  }
}

void applyAfterRow(const Row& row, TiXmlElement& target, ConvertState& state,
                   const HeldValues& held) {
  if (row.onlyWhenHeld && !held.seen) return;
  if (row.handling == Handling::Added) {
    appendRunValue(target, row.target, row, state);
  } else if (row.handling == Handling::Hooked) {
    HookCall call{nullptr, target, row, state, held};
    row.hook.run(call);
  }
}

}  // namespace

std::string HeldValues::text(const std::string& name) const {
  auto hit = texts.find(name);
  return hit == texts.end() ? std::string() : hit->second;
}

void convertElement(const Table& table, const TiXmlElement& source, TiXmlElement& target,
                    ConvertState& state) {
  if (table.member) {
    convertList(table, source, target, state);
    return;
  }
  HeldValues held;
  for (const TiXmlElement* child = source.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (const Row* row = findRow(table, child->Value())) applyRow(*row, *child, target, state, held);
  }
  for (const Row& row : table.after) applyAfterRow(row, target, state, held);
}

const char* elementText(const TiXmlElement& element) {
  const TiXmlNode* first = element.FirstChild();
  const TiXmlText* text = first ? first->ToText() : nullptr;
  if (!text || !*text->Value()) return nullptr;
  return text->Value();
}

TiXmlElement* appendElement(TiXmlElement& parent, const char* name, const Marks& marks,
                            const ConvertState& state) {
  auto* element = new TiXmlElement(name);
  if (marks.cond) element->SetAttribute("cond", marks.cond);
  if (marks.repeat) element->SetAttribute("repeat", "Y");
  if (marks.ced) element->SetAttribute("ced", std::to_string(state.gCEDCount));
  parent.LinkEndChild(element);
  return element;
}

TiXmlElement* appendText(TiXmlElement& parent, const char* name, const std::string& text,
                         const Marks& marks, const ConvertState& state) {
  TiXmlElement* element = appendElement(parent, name, marks, state);
  if (!text.empty()) element->LinkEndChild(new TiXmlText(text));
  return element;
}

}  // namespace qv::conv
