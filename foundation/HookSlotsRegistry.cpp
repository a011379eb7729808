/*
 * Collects the slots that announce themselves while a ListingScope is open, tagged with the struct
 * being built; slots constructed outside a scope are left out.
 */
#include "foundation/HookSlotsRegistry.h"

#include "foundation/HookSlots.h"

namespace {

std::vector<SeamEntry>& Entries() {
  // Function-local because slots announce themselves during static initialisation, when a global
  // here might not be constructed yet.
  static std::vector<SeamEntry> entries;
  return entries;
}

// The struct whose process-wide instance is being built, if any.
struct Listing {
  std::string_view hooks;
  bool active = false;
};
Listing& Current() {
  static Listing listing;
  return listing;
}

}  // namespace

namespace hook_slots_detail {

void Announce(const SlotBase* slot) {
  const Listing& listing = Current();
  if (listing.active) Entries().push_back({listing.hooks, slot});
}

ListingScope::ListingScope(std::string_view hooks)
    : previous_(Current().hooks), wasListing_(Current().active) {
  Current() = {hooks, true};
}

// Restores the outer struct, so building one instance inside another's construction does not end
// the outer listing.
ListingScope::~ListingScope() { Current() = {previous_, wasListing_}; }

}  // namespace hook_slots_detail

const std::vector<SeamEntry>& HookSlotsRegistry::All() { return Entries(); }
