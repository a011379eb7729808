/*
 * Runs one raid attack as a scene, from the camera move and the player's entrance to the end panel
 * and the clean-up. InitDungeon builds the view, applies the raid's bonuses and creates the card
 * scripts; TrySpawnMonster then brings in a lord, and StartAttack makes it attackable. While it
 * is, Update counts the time down, and taps, splashes and afflictions meet in DamageMonsterPart. A
 * beaten lord leads to the next one or to EndGame, with the remaining time and the tap count
 * carried over. Three flags steer the flow: isMonsterAttackable_ gates clock and damage, ended_
 * marks the attack as over, and closed_ marks the scene as taken down.
 */
#include "raid/ClanDungeonScript.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "battle/drops/HolidayCurrencyQueue.h"
#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanController.h"
#include "clan/ClanLoyaltyController.h"
#include "formulas/RaidDamageBound.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "presentation/audio/AudioController.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidEnemyModel.h"
#include "raid/RaidFightHooks.h"
#include "raid/battle/ClanDungeonBackground.h"
#include "raid/battle/ClanDungeonFog.h"
#include "raid/battle/ClanDungeonHealthBar.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/ClanDungeonStartTimeScript.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidSkillDeck.h"
#include "raid/cards/effects/DebuffSkillScript.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "raid/cards/effects/RaidSkillScripts.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kLog = "raid";
// The delayed and repeating calls are scheduled under these names, and CancelInvoke and IsInvoking
// look a pending call up by the same name. A call scheduled under a different string would survive
// the cancelling in EndGame.
constexpr std::string_view kStartAttack = "StartAttack";
constexpr std::string_view kMoveInMonster = "MoveInMonster";
constexpr std::string_view kDeathEnd = "DeathAnimationEnd";
constexpr std::string_view kEndPanel = "ShowEndPanel";
constexpr std::string_view kSkillLoop = "ProcessSkillLoop";
constexpr std::string_view kStartUpTimer = "StartUpTimer";
constexpr std::string_view kPlayerCheer = "PlayerCheerAnimation";
// The figure's template stands this tall, feet at its origin, before it is scaled.
constexpr float kFigureTemplateHeight = 3.0f;
// The area background's drawing order: under the lord and everything the cards add.
constexpr int kBackgroundOrder = -100;
// The fade screen's: over everything of the fight, under the overlay's own controls.
constexpr int kFadeScreenOrder = -1;
// The fog behind the lord over the background, and the fog in front of the lord.
constexpr int kFogBackOrder = kBackgroundOrder + 2;
constexpr int kFogFrontOrder = 60;
// The overlay's parts under the panels that open over the fight; the count-down over the rest
// of the overlay.
constexpr int kOverlayOrder = 90;
constexpr int kCountDownOrder = 96;
// Shared by the dial and the health bars: BuildHealthBars starts the bars to the right of this
// width, so a larger dial also shortens the bars.
constexpr float kDialDiameter = 1.2f;
constexpr float kCardIconSpacing = 0.82f;

// A raid bonus is registered under its prefix followed by the name of its type, so applying and
// removing the same list meet at the same identifiers. Two entries of one type in one list share a
// single identifier. RemoveEveryBonus relies on the prefix coming first.
std::string Identifier(std::string_view prefix, BonusType type) {
  return std::string(prefix) + std::string(EnumName(type));
}

bool InArmyOrElite(const RaidData* data) { return data && data->IsArmyOrElitePhase(); }

// The global raid's boss is fought on its total alone: no armour bar, no bars on its parts.
bool InBossPhase(const RaidData* data) {
  return data && data->Type == RaidType::Global && data->globalPhase == GlobalRaidPhase::Boss;
}

// The global raid's figure size of each phase; 1 for other fights or an unusable value.
float FigureScale(const RaidData& data) {
  if (data.Type != RaidType::Global) return 1.0f;
  float scale = 1.0f;
  switch (data.globalPhase) {
    case GlobalRaidPhase::Army: scale = ServerVarsModel::globalRaidGorakScalePhase1; break;
    case GlobalRaidPhase::Elite: scale = ServerVarsModel::globalRaidGorakScalePhase2; break;
    case GlobalRaidPhase::Boss: scale = ServerVarsModel::globalRaidGorakScalePhase3; break;
    default: break;
  }
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

// The tap sound's pitch has its own numbers, so sounds never shift the fight's seeded rolls.
std::mt19937& SoundRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// Turns the server's transition time into a factor for the built-in durations of entrances and
// deaths. A server time of half kTotalTransitionTime gives 0.5, so those steps take half as long.
// A value that is not finite or not positive gives 1 and leaves the timing as it is.
float GlobalTransitionScale() {
  const float t = ServerVarsModel::globalRaidTransitionTime;
  return std::isfinite(t) && t > 0 ? t / ClanDungeonScript::kTotalTransitionTime : 1.0f;
}

}  // namespace

// ---- the model ----

namespace {

// The modes start their fights in this scene.
const bool kStarterFilled = [] {
  // This runs while the program's static objects are set up, so the starter is in place without an
  // explicit call. The constant exists to give the lambda an initialiser to run in.
  RaidFight::Starter() = [](const RaidData& raid, const RaidDeckCards& deck, int floorId) -> RaidFight* {
    return ClanDungeonModel::CreateClanDungeon(raid, deck, floorId);
  };
  return true;
}();

}  // namespace

// Null has two meanings here: there is no current fight, or the current fight is of another kind
// than this scene.
ClanDungeonScript* ClanDungeonModel::currentDungeon() {
  return dynamic_cast<ClanDungeonScript*>(RaidFight::Current());
}

// Returned by reference so that the program can put its own query in place. The default of 1 keeps
// a fight playable when nobody has set one.
std::function<double()>& ClanDungeonModel::PlayerBaseDamageQuery() {
  static std::function<double()> query = [] { return 1.0; };
  return query;
}

// A solo raid takes its factor from the server variables; other raids take it from the clan's
// loyalty level, and 1 stands in when there is no loyalty controller. InitDungeon asks once, so a
// level gained during the fight does not change the running attack.
std::function<double(RaidType)>& ClanDungeonModel::LoyaltyDamageQuery() {
  static std::function<double(RaidType)> query = [](RaidType type) {
    if (type == RaidType::Solo) return static_cast<double>(ServerVarsModel::soloRaidAttackDamageBonus);
    const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
    return loyalty ? static_cast<double>(loyalty->GetRaidDamageBonus(loyalty->LoyaltyLevel())) : 1.0;
  };
  return query;
}

// Empty until something sets it. EndGame turns to it only when the scene has no ShowEndPanel of
// its own.
std::function<void(ClanDungeonScript&)>& ClanDungeonModel::EndPanelFactory() {
  static std::function<void(ClanDungeonScript&)> factory;
  return factory;
}


// One fight runs at a time: a live scene is taken down before the new one is announced, and the
// announcement goes out before the new scene exists. Listeners to the existence change must
// therefore not expect to find the new fight through currentDungeon yet.
ClanDungeonScript* ClanDungeonModel::CreateClanDungeon(const RaidData& raidInfo,
                                                       const RaidDeckCards& deck, int floorId) {
  if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
  if (ClanDungeonScript* live = currentDungeon()) live->DestroyDungeon();
  ClanDungeonExistenceChangedDelegate().Invoke(true, deck, raidInfo.Type);
  auto* scene = platform::GameObject::Create("ClanDungeon")->AddComponent<ClanDungeonScript>();
  // Set before InitDungeon, so that code run during the set-up already finds this fight as the
  // current one, and so that a refused start can clear it again.
  ClanDungeonScript::CurrentFight() = platform::Handle<RaidFight>(scene);
  scene->InitDungeon(std::make_unique<RaidData>(raidInfo), deck, floorId);
  // InitDungeon may close the scene itself, for instance for a clan raid without a clan.
  // CurrentFight is then empty, the comparison fails, and no creation is announced for a fight
  // that never began.
  if (currentDungeon() == scene) RaidFight::CreatedDelegate().Invoke(*scene);
  return scene;
}

// ---- the scene ----

void ClanDungeonScript::ApplyAllBonusesInList(const std::vector<RaidBonusInfo>& list,
                                              std::string_view prefix) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const RaidBonusInfo& b : list) {
    bonuses->ModifyBonus(b.bonusType, ZVDouble(b.bonusAmount), Identifier(prefix, b.bonusType), true);
  }
}

void ClanDungeonScript::RemoveAllBonusesInList(const std::vector<RaidBonusInfo>& list,
                                               std::string_view prefix) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const RaidBonusInfo& b : list) bonuses->RemoveBonus(Identifier(prefix, b.bonusType), true);
}

// The lord belongs to raidData_ and the pointer is only borrowed. It changes when
// SetupNextGorakLord runs, so fetch it again after such a step instead of keeping it.
GorakLordInfo* ClanDungeonScript::GorakLord() const {
  return raidData_ ? raidData_->CurrentGorakLord.get() : nullptr;
}

const RaidAreaInfo* ClanDungeonScript::AreaInfo() const {
  const RaidAreaModel* areas = RaidAreaModel::instance();
  return areas && raidData_ ? areas->GetRaidAreaInfo(raidData_->Area) : nullptr;
}

// The server's duration plus the RaidAttackDuration bonus, read afresh at each call: 30 seconds
// with a bonus of 5 give 35. MaxTaps and the dial's half-way point follow the same value. A sum
// that is not finite counts as no time at all.
float ClanDungeonScript::PlayTime() const {
  float bonus = 0;
  if (const BonusModel* bonuses = BonusModel::instance())
    bonus = static_cast<float>(static_cast<double>(bonuses->GetBonus(BonusType::RaidAttackDuration)));
  const float time = static_cast<float>(ServerVarsModel::RaidAttackDuration) + bonus;
  return std::isfinite(time) ? time : 0.0f;
}

// The taps a player may land in the whole attack, across its lords: 30 seconds at 20 taps a second
// allow 600. The range check comes before the cast because a NaN or a huge value has no defined
// int result. Such values give 0, and then every tap is refused.
int ClanDungeonScript::MaxTaps() const {
  const double taps = static_cast<double>(PlayTime()) * ServerVarsModel::tapsPerSecond;
  return taps > 0 && taps < 1e9 ? static_cast<int>(taps) : 0;
}

// Listeners hear real changes only, as setting the same value again returns early. The flag is
// stored before they are called, so a listener that asks the scene sees the new state. Clock,
// taps, damage and the affliction tick all depend on this flag.
void ClanDungeonScript::SetMonsterAttackable(bool value) {
  if (isMonsterAttackable_ == value) return;
  isMonsterAttackable_ = value;
  IsMonsterAttackableChangedDelegate().Invoke(value);
}

void ClanDungeonScript::InitDungeon(std::unique_ptr<RaidData> raidData, const RaidDeckCards& deck,
                                    int floorId) {
  raidData_ = std::move(raidData);
  deck_ = deck;
  floorId_ = floorId;
  if (!raidData_) {
    platform::LogError(kLog, "Critical Error: First Goraklord spawn is null.");
    CleanUpAndDestroy(false);
    return;
  }
  if (const ClanRaidModel* clanRaid = ClanRaidModel::instance()) raidId_ = clanRaid->RaidID();
  const ClanModel* clans = ClanModel::instance();
  // A clan raid needs a clan. The scene closes before the alert is created, so the cameras, the
  // bonuses and the current fight are already released when the player sees the message.
  if (raidData_->Type == RaidType::Clan && !(clans && clans->myClan)) {
    platform::LogWarning(kLog, "ERROR_RAID_NOT_IN_CLAN");
    CleanUpAndDestroy(false);
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_RAID_NOT_IN_CLAN");
    return;
  }
  transform()->SetPosition(kScenePosition);
  MoveCameras(true);
  // The difference between the layout's orthographic size and the live camera's moves the two
  // sides apart or together. With a layout size of 10 and a camera size of 12 the offset is -2:
  // the player's feet go down by 2, and the lord, which has it subtracted, goes up by 2.
  // BuildPlayer needs the value, so it is computed first.
  if (const platform::Camera* main = platform::Camera::main())
    orthoPosition_ = {0, kLayoutOrthographicSize - main->orthographicSize, 0};
  playerDamage_ = ClanDungeonModel::PlayerBaseDamageQuery()();
  BuildPlayer();
  BuildBackground();
  BuildOverlay();
  // Must follow BuildOverlay: the fade screen hangs under the overlay and copies its size, and
  // without an overlay it is not built.
  BuildFadeScreen();
  BuildFog();
  PlayFog();
  ApplyAllBonusesInList(raidData_->RaidAreaBonuses, ClanRaidModel::areaBonusIdentifier);
  ApplyAllBonusesInList(raidData_->TicketBoostBonuses, ClanRaidModel::raidTicketBonusIdentifier);
  ApplyAllBonusesInList(raidData_->SpecialCardBonuses, ClanRaidModel::specialCardBonusIdentifier);
  // Afflictions tick from one interval after the start; the tick returns at once while nothing
  // can be attacked.
  const float tick = ServerVarsModel::raidDOTTickDelay > 0 ? ServerVarsModel::raidDOTTickDelay : 0.2f;
  InvokeRepeating(kSkillLoop, tick, tick, [this] { ProcessSkillLoop(); });
  // Read after the area, ticket and special card bonuses have been applied, so that a
  // RaidAttackDuration bonus among them lengthens this attack. The value is then counted down over
  // all lords and is not refilled for a later one.
  timeRemaining_ = PlayTime();
  currentTimerTextAsFloat_ = timeRemaining_;
  if (RichTextLabel* text = timerText_.Get()) text->SetText(std::to_string(static_cast<int>(timeRemaining_)));
  // The logger is reached through static calls and would carry over the events of an earlier
  // fight, so it is cleared before this fight's sequence goes in.
  RaidCombatEventLogger::Reset();
  RaidCombatEventLogger::SetRaidEnemySequence(*raidData_->Sequence);
  RaidCombatEventLogger::UpdateSeasonRaidCardBoostData(std::nullopt);
  loyaltyBonus_ = ClanDungeonModel::LoyaltyDamageQuery()(raidData_->Type);
  ApplyAllBonusesInList({RaidBonusInfo(BonusType::LoyaltyRaidDamage, loyaltyBonus_)},
                        ClanRaidModel::raidLoyaltyBonusIdentifier);
  CreateSkillScripts();
  // The icons are made from the skill scripts, and InitEnemy hands the same list to the lord's
  // part buttons, so the scripts have to exist before both.
  CreateCardIcons();
  raidEnemy_ = RaidEnemyScript::CreateForFight(*this);
  // The lord and its part buttons move together, so taps keep landing on what is drawn.
  for (platform::Transform* moved :
       {raidEnemy_->transform(), raidEnemy_->monsterLWF.Get() ? raidEnemy_->monsterLWF.Get()->transform() : nullptr}) {
    if (moved) moved->SetLocalPosition(moved->localPosition() - orthoPosition_);
  }
  // The figure and its part buttons grow together, so taps keep landing on what is drawn.
  if (const float scale = FigureScale(*raidData_); scale != 1.0f) {
    const platform::Vector3 size{scale, scale, 1};
    raidEnemy_->transform()->SetLocalScale(size);
    if (DungeonMonsterLWFSprite* body = raidEnemy_->monsterLWF.Get()) body->transform()->SetLocalScale(size);
  }
  // The rest positions are taken after the camera offset and before the first drop below the
  // screen. PlaceMonsterAtStart and MoveInMonster both work from them. Taken later, they would
  // store the dropped place and the lord would never rise.
  overlayRest_ = raidEnemy_->transform()->localPosition();
  if (const DungeonMonsterLWFSprite* body = raidEnemy_->monsterLWF.Get())
    bodyRest_ = body->transform()->localPosition();
  TrySpawnMonster();
}

// Moves both cameras or neither. If one is missing, camerasMoved_ keeps its value, so
// ShowPanelInFight does not shift panels for a HUD camera that never moved.
void ClanDungeonScript::MoveCameras(bool isStartGame) {
  platform::Camera* main = platform::Camera::main();
  HUD* hud = HUD::instance();
  platform::Camera* hudCamera = hud ? hud->HUDCamera.Get() : nullptr;
  if (!main || !hudCamera) return;
  platform::Vector3 at = main->transform()->position();
  at.y = isStartGame ? kFightCameraY : 0;
  main->transform()->SetPosition(at);
  hudCamera->transform()->SetPosition(isStartGame ? HUDCameraMovedPosition : HUDCameraOrigPosition);
  camerasMoved_ = isStartGame;
}

// Shifts a panel by the distance the HUD camera has travelled, so it shows at the same place on
// the screen as outside a fight. The shift is added to the present position, so call it once per
// panel: a second call would move the panel out of view by the same distance again. The depth is
// left alone.
void ClanDungeonScript::ShowPanelInFight(platform::Transform& panel) const {
  if (!camerasMoved_) return;
  platform::Vector3 at = panel.position();
  at.x += HUDCameraMovedPosition.x - HUDCameraOrigPosition.x;
  at.y += HUDCameraMovedPosition.y - HUDCameraOrigPosition.y;
  panel.SetPosition(at);
}

void ClanDungeonScript::BuildBackground() {
  platform::GameObject* container = platform::GameObject::Create("MonsterBackgroundContainer", gameObject());
  container->transform()->SetLocalPosition({0, 0, 10});
  const std::string path = RaidAreaModel::GetRaidAreaBackgroundPath(raidData_->Area);
  platform::GameObject* made = platform::Templates::Has(path) ? platform::Templates::Instantiate(path, container) : nullptr;
  // The fight goes on without a background. Both background_ and the colour fade then stay empty,
  // so users of these handles have to check them.
  if (!made) {
    platform::LogError(kLog, "Cannot create background prefab for raid");
    return;
  }
  made->transform()->SetLocalScale({1.06f, 1.06f, 1});
  made->transform()->SetLocalPosition({0, 0, 0});
  background_ = platform::Handle<ClanDungeonBackground>(made->GetComponent<ClanDungeonBackground>());
  // The area's overlay colour over its background.
  if (const RaidAreaModel* areas = RaidAreaModel::instance()) {
    platform::GameObject* fade = platform::GameObject::Create("MonsterBackgroundFade", container);
    fade->transform()->SetLocalPosition({0, 0, -1});
    auto* sprite = fade->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    sprite->size = {12, 21};
    sprite->color = areas->GetRaidAreaOverlayColor(raidData_->Area);
    sprite->showName = false;
    sprite->sortingOrder = kBackgroundOrder + 1;
    monsterBackgroundFade_ = platform::Handle<platform::Sprite>(sprite);
  }
}

void ClanDungeonScript::BuildOverlay() {
  HUD* hud = HUD::instance();
  platform::Camera* hudCamera = hud ? hud->HUDCamera.Get() : nullptr;
  // Without the HUD camera there is no overlay, and so no timer, bars, card icons or leave button.
  // The later steps test their handles and the attack still runs.
  if (!hudCamera) return;
  // The overlay is drawn by the HUD camera where it looks during the fight.
  platform::GameObject* overlay = platform::GameObject::Create("Overlay", gameObject());
  overlay->transform()->SetPosition({HUDCameraMovedPosition.x, HUDCameraMovedPosition.y, 0});
  const float width = HudCameraOps::GetCameraWidth(hudCamera);
  const float height = HudCameraOps::GetCameraHeight(hudCamera);
  overlay->AddComponent<platform::RectTransform>()->sizeDelta = {width, height};
  overlay_ = platform::Handle<platform::GameObject>(overlay);
  if (ClanDungeonBackground* background = background_.Get()) background->Init();
  platform::GameObject* hudOverlay = platform::GameObject::Create("HudOverlay", overlay);
  hudOverlay_ = platform::Handle<platform::GameObject>(hudOverlay);

  // Wide enough for "LEAVE" at its fixed size to stay clear of the face's rounded ends.
  const platform::Vector2 size{1.7f, 1.1f};
  // The button's middle is set in from the lower right corner by half its size and a margin. On an
  // overlay 9 wide that is 4.5 - 0.85 - 0.3 = 3.35, which leaves 0.3 free at the right edge.
  platform::GameObject* leave = PanelTemplates::AddButton(
      hudOverlay, "LeaveBattleButton", {width / 2 - size.x / 2 - 0.3f, -height / 2 + size.y / 2 + 0.4f, -1},
      size, {0.72f, 0.2f, 0.16f, 1});
  auto* button = leave->GetComponent<platform::Button>();
  leaveBattleButton_ = platform::Handle<platform::Button>(button);
  leaveConnection_ = button->onClick.Connect([this] { LeaveBattleButtonHandler(); });
  platform::GameObject* textObject = leave->transform()->Find("Text") ? leave->transform()->Find("Text")->gameObject() : nullptr;
  RichTextLabel* text = textObject ? textObject->GetComponent<RichTextLabel>() : nullptr;
  leaveBattleButtonText_ = platform::Handle<RichTextLabel>(text);
  if (text) {
    if (LocalizationModel::currentLanguage == Language::English) {
      text->SetText(kLeaveBattleEnglish);
      text->SetLineSpacing(kLeaveBattleEnglishSpacing);
    } else {
      text->SetText(LocalizationModel::GetLocalizedString("LEAVE_BATTLE"));
      text->SetLineSpacing(kLeaveBattleSpacing);
    }
  }
  const OptionsController* options = OptionsController::instance();
  // Outside practice the button shows only when the server allows a retry and the player has
  // switched it on in the options. In practice it shows regardless of both.
  const bool retry = ServerVarsModel::raidRetryEnabled && options && options->raidRetryEnabled;
  leave->SetActive(retry || raidData_->Type == RaidType::Practice);
  BuildTimer(hudOverlay, width, height);
  BuildHealthBars(hudOverlay, width, height);
  platform::GameObject* cards = platform::GameObject::Create("EquippedCardIcons", hudOverlay);
  const float barLeft = -width / 2 + 0.6f;
  cards->transform()->SetLocalPosition({barLeft, -height / 2 + 0.75f, -1});
  equippedCardIcons_ = platform::Handle<platform::GameObject>(cards);
  // The icons' middles stay clear of the leave button by half an icon.
  const float leaveLeft = width / 2 - size.x - 0.3f;
  // The room between the middles of the first and the last card icon. On an overlay 9 wide the bar
  // begins at -3.9 and the leave button at 2.5; icons 1 wide would leave 2.5 - 0.6 + 3.9 = 5.8. On
  // a very narrow overlay the length is 0 rather than negative, and the icons lie on top of each
  // other.
  cardBarLength_ = std::max(0.0f, leaveLeft - ClanDungeonRaidCardIcon::kSize.x * 0.6f - barLeft);
  // Comes last so that it reaches every control created above. Whatever is added to the overlay
  // later needs its layer set on its own, as BuildFadeScreen does.
  ZVTool::SetLayerRecursively(overlay, ZVConst::LAYER_HUD);
}

// Over the whole view the HUD camera has of the fight, drawn before the fight's controls, so the
// fight itself comes out of the black while its buttons stay readable.
void ClanDungeonScript::BuildFadeScreen() {
  platform::GameObject* overlay = overlay_.Get();
  const auto* rect = overlay ? overlay->GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return;
  platform::GameObject* fade = platform::GameObject::Create("FadeScreen", overlay);
  fade->transform()->SetLocalPosition({0, 0, 0});
  auto* sprite = fade->AddComponent<platform::Sprite>();
  sprite->size = rect->sizeDelta;
  sprite->color = {0, 0, 0, 1};
  sprite->showName = false;
  sprite->sortingOrder = kFadeScreenOrder;
  fade->SetLayer(ZVConst::LAYER_HUD);
  // Stays switched off until FadeInFromBlack needs it, so a fight that fails before its first lord
  // is never hidden behind a black screen.
  fade->SetActive(false);
  fadeScreen_ = platform::Handle<platform::Sprite>(sprite);
}

void ClanDungeonScript::FadeInFromBlack() {
  platform::Sprite* sprite = fadeScreen_.Get();
  if (!sprite) return;
  sprite->gameObject()->SetActive(true);
  sprite->SetColor({0, 0, 0, 1});
  // The callback holds a handle instead of the bare pointer, because the scene can be destroyed
  // while the fade is still running.
  platform::Handle<platform::Sprite> handle(sprite);
  platform::TweenService::Instance()
      .Alpha(sprite->gameObject(), 0, fadetime)
      .ReplaceRunning(false)
      .SetOnComplete([handle] {
        if (platform::Sprite* done = handle.Get()) done->gameObject()->SetActive(false);
      });
}

platform::Sprite* ClanDungeonScript::FadeScreen() const {
  return fadeScreen_.Get();
}

// The dial turns one half disc over a disc drawn half in the time-gone colour (left) and half in
// the time-left colour (right): over the first half of the attack the turning half, in the
// time-left colour, uncovers the left; then, in the time-gone colour, it covers the right. The
// time gone grows from twelve o'clock anticlockwise.
void ClanDungeonScript::BuildTimer(platform::GameObject* parent, float width, float height) {
  const float r = kDialDiameter / 2;
  platform::GameObject* dial = ScreenKit::Child(parent, "TimerDial", {-width / 2 + r + 0.3f, height / 2 - r - 0.3f, -1});
  // The picture is the right half, its straight edge on the turning point; mirrored, the left.
  auto half = [&](const char* name, bool left, const platform::Color& colour, float z) {
    platform::GameObject* go = ScreenKit::Child(dial, name, {0, 0, z});
    platform::Sprite* sprite = ScreenKit::Box(go, "RaidFightCollection", "RaidTimerHalf", {r, kDialDiameter}, colour);
    sprite->anchor = {0, 0.5f};
    sprite->flipX = left;
    sprite->sortingOrder = kOverlayOrder;
    return sprite;
  };
  half("TimeGoneHalf", true, timerBackgroundColor, 0);
  half("TimeLeftHalf", false, timerColor, 0);
  // The turning half starts on the left in the time-left colour, so the dial looks untouched at
  // the start although the fixed left half beneath it already has the time-gone colour. All three
  // halves share one sorting order, and the small step in depth sets this one apart.
  timerSemiCircle_ = platform::Handle<platform::Sprite>(half("TimerSemiCircle", true, timerColor, -0.01f));
  platform::GameObject* ring = ScreenKit::Child(dial, "TimerRing", {0, 0, -0.02f});
  ScreenKit::Box(ring, "RaidFightCollection", "RaidTimerRing", {kDialDiameter * 1.0625f, kDialDiameter * 1.0625f},
                 platform::Color::White())
      ->sortingOrder = kOverlayOrder + 1;
  RichTextLabel* text = ScreenKit::Text(dial, "TimerText", {0, 0, -0.03f}, {kDialDiameter, kDialDiameter * 0.6f},
                                        0.46f, platform::TextAnchor::MiddleCenter);
  text->label()->bold = true;
  text->label()->sortingOrder = kOverlayOrder + 2;
  timerText_ = platform::Handle<RichTextLabel>(text);
}

// Right of the dial, across the rest of the overlay's top.
void ClanDungeonScript::BuildHealthBars(platform::GameObject* parent, float width, float height) {
  // On an overlay 9 wide the bars run from -4.5 + 1.2 + 0.6 = -2.7 to 4.2, which is 6.9 long. An
  // overlay too narrow for any length gets no bars, and the update methods then return early.
  const float left = -width / 2 + kDialDiameter + 0.6f;
  const float right = width / 2 - 0.3f;
  if (right - left <= 0) return;
  healthBars_ = platform::Handle<ClanDungeonHealthBar>(
      ClanDungeonHealthBar::Create(parent, {(left + right) / 2, height / 2 - 0.2f, -1}, right - left, kOverlayOrder));
}

ClanDungeonHealthBar* ClanDungeonScript::HealthBars() const { return healthBars_.Get(); }

namespace {

// A share shown as a bar: 0 for a total that is not positive, within 0..1 otherwise.
float Fraction(double current, double total) {
  if (!(total > 0)) return 0;
  // A hit that takes more than is left gives a negative share, which is drawn as 0, while 50 of
  // 200 gives 0.25. The clamp lets a NaN through, so the finite check after it is still needed.
  const double share = std::clamp(current / total, 0.0, 1.0);
  return std::isfinite(share) ? static_cast<float>(share) : 0.0f;
}

std::string Amount(double value, std::string_view unitKey) {
  return ZVTool::ShowDoubleInShortString(value) + " " + LocalizationModel::GetLocalizedString(unitKey);
}

}  // namespace

// Once a lord: whether its armour shows, its name and its enchant colour.
void ClanDungeonScript::InitHealthBars() {
  ClanDungeonHealthBar* bar = healthBars_.Get();
  const GorakLordInfo* lord = GorakLord();
  if (!bar || !lord) return;
  bar->ToggleArmorBar(lord->IsArmorEnabled && !InBossPhase(raidData_.get()));
  bar->SetName(RaidEnemyModel::GetName(lord->EnemyID));
  bar->SetEnchantedArmorColor(ZVTool::TryParseHtmlString(lord->EnchantedBonusColor()));
  // Fills the bars at once, since otherwise the values of the beaten lord would stay on show until
  // the first hit on the new one.
  UpdateHealthBars();
}

void ClanDungeonScript::UpdateHealthBars() {
  ClanDungeonHealthBar* bar = healthBars_.Get();
  const GorakLordInfo* lord = GorakLord();
  if (!bar || !lord) return;
  bar->SetArmorPercent(Fraction(lord->ArmorCurrentHP, lord->ArmorTotalHP));
  // The enchanted share is drawn over the armour bar, so it is a share of the armour total.
  bar->SetEnchantedArmorPercent(Fraction(lord->EnchantCurrentHP, lord->ArmorTotalHP));
  bar->SetArmorValText(Amount(lord->ArmorCurrentHP, "AP"));
  bar->SetHealthPercent(Fraction(lord->CurrentHP(), lord->TotalHP));
  bar->SetHealthText(Amount(lord->CurrentHP(), "HP"));
}

void ClanDungeonScript::BuildFog() {
  fogBack_ = platform::Handle<ClanDungeonFog>(ClanDungeonFog::Create(gameObject(), "FogBack", {0, -2.5f, 5}, kFogBackOrder));
  fogFront_ = platform::Handle<ClanDungeonFog>(ClanDungeonFog::Create(gameObject(), "FogFront", {0, -5.5f, -5}, kFogFrontOrder));
}

// The colours are drawn at random between the area's limits once per fight, separately for the fog
// behind and in front of the lord. An area without data leaves the fog unplayed.
void ClanDungeonScript::PlayFog() {
  const RaidAreaInfo* area = AreaInfo();
  if (!area) return;
  if (ClanDungeonFog* back = fogBack_.Get()) {
    back->SetColor(ClanDungeonFog::RandomColorBetween(area->FogBackColorMin, area->FogBackColorMax));
    back->Play();
  }
  if (ClanDungeonFog* front = fogFront_.Get()) {
    front->SetColor(ClanDungeonFog::RandomColorBetween(area->FogFrontColorMin, area->FogFrontColorMax));
    front->Play();
  }
}

void ClanDungeonScript::CreateCardIcons() {
  platform::GameObject* bar = equippedCardIcons_.Get();
  if (!bar) return;
  // A long deck draws its icons closer together, so the bar keeps clear of the leave button.
  const std::size_t count = skillScripts_.size();
  // Icons stand at their normal spacing unless the last one would pass the bar's length. Four
  // icons on a bar of 1.8 get 1.8 / 3 = 0.6 instead of 0.82. A single icon has no gap to compute,
  // and testing for it avoids a division by zero.
  const float spacing =
      count > 1 ? std::min(kCardIconSpacing, cardBarLength_ / static_cast<float>(count - 1)) : kCardIconSpacing;
  float x = 0;
  for (RaidSkillScript* script : skillScripts_) {
    ClanDungeonRaidCardIcon* icon = ClanDungeonRaidCardIcon::Create(bar, {x, 0, 0});
    icon->Init(script->RaidSkillInfo);
    script->SetDungeonIcon(icon);
    x += spacing;
  }
}

// A step of the start count-down: every kStartUpStep seconds, a new whole number shows its copy
// of the count-down text, and the last second shows "GO".
void ClanDungeonScript::StartUpTimerStep() {
  // InitAttack sets the remaining time and the first number before it starts this repetition. The
  // step cancels its own repetition once the time is used up, and EndGame cancels it early when
  // the attack ends during the count-down.
  if (startUpTimeLeft_ <= 0) {
    CancelInvoke(kStartUpTimer);
    return;
  }
  startUpTimeLeft_ -= kStartUpStep;
  const int n = static_cast<int>(startUpTimeLeft_);
  // The cast drops the fraction, so 2.9 and 2.1 both give 2 and only the first of them creates a
  // text. Starting the comparison from kStartUpFirstNumber also keeps numbers at or above it off
  // the screen.
  if (n >= startUpLastNumber_) return;
  startUpLastNumber_ = n;
  platform::GameObject* parent = overlay_.Get();
  if (!parent) return;
  ClanDungeonStartTimeScript* text = ClanDungeonStartTimeScript::Create(parent);
  if (RichTextLabel* label = text->numberText.Get()) label->label()->sortingOrder = kCountDownOrder;
  if (startUpTimeLeft_ > 1) {
    text->Init(n);
  } else {
    text->Init("GO");
  }
}

// Runs at the start of each lord and takes the dial up where it stopped. With 30 seconds in all
// and 20 left, the turning half stands at 120 degrees and covers the last 60 in 20 - 15 = 5
// seconds, the same pace as before. With half the time or less remaining, the second half is
// simply continued.
void ClanDungeonScript::StartCircleTimer() {
  StopCircleTimer();
  platform::Sprite* semi = timerSemiCircle_.Get();
  if (!semi) return;
  const float half = PlayTime() * 0.5f;
  if (timeRemaining_ > half) {
    platform::TweenService::Instance()
        .RotateLocal(semi->gameObject(), {0, 0, 180}, timeRemaining_ - half)
        .SetOnComplete([scene = platform::Handle<ClanDungeonScript>(this)] {
          if (ClanDungeonScript* live = scene.Get()) live->TurnCircleSecondHalf(true);
        });
  } else {
    TurnCircleSecondHalf(false);
  }
}

// At half-way the turning half has reached the right side. Swapping its colour and setting it back
// to the left leaves the picture unchanged, as it then lies on a half of the same colour, and from
// there it sweeps over the right. The slight enlargement lets it cover the half below to the rim.
// With false, angle and colour stay as the interrupted turn left them.
void ClanDungeonScript::TurnCircleSecondHalf(bool fromHalfway) {
  platform::Sprite* semi = timerSemiCircle_.Get();
  if (!semi || ended_ || closed_) return;
  if (fromHalfway) {
    semi->color = timerBackgroundColor;
    semi->transform()->SetLocalEulerAngles({0, 0, 0});
    semi->transform()->SetLocalScale({1.01f, 1.01f, 1});
  }
  // The last frame may have taken the time a little below zero, and a tween must not be given a
  // negative duration.
  platform::TweenService::Instance().RotateLocal(semi->gameObject(), {0, 0, 180}, std::max(timeRemaining_, 0.0f));
}

// Only the movement stops: angle and colour stay, because StartCircleTimer continues from them
// when the next lord can be attacked.
void ClanDungeonScript::StopCircleTimer() {
  if (platform::Sprite* semi = timerSemiCircle_.Get()) platform::TweenService::Instance().Cancel(semi->gameObject());
}

// Leaving takes the same way as running out of time, so the damage dealt so far stands and the end
// panel still follows.
void ClanDungeonScript::LeaveBattleButtonHandler() {
  if (ended_ || closed_) return;
  PanelKit::PlayTap();
  EndGame();
}

platform::GameObject* ClanDungeonScript::Overlay() const { return overlay_.Get(); }
platform::GameObject* ClanDungeonScript::HudOverlay() const { return hudOverlay_.Get(); }
platform::Button* ClanDungeonScript::LeaveBattleButton() const { return leaveBattleButton_.Get(); }
RichTextLabel* ClanDungeonScript::LeaveBattleButtonText() const { return leaveBattleButtonText_.Get(); }
ClanDungeonBackground* ClanDungeonScript::Background() const { return background_.Get(); }
platform::Sprite* ClanDungeonScript::MonsterBackgroundFade() const { return monsterBackgroundFade_.Get(); }
RichTextLabel* ClanDungeonScript::TimerText() const { return timerText_.Get(); }
platform::Sprite* ClanDungeonScript::TimerSemiCircle() const { return timerSemiCircle_.Get(); }
ClanDungeonFog* ClanDungeonScript::FogBack() const { return fogBack_.Get(); }
ClanDungeonFog* ClanDungeonScript::FogFront() const { return fogFront_.Get(); }
platform::GameObject* ClanDungeonScript::EquippedCardIcons() const { return equippedCardIcons_.Get(); }

// In deck order, leaving out scripts whose icon was never made or no longer exists. The position
// in this list can therefore differ from the slot in the deck.
std::vector<ClanDungeonRaidCardIcon*> ClanDungeonScript::CardIcons() const {
  std::vector<ClanDungeonRaidCardIcon*> icons;
  for (const RaidSkillScript* script : skillScripts_) {
    if (ClanDungeonRaidCardIcon* icon = script->dungeonIcon.Get()) icons.push_back(icon);
  }
  return icons;
}

// After the raid's bonuses, so the cards read their totals with them.
void ClanDungeonScript::CreateSkillScripts() {
  // The count is static and would otherwise carry over from the previous fight.
  BurstSkillScript::TotalBurstCount = 0;
  RaidCardModel* cards = RaidCardModel::instance();
  for (RaidCardID card : deck_) {
    // Empty slots, cards without a row and cards without a script are left out, so skillScripts_
    // can be shorter than deck_. Look a card up with GetSkillScript and not by its slot.
    if (card == RaidCardID::None || !cards) continue;
    const RaidCardInfo* row = cards->GetRaidCardInfo(card, true);
    if (!row) continue;
    platform::GameObject* object = platform::GameObject::Create(std::string(EnumName(card)), gameObject());
    RaidSkillScript* script = AddRaidSkillScript(*object, card);
    if (!script) {
      platform::GameObject::Destroy(object);
      continue;
    }
    script->Init(*this, *row);
    skillScripts_.push_back(script);
    // Sorted once here: a tap reaches its processors without asking each script what it is.
    if (auto* processor = platform::ComponentAs<IRaidTapEventProcessor>(script)) tapProcessors_.push_back(processor);
    if (auto* support = platform::ComponentAs<SupportSkillScript>(script)) supportScripts_.push_back(support);
  }
}

RaidSkillScript* ClanDungeonScript::GetSkillScript(RaidCardID card) const {
  for (RaidSkillScript* s : skillScripts_) {
    if (s->raidCardID == card) return s;
  }
  return nullptr;
}

int ClanDungeonScript::ExtraCardLevels(RaidCardID card) const {
  const RaidCardModel* cards = RaidCardModel::instance();
  if (!cards) return 0;
  // The deck object is rebuilt with each card in its own slot on every call, because the card
  // model wants a RaidSkillDeck while the scene keeps a plain list. The result adds the season's
  // levels to those granted by the rest of the deck: 2 and 1 give 3.
  RaidSkillDeck deck(static_cast<int>(deck_.size()));
  for (std::size_t i = 0; i < deck_.size(); ++i) deck.EquipRaidCard(deck_[i], static_cast<int>(i));
  return cards->GetExtraCardLevelsFromSeason(Type(), card) + cards->GetExtraCardLevelsFromDeck(Type(), deck, card);
}

// Used for the first lord and for each later one. Having no lord later on is a normal end and
// leads to the end panel. Having none at the very start is an error, and the scene closes without
// a panel, as there is no attack to report.
void ClanDungeonScript::TrySpawnMonster() {
  if (GorakLord()) {
    if (InitEnemy()) {
      InitAttack();
    } else {
      EndGame();
    }
  } else if (!isFirstMonsterThisAttack_) {
    EndGame();
  } else {
    platform::LogError(kLog, "Critical Error: First Goraklord spawn is null.");
    CleanUpAndDestroy(false);
  }
}

// Both checks stand before the first change, so a false result leaves no bonuses behind for this
// lord. The lord's own bonuses and those of its active enchants go in before it can be hit.
bool ClanDungeonScript::InitEnemy() {
  GorakLordInfo* lord = GorakLord();
  if (!lord) {
    platform::LogError(kLog, "Critical Error: gorakLord is null.");
    return false;
  }
  if (!AreaInfo()) {
    platform::LogError(kLog, "Critical Error: areaInfo is null.");
    return false;
  }
  ApplyAllBonusesInList(lord->BonusInfos, ClanRaidModel::enemyBonusIdentifier);
  UpdateEnchantBonuses();
  PlaceMonsterAtStart();
  // Each lord's parts show the afflictions of the deck's cards on it.
  if (raidEnemy_) {
    for (RaidEnemyPartButton* button : raidEnemy_->partButtons) button->InitDebuffList(skillScripts_);
  }
  InitHealthBars();
  if (InBossPhase(raidData_.get()) && raidEnemy_) raidEnemy_->DisableHealthBars();
  return true;
}

void ClanDungeonScript::InitAttack() {
  // Nothing can be attacked until this wait is over, and the attack's clock stands still
  // meanwhile, so an entrance costs the player no time.
  float wait = kLaterLordEntrance;
  if (isFirstMonsterThisAttack_) {
    isFirstMonsterThisAttack_ = false;
    // Kept for the whole attack: later lords change the current index but not the record of where
    // this attack began.
    firstEnemyIndex_ = GorakLordIndex();
    firstEnemyAttackedID_ = GorakLord()->EnemyID;
    wait = kFirstLordEntrance;
    FadeInFromBlack();
    Invoke(kMoveInMonster, kMonsterMoveInDelay, [this] { MoveInMonster(); });
    Invoke(kPlayerCheer, kPlayerCheerDelay, [this] { PlayerCheerAnimation(); });
    startUpTimeLeft_ = kFirstLordEntrance;
    startUpLastNumber_ = kStartUpFirstNumber;
    // The count-down starts at once and covers the same kFirstLordEntrance as the wait for
    // StartAttack below, so it runs out when the lord becomes attackable. Changing only one of the
    // two would let taps begin before or after "GO".
    InvokeRepeating(kStartUpTimer, 0, kStartUpStep, [this] { StartUpTimerStep(); });
  } else {
    if (InArmyOrElite(raidData_.get())) wait = GlobalTransitionScale() * kLaterLordEntrance;
    MoveInMonster();
    PlayerCheerAnimation();
  }
  Invoke(kStartAttack, wait, [this] { StartAttack(); });
}

// The player's figure in his looks: the own clan member record in a clan raid (first brought up
// to what he wears), the account's profile otherwise. Without a record he wears the default looks.
void ClanDungeonScript::BuildPlayer() {
  const bool clanRaid = raidData_->Type == RaidType::Clan;
  std::optional<ClanMember> record;
  if (clanRaid) {
    // Has to come before the record is read, or the figure would show the equipment of the last
    // update.
    if (ClanController* clans = ClanController::instance()) clans->UpdateClanMemberCustomization();
    if (const ClanModel* model = ClanModel::instance(); model && model->player()) record = *model->player();
  } else {
    record = RaidFightHooks::Get().ownProfileRecord();
  }
  if (record) {
    memberPlayer_ = *record;
  } else {
    platform::LogError(kLog, "No player record for the raid fight: the figure wears the default looks");
  }
  if (!platform::Templates::Has(PlayerLWFSprite::kFigureTemplate)) {
    platform::LogWarning(kLog, "The fight has no player figure: its template is missing");
    return;
  }
  platform::GameObject* root = platform::GameObject::Create("Player", gameObject());
  // The feet move by the same camera offset as the lord but in the opposite direction, which keeps
  // the figure at its place near the bottom edge when the view is taller or shorter than the
  // layout.
  root->transform()->SetLocalPosition(kPlayerFeet + orthoPosition_);
  platform::GameObject* made = platform::Templates::Instantiate(PlayerLWFSprite::kFigureTemplate, root);
  PlayerLWFSprite* figure = made ? made->GetComponent<PlayerLWFSprite>() : nullptr;
  if (!figure) {
    platform::GameObject::Destroy(root);
    return;
  }
  // Scales the template to the wanted height: a kPlayerHeight of 1.5 would give 1.5 / 3 = 0.5.
  // Since the template's origin is at its feet, scaling leaves them where they stand.
  const float scale = kPlayerHeight / kFigureTemplateHeight;
  made->transform()->SetLocalPosition({0, 0, 0});
  made->transform()->SetLocalScale({scale, scale, 1});
  player_ = platform::Handle<PlayerLWFSprite>(figure);
  playerStateHandler_ =
      platform::Handle<DungeonPlayerAnimationStateHandler>(DungeonPlayerAnimationStateHandler::AddTo(figure, false));
  ClanController::LoadClanMemberCustomization(record ? &*record : nullptr, figure, playerStateHandler_.Get(),
                                              clanRaid);
  // Over the lord, his parts, slashes and aura keeping their order among themselves.
  for (platform::Drawable* d : root->GetComponentsInChildren<platform::Drawable>(true)) d->sortingOrder += kPlayerOrder;
}

void ClanDungeonScript::PlayerCheerAnimation() {
  if (closed_) return;
  if (DungeonPlayerAnimationStateHandler* states = playerStateHandler_.Get())
    states->DoState(DungeonPlayerAnimationStateHandler::States::Cheering, true);
}

PlayerLWFSprite* ClanDungeonScript::Player() const { return player_.Get(); }
DungeonPlayerAnimationStateHandler* ClanDungeonScript::PlayerStateHandler() const {
  return playerStateHandler_.Get();
}
platform::Transform* ClanDungeonScript::PlayerTransform() const {
  PlayerLWFSprite* figure = player_.Get();
  return figure ? figure->transform() : nullptr;
}
// Without a figure the scene's own position stands in, so callers still get a point within the
// fight.
platform::Vector3 ClanDungeonScript::PlayerPosition() const {
  const PlayerLWFSprite* figure = player_.Get();
  return figure ? figure->transform()->position() : transform()->position();
}

// The lord and its part buttons start below the screen by the rise's height, together, so taps
// land on what is drawn once the lord stands.
void ClanDungeonScript::PlaceMonsterAtStart() {
  if (!raidEnemy_) return;
  platform::TweenService& tweens = platform::TweenService::Instance();
  // The same drop is added to the lord and to its figure, which keeps their distance. A start
  // height of -8 and a rest height of -1 would put both 7 below their rest positions.
  const platform::Vector3 drop{0, monsterStartY - kMonsterRestY, 0};
  // A rise still running from an earlier entrance would go on moving the lord after it has been
  // put below the screen, so it is cancelled before the new position is set.
  tweens.CancelKind(raidEnemy_->gameObject(), platform::TweenKind::MoveLocal, false);
  raidEnemy_->transform()->SetLocalPosition(overlayRest_ + drop);
  if (DungeonMonsterLWFSprite* body = raidEnemy_->monsterLWF.Get()) {
    tweens.CancelKind(body->gameObject(), platform::TweenKind::MoveLocal, false);
    body->transform()->SetLocalPosition(bodyRest_ + drop);
  }
}

void ClanDungeonScript::MoveInMonster() {
  if (!raidEnemy_ || closed_) return;
  // Army and Elite lords of the global raid enter faster, the first one too.
  const float duration = InArmyOrElite(raidData_.get())
                             ? GlobalTransitionScale() * monsterMoveUpDuration
                             : monsterMoveUpDuration;
  platform::TweenService& tweens = platform::TweenService::Instance();
  // The lord with its part buttons and its drawn figure are separate objects. They get the same
  // duration and easing so that they stay together all the way up; a change to one tween belongs
  // in the other as well.
  tweens.MoveLocal(raidEnemy_->gameObject(), overlayRest_, duration)
      .SetEase(platform::Ease::InOutCubic)
      .ReplaceRunning(false);
  if (DungeonMonsterLWFSprite* body = raidEnemy_->monsterLWF.Get())
    tweens.MoveLocal(body->gameObject(), bodyRest_, duration)
        .SetEase(platform::Ease::InOutCubic)
        .ReplaceRunning(false);
}

// Counts the delay before the first lord's rise as moving in, since no tween exists yet during
// that time.
bool ClanDungeonScript::IsMonsterMovingIn() const {
  return raidEnemy_ && (IsInvoking(kMoveInMonster) ||
                        platform::TweenService::Instance().IsTweening(raidEnemy_->gameObject()));
}

// The clock and the dial start in the same call, so the number and the turning half keep the same
// time. The check stops a fight that ended or closed during the entrance from becoming attackable
// again.
void ClanDungeonScript::StartAttack() {
  if (ended_ || closed_) return;
  SetMonsterAttackable(true);
  StartCircleTimer();
}

void ClanDungeonScript::Update() {
  // Between two lords and after the end this return holds the attack's clock, which is why the
  // time of an entrance or a death is not counted.
  if (!isMonsterAttackable_) return;
  inputHandled_ = false;
  UpdateTimer(platform::Time::deltaTime());
}

void ClanDungeonScript::UpdateTimer(float dt) {
  // The text changes when a full second has passed since its last change, not at each whole
  // number, and the value shown is cut down to a whole second.
  if (std::fabs(currentTimerTextAsFloat_ - timeRemaining_) >= 1) {
    if (RichTextLabel* text = timerText_.Get()) {
      text->SetText(std::to_string(static_cast<int>(timeRemaining_)));
      if (timeRemaining_ < kLowTimeThreshold) {
        text->label()->color = {1, 0, 0, 1};
        platform::TweenService& tweens = platform::TweenService::Instance();
        // A pulse still running would fight with the new one over the scale, so it is cancelled
        // before the text jumps to double size.
        tweens.Cancel(text->gameObject());
        text->transform()->SetLocalScale({2, 2, 1});
        tweens.Scale(text->gameObject(), {1, 1, 1}, 1.0f);
      }
    }
    currentTimerTextAsFloat_ = timeRemaining_;
  }
  // Tested before the frame's time is taken off, so the attack ends one frame after the time has
  // run out. In between, the remaining time can be slightly negative.
  if (timeRemaining_ <= 0) {
    EndGame();
    return;
  }
  timeRemaining_ -= dt;
}

// The entry for real taps, and the only place that counts them. A tap on a defeated part, outside
// the attack or past the limit costs nothing, though it still marks the frame's input as handled.
void ClanDungeonScript::OnPlayerTappedMonsterPart(RaidVector2 position, RaidEnemyPart part) {
  inputHandled_ = true;
  GorakLordInfo* lord = GorakLord();
  RaidEnemyPartInfo* info = lord ? lord->FindPart(part) : nullptr;
  if (info && info->State == RaidEnemyPartState::Defeated) return;
  if (!isMonsterAttackable_ || taps_ >= MaxTaps()) return;
  ++taps_;
  // A tap without part data counts as a non-skeleton tap too, so this number can include taps that
  // hit nothing.
  if (!info || info->PartType != RaidEnemyPartType::Skeleton) ++nonSkeletonTaps_;
  // Set before the damage is dealt, because DamageMonsterPart clears it again when this very tap
  // destroys the part.
  lastHitPartInfo_ = info;
  PerformPlayerTappedMonsterPart(position, part, true);
  // The last allowed tap ends the attack even with time remaining. The tap itself may already have
  // ended it, hence the second condition.
  if (taps_ >= MaxTaps() && !ended_) {
    if (timeRemaining_ > kEarlyEndThreshold) {
      platform::LogWarning(kLog, "Potential Issue: Max tap limit reached with more than 1 time remaining!");
    }
    EndGame();
  }
}

// Plays the blow and deals its damage without touching the tap count. With broadcastEvent false
// the cards are not told, so a tap made by a card can hit without setting off the cards again.
void ClanDungeonScript::PerformPlayerTappedMonsterPart(RaidVector2 position, RaidEnemyPart part,
                                                       bool broadcastEvent) {
  if (AudioController* audio = AudioController::instance()) {
    AudioSource* source = audio->PlaySound(SoundEnum::BladeSlice5, AudioGroupEnum::DungeonSoundEffects, kTapSoundVolume);
    // The empty source stands for a sound that was not played, and changing its pitch would alter
    // an object shared with other callers.
    if (source != nullptr && source != audio->emptySource()) {
      // The distribution leaves out its upper end, so the limit is moved to the next larger float
      // to make kTapSoundPitchMax itself possible.
      source->pitch = std::uniform_real_distribution<float>(
          kTapSoundPitchMin, std::nextafter(kTapSoundPitchMax, 2.0f))(SoundRandom());
    }
  }
  if (DungeonPlayerAnimationStateHandler* states = playerStateHandler_.Get())
    states->DoState(DungeonPlayerAnimationStateHandler::States::Attacking, true);
  double d = 0;
  double a = 0;
  if (const BonusModel* bonuses = BonusModel::instance()) {
    d = static_cast<double>(bonuses->GetBonus(BonusType::DirectDamage));
    a = bonuses->IsBonusAdditive(BonusType::DirectDamage) ? 1 : 0;
  }
  // Read again for every tap, so a change during the fight counts from the next tap on. The last
  // value read is also the base damage that DamageBound works with.
  playerDamage_ = ClanDungeonModel::PlayerBaseDamageQuery()();
  const GorakLordInfo* lord = GorakLord();
  const RaidEnemyPartInfo* info = lord ? lord->FindPart(part) : nullptr;
  const double e = info && !InArmyOrElite(raidData_.get())
                       ? RaidSkillScript::GetExtraBaseBonuses(*info, RaidCombatEventType::Tap)
                       : 0.0;
  // An additive bonus is a share on top and needs the 1 added: 0.5 becomes a factor of 1.5. With a
  // player damage of 100 and an extra base of 20 the tap starts at 1.5 * 120 = 180. Without a
  // bonus model the factor is 0, and DamageMonsterPart drops the tap.
  const double base = (d + a) * (e + playerDamage_);
  auto tap = std::make_shared<RaidTapEvent>(base, part, position, taps_);
  if (broadcastEvent) {
    // The cards hear the tap before its own damage; a copy, as a card may end the fight.
    const std::vector<IRaidTapEventProcessor*> processors = tapProcessors_;
    for (IRaidTapEventProcessor* processor : processors) {
      // Tested before each card, since the one before may have beaten the lord or closed the
      // scene. DamageMonsterPart checks again below, so the tap's own damage is then dropped as
      // well.
      if (closed_ || !isMonsterAttackable_) break;
      processor->ProcessEvent(*tap);
    }
  }
  DamageMonsterPart(tap, true);
}

// Taps, afflictions and splashes all deal their damage here. The order matters: the raw hit is
// logged, bonuses are applied, the lord takes the damage, listeners and marks hear of it, and the
// destruction of the part is settled before the finished hit is logged. With logEvent false the
// caller prepares and logs the hit, as SplashAttack does.
void ClanDungeonScript::DamageMonsterPart(const std::shared_ptr<RaidPartDamagedEvent>& event,
                                          bool logEvent) {
  GorakLordInfo* lord = GorakLord();
  if (!event || !lord) return;
  RaidEnemyPartInfo* info = lord->GetPartInfo(event->Part);
  if (!info || !isMonsterAttackable_ || info->State == RaidEnemyPartState::Defeated) return;
  // Skeleton parts are exempt: they can still be hit with no points left, while other parts are
  // finished at 0.
  if (info->PartType != RaidEnemyPartType::Skeleton && info->CurrentHP <= 0) return;
  // Written as a negated comparison so that a NaN is dropped along with zero and negative damage.
  if (!(event->BaseDamage > 0)) return;
  // Has to run before the bonuses, because this entry records the hit without them.
  if (logEvent) {
    lord->UpdatePreDamageEvent(*event);
    RaidCombatEventLogger::LogRaidUnmodifiedDamageEvent(GorakLordIndex(), *event);
  }
  // A global raid's hits skip this step, so the bonuses in the model do not raise them here.
  if (raidData_->Type != RaidType::Global) {
    if (const BonusModel* bonuses = BonusModel::instance())
      event->ApplyBonuses(lord->HitTarget(event->Part), raidData_->Type, *bonuses);
  }
  if (TargetHitMultiplier) event->DamageMultiplier *= TargetHitMultiplier(event->Part);
  lord->DamageMonsterPart(*event);
  // DamageDealt is filled in by the lord in the call before, so the total counts what was really
  // taken and not the base damage.
  totalDamageDealt_ += event->DamageDealt;
  GorakPartDamagedEvent.Invoke(event->Part);
  // The marks hear card hits on any part once they have landed.
  if (event->AsSkillPartDamage())
    lord->ProcessRaidEvent<IRaidSkillPartDamagedEventProcessor>(*event);
  // The state changes once per part: from here on, the check at the top refuses further hits on
  // it, so the destruction event is not sent twice.
  if (info->IsDestructible && info->CurrentHP <= 0) {
    info->SetState(RaidEnemyPartState::Defeated);
    lastHitPartInfo_ = nullptr;
    GorakPartMomentOfDestructionEvent.Invoke(event->Part);
    // The destroyed part may have carried the last active enchant, in which case the enchant
    // bonuses have to go before the next hit.
    UpdateEnchantBonuses();
  }
  UpdateHealthBars();
  const int index = GorakLordIndex();
  const bool beaten = lord->CurrentHP() <= 0;
  if (logEvent) RaidCombatEventLogger::LogRaidCombatEvent(index, event);
  // Stays last: it switches the attack off and clears the lord's debuffs and bonuses, and the
  // killing hit must be shown and logged before that.
  if (beaten) OnGorakLordDefeated();
}

// Hits each reachable part with the full base damage and gathers the hits in one area event. Three
// hits that deal 40, 40 and 20 are logged as a single event of 100. The list of parts is fixed
// before the first hit, and an event that reaches no part is still logged.
void ClanDungeonScript::SplashAttack(const std::shared_ptr<RaidSpatialDamageEvent>& splash) {
  if (!splash || !isMonsterAttackable_) return;
  for (RaidEnemyPart part : GetNearbyAttackableParts(splash->Position, splash->Radius)) {
    auto hit = std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Spatial, splash->BaseDamage, part,
                                                          splash->CardID);
    // Heard before its damage as any card hit, but logged only within its area event.
    if (GorakLordInfo* lord = GorakLord()) lord->UpdatePreDamageEvent(*hit);
    DamageMonsterPart(hit, false);
    splash->TotalDamage += hit->DamageDealt;
    splash->EventList.push_back(hit);
    // A hit may beat the lord; its parts are gone with it.
    if (!isMonsterAttackable_) break;
  }
  RaidCombatEventLogger::LogRaidCombatEvent(GorakLordIndex(), splash);
}

// Measures from the point to the edge of each part's box and not to its middle. For a box 2 by 2
// around the origin and a point at (4, 5) the gaps are 3 and 4, so a radius of 5 just reaches it.
std::vector<RaidEnemyPart> ClanDungeonScript::GetNearbyAttackableParts(RaidVector2 position, float radius) const {
  std::vector<RaidEnemyPart> parts;
  const GorakLordInfo* lord = GorakLord();
  if (!lord || !raidEnemy_) return parts;
  // A radius that is negative or not finite becomes 0, which still reaches a box that contains the
  // point.
  const float r = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
  for (const auto& [key, button] : raidEnemy_->partButtonDict) {
    if (key == RaidEnemyPart::None) continue;
    // A splash hits what covers a part, so the button's part is replaced by the outermost one over
    // it and defeated ones are passed over.
    const RaidEnemyPartInfo* outer = lord->GetOutermostPart(button->part, true);
    if (!outer || outer->State == RaidEnemyPartState::Defeated) continue;
    const RaidPartBounds box = button->GetBounds();
    const float dx = std::max(std::fabs(position.x - box.center.x) - box.size.x / 2, 0.0f);
    const float dy = std::max(std::fabs(position.y - box.center.y) - box.size.y / 2, 0.0f);
    if (dx * dx + dy * dy <= r * r) parts.push_back(outer->Part);
  }
  return parts;
}

RaidEnemyPart ClanDungeonScript::GetPartAtPosition(platform::Vector3 position) const {
  const GorakLordInfo* lord = GorakLord();
  if (!lord || !raidEnemy_) return RaidEnemyPart::None;
  const RaidEnemyPartButton* nearest = nullptr;
  for (const RaidEnemyPartButton* button : raidEnemy_->partButtons) {
    if (button->part == RaidEnemyPart::None) continue;
    const RaidPartBounds box = button->GetBounds();
    // The box's own depth is put into the tested point, so only the horizontal and vertical place
    // decides. Where boxes overlap, the one with the smallest depth value wins.
    if (!box.Contains({position.x, position.y, box.center.z})) continue;
    if (!nearest || box.center.z < nearest->GetBounds().center.z) nearest = button;
  }
  if (!nearest) return RaidEnemyPart::None;
  const RaidEnemyPartInfo* outer = lord->GetOutermostPart(nearest->part, true);
  return outer ? outer->Part : nearest->part;
}

RaidEnemyPartButton* ClanDungeonScript::GetRaidEnemyButtonFromPart(RaidEnemyPart part) const {
  const GorakLordInfo* lord = GorakLord();
  // The buttons are kept under the innermost parts, so an armour part is first traced to the part
  // beneath it. This is the opposite way from GetPartAtPosition, which answers with the outermost
  // part. A part without a button is logged and gives null.
  const RaidEnemyPartInfo* inner = lord ? lord->GetInnermostPart(part) : nullptr;
  RaidEnemyPartButton* button = raidEnemy_ ? raidEnemy_->Button(inner ? inner->Part : part) : nullptr;
  if (!button) platform::LogError(kLog, std::string(EnumName(part)) + " does not exist in the raidEnemyButtons dictionary!");
  return button;
}

void ClanDungeonScript::ProcessSkillLoop() {
  if (!isMonsterAttackable_) return;
  GorakLordInfo* lord = GorakLord();
  // The same value as the interval of the repeating call, with the same fallback. The damage below
  // is the damage per second times this step, so the two must stay equal or afflictions would run
  // too strong or too weak.
  const float tick = ServerVarsModel::raidDOTTickDelay > 0 ? ServerVarsModel::raidDOTTickDelay : 0.2f;
  if (lord) {
    const std::vector<RaidEnemyPartInfo*> parts = lord->MonsterParts();
    for (RaidEnemyPartInfo* part : parts) {
      // A hit may have beaten the lord: the rest of the tick has nothing to hit.
      if (!isMonsterAttackable_ || GorakLord() != lord) break;
      // Adds a card's afflictions on this part together, so each card lands one hit per tick:
      // three of 50 a second with a step of 0.2 deal 150 * 0.2 = 30. The sums are complete before
      // the first hit, because a hit that beats the lord clears the debuffs this loop reads.
      std::vector<std::pair<RaidCardID, AfflictionData>> sums;
      for (const auto& debuff : part->Debuffs) {
        const AfflictedDebuff* afflicted = debuff ? debuff->AsAfflicted() : nullptr;
        if (!afflicted) continue;
        const RaidCardID card = afflicted->CardID();
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == card; });
        if (it == sums.end()) {
          AfflictionData data;
          if (afflicted->debuffSkillScript) data.DamageColor = afflicted->debuffSkillScript->Color;
          sums.emplace_back(card, data);
          it = std::prev(sums.end());
        }
        it->second.Damage += afflicted->GetDPS();
      }
      for (const auto& [card, data] : sums) {
        if (!(data.Damage > 0)) continue;
        DamageMonsterPart(std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Affliction,
                                                                     data.Damage * tick, part->Part, card),
                          true);
      }
    }
  }
  // Adds each support card's present stacks once per tick in which the lord can be attacked.
  // Divided by processSkillsLoopCount_, a sum gives the average stacks over those ticks.
  for (const SupportSkillScript* support : supportScripts_) supportStackSums_[support->raidCardID] += support->Stacks;
  processSkillsLoopCount_ += 1;
}

// Brings the enchant bonuses in line with the lord's present state, so it can be called after any
// change. A lord without points left loses them even if enchants are still counted as active.
void ClanDungeonScript::UpdateEnchantBonuses() {
  const GorakLordInfo* lord = GorakLord();
  if (!lord) return;
  if (lord->NumActiveEnchants > 0 && lord->CurrentHP() > 0) {
    ApplyAllBonusesInList(lord->EnchantBonusInfos, ClanRaidModel::enemyEnchantBonusIdentifier);
  } else {
    RemoveAllBonusesInList(lord->EnchantBonusInfos, ClanRaidModel::enemyEnchantBonusIdentifier);
  }
}

void ClanDungeonScript::OnGorakLordDefeated() {
  GorakLordInfo* lord = GorakLord();
  // Remembering the beaten lord makes the defeat count once, even if another hit or listener comes
  // back here before the next lord is set up.
  if (!lord || defeatedLord_ == lord) return;
  defeatedLord_ = lord;
  // Switched off before anything else, so the remaining parts of a splash or an affliction tick
  // find nothing to hit while the lord is being cleaned up.
  SetMonsterAttackable(false);
  StopCircleTimer();
  CleanUpGorakLord();
  // An attack that has already ended gets no death delay and so no further lord.
  if (!ended_) {
    const float death = InArmyOrElite(raidData_.get()) ? GlobalTransitionScale() * kDeathAnimation
                                                       : kDeathAnimation;
    Invoke(kDeathEnd, death, [this] { OnDeathAnimationEnd(); });
  }
  GorakLordMomentOfDefeatEvent.Invoke();
}

void ClanDungeonScript::OnDeathAnimationEnd() {
  if (ended_ || closed_) return;
  if (raidData_->CanSpawnGorakLord()) {
    raidData_->SetupNextGorakLord();
    // The next lord may live where the beaten one did; it is a lord of its own.
    defeatedLord_ = nullptr;
    // Listeners learn of the new lord before it is placed and before it can be attacked.
    if (GorakLordInfo* next = GorakLord()) GorakLordChangedDelegate.Invoke(*next);
    TrySpawnMonster();
  } else {
    EndGame();
  }
}

// Runs at a lord's defeat and again when the scene closes, so it has to cope with a lord that is
// already cleared or absent. Only what belongs to the lord goes; the raid's own bonuses stay for
// the next one.
void ClanDungeonScript::CleanUpGorakLord() {
  if (raidEnemy_) {
    for (RaidEnemyPartButton* button : raidEnemy_->partButtons) button->ClearDebuffList();
  }
  if (GorakLordInfo* lord = GorakLord()) {
    lord->ClearDebuffs();
    RemoveAllBonusesInList(lord->BonusInfos, ClanRaidModel::enemyBonusIdentifier);
    RemoveAllBonusesInList(lord->EnchantBonusInfos, ClanRaidModel::enemyEnchantBonusIdentifier);
  }
  // Points into the lord's parts, so it must not stay set once the lord is done.
  lastHitPartInfo_ = nullptr;
}

// Every identifier under the six prefixes goes, also those of lords and cards this scene did not
// list itself, so no raid bonus outlives the fight.
void ClanDungeonScript::RemoveEveryBonus() {
  if (raidData_) {
    RemoveAllBonusesInList(raidData_->SpecialCardBonuses, ClanRaidModel::specialCardBonusIdentifier);
    RemoveAllBonusesInList(raidData_->RaidAreaBonuses, ClanRaidModel::areaBonusIdentifier);
    RemoveAllBonusesInList(raidData_->TicketBoostBonuses, ClanRaidModel::raidTicketBonusIdentifier);
  }
  if (const GorakLordInfo* lord = GorakLord()) {
    RemoveAllBonusesInList(lord->BonusInfos, ClanRaidModel::enemyBonusIdentifier);
    RemoveAllBonusesInList(lord->EnchantBonusInfos, ClanRaidModel::enemyEnchantBonusIdentifier);
  }
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (int t = 0; t < kBonusTypeCount; ++t) {
    const auto type = static_cast<BonusType>(t);
    if (!bonuses->HasBonus(type)) continue;
    for (const std::string& id : bonuses->GetAllBonusIDs(type)) {
      for (std::string_view prefix : ClanRaidModel::allBonusPrefixes) {
        if (id.starts_with(prefix)) {
          bonuses->RemoveBonus(id, true);
          break;
        }
      }
    }
  }
}

// An upper limit on the damage this attack can have done, from its length, tap rate, last base
// damage and cards. It works with the server's duration plus a fixed allowance and not with
// PlayTime, so the RaidAttackDuration bonus does not enter it.
double ClanDungeonScript::DamageBound() const {
  RaidDamageBound::AttackLimits limits;
  limits.seconds = ServerVarsModel::RaidAttackDuration + RaidDamageBound::kDefaultExtraSeconds;
  limits.tapsPerSecond = ServerVarsModel::tapsPerSecond;
  limits.baseDamage = playerDamage_;
  limits.bonusFactor = RaidDamageBound::kDefaultBonusFactor;
  for (const RaidSkillScript* script : skillScripts_) {
    RaidDamageBound::CardTerm term;
    const RaidCardInfo& row = script->RaidSkillInfo;
    term.kind = row.CardCategory == RaidSkillCategory::Burst        ? RaidDamageBound::CardKind::Burst
                : row.CardCategory == RaidSkillCategory::Affliction ? RaidDamageBound::CardKind::Affliction
                                                                    : RaidDamageBound::CardKind::Other;
    term.amount = row.GetBonusAmountA(script->TotalSkillLevel);
    term.maxStacks = row.MaxStacks;
    term.partsReached = RaidDamageBound::BurstPartsReached(EnumName(row.ID));
    // Echo charges can stand in any of the row's last four bonus slots, so all four are added up:
    // 2 in one slot and 1 in another count as 3. The same slots are also passed on in full for the
    // bursts per proc.
    double charges = 0;
    const std::pair<BonusType, double> own[] = {{row.BonusTypeC, row.BonusAmountC}, {row.BonusTypeD, row.BonusAmountD},
                                                {row.BonusTypeE, row.BonusAmountE}, {row.BonusTypeF, row.BonusAmountF}};
    std::vector<RaidDamageBound::RowBonus> bonuses;
    for (const auto& [type, amount] : own) {
      if (type == BonusType::AstralEchoMaxCharges) charges += amount;
      bonuses.push_back({EnumName(type), amount});
    }
    term.echoEveryTaps = RaidDamageBound::EchoEveryTaps(charges);
    term.burstsPerProc = RaidDamageBound::BurstsPerProc(EnumName(row.ID), bonuses);
    limits.cards.push_back(term);
  }
  return RaidDamageBound::MaxAttackDamage(limits);
}

void ClanDungeonScript::EndGame() {
  if (ended_) return;
  // Set before any listener is called. Time, taps, the leave button and the last lord all lead
  // here, and a callback that comes back during the steps below returns at once.
  ended_ = true;
  if (platform::GameObject* hudOverlay = hudOverlay_.Get()) hudOverlay->SetActive(false);
  // The server refuses an attack past this bound; a fight that passes it has a fault.
  if (totalDamageDealt_ > DamageBound()) {
    platform::LogWarning(kLog, "The attack dealt " + std::to_string(totalDamageDealt_) +
                                   ", more than its taps and cards can: the server will refuse it");
  }
  // What was under way for an entrance or a death ends with the attack.
  CancelInvoke(kStartAttack);
  CancelInvoke(kDeathEnd);
  CancelInvoke(kStartUpTimer);
  StopCircleTimer();
  SetMonsterAttackable(false);
  RemoveEveryBonus();
  // The scene stays alive after the attack so that the panel can read its results;
  // CleanUpAndDestroy takes it down later. The scene's own ShowEndPanel goes before the shared
  // factory.
  Invoke(kEndPanel, kEndPanelDelay, [this] {
    if (ShowEndPanel) {
      ShowEndPanel(*this);
    } else if (ClanDungeonModel::EndPanelFactory()) {
      ClanDungeonModel::EndPanelFactory()(*this);
    } else {
      platform::LogWarning(kLog, "Dungeon end screen not initialized!");
    }
  });
}

// The regular close. The flag comes first, so a listener that closes the fight again does nothing.
// didSubmitAttack only decides whether the event currency is paid, which has to happen while
// raidData_ still exists.
void ClanDungeonScript::CleanUpAndDestroy(bool didSubmitAttack) {
  if (closed_) return;
  closed_ = true;
  SetMonsterAttackable(false);
  CleanUpGorakLord();
  CancelInvoke();
  RemoveEveryBonus();
  if (didSubmitAttack) GrantHolidayCurrency();
  const RaidType type = Type();
  const RaidDeckCards deck = deck_;
  // Cleared before the announcement, so listeners that ask for the current fight no longer find
  // this one. The comparison protects a newer fight that may have taken the place.
  if (CurrentFight().Get() == this) CurrentFight() = {};
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(false, deck, type);
  MoveCameras(false);
  platform::GameObject::Destroy(gameObject());
}

// A submitted clan attack pays its level's currency once (the summary set the flag), a global
// attack the event's amount; the icons fly from the HUD's origin to the event counter.
void ClanDungeonScript::GrantHolidayCurrency() {
  if (!RaidFightHooks::Get().isHolidayEventRunning()) return;
  HolidayCurrencyQueue* queue = HolidayCurrencyQueue::instance();
  if (Type() == RaidType::Clan) {
    ClanRaidModel* clanRaid = ClanRaidModel::instance();
    if (!clanRaid || !clanRaid->ShouldGrantHolidayCurrencyOnCleanup) return;
    // Taken back before the payment, so one submitted attack cannot pay twice.
    clanRaid->ShouldGrantHolidayCurrencyOnCleanup = false;
    const RaidLevelModel* levels = RaidLevelModel::instance();
    const RaidLevelInfo* level = levels ? levels->GetRaidLevelInfo(raidData_->Tier, raidData_->Level, true) : nullptr;
    const int amount = level ? level->HolidayCurrencyPerAttack : 0;
    // The number of icons is limited, not the amount: a small amount flies one icon per unit, and
    // a larger one shares the highest number of icons.
    if (queue && amount > 0) queue->FlyInHUD(amount, {0, 0, 0}, std::min(amount, kMostClanCurrencyIcons));
    RaidFightHooks::Get().invalidateHolidayInfoCache();
  } else if (Type() == RaidType::Global) {
    const GlobalRaidModel* global = GlobalRaidModel::instance();
    const int amount = global ? global->GetHolidayCurrencyAmount() : 0;
    if (queue && amount > 0) queue->FlyInHUD(amount, {0, 0, 0}, std::min(amount, kMostGlobalCurrencyIcons));
  }
}

// The way out when another fight replaces this one. It pays no currency, announces no end and
// leaves the cameras alone; OnDestroy gives them back if no new fight has taken over by then.
void ClanDungeonScript::DestroyDungeon() {
  if (closed_) return;
  closed_ = true;
  SetMonsterAttackable(false);
  CleanUpGorakLord();
  CancelInvoke();
  RemoveEveryBonus();
  if (CurrentFight().Get() == this) CurrentFight() = {};
  platform::GameObject::Destroy(gameObject());
}

void ClanDungeonScript::OnDestroy() {
  if (CurrentFight().Get() == this) CurrentFight() = {};
  // A fight taken down without its close gives the play scene back, unless a new fight took the
  // cameras over.
  if (camerasMoved_ && !ClanDungeonModel::currentDungeon()) MoveCameras(false);
  // Covers a scene destroyed without either way of closing: listeners that still believe a lord
  // can be attacked are told otherwise. After a regular close the flag is already false and
  // nothing is sent.
  if (isMonsterAttackable_) {
    isMonsterAttackable_ = false;
    IsMonsterAttackableChangedDelegate().Invoke(false);
  }
}
