#pragma once
// Buying back what was given up: the entry that counts the salvaged and disenchanted artifacts,
// the panel that lists them and the row that rediscovers a salvaged one or re-enchants a
// disenchanted one at the price of the next discovery. Each is given the artifact kind it
// serves (the regular artifacts unless told otherwise): its model, currency and texts.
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
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/Bonus.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// The box that says how many artifacts wait to be bought back and opens their panel.
class ArtifactSalvageListItem : public platform::Component {
 public:
  explicit ArtifactSalvageListItem(const ArtifactKind& kind = ArtifactKind::Regular())
      : kind(kind) {}

  const ArtifactKind& kind;
  platform::Handle<platform::GameObject> root;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText, titleText, descText;
  std::vector<platform::Handle<platform::GameObject>> newIcons;

  int GetSalvagedOrDisenchantedCount() const;
  void ButtonHandler();

  // The box's parts under this object (the root is this object).
  void BuildWidgets();
  void UpdateListItem();
  void ShowNewIcons(bool shown);

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::vector<platform::Connection> connections_;
  platform::Connection click_;
};

// One salvaged (rediscover) or disenchanted (re-enchant) artifact.
class SalvagedArtifactListItemScript : public platform::Component {
 public:
  static constexpr float kHeight = 1.2f;

  explicit SalvagedArtifactListItemScript(const ArtifactKind& kind = ArtifactKind::Regular())
      : kind(kind) {}

  const ArtifactKind& kind;
  ArtifactInfo* artifactInfo = nullptr;
  ArtifactTierVisualData tierVisualData;
  bool hasVisualData = false;
  platform::Handle<RichTextLabel> nameText, levelText, damageText, effectText, costText,
      buttonText;
  platform::Handle<platform::Button> button;
  // The artifact's picture, drawn from iconSprite, and its tier badge on the corner.
  platform::Handle<platform::Sprite> icon, tierIcon;
  // What the row shows: the icon, the button and tier sprites, and which icon border is up.
  std::string iconSprite, buttonSprite, tierIconSprite;
  bool plainBorderShown = true, enchantedBorderShown = false;

  ZVDouble NextCost() const;
  void Init(ArtifactInfo* info);

  void BuildWidgets();
  void UpdateCostText();
  void UpdateButton();
  void UpdateTexts();
  void UpdateTier();
  void ButtonPressed();

 protected:
  void Start() override;
  void OnDestroy() override;
  void SubscribeSources();

  std::vector<platform::Connection> connections_;
  platform::Connection click_;
};

class SalvagedArtifactPanelScript : public PanelScript {
 public:
  static constexpr int reqScrollBarCount = 4;

  explicit SalvagedArtifactPanelScript(const ArtifactKind& kind = ArtifactKind::Regular())
      : kind(kind) {}

  const ArtifactKind& kind;
  std::string ctHeaderIconSpriteName = "ArtifactsCT";
  platform::Handle<RichTextLabel> balanceText;
  platform::Handle<platform::ScrollView> scrollView;
  platform::Handle<platform::GameObject> content, scrollBar;
  platform::Handle<platform::RectTransform> contentRect;
  platform::Handle<platform::GameObject> loadingOverlay, emptyOverlay, spinnerIcon;
  platform::Handle<RichTextLabel> loadingText, emptyTitle, emptyText;
  std::map<ArtifactID, platform::Handle<SalvagedArtifactListItemScript>> listItems;

  void SetHeaderText();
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

  void ShowEmptyIfNoRows();
  void PlaceRows();

  std::vector<platform::Connection> connections_;
  std::vector<ArtifactID> order_;
};

namespace PanelFactory {
// The buy-back panel of the kind's model.
SalvagedArtifactPanelScript* CreateSalvagedArtifactPanel(
    const ArtifactKind& kind = ArtifactKind::Regular());
// The monuments given back, bought back with seasonal relics.
SalvagedArtifactPanelScript* CreateSalvagedSeasonalArtifactPanel();
}  // namespace PanelFactory
