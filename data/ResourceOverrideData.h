#pragma once
// Rules that map built-in resources to others while the rule is active: a plain rule always,
// a holiday rule while its event runs, a scheduled-event rule while its event runs or previews.
#include <functional>
#include <string>
#include <vector>

#include "data/ResourceReference.h"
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

enum class ScheduledEventType {
  None = 0,
  BonusRelics = 1,
  BonusAdditiveRelicMultiplier = 2,
  BonusPetCollection = 3,
  ScavengerHunt = 4,
  EventSetDrop = 5,
  BonusCraftingEvent = 6,
  BonusSuperTournament = 7,
};

class ScheduledEventResourceOverrideData : public ResourceOverrideData {
 public:
  bool IsOverrideActive() const override;

  ScheduledEventType eventType = ScheduledEventType::None;
  bool isEventPreviewData = false;
};
