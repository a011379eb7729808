/*
 * Floats a pass count and its glow upward while fading both, then runs the callback given to Init
 * once and stays idle until the next Init.
 */
#include "skills/talents/UltraDaggerComboCountScript.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "skills/talents/TalentHooks.h"

void UltraDaggerComboCountScript::Init(const platform::Vector3& position, int comboCount,
                                       std::function<void()> action) {
  from_ = position;
  transform()->SetPosition(position);
  // The second number is the passes that release the storm.
  const int needed = static_cast<int>(TalentBonus(BonusType::UltraDaggerCount)) + 1;
  if (textDisplay) {
    textDisplay->SetText(std::to_string(comboCount) + "/" + std::to_string(needed));
    textDisplay->color = {1, 1, 1, 1};
  }
  // Update overwrites this alpha and puts the colour back at the end, so a number used again reads
  // the full glow here and not a faded one.
  if (glow) glowColour_ = glow->color;
  time_ = 0;
  done_ = std::move(action);
  running_ = true;
}

void UltraDaggerComboCountScript::Update() {
  if (!running_) return;
  time_ += platform::Time::deltaTime();
  const float t = animTime > 0 ? std::min(1.0f, time_ / animTime) : 1.0f;
  transform()->SetPosition({from_.x, from_.y + 2 * t, from_.z});
  const float alpha = 1 - t;
  if (glow) glow->color = {glowColour_.r, glowColour_.g, glowColour_.b, alpha};
  if (textDisplay) textDisplay->color = {1, 1, 1, alpha};
  if (t < 1) return;
  running_ = false;
  if (glow) glow->color = glowColour_;
  // The member is emptied before the call, so a callback that starts Init again keeps the new
  // action it sets.
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  if (done) done();
}
