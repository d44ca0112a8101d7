#pragma once
// The one filler of the encoder: walks the decoded XML and an asn1c type
// descriptor side by side and fills the generated structure.
//
// asn1c's descriptors carry each component's identifier, offset, optionality
// and type, so the same walk fills the structures of every release; this
// source is compiled per release against that release's generated headers.
// What a block does beyond the walk is a hook (see fill_hooks.cpp).
#include <asn_application.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/core/asn_types.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/encode_run.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/fill_errors.hpp"

namespace qv::codec::enc {

// Size of a zero-filled value of the type.
size_t valueSize(asn_TYPE_descriptor_t* td);

// The element's text, "" when its first child node is no text node.
bool hasText(const dom::Element& el);
std::string textOf(const dom::Element& el);
// The octets of a text leaf: its text, or the octets of its hexadecimal text
// when the decoder marked it "hex" (a value XML cannot carry as characters).
std::string octetsOf(const dom::Element& el);
// The element's text, refused when longer than the width the encoder keeps.
std::string boundedText(const dom::Element& el, size_t width);
// The attribute holds "Y" (a mark the decoder set: "hex", "dummy", "del").
bool attributeIsY(const dom::Element& el, const char* name);
// The "count" attribute as a declared list length (below 1 gives 1; none:
// no bound); a count that is no whole number is refused.
long declaredCount(const dom::Element& el);

// Why an empty value the standard requires is refused (the modules mark
// such items "*m.m." in a comment).
inline constexpr const char* kValueRequiredReason = "the standard requires its value";

// Bad input or a value that does not fit its type; the encode run reports it.
[[noreturn]] void refuseElement(const dom::Element& el, const std::string& why);
// Refuses the CHOICE's element when no alternative was chosen from it (one
// renamed or deleted): the CHOICE would not be written at all.
void refuseWithoutAlternative(asn_TYPE_descriptor_t* choice, const dom::Element& el,
                              const void* value);

class Filler;
// A hook fills a whole type in place of the walk (or around it).
using TypeHook = void (*)(Filler&, asn_TYPE_descriptor_t*, const dom::Element&, void*,
                          const ErrorContext&, int level);

class Filler {
 public:
  explicit Filler(EncoderState& es) : es_(es) {}
  EncoderState& state() { return es_; }
  bool rapMode() const { return es_.rs.gDocType == RAP_FILE && es_.tracking; }

  // Any value of the type, through its hook when it has one.
  void fill(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value, const ErrorContext& ctx,
            int level);

  // A hook's own treatment of some children of a sequence; true when it took the child.
  using ChildHook = std::function<bool(asn_TYPE_member_t& member, const dom::Element& child)>;

  // A hook's own treatment of a child that is no component of the sequence
  // (a block whose flags only are read); true when it took the child.
  using OtherChildHook = std::function<bool(const dom::Element& child)>;

  // The schemes, for hooks that wrap them.
  void fillSequence(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                    const ErrorContext& ctx, int level, const ChildHook& childHook = {},
                    const OtherChildHook& otherChild = {});
  void fillList(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                const ErrorContext& ctx, int level);
  void fillChoice(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                  const ErrorContext& ctx, int level);
  void fillLeaf(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value);

  // One component of a sequence from its element (allocates an optional one).
  void fillComponent(asn_TYPE_descriptor_t* parent, asn_TYPE_member_t& member,
                     const dom::Element& child, void* structure, const ErrorContext& ctx,
                     int level);

  // Which children of a list element are members.
  enum class Members {
    Declared,   // every child; the first "count" of them are kept
    OnlyNamed,  // children named like the member type; "count" kept; no error details
    AllKinds,   // children that name an alternative of the member CHOICE; all kept
  };
  // Fills the members of a list; answers the number of members met. Members beyond the
  // declared count are filled (their error details count) but not encoded.
  // With `contextOf`, each member's error context is its answer for the member.
  using MemberContext = std::function<ErrorContext(const dom::Element& member)>;
  long fillMembers(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                   const ErrorContext& memberCtx, int level, Members which,
                   const MemberContext& contextOf = {});

  // A component's value made ready to fill: an earlier one is freed, an
  // optional one allocated; zero-filled.
  void* prepareComponent(asn_TYPE_member_t& member, void* structure);
  // The CHOICE set to the alternative (an earlier one freed); answers its value.
  void* chooseAlternative(asn_TYPE_descriptor_t* choice, asn_TYPE_member_t& alternative,
                          void* value);

  // A member of a list whose member CHOICE has no element of its own: the
  // child is the alternative. False when the child names none.
  bool fillAlternativeMember(asn_TYPE_descriptor_t* choice, const dom::Element& child, void* member,
                             const ErrorContext& ctx, int level);

  // The sequence's own path item in RAP mode.
  ErrorContext ownContext(asn_TYPE_descriptor_t* td, const dom::Element& el,
                          const ErrorContext& ctx, int ownLevel);

 private:
  // Every component the module requires was given (`met`: by the member's
  // index), or is one the rules fill without an element.
  void checkMandatory(asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const std::vector<bool>& met);
  EncoderState& es_;
};

// asn1c's own constraint check of a filled value, before it goes to the DER
// encoder. A value outside the module is refused (EncodeError) naming the
// failing part's path below `path`, the value's own element path.
void checkConstraints(asn_TYPE_descriptor_t* td, const void* value, const std::string& path);

// The DER encoder's output into a ByteSink, remembering a write that failed.
struct DerOutput {
  const ByteSink* sink;
  bool failed = false;
  static int write(const void* bytes, size_t count, void* key);
};
// The encoder's answer: EncodeError when it refused a type or the output
// could not be written.
void checkDerResult(const asn_enc_rval_t& rv, const DerOutput& out, asn_TYPE_descriptor_t* td);
// A filled value through the module's constraint check, then DER into the sink.
void derEncode(asn_TYPE_descriptor_t* td, const void* value, const ByteSink& sink);

// Frees what the walk allocated for a value of the type (not the value itself).
void freeContents(asn_TYPE_descriptor_t* td, void* value);

}  // namespace qv::codec::enc
