#pragma once
// What the decode run needs of a release's decoders.
//
// The decoders work on XML only and are compiled once; each release derives
// its decoder class from the 3.12 one and overrides what differs. The decode
// run (the codec core) calls the root decoders through this interface, and
// the transfer-batch and severe-return decoders call back into the core's
// decodeCallEventDetailList, which runs decodeCEDSplitFile once per split file.
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace qv::codec {

struct RunState;

// The thirteen running totals a split decoder adds its split file's counts to.
struct SplitTotals {
  long severe = 0, fatal = 0, warning = 0;
  long moc = 0, mtc = 0, sse = 0, vas = 0, scu = 0, gprs = 0, cont = 0, locs = 0, msess = 0,
       msg = 0;
};

class ReleaseDecoder {
 public:
  explicit ReleaseDecoder(RunState& rs) : rs_(rs) {}
  virtual ~ReleaseDecoder() = default;

  // Position triple: grandparent, parent and element positions (-1 above the root).
  virtual int decodeTransferBatch(int gp, int p, int pos, tinyxml2::XMLElement* transferBatch,
                                  tinyxml2::XMLElement* entry) = 0;
  virtual int decodeNotification(int gp, int p, int pos, tinyxml2::XMLElement* notification) = 0;
  virtual int decodeReturnBatch(int gp, int p, int pos, tinyxml2::XMLElement* returnBatch,
                                tinyxml2::XMLElement* entry) = 0;
  virtual int decodeAcknowledgement(int gp, int p, int pos, tinyxml2::XMLElement* ack) = 0;

  // The release's split decoder (decodeCEDSplitFile_312 and its kin): decodes
  // the events of one loaded split file; the caller saves the file afterwards.
  virtual int decodeCEDSplitFile(int gp, int p, int pos, tinyxml2::XMLElement* splitEntry,
                                 tinyxml2::XMLElement* splitRoot, int splitNumber,
                                 SplitTotals& totals) = 0;

  // Whether the split decoder decodes call events of this FROMVERSION; the
  // split files of other versions are loaded, numbered and saved undecoded.
  virtual bool decodesSplitVersion(const std::string& fromVersion) const {
    return fromVersion == "312";
  }

  // The release's value rules that the shared time-stamp group decoders run
  // (decodeDateTime, decodeDateTimeLong, the audit time-stamp helpers). The
  // error context comes from the run state (gBaseElement, gCEDID ...). A
  // release overrides them; the defaults check nothing.
  virtual void validateLocalTimeStamp(int gp, int p, int pos, tinyxml2::XMLElement* leaf,
                                      const std::string& text) {
    (void)gp, (void)p, (void)pos, (void)leaf, (void)text;
  }
  virtual void validateUtcTimeOffset(int gp, int p, int pos, tinyxml2::XMLElement* leaf,
                                     const std::string& text) {
    (void)gp, (void)p, (void)pos, (void)leaf, (void)text;
  }
  virtual void validateEarliestCallTimeStamp(int gp, int p, int pos, tinyxml2::XMLElement* group,
                                             const std::string& recalculated) {
    (void)gp, (void)p, (void)pos, (void)group, (void)recalculated;
  }
  virtual void validateLatestCallTimeStamp(int gp, int p, int pos, tinyxml2::XMLElement* group,
                                           const std::string& recalculated) {
    (void)gp, (void)p, (void)pos, (void)group, (void)recalculated;
  }

  RunState& state() { return rs_; }

 protected:
  RunState& rs_;
};

// The release decoder of the tool being built; each tool links one definition.
// A tool whose release has no decoders yet answers nullptr (the decode run
// then ends with exit code 71).
std::unique_ptr<ReleaseDecoder> makeReleaseDecoder(RunState& rs);

}  // namespace qv::codec
