/*
 * Polls the prestige model once a second from Awake until OnDestroy and writes the elapsed time to
 * the label on the same object.
 */
#include "prestige/ui/RecAuraText.h"

#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "prestige/PrestigeModel.h"

void RecAuraText::Awake() {
  timerText = gameObject()->GetComponent<RichTextLabel>();
  InvokeRepeating("UpdateText", 0, 1, [this] { UpdateText(); });
}

void RecAuraText::OnDestroy() {
  CancelInvoke();
}

TimeSpan RecAuraText::LastPrestigeTimeSpan() const {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr || model->lastPrestigeTime == DateTime::MinValue) return TimeSpan::Zero;
  return ZVTime::currentTimeUTC() - model->lastPrestigeTime;
}

void RecAuraText::UpdateText() {
  RichTextLabel* text = timerText.Get();
  if (text == nullptr) return;
  std::int64_t ticks = LastPrestigeTimeSpan().Ticks();
  // 366 days wraps to 1. The remainder keeps the sign of the span, so a negative one still reaches
  // the clamp below.
  if (ticksInAYear > 0) ticks %= ticksInAYear;
  if (ticks < 0) ticks = 0;  // a clock set back before the prestige
  text->SetText(ZVTool::ShowTimeSpan(TimeSpan(ticks)));
}
