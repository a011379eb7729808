#pragma once
// One perk's row in the player's list: icon, title, a description with the perk's numbers, the
// price or the credits left, the stack pips, and a button that reads "use", "active" or the time
// the first stack has left. A timed perk's button opens the stacking panel; the clan crate asks
// through a small confirmation. Both end in the perk model's server exchange, and the row keeps
// its button grey while that request is out. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "skills/perks/PerkTypes.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class RichTextLabel;

// What the perk screens ask of the owners above them: the ad skips of the video perk, clans,
// the holiday event and the VIP track, the player tab's prestige group, analytics and the
// rewarded videos. The defaults are the game without those owners.
struct PerkScreenHooks : HookSlots<PerkScreenHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  SKYREND_SLOT(shop, vipSkipsVideoAllDamage, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(shop, seasonPassSkipsAds, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, clansUnlocked, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, openClanMainPanel, Action) = [] {};
  SKYREND_SLOT(events, connectHolidayProgress, Connect) = NoEvent;
  SKYREND_SLOT(shop, connectVipPointsChanged, Connect) = NoEvent;
  // Height of the prestige group that ends the player tab's list.
  SKYREND_SLOT(prestige, prestigeGroupHeight, std::function<float()>) = [] { return 0.0f; };
  SKYREND_SLOT(telemetry, logPerkUsage, std::function<void(PerkID, int stackCount)>) =
      [](PerkID, int) {};
  // The video perk's ad placement: rewarded (true) or not, and a skipped video.
  SKYREND_SLOT(telemetry, logVideoAllDamagePlacement, std::function<void(bool rewarded)>) =
      [](bool) {};
  SKYREND_SLOT(telemetry, logVideoAllDamageSkipped, Action) = [] {};
  // Shows the rewarded video of a placement; `onReward` runs once it is earned. Without an ad
  // service there is no video and nothing is earned.
  SKYREND_SLOT(fairies, showRewardedVideo,
               std::function<void(const std::string& placement, Action onReward)>) =
      [](const std::string&, Action) {};
};

class PerkListItemScript : public platform::Component {
 public:
  PerkID perkID = PerkID::None;
  platform::Handle<platform::Sprite> perkIcon;
  platform::Handle<RichTextLabel> perkTitleText, perkDescriptionText, perkCostText, perkButtonText;
  platform::Handle<platform::Button> perkButton;
  platform::Handle<platform::Sprite> perkButtonSprite;
  platform::Handle<platform::GameObject> spinner;
  platform::Handle<platform::GameObject> fourthPipGO;
  std::vector<platform::Handle<platform::Sprite>> stackCounter;
  platform::Color activeIconColor{1, 1, 1, 1};
  platform::Color disabledIconColor{6 / 255.0f, 42 / 255.0f, 82 / 255.0f, 1};
  bool isTryingToActivate = false;
  float perkReuseDelaySeconds = 8;
  bool blockingClicks = false;
  // Whether the button's press animation runs (off while the clan crate is locked).
  bool pressAnimationEnabled = true;

  static std::string ActiveText();
  // Every row in the order of the player's list.
  static const std::vector<platform::Handle<PerkListItemScript>>& AllRows();

  void Refresh();
  void BlockClicks(bool block);
  void SetCostText(const std::string& id);
  void SetButtonText(const std::string& id);
  platform::Button* GetButton() const { return perkButton.Get(); }
  float GetNormalizedPositionInScrollList() const;

  void PerkButtonHandler();
  void TryActivatePerk();
  void OnPerkActivationResponse(bool success);
  void EnablePerkUseAgain();
  void PerkCooldown(PerkID id);
  void RefreshTimedPerk();
  void UpdateStackPips();
  void UpdateFourthPip();
  std::string Description() const;
  void SetPerkCostText();

 protected:
  void Awake() override;
  // The player tab's rows are still hidden when its switch starts, so a running perk's countdown
  // starts again only when the row shows.
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::string TimerTag() const;
  void SetFace(const char* face);
  void SetButtonEnabled(bool enabled);
  void ScheduleRefresh();
  bool GameLoaded() const;
  platform::Routine PerkTimer();
  platform::Routine ReuseBlock();
  std::vector<platform::Connection> connections_;
  platform::Connection click_;
};

// Builds a row under `parent`, its top edge `top` below the parent's top.
PerkListItemScript* BuildPerkListItem(platform::GameObject* parent, float top, PerkID id);
inline constexpr float kPerkRowHeight = 1.6f;
