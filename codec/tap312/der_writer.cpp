#include "codec/tap312/der_writer.hpp"

#include <asn_SEQUENCE_OF.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <der_encoder.h>

#include <vector>

namespace qv::codec::enc {
namespace {

enum class DerShape { Sequence, SequenceOf, Choice, Primitive };

// Told by the encoder asn1c gave the type. A type defined as another (a
// derived type) takes its base's encoder when it is first used, which its
// filling did; one that was not is written by its own encoder.
DerShape derShapeOf(const asn_TYPE_descriptor_t* td) {
  if (td->der_encoder == SEQUENCE_encode_der) return DerShape::Sequence;
  if (td->der_encoder == SEQUENCE_OF_encode_der) return DerShape::SequenceOf;
  if (td->der_encoder == CHOICE_encode_der) return DerShape::Choice;
  return DerShape::Primitive;
}

// A component's value; null for an absent one.
void* componentValue(const asn_TYPE_member_t& m, void* structure) {
  char* at = static_cast<char*>(structure) + m.memb_offset;
  return (m.flags & ATF_POINTER) ? *reinterpret_cast<void**>(at) : at;
}

int choicePresent(const asn_TYPE_descriptor_t* choice, const void* value) {
  const auto* spec = static_cast<const asn_CHOICE_specifics_t*>(choice->specifics);
  const char* at = static_cast<const char*>(value) + spec->pres_offset;
  switch (spec->pres_size) {
    case sizeof(int):
      return *reinterpret_cast<const int*>(at);
    case sizeof(short):
      return *reinterpret_cast<const short*>(at);
    case sizeof(char):
      return *reinterpret_cast<const char*>(at);
    default:
      return 0;
  }
}

// The alternative a CHOICE writes and its value, as asn1c's CHOICE encoder
// decides: none (and nothing written) for an empty CHOICE or an absent
// optional alternative; false when it cannot be encoded.
struct ChosenAlternative {
  asn_TYPE_member_t* member = nullptr;
  void* value = nullptr;
};
bool chosenAlternative(asn_TYPE_descriptor_t* choice, void* value, ChosenAlternative& chosen) {
  const int present = choicePresent(choice, value);
  if (present <= 0 || present > choice->elements_count)
    return present == 0 && choice->elements_count == 0;
  asn_TYPE_member_t& m = choice->elements[present - 1];
  void* alternative = componentValue(m, value);
  if (!alternative) return m.optional;
  chosen = {&m, alternative};
  return true;
}

// A CHOICE with tags of its own (or given EXPLICIT ones) writes them around
// its alternative.
bool choiceWritesTags(const asn_TYPE_descriptor_t* choice, int tagMode) {
  return tagMode == 1 || choice->tags_count > 0;
}

class DerWriter {
 public:
  DerWriter(asn_app_consume_bytes_f* consume, void* key) : consume_(consume), key_(key) {}

  // The whole encoding's length; -1 when it cannot be encoded (failure()).
  ssize_t measure(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    switch (derShapeOf(td)) {
      case DerShape::Sequence:
        return measureSequence(td, value, tagMode, tag);
      case DerShape::SequenceOf:
        return measureSequenceOf(td, value, tagMode, tag);
      case DerShape::Choice:
        return measureChoice(td, value, tagMode, tag);
      case DerShape::Primitive:
        break;
    }
    const asn_enc_rval_t rv = td->der_encoder(td, value, tagMode, tag, nullptr, nullptr);
    if (rv.encoded < 0) failure_ = rv;
    return rv.encoded;
  }

  // Writes what measure() measured, in the same order; false on failure.
  bool write(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    switch (derShapeOf(td)) {
      case DerShape::Sequence:
        return writeSequence(td, value, tagMode, tag);
      case DerShape::SequenceOf:
        return writeSequenceOf(td, value, tagMode, tag);
      case DerShape::Choice:
        return writeChoice(td, value, tagMode, tag);
      case DerShape::Primitive:
        break;
    }
    const asn_enc_rval_t rv = td->der_encoder(td, value, tagMode, tag, consume_, key_);
    if (rv.encoded < 0) failure_ = rv;
    return rv.encoded >= 0;
  }

  const asn_enc_rval_t& failure() const { return failure_; }

 private:
  ssize_t fail(asn_TYPE_descriptor_t* td, void* value) {
    failure_ = {-1, td, value};
    return -1;
  }

  // The tags and length around contents of `length` octets, and them.
  ssize_t withTags(asn_TYPE_descriptor_t* td, void* value, size_t length, int tagMode,
                   ber_tlv_tag_t tag) {
    const ssize_t tags = der_write_tags(td, length, tagMode, 1, tag, nullptr, nullptr);
    if (tags < 0) return fail(td, value);
    return tags + static_cast<ssize_t>(length);
  }

  bool writeTags(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    if (der_write_tags(td, lengths_[next_++], tagMode, 1, tag, consume_, key_) >= 0) return true;
    fail(td, value);
    return false;
  }

  // A place for the contents' length of a constructed value, in the order
  // both passes meet them.
  size_t reserveLength() {
    lengths_.push_back(0);
    return lengths_.size() - 1;
  }

  ssize_t measureSequence(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    const size_t slot = reserveLength();
    size_t length = 0;
    for (int i = 0; i < td->elements_count; ++i) {
      asn_TYPE_member_t& m = td->elements[i];
      void* component = componentValue(m, value);
      if (!component) {
        if (m.optional) continue;
        return fail(td, value);
      }
      const ssize_t n = measure(m.type, component, m.tag_mode, m.tag);
      if (n < 0) return -1;
      length += static_cast<size_t>(n);
    }
    lengths_[slot] = length;
    return withTags(td, value, length, tagMode, tag);
  }

  bool writeSequence(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    if (!writeTags(td, value, tagMode, tag)) return false;
    for (int i = 0; i < td->elements_count; ++i) {
      asn_TYPE_member_t& m = td->elements[i];
      void* component = componentValue(m, value);
      if (component && !write(m.type, component, m.tag_mode, m.tag)) return false;
    }
    return true;
  }

  // The members of a list are written with the member's tag as asn1c's list
  // encoder gives it.
  ssize_t measureSequenceOf(asn_TYPE_descriptor_t* td, void* value, int tagMode,
                            ber_tlv_tag_t tag) {
    const size_t slot = reserveLength();
    const asn_TYPE_member_t& m = td->elements[0];
    const auto* list = static_cast<const asn_anonymous_sequence_*>(value);
    size_t length = 0;
    for (int i = 0; i < list->count; ++i) {
      if (!list->array[i]) continue;
      const ssize_t n = measure(m.type, list->array[i], 0, m.tag);
      if (n < 0) return -1;
      length += static_cast<size_t>(n);
    }
    lengths_[slot] = length;
    return withTags(td, value, length, tagMode, tag);
  }

  bool writeSequenceOf(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    if (!writeTags(td, value, tagMode, tag)) return false;
    const asn_TYPE_member_t& m = td->elements[0];
    const auto* list = static_cast<const asn_anonymous_sequence_*>(value);
    for (int i = 0; i < list->count; ++i)
      if (list->array[i] && !write(m.type, list->array[i], 0, m.tag)) return false;
    return true;
  }

  ssize_t measureChoice(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    ChosenAlternative chosen;
    if (!chosenAlternative(td, value, chosen)) return fail(td, value);
    if (!chosen.member) return 0;
    asn_TYPE_member_t& m = *chosen.member;
    if (!choiceWritesTags(td, tagMode)) return measure(m.type, chosen.value, m.tag_mode, m.tag);
    const size_t slot = reserveLength();
    const ssize_t n = measure(m.type, chosen.value, m.tag_mode, m.tag);
    if (n < 0) return -1;
    lengths_[slot] = static_cast<size_t>(n);
    return withTags(td, value, static_cast<size_t>(n), tagMode, tag);
  }

  bool writeChoice(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag) {
    ChosenAlternative chosen;
    chosenAlternative(td, value, chosen);  // measured: it can be encoded
    if (!chosen.member) return true;
    if (choiceWritesTags(td, tagMode) && !writeTags(td, value, tagMode, tag)) return false;
    return write(chosen.member->type, chosen.value, chosen.member->tag_mode, chosen.member->tag);
  }

  asn_app_consume_bytes_f* consume_;
  void* key_;
  std::vector<size_t> lengths_;
  size_t next_ = 0;
  asn_enc_rval_t failure_{-1, nullptr, nullptr};
};

}  // namespace

asn_enc_rval_t writeDer(asn_TYPE_descriptor_t* td, void* value, int tagMode, ber_tlv_tag_t tag,
                        asn_app_consume_bytes_f* consume, void* key) {
  DerWriter writer(consume, key);
  const ssize_t length = writer.measure(td, value, tagMode, tag);
  if (length < 0) return writer.failure();
  if (consume && !writer.write(td, value, tagMode, tag)) return writer.failure();
  return {length, nullptr, nullptr};
}

}  // namespace qv::codec::enc
