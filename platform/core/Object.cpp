#include "platform/core/Object.h"

#include <vector>

#include "platform/core/MainThread.h"

namespace platform {

namespace detail {
ObjectSlot* g_objectSlots = nullptr;
uint32_t g_objectSlotCount = 0;
}  // namespace detail

namespace {

using Slot = detail::ObjectSlot;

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
  PLATFORM_ASSERT_MAIN_THREAD("Object creation");
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    detail::g_objectSlots = slots.data();
    detail::g_objectSlotCount = static_cast<uint32_t>(slots.size());
  }
  slots[index].object = this;
  id_.value = (static_cast<uint64_t>(slots[index].generation) << 32) | index;
  ++g_liveCount;
}

Object::~Object() {
  PLATFORM_ASSERT_MAIN_THREAD("Object destruction");
  auto& slot = Slots()[id_.index()];
  slot.object = nullptr;
  // Generation 0 is skipped so that no live id can equal a default one.
  if (++slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(id_.index());
  --g_liveCount;
}

int Object::LiveCount() {
  return g_liveCount;
}

}  // namespace platform
