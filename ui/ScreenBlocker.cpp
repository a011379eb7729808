/*
 * Keeps a blocking layer up while blocks are held, and plays two effects on the same object, the
 * prestige flash and the theme banner. Add hands out an id and files it in a static set of dim or
 * clear blocks; Remove, called directly or by the DelayRemove timer, takes it out again. Which
 * layers are on follows from those sets, so blocks can be released in any order. The static calls
 * keep the sets up to date even without an instance. Flash and banner are routines that both drive
 * whiteBlocker.
 */
#include "ui/ScreenBlocker.h"

#include <algorithm>
#include <array>

#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gfx/SpriteCollection.h"
#include "server/ServerAPI.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr const char* kLog = "UI";
constexpr const char* kThemeIcons = "StageTransitionCollection";
}

// ---- blocks ----

int ScreenBlocker::Add(bool dimScreen, float dimDelay) {
  // A block without a duration of its own gets requestTimeoutSeconds, which Awake fills from
  // ServerAPI, so one that is forgotten still runs out.
  return Add(requestTimeoutSeconds, dimScreen, dimDelay);
}

int ScreenBlocker::Add(float duration, bool dimScreen, float dimDelay) {
  // The id must be in its set before Take runs, because Take reads the sets to choose the layer.
  // Ids count up, so a late timer does not hit a newer block.
  int id = ++counter;
  (dimScreen ? dimBlockers : clearBlockers).insert(id);
  if (ScreenBlocker* blocker = instance()) return blocker->Take(duration, dimScreen, dimDelay, id);
  // Only Take starts the timer, so a block taken here stays in its set until Remove or Reset. A
  // duration of 0 asks for no timer and gives no warning.
  if (duration > 0) platform::LogWarning(kLog, "A block was taken without a screen blocker");
  return id;
}

int ScreenBlocker::Take(float duration, bool, float dimDelay, int id) {
  transform()->SetAsLastSibling();
  // While the dim layer is on, a further block of either kind changes no layer here. A clear block
  // then gets its own layer when the next Remove calls ApplyLayers.
  if (dimBlockers.empty()) {
    platform::GameObject* clear = clearBlocker.Get();
    if (clear != nullptr && !clear->activeSelf()) clear->SetActive(true);
  } else if (!IsDimLayerOn()) {
    ShowDimLayer(dimDelay, id);
  }
  if (duration > 0) StartRoutine(DelayRemove(id, duration));
  return id;
}

// Switches the layer on at once but transparent, so IsDimLayerOn is true during the delay and a
// second block does not start it over. With a delay of 0.5 seconds, a lone block released after
// 0.2 never darkens the screen.
void ScreenBlocker::ShowDimLayer(float dimDelay, int id) {
  SetActive(dimBlocker.Get(), true);
  SetActive(spinner.Get(), true);
  if (platform::Sprite* spin = spinner.Get()) {
    spin->transform()->SetLocalEulerAngles({0, 0, 0});
    ZVTool::SetAlpha(spin, 0);
  }
  if (platform::Sprite* dim = dimBlocker.Get()) ZVTool::SetAlpha(dim, 0);
  // Each darkening is its own call: an earlier one is never replaced, it tests the state.
  Invoke("AddDimDelay" + std::to_string(id), dimDelay, [this] { AddDimDelay(); });
}

void ScreenBlocker::AddDimDelay() {
  // The blocks may have gone during the delay. The test is on the whole set, not on the id that
  // asked, so the screen still darkens if another dim block is held.
  if (dimBlockers.empty() || !IsDimLayerOn()) return;
  if (platform::Sprite* dim = dimBlocker.Get()) ZVTool::SetAlpha(dim, kDimAlpha);
  if (platform::Sprite* spin = spinner.Get()) ZVTool::SetAlpha(spin, 1);
  DimBlockerShowingDelegate.Invoke();
}

// Runs to its end even if the block was removed earlier; Remove then erases nothing and raises no
// event.
platform::Routine ScreenBlocker::DelayRemove(int id, float duration) {
  co_await platform::WaitForSeconds{duration};
  Remove(id);
}

void ScreenBlocker::Remove(int ID) {
  bool wasDim = dimBlockers.erase(ID) > 0;
  clearBlockers.erase(ID);
  if (ScreenBlocker* blocker = instance()) blocker->ApplyLayers();
  // Only the removal that empties the dim set raises the event: with dim blocks 4 and 6 held,
  // removing 4 is silent and removing 6 raises it, even if the darkening had not come yet.
  if (wasDim && dimBlockers.empty()) DimBlockerHiddenDelegate.Invoke();
}

// Drops every block, whoever holds it. The hidden event comes even when no dim block was held, so
// a listener can get it without a showing before it.
void ScreenBlocker::Reset() {
  clearBlockers.clear();
  dimBlockers.clear();
  if (ScreenBlocker* blocker = instance()) blocker->HideAllLayers();
  DimBlockerHiddenDelegate.Invoke();
  ResetPosition();
}

void ScreenBlocker::ApplyLayers() {
  if (platform::GameObject* clear = clearBlocker.Get()) clear->SetActive(!clearBlockers.empty());
  SetActive(dimBlocker.Get(), !dimBlockers.empty());
  SetActive(spinner.Get(), !dimBlockers.empty());
}

void ScreenBlocker::HideAllLayers() {
  if (platform::GameObject* clear = clearBlocker.Get()) clear->SetActive(false);
  SetActive(dimBlocker.Get(), false);
  SetActive(spinner.Get(), false);
}

// Takes null, so callers can pass an unassigned part straight from its handle. It compares the
// part's own flag, which an inactive parent does not change.
void ScreenBlocker::SetActive(platform::Component* c, bool on) {
  if (c != nullptr && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

bool ScreenBlocker::IsClearLayerOn() const {
  const platform::GameObject* clear = clearBlocker.Get();
  return clear != nullptr && clear->activeSelf();
}

bool ScreenBlocker::IsDimLayerOn() const {
  const platform::Sprite* dim = dimBlocker.Get();
  return dim != nullptr && dim->gameObject()->activeSelf();
}

// ---- position ----

void ScreenBlocker::SetPosition(const platform::Vector3& position) {
  if (ScreenBlocker* blocker = instance()) blocker->transform()->SetPosition(position);
}

void ScreenBlocker::ResetPosition() {
  if (ScreenBlocker* blocker = instance()) {
    blocker->transform()->SetPosition(blocker->originalPosition_);
  }
}

// ---- lifecycle ----

void ScreenBlocker::Awake() {
  requestTimeoutSeconds = static_cast<float>(ServerAPI::RequestTimeoutSeconds());
  // Kept in reset_ so that OnDestroy can drop it. Otherwise a blocker made later would add a
  // second connection, and one game reset would run Reset twice.
  reset_ = LoadChain::GameReset().Connect([] { Reset(); });
  // The world position ResetPosition returns to, noted before SetPosition can move this instance.
  originalPosition_ = transform()->position();
}

void ScreenBlocker::OnDestroy() {
  reset_.Disconnect();
}

void ScreenBlocker::Update() {
  platform::Sprite* spin = spinner.Get();
  if (spin == nullptr || !spin->gameObject()->activeInHierarchy()) return;
  platform::Vector3 e = spin->transform()->localEulerAngles();
  // One full turn a second: a frame of 0.02 seconds takes 7.2 degrees off z.
  spin->transform()->SetLocalEulerAngles({0, 0, e.z - 360 * platform::Time::deltaTime()});
}

// ---- prestige flash ----

void ScreenBlocker::DoPrestigeAnimation() {
  if (ScreenBlocker* blocker = instance()) {
    blocker->StartRoutine("PlayPrestigeBlocker", blocker->PlayPrestigeBlocker());
  }
}

platform::Routine ScreenBlocker::PlayPrestigeBlocker() {
  // The layer is looked up afresh after every wait: the flash runs for seconds.
  platform::Sprite* white = whiteBlocker.Get();
  if (white == nullptr) co_return;
  white->SetColor({1, 1, 1, 0});
  white->gameObject()->SetActive(true);
  // The start lies ahead, so the quotient is negative until then and the clamp holds alpha at 0. A
  // quarter of a second past it alpha is 0.5.
  float start = platform::Time::time() + 3.3f;
  for (float alpha = 0; alpha < 1; co_await platform::NextFrame{}) {
    if ((white = whiteBlocker.Get()) == nullptr) co_return;
    alpha = std::clamp((platform::Time::time() - start) / 0.5f, 0.0f, 1.0f);
    white->SetColor({1, 1, 1, alpha});
  }
  if ((white = whiteBlocker.Get()) == nullptr) co_return;
  white->SetColor(platform::Color::White());
  // The same future start holds full white: alpha stays 1 until the half second is over.
  start = platform::Time::time() + 0.5f;
  for (float alpha = 1; alpha > 0; co_await platform::NextFrame{}) {
    if ((white = whiteBlocker.Get()) == nullptr) co_return;
    alpha = 1 - std::clamp((platform::Time::time() - start) / 1.0f, 0.0f, 1.0f);
    white->SetColor({1, 1, 1, alpha});
  }
  if ((white = whiteBlocker.Get()) != nullptr) white->gameObject()->SetActive(false);
  co_await platform::NextFrame{};
}

// ---- theme banner ----

platform::Color ScreenBlocker::ThemeColor(std::string_view backgroundType) {
  // Names must match exactly, case included; one that is not listed gives opaque black. The
  // channels are scaled from 255, so Moonlight's green of 69 becomes about 0.27.
  struct Entry {
    std::string_view name;
    int r, g, b;
  };
  static constexpr std::array<Entry, 13> kColors = {{{"ArcaneFields", 97, 63, 83},
                                                     {"Cybertown", 13, 160, 182},
                                                     {"EnchantedForest", 79, 105, 57},
                                                     {"FalloutLand", 99, 65, 39},
                                                     {"FlamingCavern", 226, 102, 0},
                                                     {"ForgottenRuins", 154, 146, 130},
                                                     {"IceGuardians", 81, 147, 168},
                                                     {"LostCity", 75, 111, 115},
                                                     {"MechFactory", 131, 56, 63},
                                                     {"Moonlight", 0, 69, 98},
                                                     {"Savannah", 115, 137, 131},
                                                     {"BushidoValley", 134, 54, 22},
                                                     {"Meadow", 79, 105, 57}}};
  for (const Entry& e : kColors) {
    if (e.name == backgroundType) return {e.r / 255.0f, e.g / 255.0f, e.b / 255.0f, 1};
  }
  return platform::Color::Black();
}

// The name is copied into a string because the routine runs on after this call returns, when the
// characters behind the view may be gone.
void ScreenBlocker::PlayThemeChangeAnimation(std::string_view backgroundType,
                                             std::function<void()> onComplete) {
  ScreenBlocker* blocker = instance();
  if (blocker == nullptr) {
    if (onComplete) onComplete();  // the stage still changes without the banner
    return;
  }
  // Untagged: a banner started while another runs must not drop the first one's completion,
  // which swaps that stage's background.
  blocker->StartRoutine(
      blocker->ThemeChangeAnimation(std::string(backgroundType), std::move(onComplete)));
}

// Stops what an earlier banner left running, which would otherwise write over the colours and
// places set next. It covers the parts that get tweens; themeBar2 and themeIconBack only get a
// colour.
void ScreenBlocker::StopBannerTweens() {
  const platform::Component* parts[] = {themeBar.Get(), whiteBlocker.Get(), themeIcon.Get(),
                                        themeIconFront.Get(), themeText.Get()};
  for (const platform::Component* part : parts) {
    if (part == nullptr) continue;
    ZVTool::StopAnimation(part->gameObject(), false);
    ZVTool::StopFade(part->gameObject());
  }
}

// The entrance fills the first wait of 0.8 seconds, then onComplete runs, and the exit fills the
// second wait of 0.5. Tween times and waits are matched, so changing one means changing the other.
platform::Routine ScreenBlocker::ThemeChangeAnimation(std::string name,
                                                      std::function<void()> onComplete) {
  using platform::Vector3;
  SetActive(whiteBlocker.Get(), true);
  if (platform::GameObject* banner = themeGO.Get()) banner->SetActive(true);
  if (platform::Sprite* icon = themeIcon.Get()) {
    // The icons are frames of one collection, named after the background type.
    const bool found = icon->SetSprite(platform::SpriteCollection::Get(kThemeIcons), name);
    if (!found) platform::LogError(kLog, "No theme banner icon for " + name);
    // Without a matching frame the icon turns transparent, so a sprite left from an earlier banner
    // does not show.
    icon->color = found ? platform::Color::White() : platform::Color::Clear();
  }
  platform::Color c = ThemeColor(name);
  StopBannerTweens();
  if (auto* bar = themeBar.Get()) bar->SetColor(c);
  if (auto* bar = themeBar2.Get()) bar->SetColor(c);
  if (auto* white = whiteBlocker.Get()) white->SetColor(platform::Color::Clear());
  if (auto* front = themeIconFront.Get()) front->SetColor({1, 1, 1, 0});
  if (auto* back = themeIconBack.Get()) back->SetColor(platform::Color::White());
  if (RichTextLabel* text = themeText.Get()) {
    text->label()->SetColor({1, 1, 1, 0});
    // The model sets the font along with the text; without it only the text is looked up and the
    // font stays as it is.
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFontAndText(text, "BACKGROUND_NAME_" + name);
    } else {
      text->SetText(LocalizationModel::GetLocalizedString("BACKGROUND_NAME_" + name));
    }
  }
  platform::GameObject* bar = themeBar.Get() ? themeBar.Get()->gameObject() : nullptr;
  platform::GameObject* icon = themeIcon.Get() ? themeIcon.Get()->gameObject() : nullptr;
  platform::GameObject* white = whiteBlocker.Get() ? whiteBlocker.Get()->gameObject() : nullptr;
  if (bar) bar->transform()->SetLocalPosition({0, 4, 0.5f});
  if (icon) icon->transform()->SetLocalPosition({-8, 4, -1});
  if (white) ZVTool::FadeTo(white, {0.1f, 0.1f, 0.1f, 1}, 0.3f);
  if (bar) {
    // The callback runs later, when the bar may be gone, so it holds a handle and not the pointer.
    // The bar overshoots to 1.2 in 0.3 seconds and settles at 1 by 0.5.
    platform::Handle<platform::GameObject> barHandle(bar);
    ZVTool::Scale(bar, {1, 0, 1}, {1, 1.2f, 1}, 0.3f, 0, platform::Ease::Linear, {}, [barHandle] {
      if (auto* b = barHandle.Get()) ZVTool::ScaleTo(b, {1, 1, 1}, 0.2f);
    });
  }
  if (icon) {
    platform::Handle<platform::Sprite> front = themeIconFront;
    ZVTool::RotateLocal(icon, {0, 0, 90}, {0, 0, 0}, 0.3f, 0.3f);
    // The icon lands at 0.6 seconds. Its front copy then flashes and fades by 0.8, just as the
    // text has fully appeared.
    ZVTool::MoveToLocal(icon, {3, 4, -1}, 0.3f, 0.3f, platform::Ease::Linear, {}, [front] {
      if (auto* f = front.Get()) ZVTool::Fade(f->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, 0.2f);
    });
  }
  if (RichTextLabel* text = themeText.Get()) {
    ZVTool::FadeTo(text->gameObject(), {1, 1, 1, 1}, 0.2f, 0.6f);
  }
  ThemeChangeStartedDelegate.Invoke();
  co_await platform::WaitForSeconds{0.8f};
  // The layer reached its opaque near-black at 0.3 seconds and still has it when the completion
  // runs.
  if (onComplete) onComplete();
  // The parts are looked up afresh after each wait; the completion may have changed the scene.
  bar = themeBar.Get() ? themeBar.Get()->gameObject() : nullptr;
  icon = themeIcon.Get() ? themeIcon.Get()->gameObject() : nullptr;
  white = whiteBlocker.Get() ? whiteBlocker.Get()->gameObject() : nullptr;
  if (bar) ZVTool::MoveToLocal(bar, {-12, 4, 0.5f}, 0.2f);
  if (icon) {
    ZVTool::MoveToLocal(icon, {8, 4, -1}, 0.2f);
    ZVTool::RotateLocal(icon, {0, 0, 0}, {0, 0, -90}, 0.2f);
  }
  // Waits 0.2 seconds until bar and icon have left, then clears by 0.5, when the routine goes on
  // to clean up.
  if (white) ZVTool::FadeTo(white, platform::Color::Clear(), 0.3f, 0.2f);
  co_await platform::WaitForSeconds{0.5f};
  StopBannerTweens();
  if (platform::Sprite* layer = whiteBlocker.Get()) {
    layer->gameObject()->SetActive(false);
    layer->SetColor(platform::Color::White());
  }
  if (platform::GameObject* banner = themeGO.Get()) banner->SetActive(false);
  ThemeChangeEndedDelegate.Invoke();
}
