#pragma once
// The dialog before a timed perk is used: every stack slot with its time left and amount, the
// effect now and with one stack more, how long a stack runs, and at the full stack count a
// warning that the use replaces the oldest stack (which then asks a second time). Its yes runs
// the action it was opened with; the video perk's dialog plays a rewarded video instead.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "skills/perks/PerkTypes.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

// One stack slot's visuals.
struct PerkPanelStackItem {
  platform::Handle<platform::Sprite> icon;
  platform::Handle<RichTextLabel> timerText, disabledText;
  platform::Handle<platform::GameObject> disabledLayer, enabledLayer;

  void SetEnabled(bool enabled);
  void UpdateBonusAmount(const std::string& text);
  void UpdateTimer(double seconds);
};

class PerkStackingPanelScript : public PanelScript {
 public:
  ActivePerkInfo activePerkInfo;
  std::vector<PerkPanelStackItem> perkStackItems;
  platform::Handle<platform::GameObject> fourthPerkStackItemGO;
  platform::Handle<RichTextLabel> durationText, currentEffectText, nextEffectText, refreshTitle,
      refreshDescription;
  platform::Handle<platform::Button> videoButton;
  float updateInterval = 0.5f;
  std::function<void()> perkActivationAction;

  void Init(PerkID id, std::function<void()> action);
  void UpdatePerkInformation();
  void UpdateTexts();
  void OnConfirmationButtonPressed();
  void OnNoButtonPressed();
  void VideoButtonPressed();
  void VideoSkipped();
  void VideoConfirmation();
  void YesButtonHandler() override;
  void NoButtonHandler() override;
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateTimers();
  std::vector<platform::Connection> connections_;
  bool closed_ = false;
};

namespace PanelFactory {
// The stacking panel for `id`; `action` uses the perk.
PerkStackingPanelScript* CreatePerkStackingPanel(PerkID id, std::function<void()> action);
}  // namespace PanelFactory
