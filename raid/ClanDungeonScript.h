#pragma once
// The timed fight of every raid mode: one scene object per attack. It posts the raid's bonuses,
// runs the attack timer while a Gorak lord can be attacked, takes at most one tap per frame up
// to the tap limit, applies hits through the lord's damage rules into the attack log, replaces a
// beaten lord by the next of the sequence, and at the end removes every bonus it posted.
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "clan/ClanMember.h"
#include "foundation/ZVConst.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidCombatEvents.h"
#include "raid/RaidData.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"
#include "raid/fight/RaidFight.h"

class ClanDungeonScript;
class ClanDungeonBackground;
class ClanDungeonFog;
class ClanDungeonHealthBar;
class ClanDungeonRaidCardIcon;
class DungeonPlayerAnimationStateHandler;
class PlayerLWFSprite;
class RaidEnemyPartButton;
class RichTextLabel;
namespace platform {
class Button;
class GameObject;
class Sprite;
class Transform;
}  // namespace platform
class RaidEnemyScript;
class RaidSkillScript;
class SupportSkillScript;
struct RaidAreaInfo;

// Creates the fight scene and tells the rest of the game when one exists.
class ClanDungeonModel {
 public:
  // (exists, deck, raid type): true before a scene is made, false when one closes.
  static platform::Event<bool, const RaidDeckCards&, RaidType>& ClanDungeonExistenceChangedDelegate() {
    return RaidFight::ExistenceChangedDelegate();
  }
  static ClanDungeonScript* currentDungeon();
  static bool DungeonExists() { return currentDungeon() != nullptr; }

  // Starts a fight with its own copy of the raid; a live scene is destroyed first.
  static ClanDungeonScript* CreateClanDungeon(const RaidData& raidInfo, const RaidDeckCards& deck,
                                              int floorId);

  // The player's base tap damage in raids; the raid player's traits fill it.
  static std::function<double()>& PlayerBaseDamageQuery();
  // The loyalty bonus a fight of the type posts as its `LoyaltyRaidDamage` factor.
  static std::function<double(RaidType)>& LoyaltyDamageQuery();
  // Opens the attack summary of an ended fight; the summary panel registers itself here.
  static std::function<void(ClanDungeonScript&)>& EndPanelFactory();
};

class ClanDungeonScript final : public RaidFight {
 public:
  static constexpr float kFirstLordEntrance = 4.5f;
  static constexpr float kLaterLordEntrance = 2.5f;
  static constexpr float kDeathAnimation = 1.4f;
  static constexpr float kTotalTransitionTime = 3.4f;
  static constexpr float kEndPanelDelay = 1.0f;
  static constexpr float kEarlyEndThreshold = 1.0f;
  // The lord's entrance: it rises from below the screen to where the fight places it.
  static constexpr float kMonsterMoveInDelay = 1.0f;
  static constexpr float monsterMoveUpDuration = 2.0f;
  static constexpr float monsterStartY = -17.0f;
  static constexpr float kMonsterRestY = 6.0f;
  // The player's cheer as the first lord rises (later lords: at once).
  static constexpr float kPlayerCheerDelay = 2.0f;
  // The player's figure: in front of the lord, left of the middle and low on the screen (feet
  // at this place), facing the lord; drawn over the lord and under the front fog.
  static constexpr platform::Vector3 kPlayerFeet{-2.7f, -6.9f, -2};
  static constexpr float kPlayerHeight = 4.2f;
  // The player's tap sound: quiet, at a pitch of its own each time.
  static constexpr float kTapSoundVolume = 0.2f;
  static constexpr float kTapSoundPitchMin = 0.8f;
  static constexpr float kTapSoundPitchMax = 1.5f;
  // The black screen the first lord's entrance fades out from.
  static constexpr float fadetime = 1.0f;
  // The fight stands apart from the play field, and both cameras look at it while it lasts, so
  // neither the stage nor the play HUD shows through it.
  static constexpr platform::Vector3 kScenePosition{0, -100, -25};
  static constexpr float kFightCameraY = -100;
  // The HUD camera's depth in the play scene (panels stand nearer than it).
  static constexpr float CAMERA_Z = -100;
  // The main camera's half height the fight's layout was made for.
  static constexpr float kLayoutOrthographicSize = 9.5f;
  static constexpr const char* kLeaveBattleEnglish = "<size=0.4>LEAVE</size>\nBATTLE";
  static constexpr float kLeaveBattleEnglishSpacing = -30;
  static constexpr float kLeaveBattleSpacing = -1;
  // The most holiday currency icons a closed clan or global attack flies in.
  static constexpr int kMostClanCurrencyIcons = 10;
  static constexpr int kMostGlobalCurrencyIcons = 20;

  // The overlay's timer: the text turns red under this many seconds left.
  static constexpr float kLowTimeThreshold = 6.0f;
  // The start count-down's step and the number it counts down from (exclusive).
  static constexpr float kStartUpStep = 0.15f;
  static constexpr int kStartUpFirstNumber = 4;
  // The dial's colour of the time left and, once half has passed, of the time gone.
  platform::Color timerColor{0.98f, 0.78f, 0.22f, 1};
  platform::Color timerBackgroundColor{0.16f, 0.14f, 0.22f, 1};

  platform::Vector3 HUDCameraOrigPosition{0, ZVConst::HUD_Y, CAMERA_Z};
  platform::Vector3 HUDCameraMovedPosition{0, kFightCameraY, CAMERA_Z};

  // The attack summary's place: called once, a second after the attack ended (the registered
  // summary panel when this is not set).
  std::function<void(ClanDungeonScript&)> ShowEndPanel;

  void Update() override;
  void OnDestroy() override;

  void InitDungeon(std::unique_ptr<RaidData> raidData, const RaidDeckCards& deck, int floorId);

  // Points the main camera and the HUD camera at the fight (start) or back at the play scene;
  // nothing without both cameras.
  void MoveCameras(bool isStartGame);
  bool CamerasMoved() const { return camerasMoved_; }
  // Moves a panel opened over the play HUD to where the HUD camera looks during the fight, so the
  // fight's own panels (its summary, its alerts) show; nothing while the cameras are back.
  void ShowPanelInFight(platform::Transform& panel) const override;
  // How far the lord sits off the layout's place on this screen's height (up the screen).
  platform::Vector3 OrthoPosition() const { return orthoPosition_; }
  // The fight's HUD-layer box over the HUD camera's view, and the part hidden when the attack ends.
  platform::GameObject* Overlay() const;
  platform::GameObject* HudOverlay() const;
  // The player's figure and the states it plays ("attacking" on every tap, "cheering" as a lord
  // enters), and where it stands.
  PlayerLWFSprite* Player() const;
  DungeonPlayerAnimationStateHandler* PlayerStateHandler() const;
  platform::Vector3 PlayerPosition() const override;
  platform::Transform* PlayerTransform() const override;
  // The player's record the fight shows and hands to its summary: the own clan member record in
  // a clan raid, the account's profile otherwise.
  const ClanMember& MemberPlayer() const { return memberPlayer_; }
  // The black screen over the fight (under its controls) that the first entrance fades out.
  platform::Sprite* FadeScreen() const;
  platform::Button* LeaveBattleButton() const;
  RichTextLabel* LeaveBattleButtonText() const;
  // The area's background, when its template exists.
  ClanDungeonBackground* Background() const;
  // The area's overlay colour laid over the background.
  platform::Sprite* MonsterBackgroundFade() const;
  // The attack timer's text and the dial's turning half, in the overlay.
  RichTextLabel* TimerText() const;
  platform::Sprite* TimerSemiCircle() const;
  // The fog behind and in front of the lord, stopped until the area gives their colours.
  ClanDungeonFog* FogBack() const;
  ClanDungeonFog* FogFront() const;
  // The card bar: one icon a card script, in deck order.
  platform::GameObject* EquippedCardIcons() const;
  std::vector<ClanDungeonRaidCardIcon*> CardIcons() const;
  // The current lord's bar at the top of the overlay.
  ClanDungeonHealthBar* HealthBars() const;
  // Fills the lord's bar from the current lord: when it spawns and after every part hit.
  void UpdateHealthBars();
  // The leave-battle button's press: ends the attack at once.
  void LeaveBattleButtonHandler();

  // A tap on a part reported by its button; at most one per frame.
  void OnPlayerTappedMonsterPart(RaidVector2 position, RaidEnemyPart part) override;
  void PerformPlayerTappedMonsterPart(RaidVector2 position, RaidEnemyPart part, bool broadcastEvent) override;
  void DamageMonsterPart(const std::shared_ptr<RaidPartDamagedEvent>& event, bool logEvent) override;
  // An area hit: every attackable part within its radius takes its damage; logged as one event.
  void SplashAttack(const std::shared_ptr<RaidSpatialDamageEvent>& splash) override;
  // The outermost standing layer at each button whose box comes within the radius, in the
  // buttons' order (two buttons over one part give it twice).
  std::vector<RaidEnemyPart> GetNearbyAttackableParts(RaidVector2 position, float radius) const override;
  // The outermost standing layer under the point (x and y; each box at its own depth): of the
  // boxes holding it, the one nearest the viewer, the earlier on a tie; None over no box.
  RaidEnemyPart GetPartAtPosition(platform::Vector3 position) const override;
  // The button of the part's position; none (logged) for a part without one.
  RaidEnemyPartButton* GetRaidEnemyButtonFromPart(RaidEnemyPart part) const override;
  // The lord's overlay of part buttons.
  RaidEnemyScript* EnemyDisplay() const override { return raidEnemy_; }
  // Where the fight places the lord's overlay once it has entered (its body stands with it).
  platform::Vector3 MonsterRestPosition() const { return overlayRest_; }
  // Whether the lord is still rising into its place.
  bool IsMonsterMovingIn() const;
  void ProcessSkillLoop();

  // Ends the attack once: later calls do nothing.
  void EndGame();
  void CleanUpAndDestroy(bool didSubmitAttack);
  void DestroyDungeon();

  GorakLordInfo* GorakLord() const override;
  int GorakLordIndex() const override { return raidData_ ? raidData_->GorakLordIndex : 0; }
  const RaidData* Raid() const { return raidData_.get(); }
  RaidType Type() const override { return raidData_ ? raidData_->Type : RaidType::None; }
  const RaidAreaInfo* AreaInfo() const;
  const RaidDeckCards& EquippedDeck() const override { return deck_; }
  float PlayTime() const;
  int MaxTaps() const;
  float TimeRemaining() const override { return timeRemaining_; }
  bool IsMonsterAttackable() const override { return isMonsterAttackable_; }
  // Whether a part was tapped this frame: one touch hits at most one part.
  bool InputHandled() const override { return inputHandled_; }
  bool HasEnded() const { return ended_; }
  int GetTapCount() const { return taps_; }
  int nonSkeletonTaps() const override { return nonSkeletonTaps_; }
  double TotalDamageDealt() const { return totalDamageDealt_; }
  RaidEnemyPartInfo* GetLastHitPartInfo() const override { return lastHitPartInfo_; }
  int FirstEnemyIndex() const { return firstEnemyIndex_; }
  RaidEnemy FirstEnemyAttackedID() const { return firstEnemyAttackedID_; }
  int RaidId() const { return raidId_; }
  int FloorId() const { return floorId_; }
  double playerDamage() const override { return playerDamage_; }
  float ProcessSkillsLoopCount() const { return processSkillsLoopCount_; }
  // The card scripts of the deck in deck order (cards without behaviour have none).
  const std::vector<RaidSkillScript*>& SkillScripts() const override { return skillScripts_; }
  RaidSkillScript* GetSkillScript(RaidCardID card) const;
  // Levels a card gains in this fight from the season and from the deck.
  int ExtraCardLevels(RaidCardID card) const override;
  // The most this attack's taps and cards can deal, as the server bounds a reported attack.
  double DamageBound() const;
  // Summed support-card stacks per card over the skill ticks, for the attack summary.
  const std::map<RaidCardID, int>& SupportStackSums() const { return supportStackSums_; }

  // Posts (removes) each bonus of the list under prefix + the bonus type's name.
  static void ApplyAllBonusesInList(const std::vector<RaidBonusInfo>& list, std::string_view prefix);
  static void RemoveAllBonusesInList(const std::vector<RaidBonusInfo>& list, std::string_view prefix);

 private:
  friend class ClanDungeonModel;

  bool Closed() const override { return closed_; }

  void SetMonsterAttackable(bool value);
  void TrySpawnMonster();
  bool InitEnemy();
  void InitAttack();
  void StartAttack();
  void PlaceMonsterAtStart();
  void BuildPlayer();
  void PlayerCheerAnimation();
  void MoveInMonster();
  void OnGorakLordDefeated();
  void OnDeathAnimationEnd();
  void CleanUpGorakLord();
  void UpdateEnchantBonuses();
  void RemoveEveryBonus();
  void CreateSkillScripts();
  void UpdateTimer(float dt);
  void BuildBackground();
  void BuildOverlay();
  void BuildFadeScreen();
  void FadeInFromBlack();
  void BuildTimer(platform::GameObject* parent, float width, float height);
  void BuildHealthBars(platform::GameObject* parent, float width, float height);
  void InitHealthBars();
  void BuildFog();
  void PlayFog();
  void CreateCardIcons();
  void StartUpTimerStep();
  void StartCircleTimer();
  void StopCircleTimer();
  void TurnCircleSecondHalf(bool fromHalfway);
  void GrantHolidayCurrency();

  std::unique_ptr<RaidData> raidData_;
  RaidDeckCards deck_;
  int floorId_ = -1;
  int raidId_ = 0;
  double playerDamage_ = 0;
  float timeRemaining_ = 0;
  bool isMonsterAttackable_ = false;
  bool isFirstMonsterThisAttack_ = true;
  bool inputHandled_ = false;
  RaidEnemyScript* raidEnemy_ = nullptr;
  bool ended_ = false;
  bool closed_ = false;
  // The lord whose defeat was announced, so a second zero-HP hit does not announce it again.
  const GorakLordInfo* defeatedLord_ = nullptr;
  int firstEnemyIndex_ = -1;
  RaidEnemy firstEnemyAttackedID_ = RaidEnemy::None;
  int taps_ = 0;
  int nonSkeletonTaps_ = 0;
  double totalDamageDealt_ = 0;
  RaidEnemyPartInfo* lastHitPartInfo_ = nullptr;
  float processSkillsLoopCount_ = 0;
  double loyaltyBonus_ = 1;
  std::vector<RaidSkillScript*> skillScripts_;
  std::vector<SupportSkillScript*> supportScripts_;
  // The scripts of `skillScripts_` that hear taps, in the same order.
  std::vector<IRaidTapEventProcessor*> tapProcessors_;
  std::map<RaidCardID, int> supportStackSums_;
  bool camerasMoved_ = false;
  platform::Vector3 orthoPosition_{};
  platform::Vector3 overlayRest_{};
  platform::Vector3 bodyRest_{};
  platform::Handle<platform::GameObject> overlay_;
  platform::Handle<platform::GameObject> hudOverlay_;
  platform::Handle<platform::Button> leaveBattleButton_;
  platform::Handle<RichTextLabel> leaveBattleButtonText_;
  platform::Handle<ClanDungeonBackground> background_;
  platform::Handle<platform::Sprite> monsterBackgroundFade_;
  platform::Handle<platform::Sprite> fadeScreen_;
  platform::Handle<PlayerLWFSprite> player_;
  platform::Handle<DungeonPlayerAnimationStateHandler> playerStateHandler_;
  ClanMember memberPlayer_;
  platform::Connection leaveConnection_;
  platform::Handle<RichTextLabel> timerText_;
  platform::Handle<platform::Sprite> timerSemiCircle_;
  platform::Handle<ClanDungeonFog> fogBack_;
  platform::Handle<ClanDungeonFog> fogFront_;
  platform::Handle<platform::GameObject> equippedCardIcons_;
  platform::Handle<ClanDungeonHealthBar> healthBars_;
  float currentTimerTextAsFloat_ = 0;
  float cardBarLength_ = 0;
  float startUpTimeLeft_ = 0;
  int startUpLastNumber_ = kStartUpFirstNumber;
};
