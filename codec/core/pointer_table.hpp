#pragma once
// What has been found out about an object, by its address, in an
// open-addressed table. The encoders' walk asks such facts of asn1c's
// descriptors at every value of a file (a type's form, a component's rule,
// a type's hook); a hash map's lookup, with its division and its list of
// nodes, cost the walk more than some of its steps.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::codec {

template <class Value>
class PointerTable {
 public:
  // The value kept for `key`; `find` works it out the first time (it may
  // look up other keys of this table meanwhile).
  template <class Find>
  const Value& of(const void* key, Find&& find) {
    if (const Slot& slot = slotOf(key); slot.key) return slot.value;
    Value value = find();
    Slot& slot = slotOf(key);  // `find` may have added keys
    slot = {key, std::move(value)};
    if (++used_ * 4 > slots_.size() * 3) grow();
    return slotOf(key).value;
  }

 private:
  struct Slot {
    const void* key = nullptr;
    Value value{};
  };

  Slot& slotOf(const void* key) {
    const size_t mask = slots_.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(key) >> 4) & mask;
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
    return slots_[i];
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot& slot : old)
      if (slot.key) slotOf(slot.key) = std::move(slot);
  }

  std::vector<Slot> slots_ = std::vector<Slot>(256);
  size_t used_ = 0;
};

}  // namespace qv::codec
