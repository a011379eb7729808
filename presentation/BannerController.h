#pragma once
// The short full-width banners of the battle screen. When a boss spawns its text ("BOSS", or
// "MINI_BOSS" for a mini boss, over "BATTLE") shows between two bars that slide in, drift and
// slide out; the new-best-stage banner shows once per run after the first prestige, and the flag
// that says so rides in the global save; a crafting-power banner follows the reward animation
// after the power grew, and a raid card's upgrade has its banner too.
#include <functional>
#include <string>

#include "data/Language.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}

// The crafting-power and raid-card banners cross the screen as panels of their own, which their
// owners open: in front of the panels open then and listed among them while they run. Each
// names the banner's text suffix; null when no panel opened. Without their owners the banner
// crosses the battlefield by itself.
struct BannerPanelHooks : HookSlots<BannerPanelHooks> {
  SKYREND_SLOT(equipment, openCraftingPowerBannerPanel,
               std::function<platform::GameObject*(const std::string& suffix)>) =
      [](const std::string&) -> platform::GameObject* { return nullptr; };
  SKYREND_SLOT(raid, openRaidCardUpgradeBannerPanel, std::function<platform::GameObject*()>) =
      []() -> platform::GameObject* { return nullptr; };
};

class BannerController : public Singleton<BannerController>, public ISavableGlobal {
 public:
  static constexpr float bossEnterAnimSpeed = 0.5f;
  static constexpr float bossExit1AnimSpeed = 3.0f;
  static constexpr float bossExit2AnimSpeed = 0.5f;

  // What the banners read of the game around them; filled by the play scene's wiring.
  struct Environment {
    std::function<bool()> isBossTextOff = [] { return false; };
    std::function<int()> monstersPerStage = [] { return 10; };
    std::function<int()> skipMiniBossTextSpawns = [] { return 4; };
    std::function<bool()> hasPrestiged = [] { return false; };
    std::function<int()> maxStage = [] { return 0; };
    std::function<int()> craftingPower = [] { return 0; };
  };
  Environment environment;

  platform::Handle<platform::GameObject> bossTextContainer;
  platform::Handle<platform::GameObject> topBar;
  platform::Handle<platform::GameObject> botBar;
  platform::Handle<platform::GameObject> topText;
  platform::Handle<platform::GameObject> botText;
  bool hasShownMaxStageAnim = false;
  // Where the banners stand; the controller's own object when empty.
  platform::Handle<platform::GameObject> bannerHolder;

  // The laid-out boss text, for the labels and for tests.
  struct BossText {
    std::string top;
    std::string bottom;
    std::string topFont;
    std::string bottomFont;
    float topScale = 1;
    float letterSpacing = -0.07f;
    platform::Vector3 topBarScale{};
    platform::Vector3 botBarPosition{};
  };
  const BossText& bossText() const { return bossText_; }

  // isMiniBoss: the stage is not a multiple of 5.
  void PlayBossTextEnterAnimation(bool isMiniBoss);
  void StopBossTextAnim();
  bool isBossTextRunning() const { return phase_ >= 0; }
  // The battle's best stage grew.
  void OnMaxStageChanged();
  void OnPrestige() { hasShownMaxStageAnim = false; }
  // The crafting power changed: its banner waits for the reward animation that shows why.
  void OnCraftingPowerChanged() { craftingBannerPending_ = true; }
  void OnRewardAnimationEnded();
  // A raid card went from `previous` to `level`; only an upgrade (previous above 0) shows.
  void OnRaidCardLevelUp(int previous, int level);

  // Makes the banner of the template under the holder, its text followed by the suffix, and
  // shows it; null when it cannot.
  platform::GameObject* ShowBanner(const char* templatePath, const std::string& suffix);
  void ShowMaxStageReachedBanner();
  void ShowCraftingPowerBanner();
  void ShowRaidSkillUpgradeBanner(int level);
  // The banners showing now, null once each has gone.
  platform::GameObject* maxStageBanner() const { return maxStageBanner_.Get(); }
  platform::GameObject* craftingBanner() const { return craftingBanner_.Get(); }
  platform::GameObject* raidCardBanner() const { return raidCardBanner_.Get(); }

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  static bool UsesAsianFonts(Language language);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlaceBars(float topX, float botX);

  BossText bossText_;
  bool craftingBannerPending_ = false;
  platform::Handle<platform::GameObject> maxStageBanner_;
  platform::Handle<platform::GameObject> craftingBanner_;
  platform::Handle<platform::GameObject> raidCardBanner_;
  int phase_ = -1;  // 0 enter, 1 drift, 2 exit; -1 none
  float phaseTime_ = 0;
};
