#pragma once
// Rules that map built-in resources to others while the rule is active: a plain rule always,
// a holiday rule while its event runs, a scheduled-event rule while its event runs or previews.
#include <functional>
#include <string>
#include <vector>

#include "data/ResourceReference.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"

struct OverridePair {
  ResourceReference resource;
  ResourceReference overrideResource;
};

class ResourceOverrideData {
 public:
  virtual ~ResourceOverrideData() = default;
  virtual bool IsOverrideActive() const { return true; }

  int GetOverrideIndex(const std::string& path);
  bool ShouldOverride(const std::string& path) { return GetOverrideIndex(path) != -1; }
  std::string GetOverridePath(const std::string& path);

  std::vector<OverridePair> overrides;
};

// What the rules read of the event models: the holiday event's and the scheduled event's.
// Without them no event rule is active.
struct ResourceOverrideHooks : HookSlots<ResourceOverrideHooks> {
  SKYREND_SLOT(events, currentHolidayEventId, std::function<std::string()>) = [] {
    return std::string();
  };
  SKYREND_SLOT(events, isHolidayEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, isHolidayEventInCollectPhase, std::function<bool()>) = [] {
    return false;
  };
  // The current scheduled event's type as its number (0 = None); -1 when there is no event.
  SKYREND_SLOT(events, currentScheduledEventType, std::function<int()>) = [] { return -1; };
  SKYREND_SLOT(events, isScheduledEventInPreview, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, isScheduledEventActiveAndRunning, std::function<bool()>) = [] {
    return false;
  };
};

class HolidayResourceOverrideData : public ResourceOverrideData {
 public:
  bool IsOverrideActive() const override;

  std::string holidayEventId;
  bool alsoOverrideForCollectPhase = false;
};

// The scheduled bonus events' kinds; the member names are the server's "event_type" values and
// the folders of each kind's visual data.
#define SKYREND_SCHEDULED_EVENT_TYPES(X)                                                    \
  X(None, 0) X(BonusRelics, 1) X(BonusAdditiveRelicMultiplier, 2) X(BonusPetCollection, 3) \
  X(ScavengerHunt, 4) X(EventSetDrop, 5) X(BonusCraftingEvent, 6) X(BonusSuperTournament, 7)
ZV_ENUM(ScheduledEventType, SKYREND_SCHEDULED_EVENT_TYPES)

class ScheduledEventResourceOverrideData : public ResourceOverrideData {
 public:
  bool IsOverrideActive() const override;

  ScheduledEventType eventType = ScheduledEventType::None;
  bool isEventPreviewData = false;
};
