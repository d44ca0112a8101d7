#include "codec/tap312/event_stream.hpp"

#include <asn_SEQUENCE_OF.h>
#include <der_encoder.h>

#include <cstdlib>
#include <cstring>

#include "codec/core/encode_run.hpp"
#include "codec/tap312/der_writer.hpp"

namespace qv::codec::enc {

namespace {

// DER of encoded events held before it is spilled to a file.
constexpr size_t kEventDerHeldInMemory = size_t{1} << 20;

int appendBytes(const void* bytes, size_t count, void* key) {
  static_cast<std::string*>(key)->append(static_cast<const char*>(bytes), count);
  return 0;
}

// A path inside a split file ("callEventDetails/gprsCall[3]/...") as the
// path in the whole file, where the event is the `number`-th call event.
std::string eventPathInFile(const std::string& listPath, const dom::Element& event, long number,
                            const std::string& splitPath = {}) {
  std::string path = listPath + "/" + event.Value() + "[" + std::to_string(number) + "]";
  if (splitPath.empty()) return path;
  if (splitPath.rfind(std::string(event.Parent()->Value()) + "/", 0) != 0) return splitPath;
  size_t rest = splitPath.find('/', splitPath.find('/') + 1);
  return rest == std::string::npos ? path : path + splitPath.substr(rest);
}

// The value's DER appended to what is held of the encoded events, spilled
// to a file once that is large.
void appendEncoded(EncoderState& es, asn_TYPE_descriptor_t* type, void* value,
                   const std::string& what) {
  asn_enc_rval_t rv = writeDer(type, value, 0, 0, appendBytes, &es.eventDer.held);
  if (rv.encoded < 0)
    throw EncodeError(std::string("the DER encoder refused the type ") +
                      (rv.failed_type ? rv.failed_type->name : type->name) + " in " + what);
  // They stay in memory only when no file can be had for them.
  if (es.eventDer.held.size() >= kEventDerHeldInMemory &&
      es.eventDer.spilled.append(es.rs.gDestPath, es.eventDer.held))
    es.eventDer.held.clear();
}

// The events of the split files, each filled, checked, DER-encoded and freed in turn.
long encodeEventSlices(Filler& f, asn_TYPE_descriptor_t* list, const dom::Element& listElement) {
  EncoderState& es = f.state();
  asn_TYPE_descriptor_t* eventType = list->elements[0].type;
  const std::string listPath = elementPath(listElement);
  long filled = 0;
  es.eventsEncoded = true;
  es.slices->forEach([&](dom::Element& splitRoot) {
    for (const dom::Element* child = splitRoot.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      void* event = std::calloc(1, valueSize(eventType));
      if (!event) throw std::bad_alloc();
      struct Release {
        asn_TYPE_descriptor_t* type;
        void* value;
        ~Release() { ASN_STRUCT_FREE(*type, value); }
      } release{eventType, event};
      const std::string eventPath = eventPathInFile(listPath, *child, filled + 1);
      try {
        if (!f.fillAlternativeMember(eventType, *child, event, {}, 0))
          throw EncodeError(eventPath, std::string("the type ") + eventType->name +
                                           " has no call event kind of this name");
        // The chosen kind's value, as the list writes it (no element of the CHOICE's own).
        asn_TYPE_member_t* kind = memberNamed(eventType, child->Value());
        const char* at = static_cast<const char*>(event) + kind->memb_offset;
        checkConstraints(kind->type,
                         (kind->flags & ATF_POINTER) ? *reinterpret_cast<void* const*>(at) : at,
                         eventPath);
      } catch (EncodeError& e) {
        e.path = eventPathInFile(listPath, *child, filled + 1, e.path);
        throw;
      }
      appendEncoded(es, eventType, event, "call event " + std::to_string(filled + 1));
      ++filled;
    }
  });
  return filled;
}

}  // namespace

long encodeListSlices(Filler& f, asn_TYPE_descriptor_t* list, EventSlices& slices) {
  EncoderState& es = f.state();
  asn_TYPE_descriptor_t* memberType = list->elements[0].type;
  long filled = 0;
  es.eventsEncoded = true;
  slices.forEach([&](dom::Element& sliceRoot) {
    void* members = std::calloc(1, valueSize(list));
    if (!members) throw std::bad_alloc();
    struct Release {
      asn_TYPE_descriptor_t* type;
      void* value;
      ~Release() { ASN_STRUCT_FREE(*type, value); }
    } release{list, members};
    const long first = filled;
    filled += f.fillMembers(list, sliceRoot, members, {}, 0, Filler::Members::AllKinds);
    const std::string listPath = elementPath(sliceRoot);
    const auto* filledMembers = static_cast<const asn_anonymous_sequence_*>(members);
    for (int i = 0; i < filledMembers->count; ++i) {
      checkConstraints(memberType, filledMembers->array[i], listPath);
      appendEncoded(es, memberType, filledMembers->array[i],
                    std::string(memberType->name) + " " + std::to_string(first + i + 1));
    }
  });
  return filled;
}

void fillCallEventDetailList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                             void* value, const ErrorContext&, int) {
  // Every recognised call event is kept, whatever "cedCount" declares.
  long filled = f.fillMembers(td, el, value, {}, 0, Filler::Members::AllKinds);
  if (f.state().slices && !f.rapMode()) filled += encodeEventSlices(f, td, el);
  f.state().rs.gCEDCount = filled;
}

void encodeWithEncodedEvents(asn_TYPE_descriptor_t* td, const void* value, const char* listMember,
                             EncodedEvents& eventDer, DerOutput& out) {
  // The components before the list with the list's own tags, and those after it.
  std::string before, after;
  std::string* content = &before;
  const ByteSink toContent = [&content](const void* bytes, size_t count) {
    content->append(static_cast<const char*>(bytes), count);
    return true;
  };
  DerOutput collect{&toContent};
  for (int i = 0; i < td->elements_count; ++i) {
    asn_TYPE_member_t& m = td->elements[i];
    const char* at = static_cast<const char*>(value) + m.memb_offset;
    const void* component = (m.flags & ATF_POINTER) ? *reinterpret_cast<void* const*>(at) : at;
    if (!component) continue;
    if (std::strcmp(m.name, listMember) == 0) {
      checkDerResult({der_write_tags(m.type, eventDer.size(), m.tag_mode, 1, m.tag,
                                     DerOutput::write, &collect),
                      nullptr, nullptr},
                     collect, m.type);
      content = &after;
      continue;
    }
    checkDerResult(writeDer(m.type, const_cast<void*>(component), m.tag_mode, m.tag,
                            DerOutput::write, &collect),
                   collect, m.type);
  }
  // Without the list, its events were never encoded into it.
  const size_t events = content == &after ? eventDer.size() : 0;
  checkDerResult(
      {der_write_tags(td, before.size() + events + after.size(), 0, 1, 0, DerOutput::write, &out),
       nullptr, nullptr},
      out, td);
  bool written = (*out.sink)(before.data(), before.size());
  if (written && events > 0) {
    written = eventDer.spilled.readBack([&out](const char* bytes, size_t n) {
      return (*out.sink)(bytes, n);
    }) && (*out.sink)(eventDer.held.data(), eventDer.held.size());
  }
  if (!written || !(*out.sink)(after.data(), after.size()))
    throw EncodeError("the output could not be written");
}

}  // namespace qv::codec::enc
