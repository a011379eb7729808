#pragma once
// The seasonal artifacts (monuments) of an endgame season, bought and levelled with seasonal
// relics and taken back to level 0 when a season is joined or left. Only the active artifacts
// of the current season count.
#include "artifacts/ArtifactModelBase.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"

class SeasonalArtifactModel : public ArtifactModelBase<SeasonalArtifactModel>,
                              public ISavableGlobal,
                              public IServerSave,
                              public ISaveExport,
                              public IServerInit {
 public:
  static constexpr const char* damagePerOwnedMonumentID = "DamagePerOwnedMonument";

  SeasonalArtifactModel();

  std::string AllArtifactDamageBonusID() const override { return "AllSeasonalArtifactDamageBonus"; }
  BonusType DamageBonusType() const override { return BonusType::SeasonalArtifactDamage; }
  std::string ServerPathURL() const override { return "seasonal_artifact"; }
  std::string AnalyticResourceType() const override { return "SeasonalRelics"; }
  std::string AnalyticResourceItemType() const override { return "SeasonalArtifact"; }
  ZVDouble GetCurrency() const override;
  bool SpendCurrency(const ZVDouble& cost, bool broadcastChange) override;
  void AddCurrency(const ZVDouble& amount, bool isRefund) override;
  bool CanSpendCurrency(const ZVDouble& cost) const override;
  void SyncCurrency(const platform::Json& dict) override;
  std::map<ArtifactID, int> ParseChallengeTournamentArtifactPools() override { return {}; }
  std::map<ArtifactID, ParsedArtifactInfo> ParseArtifactInfoDoc() override;
  void ParseArtifactCostInfoDoc() override;
  int GetSalvageCost(ArtifactID artifactID, bool hasSalvageDiscount) const override;
  bool IsOptionPercentageUpgrade() const override;
  UpgradeAmount OptionAmountUpgrade() const override;
  void RefreshDamagePerOwnedCountBonuses() override;
  void BonusChangedHandler(BonusType type, const ZVDouble& value) override;
  void SaveFileLoadedHandler() override;
  bool HasDiscoverableArtifacts() const override;

  std::vector<SeasonalArtifactCategory> GetAvailableCategories() const;
  const ArtifactTierVisualData* GetArtifactVisualData(SeasonalArtifactCategory category);
  const ArtifactTierVisualData* GetArtifactVisualData(const ArtifactInfo& info) {
    return GetArtifactVisualData(info.CategoryID);
  }
  void RefreshDamagePerOwnedMonument();
  void OnEndgameSeasonJoined() { RemoveAllArtifacts(); }
  void OnEndgameSeasonLeft() { RemoveAllArtifacts(); }

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;
  void ServerInit() override;

 protected:
  void Awake() override;

 private:
  platform::Connection newGameListRequest_;
};
