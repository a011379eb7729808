#pragma once
// Every hook slot of the program, with the folder that owns its answer and whether it is filled
// now: what `skyrend --list-seams` prints and the wiring test checks.
#include <string_view>
#include <vector>

namespace hook_slots_detail {
class SlotBase;
}

struct SeamEntry {
  std::string_view hooks;  // the struct
  const hook_slots_detail::SlotBase* slot;
};

namespace HookSlotsRegistry {

// In the order the structs were built, each struct's slots in declaration order.
const std::vector<SeamEntry>& All();

}  // namespace HookSlotsRegistry
