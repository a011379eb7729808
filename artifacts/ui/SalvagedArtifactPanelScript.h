#pragma once
// Buying back what was given up: the entry that counts the salvaged and disenchanted artifacts,
// the panel that lists them and the row that rediscovers a salvaged one or re-enchants a
// disenchanted one at the price of the next discovery. Each has a seasonal twin that differs
// only in its hooks: the seasonal model, seasonal relics and other texts.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "artifacts/ArtifactModelBase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "player/bonus/Bonus.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// The box that says how many artifacts wait to be bought back and opens their panel.
class ArtifactSalvageListItem : public platform::Component {
 public:
  platform::Handle<platform::GameObject> root;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText, titleText, descText;
  std::vector<platform::Handle<platform::GameObject>> newIcons;

  virtual std::string TitleLoc() const { return "SALVAGED_ARTIFACTS_LIST_ITEM_TITLE"; }
  virtual std::string DescLoc() const { return "SALVAGED_ARTIFACTS_LIST_ITEM_DESC"; }
  virtual std::string ButtonLoc() const { return "SALVAGED_ARTIFACTS_LIST_ITEM_BUTTON"; }
  virtual int GetSalvagedOrDisenchantedCount() const;
  virtual void ButtonHandler();

  // The box's parts under this object (the root is this object).
  void BuildWidgets();
  void UpdateListItem();
  void ShowNewIcons(bool shown);

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void SubscribeModel();

  template <typename Model>
  void SubscribeTo(Model* model);

  std::vector<platform::Connection> connections_;
  platform::Connection click_;
};

class SeasonalArtifactSalvageMenu : public ArtifactSalvageListItem {
 public:
  std::string TitleLoc() const override { return "SALVAGED_MONUMENTS_LIST_ITEM_TITLE"; }
  std::string DescLoc() const override { return "SALVAGED_MONUMENTS_LIST_ITEM_DESC"; }
  std::string ButtonLoc() const override { return "SALVAGED_MONUMENTS_LIST_ITEM_BUTTON"; }
  int GetSalvagedOrDisenchantedCount() const override;
  void ButtonHandler() override;
  void UpdateLayout() { UpdateListItem(); }

 protected:
  void SubscribeModel() override;
};

// One salvaged (rediscover) or disenchanted (re-enchant) artifact.
class SalvagedArtifactListItemScript : public platform::Component {
 public:
  static constexpr float kHeight = 1.2f;

  ArtifactInfo* artifactInfo = nullptr;
  ArtifactTierVisualData tierVisualData;
  bool hasVisualData = false;
  platform::Handle<RichTextLabel> nameText, levelText, damageText, effectText, costText,
      buttonText;
  platform::Handle<platform::Button> button;
  // What the row shows: the icon, the button and tier sprites, and which icon border is up.
  std::string iconSprite, buttonSprite, tierIconSprite;
  bool plainBorderShown = true, enchantedBorderShown = false;

  virtual ZVDouble NextCost() const;
  virtual std::string TextSprite() const;
  virtual BonusType DamageBonusType() const;
  virtual ZVDouble Currency() const;
  virtual const ArtifactTierVisualData* GetVisualData(const ArtifactInfo& info) const;
  virtual void BuyArtifact(ArtifactID id);
  virtual void BuyEnchantment(ArtifactID id);
  virtual void Init(ArtifactInfo* info);

  void BuildWidgets();
  void UpdateCostText();
  void UpdateButton();
  void UpdateTexts();
  void UpdateTier();
  void ButtonPressed();

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual void SubscribeSources();

  template <typename Model>
  void SubscribeTo(Model* model, platform::Event<ZVDouble>& currencyChanged);

  std::vector<platform::Connection> connections_;
  platform::Connection click_;
};

class SeasonalArtifactSalvagedListItem : public SalvagedArtifactListItemScript {
 public:
  ZVDouble NextCost() const override;
  std::string TextSprite() const override;
  BonusType DamageBonusType() const override;
  ZVDouble Currency() const override;
  const ArtifactTierVisualData* GetVisualData(const ArtifactInfo& info) const override;
  void BuyArtifact(ArtifactID id) override;
  void BuyEnchantment(ArtifactID id) override;
  void Init(ArtifactInfo* info) override;

 protected:
  void SubscribeSources() override;
};

class SalvagedArtifactPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SalvagedArtifactPanel";
  static constexpr const char* kSeasonalTemplatePath = "Prefabs/SalvagedSeasonalArtifactPanel";
  static constexpr int reqScrollBarCount = 4;

  std::string ctHeaderIconSpriteName = "ArtifactsCT";
  platform::Handle<RichTextLabel> balanceText;
  platform::Handle<platform::GameObject> content, scrollBar;
  platform::Handle<platform::GameObject> loadingOverlay, emptyOverlay, spinnerIcon;
  platform::Handle<RichTextLabel> loadingText, emptyTitle, emptyText;
  std::map<ArtifactID, platform::Handle<SalvagedArtifactListItemScript>> listItems;

  virtual ZVDouble Currency() const;
  virtual bool HasSuccessfullySynced() const;
  virtual std::vector<ArtifactInfo*> AllSalvagedArtifactInfos() const;
  virtual std::string TextSprite() const;
  virtual void SyncArtifactList(std::function<void(bool)> callback);
  virtual void SetHeaderText();

  void Initialize();
  void BuildContent(bool success);
  void BuildRows();
  void UpdateBalance(const ZVDouble& amount);
  void OnRediscovered(ArtifactInfo* info);
  void OnReEnchanted(ArtifactInfo* info);
  void UpdateLanguage(Language language) override;
  // The rows in the order shown.
  std::vector<SalvagedArtifactListItemScript*> Rows() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void SubscribeSources();
  virtual SalvagedArtifactListItemScript* AddRow(platform::GameObject* parent);

  template <typename Model>
  void SubscribeTo(Model* model, platform::Event<ZVDouble>& currencyChanged);

  void ShowEmptyIfNoRows();
  void PlaceRows();

  std::vector<platform::Connection> connections_;
  std::vector<ArtifactID> order_;
};

class SalvagedSeasonalArtifactPanelScript : public SalvagedArtifactPanelScript {
 public:
  ZVDouble Currency() const override;
  bool HasSuccessfullySynced() const override;
  std::vector<ArtifactInfo*> AllSalvagedArtifactInfos() const override;
  std::string TextSprite() const override;
  void SyncArtifactList(std::function<void(bool)> callback) override;
  void SetHeaderText() override;

 protected:
  void SubscribeSources() override;
  SalvagedArtifactListItemScript* AddRow(platform::GameObject* parent) override;
};

namespace PanelFactory {
SalvagedArtifactPanelScript* CreateSalvagedArtifactPanel();
SalvagedSeasonalArtifactPanelScript* CreateSalvagedSeasonalArtifactPanel();
}  // namespace PanelFactory
