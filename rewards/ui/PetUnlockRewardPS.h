#pragma once
// Reveals a pet the player owns for the first time: a golden egg held by a padlock and chains
// fades in, shakes, springs up and bursts into the pet with its description and bonus. The whole
// sequence runs by itself; a tap may cut the egg phases short only where the reveal allows it.
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardPS.h"

class PetUnlockRewardPS : public RewardPS {
 public:
  platform::Handle<platform::Sprite> eggCover;
  platform::Handle<RichTextLabel> newPetUnlockedText;
  platform::Handle<platform::GameObject> petDetailsGroup;
  platform::Handle<RichTextLabel> petDesc;
  platform::Handle<RichTextLabel> bonusAmountText;
  platform::Handle<RichTextLabel> bonusDescText;
  platform::Handle<platform::Sprite> effectGroupBox;
  std::vector<platform::Handle<platform::GameObject>> descrTextObjects;
  platform::Handle<platform::Sprite> chainsL, chainsR;
  platform::Handle<platform::GameObject> lockGroup;
  platform::Handle<platform::Sprite> unlockFlag;
  platform::Handle<platform::Sprite> lockShackleOpen, lockShackleClosed, lockUnlockClick, lockBody;
  platform::Handle<platform::GameObject> lockUnlockPS;
  bool canClickSkip = false;
  bool canClickSkipEndgame = false;
  float animationFadeInTime = 0.75f;
  float animationStageTransitionDelay = 1;
  float animationScaleUpEggAndShakeTime = 1;
  // The pet being revealed, as its owner describes it; none without the pets.
  std::optional<RewardRevealHooks::Pet> petInfo;
  std::string petId;

  void InitSetup() override;
  void RunRewardAnimation() override;
  void DarkScreenClickedHandler() override;
  void OnRevealReward();
  void OnPSEnded();
  void UpdateLanguage();
  void UpdateVisualData();

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Color NameColor() const;
  platform::Routine PlayPetUnlockAnimation();
  platform::Routine PlayInitialReveal();
  platform::Routine PlayEggScaleUp();
  platform::Routine PlayFlashRevealAnimation();
  platform::Routine PlayPetFlashAndRevealImage();

  platform::RoutineHandle petRevealAnimation_;
  std::vector<platform::Connection> connections_;
};
