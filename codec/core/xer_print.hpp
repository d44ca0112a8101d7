#pragma once
// The basic XER print of a decoded value, written by a walk of our own over
// asn1c's type descriptors: byte for byte what asn1c's xer_encode prints with
// XER_F_BASIC (the same indentation, the same hexadecimal octets sixteen to a
// line, the same decimal integers), into a string, without a callback per
// token. The same walk can write the value's text in a split file, which is
// what appendSplitEventFromXer makes of the XER text (each element one level
// below its parent, "ced" on every element that holds no text, "splitid" on
// the event), so that a call event is walked once for both. Included by the
// dumpers of the tools, which are compiled against their own generated tables.
//
// The modules are built of SEQUENCE, CHOICE, SEQUENCE OF, INTEGER and OCTET
// STRING; a value of any other form, and whatever asn1c would refuse to print
// (a mandatory component missing, a CHOICE without an alternative), makes the
// walk answer false.
#include <INTEGER.h>
#include <OCTET_STRING.h>
#include <asn_SEQUENCE_OF.h>
#include <asn_application.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <xer_encoder.h>

#include <cstring>
#include <string>
#include <string_view>

#include "codec/core/integer_text.hpp"
#include "codec/core/xml_text.hpp"

namespace qv::codec::xer {

enum class Form : unsigned char { Unknown, Sequence, Choice, List, Integer, Octets };

// The form of a type by its XER printer. A derived type takes its base's
// functions on first use; freeing nothing is the one call that does only that.
inline Form formOf(asn_TYPE_descriptor_t* td) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const xer_type_encoder_f* print = td->xer_encoder;
    if (print == SEQUENCE_encode_xer) return Form::Sequence;
    if (print == CHOICE_encode_xer) return Form::Choice;
    if (print == SEQUENCE_OF_encode_xer) return Form::List;
    if (print == OCTET_STRING_encode_xer) return Form::Octets;
    if (print == INTEGER_encode_xer) return Form::Integer;
    if (attempt == 0) td->free_struct(td, nullptr, 0);
  }
  return Form::Unknown;
}

// Where the walk writes the split-file text of the value, when it does: the
// element's depth below the split file's root and the event's numbers.
struct SplitText {
  std::string* out = nullptr;
  std::string ced;      // ' ced="<number>"', the attribute of every element without text
  std::string splitId;  // ' splitid="<number>"', the event's own
};

// What a print writes: the XER text, or only what the split text and the
// checks take from it, the leaves' text (the tags and indentation around
// them are most of a print, and left out when only the split text or the
// verdict is wanted).
enum class Print : unsigned char { Xer, LeavesOnly };

class Printer {
 public:
  Printer(std::string& xer, SplitText* split, Print print = Print::Xer)
      : x_(xer), split_(split), leavesOnly_(print == Print::LeavesOnly) {}

  // The content of a value of `td` as its XER printer writes it at `level`
  // (the value's own tags are its parent's).
  bool content(asn_TYPE_descriptor_t* td, const void* value, int level) {
    switch (formOf(td)) {
      case Form::Sequence:
        return sequence(td, value, level);
      case Form::Choice:
        return choice(td, value, level);
      case Form::List:
        return list(td, value, level);
      case Form::Integer:
        return integer(td, value);
      case Form::Octets:
        return octets(value, level);
      case Form::Unknown:
        break;
    }
    return false;
  }

  // A component at `level`: its tags around its content.
  bool member(const asn_TYPE_member_t& m, const void* value, int level) {
    around(level);
    openTag(m.name);
    if (!content(m.type, value, level + 1)) return false;
    closeTag(m.name);
    return true;
  }

 private:
  static const void* memberValue(const asn_TYPE_member_t& m, const void* structure) {
    const char* at = static_cast<const char*>(structure) + m.memb_offset;
    if (m.flags & ATF_POINTER) return *reinterpret_cast<const void* const*>(at);
    return at;
  }

  // asn1c's ASN__TEXT_INDENT(1, level).
  void indent(int level) {
    static const std::string kBlanks = "\n" + std::string(4 * 64, ' ');
    const size_t blanks = level > 0 ? static_cast<size_t>(level) * 4 : 0;
    if (blanks < kBlanks.size()) {
      x_.append(kBlanks, 0, blanks + 1);
      return;
    }
    x_ += '\n';
    x_.append(blanks, ' ');
  }

  // The indentation between elements, which only the XER text holds.
  void around(int level) {
    if (!leavesOnly_) indent(level);
  }

  void openTag(const char* name) {
    if (!leavesOnly_) {
      x_ += '<';
      x_ += name;
      x_ += '>';
    }
    if (split_) splitOpen(name);
  }
  void closeTag(const char* name) {
    if (!leavesOnly_) {
      x_ += "</";
      x_ += name;
      x_ += '>';
    }
    if (split_) splitClose(name);
  }

  // The end of a leaf's text begun at `start`: into the split text, and out
  // of a print of leaves only.
  void leafDone(size_t start) {
    if (split_) splitText(start);
    if (leavesOnly_) x_.resize(start);
  }

  bool sequence(asn_TYPE_descriptor_t* td, const void* value, int level) {
    for (int i = 0; i < td->elements_count; ++i) {
      const asn_TYPE_member_t& m = td->elements[i];
      const void* v = memberValue(m, value);
      if (!v) {
        if (m.optional) continue;
        return false;  // a mandatory component missing: asn1c refuses to print it
      }
      if (!member(m, v, level)) return false;
    }
    around(level - 1);
    return true;
  }

  bool choice(asn_TYPE_descriptor_t* td, const void* value, int level) {
    const auto* specs = static_cast<const asn_CHOICE_specifics_t*>(td->specifics);
    const char* at = static_cast<const char*>(value) + specs->pres_offset;
    int present = 0;
    switch (specs->pres_size) {
      case sizeof(int):
        present = *reinterpret_cast<const int*>(at);
        break;
      case sizeof(short):
        present = *reinterpret_cast<const short*>(at);
        break;
      case sizeof(char):
        present = *reinterpret_cast<const signed char*>(at);
        break;
      default:
        return false;
    }
    if (present <= 0 || present > td->elements_count) return false;
    const asn_TYPE_member_t& m = td->elements[present - 1];
    const void* v = memberValue(m, value);
    if (!v || !member(m, v, level)) return false;
    around(level - 1);
    return true;
  }

  bool list(asn_TYPE_descriptor_t* td, const void* value, int level) {
    const auto* specs = static_cast<const asn_SET_OF_specifics_t*>(td->specifics);
    const asn_TYPE_member_t& m = td->elements[0];
    const auto* items = static_cast<const asn_anonymous_sequence_*>(value);
    // Members of a value list (here: CHOICEs) print without tags of their own.
    if (specs->as_XMLValueList == 2 && formOf(m.type) != Form::Choice) return false;
    if (specs->as_XMLValueList != 0 && specs->as_XMLValueList != 2) return false;
    const char* name = *m.name ? m.name : m.type->xml_tag;
    for (int i = 0; i < items->count; ++i) {
      const void* item = items->array[i];
      if (!item) continue;
      if (specs->as_XMLValueList == 2) {
        if (!content(m.type, item, level + 1)) return false;
        continue;
      }
      around(level);
      openTag(name);
      if (!content(m.type, item, level + 1)) return false;
      closeTag(name);
    }
    around(level - 1);
    return true;
  }

  bool integer(asn_TYPE_descriptor_t* td, const void* value) {
    const auto* st = static_cast<const INTEGER_t*>(value);
    if (!st->buf) return false;
    long number = 0;
    const size_t start = x_.size();
    if (asn_INTEGER2long(st, &number) == 0) {
      appendNumber(x_, number);
    } else if (std::string big = decimalOfIntegerContents(st->buf, static_cast<size_t>(st->size));
               !big.empty()) {
      x_ += big;  // beyond a long: decimal all the same
    } else {
      // Longer than any value converts to decimal: asn1c's own form (octets
      // joined by colons).
      asn_enc_rval_t er =
          td->xer_encoder(td, const_cast<void*>(value), 0, XER_F_BASIC, appendTo, &x_);
      if (er.encoded < 0) return false;
    }
    leafDone(start);
    return true;
  }

  bool octets(const void* value, int level) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto* st = static_cast<const OCTET_STRING_t*>(value);
    if (!st->buf && st->size) return false;
    const size_t start = x_.size();
    const size_t size = static_cast<size_t>(st->size);
    // Sixteen pairs to a line; a long value starts on a line of its own, and
    // its lines keep the blank after their last pair, as asn1c prints them.
    char line[16 * 3];
    for (size_t i = 0; i < size; i += 16) {
      if (size > 16) indent(level);
      const size_t n = size - i < 16 ? size - i : 16;
      char* p = line;
      for (size_t k = 0; k < n; ++k) {
        const unsigned char b = st->buf[i + k];
        *p++ = kHex[b >> 4];
        *p++ = kHex[b & 0x0F];
        *p++ = ' ';
      }
      // The blank after the value's last pair goes.
      x_.append(line, static_cast<size_t>(p - line) - (i + n == size ? 1 : 0));
    }
    if (size > 16) indent(level - 1);
    leafDone(start);
    return true;
  }

  static int appendTo(const void* buffer, size_t size, void* key) {
    static_cast<std::string*>(key)->append(static_cast<const char*>(buffer), size);
    return 0;
  }

  // ---- the split-file text -------------------------------------------------
  // An element's start tag stays open until its content is known: an element
  // with text gets ">" and the text, one with elements " ced=..." and ">",
  // an empty one " ced=.../>".

  void splitOpen(const char* name) {
    std::string& out = *split_->out;
    if (pending_) {
      out += split_->ced;
      out += '>';
    }
    ++depth_;
    appendPrintIndent(out, static_cast<size_t>(depth_));
    out += '<';
    out += name;
    if (depth_ == 1) out += split_->splitId;
    pending_ = true;
    hasText_ = false;
  }

  void splitText(size_t start) {
    if (start == x_.size()) return;  // empty: the element holds nothing
    std::string& out = *split_->out;
    out += '>';
    out.append(x_, start, std::string::npos);
    pending_ = false;
    hasText_ = true;
  }

  void splitClose(const char* name) {
    std::string& out = *split_->out;
    if (pending_) {
      out += split_->ced;
      out += "/>";
    } else {
      if (!hasText_) appendPrintIndent(out, static_cast<size_t>(depth_));
      out += "</";
      out += name;
      out += '>';
    }
    --depth_;
    pending_ = false;
    hasText_ = false;
  }

  std::string& x_;
  SplitText* split_;
  bool leavesOnly_;
  int depth_ = 0;         // of the element open in the split text
  bool pending_ = false;  // its start tag is not finished
  bool hasText_ = false;  // the element just closed held text
};

}  // namespace qv::codec::xer
