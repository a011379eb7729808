#pragma once
// The background object on the battlefield: shows the current stage's theme, swaps it when the
// theme changes (the old one stays until the new one is built), raises hero platforms, wobbles
// it during a stage-skip boss, shows the running perks' environments and tells the layout where
// the ground's top is.
#include <functional>
#include <string_view>
#include <vector>

#include "battle/BackgroundScript.h"
#include "battle/BackgroundTypes.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "player/SkillIds.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

// The pictures and the template of one theme, from the fixed table of known names.
struct BackgroundArt {
  BackgroundType theme;
  std::string_view sky;
  std::string_view ground;
  std::string_view templatePath;
};
// Null for None or any value outside the themes.
const BackgroundArt* FindBackgroundArt(BackgroundType theme);

class BackgroundController : public Singleton<BackgroundController> {
 public:
  // Builds a theme's background object; null when it cannot. Tests put their own here.
  using Loader = std::function<platform::GameObject*(BackgroundType)>;

  BackgroundController();

  BackgroundScript* LoadAndCreateBackground(BackgroundType bgTheme);
  BackgroundScript* LoadCreateBackgroundByStageLevel(int stageLevel, CharacterType characterType);
  void DestroyCurrentBackground();
  void StartWobbleBackground();
  void StopWobbleBackground();
  void SetPlatformAvailable(PlatformPosition platformPosition);
  // World y of the top of the ground; 0 without a background.
  float GetGroundTopY() const;
  void LoadClanDungeonBackground() {}
  // A prestige lowers every platform.
  void PrestigeHandler();
  // Shows a perk's environment (Double Damage, Mana Potion and Doom have one) exactly when it
  // is enabled, its server switch is on and low settings are off.
  void TogglePerkEnvironment(PerkID perkID, bool enabled);

  BackgroundScript* currentBackground() const { return current_.Get(); }
  BackgroundType currentTheme() const { return currentTheme_; }

  Loader loader;
  platform::Handle<platform::ParticleSystem> platformRiseParticles;
  platform::Handle<platform::GameObject> adrenalineEnvironment;
  platform::Handle<platform::GameObject> manaEnvironment;
  platform::Handle<platform::GameObject> doomEnvironment;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowStandInBackdrop(bool show);

  platform::Handle<BackgroundScript> current_;
  BackgroundType currentTheme_ = BackgroundType::None;
  // A theme that could not be built is not asked for again every frame.
  BackgroundType failedTheme_ = BackgroundType::None;
  platform::Handle<platform::GameObject> standInBackdrop_;
  // The main camera's (half height, width) the current background was made or last fitted for.
  platform::Vector2 fittedView_;
  std::vector<SlotFill> hookFills_;
  platform::Connection prestige_;
  platform::Connection powerMode_;
  platform::Connection perkStatus_;
};
