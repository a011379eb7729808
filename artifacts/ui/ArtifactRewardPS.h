#pragma once
// The reveals of bought artifacts: the plain reveal, dressed for artifacts. ArtifactRewardPS
// shows one discovered or enchanted artifact, or a bought monument, by the kind it is given,
// with a panel of its description, effect, tier and enchantment shown with the image and hidden
// when the closing flash starts; ArtifactBulkRewardPS is one of several regular artifacts
// discovered at once, in a row.
#include <string>
#include <vector>

#include "artifacts/ArtifactID.h"
#include "artifacts/ArtifactKind.h"
#include "rewards/ui/RewardPS.h"

class ArtifactInfo;
struct ArtifactTierVisualData;

// What both artifact reveals share: the record's artifact from the kind's model, its colours,
// and the handlers of the reveal's moments and of the language.
class ArtifactRevealPS : public RewardPS {
 public:
  explicit ArtifactRevealPS(const ArtifactKind& kind) : kind(kind) {}

  const ArtifactKind& kind;
  ArtifactInfo* artifactInfo = nullptr;
  const ArtifactTierVisualData* visualData = nullptr;

  // The artifact of the reveal's record; a record of another kind is logged and gives false.
  bool SetupArtifactInfo();
  virtual void UpdateLanguage() = 0;
  virtual void UpdateVisualData() = 0;
  virtual void OnRevealReward() = 0;
  virtual void OnPSEnded() = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The colours of the artifact from the kind's model, into visualData; false without them.
  bool LoadVisualData();

  std::vector<platform::Connection> connections_;
};

class ArtifactRewardPS : public ArtifactRevealPS {
 public:
  explicit ArtifactRewardPS(const ArtifactKind& kind = ArtifactKind::Regular())
      : ArtifactRevealPS(kind) {}

  platform::Handle<platform::GameObject> ArtifactDetailsGroup;
  platform::Handle<platform::Sprite> Border, EnchantedBorder;
  platform::Handle<platform::Sprite> iconTier;
  platform::Handle<RichTextLabel> artifactDesc, effectAmountVal, effectAmountDesc, enchantedText;
  platform::Handle<platform::Sprite> frontDecorL, frontDecorR, backDecorL, backDecorR;
  platform::Handle<platform::Sprite> effectGroupBox, borderJewels;
  platform::Handle<platform::Sprite> artifactOutwardCircleEscape, artifactSecondaryFlash;
  platform::Handle<platform::Sprite> artifactEnchantedOutwardCircleEscape,
      artifactEnchantedSecondaryFlash, artifactEnchantedSparkles;
  platform::Handle<platform::GameObject> enchantedTextGroup;
  platform::Handle<RichTextLabel> enchantedTextFrom, enchantedTextTo;
  platform::Handle<platform::Sprite> enchantedArrow;
  // A monument's category emblem; none on a regular artifact.
  platform::Handle<platform::Sprite> emblemBanner;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  void UpdateLanguage() override;
  void UpdateVisualData() override;
  void OnRevealReward() override;
  void OnPSEnded() override;
  // The tier badge's sprite name ("iconArtifactTierEnchanted-C").
  std::string TierIconName() const;

  static void BuildArtifactParts(platform::GameObject* root, ArtifactRewardPS* ps);
  static platform::GameObject* Build(platform::GameObject* parent, const ArtifactKind& kind);

 protected:
  void Start() override;
};

class ArtifactBulkRewardPS : public ArtifactRevealPS {
 public:
  ArtifactBulkRewardPS() : ArtifactRevealPS(ArtifactKind::Regular()) {}

  platform::Handle<platform::GameObject> artifactDetailsGroup;
  platform::Handle<RichTextLabel> effectAmountVal;
  platform::Handle<platform::Sprite> effectGroupBox;
  platform::Handle<platform::Sprite> artifactOutwardCircleEscape, artifactSecondaryFlash;
  platform::Handle<platform::Sprite> artifactEnchantedBorder;
  platform::Handle<platform::Sprite> tierImage;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  void UpdateLanguage() override;
  void UpdateVisualData() override;
  void OnRevealReward() override;
  void OnPSEnded() override;

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Start() override;
};
