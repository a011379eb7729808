#pragma once
// Rules that map built-in resources to others while the rule is active: a plain rule always,
// a holiday rule while its event runs, a scheduled-event rule while its event runs or previews.
#include <functional>
#include <string>
#include <vector>

#include "data/ResourceReference.h"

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

// What the rules read of the event models; the event subsystems fill these when they start.
struct ResourceOverrideHooks {
  std::function<std::string()> currentHolidayEventId = [] { return std::string(); };
  std::function<bool()> isHolidayEventRunning = [] { return false; };
  std::function<bool()> isHolidayEventInCollectPhase = [] { return false; };
  // The current scheduled event's type as its number (0 = None); -1 when there is no event.
  std::function<int()> currentScheduledEventType = [] { return -1; };
  std::function<bool()> isScheduledEventInPreview = [] { return false; };
  std::function<bool()> isScheduledEventActiveAndRunning = [] { return false; };

  static ResourceOverrideHooks& Get();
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
