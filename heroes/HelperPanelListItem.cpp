/*
 * Runs one row of the hero list, which stands for one hero at one ascension level, and builds the
 * row's object tree. Initialize binds the row to its hero and draws everything once; after that,
 * roster, gold, option, tab and language events lead to redraws, most of them through a short
 * delay. GetState reduces hero and ascension to one button state, and FormatBuyButton turns that
 * state into text, price, colour and badge. A press goes the other way: it ascends, levels or buys
 * skills through HelperModel, then redraws and starts effects. The record pointer is looked up
 * again by id at the start of these steps, because the roster may have replaced it. Handles to
 * child objects are checked at use, so a missing child is skipped.
 */
#include "heroes/HelperPanelListItem.h"

#include <algorithm>
#include <charconv>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperField.h"
#include "heroes/HelperInfoPanel.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperSkillInfo.h"
#include "heroes/HelperTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::Color;
using platform::GameObject;
using State = HelperPanelListItem::UpgradeButtonState;

namespace {

// Serves two looks: a hero not yet bought, and the dimmed portrait behind the improvement pop-up.
// ImprovementPopUp and OnDisable both return the portrait to white.
constexpr Color kGreyPortrait{83 / 255.0f, 84 / 255.0f, 83 / 255.0f, 1};
constexpr Color kSkillGrey{0.3f, 0.3f, 0.3f, 1};
constexpr Color kClear{0, 0, 0, 0};

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// COLORHEX_LEVEL has to open a colour tag, since the closing tag is added here after the number.
std::string LevelTag(const std::string& level) {
  return ZVTool::Format(Loc("LEVEL_SHORT"),
                        std::string(ZVConst::COLORHEX_LEVEL) + level + "</color>");
}

// Does nothing when the handle yields no label. Tint and SetActive below follow the same rule, so
// callers need no null checks of their own.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const Color& color) {
  if (platform::Sprite* s = sprite.Get()) s->color = color;
}

void SetActive(const platform::Handle<platform::GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void Play(const char* sound) {
  UiAudio::Get().playSound(sound, "SoundEffects", 1.0f);
}

// Without a player the gold counts as zero, which turns any button with a price above zero grey.
ZVDouble Gold() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().gold : ZVDouble::Zero;
}

// Missing options count as buying one level at a time, so the prompts fall back to their short
// form.
bool ChosenAmountIsOne() {
  OptionsController* options = OptionsController::instance();
  return options == nullptr || options->upgradeAmountHelper == UpgradeAmount::Upgrade1;
}

// Blends the channels one by one, alpha included, and does not clamp t. Going from alpha 0.7 to 0
// at t = 0.5 gives 0.35. The loops below keep t from 0 up to just under 1.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Tests for the exact level, not for having passed it. A hero therefore counts as ready to evolve
// only while standing on that level, and the next level-up ends it. Zero means no evolution at
// this level.
int EvolveStage(int level) {
  if (level == ServerVarsModel::helperEvolveLevel1) return 1;
  if (level == ServerVarsModel::helperEvolveLevel2) return 2;
  return 0;
}

}  // namespace

// ---- skill slot -------------------------------------------------------------------------------

void HelperSkillSlot::Initialize(int skillId, int level) {
  // Bad parameters leave the slot untouched. A slot fresh from the template is inactive and so
  // stays hidden.
  if (skillId < 0 || level < 0) {
    platform::LogError("HelperSkillSlot", "Invalid initialization parameters for HelperskillSlot");
    return;
  }
  gameObject()->SetActive(true);
  // This is the ascension of the row, which can be ahead of the owner's. The two are compared
  // below and again in Reformat.
  ascensionLevel = level;
  HelperModel* roster = HelperModel::instance();
  HelperSkillInfo* skill = roster ? roster->GetHelperSkillInfo(skillId) : nullptr;
  HelperInfo* owner = skill ? roster->GetHelperInfo(skill->owner) : nullptr;
  if (skill == nullptr || owner == nullptr) return;
  info = skill;
  skillId_ = skillId;
  // The icon number is the skill's place in its block of ten ids: skill 1 gives 0, skill 10 gives
  // 9 and skill 11 gives 0 again.
  if (platform::Sprite* s = sprite.Get()) {
    s->SetSprite(platform::SpriteCollection::Get("HeroSkillCollection"),
                 "HelperIconSmall" + std::string(EnumName(owner->ID)) + "_" +
                     std::to_string((skill->skillID - 1) % 10));
  }
  // An unlocked skill counts only on the row of the hero's present ascension. The row may overrule
  // this choice afterwards by calling Show, as it does for the first slot.
  if (skill->isUnlocked && owner->ascensionLevel == ascensionLevel) {
    Show();
  } else {
    Hide();
  }
}

// Redraws on each showing, because the skill may have been unlocked or the hero ascended while the
// slot was hidden.
void HelperSkillSlot::Show() {
  gameObject()->SetActive(true);
  Reformat();
}

void HelperSkillSlot::Hide() {
  gameObject()->SetActive(false);
}

void HelperSkillSlot::Reformat() {
  HelperModel* roster = HelperModel::instance();
  // Looks the skill up again by id instead of trusting the stored pointer. A negative id, or no
  // roster, leaves info null and the look unchanged.
  info = roster && skillId_ >= 0 ? roster->GetHelperSkillInfo(skillId_) : nullptr;
  HelperInfo* owner = info && roster ? roster->GetHelperInfo(info->owner) : nullptr;
  if (owner == nullptr) return;
  const bool unlocked = info->isUnlocked && owner->ascensionLevel == ascensionLevel;
  if (RichTextLabel* l = lvlText.Get()) {
    // The level label tells what a locked skill requires, so it goes away once the skill is active
    // at this ascension.
    l->gameObject()->SetActive(!unlocked);
    if (!unlocked) l->SetText("Lvl\n" + std::to_string(info->requiredLevel));
  }
  Tint(sprite, unlocked ? Color::White() : kSkillGrey);
  SetAscensionBorder(owner->ascensionLevel > 0);
}

void HelperSkillSlot::SetAscensionBorder(bool show) {
  if (platform::Sprite* border = ascensionBorder.Get()) border->gameObject()->SetActive(show);
}

void HelperSkillSlot::SetAscensionUISkill() {
  if (info == nullptr) return;
  // Reformat must come first: it sets the border from the owner's present ascension and would hide
  // it again on a preview row whose hero has not ascended yet.
  Reformat();
  SetAscensionBorder(true);
}

// ---- row --------------------------------------------------------------------------------------

void HelperPanelListItem::Awake() {
  // ascensionLevel starts at -1 by its declaration: a row made under the closed tab wakes only
  // when the tab opens, after Initialize has set it, so setting it here would undo that.
  if (platform::Button* b = buyButton.Get()) {
    // The handlers capture this row's address, so their connections are stored and released in
    // OnDestroy.
    connections_.push_back(b->onClick.Connect([this] { OnBuyButtonPressed(); }));
  }
  if (platform::Button* b = listItemButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { SpawnHelperInfoPanel(); }));
  }
  if (HelperModel* roster = HelperModel::instance()) {
    connections_.push_back(roster->HelperImprovementChangedDelegate.Connect(
        [this](HelperID id, ZVDouble amount) { HelperImprovementChanged(id, amount); }));
    connections_.push_back(
        roster->HelperDPSPercentageChangedDelegate.Connect([this](HelperInfo* changed) {
          // Compares addresses without reading through info, so a stored pointer that has gone
          // stale does no harm here.
          if (changed == nullptr || changed != info) return;
          FormatBuyButton();
          SetHelperStats();
        }));
    // Events that concern all rows or come in bursts take the delayed path, while a change to this
    // hero alone redraws at once.
    connections_.push_back(
        roster->AllHelperUIInfoChangedDelegate.Connect([this] { DelayedFormatBuyButton(); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(
        options->UpgradeAmountHelperChangedDelegate.Connect([this] { DelayedFormatBuyButton(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().GoldChangedDelegate.Connect(
        [this](ZVDouble) { DelayedFormatBuyButton(); }));
  }
  if (MenuBar* menu = MenuBar::instance()) {
    connections_.push_back(
        menu->tabSwitchStartDelegate.Connect([this](Tab) { DelayedFormatBuyButton(); }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); }));
  }
  SetActive(overlayGO, false);
}

void HelperPanelListItem::OnDisable() {
  SetActive(overlayGO, false);
  // Hands back this row's share of the tab's notification count, which would otherwise stay raised
  // for a row nobody can see.
  SetNewStatus(false);
  SetActive(improvementContainer, false);
  // The pop-up greys the portrait while it runs. If it is cut short by the row being disabled,
  // this is what brings the colour back; the overlay and flashes are put away for the same reason.
  Tint(helperSprite, Color::White());
  for (auto* flash : {&blinkSprite, &buttonBlinkSprite, &iconBlinkSprite}) {
    if (platform::Sprite* s = flash->Get()) s->gameObject()->SetActive(false);
  }
}

void HelperPanelListItem::OnDestroy() {
  // A row destroyed while shown leaves the tab's count like a disabled one.
  SetNewStatus(false);
  connections_.clear();
}

void HelperPanelListItem::ApplyFonts() {
  LocalizationModel* localization = LocalizationModel::instance;
  if (localization == nullptr) return;
  for (auto* label : {&nameText, &levelText, &dpsText, &buttonPromptText, &costButtonText,
                      &improvementAmountText, &improvementDPSLabel}) {
    if (RichTextLabel* l = label->Get()) localization->SetFont(l);
  }
}

// The level parameter is the ascension the row stands for, not the hero's own level. The id has to
// be stored before any drawing, since Fresh looks the hero up by it.
void HelperPanelListItem::Initialize(HelperID id, int level) {
  helperID_ = id;
  isAscensionUI = level > 0;
  ascensionLevel = level;
  ApplyFonts();
  HelperModel* roster = HelperModel::instance();
  info = roster ? roster->GetHelperInfo(id) : nullptr;
  if (info != nullptr) {
    // The smaller of the two sizes keeps the index valid for both lists, whether the hero has
    // fewer skills than the row has slots or more.
    const size_t count = std::min(info->helperSkills.size(), helperSkillSlots.size());
    for (size_t i = 0; i < count; ++i) {
      HelperSkillSlot* slot = helperSkillSlots[i].Get();
      if (slot == nullptr || info->helperSkills[i] == nullptr) continue;
      slot->Initialize(info->helperSkills[i]->skillID, ascensionLevel);
      // Needs the skill that Initialize has just stored in the slot; without one it returns and
      // draws nothing.
      if (isAscensionUI) slot->SetAscensionUISkill();
      // Keeps one slot visible whatever its state. OnSkillsUpdated below decides anew for the
      // hero's present ascension but leaves other rows alone, so on a preview row this slot
      // remains as the sample.
      if (i == 0) slot->Show();
    }
  }
  Write(nameText, Loc("HELPERNAME_" + std::string(EnumName(id))));
  SetActive(newIcon, false);
  SetHelperIcon();
  SetHelperStats();
  FormatBuyButton();
  OnSkillsUpdated();
  UpdateImprovement();
  if (platform::Sprite* border = ascensionBorder.Get()) {
    // Hides the border again on an ordinary row, so a row that is initialised anew for another
    // ascension does not keep an old border.
    border->gameObject()->SetActive(isAscensionUI);
    if (isAscensionUI) {
      border->SetSprite(
          platform::SpriteCollection::Get("HUDCollection"),
          "AscensionBorder" + std::to_string(HelperModel::GetVisualAscensionIndex(ascensionLevel)));
    }
  }
}

// The roster may build its records anew (a load, a prestige): the row looks its hero up again
// rather than keep a record that may have gone.
HelperInfo* HelperPanelListItem::Fresh() const {
  HelperModel* roster = HelperModel::instance();
  return roster ? roster->GetHelperInfo(helperID_) : nullptr;
}

void HelperPanelListItem::OnUpgraded() {
  SetHelperIcon();
  SetHelperStats();
  FormatBuyButton();
}

void HelperPanelListItem::LanguageChanged() {
  // Fonts go first, so that the texts written next are set in the font of the new language.
  ApplyFonts();
  Write(nameText, Loc("HELPERNAME_" + std::string(EnumName(helperID_))));
  SetHelperIcon();
  SetHelperStats();
  FormatBuyButton();
}

void HelperPanelListItem::SetHelperIcon() {
  info = Fresh();
  if (info == nullptr) return;
  // A row ahead of the hero's ascension shows the portrait of evolution 0, even if the hero has
  // evolved at the present ascension.
  const bool preview = ascensionLevel > info->ascensionLevel;
  if (platform::Sprite* portrait = helperSprite.Get()) {
    // An ascended hero counts as bought even at level 0, so the portrait does not turn grey after
    // an ascension.
    const bool bought = info->level > 0 || info->ascensionLevel > 0;
    portrait->color = bought ? Color::White() : kGreyPortrait;
    portrait->SetSprite(platform::SpriteCollection::Get(HelperModel::kPortraitCollection),
                        HelperModel::GetHelperSpriteName(*info, preview ? 0 : info->evolvedLevel));
    if (!bought) {
      if (platform::Sprite* fill = slicedSprite.Get()) fill->dimensions = {0, 0};
    }
  }
}

void HelperPanelListItem::SetHelperStats() {
  info = Fresh();
  HelperModel* roster = HelperModel::instance();
  if (info == nullptr || roster == nullptr) return;
  // A preview row shows level 0 and no damage, because the record holds figures for the present
  // ascension and not for the one on offer.
  if (ascensionLevel > info->ascensionLevel) {
    Write(levelText, LevelTag("0"));
    Write(dpsText, ZVTool::Format(Loc("DPS_AMOUNT"), std::string("<#FFFFFF>0</color>")) +
                       HelperModel::GetHelperClassTypeIcon(*info));
    return;
  }
  Write(levelText, LevelTag(std::to_string(info->level)));
  std::string share;
  if (info->level >= 1) {
    const double percent = static_cast<double>(info->dpsPercent);
    // dpsPercent is a fraction of one, and the cast cuts decimals off: 0.256 becomes 25%. Anything
    // below 0.01 would come out as 0%, so it reads <1% instead.
    share = percent < 0.01 ? "(<1%)"
                           : "(" + std::to_string(static_cast<long long>(percent * 100)) + "%)";
  }
  ZVDouble shown = info->currentBoostedDPS;
  // An enhanced hero also gets a part of the whole roster's damage. That total is taken without
  // enhancement, so the extra is not counted into its own base. With a total of 1000 and a
  // multiplier of 0.05, 50 is added to the figure shown.
  if (info->isEnhanced) {
    shown += roster->GetAllHelperDPS(true, false, HelperDamageConversion::None) *
             roster->GetIndividualEnhancedMultiplier();
  }
  Write(dpsText, ZVTool::Format(Loc("DPS_AMOUNT"),
                                "<#FFFFFF>" + ZVTool::ShowDoubleInShortString(shown, true) + " " +
                                    share + "</color>") +
                     HelperModel::GetHelperClassTypeIcon(*info));
}

State HelperPanelListItem::GetState() const {
  const HelperInfo* info = Fresh();
  HelperModel* roster = HelperModel::instance();
  if (info == nullptr || roster == nullptr) return State::Locked;
  // The row of an ascension already left behind has nothing to sell, and so has a row whose record
  // or roster is missing.
  if (ascensionLevel < info->ascensionLevel) return State::Locked;
  // A row ahead of the hero offers the ascension once the hero stands at the level cap. Below the
  // cap it states that requirement instead.
  if (ascensionLevel > info->ascensionLevel) {
    return info->level >= roster->maxHelperLevel() ? State::Ascend : State::MaxLevelRequired;
  }
  // The order of these tests sets what is offered first. A hero at the cap with a skill still to
  // buy gets UnlockSkill and not MaxLevel, and a hero on an evolve level sees the evolution once
  // the skills are bought.
  if (info->level < 1) return State::Hire;
  if (info->GetFirstBuyableSkill() != nullptr) return State::UnlockSkill;
  if (EvolveStage(info->level) != 0) return State::Evolve;
  return info->level < roster->maxHelperLevel() ? State::LevelUp : State::MaxLevel;
}

void HelperPanelListItem::UpdateButtonColour(bool condition, const char* enabledSprite,
                                             const char* disabledSprite) {
  // A true condition picks the disabled face. Callers pass their grey flag here, not whether the
  // hero can be afforded.
  buttonSpriteName_ = condition ? disabledSprite : enabledSprite;
  // The collection and the frame are looked up by name only when the face differs from the one
  // this row last put there (the button is reformatted at every change of gold).
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    // The name alone is not enough: the sprite may have lost its frame or been given another from
    // elsewhere. An id below zero, or an id or collection other than the one remembered, forces a
    // new lookup.
    if (buttonSpriteName_ != shownFace_ || sprite->spriteId() < 0 ||
        sprite->spriteId() != shownFaceId_ || sprite->collection() != shownFaceCollection_) {
      sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), buttonSpriteName_);
      shownFace_ = buttonSpriteName_;
      // Read back after SetSprite, so the next comparison is made against what the sprite really
      // took.
      shownFaceId_ = sprite->spriteId();
      shownFaceCollection_ = sprite->collection();
    }
  }
}

void HelperPanelListItem::SetButtonInteractable(bool interactable) {
  if (platform::Button* b = buyButton.Get()) b->interactable = interactable;
}

void HelperPanelListItem::FormatBuyButton() {
  info = Fresh();
  if (info == nullptr) return;
  if (RichTextLabel* cost = costButtonText.Get()) cost->gameObject()->SetActive(true);
  const State state = GetState();
  // Leaves text, colour and badge as they were, which is why the Locked case in the switch has no
  // work to do.
  if (state == State::Locked) return;
  const ZVDouble gold = Gold();
  // The text is put together in a member and assigned over the old one, so its storage can be
  // reused at the frequent redraws. The prompt below works the same way.
  auto writeCost = [&](const ZVDouble& amount, bool smallDecimals) {
    costText_.assign(ZVConst::TEXT_SPRITE_COIN());
    costText_ += costShort_.Of(amount, smallDecimals);
    Write(costButtonText, costText_);
  };
  auto appendDamageLine = [&] {
    promptText_ += "\n+";
    promptText_ += damageShort_.Of(info->upgradeDamage, true);
    promptText_ += ' ';
    promptText_ += dpsText_.Get();
  };
  auto writePrompt = [&](std::string_view text) {
    promptText_.assign(text);
    Write(buttonPromptText, promptText_);
  };
  // Two separate answers. An unaffordable skill, evolution or level-up turns grey but still takes
  // presses, which then buy nothing; an unaffordable hire or ascension takes no press at all.
  // buyEnabled_ is true only when both answers are favourable.
  bool interactable = true;
  bool grey = false;
  switch (state) {
    // Ascending shares the hire layout, but the price, level and damage amounts have to be worked
    // out again first, or the lines below would show those of the last refresh.
    case State::Ascend: info->RefreshUpgradeUIAmounts(true); [[fallthrough]];
    case State::Hire: {
      promptText_.assign(state == State::Hire ? hireText_.Get() : ascendText_.Get());
      if (!ChosenAmountIsOne()) {
        promptText_ += ' ';
        promptText_ += ZVTool::Format(levelShortText_.Get(), info->upgradeLevel);
      }
      appendDamageLine();
      Write(buttonPromptText, promptText_);
      writeCost(info->upgradeCost, false);
      // A price of zero is not an offer. Without the first test, a cost of 0 would pass against 0
      // gold and light up the button.
      const bool offered = info->upgradeCost > ZVDouble::Zero && info->upgradeCost <= gold;
      grey = !offered;
      interactable = offered;
      UpdateButtonColour(grey, "goldButtonBig", "grayButtonBig");
      break;
    }
    case State::UnlockSkill: {
      // Cannot be null here: GetState chose this state because the same call gave a skill, and
      // nothing has changed in between.
      HelperSkillInfo* skill = info->GetFirstBuyableSkill();
      promptText_.assign(unlockSkillText_.Get());
      promptText_ += '\n';
      // The key is built on the stack: this state is reformatted on every change of gold.
      constexpr std::string_view kPrefix = "HELPERSKILL_NAME_";
      // Twelve characters are enough for any 32-bit int, whose longest form with the sign takes
      // 11. to_chars adds no terminator, so the length goes along in the string_view. Skill 12
      // gives HELPERSKILL_NAME_12.
      char key[kPrefix.size() + 12];
      kPrefix.copy(key, kPrefix.size());
      const auto end = std::to_chars(key + kPrefix.size(), key + sizeof key, skill->skillID).ptr;
      promptText_ += Loc(std::string_view(key, static_cast<size_t>(end - key)));
      Write(buttonPromptText, promptText_);
      writeCost(skill->GetUnlockCost(), false);
      grey = gold < skill->GetUnlockCost();
      UpdateButtonColour(grey, "goldButtonBig", "grayButtonBig");
      break;
    }
    case State::Evolve:
      writePrompt(evolveText_.Get());
      writeCost(info->upgradeCost, true);
      grey = gold < info->upgradeCost;
      UpdateButtonColour(grey, "goldButtonBig", "grayButtonBig");
      break;
    case State::LevelUp:
      // With more than one level chosen, the prompt names the number of levels that the price and
      // damage stand for.
      promptText_.assign(ChosenAmountIsOne()
                             ? levelUpText_.Get()
                             : ZVTool::Format(levelUpMultipleText_.Get(), info->upgradeLevel));
      appendDamageLine();
      Write(buttonPromptText, promptText_);
      writeCost(info->upgradeCost, false);
      grey = gold < info->upgradeCost;
      UpdateButtonColour(grey, "buttonOrangeBig", "grayButtonBig");
      break;
    case State::MaxLevelRequired:
      writePrompt(maxLevelRequiredText_.Get());
      // Shows the price of the next ascension as information, while the button stays grey and
      // takes no press.
      writeCost(info->GetPurchaseCost(info->ascensionLevel + 1), false);
      grey = true;
      interactable = false;
      UpdateButtonColour(true, "grayButtonBig", "grayButtonBig");
      break;
    case State::MaxLevel:
      writePrompt(maxLevelText_.Get());
      // A blank takes the place of the price, since nothing is left to buy and the old amount
      // would otherwise stay.
      Write(costButtonText, " ");
      grey = true;
      interactable = false;
      UpdateButtonColour(true, "grayButtonBig", "grayButtonBig");
      break;
    case State::Locked: break;
  }
  SetButtonInteractable(interactable);
  buyEnabled_ = interactable && !grey;
  // The badge marks a hire or an ascension that can be paid for now. For these two states
  // interactable is false when gold is short, so the badge goes out as soon as the gold is spent
  // elsewhere.
  SetNewStatus((state == State::Hire || state == State::Ascend) && interactable);
}

void HelperPanelListItem::SetNewStatus(bool status) {
  // Keeps the menu's count balanced: a row adds at most one and takes back only what it added.
  // Calls with true, true, false raise the count once and lower it once.
  if (status == newStatus) return;
  newStatus = status;
  SetActive(newIcon, status);
  if (MenuBar* menu = MenuBar::instance()) {
    if (status) {
      menu->IncreaseNotificationCount(Tab::TabHelper, 1);
    } else {
      menu->DecreaseNotificationCount(Tab::TabHelper, 1);
    }
  }
}

void HelperPanelListItem::OnSkillsUpdated() {
  info = Fresh();
  // The unlocked flags belong to the hero's present ascension, so the slots of other rows are left
  // as Initialize set them.
  if (info == nullptr || ascensionLevel != info->ascensionLevel) return;
  const size_t count = std::min(info->helperSkills.size(), helperSkillSlots.size());
  HelperSkillSlot* next = nullptr;
  for (size_t i = 0; i < count; ++i) {
    HelperSkillSlot* slot = helperSkillSlots[i].Get();
    HelperSkillInfo* skill = info->helperSkills[i];
    if (slot == nullptr || skill == nullptr) continue;
    if (skill->isUnlocked) {
      slot->Show();
      continue;
    }
    slot->Hide();
    // Looks for the locked skill with the lowest required level, the first one winning a tie. With
    // level 10 unlocked and 25 and 50 locked, the slots for 10 and 25 are shown. next->info can be
    // read because a slot without a skill is not taken as next.
    if (next == nullptr || skill->requiredLevel < next->info->requiredLevel) {
      if (slot->info != nullptr) next = slot;
    }
  }
  if (next != nullptr) {
    // Comes after the loop because the loop hides each locked slot, the chosen one included.
    next->Show();
  } else if (!helperSkillSlots.empty()) {
    if (HelperSkillSlot* first = helperSkillSlots[0].Get()) first->Show();
  }
}

void HelperPanelListItem::UpdateImprovement() {
  info = Fresh();
  HelperModel* roster = HelperModel::instance();
  GameObject* bar = improvementProgressBar.Get();
  if (info == nullptr || roster == nullptr || bar == nullptr) return;
  // The bar makes sense only for a hired hero on its own ascension who can still gain levels.
  const bool shown = ascensionLevel == info->ascensionLevel && info->level > 0 &&
                     info->level < roster->maxHelperLevel();
  bar->SetActive(shown);
  if (!shown) return;
  int previous = info->GetHelperPreviousImprovementLevelRequirement();
  // A requirement above the present level cannot be the start of the bar, so progress counts from
  // 0 instead of going negative.
  if (info->level < previous) previous = 0;
  const int next = info->GetHelperImprovementLevelRequirement();
  float width = 10.3f;
  // Guards the division. With no distance between the two requirements the bar stays at its
  // smallest width of 10.3; the full width is 108.3. At level 30 between 25 and 50 the width is
  // 10.3 + 98 * 5 / 25 = 29.9.
  if (next - previous > 0) {
    width +=
        98.0f * static_cast<float>(info->level - previous) / static_cast<float>(next - previous);
  }
  if (platform::Sprite* fill = slicedSprite.Get()) fill->dimensions = {width, 7.637501f};
}

void HelperPanelListItem::OnBuyButtonPressed() {
  info = Fresh();
  HelperModel* roster = HelperModel::instance();
  if (info == nullptr || roster == nullptr) return;
  // The press itself acknowledges the badge. If a hire or ascension is still on offer afterwards,
  // the next FormatBuyButton lights it again.
  SetNewStatus(false);
  // Taken once before any purchase and reused for the ordinary level-up below, so ascending in
  // this press does not change the answer.
  const bool affordable = info->upgradeCost <= Gold();
  const int maxLevel = roster->maxHelperLevel();
  const char* sound = "TapButton1";
  // Only the row for the very next ascension can ascend the hero, and the cap and price are
  // checked here because AscendHelper reports nothing back. The press then carries on into the
  // purchase steps below.
  if (ascensionLevel == info->ascensionLevel + 1 && info->level >= maxLevel && affordable) {
    roster->AscendHelper(info, true);
    isAscensionUI = false;
    sound = "Upgrade";
  }
  // Asked after the ascension, so it reflects the hero as it stands now. A buyable skill takes
  // precedence over a level-up: such a press buys skills and leaves the level alone.
  const bool hasSkills = info->GetFirstBuyableSkill() != nullptr;
  // The hero is at the cap with no skill to buy and this row offers no further ascension, so the
  // press ends here without a sound.
  if (info->level >= maxLevel && !hasSkills && info->ascensionLevel >= ascensionLevel) return;
  if (!hasSkills) {
    // The stage is read before UpgradeHelper, which moves the hero off the exact evolve level;
    // asked afterwards, it would come out as 0 and the wrong text could play.
    if (const int stage = EvolveStage(info->level); stage != 0) {
      if (!roster->UpgradeHelper(helperID_, true)) {
        UpdateImprovement();
        Play(sound);
        return;
      }
      OnUpgraded();
      PlayBackgroundBlinkAnimation(true);
      PlayEvolveAnimation(stage);
    } else {
      // With too little gold UpgradeHelper is not called at all. Either way of failing ends in the
      // plain tap sound, or the upgrade sound if this press has already ascended the hero.
      if (!affordable || !roster->UpgradeHelper(helperID_, true)) {
        UpdateImprovement();
        Play(sound);
        return;
      }
      OnUpgraded();
      PlayBackgroundBlinkAnimation(false);
      // Has to run before the stories are counted, so that a story unlocked now is part of the
      // number.
      const bool newStory = roster->UnlockHelperStory(helperID_);
      const double stories = static_cast<double>(roster->helperStoryUnlocked.size());
      // Without the achievements, a story unlocked by this press stands for the count growing.
      const double progress = GameFacts::Get().achievementProgress("UnlockHeroes");
      // A progress of zero or more is compared with the stories: 3 against 4 reports the new one,
      // 3 against 3 does nothing. A negative progress means there is none to compare.
      if (progress >= 0 ? progress < stories : newStory) {
        GameFacts::Get().setAchievementProgress("UnlockHeroes", stories);
        // In challenge mode the story is unlocked and counted, but it is not marked as unread.
        HelperModel::isUnreadStory = !ZVConst::IsInChallengeMode();
        SetActive(storyNewIcon, HelperModel::isUnreadStory);
      }
    }
    // The new level may have brought a skill within reach, so the same press tries to buy it too.
    TryUnlockHelperSkills(false, true);
    sound = "Upgrade";
  } else {
    TryUnlockHelperSkills(false, true);
    // TryUnlockHelperSkills returns without redrawing when it buys nothing, so the button is
    // formatted here in either case.
    FormatBuyButton();
  }
  UpdateImprovement();
  Play(sound);
}

void HelperPanelListItem::SpawnHelperInfoPanel() {
  Play("TapButton1");
  PanelFactory::CreateHelperInfoPanel(helperID_, ascensionLevel, {});
}

void HelperPanelListItem::TryUnlockHelperSkills(bool forceTryBuyAllSkills, bool playAnimation) {
  info = Fresh();
  HelperModel* roster = HelperModel::instance();
  if (roster == nullptr || info == nullptr || !roster->TryBuyAllSkills(info, forceTryBuyAllSkills))
    return;
  if (playAnimation) {
    PlayBackgroundBlinkAnimation(true);
    // One call may buy several skills, but only the last one unlocked gets the overlay and the
    // flash over its slot.
    if (HelperSkillInfo* last = info->GetLastUnlockedSkill()) PlaySkillUnlockedAnimation(last);
  }
  SetHelperStats();
  FormatBuyButton();
}

void HelperPanelListItem::DelayedFormatBuyButton() {
  MenuBar* menu = MenuBar::instance();
  // Rows under another tab skip the work; the tab switch event brings them up to date when the
  // hero tab opens.
  if (menu == nullptr || menu->activeTab != Tab::TabHelper) return;
  // Two ways of merging events. Normally each event pushes the redraw back to 0.1 s after the last
  // one. That would keep postponing it if events came steadily at shorter gaps, so the other mode
  // below fixes the time from the first event.
  if (!HelperScreenHooks::Get().isGoldGunMagnumOpus()) {
    // Scheduling the name again moves the pending call.
    Invoke("FormatBuyButton", 0.1f, [this] { FormatBuyButton(); });
    return;
  }
  // Further events are dropped while a redraw is pending. Events at 0, 0.1 and 0.2 s lead to one
  // redraw at 0.25 s, which reads the state as it is then.
  if (forceDelayFormatFlag) return;
  forceDelayFormatFlag = true;
  Invoke("ForceDelayedFormatBuyButton", 0.25f, [this] { ForceDelayedFormatBuyButton(); });
}

void HelperPanelListItem::ForceDelayedFormatBuyButton() {
  // Cleared before the redraw, so a change raised during it can schedule the next one.
  forceDelayFormatFlag = false;
  FormatBuyButton();
}

// ---- effects ----------------------------------------------------------------------------------

void HelperPanelListItem::HelperImprovementChanged(HelperID id, const ZVDouble& amount) {
  info = Fresh();
  if (info == nullptr || id != helperID_ || ascensionLevel != info->ascensionLevel) return;
  // The amount is a factor, so one or less is no gain worth showing.
  if (!(amount > ZVDouble::One)) return;
  // An earlier pop-up has to stop first, or two routines would set the same scale and colours in
  // turn.
  StopOwnRoutinesWithTag("ImprovementPopUp");
  if (gameObject()->activeInHierarchy()) StartRoutine("ImprovementPopUp", ImprovementPopUp(amount));
  UpdateImprovement();
}

// Takes the amount by value: the routine goes on over many frames, long after the caller's
// reference may have ended.
platform::Routine HelperPanelListItem::ImprovementPopUp(ZVDouble amount) {
  constexpr Color kBlue{43 / 255.0f, 184 / 255.0f, 243 / 255.0f, 1};
  Tint(helperSprite, kGreyPortrait);
  Tint(arrowSprite, Color::White());
  std::string text = "x" + ZVTool::ShowDoubleInShortString(amount, false);
  // Removes any space inside the short number, so that the factor stays together as one word.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  Write(improvementAmountText, text);
  if (RichTextLabel* l = improvementAmountText.Get()) l->label()->color = kBlue;
  if (RichTextLabel* l = improvementDPSLabel.Get()) l->label()->color = Color::White();
  co_await platform::NextFrame{};
  GameObject* container = improvementContainer.Get();
  if (container == nullptr) co_return;
  container->SetActive(true);
  GameObject* arrow = arrowSprite ? arrowSprite->gameObject() : nullptr;
  for (float t = 0; t < 0.75f; t += platform::Time::deltaTime()) {
    // Grows for 0.5 s on a smooth curve and then holds until 0.75 s. The scale runs from 0.7 to
    // 1.5; at t = 0.25 grow is 0.5, the curve gives 0.5 and the scale is 1.1.
    const float grow = std::min(1.0f, t / 0.5f);
    const float s = 0.7f + 0.8f * grow * grow * (3 - 2 * grow);
    container->transform()->SetLocalScale({s, s, 1});
    if (arrow) arrow->transform()->SetLocalPosition({0, 0.2f + 0.3f * t / 1.5f, -0.05f});
    co_await platform::NextFrame{};
  }
  // The second half fades the texts and the arrow while the portrait gets its colour back.
  for (float t = 0; t < 0.75f; t += platform::Time::deltaTime()) {
    const float f = t / 0.75f;
    Tint(helperSprite, Lerp(kGreyPortrait, Color::White(), f));
    Tint(arrowSprite, Lerp(Color::White(), kClear, f));
    if (RichTextLabel* l = improvementDPSLabel.Get())
      l->label()->color = Lerp(Color::White(), kClear, f);
    if (RichTextLabel* l = improvementAmountText.Get()) l->label()->color = Lerp(kBlue, kClear, f);
    co_await platform::NextFrame{};
  }
  // The loop ends just short of a full blend, so the exact colour is set once more.
  Tint(helperSprite, Color::White());
  container->SetActive(false);
}

void HelperPanelListItem::PlayBackgroundBlinkAnimation(bool isBlinkWhole) {
  // Effects are skipped for a row that is not visible; its texts are already up to date without
  // them.
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine("RowBlink", Blink(isBlinkWhole));
}

platform::Routine HelperPanelListItem::Blink(bool isBlinkWhole) {
  const Color part{1, 1, 1, 0.7f};
  const Color whole{1, 1, 1, 0.3f};
  auto show = [](const platform::Handle<platform::Sprite>& s, bool on, const Color& c) {
    if (platform::Sprite* sprite = s.Get()) {
      sprite->gameObject()->SetActive(on);
      sprite->color = c;
    }
  };
  // Either the whole row flashes faintly or the button and portrait flash more strongly. The
  // sprites not chosen are switched off, so an earlier flash of the other kind does not linger.
  show(blinkSprite, isBlinkWhole, whole);
  show(buttonBlinkSprite, !isBlinkWhole, part);
  show(iconBlinkSprite, !isBlinkWhole, part);
  // Lets the flash be seen at full strength for one frame before it starts to fade.
  co_await platform::EndOfFrame{};
  for (float t = 0; t < 0.5f; t += platform::Time::deltaTime()) {
    const float f = t / 0.5f;
    Tint(blinkSprite, Lerp(whole, {1, 1, 1, 0}, f));
    Tint(buttonBlinkSprite, Lerp(part, {1, 1, 1, 0}, f));
    Tint(iconBlinkSprite, Lerp(part, {1, 1, 1, 0}, f));
    co_await platform::NextFrame{};
  }
  // The sprites end up clear but still active; the next blink or OnDisable changes that.
  for (auto* s : {&blinkSprite, &buttonBlinkSprite, &iconBlinkSprite}) Tint(*s, kClear);
}

void HelperPanelListItem::PlaySkillUnlockedAnimation(HelperSkillInfo* skillInfo) {
  if (skillInfo == nullptr || !gameObject()->activeInHierarchy()) return;
  StartRoutine("RowOverlay", Overlay(skillInfo, 0));
}

void HelperPanelListItem::PlayEvolveAnimation(int stage) {
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine("RowOverlay", Overlay(nullptr, stage));
}

// A null skill selects the evolution text. The skill is read only before the first wait, so the
// record may be rebuilt while the animation runs.
platform::Routine HelperPanelListItem::Overlay(HelperSkillInfo* skill, int evolveStage) {
  GameObject* overlay = overlayGO.Get();
  if (overlay == nullptr) co_return;
  overlay->SetActive(true);
  // An earlier run may have been cut off while the overlay was folding, which would leave it
  // flattened.
  overlay->transform()->SetLocalScale({1, 1, 1});
  if (LocalizationModel* localization = LocalizationModel::instance) {
    if (RichTextLabel* l = overlayTextDescription.Get()) localization->SetFont(l);
  }
  platform::Sprite* flash = overlayBlinkSprite.Get();
  if (skill == nullptr) {
    if (flash) flash->gameObject()->SetActive(false);
    Write(overlayTextDescription, Loc(evolveStage == 2 ? "EVOLVE_2_DESC" : "EVOLVE_1_DESC"));
  } else {
    // Uses the same place in the block of ten as the slot's icon: skill 13 flashes over slot 2.
    const size_t index = static_cast<size_t>((skill->skillID - 1) % 10);
    if (flash) {
      if (index < helperSkillSlots.size() && helperSkillSlots[index]) {
        platform::Vector3 at = helperSkillSlots[index]->transform()->position();
        at.z -= 0.1f;
        flash->transform()->SetPosition(at);
      }
      flash->color = Color::White();
      flash->gameObject()->SetActive(true);
    }
    HelperModel* roster = HelperModel::instance();
    BonusModel* bonuses = BonusModel::instance();
    if (roster && bonuses && roster->GetHelperInfo(skill->owner)) {
      // The magnitude for the owner's present ascension, times the roster's bonus on unlocked
      // skills of this type, so the text states the effect actually gained.
      const ZVDouble amount =
          ZVDouble(skill->GetSkillMagnitude(roster->GetHelperInfo(skill->owner)->ascensionLevel)) *
          roster->GetHelperUnlockSkillBonus(skill->bonusType);
      Write(overlayTextDescription, bonuses->GetBonusDisplayString(amount, skill->bonusType, ""));
    }
  }
  auto describe = [&](const Color& c) {
    if (RichTextLabel* l = overlayTextDescription.Get()) l->label()->color = c;
  };
  describe(Color::Black());
  Tint(overlayBG, Color::White());
  co_await platform::EndOfFrame{};
  // Background and text swap between white and black over 0.3 s, which reads as a flash settling
  // into white text on black.
  for (float t = 0; t < 0.3f; t += platform::Time::deltaTime()) {
    const float f = t / 0.3f;
    if (flash) flash->color = Lerp(Color::White(), {1, 1, 1, 0.3f}, f);
    describe(Lerp(Color::Black(), Color::White(), f));
    Tint(overlayBG, Lerp(Color::White(), Color::Black(), f));
    co_await platform::NextFrame{};
  }
  co_await platform::WaitForSeconds{0.2f};
  for (float t = 0; t < 0.2f; t += platform::Time::deltaTime()) {
    if (flash) flash->color = Lerp({1, 1, 1, 0.3f}, {1, 1, 1, 0}, t / 0.2f);
    co_await platform::NextFrame{};
  }
  if (flash) flash->color = kClear;
  describe(Color::White());
  // Reading time for the text. With the fades and waits before it and the folding after it, the
  // overlay lasts about 1.9 s.
  co_await platform::WaitForSeconds{1.0f};
  for (float t = 0; t < 0.2f; t += platform::Time::deltaTime()) {
    overlay->transform()->SetLocalScale({1, 1 - t / 0.2f, 1});
    co_await platform::NextFrame{};
  }
  // The last step of the fold leaves the height near zero, so the scale is restored before the
  // overlay is put away for its next use.
  overlay->transform()->SetLocalScale({1, 1, 1});
  overlay->SetActive(false);
}

// ---- the row template -------------------------------------------------------------------------

namespace {

constexpr float kRowWidth = 10.4f;
// Matches the blocks of ten skill ids used for the icons and the overlay flash. Another number
// here would need those calculations changed as well.
constexpr int kSkillSlots = 10;

// Starts clear and inactive, so it shows nothing until Blink or Overlay switches it on.
platform::Sprite* FlashSprite(GameObject* parent, const char* name, platform::Vector3 at,
                              platform::Vector2 size) {
  GameObject* go = ScreenKit::Child(parent, name, at);
  platform::Sprite* sprite = ScreenKit::Box(go, "UICollection", "white", size, kClear);
  go->SetActive(false);
  return sprite;
}

}  // namespace

HelperPanelListItem* BuildHelperPanelListItem(GameObject* parent) {
  using namespace ScreenKit;
  using platform::TextAnchor;
  // Awake connects to the buttons, but they are assigned only after the component has been added.
  // Holding Awake back until this function ends lets it find them in place.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("HelperPanelListItem", parent);
  if (go == nullptr) return nullptr;
  go->SetLayer(parent->layer());
  auto* rect = go->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kRowWidth, HelperTabScript::kRowHeight};
  // The row's own point is its top edge; everything else stands from its middle.
  GameObject* body = Child(go, "Body", {0, -HelperTabScript::kRowHeight / 2, 0});
  // Slightly lower than the row itself, which leaves a gap of 0.06 between neighbours.
  Frame(body, "listRow", {kRowWidth, HelperTabScript::kRowHeight - 0.06f});
  auto* row = go->AddComponent<HelperPanelListItem>();
  // Narrower than the row and moved to the left, to stay clear of the buy button. It reaches from
  // -5.1 to 2.3, while the button, 2.7 wide around 3.7, begins at 2.35.
  row->listItemButton =
      HitArea(body, {kRowWidth - 3.0f, HelperTabScript::kRowHeight - 0.1f}, {-1.4f, 0});
  row->blinkSprite =
      FlashSprite(body, "Blink", {0, 0, -0.3f}, {kRowWidth, HelperTabScript::kRowHeight - 0.06f});

  GameObject* portrait = Child(body, "Portrait", {-4.45f, 0.08f, -0.1f});
  row->helperSprite =
      Box(portrait, HelperModel::kPortraitCollection, "H01_0", {0.85f, 1.04f}, Color::White());
  row->iconBlinkSprite = FlashSprite(portrait, "IconBlink", {0, 0, -0.05f}, {1.1f, 1.2f});
  GameObject* ascension = Child(portrait, "AscensionBorder", {0, 0, -0.04f});
  row->ascensionBorder =
      Sliced(ascension, "HUDCollection", "AscensionBorder1", {1.15f, 1.25f}, {0.5f, 0.5f});
  ascension->SetActive(false);
  GameObject* bar = Child(body, "ImprovementBar", {-4.99f, -0.56f, -0.12f});
  // Bar and fill are placed by their left end, so the width set in UpdateImprovement grows to the
  // right. Starting at -4.99 and 1.1 wide, the frame is centred under the portrait at about -4.44.
  Sliced(bar, "UICollection", "progressBarFrame", {1.1f, 0.12f}, {0, 0.5f});
  GameObject* fill = Child(bar, "Fill", {0.01f, 0, -0.02f});
  row->slicedSprite = Sliced(fill, "UICollection", "progressBarFill", {0.1f, 0.076f}, {0, 0.5f});
  row->improvementProgressBar = bar;
  // One container for amount, label and arrow, so the pop-up can scale and hide them together.
  GameObject* popUp = Child(portrait, "ImprovementContainer", {0, 0, -0.2f});
  row->improvementAmountText =
      Text(popUp, "Amount", {0, 0.1f, 0}, {1.2f, 0.4f}, 0.3f, TextAnchor::MiddleCenter);
  row->improvementDPSLabel =
      Text(popUp, "DPS", {0, -0.22f, 0}, {1.2f, 0.3f}, 0.2f, TextAnchor::MiddleCenter);
  row->improvementDPSLabel->SetText("DPS");
  GameObject* arrow = Child(popUp, "Arrow", {0, 0.2f, -0.05f});
  row->arrowSprite = Box(arrow, "UICollection", "arrowRight", {0.3f, 0.3f}, Color::White());
  popUp->SetActive(false);
  row->improvementContainer = popUp;

  row->nameText =
      Text(body, "Name", {-1.55f, 0.45f, -0.1f}, {4.6f, 0.38f}, 0.3f, TextAnchor::MiddleLeft);
  row->levelText =
      Text(body, "Level", {-1.55f, 0.14f, -0.1f}, {4.6f, 0.28f}, 0.22f, TextAnchor::MiddleLeft);
  row->dpsText =
      Text(body, "DPS", {-1.55f, -0.14f, -0.1f}, {4.6f, 0.28f}, 0.22f, TextAnchor::MiddleLeft);
  // The order of creation is the index that pairs a slot with the hero's skill list. The slots run
  // from x = -3.68 to -0.62 in steps of 0.34, and icons 0.28 wide leave a gap of 0.06.
  for (int i = 0; i < kSkillSlots; ++i) {
    GameObject* slotGo =
        Child(body, "SkillSlot" + std::to_string(i), {-3.68f + 0.34f * i, -0.48f, -0.1f});
    auto* slot = slotGo->AddComponent<HelperSkillSlot>();
    slot->sprite = Box(slotGo, "HeroSkillCollection", "HelperIconSmall", {0.28f, 0.28f}, kSkillGrey);
    GameObject* border = Child(slotGo, "AscensionBorder", {0, 0, -0.02f});
    slot->ascensionBorder =
        Sliced(border, "HUDCollection", "AscensionBorder1", {0.32f, 0.32f}, {0.5f, 0.5f});
    border->SetActive(false);
    slot->lvlText =
        Text(slotGo, "Lvl", {0, 0, -0.04f}, {0.3f, 0.28f}, 0.1f, TextAnchor::MiddleCenter);
    // Stays hidden until the row's Initialize gives it a skill, so heroes with fewer than ten
    // skills show no empty slots.
    slotGo->SetActive(false);
    row->helperSkillSlots.push_back(slot);
  }
  GameObject* marker = Child(body, "NewIcon", {-4.75f, 0.5f, -0.2f});
  Box(marker, "HUDCollection", "newBadge", {0.5f, 0.28f}, Color::White());
  marker->SetActive(false);
  row->newIcon = marker;

  GameObject* buy = Child(body, "Buy", {3.7f, 0, -0.1f});
  row->buttonSprite = Sliced(buy, "UICollection", "grayButtonBig", {2.7f, 1.15f}, {0.5f, 0.5f});
  auto* buyButton = buy->AddComponent<platform::Button>();
  // Equal to the size of the button's sprite, so the touch area matches what is seen.
  buyButton->hitSize = {2.7f, 1.15f};
  row->buyButton = buyButton;
  row->buttonPromptText =
      Text(buy, "Prompt", {0, 0.2f, -0.05f}, {2.5f, 0.62f}, 0.22f, TextAnchor::MiddleCenter);
  row->costButtonText =
      Text(buy, "Cost", {0, -0.34f, -0.05f}, {2.5f, 0.36f}, 0.24f, TextAnchor::MiddleCenter);
  row->buttonBlinkSprite = FlashSprite(buy, "ButtonBlink", {0, 0, -0.1f}, {2.7f, 1.15f});

  // Lies in front of the row's other parts and spans the same width as the info hit area, -5.1 to
  // 2.3, so the buy button stays visible while the overlay plays.
  GameObject* overlay = Child(body, "Overlay", {-1.4f, 0, -0.4f});
  row->overlayBG = Sliced(overlay, "HUDCollection", "blackBar", {7.4f, 1.3f}, {0.5f, 0.5f});
  row->overlayTextDescription =
      Text(overlay, "Description", {0, 0, -0.05f}, {7.0f, 0.9f}, 0.3f, TextAnchor::MiddleCenter);
  row->overlayBlinkSprite = FlashSprite(overlay, "Flash", {0, 0, -0.1f}, {0.4f, 0.4f});
  row->overlayGO = overlay;
  return row;
}
