#pragma once
// The pet's introduction before the tutorial boss: a full-screen overlay over the battle that
// darkens the screen, shows the pet with its help text, then asks for a tap. While it shows the
// HUD draws nothing, monsters take no damage and the boss timer stands; a tap once the prompt
// shows (or 30 seconds after it) ends it: everything comes back, the boss comes and its timer
// starts. PetIntroPanelScript fills the battle's slot while it lives and makes the overlay.
#include <functional>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
namespace platform {
class Sprite;
}

class PetIntroOverlay final : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/PetIntroPanel";
  static constexpr float kFadeSeconds = 0.25f;
  // From the fade's end to the tap prompt: the pet's entrance and its speech bubble.
  static constexpr float kIntroSeconds = 2.0f;
  static constexpr float kAutoEndSeconds = 30.0f;

  platform::Handle<platform::Sprite> blackBackground, petPicture;
  platform::Handle<RichTextLabel> helpText, tapText;
  std::function<void()> completeDelegate;
  bool canTriggerEvent = false;

  static PetIntroOverlay* Create(std::function<void()> onComplete);
  void SetPanelCompleteDelegate(std::function<void()> onComplete) {
    completeDelegate = std::move(onComplete);
  }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Ends the introduction, once, only while taps are taken.
  void ButtonTapped();

 private:
  void ShowTapPrompt();
  float timer_ = 0;
  int oldMask_ = ~0;
  bool maskSaved_ = false;
  platform::Connection touched_;
};

class PetIntroPanelScript final : public Singleton<PetIntroPanelScript> {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> hookFills_;
};
