/*
 * Runs the dialog shown before a perk is used. The template at the bottom builds its objects, and
 * CreatePerkStackingPanel opens it and hands the perk and the action to Init. From then on
 * activePerkInfo is the shared state: UpdatePerkInformation refills it from ActivePerkModel and
 * redraws slots, texts and buttons, while a repeating call refreshes only the timers. The yes
 * button, the second confirmation and the video path end by running perkActivationAction and
 * closing the panel; the no button only closes it.
 */
#include "skills/ui/PerkStackingPanelScript.h"

#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"
#include "skills/SkillArt.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::AddText;
using PanelKit::Show;

// The repeating call goes by this name, so CancelInvoke stops the same one that InvokeRepeating
// started.
constexpr const char* kTimerCall = "UpdateTimers";
constexpr const char* kVideoPlacement = "VideoAllDamage";

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A handle that yields no label is skipped, so callers can write every text without checking which
// parts exist.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// Switches the game object that carries the component, so hiding a button also hides its label.
template <typename T>
void Show(const platform::Handle<T>& handle, bool shown) {
  if (T* t = handle.Get()) t->gameObject()->SetActive(shown);
}

std::string Blue(const std::string& text) {
  return std::string(ZVConst::COLORHEX_PERK_DESCRIPTION_BLUE) + text + "</color>";
}

std::string Title(PerkID id) {
  return Loc("PERK_TITLE_" + std::string(EnumName(id)));
}

// Without a perk model this is 0, which UpdateTexts and the second confirmation treat as paying in
// diamonds.
int Credits(PerkID id) {
  PerkModel* perks = PerkModel::instance();
  return perks ? perks->GetPerkCredits(id) : 0;
}

std::string Price(PerkID id) {
  PerkModel* perks = PerkModel::instance();
  return std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(perks ? perks->GetPerkCost(id) : 0);
}

bool FourthStackUnlocked() {
  PerkModel* perks = PerkModel::instance();
  return perks && perks->ExtraPerkUnlocked();
}

// Either hook alone is enough. The answer picks the video button's label and is asked again on the
// press, so the press follows the current state even if the label was written earlier.
bool VideoSkippable() {
  const PerkScreenHooks& hooks = PerkScreenHooks::Get();
  return hooks.vipSkipsVideoAllDamage() || hooks.seasonPassSkipsAds();
}

}  // namespace

// ---- one slot ----

void PerkPanelStackItem::SetEnabled(bool enabled) {
  // One layer is on and the other off, and each carries its own label: the timer for a filled
  // slot, the bonus amount for an empty one. Both labels can therefore be written whatever the
  // slot's state.
  Show(enabledLayer, enabled);
  Show(disabledLayer, !enabled);
}

void PerkPanelStackItem::UpdateBonusAmount(const std::string& text) {
  Write(disabledText, "<sprite name=perkstack_arrow>" + text);
}

void PerkPanelStackItem::UpdateTimer(double seconds) {
  Write(timerText, ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(seconds), 2));
}

// ---- the panel ----

void PerkStackingPanelScript::Awake() {
  PanelScript::Awake();
  if (ActivePerkModel* timed = ActivePerkModel::instance()) {
    // The handlers here capture a bare this, so their connections are kept in connections_ and
    // dropped in OnDestroy.
    connections_.push_back(timed->perkStatusChangedDelegate.Connect([this](const ActivePerkInfo& info) {
      // Changes to other perks are ignored, and the None test keeps a panel without a perk from
      // refreshing.
      if (info.ID == activePerkInfo.ID && info.ID != PerkID::None) UpdatePerkInformation();
    }));
  }
  connections_.push_back(PerkScreenHooks::Get().connectHolidayProgress([this] {
    if (activePerkInfo.ID == PerkID::VideoAllDamage) UpdatePerkInformation();
  }));
  // The handle has to be filled before Awake runs, or the button gets no click handler; the
  // template defers Awake for that reason.
  if (platform::Button* video = videoButton.Get()) {
    connections_.push_back(video->onClick.Connect([this] { VideoButtonPressed(); }));
  }
}

void PerkStackingPanelScript::OnDestroy() {
  // VideoConfirmation reads this flag after running the action, to avoid closing the panel a
  // second time.
  closed_ = true;
  connections_.clear();
  perkActivationAction = nullptr;
  PanelScript::OnDestroy();
}

void PerkStackingPanelScript::Init(PerkID id, std::function<void()> action) {
  perkActivationAction = std::move(action);
  // The ID is set before the refresh because the refresh looks the perk up by it.
  activePerkInfo.ID = id;
  UpdatePerkInformation();
}

void PerkStackingPanelScript::UpdatePerkInformation() {
  const PerkID id = activePerkInfo.ID;
  if (ActivePerkModel* timed = ActivePerkModel::instance()) {
    activePerkInfo = timed->GetPerkInfo(id);
  }
  // The lookup replaces the whole record, so the requested ID is put back whatever the record
  // carries. Later refreshes, the texts and the button handlers all depend on it.
  activePerkInfo.ID = id;
  UpdateTexts();
  // Three slots sit centred; the fourth, once unlocked, joins them on the right.
  const bool fourth = FourthStackUnlocked();
  Show(fourthPerkStackItemGO, fourth);
  const float step = 1.2f;
  const float shown = fourth ? 4.0f : 3.0f;
  for (size_t i = 0; i < perkStackItems.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    PerkPanelStackItem& slot = perkStackItems[i];
    if (platform::Sprite* icon = slot.icon.Get()) {
      icon->SetSprite(std::string(EnumName(id)));
      if (platform::Transform* at = icon->transform()->parent()) {
        // Moves the icon's parent, which is the slot itself, and keeps its y and z. With three
        // shown the x positions are -1.2, 0 and 1.2, and the hidden fourth lands at 2.4; with four
        // they are -1.8, -0.6, 0.6 and 1.8.
        at->SetLocalPosition({step * (static_cast<float>(i) - (shown - 1) / 2), at->localPosition().y,
                              at->localPosition().z});
      }
    }
    // Slots count from 1 here: with a stackCount of 2, slots 1 and 2 show their timers and the
    // rest show the amount they would add.
    slot.SetEnabled(activePerkInfo.stackCount >= k);
    slot.UpdateTimer(activePerkInfo.GetTimer(k));
    slot.UpdateBonusAmount(activePerkInfo.GetFormattedBonusA(k));
  }
  // This method runs again on every status change, so the old repeat is ended before a new one
  // starts. With no stacks left it is not restarted, and the empty slots stay still.
  CancelInvoke(kTimerCall);
  if (activePerkInfo.stackCount > 0) {
    InvokeRepeating(kTimerCall, 0, updateInterval, [this] { UpdateTimers(); });
  }
  const bool video = id == PerkID::VideoAllDamage;
  // The two buttons share one place in the row, so exactly one of them is shown.
  Show(videoButton, video);
  Show(yesButton, !video);
}

// Copies only the timers out of a fresh lookup. The stack count and bonuses stay as the last full
// refresh left them, so a slot changes layer only through UpdatePerkInformation.
void PerkStackingPanelScript::UpdateTimers() {
  if (ActivePerkModel* timed = ActivePerkModel::instance()) {
    activePerkInfo.timers = timed->GetPerkInfo(activePerkInfo.ID).timers;
  }
  for (size_t i = 0; i < perkStackItems.size(); ++i) {
    perkStackItems[i].UpdateTimer(activePerkInfo.GetTimer(static_cast<int>(i) + 1));
  }
}

// Works from the stored activePerkInfo without asking ActivePerkModel again, so a language change
// can call it alone.
void PerkStackingPanelScript::UpdateTexts() {
  const PerkID id = activePerkInfo.ID;
  const std::string title = Title(id);
  const bool atMax = activePerkInfo.IsMaxStack();
  const bool credits = Credits(id) > 0;
  Write(this->title, title);
  const std::string named = std::string(ZVConst::COLORHEX_PERK_CONFIRMATION) + title + "</color>";
  // The video perk is tested first because its text names no price or credit. For the others,
  // missing credits win over a full stack count, so the diamond price is shown in both the use and
  // the refresh wording.
  if (id == PerkID::VideoAllDamage) {
    Write(description, ZVTool::Format(Loc("VIDEO_CONFIRMATION_DESC_VideoAllDamage"),
                                      ZVConst::COLORHEX_PERK_GREEN, "</color>"));
  } else if (!credits) {
    Write(description, ZVTool::Format(Loc(atMax ? "PERK_REFRESH_DIAMONDS_CONFIRMATION"
                                                : "PERK_USE_DIAMONDS_CONFIRMATION"),
                                      named, Price(id)));
  } else if (atMax) {
    Write(description, ZVTool::Format(Loc("PERK_REFRESH_CONFIRMATION"), named));
  } else {
    // The use text places the colour marks around the title itself.
    Write(description, ZVTool::Format(Loc("PERK_USE_CONFIRMATION"), title,
                                      ZVConst::COLORHEX_PERK_CONFIRMATION, "</color>"));
  }
  Write(durationText,
        ZVTool::Format(Loc("PERK_EFFECT_DURATION_DESCRIPTION"),
                       Blue(ZVTool::ShowTimeSpanFullNotation(
                           TimeSpan::FromSeconds(activePerkInfo.GetDuration())))));
  const std::string name(EnumName(id));
  if (activePerkInfo.stackCount <= 0) {
    Write(currentEffectText, ZVTool::Format(Loc("PERK_EFFECT_NO_BONUS"), title));
  } else {
    Write(currentEffectText, ZVTool::Format(Loc("PERK_CURRENT_EFFECT_DESCRIPTION_" + name),
                                            Blue(activePerkInfo.GetFormattedBonusA()),
                                            Blue(activePerkInfo.GetFormattedBonusB())));
  }
  if (id == PerkID::MakeItRain) {
    PerkModel* perks = PerkModel::instance();
    // Rounds to a whole number, with halves going to the even neighbour in the default rounding
    // mode: 12.5 gives 12 and 13.5 gives 14.
    const long long next = static_cast<long long>(
        std::nearbyint(static_cast<float>(activePerkInfo.GetNextBonusAmountA())));
    // This perk's text takes a third value, the gold amount, which falls back to 0 without a perk
    // model.
    Write(nextEffectText,
          ZVTool::Format(Loc("PERK_NEXT_EFFECT_DESCRIPTION_" + name), Blue(std::to_string(next)),
                         Blue(activePerkInfo.GetFormattedNextBonusB()),
                         Blue(ZVTool::ShowDoubleInShortString(perks ? perks->GetMakeItRainGold()
                                                                    : ZVDouble(0)))));
  } else {
    Write(nextEffectText, ZVTool::Format(Loc("PERK_NEXT_EFFECT_DESCRIPTION_" + name),
                                         Blue(activePerkInfo.GetFormattedNextBonusA()),
                                         Blue(activePerkInfo.GetFormattedNextBonusB())));
  }
  Show(refreshTitle, atMax);
  Show(refreshDescription, atMax);
  // Below the full count both labels are hidden, so their old texts can stay as they are.
  if (atMax) {
    Write(refreshTitle, ZVTool::Format(Loc("PERK_REFRESH_TITLE"), title));
    Write(refreshDescription,
          ZVTool::Format(Loc(id == PerkID::VideoAllDamage ? "PERK_REFRESH_DESCRIPTION_VIDEO"
                                                          : "PERK_REFRESH_DESCRIPTION"),
                         title));
  }
  Write(yesButtonText, Loc("USE"));
  Write(noButtonText, Loc("CANCEL"));
  if (platform::Button* video = videoButton.Get()) {
    // The panel keeps no handle to this label, so it is found by name; renaming the child would
    // leave the button's text unset.
    if (platform::Transform* t = video->transform()->Find("Text")) {
      if (auto* label = t->gameObject()->GetComponent<RichTextLabel>()) {
        label->SetText(VideoSkippable() ? Loc("FREE") : "<sprite name=video> " + Loc("USE"));
      }
    }
  }
}

void PerkStackingPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

void PerkStackingPanelScript::YesButtonHandler() {
  PlayClickSound();
  OnConfirmationButtonPressed();
}

void PerkStackingPanelScript::NoButtonHandler() {
  PlayClickSound();
  OnNoButtonPressed();
}

void PerkStackingPanelScript::OnConfirmationButtonPressed() {
  const PerkID id = activePerkInfo.ID;
  // At the full count the use needs a second yes, and this panel stays open beneath the question
  // until then. The video perk is exempt, and without an action the code falls through and simply
  // closes.
  if (perkActivationAction && activePerkInfo.IsMaxStack() && id != PerkID::VideoAllDamage) {
    const std::string text =
        Credits(id) <= 0
            ? ZVTool::Format(Loc("PERK_USE_DOUBLE_CONFIRMATION_PANEL_DESCRIPTION_DIAMONDS"), Price(id))
            : Loc("PERK_USE_DOUBLE_CONFIRMATION_PANEL_DESCRIPTION");
    PanelModel* panels = PanelModel::instance();
    // Without a panel model the question cannot be asked, so the action does not run and this
    // dialog stays open.
    if (!panels) return;
    platform::Handle<PerkStackingPanelScript> self(this);
    panels->CreateConfirmationPanel(
        "PERK_USE_DOUBLE_CONFIRMATION_PANEL_TITLE", text, [self](PanelScript*) {
          // The answer may come after this dialog has gone, so the panel is looked up through the
          // handle and nothing is used if it is missing.
          PerkStackingPanelScript* panel = self.Get();
          if (!panel) return;
          if (panel->perkActivationAction) panel->perkActivationAction();
          panel->DestroyPanel();
        });
    return;
  }
  if (perkActivationAction) perkActivationAction();
  DestroyPanel();
}

void PerkStackingPanelScript::OnNoButtonPressed() {
  DestroyPanel();
}

void PerkStackingPanelScript::VideoButtonPressed() {
  if (VideoSkippable()) {
    VideoSkipped();
    return;
  }
  platform::Handle<PerkStackingPanelScript> self(this);
  // The video ends at some later time, so the callback holds a handle and not a bare pointer. If
  // the dialog is gone by then, the action does not run.
  PerkScreenHooks::Get().showRewardedVideo(kVideoPlacement, [self] {
    if (PerkStackingPanelScript* panel = self.Get()) panel->VideoConfirmation();
  });
}

void PerkStackingPanelScript::VideoSkipped() {
  PerkScreenHooks::Get().logVideoAllDamageSkipped();
  VideoConfirmation();
}

void PerkStackingPanelScript::VideoConfirmation() {
  // The reward is the perk's use: the action runs as the yes button's would.
  if (perkActivationAction) perkActivationAction();
  // This path does not go through the yes button's handler, so the delegate is raised here for
  // those waiting on the answer.
  yesButtonDelegate.Invoke(this);
  // The action or a listener may already have closed the panel, which either flag shows.
  if (!closed_ && !markForDestroy) DestroyPanel();
}

// ---- the template ----

namespace {

using platform::GameObject;

GameObject* BuildPerkStackingPanel(GameObject* parent) {
  // Holds Awake back while the handles are being filled, since Awake connects the video button
  // that is only created near the end.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PerkStackingPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PerkStackingPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = true;
  parts.size = {5.4f, 8.0f};
  // The frame's own description is left out because this layout places one itself just below.
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float kW = 4.9f;
  constexpr float z = -0.2f;
  panel->description = AddText(box, "PerkDescription", {0, 2.6f, z}, {kW, 1.1f}, 0.22f);

  for (int i = 0; i < PerkModel::MAX_PERK_STACK; ++i) {
    GameObject* slotGo = GameObject::Create("StackSlot" + std::to_string(i + 1), box);
    // Centres four slots at -1.8, -0.6, 0.6 and 1.8; UpdatePerkInformation shifts them when only
    // three are shown.
    slotGo->transform()->SetLocalPosition({1.2f * (static_cast<float>(i) - 1.5f), 1.2f, z});
    ScreenKit::Box(slotGo, "UICollection", "white", {1.05f, 1.3f}, {0.1f, 0.13f, 0.2f, 1});
    PerkPanelStackItem slot;
    GameObject* iconGo = GameObject::Create("Icon", slotGo);
    iconGo->transform()->SetLocalPosition({0, 0.2f, -0.05f});
    // The sprite named here only fills the slot until UpdatePerkInformation sets the perk's own
    // icon.
    slot.icon = ScreenKit::Box(iconGo, SkillArt::Collection(), "MakeItRain", {0.75f, 0.75f},
                               platform::Color::White());
    GameObject* on = GameObject::Create("EnabledLayer", slotGo);
    on->transform()->SetLocalPosition({0, 0, -0.1f});
    slot.timerText = AddText(on, "Timer", {0, -0.43f, 0}, {1.0f, 0.32f}, 0.19f);
    GameObject* off = GameObject::Create("DisabledLayer", slotGo);
    off->transform()->SetLocalPosition({0, 0, -0.1f});
    // The black sheet is partly transparent, so the icon stays visible but dimmed. The amount
    // label gets its own z offset to stand clear of it.
    ScreenKit::Box(off, "UICollection", "white", {1.05f, 1.3f}, {0, 0, 0, 0.55f});
    slot.disabledText = AddText(off, "Amount", {0, -0.43f, -0.05f}, {1.0f, 0.32f}, 0.19f);
    slot.enabledLayer = on;
    slot.disabledLayer = off;
    panel->perkStackItems.push_back(slot);
    // The last slot is the one that stays hidden until the extra stack is unlocked.
    if (i == PerkModel::MAX_PERK_STACK - 1) panel->fourthPerkStackItemGO = slotGo;
  }
  panel->durationText = AddText(box, "Duration", {0, 0.2f, z}, {kW, 0.4f}, 0.2f);
  panel->currentEffectText = AddText(box, "CurrentEffect", {0, -0.35f, z}, {kW, 0.5f}, 0.2f);
  panel->nextEffectText = AddText(box, "NextEffect", {0, -0.95f, z}, {kW, 0.5f}, 0.2f);
  panel->refreshTitle = AddText(box, "RefreshTitle", {0, -1.6f, z}, {kW, 0.4f}, 0.22f);
  panel->refreshDescription = AddText(box, "RefreshDescription", {0, -2.2f, z}, {kW, 0.7f}, 0.18f);
  // The video perk's button stands where the yes button would.
  GameObject* row = box->transform()->Find("BottomButtons")->gameObject();
  GameObject* video = PanelTemplates::AddButton(row, "VideoButton", {1.2f, 0, 0}, {2, 0.7f},
                                                {0.2f, 0.45f, 0.85f, 1});
  panel->videoButton = video->GetComponent<platform::Button>();
  // Starts hidden, and UpdatePerkInformation shows it for the video perk alone.
  video->SetActive(false);
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path must match the one CreatePerkStackingPanel opens, as the two are linked only by this
// string.
const platform::TemplateRegistration kPerkStackingPanel("Prefabs/PerkStackingPanel",
                                                        BuildPerkStackingPanel);

}  // namespace

PerkStackingPanelScript* PanelFactory::CreatePerkStackingPanel(PerkID id,
                                                               std::function<void()> action) {
  // The lambda is not mutable, so the captured action is const inside it and Init receives a copy.
  return Open<PerkStackingPanelScript>(
      {.path = "Prefabs/PerkStackingPanel"},
      [id, action = std::move(action)](PerkStackingPanelScript& panel) { panel.Init(id, action); });
}
