#pragma once
// Reveals one granted reward on the multi-reward screen: a white silhouette slams in, shakes
// until the player taps (or the reveal is forced), bursts into the reward's image with rings and
// its name, stays on show until it may be dismissed and leaves with a flat flash. The special
// reveals (artifacts, pet unlock, title, ingredient, Gorak cards, raid level-up) derive from it.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "rewards/RewardAnimationInfo.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class RewardPS : public platform::Component {
 public:
  static constexpr int kCollectionCount = 14;
  // Where the hero weapons and scrolls are drawn.
  static constexpr int kHeroUpgradeCollection = 13;
  // The template of the plain reveal; the special ones are "Prefabs/RewardPS/" + the kind.
  static constexpr const char* kPath = "Prefabs/RewardPS";
  static std::string TemplatePath(RewardAnimationType type);
  // The disc behind a bordered picture, inside the border's ring.
  static constexpr float kBackingDiameter = 1.3f;
  // The scale at which a picture shown in a border stays inside it.
  static platform::Vector3 FittedInBorder(const platform::Sprite& picture, platform::Vector3 scale,
                                          bool cropped);

  // What a kind's reveal looks like.
  struct Dressing {
    int imageCollection = 0;
    int silhouetteCollection = 4;
    platform::Vector3 imageScale{1, 1, 1};
    bool useBorder = false;
    bool useBackgroundSprite = false;
    bool shouldCrop = false;
    platform::Color backingColor{0, 0, 0, 1};
    std::string whiteSpriteName = "goldenEggSilhouette";
  };

  platform::Handle<platform::Sprite> whiteImageSprite;
  platform::Handle<platform::Sprite> border;
  platform::Handle<platform::Sprite> backgroundCircleSprite;
  platform::Handle<platform::Sprite> backgroundSquareSprite;
  platform::Handle<platform::Sprite> flashCircleSprite;
  platform::Handle<platform::Sprite> backgroundGlowSprite;
  platform::Handle<RichTextLabel> itemNameText;
  // The ring bursts: drawn in while the silhouette waits, out at the reveal, one set per rarity.
  platform::Handle<platform::Sprite> inwardCircles;
  platform::Handle<platform::Sprite> outwardCircles;
  platform::Handle<platform::Sprite> outwardCircles2;
  platform::Handle<platform::Sprite> outwardCircles3;
  // The image sets by index, as sprite collection names; empty: no such set in this build.
  std::array<std::string, kCollectionCount> spriteCollections;

  platform::Event<> HideRewardPSEndedDelegate;
  platform::Event<> RevealRewardDelegate;
  platform::Event<int> RewardPSEndedDelegate;

  int index = 0;
  RewardAnimationInfoPtr info;
  bool isBobbingUpAndDown = false;
  bool shouldEnd = false;
  float startedBobbingTime = -1;
  float secondsDelayBeforeClicksEndAnimation = 0.6f;

  bool ShouldReveal() const { return shouldReveal_; }
  void SetShouldReveal(bool reveal) { shouldReveal_ = reveal; }
  bool IsMustWatch() const { return info && info->MustWatchAnimation; }
  bool HasEnded() const { return ended_; }
  // The dressing the running sequence uses (after its first step).
  const Dressing& dressing() const { return dressing_; }

  void SetRewardAnimInfo(RewardAnimationInfoPtr record) { info = std::move(record); }
  void DoRewardPSAnimation(int slot);
  virtual void InitSetup();
  virtual void RunRewardAnimation();
  virtual Dressing SetTypeSpecificData(RewardAnimationType type);
  virtual void DarkScreenClickedHandler();
  // Ends the reveal: the record's end action once, then RewardPSEndedDelegate with the slot.
  void RunEnd();

  // The steps of the sequence, for the special reveals to run on their own.
  platform::Routine PlayInitialFlash(std::string silhouette, int silhouetteCollection);
  platform::Routine PlayShakeImage();
  platform::Routine PlayFlashAndRevealImage(int imageCollection, platform::Vector3 scale,
                                            bool useBorder, bool useBacking, bool shouldCrop,
                                            platform::Color backingColor);
  platform::Routine PlayBobbingAnimation();
  platform::Routine PlayEndFlash();

  // Builds the plain reveal's parts on `root` for `ps` (the special reveals add theirs after).
  static void BuildParts(platform::GameObject* root, RewardPS* ps);

 protected:
  void Start() override;
  void Update() override;

  platform::Routine PlayRewardPSAnimation();
  // Shows one of the rarity ring sets and hides the other two.
  void ShowRings(int rarity);
  void SetGlowColor(const platform::Color& color);
  void SetRingColor(const platform::Color& color);
  void SetSpriteFrom(platform::Sprite* sprite, int collection, const std::string& frame);

  Dressing dressing_;

 private:
  bool shouldReveal_ = false;
  bool ended_ = false;
};
