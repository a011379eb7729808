/*
 * Shows and toggles the roster's automatic hero buying. BuildAutoBuyHelpersButton assembles the
 * objects and fills the handles, Awake subscribes to the changes that affect the picture, and
 * Start draws it for the first time. A tap only toggles HelperModel; the redraw arrives through
 * its delegate in UpdateButton, which sets icon, transparency, tooltip and spinner together. The
 * circle depends on the passing of time, so it is polled instead of being driven by events.
 */
#include "heroes/AutoBuyHelpersButton.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/TooltipBubble.h"
#include "ui/CircleMask.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

using platform::GameObject;

void SpinnerRotation::Update() {
  // Scaling by the frame time keeps the speed independent of the frame rate: at -180 degrees per
  // second a frame of 0.02 s turns the object by -3.6 degrees, a full turn in two seconds.
  platform::Vector3 e = transform()->localEulerAngles();
  transform()->SetLocalEulerAngles(
      {e.x, e.y, e.z + degreesPerSecond * platform::Time::deltaTime()});
}

void SpinnerRotation::OnDisable() {
  transform()->SetLocalEulerAngles({0, 0, 0});
}

// The handlers capture this, so their connections are kept in connections_ until OnDestroy clears
// them. Models that do not exist at this moment are skipped and not looked for again.
void AutoBuyHelpersButton::Awake() {
  if (platform::Button* b = button.Get())
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  if (HelperModel* roster = HelperModel::instance()) {
    connections_.push_back(
        roster->AutoUpgradeToggledDelegate.Connect([this](bool) { UpdateButton(); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (type == BonusType::AutoBuyHeroes) UpdateButton();
    }));
  }
  // The make-it-rain perk's changes, as the timed perks report them.
  connections_.push_back(
      HelperHooks::Get().connectMakeItRainChanged([this](bool) { UpdateButton(); }));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { InitText(); }));
  }
}

void AutoBuyHelpersButton::Start() {
  InvokeRepeating("UpdateCircleMask", 0, 0.1f, [this] { UpdateCircleMask(); });
  InitText();
  UpdateButton();
}

void AutoBuyHelpersButton::Update() {
  UpdateCircleMask();
}

void AutoBuyHelpersButton::OnDestroy() {
  connections_.clear();
}

// Nothing is redrawn here; that is left to the AutoUpgradeToggledDelegate handler connected in
// Awake.
void AutoBuyHelpersButton::ButtonHandler() {
  HelperModel* roster = HelperModel::instance();
  // Without the bonus the tooltip answers the tap.
  if (roster && roster->HasAutoBuyBonus()) roster->ToggleAutoUpgrade();
}

// Runs again after a language change, which can alter the font as well as the text, so both are
// set anew.
void AutoBuyHelpersButton::InitText() {
  if (TooltipButton* tooltip = tooltipButton.Get())
    tooltip->Init("DISABLED", "TOOLTIP_DESC_AUTOBUYHELPERS");
  if (RichTextLabel* text = buttonText.Get()) {
    if (LocalizationModel* localization = LocalizationModel::instance) localization->SetFont(text);
    text->SetText(LocalizationModel::GetLocalizedString("AUTO_BUY"));
  }
}

// The bonus and the switch are independent. With the switch on but no bonus, the coloured arrows
// show at half transparency and stand still, since the spinner needs both.
void AutoBuyHelpersButton::UpdateButton() {
  HelperModel* roster = HelperModel::instance();
  const bool hasBonus = roster && roster->HasAutoBuyBonus();
  const bool on = roster && roster->IsAutoUpgradeOn;
  const float alpha = hasBonus ? 1.0f : 0.5f;
  platform::Sprite* icon = spinnerIcon.Get();
  if (icon) {
    icon->SetSprite(platform::SpriteCollection::Get("HUDCollection"),
                    on ? "iconAutoBuyArrows" : "iconAutoBuyArrowsGray");
    icon->color.a = alpha;
  }
  if (RichTextLabel* text = buttonText.Get()) text->label()->color.a = alpha;
  if (TooltipButton* tooltip = tooltipButton.Get()) tooltip->SetEnabled(!hasBonus);
  if (SpinnerRotation* spinner = spinnerRotation.Get()) spinner->SetEnabled(hasBonus && on);
}

void AutoBuyHelpersButton::UpdateCircleMask() {
  CircleMask* mask = circleMask.Get();
  if (mask == nullptr) return;
  HelperModel* roster = HelperModel::instance();
  const double bonus = roster ? static_cast<double>(roster->GetBonus(BonusType::AutoBuyHeroes)) : 0;
  const long long interval = static_cast<long long>(bonus);
  // This also covers a missing roster, whose bonus counts as 0, so roster can be used below
  // without another check. It keeps the division by seconds away from zero as well.
  if (interval < 1) {
    mask->SetPercent(0);
    return;
  }
  const double seconds = static_cast<double>(interval);
  // With an interval of 10 s and the last run 4 s ago, 6 s are left and the fill is 1 - 6/10 =
  // 0.4. The clamp keeps an overdue run at a full circle, and a last run that lies in the future
  // at an empty one.
  const double left = std::clamp(
      (roster->LastAutoUpgradeTime.AddSeconds(seconds) - ZVTime::currentTimeUTC()).TotalSeconds(),
      0.0, seconds);
  mask->SetPercent(static_cast<float>(1 - left / seconds));
}

float AutoBuyHelpersButton::CircleFill() const {
  const CircleMask* mask = circleMask.Get();
  return mask ? mask->Percent() : 0;
}

AutoBuyHelpersButton* BuildAutoBuyHelpersButton(GameObject* parent, platform::Vector3 at) {
  using namespace ScreenKit;
  // Awake connects to the button handle, which is assigned only after the component has been
  // added, so awakening is held back while the object is put together.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "AutoBuyHelpersButton", at);
  Sliced(go, "UICollection", "buttonGrey", {1.9f, 0.72f}, {0.5f, 0.5f});
  auto* autoBuy = go->AddComponent<AutoBuyHelpersButton>();
  auto* b = go->AddComponent<platform::Button>();
  b->hitSize = {1.9f, 0.72f};
  autoBuy->button = b;
  autoBuy->circleMask = BuildCircleMask(
      go, "CircleMask", {-0.6f, 0, -0.05f},
      {"UICollection", "circle", {0.6f, 0.6f}, {0.35f, 0.85f, 0.35f, 0.8f}});
  GameObject* spinner = Child(go, "Spinner", {-0.6f, 0, -0.1f});
  autoBuy->spinnerIcon = Box(spinner, "HUDCollection", "iconAutoBuyArrowsGray", {0.5f, 0.5f},
                             platform::Color::White());
  auto* rotation = spinner->AddComponent<SpinnerRotation>();
  // Still until UpdateButton, first called from Start, finds both the bonus and the switch on.
  rotation->SetEnabled(false);
  autoBuy->spinnerRotation = rotation;
  autoBuy->buttonText =
      Text(go, "Text", {0.3f, 0, -0.05f}, {1.1f, 0.55f}, 0.22f, platform::TextAnchor::MiddleCenter);
  // The tooltip opens above the button.
  autoBuy->tooltipButton = ScreenKit::AddTooltipBubble(
      go, b, {{1.5f, 1.2f, -0.6f}, {3.6f, 1.2f}, 0.3f, 0.4f, 0.24f, -0.2f, 0.6f, 0.18f});
  return autoBuy;
}
