#pragma once
// One artifact in detail: name, level, description and tier, its damage and effect now and at
// the next level, the share of the lifetime relics put into it, and the salvage (or, once
// enchanted, disenchant) section with its diamond price and relic refund. The favourite button
// only flips the record's flag; the opener sends the change when the panel closes. The seasonal
// panel swaps the model, the currency and the keys through the virtual hooks.
#include <functional>
#include <string>

#include "artifacts/ArtifactModelBase.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "prestige/PrestigePanelType.h"
#include "ui/PanelScript.h"

class AlertPanelScript;
class ArtifactInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ArtifactInfoPanel";
  static constexpr const char* kPreviewTemplatePath = "Prefabs/ArtifactInfoPanelPreview";

  ArtifactInfo* artifactInfo = nullptr;
  ArtifactTierVisualData tierVisualData;
  bool isPreview = false;

  // Widgets; the preview layout has no salvage ones.
  platform::Handle<RichTextLabel> nameText, levelText, descText, favouriteIcon;
  platform::Handle<RichTextLabel> damageTitle, damageCurrent, damageNext, damageNextLabel;
  platform::Handle<RichTextLabel> effectTitle, effectCurrent, effectNext, effectNextLabel,
      effectDesc;
  platform::Handle<RichTextLabel> salvageTitle, salvageDesc, salvageAmount, salvageButtonText,
      salvageButtonCost, salvageDiscount;
  platform::Handle<RichTextLabel> lifetimeRelicsLabel, lifetimeRelicsAmount, salvageValueLabel,
      salvageValueAmount;
  platform::Handle<platform::Button> favouriteButton, salvageButton;
  // The artifact's picture, drawn from mainImageSprite.
  platform::Handle<platform::Sprite> mainImage, tierIcon;
  // The sprite names the screen shows: the artifact picture, the tier badge, the effect icon
  // and which icon border is up.
  std::string mainImageSprite, tierIconSprite, effectIconSprite;
  bool enchantedBorderShown = false;
  bool salvageValueShown = false;

  virtual std::string TextSprite() const;
  virtual std::string BonusDamageKey() const { return "BONUS_ArtifactDamage"; }
  virtual BonusType BonusDamageType() const;
  virtual std::string LifetimeRelicsKey() const { return "ARTIFACT_INFO_LIFETIME_RELICS"; }
  virtual std::string SalvageDescKey() const { return "SALVAGE_DESC"; }
  virtual std::string CurrencyKey() const { return "RELICS"; }
  virtual ArtifactInfo* GetArtifactInfo(ArtifactID id) const;
  virtual const ArtifactTierVisualData* GetVisualData(const ArtifactInfo& info) const;
  virtual ZVDouble GetSalvageRelics(ArtifactID id, bool forceAddRelicsSpent) const;
  virtual int GetSalvageCost(ArtifactID id, bool hasSalvageDiscount) const;
  virtual bool DidDiscoverAll() const;
  virtual ZVDouble GetLifetimeRelics() const;
  virtual void DisenchantArtifact(ArtifactID id, std::function<void()> onSuccess);
  virtual void SalvageArtifact(ArtifactID id, std::function<void()> onSuccess);
  virtual void SetUpDelayedDisenchantOrSalvage(PrestigePanelType type);
  virtual std::string GetBonusEffectString() const;
  virtual void Initialize(ArtifactID artifactID, bool preview);
  virtual void RefreshArtifactInfoText();
  virtual void UpdateArtifactTier();

  bool ShouldShowEnchantUI() const;
  void RefreshText();
  void UpdateFavouriteDisplay();
  void FavouriteButtonHandler();
  void SalvageButtonHandler();
  void UpdateLanguage(Language language) override;

  // The panel's layout on a new object `name` under `parent`, with the panel class `add` puts
  // on it; the seasonal panel shares it.
  static platform::GameObject* BuildLayout(
      platform::GameObject* parent, bool preview, const char* name,
      const std::function<ArtifactInfoPanel*(platform::GameObject*)>& add);

  bool HasSalvageDiscount() const;
  // The relics a salvage or disenchantment gives back, with their currency's sprite and name.
  std::string RefundText() const;
  // The prestige panel's question before a prestige that salvages or disenchants: the artifact,
  // then the diamond price and the relics given back; yes runs the prestige.
  AlertPanelScript* CreateCustomConfirmationPanel(std::function<void(PanelScript*)> yes);

 protected:
  void OnDestroy() override;

 private:
  void RefreshDamageTexts();
  void RefreshEffectTexts();
  void RefreshSalvageTexts();
  void RefreshRelicTexts();
  void CreateDefaultConfirmationPanel();

  platform::Connection favouriteClick_, salvageClick_;
};

namespace PanelFactory {
ArtifactInfoPanel* CreateArtifactInfoPanel(ArtifactID id, bool isPreview,
                                           std::function<void(PanelScript*)> close = {});
}  // namespace PanelFactory
