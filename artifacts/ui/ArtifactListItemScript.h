#pragma once
// One owned artifact in the artifact tab: name, level, effect and damage share, the upgrade
// button with the price of one press, and the favourite button. The record is the model's, so
// the row always draws the model's current figures; every change goes through the model.
#include <functional>
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/bonus/Bonus.h"
#include "ui/RichTextLabel.h"

class PanelScript;

class ArtifactListItemScript : public platform::Component {
 public:
  // A favourite change the server accepted: the artifact, and whether the list should re-sort.
  platform::Event<ArtifactID, bool> FavouriteEvent;

  // Builds the row's widgets under its object; a row made from a template already has them.
  void BuildWidgets();
  void Init(ArtifactInfo* info);
  ArtifactInfo* Info() const { return info_; }

  void UpdateText();
  virtual void UpdateUpgradeButton();
  // The tier badge on the icon's corner, enchanted or plain.
  virtual void UpdateTier();
  void UpdateFavoriteIcon();
  void UpdateButtonHandler();
  void FavouriteButtonHandler();
  // Opens the info panel; a favourite flipped there is sent when the panel closes.
  void InfoButtonHandler();
  void RestartFlash();
  bool ArtifactIsUpgradable() const;
  // Sends the record's wanted favourite state; a refusal puts the flag back.
  void ToggleFavouriteOnServer(bool sortArtifactList);

  // What the seasonal row changes: the model, the currency and the texts.
  virtual std::string ServerPath() const { return "artifact"; }
  virtual ZVDouble Currency() const;
  virtual bool CanSpendRelics(const ZVDouble& cost) const;
  virtual void PerformUpgrade();
  virtual void RefreshFavourites();
  virtual void PerformCreateInfoPanel(std::function<void(PanelScript*)> close);
  virtual std::string TextSprite() const;
  virtual BonusType BonusDamageType() const;

  platform::Handle<RichTextLabel> nameText, levelText, effectText, damageText, costText,
      favouriteText;
  platform::Handle<platform::Button> upgradeButton, favouriteButton, infoButton;
  // The white flash laid over the row when the artifact is upgraded.
  platform::Handle<platform::Sprite> flash, icon, tierIcon;
  // The upgrade button's face: purple while the relics pay for the upgrade, else grey.
  platform::Handle<platform::Sprite> upgradeButtonSprite;

 protected:
  void OnDestroy() override;
  void OnDisable() override;
  // The relic balance and multi-upgrade events the row follows.
  virtual void SubscribeSources();
  std::vector<platform::Connection> sourceConnections_;

 private:
  platform::Routine UpgradeAnimation();
  platform::RoutineHandle flashRoutine_{};
  ArtifactInfo* info_ = nullptr;
  std::vector<platform::Connection> connections_;
};
