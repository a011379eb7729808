/*
 * Runs one row of the spell list: its texts, its stack marks, and a buy button that unlocks,
 * upgrades or cancels the skill as the model allows. The builder at the end creates the objects
 * and fills the handles and the id; the refreshes then do nothing until Initialize sets the flag
 * that info() checks. Changes in gold, level, bonuses, language and skill state arrive through
 * delegates and lead to FormatBuyButton, which settles the prompt, the cost, the multi-buy button
 * and the button's face. Both buy handlers deal with a running skill first and then go through
 * TryUpgrade, where the gold is spent.
 */
#include "skills/ui/ActiveSkillListItemScript.h"

#include <algorithm>
#include <map>
#include <vector>

#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "platform/core/AsciiCase.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "skills/SkillArt.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/ActiveSkillPanelScript.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"

namespace {

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// Skips a label the row doesn't have, so the refresh code can write every text without checking
// each handle.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

ActiveSkillModel* Model() {
  return ActiveSkillModel::instance();
}

// Answers 0 when there is no bonus model, so an amount multiplied by this becomes 0 as well.
double BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<double>(bonuses->GetBonus(type)) : 0;
}

constexpr const char* kSpriteCollection = "UICollection";

}  // namespace

static std::string LevelText(int level) {
  return ZVTool::Format(Loc("LEVEL_SHORT"),
                        std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(level) + "</color>");
}

// Null until Initialize has run or while there is no model, and the methods below use that as
// their test for having nothing to show. The info is looked up on each call and no pointer to it
// is kept in the row.
const ActiveSkillInfo* ActiveSkillListItemScript::info() const {
  ActiveSkillModel* model = Model();
  return initialized && model ? &model->GetSkillInfo(id) : nullptr;
}

// The handlers may fire before Initialize; the refreshes they call return early while info() is
// null. Passing true to FormatBuyButton works the cost out again, while false redraws with the
// cost the model already holds, as for a change of status or language.
void ActiveSkillListItemScript::Awake() {
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().GoldChangedDelegate.Connect(
        [this](const ZVDouble&) { ScheduleRefresh(); }));
    connections_.push_back(
        player->levels().LevelUpgradeDelegate.Connect([this](int) { FormatBuyButton(true); }));
  }
  if (ActiveSkillModel* model = Model()) {
    connections_.push_back(model->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID skill, SkillStatus, bool) {
          if (skill == id) FormatBuyButton(false);
        }));
    connections_.push_back(model->skillLevelChangedDelegate.Connect([this](ActiveSkillID skill, int) {
      if (skill != id) return;
      SetStatTexts();
      FormatBuyButton(true);
    }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    // A new upgrade amount changes how many levels the multi-buy covers, so the button offering
    // the old number is taken down before the cost is worked out again.
    connections_.push_back(options->UpgradeAmountChangedDelegate.Connect([this] {
      HideMultiBuyButton();
      FormatBuyButton(true);
    }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          // One bonus update reaches every row, so this filter keeps a row from redrawing for
          // bonuses that don't concern its skill. The texts and stack marks change at once; the
          // button waits for the delayed refresh.
          if (!info() || !IsRefreshBonus(id, type)) return;
          SetStatTexts();
          UpdateStackIcon();
          ScheduleRefresh();
        }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) {
      SetStatTexts();
      FormatBuyButton(false);
    }));
  }
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { FormatBuyButton(true); }));
  // Connects a button to one of the row's methods. A handle that is still empty is passed over and
  // not tried again, so the buttons must be in place before Awake runs.
  auto tap = [this](const platform::Handle<platform::Button>& b, void (ActiveSkillListItemScript::*f)()) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([this, f] { (this->*f)(); }));
    }
  };
  tap(listItemButton, &ActiveSkillListItemScript::OnListItemClick);
  tap(buyButton, &ActiveSkillListItemScript::SingleBuyButtonHandler);
  tap(multiBuyButton, &ActiveSkillListItemScript::MultiBuyButtonHandler);
}

// The handlers hold a plain pointer to this row, so their connections must not outlast it.
void ActiveSkillListItemScript::OnDestroy() {
  connections_.clear();
}

// Gold and bonuses come in bursts (every coin of a kill, every source of a refresh): one refresh
// shortly after the last. The cost is worked out again, as the levels a multi-buy reaches follow
// the gold.
void ActiveSkillListItemScript::ScheduleRefresh() {
  Invoke("FormatBuyButton", 0.1f, [this] { FormatBuyButton(true); });
}

// Tells whether a bonus can change what the row of this skill shows. The shared list is tried
// first and then the skill's own; a skill missing from the map reacts to the shared list alone.
// KnightBonusBoost, for example, refreshes the TapBoost and DualPet rows and leaves the
// HelperBoost row alone. A bonus that newly affects a skill's texts has to be added here, or its
// row will go on showing the old values.
bool ActiveSkillListItemScript::IsRefreshBonus(ActiveSkillID skill, BonusType type) {
  using B = BonusType;
  static const std::vector<B> kEveryRow = {
      B::AllActiveSkillDuration,      B::AllActiveSkillDurationMult,      B::AllActiveSkillAmount,
      B::AllActiveSkillManaReduction, B::AllActiveSkillManaReductionMult, B::AllActiveSkillCap,
      B::AllMultiCastStacks};
  static const std::map<ActiveSkillID, std::vector<B>> kPerSkill = {
      {ActiveSkillID::TapBoost,
       {B::TapBoostSkillDuration, B::TapBoostSkillAmount, B::TapBoostSkillMana,
        B::TapBoostSkillManaMult, B::TapBoostSkillStacks, B::KnightBonusBoost, B::PetBonusBoost}},
      {ActiveSkillID::HelperBoost,
       {B::HelperBoostSkillDuration, B::HelperBoostSkillAmount, B::HelperBoostSkillMana,
        B::HelperBoostSkillManaMult, B::HelperBoostSkillStacks, B::InspiredHelperDamage,
        B::WarlordBonusBoost}},
      {ActiveSkillID::CritBoost,
       {B::CritBoostSkillDuration, B::CritBoostSkillAmount, B::CritBoostSkillMana,
        B::CritBoostSkillManaMult, B::CritBoostSkillStacks, B::RogueBonusBoost}},
      {ActiveSkillID::ShadowClone,
       {B::ShadowCloneSkillAmount, B::ShadowCloneSkillDuration, B::ShadowCloneSkillMana,
        B::ShadowCloneSkillManaMult, B::ShadowCloneSkillStacks, B::SorcererBonusBoost}},
      {ActiveSkillID::BurstDamage,
       {B::BurstDamageSkillAmount, B::BurstDamageSkillMana, B::BurstDamageSkillManaMult,
        B::BurstDamageSkillStacks, B::SorcererBonusBoost}},
      {ActiveSkillID::HandOfMidas,
       {B::HandOfMidasSkillDuration, B::HandOfMidasSkillAmount, B::HandOfMidasSkillMana,
        B::HandOfMidasSkillManaMult, B::HandOfMidasSkillStacks, B::SorcererBonusBoost}},
      {ActiveSkillID::DualPet,
       {B::DualPetAmount, B::DualPetDuration, B::DualPetSkillMana, B::DualPetSkillManaMult,
        B::DualPetSkillStacks, B::DualPetSkillStacksBonus, B::KnightBonusBoost, B::PetBonusBoost}},
      {ActiveSkillID::StreamOfBlades,
       {B::StreamOfBladesSkillAmount, B::StreamOfBladesDuration, B::StreamOfBladesSkillMana,
        B::StreamOfBladesSkillManaMult, B::StreamOfBladesSkillStacks,
        B::StreamOfBladesSkillStacksBonus, B::UltraDaggerDamage, B::UltraDaggerDamageCrit,
        B::UltraDaggerStageSkip, B::UltraDaggerTargetDamage, B::UltraDaggerTargetDuration,
        B::UltraDaggerGorakSkip}},
      {ActiveSkillID::ThunderVolley,
       {B::ThunderVolleySkillAmount, B::ThunderVolleySkillDuration, B::ThunderVolleySkillMana,
        B::ThunderVolleySkillManaMult, B::ThunderVolleySkillSpecialDamage,
        B::ThunderVolleySkillStacks, B::ThunderVolleySkillStacksBonus}},
      {ActiveSkillID::TwilightFairy,
       {B::TwilightFairySkillAmount, B::TwilightFairySkillDuration, B::TwilightFairySkillMana,
        B::TwilightFairySkillManaMult, B::TwilightFairySkillStacks,
        B::TwilightFairySkillStacksBonus}},
      {ActiveSkillID::GoldenMissile,
       {B::GoldenMissileSkillAmount, B::GoldenMissileSkillMana, B::GoldenMissileSkillManaMult,
        B::GoldenMissileStageSkip}},
  };
  auto contains = [type](const std::vector<B>& types) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  if (contains(kEveryRow)) return true;
  auto own = kPerSkill.find(skill);
  return own != kPerSkill.end() && contains(own->second);
}

void ActiveSkillListItemScript::Initialize() {
  ActiveSkillModel* model = Model();
  if (!model || id == ActiveSkillID::None) return;
  // Set before the calls below, because info() answers null without it and they would all return
  // without drawing. The id must have been assigned by now; None leaves the row uninitialized.
  initialized = true;
  // The upper-case name completes the localization keys: TapBoost gives ACTIVE_SKILL_NAME_TAPBOOST
  // and ACTIVE_SKILL_QUICK_DESC_TAPBOOST.
  skillIDStr = platform::ToUpperAscii(EnumName(id));
  if (platform::Sprite* icon = skillIcon.Get()) {
    icon->SetSprite(ActiveSkillModel::GetSquareSprite(id));
  }
  SetStatTexts();
  FormatBuyButton(true);
  UpdateStackIcon();
  HideMultiBuyButton();
}

void ActiveSkillListItemScript::SetStatTexts() {
  ActiveSkillModel* model = Model();
  if (!info() || !model) return;
  Write(nameText, Loc("ACTIVE_SKILL_NAME_" + skillIDStr));
  Write(manaCostText, "<sprite name=helper_mana> " + ZVTool::ShowDoubleInShortString(info()->manaCost()) +
                          " " + Loc("MANA"));
  Write(levelText, LevelText(info()->level));
  ZVDouble amount = model->GetSkillBonus(id);
  // HelperBoost shows its own amount multiplied by the InspiredHelperDamage bonus. That is why
  // this bonus stands in the skill's list in IsRefreshBonus.
  if (id == ActiveSkillID::HelperBoost) amount = amount * BonusTotal(BonusType::InspiredHelperDamage);
  BonusModel* bonuses = BonusModel::instance();
  const std::string shown = bonuses ? bonuses->GetBonusDisplayStringPrefix(amount, info()->bonusTypeA, "", false)
                                    : ZVTool::ShowDoubleInShortString(amount);
  Write(descriptionText, ZVTool::Format(Loc("ACTIVE_SKILL_QUICK_DESC_" + skillIDStr), shown));
}

// The first obstacle found decides the prompt, so the order matters: a missing talent hides an
// unreached stage, and both hide a player level that is too low. For a learned skill, Cancel comes
// before MaxLevel, so that a running skill at its top level can still be ended.
ActiveSkillListItemScript::Prompt ActiveSkillListItemScript::CurrentPrompt() const {
  ActiveSkillModel* model = Model();
  if (!info() || !model) return Prompt::Unlock;
  PlayerModel* player = PlayerModel::instance();
  if (!model->IsSkillHasRequiredTalent(id)) return Prompt::NeedsTalent;
  if (!model->IsSkillReachedStageUnlock(id)) return Prompt::StageAhead;
  if (info()->level == 0) {
    // The level is checked only for a skill not yet learned. Without a player model there is
    // nothing to compare, and the prompt is the plain unlock.
    return player && player->levels().level < info()->unlockLevel ? Prompt::LevelAhead
                                                                  : Prompt::Unlock;
  }
  // A running BurstDamage can't be cancelled from here, so it falls through to the max level or
  // upgrade prompt.
  if (model->IsSkillActive(id) && id != ActiveSkillID::BurstDamage) return Prompt::Cancel;
  if (model->IsActiveSkillAtMaxLevel(id)) return Prompt::MaxLevel;
  return Prompt::Upgrade;
}

void ActiveSkillListItemScript::FormatBuyButton(bool updateCost) {
  ActiveSkillModel* model = Model();
  if (!info() || !model) return;
  // Comes before the check for the label, so the model's cost is brought up to date even in a row
  // that has no cost text to draw.
  if (updateCost) model->CalculateSkillCost(id);
  if (!buttonCostText.Get()) return;
  bool showCost = true;
  bool multi = false;
  const Prompt shown = CurrentPrompt();
  // Formats a prompt with a number in it again only when the prompt, the number or the localized
  // format has changed. All three are needed: stage 50 and level 50 share a number but not a
  // sentence, and a change of language alters only the format.
  auto fillNumber = [&](KeptLocalizedString& text, int number) {
    const std::string& format = text.Get();
    if (formattedPrompt_ != static_cast<int>(shown) || formattedNumber_ != number ||
        formattedFrom_ != format) {
      formattedText_ = ZVTool::Format(format, number);
      formattedPrompt_ = static_cast<int>(shown);
      formattedNumber_ = number;
      formattedFrom_ = format;
    }
    promptText_.assign(formattedText_);
  };
  switch (shown) {
    case Prompt::NeedsTalent:
      promptText_ = ZVTool::Format(requiredTalentText_.Get(), info()->requiredTalent);
      break;
    case Prompt::StageAhead:
      fillNumber(stageAheadText_, info()->unlockStage);
      break;
    case Prompt::LevelAhead:
      fillNumber(levelAheadText_, info()->unlockLevel);
      break;
    case Prompt::Unlock:
      promptText_.assign(unlockText_.Get());
      break;
    case Prompt::Cancel:
      promptText_.assign(cancelText_.Get());
      // Neither ending a running skill nor standing at the maximum level has a price, so both of
      // these prompts hide the cost. The other prompts leave it visible, even while the skill
      // can't be bought yet.
      showCost = false;
      break;
    case Prompt::MaxLevel:
      promptText_.assign(maxLevelText_.Get());
      showCost = false;
      break;
    case Prompt::Upgrade:
      promptText_.assign(upgradeText_.Get());
      promptText_ += " x1";
      // Offered only when the gold reaches further than one level. At level 10 with upgradeLevel
      // 15 the difference is 5, so it qualifies; with upgradeLevel 11 it would merely repeat the
      // x1 button.
      multi = info()->upgradeLevel - info()->level > 1 && multiBuyClickCount >= multiBuyClicksNeeded;
      break;
  }
  Write(buttonPromptText, promptText_);
  Show(buttonCostText, showCost);
  if (showCost) {
    costText_.assign(ZVConst::TEXT_SPRITE_COIN());
    costText_ += costShort_.Of(info()->cost);
    Write(buttonCostText, costText_);
  }
  if (multi) {
    ShowMultiBuyButton();
  } else {
    // Also runs when the button was hidden already, and sets the click count back to zero each
    // time.
    HideMultiBuyButton();
  }
  UpdateButtonSprite();
}

// An exact comparison settles most cases; the rounded one may also accept gold that is slightly
// below the cost. The answer steers the button's face and the new mark, while an actual purchase
// depends on what SpendGold returns.
bool ActiveSkillListItemScript::GoldReaches(const ZVDouble& cost) const {
  PlayerModel* player = PlayerModel::instance();
  if (!player) return false;
  return player->wallet().gold >= cost ||
         ZVDouble::GreaterThanOrSignificantRoundedEqual(player->wallet().gold, cost, 2,
                                                        MidpointRounding::ToEven);
}

void ActiveSkillListItemScript::UpdateButtonSprite() {
  ActiveSkillModel* model = Model();
  if (!info() || !model) return;
  // Whether the gold and the rules allow a buy, asked once for the face and the new mark: both
  // are reads of the model and the wallet, which the sprite does not change.
  int buyable = -1;
  // -1 means not asked yet, 0 no and 1 yes. The question is put on first use, so a learned skill
  // that is running never asks it.
  auto canBuy = [&] {
    if (buyable < 0) buyable = GoldReaches(info()->cost) && model->IsSkillAvailableForUpgrade(id);
    return buyable == 1;
  };
  std::string face = "grayButtonBig";
  if (model->IsSkillActive(id)) {
    // Blue marks a tap that would end the skill. A running burst ignores the tap, so it gets the
    // same gray as a button that can't be used.
    face = id == ActiveSkillID::BurstDamage ? "grayButtonBig" : "buttonBlueBig";
  } else if (canBuy()) {
    face = info()->level == 0 ? "goldButtonBig" : "buttonOrangeBig";
  }
  // The face is looked up by name only when it differs from the one this row last put there.
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    // The sprite's current id and collection are compared as well as the name, so the face is put
    // back if something else has changed the sprite since. A negative id counts as no sprite set
    // and also forces the lookup.
    if (face != shownFace_ || sprite->spriteId() < 0 || sprite->spriteId() != shownFaceId_ ||
        sprite->collection() != shownFaceCollection_) {
      sprite->SetSprite(face);
      shownFace_ = face;
      shownFaceId_ = sprite->spriteId();
      shownFaceCollection_ = sprite->collection();
    }
  }
  // The new mark belongs to a skill that could be unlocked right now: level 0, enough gold and
  // every rule met. At any higher level canBuy isn't consulted for it.
  ShowNewIcon(info()->level == 0 && canBuy());
}

void ActiveSkillListItemScript::UpdateNewIcon() {
  ActiveSkillModel* model = Model();
  if (!info() || !model) return;
  ShowNewIcon(info()->level == 0 && GoldReaches(info()->cost) &&
              model->IsSkillAvailableForUpgrade(id));
}

void ActiveSkillListItemScript::ShowNewIcon(bool shown) {
  if (platform::GameObject* icon = newIcon.Get()) icon->SetActive(shown);
  // Listeners are told only when the mark flips, not on every refresh, as this runs each time the
  // button is redrawn.
  if (shown != newIconShown_) {
    newIconShown_ = shown;
    if (ActiveSkillModel* model = Model()) model->NumNewActiveSkillsChangedDelegate.Invoke();
  }
}

void ActiveSkillListItemScript::UpdateStackIcon() {
  ActiveSkillModel* model = Model();
  if (!model) return;
  // With a maximum of 2, icons 0 and 1 are shown and the rest hidden; with 0 the whole group
  // disappears. A maximum above the number of icons lights all of them, and the count text still
  // gives the real figure.
  const int max = model->GetSkillStackMax(id);
  if (platform::GameObject* group = stackGroup.Get()) group->SetActive(max > 0);
  const platform::Color colour = ActiveSkillModel::GetSkillColor(id);
  for (size_t i = 0; i < stackIcons.size(); ++i) {
    if (platform::Sprite* icon = stackIcons[i].Get()) {
      icon->gameObject()->SetActive(static_cast<int>(i) <= max - 1);
      icon->color = colour;
    }
  }
  Write(stackCountText, std::to_string(max));
}

bool ActiveSkillListItemScript::IsMultiBuyShowing() const {
  platform::Button* b = multiBuyButton.Get();
  return b && b->gameObject()->activeSelf();
}

void ActiveSkillListItemScript::ShowMultiBuyButton() {
  if (!info()) return;
  // The texts are written before the check for visibility, so a button already on screen follows
  // the gold as its level count and price change.
  Write(multiBuyCostText, std::string(ZVConst::TEXT_SPRITE_COIN()) + " " +
                              ZVTool::ShowDoubleInShortString(info()->maxCost));
  Write(multiBuyText, "x" + std::to_string(info()->upgradeLevel - info()->level));
  platform::Button* b = multiBuyButton.Get();
  if (!b || b->gameObject()->activeSelf()) return;
  // Runs only as the button appears. Any earlier hide still pending is dropped first, since it
  // would otherwise take the button away before its full display time.
  CancelInvoke("HideMultiBuyButton");
  Invoke("HideMultiBuyButton", multiBuyDisplayTime, [this] { HideMultiBuyButton(); });
  b->gameObject()->SetActive(true);
}

void ActiveSkillListItemScript::HideMultiBuyButton() {
  if (platform::Button* b = multiBuyButton.Get()) b->gameObject()->SetActive(false);
  // Hiding starts the count over, so clicks from before don't bring the button back.
  multiBuyClickCount = 0;
}

// A running skill's buy button ends it instead (an active burst ignores the tap).
bool ActiveSkillListItemScript::NeedForceCooldown() {
  ActiveSkillModel* model = Model();
  if (!model || !model->IsSkillActive(id)) return false;
  // Returning true tells the handler that the tap is used up. That holds for a burst too, where
  // nothing is ended, so a tap on any running skill doesn't go on to spend gold.
  if (id != ActiveSkillID::BurstDamage) model->ForceCooldown(id, false);
  return true;
}

void ActiveSkillListItemScript::SingleBuyButtonHandler() {
  if (!info() || NeedForceCooldown()) return;
  // The hide timer starts over before the purchase is tried, so even a tap that buys nothing gives
  // a visible multi-buy button its full time again.
  CancelInvoke("HideMultiBuyButton");
  Invoke("HideMultiBuyButton", multiBuyDisplayTime, [this] { HideMultiBuyButton(); });
  TryUpgrade(info()->cost, 1);
}

void ActiveSkillListItemScript::MultiBuyButtonHandler() {
  if (!info() || NeedForceCooldown()) return;
  // Pays maxCost for all the levels up to upgradeLevel. If the two levels are equal the count is
  // 0, and TryUpgrade turns it down before any gold is touched.
  TryUpgrade(info()->maxCost, info()->upgradeLevel - info()->level);
}

// The checks come first, then the payment, then the levels, so a refusal at any point costs
// nothing and gives nothing. The cost is a reference into the model's skill info; it is used for
// the payment before UpgradeSkill runs and not read afterwards.
void ActiveSkillListItemScript::TryUpgrade(const ZVDouble& goldCost, int levels) {
  ActiveSkillModel* model = Model();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player || levels < 1 || !model->IsSkillAvailableForUpgrade(id)) return;
  if (!player->wallet().SpendGold(goldCost)) return;
  model->UpgradeSkill(id, levels);
  // Counted before FormatBuyButton, which compares this number with multiBuyClicksNeeded to decide
  // on the multi-buy button.
  ++multiBuyClickCount;
  SetStatTexts();
  FormatBuyButton(true);
  UpdateNewIcon();
  PlaySkillSound("Upgrade");
}

void ActiveSkillListItemScript::OnListItemClick() {
  PlaySkillSound("TapButton1");
  PanelFactory::CreateActiveSkillPanel(id, {});
}

// ---- the row's objects ----

ActiveSkillListItemScript* BuildActiveSkillListItem(platform::GameObject* parent, float top,
                                                    ActiveSkillID id) {
  using namespace ScreenKit;
  using platform::GameObject;
  constexpr float kHeight = kActiveSkillRowHeight;
  constexpr float kWidth = 10.4f;
  // Holds Awake back while the row is put together. Awake connects the buttons it finds in the
  // handles, so running it as soon as the component is added would leave all three without a
  // handler.
  platform::DeferAwakeScope defer;
  GameObject* row = Row(parent, "ActiveSkillListItem" + std::string(EnumName(id)), top, {kWidth, kHeight});
  auto* item = row->AddComponent<ActiveSkillListItemScript>();
  // Only the id is set here. The caller still has to call Initialize before the row shows the
  // skill's texts, icon and cost.
  item->id = id;
  Frame(row, "listRow", {kWidth, kHeight});
  // The tap area stops short of the buy button: 7.2 wide and centred at -1.6, it spans -5.2 to
  // 2.0, while the buy button begins at 3.55 - 1.45 = 2.1. A tap therefore opens the panel or
  // buys, not both.
  item->listItemButton = HitArea(row, {kWidth - 3.2f, kHeight}, {-1.6f, 0});

  GameObject* iconGo = Child(row, "SkillIcon", {-4.35f, 0, -0.1f});
  item->skillIcon = Box(iconGo, SkillArt::Collection(), "Artifact-ManaIcon", {1.3f, 1.3f},
                        platform::Color::White());
  GameObject* badge = Child(iconGo, "NewIcon", {0.5f, 0.5f, -0.15f});
  Box(badge, "HUDCollection", "newBadge", {0.62f, 0.34f}, platform::Color::White());
  // Hidden until the first refresh finds that the skill can be unlocked.
  badge->SetActive(false);
  item->newIcon = badge;

  item->nameText = Text(row, "NameText", {-1.75f, 0.52f, -0.1f}, {3.5f, 0.46f}, 0.3f,
                        platform::TextAnchor::MiddleLeft);
  item->levelText = Text(row, "LevelText", {0.95f, 0.52f, -0.1f}, {1.5f, 0.46f}, 0.24f,
                         platform::TextAnchor::MiddleRight);
  item->descriptionText = Text(row, "DescriptionText", {-1.3f, 0.02f, -0.1f}, {4.4f, 0.5f}, 0.22f,
                               platform::TextAnchor::MiddleLeft);
  item->manaCostText = Text(row, "ManaCostText", {-1.75f, -0.5f, -0.1f}, {3.5f, 0.4f}, 0.22f,
                            platform::TextAnchor::MiddleLeft);

  GameObject* stacks = Child(row, "StackGroup", {0.95f, -0.5f, -0.1f});
  // The four marks stand at -0.55, -0.33, -0.11 and 0.11, which leaves room for the count on their
  // right. The colour given here is temporary, as UpdateStackIcon paints them in the skill's own.
  for (int i = 0; i < 4; ++i) {
    GameObject* pip = Child(stacks, "StackIcon" + std::to_string(i), {-0.55f + i * 0.22f, 0, 0});
    item->stackIcons.push_back(
        Box(pip, kSpriteCollection, "circle", {0.16f, 0.16f}, {0.55f, 0.85f, 1, 1}));
  }
  item->stackCountText = Text(stacks, "StackCount", {0.55f, 0, 0}, {0.4f, 0.36f}, 0.22f,
                              platform::TextAnchor::MiddleRight);
  item->stackGroup = stacks;

  GameObject* buy = Child(row, "BuyButton", {3.55f, 0, -0.1f});
  item->buttonSprite = Sliced(buy, kSpriteCollection, "grayButtonBig", {2.9f, 1.4f}, {0.5f, 0.5f});
  item->buyButton = HitArea(buy, {2.9f, 1.4f}, {0, 0});
  item->buttonPromptText = Text(buy, "PromptText", {0, 0.2f, -0.1f}, {2.7f, 0.8f}, 0.24f,
                                platform::TextAnchor::MiddleCenter);
  item->buttonCostText = Text(buy, "CostText", {0, -0.38f, -0.1f}, {2.7f, 0.4f}, 0.28f,
                              platform::TextAnchor::MiddleCenter);

  // The multi-level button sits over the row's middle, left of the buy button.
  GameObject* multi = Child(row, "MultiBuyButton", {1.3f, 0, -0.3f});
  // Spans 0.5 to 2.1, so it ends exactly where the buy button begins. It covers part of the level
  // text and of the row's own tap area, hence the lower z than theirs.
  Sliced(multi, kSpriteCollection, "buttonOrangeBig", {1.6f, 1.4f}, {0.5f, 0.5f});
  item->multiBuyButton = HitArea(multi, {1.6f, 1.4f}, {0, 0});
  item->multiBuyText = Text(multi, "MultiBuyText", {0, 0.25f, -0.1f}, {1.5f, 0.5f}, 0.3f,
                            platform::TextAnchor::MiddleCenter);
  item->multiBuyCostText = Text(multi, "MultiBuyCost", {0, -0.3f, -0.1f}, {1.5f, 0.4f}, 0.22f,
                                platform::TextAnchor::MiddleCenter);
  // Starts hidden, because ShowMultiBuyButton starts its timer only when it finds the button
  // inactive.
  multi->SetActive(false);
  return item;
}
