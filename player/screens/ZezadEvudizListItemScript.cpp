/*
 * Runs the player's own row in the list: it shows name, portrait, damage, level and the price of
 * the next upgrade, buys levels, and plays a blink and an improvement animation. Awake subscribes
 * to the model, options, bonuses, language, hooks and tab bar; the handlers then rewrite the parts
 * that changed. FullInit fills the whole row once the game has loaded. A purchase goes to
 * PlayerModel, and the row redraws from the model's delegates rather than from the click. The
 * builder at the end creates the objects and must set the button fields before Awake runs. Both
 * animations write the portrait's tint and the blink colour.
 */
#include "player/screens/ZezadEvudizListItemScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenKit.h"
#include "ui/IncrementCounter.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarEvents.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::Color;
using platform::GameObject;

namespace {

// Blink repeats this alpha of 0.7 as a literal in its fade, so the two have to change together or
// the fade will jump on its first step.
constexpr Color kBlinkStart{1, 1, 1, 0.7f};
constexpr Color kAvatarDimmed{0.3254902f, 0.32941177f, 0.3254902f, 1};
constexpr Color kImprovementBlue{0.16862746f, 0.72156864f, 0.9529412f, 1};
// The improvement bar runs from 10.3 (nothing yet) to 108.3 (due) by 7.64 in its own units; our
// bar frame is twice that many pixels wide.
constexpr float kBarScale = 2.0f;

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A label that is unset or already destroyed is skipped, so the handlers can write without
// checking first.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void ApplyFont(const platform::Handle<RichTextLabel>& label) {
  LocalizationModel* localization = LocalizationModel::instance;
  if (localization && label) localization->SetFont(label.Get());
}

}  // namespace

// The rounded comparison lets gold that is a hair short of the cost still count as enough. The
// answer is therefore about what the button offers; whether a purchase goes through is decided by
// the model, which OnButtonClick checks afterwards.
bool ZezadEvudizListItemScript::IsAffordable(const ZVDouble& gold, const ZVDouble& cost) {
  return gold >= cost ||
         ZVDouble::GreaterThanOrSignificantRoundedEqual(gold, cost, 2, MidpointRounding::ToEven);
}

// Without a player model nothing is affordable.
bool ZezadEvudizListItemScript::IsAffordable() const {
  PlayerModel* player = PlayerModel::instance();
  return player && IsAffordable(player->wallet().gold, player->levels().upgradeCost);
}

// Every subscription is kept in connections_, since the lambdas hold a bare pointer to this row. A
// model that doesn't exist yet is passed over and is not tried again later.
void ZezadEvudizListItemScript::Awake() {
  PlayerModel* player = PlayerModel::instance();
  if (player) {
    connections_.push_back(player->damage().BoostedTapDamageChangedDelegate.Connect(
        [this](const ZVDouble& damage) { SetDamageText(damage); }));
    connections_.push_back(player->wallet().GoldChangedDelegate.Connect(
        [this](const ZVDouble&) { FormatBuyButton(); }));
    // The redraw comes after a delay of 0.1. FormatBuyButton reads the cost, level count and
    // damage from the model, so those must be up to date by then.
    connections_.push_back(player->levels().ZezadEvudizUpgradeAmountDelegate.Connect(
        [this] { Invoke("FormatBuyButton", 0.1f, [this] { FormatBuyButton(); }); }));
    connections_.push_back(player->levels().LevelUpgradeDelegate.Connect(
        [this](int levels) { PlayerLevelUpgradeHandler(levels); }));
    connections_.push_back(player->levels().ImprovementChangedDelegate.Connect(
        [this](double total) { ImprovementChangedHandler(total); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->UpgradeAmountChangedDelegate.Connect(
        [this] { Invoke("FormatBuyButton", 0.1f, [this] { FormatBuyButton(); }); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) {
          // Bonus updates of other types are ignored here; a change in gold or in the upgrade
          // amount reaches the button through the connections above.
          if (type == BonusType::AllUpgradeCost || type == BonusType::AllUpgradeCostFairy) {
            FormatBuyButton();
          }
        }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); }));
  }
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  connections_.push_back(hooks.connectProfileChanged([this] { SetNameText(); }));
  connections_.push_back(hooks.connectProfileEdited([this] { SetNameText(); }));
  connections_.push_back(hooks.connectCosmeticsChanged([this] { UpdateNewIcon(); }));
  connections_.push_back(hooks.connectAvatarChanged([this](int avatar) { SetAvatar(avatar); }));
  connections_.push_back(hooks.connectAvatarIncrementCountChanged(
      [this](int avatar, int count) { SetIncrementCounter(avatar, count); }));
  connections_.push_back(
      hooks.connectEquippedAvatarFrameChanged([this](int frame) { SetAvatarFrame(frame); }));
  connections_.push_back(
      MenuBarEvents::Get().connectTabSwitchStart([this](int tab) { TabSwitchStartHandler(tab); }));
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { FullInit(); }));
  // The clicks are connected only if the buttons are already set, so whoever builds the row has to
  // fill these fields before Awake.
  if (buyButton) connections_.push_back(buyButton->onClick.Connect([this] { OnButtonClick(); }));
  if (listItemButton) {
    connections_.push_back(listItemButton->onClick.Connect([this] { OnListItemClick(); }));
  }
  // Covers a row created after the game has loaded, which fills itself at once instead of waiting
  // for the step.
  if (LoadChain::Reached(LoadStep::GameLoaded)) FullInit();
}

// The handlers capture this, so no connection may outlive the row.
void ZezadEvudizListItemScript::OnDestroy() {
  connections_.clear();
}

// Puts the animated parts back to rest in case the row is disabled in the middle of an animation:
// no improvement text, a white portrait and an invisible blink. Otherwise a half-finished tint
// could still be there when the row comes back.
void ZezadEvudizListItemScript::OnDisable() {
  if (GameObject* container = improvementContainer.Get()) {
    container->SetActive(false);
    if (avatarSprite) avatarSprite->SetColor(Color::White());
  }
  if (blinkSprite) blinkSprite->SetColor(Color::Clear());
}

void ZezadEvudizListItemScript::SetDamageText(const ZVDouble& damage) {
  Write(damageText, ZVTool::Format(Loc("DMG_COLON"), ZVTool::ShowDoubleInShortString(damage)));
}

// For callers that have no new figure at hand, such as a language or tab change; the damage
// delegate passes its value to the other overload directly.
void ZezadEvudizListItemScript::SetDamageText() {
  if (PlayerModel* player = PlayerModel::instance()) {
    SetDamageText(player->damage().currentZezadEvudizDamage);
  }
}

void ZezadEvudizListItemScript::SetLevelText() {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return;
  // The colour constant goes in front of the number and has to open the tag that is closed here.
  Write(levelText, ZVTool::Format(Loc("LEVEL_SHORT"), std::string(ZVConst::COLORHEX_LEVEL) +
                                                          std::to_string(player->levels().level) +
                                                          "</color>"));
}

// Runs on every gold change, so the two texts are built in member strings whose storage can be
// reused. Cost, level count and damage are read from the model on each call, so callers pass
// nothing and only need the model to be current.
void ZezadEvudizListItemScript::FormatBuyButton() {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr) return;
  const bool affordable = IsAffordable();
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    sprite->SetSprite(affordable ? kAffordableSprite : kUnaffordableSprite);
  }
  costText_.assign(ZVConst::TEXT_SPRITE_COIN());
  costText_ += costShort_.Of(player->levels().upgradeCost);
  Write(buttonCostText, costText_);
  OptionsController* options = OptionsController::instance();
  // Without an options controller the text for several levels is used, with the model's
  // upgradeLevel as the number.
  const bool single = options && options->upgradeAmount == UpgradeAmount::Upgrade1;
  if (single) {
    promptText_.assign(levelUpText_.Get());
  } else {
    promptText_ = ZVTool::Format(levelUpMultipleText_.Get(), player->levels().upgradeLevel);
  }
  // The second line is a plus sign, the damage gained in short form, a space and the
  // damage-per-second label.
  promptText_ += "\n+";
  promptText_ += damageShort_.Of(player->levels().upgradeDamage);
  promptText_ += ' ';
  promptText_ += dpsText_.Get();
  Write(buttonPromptText, promptText_);
}

// An empty display name falls back to a localised default. A title, if there is one, goes on a
// second line at 70% size; without one no empty line is added.
void ZezadEvudizListItemScript::SetNameText() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  std::string name = hooks.displayName();
  if (name.empty()) name = Loc("ZEZADEVUDIZ");
  const std::string title = hooks.playerTitle();
  Write(nameDisplay, title.empty() ? name : name + "\n<size=70%>" + title + "</size>");
}

void ZezadEvudizListItemScript::UpdateImprovement() {
  PlayerModel* player = PlayerModel::instance();
  platform::Sprite* bar = slicedSprite.Get();
  // At level 0 or below the bar keeps the size it was built with.
  if (player == nullptr || bar == nullptr || player->levels().level <= 0) return;
  const float p = std::clamp(player->levels().GetPercentageTilNextImprovement(), 0.0f, 1.0f);
  // Half way to the next improvement gives (0.5 * 98 + 10.3) * 2 = 118.6 wide. The clamp above
  // keeps the width between 20.6 and 216.6 whatever the model returns.
  bar->dimensions = {(p * 98 + 10.3f) * kBarScale, 7.637501f * kBarScale};
}

void ZezadEvudizListItemScript::UpdateNewIcon() {
  GameObject* icon = newIcon.Get();
  if (icon == nullptr) return;
  // The badge stays off in challenge mode even when there are new cosmetics.
  icon->SetActive(!ZVConst::IsInChallengeMode() && PlayerScreensHooks::Get().hasNewCosmetics());
}

void ZezadEvudizListItemScript::SetAvatar(int avatar) {
  platform::Sprite* sprite = avatarSprite.Get();
  const std::string name = PlayerScreensHooks::Get().avatarSpriteString(avatar);
  // The avatars' pictures are the profile's, not the HUD's the row starts with.
  if (sprite && !name.empty()) {
    sprite->SetSprite(platform::SpriteCollection::Get("ProfileCollection"), name);
  }
}

void ZezadEvudizListItemScript::SetIncrementCounter(int avatar, int count) {
  if (IncrementCounter* counter = incrementCounter.Get()) counter->Init(avatar, count);
}

void ZezadEvudizListItemScript::SetAvatarFrame(int frame) {
  // Frame 0 means no frame and has its own portrait scale. The hook below is called for 0 as well,
  // so it is also the one that deals with having no frame.
  if (GameObject* holder = avatarHolder.Get()) {
    holder->transform()->SetLocalScale(frame == 0 ? noFrameAvatarHolderScale
                                                  : withFrameAvatarHolderScale);
  }
  PlayerScreensHooks::Get().setAvatarFrameSprite(avatarFrameSprite.Get(), frame);
}

void ZezadEvudizListItemScript::FullInit() {
  SetDamageText();
  SetLevelText();
  FormatBuyButton();
  SetNameText();
  UpdateNewIcon();
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // Read once, so the picture and the counter are set for the same avatar.
  const int avatar = hooks.currentAvatar();
  SetAvatar(avatar);
  SetIncrementCounter(avatar, hooks.currentAvatarIncrementCount());
  SetAvatarFrame(hooks.equippedAvatarFrame());
  UpdateImprovement();
  // Comes last because it sets the fonts and then writes the texts again, so a row built after the
  // language was chosen doesn't depend on a later language change.
  LanguageChanged();
}

void ZezadEvudizListItemScript::LanguageChanged() {
  // Fonts go first, then the texts are rewritten in the new language.
  for (auto* label : {&damageText, &levelText, &buttonCostText, &buttonPromptText,
                      &improvementAmountText, &improvementDPSLabel}) {
    ApplyFont(*label);
  }
  Write(improvementDPSLabel, Loc("DPS"));
  SetLevelText();
  FormatBuyButton();
  SetNameText();
  SetDamageText();
}

void ZezadEvudizListItemScript::OnButtonClick() {
  PlayerModel* player = PlayerModel::instance();
  // Affordability is tested again at the click, as the button's look may be older than the current
  // gold.
  if (player && IsAffordable()) {
    // Success is judged by the level going up, so this relies on Upgrade changing the level before
    // it returns.
    const int before = player->levels().level;
    player->levels().Upgrade();
    // A purchase the model refused gets the plain tap, not the upgrade sound.
    UiAudio::Get().playSound(player->levels().level > before ? "Upgrade" : "TapButton1",
                             "SoundEffects", 1.0f);
  } else {
    UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  }
}

void ZezadEvudizListItemScript::OnListItemClick() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  PlayerScreensHooks::Get().openOwnProfile();
}

// The number of levels gained is not used; the level is read from the model. A blink still running
// is stopped first, because two of them would write different alphas to the same sprite in each
// frame.
void ZezadEvudizListItemScript::PlayerLevelUpgradeHandler(int) {
  if (blinkBGAnim) StopRoutine(blinkBGAnim);
  blinkBGAnim = StartRoutine(Blink());
  SetLevelText();
  FormatBuyButton();
  UpdateImprovement();
}

void ZezadEvudizListItemScript::ImprovementChangedHandler(double total) {
  // A total of 1 or less plays nothing. Written as a negated comparison, it also turns away NaN.
  if (!(total > 1)) return;
  if (improvementAnim) StopRoutine(improvementAnim);
  improvementAnim = StartRoutine(ImprovementAnimation(total));
}

// Refreshes the texts and the buy button when the switch to the player's tab begins. Portrait,
// frame and improvement bar are left to their own events.
void ZezadEvudizListItemScript::TabSwitchStartHandler(int tab) {
  if (tab != static_cast<int>(Tab::TabPlayer)) return;
  SetLevelText();
  FormatBuyButton();
  SetNameText();
  SetDamageText();
}

// Fades the overlay from alpha 0.7 to 0 over half a second; at 0.25 s it is 0.35. The sprites are
// checked again after each wait, since they may be gone by then. Turning the portrait white also
// undoes the dimming of an improvement animation, until that one writes the tint again.
platform::Routine ZezadEvudizListItemScript::Blink() {
  if (blinkSprite) blinkSprite->SetColor(kBlinkStart);
  if (avatarSprite) avatarSprite->SetColor(Color::White());
  co_await platform::EndOfFrame{};
  float elapsed = 0;
  while (elapsed < 0.5f) {
    const float s = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
    if (blinkSprite) blinkSprite->SetColor({1, 1, 1, 0.7f * (1 - s)});
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
  if (blinkSprite) blinkSprite->SetColor(Color::Clear());
}

// Takes about a second and a half. The portrait is dimmed and the text grows for 0.5 s, holds its
// size for 0.25 s, and then fades out over 0.75 s while the portrait returns to white.
platform::Routine ZezadEvudizListItemScript::ImprovementAnimation(double total) {
  if (blinkSprite) blinkSprite->SetColor(Color::Clear());
  if (avatarSprite) avatarSprite->SetColor(kAvatarDimmed);
  // The arrow and both labels are given their full colours again because an earlier run left them
  // faded out.
  if (arrowSprite) arrowSprite->SetColor(Color::White());
  std::string amount = "x" + ZVTool::ShowDoubleInShortString(total);
  // Drops any space the short form may contain, so that the amount stays in one piece.
  amount.erase(std::remove(amount.begin(), amount.end(), ' '), amount.end());
  if (RichTextLabel* text = improvementAmountText.Get()) {
    text->label()->color = kImprovementBlue;
    text->SetText(amount);
  }
  if (RichTextLabel* label = improvementDPSLabel.Get()) label->label()->color = Color::White();
  co_await platform::EndOfFrame{};
  GameObject* container = improvementContainer.Get();
  if (container) {
    container->SetActive(true);
    container->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  }
  float elapsed = 0;
  while (elapsed < 0.75f) {  // grows to 1.5 in the first 0.5 s
    const float s = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
    // A cubic ease that starts and ends slowly. At s = 0.25 it gives 0.0625 and a scale of 0.75,
    // at 0.5 a scale of 1.1, and at 0.75 it gives 0.9375 and a scale of 1.45.
    const float eased = s < 0.5f ? 4 * s * s * s : 1 - (-2 * s + 2) * (-2 * s + 2) * (-2 * s + 2) / 2;
    const float scale = 0.7f + 0.8f * eased;
    // The handle is asked again in each frame because the object may be destroyed during a wait;
    // the pointer fetched above is used only before the next one.
    if (GameObject* c = improvementContainer.Get()) c->transform()->SetLocalScale({scale, scale, scale});
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
  elapsed = 0;
  while (elapsed < 0.75f) {
    const float s = std::clamp(elapsed / 0.75f, 0.0f, 1.0f);
    if (avatarSprite) {
      // Blends from the dimmed grey to white: half way, red is 0.325 + 0.675 * 0.5, about 0.66.
      avatarSprite->SetColor({kAvatarDimmed.r + (1 - kAvatarDimmed.r) * s,
                              kAvatarDimmed.g + (1 - kAvatarDimmed.g) * s,
                              kAvatarDimmed.b + (1 - kAvatarDimmed.b) * s, 1});
    }
    if (arrowSprite) arrowSprite->SetColor({1 - s, 1 - s, 1 - s, 1 - s});
    if (RichTextLabel* text = improvementAmountText.Get()) {
      text->label()->color = {kImprovementBlue.r * (1 - s), kImprovementBlue.g * (1 - s),
                              kImprovementBlue.b * (1 - s), 1 - s};
    }
    if (RichTextLabel* label = improvementDPSLabel.Get()) {
      label->label()->color = {1 - s, 1 - s, 1 - s, 1 - s};
    }
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
  // The loop ends before s reaches 1, so the last blended tint falls just short of white and is
  // set outright here.
  if (avatarSprite) avatarSprite->SetColor(Color::White());
  if (GameObject* c = improvementContainer.Get()) c->SetActive(false);
}

// ---- the row's objects ----------------------------------------------------------------------

ZezadEvudizListItemScript* BuildZezadEvudizListItem(GameObject* parent, float top, float* height) {
  using namespace ScreenKit;
  constexpr float kHeight = 1.7f;
  constexpr float kWidth = 10.4f;
  // Awake connects the clicks only for buttons it finds set, so it has to be held back until this
  // function has filled the fields.
  platform::DeferAwakeScope defer;
  GameObject* row = Row(parent, "ZezadEvudizListItem", top, {kWidth, kHeight});
  auto* item = row->AddComponent<ZezadEvudizListItemScript>();
  Frame(row, "listRow", {kWidth, kHeight});
  // Covers the row from -5.2 to 2.0. The buy button spans 2.1 to 5.0, so the two areas don't
  // overlap and a purchase doesn't also open the profile.
  item->listItemButton = HitArea(row, {kWidth - 3.2f, kHeight}, {-1.6f, 0});

  GameObject* portrait = Child(row, "AvatarHolder", {-4.35f, 0, -0.1f});
  item->avatarHolder = portrait;
  Box(portrait, "UICollection", "circle", {1.3f, 1.3f}, {0.46f, 0.62f, 0.9f, 1});
  // The portrait itself is drawn white and tinted by the animations.
  GameObject* emblem = Child(portrait, "Avatar", {0, 0, -0.05f});
  item->avatarSprite = Box(emblem, "HUDCollection", "TabPlayerIcon", {0.9f, 0.9f}, Color::White());
  GameObject* blink = Child(portrait, "Blink", {0, 0, -0.1f});
  // Lies over the portrait and starts fully transparent; Blink gives it its alpha.
  item->blinkSprite = Box(blink, "UICollection", "circle", {1.3f, 1.3f}, Color::Clear());
  // The frame rings the portrait from behind, outside its holder, so the holder's scale leaves
  // it be.
  GameObject* frame = Child(row, "AvatarFrame", {-4.35f, 0, -0.08f});
  item->avatarFrameSprite =
      Box(frame, "UICollection", "circle", {1.5f, 1.5f}, {0.95f, 0.78f, 0.3f, 1});
  frame->SetActive(false);
  // A child of the row, so the portrait holder's scale does not touch it, while the new-cosmetics
  // badge below sits in the holder and scales with it.
  GameObject* counterGo = Child(row, "IncrementCounter", {-3.85f, -0.5f, -0.14f});
  auto* counter = counterGo->AddComponent<IncrementCounter>();
  counter->incrementCounterSprite =
      Box(counterGo, "UICollection", "circle", {0.36f, 0.36f}, Color::White());
  counter->incrementCounterText = Text(counterGo, "Count", {0, 0, -0.05f}, {0.36f, 0.36f}, 0.18f,
                                       platform::TextAnchor::MiddleCenter);
  counterGo->SetActive(false);
  item->incrementCounter = counter;
  GameObject* badge = Child(portrait, "NewIcon", {0.5f, 0.5f, -0.15f});
  Box(badge, "HUDCollection", "newBadge", {0.62f, 0.34f}, Color::White());
  badge->SetActive(false);
  item->newIcon = badge;

  item->nameDisplay = Text(row, "NameDisplay", {-1.55f, 0.5f, -0.1f}, {3.9f, 0.5f}, 0.3f,
                           platform::TextAnchor::MiddleLeft);
  item->damageText = Text(row, "DamageText", {-1.55f, 0.02f, -0.1f}, {3.9f, 0.4f}, 0.26f,
                          platform::TextAnchor::MiddleLeft);
  item->levelText = Text(row, "LevelText", {-1.55f, -0.38f, -0.1f}, {3.9f, 0.36f}, 0.24f,
                         platform::TextAnchor::MiddleLeft);

  GameObject* barFrame = Child(row, "ImprovementBar", {-1.55f, -0.68f, -0.1f});
  Sliced(barFrame, "UICollection", "progressBarFrame", {2.2f, 0.2f}, {0.5f, 0.5f});
  // Sits at the frame's left end, half of 2.2 from the centre, with its pivot on its own left
  // edge. When UpdateImprovement widens it, it grows to the right only.
  GameObject* barFill = Child(barFrame, "Fill", {-1.1f, 0, -0.05f});
  item->slicedSprite = Sliced(barFill, "UICollection", "progressBarFill", {0.2f, 0.16f}, {0, 0.5f});

  GameObject* container = Child(row, "ImprovementContainer", {-4.35f, 0.2f, -0.3f});
  item->improvementAmountText =
      Text(container, "ImprovementAmount", {0, 0.15f, 0}, {1.4f, 0.4f}, 0.32f,
           platform::TextAnchor::MiddleCenter);
  item->improvementDPSLabel = Text(container, "ImprovementDPS", {0, -0.2f, 0}, {1.4f, 0.3f}, 0.22f,
                                   platform::TextAnchor::MiddleCenter);
  GameObject* arrow = Child(container, "Arrow", {0.6f, 0.2f, 0});
  item->arrowSprite = Box(arrow, "UICollection", "arrowRight", {0.3f, 0.3f}, Color::White());
  arrow->transform()->SetLocalEulerAngles({0, 0, 90});
  // Hidden until ImprovementAnimation switches it on; OnDisable and the end of the animation
  // switch it off again.
  container->SetActive(false);
  item->improvementContainer = container;

  GameObject* buy = Child(row, "BuyButton", {3.55f, 0, -0.1f});
  // Starts with the unaffordable look, which holds until the first FormatBuyButton.
  item->buttonSprite = Sliced(buy, "UICollection", ZezadEvudizListItemScript::kUnaffordableSprite,
                              {2.9f, 1.4f}, {0.5f, 0.5f});
  item->buyButton = HitArea(buy, {2.9f, 1.4f}, {0, 0});
  item->buttonPromptText = Text(buy, "PromptText", {0, 0.2f, -0.1f}, {2.7f, 0.8f}, 0.24f,
                                platform::TextAnchor::MiddleCenter);
  item->buttonCostText = Text(buy, "CostText", {0, -0.38f, -0.1f}, {2.7f, 0.4f}, 0.28f,
                              platform::TextAnchor::MiddleCenter);
  // The height is optional, so a caller that doesn't need it can pass null.
  if (height) *height = kHeight;
  return item;
}
