// NRTRDE files edited at the BER level: the converter's DER of a small file,
// with elements put in or rewritten by the test.
// - OCTET STRINGs in the constructed form (segments, cut again, of
//   indefinite length) decode as the octets they join, and -E writes DER.
// - Elements the module does not know at their place (the module is
//   extensible, so the decoder steps over them): the decode says what it
//   left out, on the console and as a warning row of the error list, with
//   the place, the tag and the count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "codec/nrtrde21/tests/nrtrde_files.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

// A DER value as a tree: its tag octets, and its content or its children.
struct Tlv {
  std::string tag;
  bool constructed = false;
  std::string content;
  std::vector<Tlv> children;
  bool indefinite = false;  // written with an indefinite length
};

size_t parse(const std::string& der, size_t at, Tlv& out) {
  size_t p = at;
  out.tag = der.substr(p, 1);
  out.constructed = (der[p] & 0x20) != 0;
  if ((der[p++] & 0x1F) == 0x1F) {
    while (der[p] & 0x80) out.tag += der[p++];
    out.tag += der[p++];
  }
  size_t length = static_cast<unsigned char>(der[p++]);
  if (length & 0x80) {
    const size_t octets = length & 0x7F;
    length = 0;
    for (size_t i = 0; i < octets; ++i)
      length = length * 256 + static_cast<unsigned char>(der[p++]);
  }
  if (!out.constructed) {
    out.content = der.substr(p, length);
    return p + length;
  }
  const size_t end = p + length;
  while (p < end) {
    out.children.emplace_back();
    p = parse(der, p, out.children.back());
  }
  return end;
}

std::string lengthOf(size_t n) {
  if (n < 128) return std::string(1, static_cast<char>(n));
  std::string octets;
  for (; n; n >>= 8) octets.insert(octets.begin(), static_cast<char>(n & 0xFF));
  return static_cast<char>(0x80 | octets.size()) + octets;
}

std::string serialize(const Tlv& t) {
  std::string content = t.content;
  if (t.constructed) {
    content.clear();
    for (const Tlv& c : t.children) content += serialize(c);
  }
  if (t.indefinite) return t.tag + '\x80' + content + std::string(2, '\0');
  return t.tag + lengthOf(content.size()) + content;
}

Tlv constructed(const std::string& tag, std::vector<Tlv> children, bool indefinite = false) {
  Tlv t;
  t.tag = tag;
  t.tag[0] = static_cast<char>(t.tag[0] | 0x20);
  t.constructed = true;
  t.children = std::move(children);
  t.indefinite = indefinite;
  return t;
}

Tlv primitive(const std::string& tag, const std::string& content) {
  Tlv t;
  t.tag = tag;
  t.content = content;
  return t;
}

// A segment: [UNIVERSAL 4].
Tlv segment(const std::string& octets) { return primitive(std::string(1, '\x04'), octets); }
Tlv segments(std::vector<Tlv> pieces, bool indefinite = false) {
  return constructed(std::string(1, '\x04'), std::move(pieces), indefinite);
}

// [APPLICATION 999] and [PRIVATE 5]: no NRTRDE element has either tag.
const std::string kApplication999("\x5F\x87\x67", 3);
const std::string kPrivate5("\xC5", 1);

// The root, its call-event list and the n-th event's own sequence.
Tlv& listOf(Tlv& root) {
  for (Tlv& c : root.children)
    if (c.tag == std::string("\x62", 1)) return c;  // [APPLICATION 2] callEvents
  throw std::logic_error("no call-event list");
}

const std::string kRecEntityId("\x5F\x23", 2);  // [APPLICATION 35]

// The first event's recording entity, "MSC01" in the converter's DER.
Tlv& firstRecEntityId(Tlv& root) {
  for (Tlv& c : listOf(root).children[0].children)
    if (c.tag == kRecEntityId) return c;
  throw std::logic_error("no recEntityId");
}

// The tool's input: the DER of a file, parsed, edited and written again.
void writeEdited(ToolRun& t, const std::string& der, const std::function<void(Tlv&)>& edit) {
  Tlv root;
  ASSERT_EQ(parse(der, 0, root), der.size());
  edit(root);
  t.writeInput(serialize(root));
}

std::string twoEventsDer() {
  const std::string events =
      el("moc", bcd("imsi", "262011234567890") + text("recEntityId", "MSC01")) +
      el("moc", bcd("imsi", "262019999999999") + text("recEntityId", "MSC02"));
  return convert(nrtrdeXer(events, 2), "-ixer -oder");
}

TEST(NrtrdeEditedBer, SegmentedOctetStringsDecodeAsTheirOctetsAndEncodeAsDer) {
  struct Case {
    const char* what;
    Tlv value;
    bool decodes;
  };
  const Case cases[] = {
      {"two segments", constructed(kRecEntityId, {segment("MS"), segment("C01")}), true},
      {"segments cut again, an empty one among them",
       constructed(kRecEntityId,
                   {segment("M"), segments({segment("SC"), segment("")}), segment("01")}),
       true},
      {"indefinite lengths",
       constructed(kRecEntityId, {segments({segment("MSC"), segment("0")}, true), segment("1")},
                   true),
       true},
      {"a segment of another tag",
       constructed(kRecEntityId, {segment("MS"), primitive("\x0C", "C01")}), false},
  };
  const std::string der = twoEventsDer();
  ASSERT_FALSE(der.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun t(kFileName);
    ASSERT_NO_FATAL_FAILURE(
        writeEdited(t, der, [&c](Tlv& root) { firstRecEntityId(root) = c.value; }));
    const int rc = t.run({"-D"});
    if (!c.decodes) {
      EXPECT_NE(rc, 0) << t.console;
      continue;
    }
    ASSERT_EQ(rc, 0) << t.console;
    EXPECT_NE(t.decoded("_ced_split_1.xml").find(">MSC01<"), std::string::npos);
    ASSERT_EQ(t.run({"-E"}), 0) << t.console;
    EXPECT_EQ(t.encoded(), der);
  }
}

TEST(NrtrdeEditedBer, TheDecodeSaysWhatItLeftOutAndWhere) {
  struct Case {
    const char* what;
    void (*edit)(Tlv& root);
    const char* note;  // empty: nothing is left out
  };
  const Case cases[] = {
      {"nothing unknown", [](Tlv&) {}, ""},
      {"an element after the root's last component",
       [](Tlv& root) { root.children.push_back(primitive(kApplication999, "AB")); },
       "1 element [APPLICATION 999] at the root, unknown to the module there, is left out"},
      {"an element in the first event",
       [](Tlv& root) { listOf(root).children[0].children.push_back(primitive(kPrivate5, "x")); },
       "1 element [PRIVATE 5] at callEvents/moc, unknown to the module there, is left out"},
      {"one in each event, counted once per place",
       [](Tlv& root) {
         for (Tlv& event : listOf(root).children)
           event.children.push_back(primitive(kPrivate5, "x"));
       },
       "2 elements [PRIVATE 5] at callEvents/moc, unknown to the module there, are left out of the "
       "decoded file (the first at callEvents[1]/moc)"},
      {"a known element again after its place",
       [](Tlv& root) {
         Tlv& moc = listOf(root).children[1];
         moc.children.push_back(moc.children.front());  // imsi once more, at the end
       },
       "1 element [APPLICATION 34] at callEvents/moc, unknown to the module there, is left out"},
  };
  const std::string der = twoEventsDer();
  ASSERT_FALSE(der.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun t(kFileName);
    ASSERT_NO_FATAL_FAILURE(writeEdited(t, der, c.edit));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    const std::string errors = t.decoded("_ERR.xml");
    // The events and the root's items the module knows are all there.
    EXPECT_NE(t.decoded("_ced_split_1.xml").find("262019999999999"), std::string::npos);
    if (!*c.note) {
      EXPECT_EQ(t.console.find("left out"), std::string::npos) << t.console;
      EXPECT_EQ(errors.find("left out"), std::string::npos) << errors;
      continue;
    }
    EXPECT_NE(t.console.find(std::string("Warning: ") + kFileName + ": " + c.note),
              std::string::npos)
        << t.console;
    EXPECT_NE(errors.find(c.note), std::string::npos) << errors;
    EXPECT_NE(errors.find("SeverityCode=\"wa\""), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
