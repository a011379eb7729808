/*
 * Decides whether a rule applies now and which path it puts in place of another. The lookups in
 * the base class ask the virtual IsOverrideActive first, so the event rules differ only in that
 * test, which reads the event state through ResourceOverrideHooks on every call.
 */
#include "data/ResourceOverrideData.h"

int ResourceOverrideData::GetOverrideIndex(const std::string& path) {
  if (!IsOverrideActive()) return -1;
  for (size_t i = 0; i < overrides.size(); ++i) {
    // Compares load paths, without extension; the first matching pair wins.
    if (overrides[i].resource.ResourcePath() == path) return static_cast<int>(i);
  }
  return -1;
}

std::string ResourceOverrideData::GetOverridePath(const std::string& path) {
  int index = GetOverrideIndex(path);
  if (index < 0) return path;
  return overrides[static_cast<size_t>(index)].overrideResource.ResourcePath();
}

bool HolidayResourceOverrideData::IsOverrideActive() const {
  auto& hooks = ResourceOverrideHooks::Get();
  if (hooks.currentHolidayEventId() != holidayEventId) return false;
  return hooks.isHolidayEventRunning() ||
         (alsoOverrideForCollectPhase && hooks.isHolidayEventInCollectPhase());
}

bool ScheduledEventResourceOverrideData::IsOverrideActive() const {
  auto& hooks = ResourceOverrideHooks::Get();
  int type = hooks.currentScheduledEventType();
  // Rejects both -1 (no event) and 0 (None), so a rule left at its default type None is never
  // active, even when the numbers match.
  if (type <= 0 || type != static_cast<int>(eventType)) return false;
  return isEventPreviewData ? hooks.isScheduledEventInPreview()
                            : hooks.isScheduledEventActiveAndRunning();
}
