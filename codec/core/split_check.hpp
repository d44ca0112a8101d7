#pragma once
// An encode joins back the split files that the decode list entry names, by
// number and in its order. Each must be the one the decode wrote for this
// file at that place, or the encoding would hold missing, doubled,
// reordered or foreign call events: its entry's number is its place (1, 2,
// ...), its events carry that number ("splitid") and the event numbers
// ("ced") that run on from the split file before, within the entry's range,
// and the file it was written for is this one.
#include <string>
#include <vector>

class TiXmlElement;

namespace qv::codec {

namespace dom {
class Element;
}  // namespace dom

class SplitFileCheck {
 public:
  // The entry's split entries; refuses (EncodeError) numbers out of place.
  explicit SplitFileCheck(const TiXmlElement& entry);

  // The split file of the k-th split entry (from 0), read from `path`, in
  // either tree: refuses (EncodeError) what does not match, saying what.
  void check(size_t k, const dom::Element& root, const std::string& path);
  void check(size_t k, const TiXmlElement& root, const std::string& path);

 private:
  struct Expected {
    std::string id;
    long from = 0, to = -1;  // the entry's event numbers ("cedFrom", "cedTo"), when it has them
    bool ranged = false;
  };
  template <class AnElement>
  void checkSplit(size_t k, const AnElement& root, const std::string& path);

  std::string fromName_;
  std::vector<Expected> splits_;
  long next_ = 1;  // the event number the next event must carry
};

}  // namespace qv::codec
