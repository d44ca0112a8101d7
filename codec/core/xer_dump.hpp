#pragma once
// The dump step of the tool being built: BER to XER with the tool's generated
// tables (compiled per tool).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace qv::codec {

class BerDumper;

std::unique_ptr<BerDumper> makeBerDumper();

// Receives dump text; false when it could not be written.
using TextSink = std::function<bool(const char* text, size_t size)>;

// The call events of a piecewise dump, handed over one by one as they are printed.
class PrintedEvents {
 public:
  virtual ~PrintedEvents() = default;
  // Whether the events' split-file text is wanted; then the split file and
  // the number ("ced") the next event takes.
  virtual bool nextEventPlace(int& splitId, long& ced) {
    (void)splitId, (void)ced;
    return false;
  }
  // An event's XER print (as it stands in the dump) and, when it was asked
  // for, its text in the split file; false ends the walk.
  virtual bool addEvent(const std::string& xer, const std::string& splitText) = 0;
  // Where the event just handed over stands in the input: `size` octets at `ber`.
  virtual void eventAt(const unsigned char* ber, size_t size) { (void)ber, (void)size; }
  // Whether the events' print goes into the dump; false when the dump is
  // wanted without its call events.
  virtual bool eventsInDump() const { return true; }
  // Whether addEvent is wanted. Without it, the walk may check the events
  // on several threads at once and hands over only where each stands
  // (eventAt, in order), and the octets of those checked (doneWith, from
  // any of the threads).
  virtual bool wantsPrints() const { return true; }
  virtual void doneWith(const unsigned char* from, const unsigned char* to) {
    (void)from, (void)to;
  }
};

// Prints the XER dump of a TAP transfer batch piece by piece into `dump`
// (byte for byte what asn1c prints for the whole structure), hands the text
// of each call event to `onEvent` as it is printed, and collects the dump
// without the call-event list in `header`. `consumed` is the size of the root
// value. Answers false when the input is no transfer batch the piecewise walk
// takes (what was printed is then to be thrown away). `doneUpTo`, when
// given, learns after each event how many input bytes are no longer needed.
bool dumpTransferBatchPiecewise(const unsigned char* bytes, size_t size, const TextSink& dump,
                                const std::function<void(const std::string&)>& onEvent,
                                std::string& header, size_t& consumed,
                                const std::function<void(size_t)>& doneUpTo = {});
// The same, handing the events (and, when they ask for it, their split-file text) to `events`.
bool dumpTransferBatchPiecewise(const unsigned char* bytes, size_t size, const TextSink& dump,
                                PrintedEvents& events, std::string& header, size_t& consumed);

// The whole structure's dump as asn1c prints it (xer_encode of the decoded
// root), for the RAP and notification files and every input the piecewise
// walk does not take. Answers 0 on success, 1 when the input is rejected
// (`consumed` tells where), 2 when the sink failed.
int dumpWhole(const unsigned char* bytes, size_t size, bool rap, const TextSink& dump,
              size_t& consumed);

}  // namespace qv::codec
