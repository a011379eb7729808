#include "fairies/FairyScript.h"

#include <string>

#include "fairies/FairyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "presentation/MotionComponents.h"
#include "telemetry/analytics/AnalyticsController.h"

void FairyScript::Begin(FairyReward reward, bool forceVideoReward, const platform::Vector3& start) {
  fairyReward = reward;
  isFat = false;
  oscillationAmplitude = 0.4f;
  oscillationRate = 3.0f;
  fatFairyResponse = nullptr;
  chestLanded = false;
  droppedUntapped_ = false;
  CancelInvoke("HideSkillIcon");
  if (skillIconSprite) skillIconSprite->gameObject()->SetActive(false);
  neuralNetGeneratedReward = false;
  neuralNetActionType = NeuralNetActionType::None;
  FairyController::SendFairyEvent(fairyDwEvent);
  InitAndFlyInFairy(start);
  if (fairyReward == FairyReward::None && controller) {
    controller->GenerateReward(*this, forceVideoReward);
  }
  if (controller && FairyRewards::IsVideoReward(fairyReward)) {
    controller->CreateFairyShowEvent(*this);
  }
  // A video fairy is reported when its offer opens.
  if (isFat) {
    AnalyticsController::LogFatFairyShown();
  } else if (!FairyRewards::IsVideoReward(fairyReward)) {
    AnalyticsController::LogFairyShown();
  }
}

void FairyScript::OnFairyExpired() {
  // Flying out unclaimed ends the offer that never was.
  FairyController::SendFairyEvent(fairyDwEvent);
  if (controller) controller->RemoveFairyScript(this);
}

void FairyScript::OnFairyRecycled() {
  // A tapped fairy's record waits for its chest; one that flew out has no offer to wait for.
  if (timeExpired) FairyController::SendFairyEvent(fairyDwEvent);
}

void FairyScript::OnFairyTapped() {
  if (controller == nullptr) return;
  // One tap collects every fairy within reach of it.
  const std::vector<FairyScript*> live = controller->fairyScripts;
  for (FairyScript* other : live) {
    if (other == this || !other->CanClickFairy()) continue;
    const float dx = other->position.x - position.x, dy = other->position.y - position.y;
    if (dx * dx + dy * dy < kSweepRadius * kSweepRadius) other->FairyTappedHandler();
  }
}

void FairyScript::DropChestOnExpiry() {
  droppedUntapped_ = true;
  ActivateFairy();
}

void FairyScript::OnFairyActivated() {
  if (controller == nullptr) return;
  if (droppedUntapped_) {
    controller->RemoveFairyScript(this);
  } else {
    controller->PerformTapped(*this);
  }
  // The chest falls, then pays.
  Invoke("ChestLanding", kChestFallSeconds, [this] {
    chestLanded = true;
    if (controller) controller->PayOnLanding(*this);
  });
}

void FairyScript::ShowSkillIcon(FairyReward reward) {
  if (skillIconSprite == nullptr) return;
  platform::GameObject* icon = skillIconSprite->gameObject();
  icon->SetActive(true);
  // Named by the reward's member name only.
  const std::string_view name = EnumName(reward);
  if (name.empty() || !skillIconSprite->SetSprite(name)) {
    platform::LogError("fairies", "No skill icon for the fairy reward " + std::string(name));
  }
  platform::Color colour = skillIconSprite->color;
  colour.a = 1;
  skillIconSprite->SetColor(colour);
  icon->transform()->SetLocalPosition({0, 0, -0.1f});
  platform::TweenService::Instance().Cancel(icon);
  platform::TweenService::Instance()
      .MoveLocal(icon, {0, 1, -0.1f}, kSkillIconRiseSeconds)
      .SetEase(platform::Ease::OutSine);
  auto* fade = icon->GetComponent<AutoSineFadeSprite>();
  if (fade == nullptr) fade = icon->AddComponent<AutoSineFadeSprite>();
  fade->cyclesPerSecond = 0.1f;
  fade->Reset();
  const int value = static_cast<int>(reward);
  // The first skills' icons are drawn larger.
  const float scale = value >= static_cast<int>(FairyReward::ActiveSkillBurstDamage) &&
                              value <= static_cast<int>(FairyReward::ActiveSkillDualPet)
                          ? 0.6f
                          : 1.0f;
  icon->transform()->SetLocalScale({scale, scale, 1});
  CancelInvoke("HideSkillIcon");
  Invoke("HideSkillIcon", kChestSeconds, [this] {
    if (skillIconSprite) skillIconSprite->gameObject()->SetActive(false);
  });
}

float FairyScript::GetDelayBeforeRecycle() const {
  // The chest has landed by then, so the pool may take the fairy back.
  return kChestFallSeconds + 0.2f;
}

void FairyScript::Update() {
  FairyMove::Update();
  // A fairy put back in its pool at once takes its icon with it.
  if (inPool && skillIconSprite && skillIconSprite->gameObject()->activeSelf() &&
      !IsInvoking("HideSkillIcon")) {
    skillIconSprite->gameObject()->SetActive(false);
  }
  bobTime_ += platform::Time::deltaTime();
  ShowLook();
}

void FairyScript::ShowLook() {
  if (fairyLook == nullptr) return;
  // Resolved once: a collection keeps its address for the process, and the name lookup is a
  // string search every frame.
  if (!looksFound_) {
    looksFound_ = true;
    lookSet_ = platform::SpriteCollection::Get(kCollection);
    int i = 0;
    for (const char* kind : {"regular", "fat", "video"}) {
      for (int frame = 0; frame < 4; ++frame) {
        lookIds_[i++] =
            lookSet_->GetSpriteIdByName("fairy_" + std::string(kind) + "_" + std::to_string(frame));
      }
    }
  }
  const int kind = isFat ? 1 : FairyRewards::IsVideoReward(fairyReward) ? 2 : 0;
  const int look = kind * 4 + static_cast<int>(bobTime_ * kBobFramesPerSecond) % 4;
  if (look == shownLook_) return;
  shownLook_ = look;
  if (fairyLook->collection() != lookSet_) fairyLook->SetCollection(lookSet_);
  if (lookIds_[look] >= 0) fairyLook->SetSprite(lookIds_[look]);
}
