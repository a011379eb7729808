#pragma once
// The text of the aura that counts the time since the last prestige: it starts again from zero
// every 365 days, and stays at zero for a player who never prestiged.
#include "foundation/TimeSpan.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"

class RecAuraText : public platform::Component {
 public:
  platform::Handle<RichTextLabel> timerText;
  std::int64_t ticksInAYear = TimeSpan::TicksPerDay * 365;

  TimeSpan LastPrestigeTimeSpan() const;
  void UpdateText();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
