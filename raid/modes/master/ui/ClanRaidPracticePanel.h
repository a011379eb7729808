#pragma once
// The practice raid's set-up: one Gorak lord whose tier, level, health per part, enchantments,
// bonuses, clan damage, loyalty and Mirror Force clanmates the player sets by hand, or copies
// from the clan's raid. The settings are static: they outlive the panel and every practice
// fight while the game runs, and are never saved. A practice fight is never reported.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidData.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/battle/GorakLordInfo.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanAttackPanelHealthBar;
class GorakLordView;
class PanelSlider;
class ZVInputFieldScript;
namespace platform {
class Sprite;
}  // namespace platform

// One entry of the set-up's row of lords: the lord's portrait in a border, shaded while another
// lord is chosen. Made unselected, showing its portrait.
class ClanRaidPracticeGorakLordButton final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> gorakLordSprite, borderSprite, unselectedSprite;
  platform::Handle<platform::Button> button;
  RaidEnemy raidEnemy = RaidEnemy::None;

  // The entry for `enemy` on a button that already stands under `buttonObject`.
  static ClanRaidPracticeGorakLordButton* Create(platform::GameObject* buttonObject, RaidEnemy enemy,
                                                 platform::Vector2 size);
  void SetSelected(bool selected);
  // The portrait named after the lord ("Enemy3").
  void UpdateIcon();
};

class ClanRaidPracticePanel : public PanelScript {
 public:
  // ---- the static settings ----
  static std::unique_ptr<RaidData> raidData;
  static int tier;
  static int level;
  static RaidEnemy raidEnemy;
  static RaidEnemyPart selectedPart;
  static int areaBonusIndex, enemyBonusIndex, enchantBonusIndex;
  static float clanDamageBonus;
  static int LoyaltyLevel;
  static float mirrorForceClanMates;
  static std::vector<RaidBonusInfo> allAreaBonuses, allEnemyBonuses, allEnchantBonuses;
  // How many practice fights were started in this run.
  static int practiceFightsStarted;

  // Starts a fight with a copy of the raid and the active deck; false without a lord to fight.
  static bool StartPracticeRaid();
  // Back to the first settings (tests; a new run starts from them too).
  static void ResetSettings();

  // The rebuild from the settings and the edits on the current lord.
  static void UpdateRaidData();
  static void SetTier(int value);
  static void SetLevel(int value);
  static void StepLevel(int direction);
  static void StepTier(int direction);
  static void SelectEnemy(RaidEnemy enemy);
  static void ApplyClanDamageBonus();
  static void ApplyLoyaltyBonus();
  static void ApplyMirrorForce();
  static void ApplyAreaBonus();
  static void ApplyEnchantBonus();
  static void UpdateEnemyBonus(bool remove);
  static void StepBonus(int& index, const std::vector<RaidBonusInfo>& list, int direction);
  // The slider's value for the selected part's outermost layer with health; -1 for none.
  static float HealthSliderValue();
  // Sets the selected region's health from the slider; returns where the slider belongs then
  // (moved up to the share below which the lord would die), or -1 without a lord.
  static float OnHealthSliderChanged(float value);
  static void ToggleEnchant();
  // Takes another raid as the start; false (with the alert) without a lord.
  static bool SetNewRaidData(const RaidData* data);
  static bool HasArmor();
  static bool HasEnchantedArmor();
  static float MaxClanDamageFraction();
  static int MaxMirrorForceClanMates();
  static bool ActiveDeckHoldsMirrorForce();

  // ---- the panel ----
  platform::Handle<RichTextLabel> tierText, levelText, partText, areaText, enemyText, enchantText,
      clanDamageText, loyaltyText, mirrorForceText;
  // The lord's health and armour as the raid page shows them (the armour with its enchanted share).
  platform::Handle<ClanAttackPanelHealthBar> healthBar, armorBar;
  std::map<std::string, platform::Handle<platform::Button>> buttons;
  // The rows' headers, by name ("TierHeader" ...).
  std::map<std::string, platform::Handle<RichTextLabel>> headers;
  // The lord drawn with its part bars; a tap on one of its regions selects that region.
  platform::Handle<GorakLordView> gorakView;
  // The selected region's health: its lower half the body, its upper half the armour over it
  // (the whole of it the body at a level without armour).
  platform::Handle<PanelSlider> healthSlider;
  std::map<RaidEnemyPart, platform::Handle<platform::Button>> partButtonsDict;
  std::map<RaidEnemy, platform::Handle<platform::Button>> gorakLordButtons;
  std::map<RaidEnemy, platform::Handle<ClanRaidPracticeGorakLordButton>> gorakLordChoices;
  platform::Handle<ZVInputFieldScript> clanDamageField, loyaltyField, mirrorForceField;
  platform::Handle<platform::GameObject> mirrorForceGroup;

  void Start() override;
  void OnDestroy() override;
  void Refresh();
  // The lord's bars and the start button, which needs a lord with hit points left.
  void UpdateGorakLord();
  platform::Button* Button(const std::string& name) const;
  // Moves the highlight on the lord from the part selected before to `part`.
  void OnPartSelected(RaidEnemyPart part);
  // Puts the slider at the selected region's health, without editing it.
  void UpdateHealthSlider();
  void CopyClanRaid();

 private:
  void Connect(const std::string& name, std::function<void()> action);
  void ConnectField(const platform::Handle<ZVInputFieldScript>& field, bool integer,
                    std::function<void(double)> apply);
  void HighlightPart(RaidEnemyPart part, bool on);
  std::vector<platform::Connection> connections_;
  // The view draws the panel's own copy: a rebuild of the raid replaces the lord it came from.
  std::unique_ptr<GorakLordInfo> shownLord_;
};

namespace PanelFactory {
// "Prefabs/ClanRaidPracticePanel".
ClanRaidPracticePanel* CreateRaidPracticePanel();
}  // namespace PanelFactory
