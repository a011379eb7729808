/*
 * Builds and runs a speech bubble from its creation to its removal. ShowHelperBubble assembles the
 * objects, fills the handles and calls InitAndDisplay, which sets the text and schedules Display.
 * Display reveals the background, starts the bobbing that Update carries out each frame, and
 * starts the Fade routine, whose end destroys the object. A static initialiser at the bottom hands
 * ShowHelperBubble to the battlefield through a hook.
 */
#include "heroes/HelperBubbleScript.h"

#include <cmath>
#include <numbers>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "heroes/HelperField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/ScreenKit.h"
#include "ui/RichTextLabel.h"

using platform::Color;
using platform::GameObject;

// The handles should be filled before this call, since SetText returns without doing anything when
// there is no label.
void HelperBubbleScript::InitAndDisplay(const std::string& iBubbleString, float iDelayTime,
                                        float iStayTime, float iFadeTime, float iAmplitude,
                                        float iCyclesPerSecond) {
  bubblenString = iBubbleString;
  delayTime = iDelayTime;
  stayTime = iStayTime;
  fadeTime = iFadeTime;
  amplitude = iAmplitude;
  cyclesPerSecond = iCyclesPerSecond;
  platform::Vector3 at = transform()->localPosition();
  // Replaces the depth alone; x and y stay as the creator placed them.
  transform()->SetLocalPosition({at.x, at.y, ZVConst::HELPER_BUBBLE});
  SetText();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // The unlocalised string is kept in bubblenString, so a language change can look it up again.
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { SetText(); });
  }
  Invoke("Display", delayTime, [this] { Display(); });
}

void HelperBubbleScript::SetText() {
  RichTextLabel* text = bubbleText.Get();
  if (text == nullptr) return;
  if (LocalizationModel* localization = LocalizationModel::instance) localization->SetFont(text);
  text->SetText(LocalizationModel::GetLocalizedString(bubblenString));
}

void HelperBubbleScript::Display() {
  // The tip and the text are children of the background, so this one switch reveals all three.
  if (platform::Sprite* bg = bubbleBG.Get()) bg->gameObject()->SetActive(true);
  // With either value at zero the sine wave stays flat, so Update is left idle.
  if (amplitude != 0 && cyclesPerSecond != 0) BobBubble();
  if (gameObject()->activeInHierarchy()) {
    StartRoutine("BubbleFade", Fade());
  } else {
    // The object is normally removed at the end of the fade; with no routine started, it has to be
    // removed here.
    GameObject::Destroy(gameObject());
  }
}

void HelperBubbleScript::BobBubble() {
  bobbing_ = true;
  bobTime_ = 0;
  baseY_ = transform()->localPosition().y;
}

void HelperBubbleScript::Update() {
  if (!bobbing_) return;
  bobTime_ += platform::Time::deltaTime();
  platform::Vector3 at = transform()->localPosition();
  const float wave = std::sin(2 * std::numbers::pi_v<float> * cyclesPerSecond * bobTime_);
  // Height is worked from baseY_, not from the last position, so rounding does not build up. With
  // amplitude 0.1 and one cycle a second, the bubble is 0.1 up at 0.25 s and 0.1 down at 0.75 s.
  transform()->SetLocalPosition({at.x, baseY_ + amplitude * wave, at.z});
}

platform::Routine HelperBubbleScript::Fade() {
  co_await platform::WaitForSeconds{stayTime};
  const Color clear{1, 1, 1, 0};
  RichTextLabel* text = bubbleText.Get();
  const Color textFrom = text ? text->label()->color : Color::White();
  // The step runs after the routine resumes, so it adds the new frame's time. A fade time of zero
  // skips the loop, and with it the division.
  for (float t = 0; t < fadeTime; t += platform::Time::deltaTime()) {
    const float f = t / fadeTime;
    // Moves colour and alpha together towards transparent white: black text halfway through is mid
    // grey at half alpha.
    auto fade = [&](const Color& from) {
      return Color{from.r + (clear.r - from.r) * f, from.g + (clear.g - from.g) * f,
                   from.b + (clear.b - from.b) * f, from.a * (1 - f)};
    };
    if (text) text->label()->color = fade(textFrom);
    if (platform::Sprite* tip = bubbleTip.Get()) tip->color = fade(Color::White());
    if (platform::Sprite* bg = bubbleBG.Get()) bg->color = fade(Color::White());
    co_await platform::NextFrame{};
  }
  FadeDone();
}

void HelperBubbleScript::FadeDone() {
  GameObject::Destroy(gameObject());
}

void HelperBubbleScript::OnDestroy() {
  // Drops the language handler, whose lambda holds a pointer to this bubble.
  language_ = {};
}

GameObject* ShowHelperBubble(GameObject* parent, const std::string& message, float delayTime,
                             float stayTime) {
  using namespace ScreenKit;
  GameObject* go = Child(parent, "HelperBubble", {0, 0, 0});
  auto* bubble = go->AddComponent<HelperBubbleScript>();
  GameObject* bg = Child(go, "BubbleBG", {0, 0, 0});
  bubble->bubbleBG = Sliced(bg, "UICollection", "tooltipFrame", {3.2f, 1.1f}, {0.5f, 0.5f});
  // Hidden until Display runs, while the root stays active.
  bg->SetActive(false);
  GameObject* tip = Child(bg, "BubbleTip", {0.9f, -0.62f, 0.01f});
  bubble->bubbleTip = Box(tip, "UICollection", "white", {0.25f, 0.25f}, Color::White());
  bubble->bubbleText = Text(bg, "BubbleText", {0, 0, -0.05f}, {3.0f, 0.95f}, 0.22f,
                            platform::TextAnchor::MiddleCenter);
  bubble->bubbleText->label()->color = Color::Black();
  // The battlefield's bubbles: a second to fade, a gentle bob once a second.
  bubble->InitAndDisplay(message, delayTime, stayTime, 1.0f, 0.1f, 1.0f);
  return go;
}

namespace {
// The constant exists for its initialiser, which installs the hook during static initialisation.
const bool kBubbleHook = [] {
  HelperFieldHooks::Get().showBubble = ShowHelperBubble;
  return true;
}();
}  // namespace
