#include "events/seasons/ui/SideBar.h"

#include <limits>

#include "events/seasons/EndgameModel.h"
#include "foundation/GameFacts.h"
#include "platform/core/Transform.h"
#include "prestige/PrestigeModel.h"
#include "ui/UiAudio.h"

using platform::GameObject;

// ---- the button base ----

void PrescheduledSideBarButtonScript::UpdateCollapsed(bool collapsed) {
  Collapsed = collapsed;
  if (platform::Button* b = buttonCollider.Get()) b->SetEnabled(!collapsed);
}

bool PrescheduledSideBarButtonScript::HasNotification() const {
  GameObject* icon = notificationIcon.Get();
  return icon && icon->activeSelf();
}

bool PrescheduledSideBarButtonScript::SetNotification(bool shown) {
  GameObject* icon = notificationIcon.Get();
  if (!icon || icon->activeSelf() == shown) return false;
  icon->SetActive(shown);
  return true;
}

void PrescheduledSideBarButtonScript::ToggleButton(bool isEnabled) {
  if (gameObject()->activeSelf() == isEnabled) return;
  gameObject()->SetActive(isEnabled);
  ButtonToggledDelegate.Invoke(isEnabled);
}

// ---- the bar ----

void PrescheduledSideBarScript::Awake() {
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { OnPrestigeHandler(); }));
  }
  if (platform::Button* slider = sliderButton.Get()) {
    connections_.push_back(slider->onClick.Connect([this] {
      UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
      ToggleSlider();
    }));
  }
  GameObject* list = buttonListTransform.Get();
  if (!list) return;
  int index = 0;
  for (auto* button : list->GetComponentsInChildren<PrescheduledSideBarButtonScript>(true)) {
    button->SidebarIndex = index++;
    buttons_.emplace_back(button);
    auto reposition = [this] {
      UpdateButtonPositions(isIn);
      UpdateNotification();
    };
    connections_.push_back(button->UpdatedNotificationDelegate.Connect(reposition));
    connections_.push_back(button->UpdatedTimerStatusDelegate.Connect(reposition));
    connections_.push_back(button->ButtonToggledDelegate.Connect([this](bool) { OnButtonToggled(); }));
    connections_.push_back(button->UpdateMenuState.Connect([this](bool open) { SetSlider(open); }));
  }
}

void PrescheduledSideBarScript::Start() {
  OnPrestigeHandler();
}

void PrescheduledSideBarScript::OnDestroy() {
  connections_.clear();
}

void PrescheduledSideBarScript::OnPrestigeHandler() {
  PrestigeModel* prestige = PrestigeModel::instance();
  // A challenge run is a fresh game: its tournament's button is its way back.
  const bool shown = (prestige && prestige->GetPrestigeCount() > 0) || GameFacts::Get().isInChallengeMode();
  if (GameObject* root = rectCanvas.Get()) root->SetActive(shown);
  if (isIn) {
    UpdateCollapsed(true);
  } else {
    ToggleSlider();
  }
  UpdateArrowVisibility();
  UpdateNotification();
}

PrescheduledSideBarButtonScript* PrescheduledSideBarScript::GetPriorityButton() const {
  if (buttons_.empty()) return nullptr;
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (b && b->gameObject()->activeSelf() && b->HasNotification()) return b;
  }
  EndgameModel* endgame = EndgameModel::instance();
  const bool seasonRuns = endgame && endgame->IsSeasonActive();
  PrescheduledSideBarButtonScript* best = nullptr;
  double bestSecs = std::numeric_limits<double>::max();
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (!b || !b->gameObject()->activeSelf()) continue;
    if (seasonRuns && b->IsPreviewTimer()) continue;
    const double secs = b->GetTimerSecs();
    if (secs > 0 && secs < bestSecs) {
      best = b;
      bestSecs = secs;
    }
  }
  if (best) return best;
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (b && b->gameObject()->activeSelf() && !b->IsGray()) return b;
  }
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (b && b->gameObject()->activeInHierarchy()) return b;
  }
  return buttons_.front().Get();
}

int PrescheduledSideBarScript::GetActiveButtonsCount() const {
  int count = 0;
  for (const auto& h : buttons_) {
    if (PrescheduledSideBarButtonScript* b = h.Get(); b && b->gameObject()->activeSelf()) ++count;
  }
  return count;
}

void PrescheduledSideBarScript::UpdateButtonPositions(bool showPriority) {
  if (buttons_.empty()) return;
  PrescheduledSideBarButtonScript* priority = GetPriorityButton();
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (!b) continue;
    if (!showPriority) b->transform()->SetSiblingIndex(b->SidebarIndex);
  }
  if (showPriority && priority) priority->transform()->SetAsFirstSibling();
  EndgameModel* endgame = EndgameModel::instance();
  PrescheduledSideBarButtonScript* last = endgameButton.Get();
  if (last && !(endgame && endgame->HasMaxStageReachedJoinStage())) {
    last->transform()->SetSiblingIndex(static_cast<int>(buttons_.size()) - 1);
  }
  UpdateCollapsed(showPriority);
}

void PrescheduledSideBarScript::UpdateCollapsed(bool collapsed) {
  PrescheduledSideBarButtonScript* priority = GetPriorityButton();
  for (const auto& h : buttons_) {
    if (PrescheduledSideBarButtonScript* b = h.Get()) b->UpdateCollapsed(collapsed && b != priority);
  }
  Relayout();
}

void PrescheduledSideBarScript::Relayout() {
  GameObject* list = buttonListTransform.Get();
  if (!list) return;
  // The shown order: the priority alone while collapsed, every active button while open.
  std::vector<const void*>& order = order_;
  std::vector<GameObject*>& shown = shown_;
  order.clear();
  shown.clear();
  platform::Transform* t = list->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    auto* b = child->GetComponent<PrescheduledSideBarButtonScript>();
    if (!b || !child->activeSelf()) continue;
    order.push_back(b);
    order.push_back(b->Collapsed ? nullptr : b);
    shown.push_back(child);
  }
  if (order == lastLayout_) return;
  lastLayout_ = order;
  ++layouts_;
  int row = 0;
  for (GameObject* child : shown) {
    auto* b = child->GetComponent<PrescheduledSideBarButtonScript>();
    // A collapsed button folds behind the first one.
    const float y = b->Collapsed ? 0.0f : -spacing * static_cast<float>(row++);
    child->transform()->SetLocalPosition({0, y, b->Collapsed ? 0.05f : 0.0f});
  }
}

void PrescheduledSideBarScript::ToggleSlider() {
  const bool opening = isIn;
  UpdateButtonPositions(!opening);
  if (RichTextLabel* arrow = dropArrow.Get()) arrow->SetText(opening ? "^" : "v");
  // The slider jumps: the bar has no animation of its own to wait for.
  if (GameObject* icon = notificationIcon.Get()) icon->SetActive(false);
  isIn = !opening;
  UpdateNotification();
}

void PrescheduledSideBarScript::SetSlider(bool open) {
  if (open == isIn) ToggleSlider();
}

void PrescheduledSideBarScript::UpdateNotification() {
  bool any = false;
  if (isIn) {
    for (const auto& h : buttons_) {
      PrescheduledSideBarButtonScript* b = h.Get();
      if (b && b->gameObject()->activeSelf() && b->Collapsed && b->HasNotification()) any = true;
    }
  }
  if (GameObject* icon = notificationIcon.Get()) icon->SetActive(any);
}

void PrescheduledSideBarScript::UpdateArrowVisibility() {
  if (platform::Button* slider = sliderButton.Get()) {
    slider->gameObject()->SetActive(GetActiveButtonsCount() > 1);
  }
}

void PrescheduledSideBarScript::OnButtonToggled() {
  if (isIn) {
    UpdateButtonPositions(true);
  } else {
    // Re-open for the new length of the list.
    isIn = true;
    ToggleSlider();
  }
  UpdateArrowVisibility();
  UpdateNotification();
}
