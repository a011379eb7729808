#pragma once
// The info panel of one owned monument: the artifact info panel on the seasonal model, in
// seasonal relics, with the category as its subtitle and the category's colours in place of the
// tier badge. Its effect text counts what the season or the run has tracked for its bonus.
#include <optional>
#include <string>

#include "artifacts/ui/ArtifactInfoPanel.h"
#include "platform/gfx/Color.h"

class SeasonalArtifactInfoPanel : public ArtifactInfoPanel {
 public:
  static constexpr const char* kSeasonalTemplatePath = "Prefabs/SeasonalArtifactInfoPanel";

  platform::Handle<RichTextLabel> artifactSubTitle;
  // The colours the category gave: the title banner, the subtitle and the icon border.
  platform::Color titleBannerColor{1, 1, 1, 1}, subTitleColor{1, 1, 1, 1},
      iconBorderColor{1, 1, 1, 1};
  std::string emblemSprite;

  std::string TextSprite() const override;
  std::string BonusDamageKey() const override { return "BONUS_SeasonalArtifactDamage"; }
  BonusType BonusDamageType() const override;
  std::string LifetimeRelicsKey() const override { return "SEASONAL_ARTIFACT_INFO_LIFETIME_RELICS"; }
  std::string SalvageDescKey() const override { return "SEASONAL_ARTIFACT_SALVAGE_DESC"; }
  std::string CurrencyKey() const override { return "SEASONAL_RELICS"; }
  ArtifactInfo* GetArtifactInfo(ArtifactID id) const override;
  const ArtifactTierVisualData* GetVisualData(const ArtifactInfo& info) const override;
  ZVDouble GetSalvageRelics(ArtifactID id, bool forceAddRelicsSpent) const override;
  int GetSalvageCost(ArtifactID id, bool hasSalvageDiscount) const override;
  bool DidDiscoverAll() const override;
  ZVDouble GetLifetimeRelics() const override;
  void DisenchantArtifact(ArtifactID id, std::function<void()> onSuccess) override;
  void SalvageArtifact(ArtifactID id, std::function<void()> onSuccess) override;
  void SetUpDelayedDisenchantOrSalvage(PrestigePanelType type) override;
  std::string GetBonusEffectString() const override;
  void Initialize(ArtifactID artifactID, bool preview) override;
  void RefreshArtifactInfoText() override;
  void UpdateArtifactTier() override {}

  // The tracked count that fills the effect description of a bonus type; 0 for the others.
  static long long TrackedCount(BonusType type);
  // The count of a bonus type that counts something (0 without the counting model); none for a
  // plain bonus.
  static std::optional<long long> Counted(BonusType type);
};

namespace PanelFactory {
SeasonalArtifactInfoPanel* CreateSeasonalArtifactInfoPanel(
    ArtifactID id, std::function<void(PanelScript*)> close = {});
}  // namespace PanelFactory
