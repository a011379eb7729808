#pragma once
// One fairy on the battlefield: it flies its passes until it is tapped or its time runs out;
// a tap drops its chest, which pays the fairy's reward when it lands. What it pays is drawn by
// the controller. Main thread only.
#include <memory>

#include "fairies/FairyDraw.h"
#include "fairies/FairyReward.h"
#include "foundation/ZVDouble.h"
#include "platform/net/Json.h"
#include "skills/talents/FairyMove.h"

class FairyController;
namespace platform {
class Sprite;
class SpriteCollection;
}
class FairyShowDataWarehouseEvent;

class FairyScript : public FairyMove {
 public:
  static constexpr float kChestFallSeconds = 0.8f;
  static constexpr float kSweepRadius = 0.8f;

  FairyController* controller = nullptr;
  FairyReward fairyReward = FairyReward::None;
  bool isFat = false;
  bool neuralNetGeneratedReward = false;
  NeuralNetActionType neuralNetActionType = NeuralNetActionType::None;
  // The fat fairy's server reply, kept for its landing; null until it came.
  platform::Json fatFairyResponse;
  ZVDouble goldAmount;
  bool chestLanded = false;
  // The pending telemetry record of a video fairy; it goes to the offer when the chest lands.
  std::shared_ptr<FairyShowDataWarehouseEvent> fairyDwEvent;

  // Takes the fairy into play with a reward (None: the controller draws one).
  void Begin(FairyReward reward, bool forceVideoReward, const platform::Vector3& start);
  // A make-it-rain fairy whose time ran out drops its chest untapped.
  void DropChestOnExpiry();
  // The icon of a cast skill or a perk rises over the landed chest, slowly fading, and is gone
  // with the chest.
  void ShowSkillIcon(FairyReward reward);
  static constexpr float kSkillIconRiseSeconds = 1.3f;
  static constexpr float kChestSeconds = 3;
  // Hidden until a reward shows it; may be null.
  platform::Sprite* skillIconSprite = nullptr;

  // The look of the fairy's kind (regular, fat, video) in its bob frame.
  static constexpr const char* kCollection = "FairyCollection";
  static constexpr float kBobFramesPerSecond = 8;

 protected:
  void OnFairyInstantiated() override {}
  void OnFairyInit() override {}
  void OnFairyRecycled() override;
  void OnFairyExpired() override;
  void OnFairyTapped() override;
  void OnFairyActivated() override;
  void OnFairyRotate(bool) override {}
  float GetDelayBeforeRecycle() const override;
  void Update() override;

 private:
  void ShowLook();

  bool droppedUntapped_ = false;
  // Sprite ids in the collection, found once per fairy: three kinds of four frames.
  int lookIds_[12] = {};
  bool looksFound_ = false;
  platform::SpriteCollection* lookSet_ = nullptr;
  int shownLook_ = -1;
  float bobTime_ = 0;
};
