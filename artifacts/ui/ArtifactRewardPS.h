#pragma once
// Reveals a discovered or enchanted artifact: the plain reveal, dressed for artifacts, with a
// panel of its description, effect, tier and enchantment shown with the image and hidden when
// the closing flash starts.
#include <vector>

#include "artifacts/ArtifactID.h"
#include "rewards/ui/RewardPS.h"

class ArtifactInfo;
struct ArtifactTierVisualData;

class ArtifactRewardPS : public RewardPS {
 public:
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
  ArtifactInfo* artifactInfo = nullptr;
  const ArtifactTierVisualData* visualData = nullptr;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  virtual const ArtifactTierVisualData* GetArtifactVisualData(const ArtifactInfo& info);
  virtual ArtifactInfo* GetArtifactInfo(ArtifactID id);
  virtual bool SetupArtifactInfo();
  virtual void UpdateLanguage();
  virtual void UpdateVisualData();
  void OnRevealReward();
  void OnPSEnded();
  // The tier badge's sprite name ("iconArtifactTierEnchanted-C").
  std::string TierIconName() const;

  static void BuildArtifactParts(platform::GameObject* root, ArtifactRewardPS* ps);
  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The artifact kind this reveal dresses, and its image set, scale and silhouette.
  virtual RewardAnimationType DressedKind() const { return RewardAnimationType::Artifact; }
  virtual int ImageCollection() const { return 1; }
  virtual float ImageScale() const { return 1.78f; }
  virtual const char* Silhouette() const { return "artifactSilhouette"; }

  std::vector<platform::Connection> connections_;
};

// A bought monument: the artifact reveal from the seasonal model, with its category emblem.
class SeasonalArtifactRewardPS : public ArtifactRewardPS {
 public:
  platform::Handle<platform::Sprite> emblemBanner;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  const ArtifactTierVisualData* GetArtifactVisualData(const ArtifactInfo& info) override;
  ArtifactInfo* GetArtifactInfo(ArtifactID id) override;
  bool SetupArtifactInfo() override;
  void UpdateVisualData() override;

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  RewardAnimationType DressedKind() const override { return RewardAnimationType::SeasonalArtifact; }
  int ImageCollection() const override { return 9; }
  float ImageScale() const override { return 1.1f; }
  const char* Silhouette() const override { return "seasonalRelicSilhouette"; }
};

// One of several artifacts discovered at once, in a row: the effect line, the tier tint and
// the enchanted frame.
class ArtifactBulkRewardPS : public RewardPS {
 public:
  platform::Handle<platform::GameObject> artifactDetailsGroup;
  platform::Handle<RichTextLabel> effectAmountVal;
  platform::Handle<platform::Sprite> effectGroupBox;
  platform::Handle<platform::Sprite> artifactOutwardCircleEscape, artifactSecondaryFlash;
  platform::Handle<platform::Sprite> artifactEnchantedBorder;
  platform::Handle<platform::Sprite> tierImage;
  ArtifactInfo* artifactInfo = nullptr;
  const ArtifactTierVisualData* visualData = nullptr;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  virtual const ArtifactTierVisualData* GetArtifactVisualData(const ArtifactInfo& info);
  virtual ArtifactInfo* GetArtifactInfo(ArtifactID id);
  virtual bool SetupArtifactInfo();
  virtual void UpdateLanguage();
  virtual void UpdateVisualData();
  void OnRevealReward();
  void OnPSEnded();

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
