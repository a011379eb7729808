#pragma once
// The HUD's solo raid button: shown to players who have prestiged, outside challenge tournaments;
// locked until the unlock stage (for good once reached); a portal effect marks a farming floor
// that is open. A tap refreshes the tower and opens it, or the downtime panel between towers.
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/TooltipButton.h"

#define SKYREND_SOLO_RAID_BUTTON_STATES(X) X(None, 0) X(Locked, 1) X(Unlocked, 2)
ZV_ENUM(SoloRaidButtonState, SKYREND_SOLO_RAID_BUTTON_STATES)

class SoloRaidButtonScript final : public platform::Component {
 public:
  // The HUD's button object, shown or hidden by the button's rules; the behaviour itself sits on
  // an object of its own that stays active, so its timer and events run while the button hides.
  platform::Handle<platform::GameObject> buttonObject;
  platform::Handle<platform::Button> soloRaidButton;
  platform::Handle<platform::Sprite> soloRaidButtonSprite;
  platform::Handle<platform::ParticleSystem> farmingPortalPS;
  // Explains the lock when tapped: a bubble under the button, shifted sideways to stay within
  // the HUD's box, so a button in a side column never pushes it off the screen.
  platform::Handle<TooltipButton> tooltip;
  SoloRaidButtonState currentState = SoloRaidButtonState::None;
  bool isUpdating = false;

  // Puts the behaviour on the HUD's button object; null without a HUD.
  static SoloRaidButtonScript* AttachToHud();
  // The bubble on the button object `go`; `boundary` is the box its text stays within (none: it
  // stays where it opens).
  static TooltipButton* BuildTooltip(platform::GameObject* go, platform::Button* button,
                                     platform::RectTransform* boundary);

  void Awake() override;
  void OnDestroy() override;

  void UpdateButtonState();
  void UpdateTexts();
  void SetState(SoloRaidButtonState state);
  static bool HasMinUnlockStage();
  void UpdateFarmingPortalParticle();
  void RestartFarmingFloorTimer();
  void CheckFarmingFloorTimer();
  void SoloRaidButtonClickHandler();
  void UnlockedSoloRaidButtonPressed();

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
};
