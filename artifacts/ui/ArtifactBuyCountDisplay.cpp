/*
 * Lets the player choose the amount used for artifact upgrades. The display builds a main button,
 * a percentage switch and a bar of four choices that starts hidden. A tap on a choice writes the
 * amount to OptionsController, whose change event redraws the choices and the main caption and
 * closes the bar. No copy of the chosen amount is kept here: each redraw reads the option again
 * and asks the artifact model for the caption. An open bar also closes on artifact unlock, enchant
 * and upgrade events, or after five seconds.
 */
#include "artifacts/ui/ArtifactBuyCountDisplay.h"

#include "artifacts/ArtifactModel.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactScreenHooks.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "server/ServerLoadState.h"

namespace Kit = ArtifactUiKit;

namespace {
// Colours the sprite on the button's own object; an empty handle or a button without a sprite is
// passed over.
void Tint(const platform::Handle<platform::Button>& button, platform::Color colour) {
  if (platform::Button* b = button.Get()) {
    if (auto* s = b->gameObject()->GetComponent<platform::Sprite>()) s->color = colour;
  }
}
}  // namespace

// Reads button and upgradeAmount, so whoever adds the component has to fill them in first, as
// BuildWidgets does right after AddComponent.
void ArtifactBuyCountButton::Start() {
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { ButtonHandler(); });
  }
  if (OptionsController* o = OptionsController::instance()) {
    // The event chosen here has to match the option UpdateButton reads, or the tint would not
    // follow the amount it stands for.
    changed_ = (isSeasonalButton ? o->UpgradeAmountSeasonalArtifactChangedDelegate
                                 : o->UpgradeAmountArtifactChangedDelegate)
                   .Connect([this] { UpdateButton(); });
  }
  // The event reports later changes only, so the first tint and caption are drawn here.
  UpdateButton();
}

void ArtifactBuyCountButton::OnDestroy() {
  // Both handlers capture a raw this and must not outlive the component.
  click_ = {};
  changed_ = {};
}

void ArtifactBuyCountButton::UpdateButton() {
  OptionsController* o = OptionsController::instance();
  if (!o) return;
  const UpgradeAmount current =
      isSeasonalButton ? o->upgradeAmountSeasonalArtifact : o->upgradeAmountArtifact;
  // With Upgrade1000 stored, the UpgradeMax button fails the equality test but passes this one on
  // both sides and is lit; the Upgrade10 button fails both tests.
  auto bigOrMax = [](UpgradeAmount a) {
    return a == UpgradeAmount::Upgrade1000 || a == UpgradeAmount::UpgradeMax;
  };
  // x1000 and Max share one selection: the option stores whichever the percentage mode uses.
  selected = current == upgradeAmount || (bigOrMax(current) && bigOrMax(upgradeAmount));
  Tint(button, selected ? selectedColor : unselectedColor);
  // Stays empty without a model, so the caption is then set to an empty string.
  std::string text;
  if (isSeasonalButton) {
    if (SeasonalArtifactModel* m = SeasonalArtifactModel::instance()) {
      text = m->GetArtifactBuyCountString(upgradeAmount);
    }
  } else if (ArtifactModel* m = ArtifactModel::instance()) {
    text = m->GetArtifactBuyCountString(upgradeAmount);
  }
  Kit::SetText(buttonText, text);
}

// Does not redraw anything itself: the tint follows when the option's change event runs
// UpdateButton.
void ArtifactBuyCountButton::ButtonHandler() {
  Kit::PlayTap();
  if (OptionsController* o = OptionsController::instance()) {
    o->SetNumUpgrades(isSeasonalButton ? UpgradeType::SeasonalArtifact : UpgradeType::Artifact,
                      upgradeAmount, true);
  }
}

void ArtifactBuyCountDisplay::Awake() {
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { Init(); }));
  // The source events live in a list of their own, so an override can replace them without
  // touching the load and language connections.
  SubscribeSources();
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateMainButton(); }));
  }
}

void ArtifactBuyCountDisplay::SubscribeSources() {
  // Clearing first keeps a second call from connecting the same handlers twice.
  sourceConnections_.clear();
  if (OptionsController* o = OptionsController::instance()) {
    sourceConnections_.push_back(o->UpgradeAmountArtifactChangedDelegate.Connect([this] {
      UpdateMainButton();
      HideMultiplierBar();
    }));
  }
  if (ArtifactModel* m = ArtifactModel::instance()) {
    // The events pass different arguments, so each gets a small adapter that ignores them and
    // calls this.
    auto hide = [this] { HideMultiplierBar(); };
    sourceConnections_.push_back(m->artifactUnlockedDelegate.Connect([hide](ArtifactInfo*, bool) { hide(); }));
    for (platform::Event<ArtifactInfo*>* e :
         {&m->artifactEnchantedDelegate, &m->artifactUpgradedDelegate}) {
      sourceConnections_.push_back(e->Connect([hide](ArtifactInfo*) { hide(); }));
    }
    for (platform::Event<std::vector<ArtifactInfo*>>* e :
         {&m->artifactBulkUnlockedDelegate, &m->artifactBulkEnchantedDelegate}) {
      sourceConnections_.push_back(e->Connect([hide](std::vector<ArtifactInfo*>) { hide(); }));
    }
  }
}

void ArtifactBuyCountDisplay::OnDestroy() {
  connections_.clear();
  sourceConnections_.clear();
}

// Meant to run once: a second call would append four more choices to options and build a second
// set of buttons.
void ArtifactBuyCountDisplay::BuildWidgets() {
  platform::GameObject* go = gameObject();
  mainButton = Kit::AddButton(go, "BuyCount", {0, 0, -0.1f}, {1.9f, 0.6f},
                              {0.5f, 0.3f, 0.75f, 1}, &mainButtonText);
  percentButton = Kit::AddButton(go, "Percent", {-1.3f, 0, -0.1f}, {0.6f, 0.6f},
                                 {0.3f, 0.3f, 0.38f, 1}, &percentButtonText);
  for (const auto& t : {mainButtonText, percentButtonText}) {
    if (RichTextLabel* l = t.Get()) l->label()->fontSize = 0.2f;
  }
  platform::GameObject* bar = platform::GameObject::Create("Choices", go);
  bar->transform()->SetLocalPosition({-1.0f, -0.7f, -0.4f});
  sliderTransform = bar;
  // Upgrade1000 has no button of its own; when it is the stored amount, the UpgradeMax choice is
  // the one that lights up.
  const UpgradeAmount amounts[] = {UpgradeAmount::Upgrade1, UpgradeAmount::Upgrade10,
                                   UpgradeAmount::Upgrade100, UpgradeAmount::UpgradeMax};
  // The x positions are -2.4, -1.1, 0.2 and 1.5; buttons 1.2 wide in steps of 1.3 leave a gap of
  // 0.1.
  for (int i = 0; i < 4; ++i) {
    platform::Handle<RichTextLabel> caption;
    platform::Button* b = Kit::AddButton(bar, "Choice", {-2.4f + 1.3f * i, 0, 0}, {1.2f, 0.6f},
                                         {0.3f, 0.3f, 0.38f, 1}, &caption);
    auto* choice = b->gameObject()->AddComponent<ArtifactBuyCountButton>();
    choice->upgradeAmount = amounts[i];
    choice->button = b;
    choice->buttonText = caption;
    if (RichTextLabel* l = caption.Get()) l->label()->fontSize = 0.2f;
    options.push_back(choice);
  }
  connections_.push_back(mainButton->onClick.Connect([this] {
    Kit::PlayTap();
    ToggleMultiplierBar();
  }));
  connections_.push_back(percentButton->onClick.Connect([this] {
    Kit::PlayTap();
    // The switch has to come before the two updates, since both read the option it changes.
    ToggleOptionPercent();
    UpdatePercentButton();
    UpdateMainButton();
  }));
  // Matches isMultiplierShowing, which starts false; showing and hiding go by that flag and not by
  // the object's state.
  bar->SetActive(false);
}

// Runs on the game-loaded signal connected in Awake. Each step overwrites what it shows from
// current values, so it can run again after another load.
void ArtifactBuyCountDisplay::Init() {
  UpdatePercentButton();
  UpdateMainButton();
  UpdateVIPSettings();
}

// Missing options count as the fixed-amount mode, so the main button then says BUY.
bool ArtifactBuyCountDisplay::UsePercentageOption() const {
  OptionsController* o = OptionsController::instance();
  return o && o->artifactPercentageUpgrades;
}

void ArtifactBuyCountDisplay::ToggleOptionPercent() {
  if (OptionsController* o = OptionsController::instance()) o->ToggleArtifactPercentageUpgrades();
}

std::string ArtifactBuyCountDisplay::GetBuyCountString() const {
  ArtifactModel* m = ArtifactModel::instance();
  return m ? m->GetArtifactBuyCountString() : std::string();
}

void ArtifactBuyCountDisplay::UpdatePercentButton() {
  // "buttonSpendPercentageOn" / "buttonSpendPercentageOff"; the stand-in shows the sign lit.
  const bool on = UsePercentageOption();
  Tint(percentButton, on ? platform::Color{0.5f, 0.3f, 0.75f, 1}
                         : platform::Color{0.3f, 0.3f, 0.38f, 1});
  Kit::SetText(percentButtonText, "%");
}

void ArtifactBuyCountDisplay::UpdateMainButton() {
  Kit::SetText(mainButtonText,
               Kit::L(UsePercentageOption() ? "SPEND" : "BUY") + " " + GetBuyCountString());
}

void ArtifactBuyCountDisplay::UpdateVIPSettings() {
  useVIPSliding = ArtifactScreenHooks::Get().isUpgradeAllFavArtifactsUnlocked();
}

void ArtifactBuyCountDisplay::ToggleMultiplierBar() {
  if (isMultiplierShowing) {
    HideMultiplierBar();
  } else {
    ShowMultiplierBar();
  }
}

void ArtifactBuyCountDisplay::ShowMultiplierBar() {
  if (isMultiplierShowing) return;
  isMultiplierShowing = true;
  if (platform::GameObject* bar = sliderTransform.Get()) bar->SetActive(true);
  // The percent button's handler redraws only its own caption and the main one, so the choices are
  // brought up to date when the bar opens.
  for (auto& o : options) {
    if (ArtifactBuyCountButton* b = o.Get()) b->UpdateButton();
  }
  if (hide_) StopRoutine(hide_);
  hide_ = StartRoutine(HideLater());
}

void ArtifactBuyCountDisplay::HideMultiplierBar() {
  // Model events call this whether or not the bar is open; a closed bar needs no work.
  if (!isMultiplierShowing) return;
  isMultiplierShowing = false;
  // Without this stop, clearing hide_ would lose the only handle to a running timer: a bar opened
  // at 0 s, closed at 2 s and reopened at 3 s would vanish at 5 s.
  if (hide_) StopRoutine(hide_);
  hide_ = {};
  if (platform::GameObject* bar = sliderTransform.Get()) bar->SetActive(false);
}

platform::Routine ArtifactBuyCountDisplay::HideLater() {
  co_await platform::WaitForSeconds{5};
  // The routine is about to end by itself. Clearing the handle first keeps HideMultiplierBar from
  // stopping the very routine that is calling it.
  hide_ = {};
  HideMultiplierBar();
}
