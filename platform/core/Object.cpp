#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never handed out, so a live id is never zero. Main thread only.
// Never freed: objects held in static storage may die after other statics at exit.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}

std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

int g_nextInstanceId = 1;
int g_liveCount = 0;

}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = this;
  id_.value = (static_cast<uint64_t>(slots[index].generation) << 32) | index;
  ++g_liveCount;
}

Object::~Object() {
  auto& slot = Slots()[id_.index()];
  slot.object = nullptr;
  // Generation 0 is skipped so that no live id can equal a default one.
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(id_.index());
  --g_liveCount;
}

Object* Object::Find(ObjectId id) {
  if (!id) return nullptr;
  const auto& slots = Slots();
  uint32_t index = id.index();
  if (index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == id.generation() ? slot.object : nullptr;
}

int Object::LiveCount() {
  return g_liveCount;
}

}  // namespace platform
