#pragma once
// The regular artifacts: discovered, enchanted, levelled and salvaged with relics. Everything
// but the currency, the documents, the salvage price, the tier colours, the per-count damage
// bonuses and persistence is the shared base's.
#include "artifacts/ArtifactModelBase.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"

class ArtifactModel : public ArtifactModelBase<ArtifactModel>,
                      public ISavableGlobal,
                      public IServerSave,
                      public ISaveExport,
                      public IServerInit {
 public:
  static constexpr const char* damagePerOwnedArtifactID = "DamagePerOwnedArtifact";
  static constexpr const char* damagePerOwnedEnchantmentID = "DamagePerOwnedEnchantment";

  ArtifactModel();

  std::string AllArtifactDamageBonusID() const override { return "AllArtifactDamageBonus"; }
  BonusType DamageBonusType() const override { return BonusType::ArtifactDamage; }
  std::string ServerPathURL() const override { return "artifact"; }
  std::string AnalyticResourceType() const override { return "Relics"; }
  std::string AnalyticResourceItemType() const override { return "Artifact"; }
  ZVDouble GetCurrency() const override;
  bool SpendCurrency(const ZVDouble& cost, bool broadcastChange) override;
  void AddCurrency(const ZVDouble& amount, bool isRefund) override;
  bool CanSpendCurrency(const ZVDouble& cost) const override;
  void SyncCurrency(const platform::Json& dict) override;
  std::map<ArtifactID, int> ParseChallengeTournamentArtifactPools() override;
  std::map<ArtifactID, ParsedArtifactInfo> ParseArtifactInfoDoc() override;
  void ParseArtifactCostInfoDoc() override;
  int GetSalvageCost(ArtifactID artifactID, bool hasSalvageDiscount) const override;
  bool IsOptionPercentageUpgrade() const override;
  UpgradeAmount OptionAmountUpgrade() const override;
  void PostUnlockArtifactProcesses(ArtifactID) override;
  void PostUnlockBulkArtifactProcesses(const std::vector<ArtifactID>&) override;
  void RefreshDamagePerOwnedCountBonuses() override;
  void BonusChangedHandler(BonusType type, const ZVDouble& value) override;
  void SaveFileLoadedHandler() override;
  void ModifyAllDamageBonus() override;

  // The colours of the record's tier, enchanted or not; none when the asset is missing.
  const ArtifactTierVisualData* GetArtifactVisualData(const ArtifactInfo& info);
  void RefreshDamagePerOwnedArtifact();
  void RefreshDamagePerOwnedEnchantment();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;
  void ServerInit() override;

 private:
  platform::Connection newGameListRequest_;
};
