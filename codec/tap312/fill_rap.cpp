// The RAP return batch: the walk fills its plain structures; the returns
// rebuild their error details from the flags of the TAP parts they carry.
#include <INTEGER.h>

#include <cstdio>
#include <cstring>

#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/event_stream.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc {
namespace {

const ErrorBlock* errorBlockOf(asn_TYPE_descriptor_t* td) {
  for (const ErrorBlock& b : activeEncoderTables().errorBlocks)
    if (std::strcmp(b.type, td->name) == 0) return &b;
  return nullptr;
}

// The tag context of a call-event kind of a severe return; -1: not a kind of the release.
int eventBlockOf(const std::string& kind) {
  for (const EventBlock& b : activeEncoderTables().eventBlocks)
    if (kind == b.kind) return b.baseBlock;
  return -1;
}

// The returns rewrite their error details in the document the run saves:
// the elements are the loaded document's own.
dom::Element& writable(const dom::Element& el) { return const_cast<dom::Element&>(el); }

// A return or error block starts: the details it holds head its rebuilt
// list, and those its flags add follow them. The held list stays in place
// until a rebuilt one stands after it (see endRebuild), so a return whose
// TAP part makes none keeps its own.
const dom::Element* startRebuild(EncoderState& es, const dom::Element& el) {
  dom::Element& own = writable(el);
  const dom::Element* held = own.FirstChildElement("errorDetail");
  es.lgBaseElement = &own;
  keepErrorDetails(es, held);
  return held;
}

// The details collected for one TAP part become the return's last child (a
// copy in the return's document).
void placeRebuilt(EncoderState& es) {
  es.gErrorDetailList->SetAttribute("count", es.keptDetailCount + es.gErrorDetailCount);
  es.lgBaseElement->InsertEndChild(es.gErrorDetailList->DeepClone(es.lgBaseElement->GetDocument()));
}

// The held list leaves the document once the rebuilt one, which holds its
// details, stands after it.
void endRebuild(EncoderState& es, const dom::Element* held) {
  if (held && es.lgBaseElement->LastChildElement("errorDetail") != held)
    es.lgBaseElement->DeleteChild(const_cast<dom::Element*>(held));
}

// Fills a TAP part with error tracking on.
void fillTracked(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                 const ErrorContext& ctx, int level) {
  EncoderState& es = f.state();
  const bool was = es.tracking;
  es.tracking = true;
  try {
    f.fill(td, el, value, ctx, level);
  } catch (...) {
    es.tracking = was;
    throw;
  }
  es.tracking = was;
}

void detailTracked(Filler& f, const dom::Element& el, const ErrorContext& ctx, int level) {
  EncoderState& es = f.state();
  const bool was = es.tracking;
  es.tracking = true;
  addErrorDetail(es, el, ctx, level, true);
  es.tracking = was;
}

// The call event of a severe return ("callEventDetail").
void fillRapCallEventDetail(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                            void* value) {
  EncoderState& es = f.state();
  const bool was = es.tracking;
  es.tracking = true;
  ErrorContext ctx{getContext(es, "transferBatch", 1), getContext(es, "callEventDetails", 2)};
  es.tracking = was;
  es.rs.gCEDCount = 0;
  for (const dom::Element* child = el.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    asn_TYPE_member_t* m = memberNamed(td, child->Value());
    int block = eventBlockOf(child->Value());
    if (!m || block < 0) continue;
    es.gErrorDetailCount = 0;
    es.gBaseBlocID = block;
    fillTracked(f, m->type, *child, f.chooseAlternative(td, *m, value), ctx, 2);
    detailTracked(f, *child, ctx, 2);
    placeRebuilt(es);
    ++es.rs.gCEDCount;
  }
}

}  // namespace

int fillRapDataInterChange(EncoderState& es, dom::Element& root, asn_TYPE_descriptor_t* rapRoot,
                           void* value) {
  // RAP mode is on throughout; error contexts only inside the returns' TAP parts.
  Filler f(es);
  es.rs.gCEDCount = 0;
  es.gReturnDetailCount = 0;
  f.fill(rapRoot, root, value, {}, 0);
  return 0;
}

void fillReturnDetailList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext&, int) {
  // Every return is listed, whatever "count" says: the recalculated
  // "returnDetailsCount" counts them all and must match the list.
  f.state().gReturnDetailCount += f.fillMembers(td, el, value, {}, 0, Filler::Members::AllKinds);
  if (f.state().returnSlices)
    f.state().gReturnDetailCount += encodeListSlices(f, td, *f.state().returnSlices);
}

void fillErrorBlock(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                    const ErrorContext&, int) {
  EncoderState& es = f.state();
  const ErrorBlock* block = errorBlockOf(td);
  es.gBaseBlocID = block->baseBlock;
  const dom::Element* held = startRebuild(es, el);
  ErrorContext ctx;
  int level = 0;
  if (block->context == BlockContext::TransferBatch) {
    ctx.push_back(getContext(es, "transferBatch", 1));
    level = 1;
  }
  auto tapPart = [&](asn_TYPE_member_t* m, const dom::Element& child) {
    es.gErrorDetailCount = 0;
    if (m) fillTracked(f, m->type, child, f.prepareComponent(*m, value), ctx, level);
    if (block->detailForBlock) detailTracked(f, child, ctx, level);
    placeRebuilt(es);
  };
  // A block read for its flags only (the transfer batch) is no component:
  // its rebuilt list, placed last, is met by the walk like any other's.
  auto flagsOnlyBlock = [&](const dom::Element& child) {
    if (block->context != BlockContext::FlagsOnly ||
        std::strcmp(child.Value(), "transferBatch") != 0)
      return false;
    tapPart(nullptr, child);
    return true;
  };
  f.fillSequence(
      td, el, value, {}, 0,
      [&](asn_TYPE_member_t& m, const dom::Element& child) {
        if (std::strcmp(m.name, "errorDetail") == 0 || std::strcmp(m.name, "operatorSpecList") == 0)
          return false;
        tapPart(&m, child);
        return true;
      },
      flagsOnlyBlock);
  endRebuild(es, held);
}

void fillSevereReturn(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const ErrorContext&, int) {
  EncoderState& es = f.state();
  es.gBaseBlocID = -1;
  const dom::Element* held = startRebuild(es, el);
  f.fillSequence(td, el, value, {}, 0, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    if (std::strcmp(m.name, "callEventDetail") != 0) return false;
    fillRapCallEventDetail(f, m.type, child, f.prepareComponent(m, value));
    return true;
  });
  endRebuild(es, held);
}

void fillRapAuditControlInfo(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                             void* value, const ErrorContext& ctx, int level) {
  EncoderState& es = f.state();
  const bool recalculate = es.rs.gUseRecalculatedAuditValue == 1 && es.rs.gDocType == RAP_FILE;
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    if (!recalculate) return false;
    long number;
    if (std::strcmp(m.name, "returnDetailsCount") == 0) {
      number = es.gReturnDetailCount;
      if (activeEncoderTables().printsReturnDetailCount)
        std::printf("Return Detail Count = %ld\n", number);
    } else if (std::strcmp(m.name, "totalSevereReturnValue") == 0) {
      number = recalculatedTotalCharge(es);
      if (es.totals.overflowed()) refuseElement(child, kTotalsOverflowed);
      std::printf("Total Severe Value = %ld\n", number);
    } else {
      return false;
    }
    if (asn_long2INTEGER(static_cast<INTEGER_t*>(f.prepareComponent(m, value)), number) != 0)
      throw std::bad_alloc();
    return true;
  });
}

}  // namespace qv::codec::enc
