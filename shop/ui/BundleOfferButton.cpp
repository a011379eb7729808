/*
 * Turns the HUD's offer button into a rotating display of the current home offers. Awake builds
 * the icons, countdown and value badge on the button, connects the events and gives
 * BundleOfferModel the functions that open its panels. A repeating timer or a swipe runs
 * MoveToNext, which slides in the next offer, and a tap selects the one at offerIndex.
 * ResetPositions is the common resting state: it takes nextIndex, brings it into range and redraws
 * everything from that offer. The list belongs to the model and can change between frames, so it
 * is read again after waits.
 */
#include "shop/ui/BundleOfferButton.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Label.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/OfferPanels.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/UIItemSwipe.h"
#include "ui/UILocationInfo.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

// Dresses the HUD's offer button and hears the offers, so after both.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("Hud", "BundleOfferModel"), BundleOfferButton);

namespace {

// Separate names let ToggleButton stop the countdown while the offer rotation keeps running.
constexpr const char* kTimer = "BundleOfferTimer";
constexpr const char* kCycle = "BundleOfferCycle";

// Offers() returns a reference, so the case without a model needs an empty list that outlives the
// call.
const std::vector<std::shared_ptr<HomeOffer>>& NoOffers() {
  static const std::vector<std::shared_ptr<HomeOffer>> none;
  return none;
}

// The child takes its parent's layer, so it is drawn along with the rest of the button.
platform::GameObject* Child(const char* name, platform::GameObject* parent, platform::Vector3 at) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

RichTextLabel* Text(const char* name, platform::GameObject* parent, platform::Vector3 at, float size) {
  RichTextLabel* label = Child(name, parent, at)->AddComponent<RichTextLabel>();
  label->label()->fontSize = size;
  label->label()->bold = true;
  label->label()->wordWrap = false;
  return label;
}

void PanelKitShow(platform::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

}  // namespace

void BundleOfferButton::Awake() {
  HUD* hud = HUD::instance();
  UIItemSwipe* swipe = hud ? hud->bundleOfferButton.Get() : nullptr;
  // Without the HUD button nothing is built, connected or repeated; the other methods then meet
  // empty handles and do nothing to the display.
  if (swipe == nullptr) return;
  swipe_ = platform::Handle<UIItemSwipe>(swipe);
  Build(swipe->gameObject());
  connections_.push_back(swipe->onClick.Connect([this] { ButtonHandler(); }));
  // The swipe's direction is ignored: either way leads to the next offer.
  connections_.push_back(swipe->OnSwipeUIItem.Connect([this](platform::Vector2) { NextOffer(); }));
  if (BundleOfferModel* model = BundleOfferModel::instance()) {
    connections_.push_back(model->OnOffersChanged.Connect([this] { OfferStatusChangedHandler(); }));
    // What the offers open.
    model->openCompleteTheSetPanel = [](const CompleteTheSetOffer& offer, std::function<void()> ready) {
      // When no panel could be made, the callback is run here, so whatever waits on it still
      // continues.
      if (PanelFactory::CreateBundleOfferInfoPanel(offer.offerInfo, ready) == nullptr && ready) ready();
    };
    model->openTriFoldPanel = [](const TriFoldOffer& offer) { PanelFactory::CreateTriFoldSalePanel(offer); };
    model->openBundleInfoPanel = [](const BundleHomeOffer& offer) {
      const ShopBundleModel* bundles = ShopBundleModel::instance();
      if (auto record = bundles ? bundles->GetShopBundleInfo(&offer.offerInfo, false) : nullptr) {
        PanelFactory::CreateShopBundleInfoPanel(offer.offerInfo, record);
      }
    };
    model->openDiamondVaultPanel = [](const DiamondVaultOffer& offer) { PanelFactory::CreateDiamondVaultPanel(offer); };
  }
  // Offers and texts may become available during loading, so the button is dressed again once the
  // game has loaded.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { UpdateButton(); }));
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { OnLanguageChanged(); }));
  }
  offerIndex = 0;
  nextIndex = 0;
  // The first change comes after a full interval, giving the first offer the same time on show as
  // the others.
  InvokeRepeating(kCycle, kCycleSeconds, kCycleSeconds, [this] { NextOffer(); });
  // Offers already in the model raise no new event for this listener, so the first display is
  // asked for here, after Build has made the parts it fills.
  OfferStatusChangedHandler();
}

void BundleOfferButton::OnDestroy() {
  // Without a name this ends both the countdown and the rotation.
  CancelInvoke();
  connections_.clear();
  if (BundleOfferModel* model = BundleOfferModel::instance()) {
    // The model holds these functions itself, so clearing connections_ does not remove them.
    model->openCompleteTheSetPanel = nullptr;
    model->openTriFoldPanel = nullptr;
    model->openDiamondVaultPanel = nullptr;
    model->openBundleInfoPanel = nullptr;
  }
}

void BundleOfferButton::Build(platform::GameObject* button) {
  // The icon and texts sort just above the HUD's own button, which sits under the menu bar's
  // lists: a fixed order put them over an open tab.
  const auto own = button->GetComponentsInChildren<platform::Drawable>(true);
  const int base =
      own.empty() ? 0 : std::ranges::max(own, {}, &platform::Drawable::sortingOrder)->sortingOrder;
  // Only icons and price tags go into the container and slide. The timer and badge hang on the
  // button itself, so MoveToNext shrinks and fades them in place instead.
  platform::GameObject* container = Child("MovingContainer", button, startPosition);
  movingContainer = container;
  // Each icon waits hidden until an offer gives it its picture: without one a sprite draws as
  // its stand-in box and name.
  auto icon = [&](const char* name, platform::Vector3 at) {
    auto* sprite = Child(name, container, at)->AddComponent<platform::Sprite>();
    sprite->size = {0.8f, 0.8f};
    sprite->sortingOrder = base + 1;
    sprite->showName = false;
    sprite->gameObject()->SetActive(false);
    return platform::Handle<platform::Sprite>(sprite);
  };
  // The incoming icon waits where the slide brings it to the middle, hidden until it slides.
  const platform::Vector3 incoming{startPosition.x - endPosition.x, 0.05f, 0};
  currentOfferIcon = icon("CurrentOfferIcon", {0, 0.05f, 0});
  currentOfferPicture = icon("CurrentOfferPicture", {0, 0.05f, 0});
  nextOfferIcon = icon("NextOfferIcon", incoming);
  nextOfferPicture = icon("NextOfferPicture", incoming);
  timerText = platform::Handle<RichTextLabel>(Text("TimerText", button, {0, -0.62f, 0}, 0.22f));
  platform::GameObject* badge = Child("ValueBackground", button, {0.42f, 0.42f, 0});
  valueBackground = platform::Handle<platform::GameObject>(badge);
  // The badge's plate under its label and amount, drawn in its own colours (a white tint).
  auto* plate = badge->AddComponent<platform::Sprite>();
  plate->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "badgeCircle");
  plate->size = {0.62f, 0.62f};
  plate->showName = false;
  plate->sortingOrder = base + 1;
  valueText = platform::Handle<RichTextLabel>(Text("ValueText", badge, {0, 0.1f, 0}, 0.11f));
  valueText->SetText(LocalizationModel::GetLocalizedString("VALUE"));
  valueTextAmount = platform::Handle<RichTextLabel>(Text("ValueTextAmount", badge, {0, -0.09f, 0}, 0.18f));
  badge->SetActive(false);
  platform::GameObject* price = Child("PriceTag", container, {-0.42f, -0.35f, 0});
  Text("PriceTagText", price, {0, 0, 0}, 0.18f)->SetText("<sprite name=diamond>");
  currentPriceTag = platform::Handle<platform::GameObject>(price);
  price->SetActive(false);
  // Shares the incoming icon's offset, so it arrives where the current price tag stands.
  platform::GameObject* nextPrice = Child("NextPriceTag", container, {incoming.x - 0.42f, -0.35f, 0});
  Text("NextPriceTagText", nextPrice, {0, 0, 0}, 0.18f)->SetText("<sprite name=diamond>");
  nextPriceTag = platform::Handle<platform::GameObject>(nextPrice);
  nextPrice->SetActive(false);
  for (RichTextLabel* label : {timerText.Get(), valueText.Get(), valueTextAmount.Get()}) {
    // One step above the icons and the badge plate, which use base + 1, so the text is not covered
    // by them.
    if (label) label->label()->sortingOrder = base + 2;
  }
  for (platform::GameObject* tag : {price, nextPrice}) {
    if (auto* label = tag->GetComponentInChildren<platform::Label>(true)) label->sortingOrder = base + 2;
  }
}

platform::GameObject* BundleOfferButton::ButtonObject() const {
  UIItemSwipe* swipe = swipe_.Get();
  return swipe ? swipe->gameObject() : nullptr;
}

const std::vector<std::shared_ptr<HomeOffer>>& BundleOfferButton::Offers() const {
  const BundleOfferModel* model = BundleOfferModel::instance();
  return model ? model->CurrentOffers : NoOffers();
}

bool BundleOfferButton::IsShowing() const {
  platform::GameObject* button = ButtonObject();
  if (button == nullptr) return false;
  const UILocationInfo* where = button->GetComponent<UILocationInfo>();
  return where != nullptr && where->isIn;
}

void BundleOfferButton::ButtonHandler() {
  const auto& offers = Offers();
  // The list may have shrunk since the index was set. A stale index falls through to the error
  // panel, and ResetPositions then picks a valid offer or hides the button.
  if (offerIndex >= 0 && static_cast<size_t>(offerIndex) < offers.size()) {
    // The panel may change the list: keep the offer while it runs.
    std::shared_ptr<HomeOffer> offer = offers[static_cast<size_t>(offerIndex)];
    offer->OnOfferSelected();
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", "ERROR_GENERIC");
  ResetPositions();
}

void BundleOfferButton::NextOffer() {
  if (IsMoving()) return;  // a swipe during a change is ignored
  // Shared by the rotation timer and the swipe; the check above keeps two slides from moving the
  // same container at once.
  movingRoutine = StartRoutine(MoveToNext());
}

platform::Routine BundleOfferButton::MoveToNext() {
  // With one offer there is nothing to slide to, and with none ResetPositions takes the button
  // away.
  if (Offers().size() < 2) {
    movingRoutine = {};
    ResetPositions();
    co_return;
  }
  platform::TweenService& tweens = platform::TweenService::Instance();
  platform::GameObject* timer = timerText.Get() ? timerText->gameObject() : nullptr;
  platform::GameObject* badge = valueBackground.Get();
  for (platform::GameObject* part : {timer, badge}) {
    if (part == nullptr) continue;
    tweens.Alpha(part, 0, 0.1f);
    tweens.Scale(part, {0, 0, 0}, 0.1f).SetEase(platform::Ease::OutBounce);
  }
  // Lasts as long as the shrink above, so the old timer and badge are gone before the icons start
  // to move.
  co_await platform::WaitForSeconds{0.1f};
  // Worked out after the wait, from the list as it is now. With 3 offers, index 2 gives (2 + 1) %
  // 3 = 0; the minimum of 1 prevents a modulo by zero on an empty list.
  nextIndex = (offerIndex + 1) % static_cast<int>(std::max<size_t>(1, Offers().size()));
  if (!Offers().empty()) {
    const HomeOffer& incoming = *Offers()[static_cast<size_t>(nextIndex) % Offers().size()];
    ShowIcon(incoming, nextOfferIcon.Get(), nextOfferPicture.Get());
    PanelKitShow(nextPriceTag.Get(), incoming.DisplayPriceTag());
  }
  if (platform::GameObject* container = movingContainer.Get()) {
    tweens.MoveLocal(container, endPosition, movingDuration).SetEase(platform::Ease::Linear);
  }
  co_await platform::WaitForSeconds{movingDuration};
  // Offers may have ended during the slide, so the list is checked again before indexing.
  const auto& offers = Offers();
  if (offers.empty()) {
    movingRoutine = {};
    ResetPositions();
    co_return;
  }
  // If nextIndex is 2 and only two offers remain, this gives 0. ResetPositions applies the same
  // modulo, so both settle on the same offer.
  offerIndex = nextIndex % static_cast<int>(offers.size());
  const HomeOffer& shown = *offers[static_cast<size_t>(offerIndex)];
  // Set before UpdateTimerText, which reads these two fields rather than the offer.
  currentExpire = shown.ExpireTime;
  showTimer = shown.ShouldDisplayTimer();
  UpdateTimerText();
  // Activated while still shrunk, so the tween below shows it growing. A value of 1 or less has no
  // badge.
  if (badge != nullptr) badge->SetActive(shown.Value > 1);
  if (RichTextLabel* amount = valueTextAmount.Get()) amount->SetText("x" + std::to_string(shown.Value));
  if (timer != nullptr) {
    tweens.Alpha(timer, 1, 0.2f);
    tweens.Scale(timer, {1, 1, 1}, 0.2f).SetEase(platform::Ease::OutBounce);
  }
  if (badge != nullptr) {
    tweens.Alpha(badge, 1, 0.2f);
    tweens.Scale(badge, initialValueScale, 0.2f).SetEase(platform::Ease::OutBounce);
  }
  // Lets the timer and badge finish growing before ResetPositions sets their final scale and
  // colour.
  co_await platform::WaitForSeconds{0.2f};
  if (platform::GameObject* button = ButtonObject()) button->transform()->SetLocalScale({1, 1, 1});
  movingRoutine = {};
  // Gives the current icon the new offer's picture and puts the container back at its start. The
  // same picture then stands in the same place, so the jump does not show.
  ResetPositions();
}

void BundleOfferButton::ShowIcon(const HomeOffer& offer, platform::Sprite* icon, platform::Sprite* picture) {
  if (icon == nullptr || picture == nullptr) return;
  // A downloaded icon comes before the atlas's; with neither the previous icon stays.
  if (offer.iconTexture) {
    // Two sprites share one spot: picture holds a downloaded texture, icon an atlas sprite.
    // Showing one hides the other, or an earlier offer's image would remain on top or beneath.
    picture->texture = offer.iconTexture;
    picture->gameObject()->SetActive(true);
    icon->gameObject()->SetActive(false);
  } else if (!offer.iconSprite.empty()) {
    icon->SetSprite(platform::SpriteCollection::Get("ShopCollection"), offer.iconSprite);
    icon->gameObject()->SetActive(true);
    picture->gameObject()->SetActive(false);
  }
}

void BundleOfferButton::OfferStatusChangedHandler() { UpdateButton(); }

void BundleOfferButton::UpdateButton() {
  OnLanguageChanged();  // the texts may have loaded after the button was dressed
  ToggleButton(!Offers().empty());
  // Comes last because ToggleButton writes the countdown from the previously stored expiry; this
  // loads the shown offer's expiry and writes it again.
  ResetPositions();
}

void BundleOfferButton::ToggleButton(bool enabled) {
  // Cancelled first, so repeated offer changes leave one countdown running and a hidden button
  // leaves none.
  CancelInvoke(kTimer);
  if (!enabled) {
    MoveButton(false);
    return;
  }
  if (!IsShowing()) MoveButton(true);
  UpdateTimerText();
  InvokeRepeating(kTimer, 1, 1, [this] { UpdateTimerText(); });
}

void BundleOfferButton::MoveButton(bool in) {
  platform::GameObject* button = ButtonObject();
  if (button == nullptr) return;
  UILocationInfo* where = button->GetComponent<UILocationInfo>();
  // ToggleButton and ResetPositions may ask for a state the button already has. Leaving early
  // avoids repeating the move and its sound.
  if (where == nullptr || where->isIn == in) return;
  ZVTool::MoveUI(button, in, true);
  if (in) UiAudio::Get().playSound("MagicSlice1", "SoundEffects", 1);
}

void BundleOfferButton::OnLanguageChanged() {
  // Only the badge's caption is translated here; the amount is a plain "x" and a number.
  if (RichTextLabel* label = valueText.Get()) label->SetText(LocalizationModel::GetLocalizedString("VALUE"));
}

void BundleOfferButton::UpdateTimerText() {
  RichTextLabel* timer = timerText.Get();
  if (timer == nullptr) return;
  // An offer without an end (the largest date) has nothing to count down.
  if (!showTimer || currentExpire.Ticks() >= DateTime::MaxValue.Ticks()) {
    timer->SetText("");
    return;
  }
  TimeSpan left = currentExpire - ZVTime::currentTimeUTC();
  // An offer that ended 5 seconds ago shows zero rather than a negative time until the list drops
  // it.
  if (left.TotalSeconds() < 0) left = TimeSpan(0);
  timer->SetText(ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

void BundleOfferButton::ResetPositions() {
  const auto& offers = Offers();
  if (offers.empty()) {
    // Returns before the modulo below, which would divide by zero on an empty list.
    MoveButton(false);
    return;
  }
  // At rest the countdown and the badge stand at their own scale, fully seen.
  if (RichTextLabel* timer = timerText.Get()) timer->transform()->SetLocalScale({1, 1, 1});
  // Undoes the fade from MoveToNext, which may have been cut short before its fade back in.
  for (RichTextLabel* label : {timerText.Get(), valueText.Get(), valueTextAmount.Get()}) {
    if (label != nullptr) label->label()->SetColor(label->label()->GetColor().WithAlpha(1));
  }
  // nextIndex decides what is shown. If it is 3 and the list has shrunk to 2 offers, it becomes 1.
  nextIndex %= static_cast<int>(offers.size());
  const HomeOffer& offer = *offers[static_cast<size_t>(nextIndex)];
  ShowIcon(offer, currentOfferIcon.Get(), currentOfferPicture.Get());
  // The incoming icon waits out of sight again, the container at its start.
  for (platform::Sprite* next : {nextOfferIcon.Get(), nextOfferPicture.Get()}) {
    if (next != nullptr) next->gameObject()->SetActive(false);
  }
  if (platform::GameObject* tag = nextPriceTag.Get()) tag->SetActive(false);
  if (platform::GameObject* container = movingContainer.Get()) {
    // The slide is cancelled before the position is set; a tween still running would pull the
    // container away again.
    platform::TweenService::Instance().Cancel(container);
    container->transform()->SetLocalPosition(startPosition);
  }
  // Keeps taps on the offer now visible, since ButtonHandler selects by offerIndex.
  offerIndex = nextIndex;
  currentExpire = offer.ExpireTime;
  showTimer = offer.ShouldDisplayTimer();
  UpdateTimerText();
  if (platform::GameObject* badge = valueBackground.Get()) {
    badge->transform()->SetLocalScale(initialValueScale);
    // White restores the plate's own colours and full opacity after the fade.
    if (auto* plate = badge->GetComponent<platform::Sprite>()) plate->color = platform::Color::White();
    badge->SetActive(offer.Value > 1);
  }
  if (RichTextLabel* amount = valueTextAmount.Get()) amount->SetText("x" + std::to_string(offer.Value));
  if (platform::GameObject* price = currentPriceTag.Get()) price->SetActive(offer.DisplayPriceTag());
}
