#pragma once
// The battle HUD's statistics strip: the sword master's tap damage, the total damage per second,
// the heroes' damage per second, the mana line and bar, the relic counters a prestige would pay,
// and the small expandable tabs the figures sit in (two open at a time, saved). Events only mark
// a refresh due; the refresh runs on a fixed period. Main thread only.
#include <array>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusType.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace platform
class RichTextLabel;
class StatsDisplayScript;

// One tab of the strip: collapsed to a narrow button or expanded to show its number.
class DPSStatsItem : public platform::Component {
 public:
  static constexpr float COLLAPSED_SIZE = 1.0f;
  static constexpr float EXPANDED_SIZE = 3.75f;

  int type = 0;  // a StatsDisplayScript::DPSStatsType value
  platform::Handle<platform::Sprite> expandableBackground;
  platform::Handle<platform::Button> selectButton;
  platform::Handle<platform::GameObject> textContainer;
  platform::Handle<platform::GameObject> maskContainer;
  platform::Vector2 auxSize{COLLAPSED_SIZE, 0.8f};
  bool isExpanded = false;
  platform::Handle<platform::GameObject> parentRT;

  int Type() const { return type; }
  void Init(platform::GameObject* parentRect);
  void OnItemSelected();
  void SetExpanded(bool expanded);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetWidth(float width);
  platform::Connection click_;
};

class StatsDisplayScript : public Singleton<StatsDisplayScript>, public ISavableGlobal {
 public:
  enum class DPSStatsType {
    None = 0, TapAttack = 1, ClanShip = 2, HeavenlyStrike = 3, HeroDamage = 4, Pet = 5,
    ShadowClone = 6, CurrentDPS = 7, PrestigeRelics = 8, Dagger = 9, GoldGun = 10,
    PrestigeSeasonalRelics = 11,
  };
  static constexpr float CURRENT_DPS_REFRESH_RATE = 0.3f;
  // The measured damage of the newest period and of the two before it weigh 1, 0.66 and 0.33.
  static constexpr double kWeight1 = 0.66, kWeight2 = 0.33;

  // ---- scene objects ----
  platform::Handle<RichTextLabel> tapDamageText, currentDPSText, helperDPSText, manaText;
  platform::Handle<platform::Sprite> manaBarBGSprite, manaBarWhiteSprite, manaBarSprite,
      manaBarDelaySprite;
  platform::Handle<platform::GameObject> prestigeRelicsGroup, prestigeRelicsPS;
  platform::Handle<RichTextLabel> prestigeRelicsAmountText;
  platform::Handle<platform::GameObject> prestigeSeasonalRelicsGroup, prestigeSeasonalRelicsPS;
  platform::Handle<RichTextLabel> prestigeSeasonalRelicsAmountText;
  platform::Handle<platform::GameObject> dpsItemsContainer;
  std::vector<platform::Handle<DPSStatsItem>> dpsStatsItems;
  float dpsAnimationMoveTime = 0.4f;
  // The special items: clan ship, shadow clone, pet, heavenly strike, dagger, gold gun.
  std::array<platform::Handle<platform::GameObject>, 6> specialItems;
  std::array<platform::Handle<RichTextLabel>, 6> specialDamageTexts;
  // The pet's and the clan ship's charge fillers beside their numbers, with the burst each
  // gives off when its charge is spent.
  platform::Handle<platform::GameObject> petDamageTypeIcon;
  platform::Handle<platform::Sprite> petAttackProgressFiller, clanShipProgressFiller;
  platform::Handle<platform::ParticleSystem> petAttackGuiPS, clanShipGuiPS;
  float petPrevPercentage = 0, clanShipTVPrevPercentage = 0;

  // ---- state ----
  float timer = -1;
  ZVDouble accumulatedNonHelperDmg;
  ZVDouble prevNonHelperDmg1, prevNonHelperDmg2;
  // The lengths of the same three periods, in seconds: the shown figure is damage per second.
  double accumulatedSeconds = 0, prevSeconds1 = 0, prevSeconds2 = 0;
  bool needToRefresh = true;
  float MANA_BAR_TOTAL_LENGTH = 0;
  bool allHelpersUpgradedActive = false;
  std::vector<DPSStatsType> openTabs{DPSStatsType::TapAttack, DPSStatsType::None};

  // ---- services ----
  std::string GetDisplayedTotalDPS() const;
  // The measured damage per second shown now, before the heroes are added.
  static ZVDouble SmoothedDamagePerSecond(const ZVDouble& d0, double t0, const ZVDouble& d1,
                                          double t1, const ZVDouble& d2, double t2);

  // ---- refresh ----
  void RefreshPlayerStats();
  void SetNeedToRefresh() { needToRefresh = true; }
  void DamageDealtToMonsterHandler(const ZVDouble& damage, int damageType);
  static bool IsMeasured(int damageType);
  void ManaChangedHandler(float currentMana, float previousMana);
  void UpdatePrestigeRelicsDisplay();
  void UpdatePrestigeSeasonalRelicsDisplay();
  void LanguageChanged();
  void GameLoadedHandler();
  void BonusUpdatedHandler(BonusType type, const ZVDouble& amount);
  // One frame of the periodic refresh; public so tests can drive it with their own frame time.
  void Tick(float deltaTime);

  // ---- tabs ----
  bool IsTabOpen(DPSStatsType type) const;
  void SetStatsSelected(DPSStatsType newSelection);
  void CollapseStats(DPSStatsType collapseSelection);
  static bool IsSpecialDamage(DPSStatsType type);
  bool IsCurrentSelectionSpecialDamage() const;
  void CloseSpecialDamageStats();
  void UpdateSpecialDamageType();
  void InitDPSItems();
  // Services of the pet controller and the clan ship.
  void SetPetAttackProgressFiller(float percentage);
  void SetThunderVolleyProgressFiller(float percentage);
  void CompletePetAttackAnimation();
  // The mana strips' arrival: the bar flashes white and back to the mana colour twice.
  void FlashManaBar();
  static void SetPercentageForProgressFiller(float percentage, platform::Sprite* filler,
                                             platform::ParticleSystem* effect,
                                             float& previousPercentage);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowSpecial(int index, DPSStatsType tab, const ZVDouble& damage);
  platform::Routine FlashManaBarHelper();
  std::vector<platform::Connection> connections_;
  bool isFly_ = false;
};

// Builds the strip on `parent` (the HUD's top anchor).
StatsDisplayScript* BuildStatsDisplay(platform::GameObject* parent);
