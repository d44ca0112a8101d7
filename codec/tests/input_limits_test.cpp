/*
 * Feeds generated XML and BER to the shape checks and compares their verdicts on both sides of
 * each bound. Small helpers build the input: nested elements, attribute lists, and BER values with
 * definite or indefinite lengths. Most depths derive from the bound constants and move with them,
 * but the literal depths such as 300 and 500 prove something only while they lie above the bounds.
 * XML goes through a checker that keeps state between pieces, whereas BER is handed over as one
 * buffer.
 */
#include "codec/core/input_limits.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace qv::codec;

namespace {

// nested(2) gives "<e><e>x</e></e>". An inner text that is itself an element adds one level to the
// count.
std::string nested(int levels, const std::string& inner = "x") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<e>";
  text += inner;
  for (int i = 0; i < levels; ++i) text += "</e>";
  return text;
}

// The names a0, a1 and so on differ, so the element stays well-formed and the number of attributes
// is all that varies.
std::string withAttributes(int count) {
  std::string text = "<e";
  for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"1\"";
  return text + "/>";
}

// An empty answer means the text was accepted. The piece must be above 0, or the loop would not
// advance; the last piece may be shorter, as substr stops at the end.
std::string shapeProblem(const std::string& text, size_t piece = 7) {
  XmlShapeCheck check;
  for (size_t at = 0; at < text.size(); at += piece)
    check.feed(std::string_view(text).substr(at, piece));
  return check.problem();
}

// A BER value: tag, length (definite, short or long form), content.
std::string tlv(unsigned char tag, const std::string& content) {
  std::string out(1, static_cast<char>(tag));
  if (content.size() < 128) {
    out += static_cast<char>(content.size());
  } else {
    // 0x83 announces three length octets, most significant first: 300 octets of content give 83 00
    // 01 2C. Content of 16 MB or more would lose the top bits of its length.
    out += static_cast<char>(0x83);
    for (int shift = 16; shift >= 0; shift -= 8)
      out += static_cast<char>((content.size() >> shift) & 0xff);
  }
  return out + content;
}

// The primitive takes 4 octets (04 02 61 62) and does not count as a level, so kMaxBerDepth levels
// around it are still within the bound.
std::string berNested(int levels, bool indefinite) {
  const std::string bottom = tlv(0x04, "ab");  // a primitive at the bottom
  if (indefinite) {
    std::string value;
    for (int i = 0; i < levels; ++i) value += "\x30\x80";
    // Each level opened by 30 80 needs its own two zero octets at the end: three levels make 6 + 4
    // + 6 = 16 octets.
    return value + bottom + std::string(2 * static_cast<size_t>(levels), '\0');
  }
  std::string value = bottom;
  // Built from the inside out, since each length depends on the content it encloses: 4 octets grow
  // to 6, 8 and 10. The value is copied at every level, so very deep inputs are better made with
  // indefinite lengths.
  for (int i = 0; i < levels; ++i) value = tlv(0x30, value);
  return value;
}

bool tooDeep(const std::string& bytes) {
  // Any other finding counts as not too deep, so a false answer does not say that the bytes are
  // well-formed BER.
  return checkBerShape(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).shape ==
         BerShape::TooDeep;
}

}  // namespace

TEST(XmlShape, NestingAndAttributesAreBounded) {
  struct Case {
    const char* what;
    std::string text;
    bool refused;
  };
  // In the quoted-attribute case the inner element is one level beyond the bound. It must be
  // refused: if the "/>" in quotes were taken for the end of an empty element, that level would be
  // missed.
  const Case cases[] = {
      {"as deep as the bound", nested(kMaxXmlDepth), false},
      {"one level deeper", nested(kMaxXmlDepth + 1), true},
      {"empty elements do not nest",
       "<r>" + std::string(10000, ' ') + nested(1) + "<e/><e />" + "</r>", false},
      {"siblings do not nest",
       "<r>" + std::string(5000, '\n') +
           [] {
             // If a closing tag did not lower the depth, these would add up to 1001 levels with
             // the root.
             std::string s;
             for (int i = 0; i < 1000; ++i) s += "<e>x</e>";
             return s;
           }() +
           "</r>",
       false},
      {"markup in comments, CDATA and processing instructions is no element",
       "<r><!-- " + nested(300) + " --><![CDATA[" + nested(300) + "]]><?pi <e> ?></r>", false},
      {"a quoted \">\" or \"/>\" stays inside its attribute",
       nested(kMaxXmlDepth, "<e a=\"/>\" b='>'>x</e>"), true},
      {"as many attributes as the bound", withAttributes(kMaxXmlAttributes), false},
      {"one attribute more", withAttributes(kMaxXmlAttributes + 1), true},
      {"an \"=\" in a value is no attribute", "<e a=\"=========\" b='=='/>", false},
      {"a DOCTYPE ends at its first \">\": what follows is read as elements",
       "<!DOCTYPE r [ <!ENTITY x \"y\"> ]>" + nested(kMaxXmlDepth + 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pieces of one character put a cut at every possible place, inside tags, quotes and comment
    // marks; the full size needs no carried state. The verdict must be the same for all.
    for (size_t piece : {size_t(1), size_t(7), c.text.size()}) {
      std::string problem = shapeProblem(c.text, piece);
      EXPECT_EQ(!problem.empty(), c.refused) << problem;
    }
  }
  // Two line breaks stand before the nested elements, so the problem has to be reported on the
  // third line.
  EXPECT_NE(shapeProblem("<r>\n\n" + nested(kMaxXmlDepth + 1)).find("(line 3)"), std::string::npos);
}

TEST(XmlShape, CompleteOnlyWhenEveryElementIsClosed) {
  // A text that ends inside a tag is incomplete, and so is one without any element: having nothing
  // left open is not enough.
  const std::pair<std::string, bool> cases[] = {
      {"<C><P>1</P></C>\n", true},        {"<C><P>1</P>", false}, {"<C><P T", false}, {"", false},
      {"<!-- only a comment -->", false},
  };
  for (const auto& [text, complete] : cases) {
    XmlShapeCheck check;
    check.feed(text);
    EXPECT_EQ(check.complete(), complete) << text;
  }
}

TEST(BerDepth, NestingBeyondTheBoundIsFound) {
  struct Case {
    const char* what;
    std::string bytes;
    bool deep;
  };
  // The long-form tag takes three octets (7F 81 01), and 80 then opens an indefinite length. This
  // outer level brings the total to one above the bound, which a walk that misread the tag would
  // not see.
  const Case cases[] = {
      {"definite lengths at the bound", berNested(kMaxBerDepth, false), false},
      {"definite lengths beyond it", berNested(kMaxBerDepth + 1, false), true},
      {"indefinite lengths at the bound", berNested(kMaxBerDepth, true), false},
      {"indefinite lengths beyond it", berNested(kMaxBerDepth + 1, true), true},
      {"100,000 nested indefinite lengths", berNested(100000, true), true},
      {"a primitive's content is not walked", tlv(0x30, tlv(0x04, berNested(500, false))), false},
      {"many siblings",
       tlv(0x30,
           [] {
             // Each sibling is 5 octets, 50,000 in all, so the value around them also uses the
             // long length form.
             std::string s;
             for (int i = 0; i < 10000; ++i) s += tlv(0x30, tlv(0x02, "\x01"));
             return s;
           }()),
       false},
      {"bytes after the first value are not walked", berNested(2, false) + berNested(500, true),
       false},
      {"zeros", std::string(100000, '\0'), false},
      // The decoder reads on into such a value, and so does the walk.
      {"a length beyond the data is walked up to its end",
       std::string("\x30\x84\xff\xff\xff\xff", 6) + berNested(500, true), true},
      {"a long-form tag",
       std::string("\x7f\x81\x01\x80", 4) + berNested(kMaxBerDepth, true) + std::string(2, '\0'),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tooDeep(c.bytes), c.deep);
  }
}

TEST(BerDepth, TheSizeOfAWholeValue) {
  const std::string indefinite = berNested(3, true);  // 6 + 4 + 6 octets
  struct Case {
    const char* what;
    std::string bytes;
    size_t size;
  };
  // Size 0 means that no whole value is there. The cut at 12 keeps 6 octets of headers, the 4 of
  // the primitive and one end-of-contents, which leaves two levels open.
  const Case cases[] = {
      {"definite lengths", berNested(3, false) + "trailing", 10},
      {"indefinite lengths, walked to their end-of-contents", indefinite + "trailing", 16},
      {"a primitive", tlv(0x04, "abc"), 5},
      {"cut inside an indefinite value", indefinite.substr(0, 12), 0},
      {"a length beyond the data", std::string("\x30\x05\x04\x01", 4), 0},
      {"nesting beyond the bound", berNested(kMaxBerDepth + 1, true), 0},
      {"nothing", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(berValueSize(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
              c.size);
  }
}

// A header with the end-of-contents tag and a length is found wherever the
// decoder would read it, also inside a value whose length runs past the
// input; the two zero octets themselves are BER only where they end an
// indefinite length: elsewhere they are a value of that tag, which no module
// has, found at its first octets however long the value around it says it
// is (here 2 GB, of which only the first octets are there).
TEST(BerShape, AnEndOfContentsTagWithALengthIsFound) {
  // The length is given because a C string of two zero octets would be empty.
  const std::string eoc("\x00\x00", 2);
  struct Case {
    const char* what;
    std::string bytes;
    BerShape shape;
    size_t at;
  };
  // Offsets count from the start of the input to the tag octet: in 30 06 04 02 61 62 00 00 the
  // stray zeros begin at 6, and behind a 6-octet header and a 4-octet primitive they begin at 10.
  const Case cases[] = {
      {"indefinite lengths closed by end-of-contents", berNested(3, true), BerShape::Fine, 0},
      {"an empty value with tag zero", tlv(0x30, tlv(0x04, "ab") + eoc),
       BerShape::EndOfContentsOutOfPlace, 6},
      {"zeros in a value announcing 2 GB",
       std::string("\x61\x84\x80\x00\x00\x00", 6) + tlv(0x04, "ab") + std::string(64, '\0'),
       BerShape::EndOfContentsOutOfPlace, 10},
      {"zeros after the value (padding)", tlv(0x30, tlv(0x04, "ab")) + std::string(64, '\0'),
       BerShape::Fine, 0},
      {"a length after the tag where the end is due", std::string("\x30\x80\x04\x01x\x00\x01z", 8),
       BerShape::ContentAfterEndOfContentsTag, 5},
      {"an indefinite length after it", std::string("\x30\x80\x04\x01x\x00\x80", 7),
       BerShape::ContentAfterEndOfContentsTag, 5},
      {"inside a value cut short", std::string("\x30\x40\x30\x80\x00\x05", 6),
       BerShape::ContentAfterEndOfContentsTag, 4},
      {"nesting beyond the bound", berNested(kMaxBerDepth + 1, true), BerShape::TooDeep, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BerShapeFinding found =
        checkBerShape(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(found.shape, c.shape);
    // The position is compared only for these two shapes; the 0 in the other rows is not checked.
    if (c.shape == BerShape::ContentAfterEndOfContentsTag ||
        c.shape == BerShape::EndOfContentsOutOfPlace) {
      EXPECT_EQ(found.at, c.at);
    }
  }
}
