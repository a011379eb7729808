#pragma once
// The challenge run's own parts of the HUD: the progression bar toward the next progression
// reward, the overlay that dims a feature the run does not offer, and the sprite that takes its
// challenge look in the run.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace platform {
class Sprite;
}

class ChallengeTournamentProgressionBar : public platform::Component {
 public:
  static constexpr float MAX_MASK_Y_SIZE = 3.3f;
  static constexpr const char* kGreenFill = "ct_rewardprogressbar_greenfill";
  static constexpr const char* kPinkFill = "ct_rewardprogressbar_pinkfill";

  // What the bar shows for a stage, from the next reward's lookup.
  struct View {
    std::string valueText;
    int levelShown = 1;
    float maskHeight = MAX_MASK_Y_SIZE;
    bool completed = false;
    bool hideCompleted = false;
    bool operator==(const View&) const = default;
  };

  platform::Handle<platform::GameObject> uiContainer;
  platform::Handle<RichTextLabel> stageText;
  platform::Handle<RichTextLabel> stageValueText;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<platform::Sprite> mask;
  std::vector<platform::Handle<platform::GameObject>> hideIfCompleted;
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<platform::Sprite> fillSprite;
  platform::Handle<platform::Sprite> triangleSprite;
  platform::Handle<platform::Button> chestIcon;
  std::string levelString = "Lv.{0}";
  platform::Color fillColor{150 / 255.0f, 24 / 255.0f, 165 / 255.0f, 1};
  platform::Color completedColor{155 / 255.0f, 209 / 255.0f, 159 / 255.0f, 1};
  View shown;

  static View Compute(int stage, int level, int nextStage, int previousStage, bool completedAll, int interval);
  // A stage in thousands: 1500 reads "1.5K".
  static std::string Thousands(int stage);
  void UpdateInfo();
  void SetTexts();
  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// Dims a feature the challenge run does not offer and says so in its tooltip; hidden outside.
class ChallengeTournamentObjectToggle : public TooltipButton {
 public:
  std::vector<platform::Handle<platform::Sprite>> dimSprites;
  std::vector<platform::Handle<RichTextLabel>> dimTexts;

  // An overlay of `size` in front of `feature` that takes its taps, dimming every picture and
  // text of the feature (its children's too) in the run.
  static ChallengeTournamentObjectToggle* Attach(platform::GameObject* feature, platform::Vector2 size);

 protected:
  void Start() override;
};

// Gives a sprite its challenge look in the run.
class ChallengeTournamentSpriteSwapper : public platform::Component {
 public:
  platform::Handle<platform::Sprite> ctSprite;
  std::string ctSpriteName;

  static ChallengeTournamentSpriteSwapper* Attach(platform::Sprite* sprite, std::string ctSpriteName);

 protected:
  void Awake() override;
};
