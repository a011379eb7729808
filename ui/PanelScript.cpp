/*
 * Takes a panel from its opening animation to its deferred destruction. Clicks, the prestige event
 * and language changes arrive through connections made at Awake and end in virtual handlers, so a
 * subclass can replace a single step. Closing goes through DestroyPanel(bool), which either marks
 * the object and queues its destruction or logs a refusal. preventPanelDestruction decides between
 * the two, and OnDestroy checks it and markForDestroy to report a panel that went some other way.
 * Texts are kept as ids, so a language change can look them up again.
 */
#include "ui/PanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "ui/HudLayout.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr const char* kLog = "UI";
}

// ---- lifecycle ----

void PanelScript::Awake() {
  WireButtons();
  // The lambdas capture a plain this, so OnDestroy has to disconnect them, or a later event would
  // call into a destroyed panel.
  prestige_ = GameEvents::Prestige().Connect([this] { PrestigeHandler(); });
  // Without a model the panel still opens and shows its texts; it just does not follow language
  // changes.
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language language) { UpdateLanguage(language); });
  }
  AddBlockerToDarkScreen();
}

// A template may leave out some buttons; an empty handle just leaves its connection unset. The
// lambdas call the virtual handlers, so a subclass's override runs on a click.
void PanelScript::WireButtons() {
  if (auto* b = yesButton.Get()) yesClick_ = b->onClick.Connect([this] { YesButtonHandler(); });
  if (auto* b = noButton.Get()) noClick_ = b->onClick.Connect([this] { NoButtonHandler(); });
  if (auto* b = smallCloseButton.Get()) {
    smallClick_ = b->onClick.Connect([this] { SmallCloseButtonHandler(); });
  }
  if (auto* b = bigCloseButton.Get()) {
    bigClick_ = b->onClick.Connect([this] { BigCloseButtonHandler(); });
  }
}

// The backdrop's box stops 2D touch tests too, through a child collider of its world size.
void PanelScript::AddBlockerToDarkScreen() {
  platform::Sprite* dark = darkScreen.Get();
  if (!add2DBlockerToDarkScreen || dark == nullptr) return;
  auto* box = dark->GetComponent<platform::BoxCollider2D>();
  if (box == nullptr) return;
  platform::GameObject* blocker = platform::GameObject::Create("2D Blocker", box->gameObject());
  if (blocker == nullptr) return;
  blocker->transform()->SetLocalPosition({0, 0, 0});
  blocker->SetLayer(box->gameObject()->layer());
  platform::Vector3 scale = box->transform()->lossyScale();
  auto* collider = blocker->AddComponent<platform::BoxCollider2D>();
  collider->size = {box->size.x * scale.x, box->size.y * scale.y};
  collider->offset = box->offset;
}

// The animation waits for Start so that whoever created the panel can still change moveInAnimation
// or playAwakeAnimation before the first frame.
void PanelScript::Start() {
  PlayOpeningAnimation();
}

void PanelScript::PlayOpeningAnimation() {
  platform::GameObject* visual = panelGO.Get();
  // Without an animation `done` never runs: loadComplete() is not called and isLoadComplete()
  // stays false. IsOpening() tests the same two conditions, so it does not report such a panel as
  // still opening.
  if (!playAwakeAnimation || visual == nullptr) return;
  // The panel can be destroyed while the animation runs, so the callback holds a handle and does
  // nothing once that is empty.
  platform::Handle<PanelScript> self(this);
  auto done = [self] {
    if (PanelScript* panel = self.Get()) {
      panel->loadComplete_ = true;
      panel->loadComplete();
    }
  };
  if (moveInAnimation == AnimationType::MoveUp) {
    // The template's placement is the target, so it is read before the visual is moved. A visual
    // at y = 2 starts at y = -16 and rises back to 2 in 0.4 seconds.
    platform::Vector3 p = visual->transform()->position();
    visual->transform()->SetPosition({p.x, p.y - 18, p.z});
    ZVTool::MoveTo(visual, p, 0.4f, 0, platform::Ease::OutSine, {}, done);
  } else {
    // The resting scale is saved first because the next line overwrites it. The start is 0.5 on
    // each axis, whatever the resting scale is.
    platform::Vector3 s = visual->transform()->localScale();
    visual->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    ZVTool::ScaleTo(visual, s, 0.2f, 0, platform::Ease::Spring, {}, done);
  }
  // The backdrop fades from clear to the colour it has now, so a template alpha of 0.6 is also
  // where the fade ends.
  if (platform::Sprite* dark = darkScreen.Get()) {
    ZVTool::Fade(dark->gameObject(), platform::Color::Clear(), dark->color, 0.2f);
  }
}

void PanelScript::OnDestroy() {
  yesClick_.Disconnect();
  noClick_.Disconnect();
  smallClick_.Disconnect();
  bigClick_.Disconnect();
  prestige_.Disconnect();
  language_.Disconnect();
  ownedCloseCallbacks_.clear();
  RichTextLabel* label = title.Get();
  // The title text identifies the panel in both reports, so a panel without a title label goes
  // unreported.
  if (!markForDestroy && label != nullptr) {
    platform::LogError(kLog,
                       "Panel [" + label->GetText() +
                           "] has been destroyed even though markForDestroy has not been set");
  }
  // This is logged after DestroyPanel(true) as well: forcing sets markForDestroy but leaves
  // preventPanelDestruction on.
  if (preventPanelDestruction && label != nullptr) {
    platform::LogError(kLog, "Panel [" + label->GetText() +
                                 "] has been destroyed even though preventPanelDestruction has "
                                 "been set");
  }
  PanelModel::RemovePanel(this);
  // unloadAssetOnClose: the engine keeps no unused assets to unload; built-in resources are
  // released with their owners.
}

// Objects destroyed at quit do not pass through DestroyPanel, so the mark is set here to keep
// OnDestroy from reporting them as unmarked.
void PanelScript::OnApplicationQuit() {
  markForDestroy = true;
}

// ---- handlers ----

void PanelScript::YesButtonHandler() {
  PlayClickSound();
  // The callback runs whether or not the panel closes. When it does close, markForDestroy is
  // already set by the time the callback sees the panel.
  if (pressButtonDestroyPanel) DestroyPanel();
  yesButtonDelegate.Invoke(this);
}

void PanelScript::NoButtonHandler() {
  PlayClickSound();
  if (pressButtonDestroyPanel) DestroyPanel();
  noButtonDelegate.Invoke(this);
}

void PanelScript::SmallCloseButtonHandler() {
  PerformClose();
}

void PanelScript::BigCloseButtonHandler() {
  // The small button has no such switch, which is why MakePanelNotClosable hides it instead.
  if (bigCloseButtonNeedToDestroyPanel) PerformClose();
}

// A panel that refuses to be destroyed ignores the back key, as it ignores its large close
// area: no sound, no refusal logged, no close callback.
void PanelScript::BackButtonCloseHandler() {
  if (isClosedByBackButton && !preventPanelDestruction) PerformClose();
}

// The close callbacks tell the opener that the panel went; a panel that stayed did not go. A
// subclass whose DestroyPanel hides instead of destroying still counts as closed.
void PanelScript::PerformClose() {
  PlayClickSound();
  DestroyPanel();
  // DestroyPanel is virtual and returns nothing, so the outcome is read from the object.
  // Destruction pending, even if forced, means closed; not pending with preventPanelDestruction
  // off means a subclass hid it, also closed; not pending with the flag on means it was refused,
  // and no callback runs.
  platform::GameObject* object = gameObject();
  bool closed = object == nullptr || object->IsDestroyPending() || !preventPanelDestruction;
  if (closed) closeButtonDelegate.Invoke(this);
}

void PanelScript::SetCloseCallback(const std::string& owner,
                                   std::function<void(PanelScript*)> callback) {
  // The owner's old callback is disconnected before the new one is connected; otherwise both would
  // run on the next close. An empty callback for an unknown owner changes nothing.
  auto found = ownedCloseCallbacks_.find(owner);
  if (found != ownedCloseCallbacks_.end()) found->second.Disconnect();
  if (!callback) {
    if (found != ownedCloseCallbacks_.end()) ownedCloseCallbacks_.erase(found);
    return;
  }
  ownedCloseCallbacks_[owner] = closeButtonDelegate.Connect(std::move(callback));
}

void PanelScript::PrestigeHandler() {
  // Going straight to DestroyPanel skips the click sound and the close callbacks, since no player
  // pressed anything.
  DestroyPanel();
}

void PanelScript::PlayClickSound() {
  if (playClickSound) UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

// ---- closing ----

void PanelScript::DestroyPanel() {
  DestroyPanel(false);
}

void PanelScript::DestroyPanel(bool forceDestroy) {
  // A second request in the same frame ends here, so it neither queues another destruction nor
  // logs a refusal.
  if (gameObject() == nullptr || gameObject()->IsDestroyPending()) return;
  if (forceDestroy || !preventPanelDestruction) {
    // Set before the engine destroys the object, because OnDestroy reads it.
    markForDestroy = true;
    platform::GameObject::Destroy(gameObject());
    return;
  }
  platform::LogError(kLog, "Panel [" + TitleDescription() +
                               "] was prevented from being destroyed since "
                               "preventPanelDestruction has been set");
}

std::string PanelScript::TitleDescription() const {
  const RichTextLabel* label = title.Get();
  if (label == nullptr) return "";
  // Gives the label object's name, not its text: a label on an object called Title yields "Title
  // (RichTextLabel)".
  return label->gameObject()->name() + " (RichTextLabel)";
}

// Shuts each way out: the small button is hidden, Yes and No stop closing, the large area goes
// dead, and other requests are refused unless forced. Yes and No still run their callbacks.
void PanelScript::MakePanelNotClosable() {
  ShowSmallCloseButton(false);
  pressButtonDestroyPanel = false;
  bigCloseButtonNeedToDestroyPanel = false;
  preventPanelDestruction = true;
}

void PanelScript::SetNotClosableForDuration(float seconds) {
  StartRoutine(NotClosableFor(seconds));
}

platform::Routine PanelScript::NotClosableFor(float seconds) {
  // The earlier state is saved before MakePanelNotClosable overwrites it, and that state is what
  // comes back after the wait. A small button that was already hidden therefore stays hidden. The
  // part before the wait runs within the call to SetNotClosableForDuration, so the lock holds at
  // once.
  platform::Button* small = smallCloseButton.Get();
  bool smallShown = small != nullptr && small->gameObject()->activeSelf();
  bool big = bigCloseButtonNeedToDestroyPanel;
  bool press = pressButtonDestroyPanel;
  bool prevent = preventPanelDestruction;
  MakePanelNotClosable();
  co_await platform::WaitForSeconds{seconds};
  ShowSmallCloseButton(smallShown);
  bigCloseButtonNeedToDestroyPanel = big;
  pressButtonDestroyPanel = press;
  preventPanelDestruction = prevent;
}

void PanelScript::SetZPriorityOrder(int priority) {
  zPriorityOrder_ = priority;
  PanelModel::SortPanel();
}

// ---- texts ----

void PanelScript::ShowLocalized(RichTextLabel* label, const std::string& id) {
  // The model sets the font along with the text; the fallback changes the text alone.
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(label, id);
  } else {
    label->SetText(LocalizationModel::GetLocalizedString(id));
  }
}

void PanelScript::UpdateLanguage(Language) {
  // Each label is paired with its stored id, so a text put directly on a label is replaced at the
  // next language change.
  const std::pair<platform::Handle<RichTextLabel>, const std::string*> pairs[] = {
      {title, &titleString},
      {description, &descString},
      {yesButtonText, &yesButtonString},
      {noButtonText, &noButtonString}};
  for (const auto& [label, id] : pairs) {
    if (RichTextLabel* l = label.Get()) ShowLocalized(l, *id);
  }
}

bool PanelScript::ApplyText(const platform::Handle<RichTextLabel>& label, std::string& stored,
                            const std::string& id) {
  RichTextLabel* l = label.Get();
  // Without a label the id is not stored either, and the caller gets false.
  if (l == nullptr) return false;
  stored = id;
  ShowLocalized(l, id);
  return true;
}

void PanelScript::SetTitle(const std::string& id) {
  ApplyText(title, titleString, id);
}

void PanelScript::SetDescription(const std::string& id) {
  ApplyText(description, descString, id);
}

void PanelScript::SetYesButtonText(const std::string& id) {
  ApplyText(yesButtonText, yesButtonString, id);
}

void PanelScript::SetNoButtonText(const std::string& id) {
  ApplyText(noButtonText, noButtonString, id);
}

void PanelScript::AlignCenter(RichTextLabel* label) {
  if (label == nullptr) return;
  if (platform::Label* drawn = label->label())
    drawn->alignment = platform::TextAnchor::MiddleCenter;
  // Centred alignment alone would centre the text around the label's old x, so the label itself
  // moves to the middle too.
  platform::Vector3 p = label->transform()->localPosition();
  label->transform()->SetLocalPosition({0, p.y, p.z});
}

void PanelScript::SetTitleAlignCenter() {
  AlignCenter(title.Get());
}

void PanelScript::SetDescriptionAlignCenter() {
  AlignCenter(description.Get());
}

// ---- buttons and size ----

void PanelScript::ShowSmallCloseButton(bool show) {
  if (platform::Button* b = smallCloseButton.Get()) b->gameObject()->SetActive(show);
}

static void CentreX(platform::Button* button) {
  if (button == nullptr) return;
  platform::Vector3 p = button->transform()->localPosition();
  button->transform()->SetLocalPosition({0, p.y, p.z});
}

void PanelScript::HideYesButton() {
  platform::Button* yes = yesButton.Get();
  // Without a Yes button the No button keeps its place.
  if (yes == nullptr) return;
  yes->gameObject()->SetActive(false);
  CentreX(noButton.Get());
}

void PanelScript::HideNoButton() {
  platform::Button* no = noButton.Get();
  if (no == nullptr) return;
  no->gameObject()->SetActive(false);
  CentreX(yesButton.Get());
}

void PanelScript::AutoResizePanel() {
  HudLayout& hooks = HudLayout::Get();
  // The screen height comes from the HUD's camera, so without a HUD there is nothing to measure
  // against.
  if (!limitPanelHeightToScreen || hooks.hud() == nullptr) return;
  auto* box = GetComponent<platform::BoxCollider2D>();
  if (box == nullptr) {
    platform::LogError(
        kLog, gameObject()->name() + ": using limitPanelHeightToScreen without a collider");
    return;
  }
  // An orthographic size is half the visible height: 5 means a screen 10 units high. A panel 12.5
  // high then gets 10 / 12.5 = 0.8.
  float screenHeight = 2 * hooks.hudCameraOrthographicSize();
  float panelHeight = box->size.y * transform()->lossyScale().y;
  // A panel that fits is never enlarged, and a height of zero must not reach the division below.
  if (panelHeight <= 0 || screenHeight >= panelHeight) return;
  float f = screenHeight / panelHeight;
  transform()->SetLocalScale({f, f, f});
}
