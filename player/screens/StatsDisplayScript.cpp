/*
 * Runs the HUD's strip of expandable stat tabs and the mana bar under it. BuildStatsDisplay
 * creates the objects and fills the display's handles; after that, signals connected in Awake
 * either rewrite a part at once or ask for a refresh that Tick carries out at its next period.
 * Tick also turns measured damage into the smoothed total shown as DPS. The list openTabs is the
 * one record of which tabs are open: a click on a DPSStatsItem goes to the display, which edits
 * the list and then tells the items to expand or collapse. The same list is what gets saved and
 * loaded.
 */
#include "player/screens/StatsDisplayScript.h"

#include "player/screens/StatsDisplayScript.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/InstanceController.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenDamageTypes.h"
#include "player/screens/ScreenKit.h"
#include "ui/HUD.h"
#include "ui/MenuBarHooks.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, StatsDisplayScript);

using platform::GameObject;
using TabType = StatsDisplayScript::DPSStatsType;

namespace {

constexpr const char* kLog = "StatsDisplayScript";
// World units per tab width unit.
constexpr float kTabUnit = 0.74f;
constexpr float kTabGap = 0.06f;
// The position in this array is the shared index of the special tabs: specialItems,
// specialDamageTexts, the icon table in BuildStatsDisplay and the cases of UpdateSpecialDamageType
// all follow this order, so a change here must be made in each of them.
constexpr TabType kSpecialTypes[6] = {TabType::ClanShip, TabType::ShadowClone, TabType::Pet,
                                   TabType::HeavenlyStrike, TabType::Dagger, TabType::GoldGun};

std::string Whole(const ZVDouble& value) {
  return ZVTool::ShowDoubleInShortString(value, false);
}

// A label that was not set or is gone is skipped, so callers write without checking first.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// Without a bonus model the result is 1, which leaves the products it goes into unchanged.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(1);
}

// Places the container's tabs side by side from its left edge, each as wide as its tab is now;
// a tab's origin is its left edge.
void LayoutTabs(GameObject* container) {
  if (container == nullptr) return;
  float x = 0;
  platform::Transform* parent = container->transform();
  for (int i = 0; i < parent->childCount(); ++i) {
    GameObject* child = parent->GetChild(i)->gameObject();
    auto* item = child->GetComponent<DPSStatsItem>();
    // Hidden tabs take no room, so the visible ones close up. A tab of width 1 at x 0 covers 0.74
    // and puts the next one at 0.80.
    if (item == nullptr || !child->activeSelf()) continue;
    const float width = item->auxSize.x * kTabUnit;
    child->transform()->SetLocalPosition({x, 0, child->transform()->localPosition().z});
    x += width + kTabGap;
  }
}

}  // namespace

// ---- DPSStatsItem ---------------------------------------------------------------------------

void DPSStatsItem::Start() {
  if (selectButton) click_ = selectButton->onClick.Connect([this] { OnItemSelected(); });
  isExpanded = false;
}

void DPSStatsItem::OnDestroy() {
  // Drops the click connection, whose callback holds a bare pointer to this item.
  click_ = {};
}

// Takes the width in tab units and brings everything that depends on it into line. A width of 3
// gives a background of 222 pixels and a hit area 2.22 wide, centred at 1.11 because the tab's
// origin is its left edge. The whole row is laid out again on each call, so the neighbours slide
// along while a tab is being animated.
void DPSStatsItem::SetWidth(float width) {
  auxSize.x = width;
  if (platform::Sprite* background = expandableBackground.Get()) {
    background->dimensions = {width * kTabUnit * 100, auxSize.y * 100};
  }
  if (platform::Button* button = selectButton.Get()) {
    button->hitSize = {width * kTabUnit, auxSize.y};
    button->transform()->SetLocalPosition({width * kTabUnit / 2, 0, 0});
  }
  LayoutTabs(parentRT.Get());
}

// Puts the tab straight into the state openTabs gives it, with no animation; InitDPSItems and
// LoadFromSaveDict both use it. The parent is stored first because SetWidth lays out the row
// through it. With no display the tab comes up collapsed.
void DPSStatsItem::Init(GameObject* parentRect) {
  parentRT = parentRect;
  StatsDisplayScript* display = StatsDisplayScript::instance();
  isExpanded = display && display->IsTabOpen(static_cast<TabType>(type));
  if (GameObject* text = textContainer.Get()) text->SetActive(isExpanded);
  if (GameObject* mask = maskContainer.Get()) mask->SetActive(isExpanded);
  SetWidth(isExpanded ? EXPANDED_SIZE : COLLAPSED_SIZE);
}

// Changes nothing on the item itself. The display updates openTabs and then calls SetExpanded on
// its items, this one included, so the list and the widgets change together.
void DPSStatsItem::OnItemSelected() {
  StatsDisplayScript* display = StatsDisplayScript::instance();
  if (display == nullptr) return;
  if (isExpanded) {
    display->CollapseStats(static_cast<TabType>(type));
  } else {
    display->SetStatsSelected(static_cast<TabType>(type));
  }
}

// Animates to the new state. Contents appear at once when opening, so the widening tab uncovers
// them, but when closing they stay until the animation ends.
void DPSStatsItem::SetExpanded(bool expanded) {
  if (expanded) {
    if (GameObject* text = textContainer.Get()) text->SetActive(true);
    if (GameObject* mask = maskContainer.Get()) mask->SetActive(true);
  }
  isExpanded = expanded;
  const float target = expanded ? EXPANDED_SIZE : COLLAPSED_SIZE;
  // Starting from the present width lets a tab that is reversed halfway turn back without a jump.
  const float start = auxSize.x;
  StatsDisplayScript* display = StatsDisplayScript::instance();
  const float duration = display ? display->dpsAnimationMoveTime : 0.4f;
  // The previous animation has to go first, or two of them would set the width by turns.
  platform::TweenService::Instance().Cancel(gameObject());
  platform::TweenRef tween = platform::TweenService::Instance().Value(
      gameObject(), 0, 1, duration, [this, start, target](float v) {
        // Eases in and out: a quarter of the time gives about 0.16 of the way, half the time gives
        // 0.5.
        const float eased = v * v * (3 - 2 * v);
        SetWidth(start + eased * (target - start));
      });
  // Sets the exact end width and reads isExpanded when it runs, so the contents match the state
  // the tab has by then.
  auto finish = [this] {
    SetWidth(isExpanded ? EXPANDED_SIZE : COLLAPSED_SIZE);
    if (GameObject* text = textContainer.Get()) text->SetActive(isExpanded);
    if (GameObject* mask = maskContainer.Get()) mask->SetActive(isExpanded);
  };
  if (tween) {
    tween.SetOnComplete(finish);
  } else {
    finish();  // no tween service (headless without an engine): jump to the end
  }
}

// ---- StatsDisplayScript ---------------------------------------------------------------------

void StatsDisplayScript::Awake() {
  // The callbacks below hold a bare pointer to this display, so each connection is kept in
  // connections_ and dropped by OnDestroy.
  InstanceController::RegisterInstance(this);
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // These signals ask for a refresh instead of doing it, so a burst of changes costs one rewrite
  // of the labels at Tick's next period.
  auto due = [this] { SetNeedToRefresh(); };
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  connections_.push_back(hooks.connectDamageDealtToMonster(
      [this](const ZVDouble& damage, int type) { DamageDealtToMonsterHandler(damage, type); }));
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) {
    UpdatePrestigeRelicsDisplay();
    UpdatePrestigeSeasonalRelicsDisplay();
  }));
  connections_.push_back(hooks.connectCombatStatsChanged(due));
  connections_.push_back(hooks.connectPetDamageChanged(due));
  connections_.push_back(hooks.connectEquipmentBonusRefreshed(
      [this] { Invoke("SetNeedToRefresh", 0.25f, [this] { SetNeedToRefresh(); }); }));
  connections_.push_back(hooks.connectArtifactsChanged([this](bool seasonal) {
    if (seasonal) {
      UpdatePrestigeSeasonalRelicsDisplay();
    } else {
      UpdatePrestigeRelicsDisplay();
    }
  }));
  connections_.push_back(MenuBarHooks::Get().connectAutoUpgradeAllHelpers(
      [this](bool started, bool) { allHelpersUpgradedActive = started; }));
  // The model is looked up this once, so it has to exist before the strip does; the scene factory
  // at the end of the file orders the strip after PlayerModel for that.
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(
        player->mana().ManaChangedDelegate.Connect([this](float current, float previous) {
          ManaChangedHandler(current, previous);
          SetNeedToRefresh();
        }));
    connections_.push_back(player->wallet().RelicChangedDelegate.Connect(
        [this](const ZVDouble&) { UpdatePrestigeRelicsDisplay(); }));
    connections_.push_back(player->wallet().SeasonalRelicChangedDelegate.Connect(
        [this](const ZVDouble&) { UpdatePrestigeSeasonalRelicsDisplay(); }));
    connections_.push_back(player->mana().ManaCapChangedDelegate.Connect([due](float) { due(); }));
    connections_.push_back(
        player->mana().ManaRegenChangedDelegate.Connect([due](float) { due(); }));
    connections_.push_back(player->damage().BoostedTapDamageChangedDelegate.Connect(
        [due](const ZVDouble&) { due(); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble& amount) { BonusUpdatedHandler(type, amount); }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); }));
  }
  // The full length in pixels, from which ManaChangedHandler places the white marker. The handle
  // must be filled by now, which is why BuildStatsDisplay defers Awake.
  if (platform::Sprite* background = manaBarBGSprite.Get()) {
    MANA_BAR_TOTAL_LENGTH = background->dimensions.x;
  }
  needToRefresh = true;
}

void StatsDisplayScript::Start() {
  LanguageChanged();
  InitDPSItems();
  // Covers a strip that starts when the game has already loaded. The handler writes current
  // values, so running it once more shows the same figures.
  if (LoadChain::Reached(LoadStep::GameLoaded)) GameLoadedHandler();
}

void StatsDisplayScript::OnDestroy() {
  connections_.clear();
}

void StatsDisplayScript::Update() {
  Tick(platform::Time::deltaTime());
}

// Gives the text as it stands on the label, so it changes when Tick writes a new total and not
// with each hit. Without a label it is empty.
std::string StatsDisplayScript::GetDisplayedTotalDPS() const {
  RichTextLabel* label = currentDPSText.Get();
  return label ? label->GetText() : std::string();
}

bool StatsDisplayScript::IsMeasured(int damageType) {
  namespace D = ScreenDamageType;
  // Ordinary helper hits stay out because Tick adds the heroes' rate from helperDPS, and counting
  // them here as well would show them twice. The test is a list of exclusions, so a type that is
  // not named here is counted.
  return damageType != D::Test && damageType != D::Helper && damageType != D::HelperCrit &&
         damageType != D::HelperEnhanced && damageType != D::LightningStrike;
}

void StatsDisplayScript::DamageDealtToMonsterHandler(const ZVDouble& damage, int damageType) {
  if (IsMeasured(damageType)) accumulatedNonHelperDmg += damage;
}

// The three periods weigh 1, 0.66 and 0.33 in the damage and in the time alike, so a steady
// damage rate shows as itself whatever the periods' lengths.
ZVDouble StatsDisplayScript::SmoothedDamagePerSecond(const ZVDouble& d0, double t0,
                                                     const ZVDouble& d1, double t1,
                                                     const ZVDouble& d2, double t2) {
  // With 300, 100 and 100 damage over one second each, the sum is 300 + 66 + 33 = 399 over 1.99
  // seconds, about 200. A period with no time and no damage adds to neither side, so it does not
  // pull the rate down.
  const double seconds = t0 + t1 * kWeight1 + t2 * kWeight2;
  // Guards the division. Written as a negation, the test also turns away a time that is not a
  // number.
  if (!(seconds > 0)) return ZVDouble();
  return (d0 + d1 * ZVDouble(kWeight1) + d2 * ZVDouble(kWeight2)) / ZVDouble(seconds);
}

// Collects time on each call and, once the timer has run below zero, closes the period: it works
// out the total, shifts the history, writes the label and restarts the count. Damage arrives
// between calls through DamageDealtToMonsterHandler.
void StatsDisplayScript::Tick(float deltaTime) {
  // This frame's damage was dealt over this frame's time.
  accumulatedSeconds += deltaTime;
  // While all helpers are being upgraded the period stays open. Damage and time both go on adding
  // up, so the first figure afterwards is the true average over the whole pause.
  if (timer < 0 && !allHelpersUpgradedActive) {
    PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
    const ZVDouble measured = accumulatedNonHelperDmg;
    const ZVDouble smoothed = SmoothedDamagePerSecond(measured, accumulatedSeconds,
                                                      prevNonHelperDmg1, prevSeconds1,
                                                      prevNonHelperDmg2, prevSeconds2);
    // The heroes' part is taken as a present rate and not smoothed. The factors below go into this
    // local copy alone.
    ZVDouble heroes = hooks.helperDPS();
    if (hooks.isDoomActive()) {
      heroes *= BonusTotal(BonusType::DoomBonusDamage);
      // Asks for a refresh in each period while the effect runs, so the tap and hero labels keep
      // up with it.
      needToRefresh = true;
    }
    if (hooks.isHelperBoostActive() && BonusTotal(BonusType::InspiredHelperWeaken) > ZVDouble::Zero) {
      heroes *= ZVDouble(hooks.enhancedWeakenMultiplier(ScreenDamageType::Helper));
      needToRefresh = true;
    }
    // The older slot is filled before the newer one is overwritten; the other way round, both
    // would hold the period just closed.
    prevNonHelperDmg2 = prevNonHelperDmg1;
    prevNonHelperDmg1 = measured;
    prevSeconds2 = prevSeconds1;
    prevSeconds1 = accumulatedSeconds;
    Write(currentDPSText, Whole(smoothed + heroes));
    accumulatedNonHelperDmg = ZVDouble();
    accumulatedSeconds = 0;
    timer = CURRENT_DPS_REFRESH_RATE;
    // Runs after the total is written and at most once a period, however often a refresh was asked
    // for.
    if (needToRefresh) RefreshPlayerStats();
  }
  timer -= deltaTime;
}

void StatsDisplayScript::RefreshPlayerStats() {
  // Cleared before the work, so a request raised during the refresh is kept for the next period.
  needToRefresh = false;
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  PlayerModel* player = PlayerModel::instance();
  if (player) {
    // The regeneration is held per second and shown per minute: 0.5 appears as 30.
    const std::string regen =
        ZVTool::Format(LocalizationModel::GetLocalizedString("(REGEN_[XXX]/min)"),
                       ZVTool::ShowDoubleInShortString(player->mana().currentManaRegen * 60.0));
    // Both numbers are rounded down, so 49.9 of 100 reads 49/100 and mana just short of the cap
    // does not read as full.
    Write(manaText,
          std::string(ZVConst::COLORHEX_MANA) +
              std::to_string(static_cast<long long>(std::floor(player->mana().currentMana))) + "/" +
              std::to_string(static_cast<long long>(std::floor(player->mana().currentManaCap))) +
              " " + ZVConst::COLORHEX_GRAY58 + regen);
  }
  ZVDouble tap = player ? player->damage().currentZezadEvudizDamage : ZVDouble();
  ZVDouble heroes = hooks.helperDPS();
  // The two effects multiply: a tap of 100 with a doom factor of 3 and a boost factor of 2 shows
  // 600. The model's own damage value is left as it is.
  if (hooks.isDoomActive()) {
    tap *= BonusTotal(BonusType::DoomBonusDamage);
    heroes *= BonusTotal(BonusType::DoomBonusDamage);
  }
  if (hooks.isHelperBoostActive()) {
    tap *= ZVDouble(hooks.enhancedWeakenMultiplier(ScreenDamageType::Tap));
    heroes *= ZVDouble(hooks.enhancedWeakenMultiplier(ScreenDamageType::Helper));
  }
  Write(tapDamageText, Whole(tap));
  Write(helperDPSText, Whole(heroes));
  UpdateSpecialDamageType();
}

void StatsDisplayScript::ManaChangedHandler(float currentMana, float previousMana) {
  PlayerModel* player = PlayerModel::instance();
  const float cap = player ? player->mana().currentManaCap : 0;
  // A cap of zero, or no player, gives an empty bar instead of a division by zero, and mana above
  // the cap fills the bar without overshooting.
  const float fraction = cap > 0 ? std::clamp(currentMana / cap, 0.0f, 1.0f) : 0.0f;
  const float fill = MANA_BAR_TOTAL_LENGTH * fraction;
  platform::Sprite* bar = manaBarSprite.Get();
  // The bar is anchored at its left edge, so scaling x shortens it from the right.
  if (bar) bar->transform()->SetLocalScale({fraction, 1, 1});
  // Only a drop moves the trailing bar: it waits 0.75 s and then shrinks to the new level in 0.25
  // s, showing for a moment how much was spent.
  if (currentMana < previousMana) {
    if (platform::Sprite* delay = manaBarDelaySprite.Get()) {
      platform::TweenService::Instance()
          .Scale(delay->gameObject(), {fraction, 1, 1}, 0.25f)
          .SetDelay(0.75f);
    }
  }
  if (bar && manaBarWhiteSprite) {
    platform::Vector3 at = bar->transform()->localPosition();
    // Converts pixels to world units and sets the marker slightly inside the end of the fill: a
    // 440 pixel bar at half gives 220 / 100 - 0.05 = 2.15 from the left edge.
    at.x += fill / 100 - 0.05f;
    manaBarWhiteSprite->transform()->SetLocalPosition({at.x, at.y, at.z - 0.02f});
  }
}

void StatsDisplayScript::UpdatePrestigeRelicsDisplay() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  if (GameObject* group = prestigeRelicsGroup.Get()) {
    // This tab and the seasonal one exclude each other: a running season hides this one and shows
    // the other. Outside a season it also needs an earlier prestige.
    group->SetActive(hooks.hasPrestigedBefore() && !GameFacts::Get().isPlayerSeasonActive());
  }
  Write(prestigeRelicsAmountText, ZVTool::ShowDoubleInShortString(hooks.relicsFromPrestige()));
  if (GameObject* ps = prestigeRelicsPS.Get()) ps->SetActive(hooks.artifactAffordable(false));
}

void StatsDisplayScript::UpdatePrestigeSeasonalRelicsDisplay() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  if (GameObject* group = prestigeSeasonalRelicsGroup.Get()) {
    group->SetActive(GameFacts::Get().isPlayerSeasonActive());
  }
  Write(prestigeSeasonalRelicsAmountText,
        ZVTool::ShowDoubleInShortString(hooks.seasonalRelicsFromPrestige()));
  if (GameObject* ps = prestigeSeasonalRelicsPS.Get()) ps->SetActive(hooks.artifactAffordable(true));
}

void StatsDisplayScript::LanguageChanged() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    for (auto& label : specialDamageTexts) {
      if (RichTextLabel* l = label.Get()) localization->SetFont(l);
    }
    for (auto* label : {&tapDamageText, &currentDPSText, &helperDPSText, &manaText,
                        &prestigeRelicsAmountText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
  }
  // The mana line contains a localized format, so the texts are written again once the fonts are
  // set.
  RefreshPlayerStats();
  UpdatePrestigeRelicsDisplay();
  UpdatePrestigeSeasonalRelicsDisplay();
}

void StatsDisplayScript::GameLoadedHandler() {
  if (PlayerModel* player = PlayerModel::instance()) {
    // Passing one more than the cap as the previous mana makes this count as a drop, so the
    // trailing bar also moves to the loaded level.
    ManaChangedHandler(player->mana().currentMana, player->mana().currentManaCap + 1);
  }
  RefreshPlayerStats();
  UpdatePrestigeRelicsDisplay();
  UpdatePrestigeSeasonalRelicsDisplay();
}

// Sends each bonus to the part of the strip that depends on it; other bonuses are ignored here.
// Doom only asks for a refresh, as it changes several labels that Tick rewrites together.
void StatsDisplayScript::BonusUpdatedHandler(BonusType type, const ZVDouble&) {
  switch (type) {
    case BonusType::SeasonalRelicsFromPrestige: UpdatePrestigeSeasonalRelicsDisplay(); break;
    case BonusType::DoomBonusDamage: SetNeedToRefresh(); break;
    case BonusType::PrestigeRelic:
    case BonusType::PrestigeRelicAdditive:
    case BonusType::OnlyPrestigeRelic: UpdatePrestigeRelicsDisplay(); break;
    case BonusType::UltraDaggerDamageCrit: UpdateSpecialDamageType(); break;
    default: break;
  }
}

// ---- tabs -----------------------------------------------------------------------------------

bool StatsDisplayScript::IsTabOpen(DPSStatsType type) const {
  // None marks a free slot in openTabs, so without this test a search for it would report an open
  // tab whenever a slot is free.
  if (type == TabType::None) return false;
  return std::find(openTabs.begin(), openTabs.end(), type) != openTabs.end();
}

// Puts the tab into a slot of openTabs, the last free one if there is any, and then updates the
// widgets. The list does not grow here, so its length is the number of tabs that can be open
// together. With slots for TapAttack and CurrentDPS both taken, choosing HeroDamage replaces
// TapAttack, which stands further left.
void StatsDisplayScript::SetStatsSelected(DPSStatsType newSelection) {
  if (newSelection == TabType::None) return;
  int slot = -1;
  for (int i = static_cast<int>(openTabs.size()) - 1; i >= 0; --i) {
    if (openTabs[i] == TabType::None) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    // No free slot: the open tab whose widget stands leftmost gives way.
    float leftmost = 0;
    for (int i = 0; i < static_cast<int>(openTabs.size()); ++i) {
      for (const auto& handle : dpsStatsItems) {
        DPSStatsItem* item = handle.Get();
        // An open tab without a living widget has no position to compare, so it cannot be the one
        // that gives way.
        if (item == nullptr || item->type != static_cast<int>(openTabs[i])) continue;
        const float x = item->transform()->position().x;
        if (slot < 0 || x < leftmost) {
          slot = i;
          leftmost = x;
        }
      }
    }
  }
  if (slot >= 0) openTabs[slot] = newSelection;
  for (const auto& handle : dpsStatsItems) {
    // Tabs that keep their state get the call too; one at rest is animated from its width to the
    // same width and does not move.
    if (DPSStatsItem* item = handle.Get()) item->SetExpanded(IsTabOpen(static_cast<TabType>(item->type)));
  }
}

void StatsDisplayScript::CollapseStats(DPSStatsType collapseSelection) {
  if (collapseSelection == TabType::None) return;
  for (TabType& tab : openTabs) {
    // The slot is emptied and not removed, so the number of tabs that can be open stays the same.
    if (tab == collapseSelection) tab = TabType::None;
  }
  for (const auto& handle : dpsStatsItems) {
    if (DPSStatsItem* item = handle.Get()) item->SetExpanded(IsTabOpen(static_cast<TabType>(item->type)));
  }
}

bool StatsDisplayScript::IsSpecialDamage(DPSStatsType type) {
  return std::find(std::begin(kSpecialTypes), std::end(kSpecialTypes), type) != std::end(kSpecialTypes);
}

bool StatsDisplayScript::IsCurrentSelectionSpecialDamage() const {
  return std::any_of(openTabs.begin(), openTabs.end(), IsSpecialDamage);
}

// Edits the slots alone. The widgets follow when SetStatsSelected runs afterwards.
void StatsDisplayScript::CloseSpecialDamageStats() {
  for (TabType& tab : openTabs) {
    if (IsSpecialDamage(tab)) tab = TabType::None;
  }
}

void StatsDisplayScript::ShowSpecial(int index, DPSStatsType, const ZVDouble& damage) {
  if (GameObject* item = specialItems[index].Get()) item->SetActive(true);
  const std::string text = Whole(damage);
  Write(specialDamageTexts[index], text);
  // The clan ship's and the pet's fillers sit right of their numbers.
  platform::Sprite* filler = index == 0   ? clanShipProgressFiller.Get()
                             : index == 2 ? petAttackProgressFiller.Get()
                                          : nullptr;
  if (filler && filler->transform()->parent()) {
    platform::Transform* holder = filler->transform()->parent();
    platform::Vector3 at = holder->localPosition();
    holder->SetLocalPosition({static_cast<float>(text.size()) * 0.29f + 1.5f, at.y, at.z});
  }
}

// Shared by the pet and the clan ship. Each caller passes its own previous value by reference, so
// a fall in one charge does not set off a spark on the other.
void StatsDisplayScript::SetPercentageForProgressFiller(float percentage, platform::Sprite* filler,
                                                        platform::ParticleSystem* effect,
                                                        float& previousPercentage) {
  if (filler) filler->fillAmount = std::clamp(percentage, 0.0f, 1.0f);
  // A falling charge was spent: one spark.
  if (percentage < previousPercentage && effect) effect->Emit(1);
  // Stored after the comparison, which needs the old value.
  previousPercentage = percentage;
}

void StatsDisplayScript::SetPetAttackProgressFiller(float percentage) {
  SetPercentageForProgressFiller(percentage, petAttackProgressFiller.Get(), petAttackGuiPS.Get(),
                                 petPrevPercentage);
}

void StatsDisplayScript::SetThunderVolleyProgressFiller(float percentage) {
  SetPercentageForProgressFiller(percentage, clanShipProgressFiller.Get(), clanShipGuiPS.Get(),
                                 clanShipTVPrevPercentage);
}

void StatsDisplayScript::CompletePetAttackAnimation() {
  GameObject* icon = petDamageTypeIcon.Get();
  // An icon that is out of sight gets no animation.
  if (icon == nullptr || !icon->activeInHierarchy()) return;
  platform::Handle<GameObject> handle(icon);
  platform::TweenService::Instance().Scale(icon, {1.15f, 1.15f, 1.15f}, 0.15f).SetOnComplete([handle] {
    // The icon may be destroyed during the 0.15 s of growing, so it is looked up again through the
    // handle before it shrinks back.
    if (GameObject* go = handle.Get()) platform::TweenService::Instance().Scale(go, {1, 1, 1}, 0.25f);
  });
}

// Chooses the one special tab that fits the primary bonus of the slash hook. All special tabs are
// hidden first, so at most one is visible at the end, and the row is laid out again because the
// set of visible tabs may have changed.
void StatsDisplayScript::UpdateSpecialDamageType() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  const std::optional<BonusType> primary = hooks.slashPrimaryBonus();
  for (auto& item : specialItems) {
    if (GameObject* go = item.Get()) go->SetActive(false);
  }
  // Without a primary bonus the slots are left alone, so a special tab that still holds its slot
  // opens again once there is a bonus.
  if (!primary) {
    LayoutTabs(dpsItemsContainer.Get());
    return;
  }
  // Must be read before the slots are cleared. It carries the open state over when the bonus
  // changes, for example from the pet's tab to the dagger's: if the first was open, the second
  // opens in its place.
  const bool wasOpen = IsCurrentSelectionSpecialDamage();
  CloseSpecialDamageStats();
  int index = -1;
  ZVDouble damage;
  switch (*primary) {
    case BonusType::ClanShipDamage:
      // When the condition fails, index stays -1 and no special tab is shown; the pet case works
      // the same way.
      if (hooks.hasClan() || ZVConst::IsInChallengeMode()) {
        index = 0;
        damage = hooks.clanShipAttackDamage();
      }
      break;
    case BonusType::ShadowCloneSkillAmount:
      index = 1;
      damage = hooks.cachedShadowCloneDamage();
      break;
    case BonusType::PetDamage:
      if (hooks.startedGivingPets()) {
        index = 2;
        damage = hooks.petDamage();
      }
      break;
    case BonusType::BurstDamageSkillAmount:
      index = 3;
      // A skill that has not been learned shows zero, but its tab stays visible.
      damage = hooks.burstDamageSkillLevel() < 1 ? ZVDouble() : hooks.heavenlyStrikeDamage();
      break;
    case BonusType::UltraDaggerDamage:
      index = 4;
      damage = hooks.daggerDamage();
      break;
    case BonusType::GoldGunDamage:
      index = 5;
      damage = hooks.goldGunDamage();
      break;
    default: break;
  }
  if (index >= 0) {
    ShowSpecial(index, kSpecialTypes[index], damage);
    // The slot was freed by CloseSpecialDamageStats above, so reopening here does not push out an
    // ordinary tab.
    if (wasOpen) SetStatsSelected(kSpecialTypes[index]);
  }
  LayoutTabs(dpsItemsContainer.Get());
}

void StatsDisplayScript::InitDPSItems() {
  for (const auto& handle : dpsStatsItems) {
    if (DPSStatsItem* item = handle.Get()) item->Init(dpsItemsContainer.Get());
  }
  LayoutTabs(dpsItemsContainer.Get());
}

// ---- save -----------------------------------------------------------------------------------

void StatsDisplayScript::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  std::vector<int> tabs;
  // Free slots are written as well, so the list comes back with the same length.
  for (TabType tab : openTabs) tabs.push_back(static_cast<int>(tab));
  writeToThis.Set("openStats", tabs);
}

// Rebuilds openTabs from the save and applies it to the widgets that exist. If the strip has none
// yet, InitDPSItems does this in Start.
void StatsDisplayScript::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const int old = readFromThis.GetValueOrDefault<int>("currentStatsSelection",
                                                      static_cast<int>(TabType::TapAttack));
  // Used when the save has no openStats: the tab from the single selection, or TapAttack, plus one
  // free slot, which makes two slots.
  std::vector<int> fallback{old, static_cast<int>(TabType::None)};
  std::vector<int> tabs = readFromThis.GetValueOrDefault<std::vector<int>>("openStats", fallback);
  openTabs.clear();
  for (int value : tabs) {
    // The check takes PrestigeSeasonalRelics as the highest value, so a tab type numbered above it
    // would be refused until this bound is moved.
    if (value < 0 || value > static_cast<int>(TabType::PrestigeSeasonalRelics)) {
      platform::LogError(kLog, "openStats holds an unknown tab " + std::to_string(value));
      // Replacing the value keeps the entry, so one bad number does not cost a slot.
      value = 0;
    }
    openTabs.push_back(static_cast<TabType>(value));
  }
  for (const auto& handle : dpsStatsItems) {
    if (DPSStatsItem* item = handle.Get()) item->Init(dpsItemsContainer.Get());
  }
}

// ---- the strip's objects --------------------------------------------------------------------

namespace {

constexpr int kFrameOrder = -20;  // under the menu bar's lists, like the HUD's side columns
// Icons lie over the frames and texts over the icons, so the three orders must keep rising.
constexpr int kIconOrder = -19;
constexpr int kTextOrder = -18;
constexpr float kTabHeight = 0.72f;
// The strip's row of tabs, under the top anchor: below the monster's health bar, where the sky
// is clear on every aspect, since the band under the gold counter holds the stage bar and the
// boss timer. The mana bar hangs under the tabs.
constexpr float kStripY = -7.0f;

RichTextLabel* StripText(GameObject* parent, const char* name, platform::Vector3 at,
                         platform::Vector2 size, float font) {
  RichTextLabel* text =
      ScreenKit::Text(parent, name, at, size, font, platform::TextAnchor::MiddleLeft);
  text->label()->sortingOrder = kTextOrder;
  text->label()->bold = true;
  // The text stays on one line, and the automatic sizing set up by ScreenKit::Text shrinks it when
  // it is too long.
  text->label()->wordWrap = false;
  return text;
}

// Hands a new tab's item and number label back to the builder. Both pointers only refer to
// components; the scene objects hold them.
struct TabParts {
  DPSStatsItem* item;
  RichTextLabel* value;
};

// Builds one collapsed tab and registers it with the display. The caption is both the object's
// name and the key of its localized text. The returned value label is left blank for the caller to
// store, since each tab's number is written through a different handle.
TabParts Tab(StatsDisplayScript* display, GameObject* container, TabType type, const char* icon,
             const char* caption) {
  using namespace ScreenKit;
  GameObject* go = Child(container, caption, {0, 0, 0});
  auto* item = go->AddComponent<DPSStatsItem>();
  item->type = static_cast<int>(type);
  // The height is set here because SetWidth changes only x and reads y for the background and the
  // hit area.
  item->auxSize = {DPSStatsItem::COLLAPSED_SIZE, kTabHeight};
  GameObject* bg = Child(go, "ExpandableBackground", {0, 0, 0});
  // Anchored at the left edge, so the frame grows to the right when the tab opens.
  platform::Sprite* frame =
      Sliced(bg, "HUDCollection", "counterFrame", {kTabUnit, kTabHeight}, {0, 0.5f});
  frame->sortingOrder = kFrameOrder;
  item->expandableBackground = frame;
  // Must stay the second child: BuildStatsDisplay finds the pet's icon as child 1.
  GameObject* iconGo = Child(go, "Icon", {kTabUnit / 2, 0, -0.05f});
  Box(iconGo, "HUDCollection", icon, {0.56f, 0.56f}, platform::Color::White())->sortingOrder =
      kIconOrder;
  GameObject* texts = Child(go, "TextContainer", {0, 0, -0.05f});
  const float textX = kTabUnit + 0.05f;
  // The texts have the room that opening adds to the tab, less a small margin.
  const float textWidth = (DPSStatsItem::EXPANDED_SIZE - DPSStatsItem::COLLAPSED_SIZE) * kTabUnit - 0.15f;
  RichTextLabel* label = StripText(texts, "Caption", {textX + textWidth / 2, 0.17f, 0},
                                   {textWidth, 0.26f}, 0.18f);
  label->SetText(LocalizationModel::GetLocalizedString(caption));
  label->label()->color = {0.75f, 0.78f, 0.85f, 1};
  RichTextLabel* value =
      StripText(texts, "Value", {textX + textWidth / 2, -0.1f, 0}, {textWidth, 0.36f}, 0.3f);
  item->textContainer = texts;
  auto* button = Child(go, "SelectButton", {kTabUnit / 2, 0, -0.1f})->AddComponent<platform::Button>();
  button->hitSize = {kTabUnit, kTabHeight};
  item->selectButton = button;
  // The display reaches its tabs through this list; a tab left out of it would not be opened,
  // collapsed or initialised.
  display->dpsStatsItems.push_back(item);
  return {item, value};
}

}  // namespace

StatsDisplayScript* BuildStatsDisplay(GameObject* parent) {
  using namespace ScreenKit;
  // Holds Awake back until the function returns. Awake reads the mana bar's length from a handle
  // that is filled only near the end of this function.
  platform::DeferAwakeScope defer;
  GameObject* root = Child(parent, "StatsDisplay", {0, kStripY, 0});
  auto* display = root->AddComponent<StatsDisplayScript>();
  // Between the HUD's side columns.
  GameObject* container = Child(root, "DPSItems", {-4.05f, 0, 0});
  display->dpsItemsContainer = container;
  // LayoutTabs walks the container's children in order, so the order of these calls is the order
  // of the tabs from left to right.
  display->tapDamageText = Tab(display, container, TabType::TapAttack, "TabPlayerIcon", "TAP_DAMAGE").value;
  display->currentDPSText = Tab(display, container, TabType::CurrentDPS, "coin", "DPS").value;
  display->helperDPSText = Tab(display, container, TabType::HeroDamage, "TabHelperIcon", "HELPER_DPS").value;
  TabParts relics = Tab(display, container, TabType::PrestigeRelics, "relic", "RELICS");
  display->prestigeRelicsGroup = relics.item->gameObject();
  display->prestigeRelicsAmountText = relics.value;
  TabParts seasonal =
      Tab(display, container, TabType::PrestigeSeasonalRelics, "seasonalRelic", "SEASONAL_RELICS");
  display->prestigeSeasonalRelicsGroup = seasonal.item->gameObject();
  display->prestigeSeasonalRelicsAmountText = seasonal.value;
  const std::pair<const char*, const char*> specials[6] = {
      {"clanButton", "CLAN_SHIP_DPS"},     {"TabPlayerIconDimmed", "SHADOW_CLONE_DPS"},
      {"TabPetIcon", "PET_DPS"},           {"TabArtifactIcon", "HEAVENLY_STRIKE_DPS"},
      {"TabEquipmentIcon", "DAGGER_DPS"},  {"coin", "GOLD_GUN_DPS"}};
  for (int i = 0; i < 6; ++i) {
    TabParts parts = Tab(display, container, kSpecialTypes[i], specials[i].first, specials[i].second);
    display->specialItems[i] = parts.item->gameObject();
    display->specialDamageTexts[i] = parts.value;
    // Stays hidden until UpdateSpecialDamageType picks it.
    parts.item->gameObject()->SetActive(false);
    // Only the clan ship, 0, and the pet, 2, have a charge to show.
    if (i != 0 && i != 2) continue;
    // A round charge filler in the text area, moved right of the number when it is written; its
    // space is half scale, so the place rule's units match the number's characters.
    GameObject* space = Child(parts.item->textContainer.Get(), "FillerSpace",
                              {kTabUnit + 0.05f, -0.1f, -0.02f});
    space->transform()->SetLocalScale({0.5f, 0.5f, 1});
    GameObject* holder = Child(space, "ProgressFiller", {1.5f, 0, 0});
    platform::Sprite* filler = Box(holder, "UICollection", "circle", {0.5f, 0.5f}, {0.1215f, 0.945f, 1, 1});
    filler->type = platform::SpriteType::Filled;
    filler->fillMethod = platform::FillMethod::Radial360;
    filler->fillOrigin = platform::FillOrigin::Top;
    filler->fillAmount = 0;
    filler->sortingOrder = kIconOrder;
    auto* sparks = Child(holder, "Sparks", {0, 0, -0.01f})->AddComponent<platform::ParticleSystem>();
    sparks->sortingOrder = kTextOrder;
    if (i == 0) {
      display->clanShipProgressFiller = filler;
      display->clanShipGuiPS = sparks;
    } else {
      display->petAttackProgressFiller = filler;
      display->petAttackGuiPS = sparks;
      // Child 1 is the Icon object that Tab adds after the background.
      display->petDamageTypeIcon = parts.item->gameObject()->transform()->GetChild(1)->gameObject();
    }
  }
  // Both relic tabs start hidden; the two prestige display updates decide which one appears.
  relics.item->gameObject()->SetActive(false);
  seasonal.item->gameObject()->SetActive(false);

  // The mana bar and line on a dark backing, under the tabs, so both read over any sky.
  constexpr float kBarWidth = 4.4f;
  GameObject* mana = Child(root, "Mana", {0, -0.8f, 0});
  Sliced(Child(mana, "Backing", {0, 0, 0.02f}), "HUDCollection", "counterFrame",
         {kBarWidth + 0.3f, 0.74f}, {0.5f, 0.5f})->sortingOrder = kFrameOrder;
  display->manaText = StripText(mana, "ManaText", {0, -0.17f, -0.1f}, {kBarWidth, 0.3f}, 0.2f);
  display->manaText->label()->alignment = platform::TextAnchor::MiddleCenter;
  auto bar = [&](const char* name, const char* frame, float height, float z, platform::Color tint,
                 int order) {
    // The bars start at the left end, x -2.2 for a width of 4.4, and are anchored there, as the
    // scaling in ManaChangedHandler requires.
    GameObject* go = Child(mana, name, {-kBarWidth / 2, 0.14f, z});
    platform::Sprite* sprite =
        Sliced(go, "UICollection", frame, {kBarWidth, height}, {0, 0.5f});
    sprite->color = tint;
    sprite->sortingOrder = order;
    return sprite;
  };
  display->manaBarBGSprite = bar("ManaBarBG", "progressBarFrame", 0.26f, 0, platform::Color::White(),
                                 kFrameOrder);
  // Shares its size and order with the mana bar and differs in z, 0.02 behind it, so it shows only
  // where it is longer.
  display->manaBarDelaySprite =
      bar("ManaBarDelay", "progressBarFill", 0.2f, -0.02f, {0.55f, 0.55f, 0.7f, 1}, kIconOrder);
  display->manaBarSprite =
      bar("ManaBar", "progressBarFill", 0.2f, -0.04f, {0.1215f, 0.945f, 1, 1}, kIconOrder);
  GameObject* whiteGo = Child(mana, "ManaBarWhite", {-kBarWidth / 2, 0.14f, -0.06f});
  display->manaBarWhiteSprite =
      Box(whiteGo, "UICollection", "white", {0.06f, 0.2f}, platform::Color::White());
  display->manaBarWhiteSprite->sortingOrder = kIconOrder;
  return display;
}

// Sits on the HUD's top anchor and reads the player model; after the player tab, where it has
// always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "PlayerModel", "PlayerTabScript"),
                      StatsDisplayScript, [](platform::Scene&) {
                        HUD* hud = HUD::instance();
                        GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
                        // Without a HUD or its top anchor there is nothing to hang the strip on,
                        // and none is made.
                        if (top == nullptr) return;
                        StatsDisplayScript* display = BuildStatsDisplay(top);
                        // Done last so that it reaches the whole finished tree, whatever layer the
                        // objects took from the anchor.
                        ZVTool::SetLayerRecursively(display->gameObject(), ZVConst::LAYER_HUD);
                      });

void StatsDisplayScript::FlashManaBar() {
  if (isFly_) return;
  // Set before the routine starts, so further calls are dropped until the helper has passed its
  // wait for the next frame.
  isFly_ = true;
  StopOwnRoutinesWithTag("FlashManaBarHelper");
  StartRoutine("FlashManaBarHelper", FlashManaBarHelper());
}

platform::Routine StatsDisplayScript::FlashManaBarHelper() {
  platform::Sprite* bar = manaBarSprite.Get();
  if (bar != nullptr) {
    // Starts from white, so the first fade, step 0, visibly runs to the mana colour. Steps 1 and 3
    // go back to white, steps 2 and 4 to the mana colour, and step 5 ends the chain.
    bar->SetColor(platform::Color::White());
    // Five fades of 0.3 s, each started when the one before ends; the last leaves the mana
    // colour.
    static const platform::Color kMana{0.1215f, 0.945f, 1, 1};
    // The bar may be destroyed between two fades; the handle then gives null and the chain stops.
    platform::Handle<platform::GameObject> target(bar->gameObject());
    // The function has to call itself, but holding itself strongly would form a cycle that is
    // never freed, so it keeps a weak pointer. This local pointer keeps it alive for the first
    // call, and from then on the callback of the running fade does.
    auto fade = std::make_shared<std::function<void(int)>>();
    *fade = [target, weak = std::weak_ptr<std::function<void(int)>>(fade)](int step) {
      platform::GameObject* go = target.Get();
      if (go == nullptr || step >= 5) return;
      // The running fade keeps the chain alive until its last step.
      ZVTool::FadeTo(go, step % 2 == 0 ? kMana : platform::Color::White(), 0.3f, 0, false, {},
                     [next = weak.lock(), step] {
                       if (next) (*next)(step + 1);
                     });
    };
    (*fade)(0);
  }
  co_await platform::NextFrame{};
  isFly_ = false;
}
