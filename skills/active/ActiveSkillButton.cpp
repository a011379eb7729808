/*
 * Puts the equipped skills on the battle screen as a row of buttons and turns taps into casts paid
 * in mana. The controller builds the row once, hidden, then copies the equipped list onto it by
 * position whenever the game loads, the selection changes or inactive time is applied. Each button
 * repaints from the skill model's events and polls its countdown every frame. A tap first picks a
 * stack level and price in GetStackCastAndManaAmount, then goes to one of two Try methods that
 * cast and pay. Each button keeps a copy of its skill's status in buttonStatus, which UpdateButton
 * must refresh before anything else reads it.
 */
#include "skills/active/ActiveSkillButton.h"

#include <algorithm>
#include <cstdio>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "ui/HudLayout.h"
#include "ui/OptionsController.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kActiveSkillButtonsController,
                        ActiveSkillButtonsController);

namespace {

constexpr const char* kHudCollection = "HUDCollection";
// UpdateButtons stops at this many slots, so a seventh equipped skill would get no button.
constexpr int kButtonCount = 6;

ActiveSkillModel* Model() {
  return ActiveSkillModel::instance();
}

// Counts as 0 without a player, so only a free cast would then look affordable.
float Mana() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->currentMana : 0;
}

// A negative cost means the stack has no price, and it is refused here whatever the mana.
bool Affordable(int mana) {
  return mana >= 0 && static_cast<float>(mana) <= Mana();
}

}  // namespace

// ---- the button ----

void ActiveSkillButton::Awake() {
  ActiveSkillModel* model = Model();
  if (model) {
    // Only this skill's status matters here, while the level and cooldown-reset handlers below
    // repaint on any skill's event.
    connections_.push_back(model->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus, bool) {
          if (id == activeSkillID) UpdateButton(false);
        }));
    connections_.push_back(model->skillLevelChangedDelegate.Connect(
        [this](ActiveSkillID, int) { UpdateButton(false); }));
    connections_.push_back(
        model->forceCooldownResetDelegate.Connect([this](ActiveSkillID) { UpdateButton(false); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // Mana decides both the label's grey and, under full throttle, how many stacks the shown price
    // adds up.
    connections_.push_back(
        player->ManaChangedDelegate.Connect([this](float, float) { RefreshManaText(); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType, ZVDouble) { RefreshManaText(); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    // The option switches the price between one stack and all the stacks the mana covers.
    connections_.push_back(options->FullThrottleMulticastOptionChangedDelegate.Connect(
        [this] { RefreshManaText(); }));
  }
}

void ActiveSkillButton::OnDestroy() {
  // The handlers capture this as a raw pointer, so their connections must not outlive the button.
  connections_.clear();
}

void ActiveSkillButton::Update() {
  RefreshCountdown();
}

void ActiveSkillButton::Init() {
  if (!button.Get()) return;
  if (activeSkillID == ActiveSkillID::None) {
    gameObject()->SetActive(false);
    return;
  }
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    const std::string name(EnumName(activeSkillID));
    // One sprite name departs from the enum name: HandOfMidas uses "ActiveSkillHandMidas", while
    // TapBoost simply gives "ActiveSkillTapBoost".
    sprite->SetSprite(platform::SpriteCollection::Get(kHudCollection),
                      activeSkillID == ActiveSkillID::HandOfMidas ? "ActiveSkillHandMidas"
                                                                  : "ActiveSkill" + name);
  }
  UpdateButton(true);
}

void ActiveSkillButton::UpdateButton(bool) {
  ActiveSkillModel* model = Model();
  if (!model || activeSkillID == ActiveSkillID::None) return;
  isUnlocked = model->IsSkillUnlocked(activeSkillID);
  gameObject()->SetActive(isUnlocked);
  // Must be set before the two calls at the end: the clickable test and the price both read
  // buttonStatus.
  buttonStatus = model->GetSkillStatus(activeSkillID);
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    // A ready skill dims when the mana is below its plain cost. An active one stays bright even if
    // the next stack is out of reach.
    const bool dim = buttonStatus == SkillStatus::OnCooldown || buttonStatus == SkillStatus::Blocked ||
                     (buttonStatus == SkillStatus::Ready &&
                      Mana() < static_cast<float>(model->GetManaCost(activeSkillID)));
    sprite->color = dim ? platform::Color(0.5f, 0.5f, 0.5f, 1) : platform::Color::White();
  }
  UpdateButtonClickable();
  RefreshManaText();
}

void ActiveSkillButton::UpdateButtonClickable() {
  ActiveSkillModel* model = Model();
  platform::Button* b = button.Get();
  if (!model || !b) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  bool clickable = false;
  // BurstDamage may be tapped again while active up to and including the top stack, unless a cast
  // is already buffered. With a maximum of 3, stack 3 still takes a tap here, while the other
  // skills stop at 3 because they need a stack below the maximum. A maximum of 0 rules out repeat
  // taps for both.
  if (activeSkillID == ActiveSkillID::BurstDamage) {
    clickable = buttonStatus == SkillStatus::Ready ||
                (buttonStatus == SkillStatus::Active && max > 0 && r.MultiCastStack <= max &&
                 !r.bufferSkill);
  } else {
    // The cooldown test is needed because a cooling skill with stack 0 would otherwise pass the
    // stack test and look clickable.
    clickable = (buttonStatus == SkillStatus::Ready || (max > 0 && r.MultiCastStack < max)) &&
                buttonStatus != SkillStatus::OnCooldown;
  }
  // A blocked skill still takes taps, so its tooltip can open; they cast nothing.
  b->interactable = clickable || buttonStatus == SkillStatus::Blocked;
}

bool ActiveSkillButton::IsFullThrottleCast() const {
  OptionsController* options = OptionsController::instance();
  return options && options->fullThrottleMulticast;
}

// Looks at the stack alone, not at the status, so RefreshManaText checks for Active itself. With
// both stack and maximum at 0 this is true for BurstDamage (0 <= 0) and false for the rest (0 <
// 0), which is why GetCanMultiCast also asks for a maximum above 0.
bool ActiveSkillButton::GetShowManaText() {
  ActiveSkillModel* model = Model();
  if (!model) return false;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  if (activeSkillID == ActiveSkillID::BurstDamage) return r.MultiCastStack <= max && !r.bufferSkill;
  return r.MultiCastStack < max;
}

bool ActiveSkillButton::GetCanMultiCast() {
  ActiveSkillModel* model = Model();
  return model && model->GetSkillStackMax(activeSkillID) > 0 && GetShowManaText();
}

ActiveSkillButton::StackCast ActiveSkillButton::GetStackCastAndManaAmount() {
  ActiveSkillModel* model = Model();
  if (!model) return {};
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  const int max = model->GetSkillStackMax(activeSkillID);
  // Both the model's live status and the button's copy must be Ready. If they disagree, the tap
  // counts as a further stack.
  const bool first = r.status == SkillStatus::Ready && buttonStatus == SkillStatus::Ready;
  auto cost = [&](int k) { return model->GetMultiStackManaCost(activeSkillID, k); };
  if (!IsFullThrottleCast()) {
    const int level = first ? 0 : model->GetNextStackCast(activeSkillID);
    return {level, cost(level)};
  }
  // BurstDamage levels are priced singly, not added up: the highest level whose own cost is
  // covered wins, and the search stops at the first that is not. If even level 0 is too dear, its
  // cost is still returned, so the label shows a price and the tap is refused for lack of mana.
  if (activeSkillID == ActiveSkillID::BurstDamage) {
    StackCast best{0, cost(0)};
    for (int k = 0; k <= max; ++k) {
      if (!Affordable(cost(k))) break;
      best = {k, cost(k)};
    }
    return best;
  }
  const int start = first ? 0 : model->GetNextStackCast(activeSkillID);
  // The highest stack already paid for; -1 on a first cast so that level 0 is charged too.
  const int floor = first ? -1 : r.MultiCastStack;
  int reached = start;
  int sum = 0;
  // Adds stack after stack while the running total is covered. If stack 1 is running, the next is
  // 2, and stacks 2 and 3 cost 40 and 50, then 95 mana reaches level 3 for 90.
  for (int k = start; k <= max; ++k) {
    const int c = cost(k);
    if (c < 0 || !Affordable(sum + c)) break;
    sum += c;
    reached = k;
  }
  // Charges every level above the floor up to the one reached. When nothing was affordable,
  // reached is still the starting level, so its cost comes back and the payment check turns the
  // tap down.
  int mana = 0;
  for (int k = floor + 1; k <= reached; ++k) mana += std::max(0, cost(k));
  if (reached <= floor) mana = 0;
  return {reached, mana};
}

void ActiveSkillButton::RefreshManaText() {
  ActiveSkillModel* model = Model();
  platform::Label* label = manaText.Get();
  if (!model || !label) return;
  // Reads the model's live status, since mana, bonus and option events arrive here without passing
  // through UpdateButton.
  const SkillStatus status = model->GetSkillStatus(activeSkillID);
  int amount = -1;
  bool show = false;
  if (status == SkillStatus::Ready || (status == SkillStatus::Active && GetShowManaText())) {
    amount = GetStackCastAndManaAmount().mana;
    show = true;
  }
  label->gameObject()->SetActive(show);
  // An amount of -1 leaves the text empty, and the colour test below then stays white because mana
  // is not under -1.
  label->SetText(amount >= 0 ? std::to_string(amount) : "");
  label->color = Mana() < static_cast<float>(amount) ? platform::Color(0.5f, 0.5f, 0.5f, 1)
                                                      : platform::Color::White();
}

void ActiveSkillButton::RefreshCountdown() {
  ActiveSkillModel* model = Model();
  platform::Label* label = cooldownTimer.Get();
  if (!model || !label) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  float seconds = 0;
  if (r.status == SkillStatus::Active) seconds = r.activeTimer;
  // A guided cooldown is counted in events, not seconds, so no time is shown for it.
  if (r.status == SkillStatus::OnCooldown && !GuidedCooldownModel::HasGuidedCooldown(activeSkillID)) {
    seconds = r.cooldownTimer;
  }
  char text[16] = "";
  if (seconds > 0) {
    // Rounds up, so the label reads 0:01 until the timer runs out: 0.3 becomes 1, and 59.2 becomes
    // 60, shown as 1:00.
    const int whole = static_cast<int>(seconds + 0.999f);
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  }
  // Runs every frame, so the label is touched only when the text differs.
  if (label->text() != text) label->SetText(text);
}

void ActiveSkillButton::ActiveSkillButtonPressed() {
  ActiveSkillModel* model = Model();
  if (!model) return;
  const ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  if (r.status == SkillStatus::Blocked) {
    SkillHooks::Get().playSound("Unavailable");
    return;
  }
  // Taken before the cast, which changes the status; only a first cast is logged, not the stacks
  // added to it.
  const bool first = r.status == SkillStatus::Ready && buttonStatus == SkillStatus::Ready;
  // With the stacks used up, or a BurstDamage cast already buffered, the tap ends here without a
  // sound.
  if (r.MultiCastStack >= 1 && !GetCanMultiCast()) return;
  const StackCast next = GetStackCastAndManaAmount();
  const bool cast = activeSkillID == ActiveSkillID::BurstDamage
                        ? TryBufferMultiCastSkillActivation(next.stackLevel, next.mana)
                        : TryMultiCastSkillActivation(next.stackLevel, next.mana);
  if (first && cast) SkillHooks::Get().logActiveSkill(EnumName(activeSkillID));
  SkillHooks::Get().playSound(cast ? "ActiveSkillActivated" : "Unavailable");
}

// The mana is checked first and taken only once the model has accepted the cast, so a tap the
// model refuses (a running event-counted cooldown, a skill that stopped being castable) costs
// nothing.
bool ActiveSkillButton::TryMultiCastSkillActivation(int stackLevel, int mana) {
  ActiveSkillModel* model = Model();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player || mana < 0 || model->GetSkillInfo(activeSkillID).bufferSkill) return false;
  if (!player->CheckEnoughMana(static_cast<float>(mana))) return false;
  if (!model->ActivateSkill(activeSkillID, false, false, stackLevel)) return false;
  player->UseMana(static_cast<float>(mana));
  BonusModel* bonuses = BonusModel::instance();
  const float refund = bonuses ? static_cast<float>(bonuses->GetBonus(BonusType::ManaRefundPercent)) : 0;
  // A refund bonus of 0.1 on a 90-mana cast gives back 9. Tiny refunds are raised to 0.1, and a
  // bonus of 0 gives nothing.
  if (refund > 0) player->AddManaStrips(std::max(0.1f, refund * static_cast<float>(mana)));
  return true;
}

bool ActiveSkillButton::TryBufferMultiCastSkillActivation(int stackLevel, int mana) {
  ActiveSkillModel* model = Model();
  PlayerModel* player = PlayerModel::instance();
  if (!model || !player || mana < 0) return false;
  // A reference into the model's own row, so the buffer fields written below are the model's
  // state.
  ActiveSkillInfo& r = model->GetSkillInfo(activeSkillID);
  if (r.bufferSkill || !player->CheckEnoughMana(static_cast<float>(mana))) return false;
  // While the strike is running the tap is stored rather than cast, and its mana is paid now.
  // bufferSkill then blocks further taps until it is cleared.
  if (r.status == SkillStatus::Active) {
    r.MultiCastStackBuffer = stackLevel;
    r.bufferSkill = true;
  } else if (r.status != SkillStatus::Ready ||
             !model->ActivateSkill(activeSkillID, false, false, stackLevel)) {
    return false;
  }
  player->UseMana(static_cast<float>(mana));
  // Buffering only sets fields and goes through no model call, so the button has to repaint
  // itself.
  UpdateButton(false);
  return true;
}

// ---- the controller ----

void ActiveSkillButtonsController::Awake() {
  // The slots must exist before the events below can reach them.
  BuildButtons();
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButtons(); }));
  if (ActiveSkillModel* model = Model()) {
    connections_.push_back(model->InactiveTimeUpdatedDelegate.Connect([this] { UpdateButtons(); }));
    connections_.push_back(
        model->SkillSelectionChangedDelegate.Connect([this] { UpdateButtons(); }));
    // A hidden button has not woken yet; the controller shows it once its skill unlocks.
    connections_.push_back(model->skillLevelChangedDelegate.Connect(
        [this](ActiveSkillID id, int) {
          if (ActiveSkillButton* b = GetButtonInHUD(id)) b->UpdateButton(false);
        }));
    connections_.push_back(model->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus, bool) {
          // An unlocked button has its own status handler, so only the still locked ones are
          // updated from here.
          if (ActiveSkillButton* b = GetButtonInHUD(id); b && !b->isUnlocked) b->UpdateButton(false);
        }));
  }
}

void ActiveSkillButtonsController::OnDestroy() {
  connections_.clear();
}

// A row of round buttons along the bottom of the battle screen, above the menu bar.
void ActiveSkillButtonsController::BuildButtons() {
  // Falls back from the bottom anchor to the whole HUD, and then to this object.
  platform::GameObject* parent = HudLayout::Get().bottomAnchor();
  if (!parent) parent = HudLayout::Get().hud();
  for (int i = 0; i < kButtonCount; ++i) {
    platform::GameObject* go =
        platform::GameObject::Create("ActiveSkillButton" + std::to_string(i), parent ? parent : gameObject());
    // Six centres from -2.5 to 2.5, one unit apart; at 0.9 wide the buttons leave gaps of 0.1.
    go->transform()->SetLocalPosition({-2.5f + i * 1.0f, 1.6f, 0});
    auto* b = go->AddComponent<ActiveSkillButton>();
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->size = {0.9f, 0.9f};
    b->buttonSprite = sprite;
    auto* press = go->AddComponent<platform::Button>();
    press->hitSize = {0.9f, 0.9f};
    b->button = press;
    // The click handler holds a handle, not a raw pointer, so a click after the button is
    // destroyed finds null and does nothing.
    platform::Handle<ActiveSkillButton> handle(b);
    connections_.push_back(press->onClick.Connect([handle] {
      if (ActiveSkillButton* target = handle.Get()) target->ActiveSkillButtonPressed();
    }));
    auto makeLabel = [go](const char* name, float y) {
      platform::GameObject* child = platform::GameObject::Create(name, go);
      child->transform()->SetLocalPosition({0, y, 0});
      auto* label = child->AddComponent<platform::Label>();
      label->fontSize = 0.28f;
      label->bold = true;
      label->wordWrap = false;
      return label;
    };
    b->manaText = makeLabel("Mana", -0.55f);
    b->cooldownTimer = makeLabel("Countdown", 0);
    // Stays hidden until UpdateButtons gives the slot a skill that is unlocked.
    go->SetActive(false);
    buttonSlots.push_back(handle);
  }
}

void ActiveSkillButtonsController::UpdateButtons() {
  ActiveSkillModel* model = Model();
  if (!model) return;
  const auto& equipped = model->CurrentActiveSkills();
  // Slot i shows equipped skill i, so reordering the selection reorders the row.
  for (size_t i = 0; i < buttonSlots.size() && i < equipped.size(); ++i) {
    if (ActiveSkillButton* b = buttonSlots[i].Get()) {
      b->activeSkillID = equipped[i];
      b->Init();
    }
  }
}

// Null when the skill has no button. None would match a slot that has not been given a skill yet.
ActiveSkillButton* ActiveSkillButtonsController::GetButtonInHUD(ActiveSkillID id) {
  for (const auto& slot : buttonSlots) {
    if (ActiveSkillButton* b = slot.Get(); b && b->activeSkillID == id) return b;
  }
  return nullptr;
}
