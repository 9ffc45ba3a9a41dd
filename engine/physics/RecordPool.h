#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsHandle.h"

namespace eng {

// The one owner of the physics world's records of one kind. Records keep their address while they
// live (fixtures and pairs point at them); a slot freed by Release gets a new generation, so the
// handles given out for its old record stop answering.
template <class Record> class RecordPool {
public:
  PhysicsHandle Create(std::unique_ptr<Record> record) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].record = std::move(record);
    return {index, slots_[index].generation};
  }

  // The live record the handle names, or null.
  Record* Find(PhysicsHandle handle) const {
    if (!handle.Valid() || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.record.get() : nullptr;
  }

  void Release(PhysicsHandle handle) {
    if (!Find(handle)) return;
    Slot& slot = slots_[handle.index];
    slot.record.reset();
    if (++slot.generation == 0) slot.generation = 1; // 0 stays "no record"
    free_.push_back(handle.index);
  }

private:
  struct Slot {
    std::unique_ptr<Record> record;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

} // namespace eng
