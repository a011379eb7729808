#pragma once
// The season ranking's screens: the ranking block on the event screen (locked until the running
// event ranks the player, then the top percent and a way to the details), the ranking tab of the
// event's help panel (the current position and every rank with its badge and perks), and a strip
// of badge groups that shows the group of one position.
#include <string>
#include <vector>

#include "events/holiday/SeasonRankingInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

class SeasonRankingPositionItem;

class SeasonRankingHeader : public platform::Component {
 public:
  platform::Handle<platform::GameObject> lockedArea;
  platform::Handle<RichTextLabel> lockedTitle;
  platform::Handle<RichTextLabel> lockedDesc;
  platform::Handle<platform::GameObject> unlockedArea;
  platform::Handle<RichTextLabel> unlockedTitle;
  platform::Handle<RichTextLabel> unlockedDesc;
  platform::Handle<RichTextLabel> rankingPercentText;
  platform::Handle<RichTextLabel> rankingPercentTitleText;
  platform::Handle<platform::Button> detailsButton;
  platform::Handle<RichTextLabel> detailsButtonText;

  // Which area shows, then the texts.
  void Refresh();
  void RefreshTexts();
  // Opens the help panel on its ranking tab.
  void OnDetails();
  static SeasonRankingHeader* Create(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class SeasonRankingHelpSubpanel : public platform::Component {
 public:
  platform::Handle<RichTextLabel> descriptionText;
  platform::Handle<RichTextLabel> percentTitleText;
  platform::Handle<RichTextLabel> percentText;
  platform::Handle<platform::GameObject> unrankedMessageContainer;
  platform::Handle<RichTextLabel> unrankedMessageText;
  platform::Handle<platform::GameObject> percentRankContainer;
  platform::Handle<platform::Sprite> percentBackground;
  // One per badge rank, Bronze first.
  std::vector<std::string> percentBackgroundSpriteNames;
  // Rows 1 on of the ranking, in order; the lowest position has no item.
  std::vector<platform::Handle<SeasonRankingPositionItem>> rankingHelpItems;

  // Without a current position it logs and keeps what it showed.
  void Refresh();
  // Builds the tab's parts on `page`.
  static SeasonRankingHelpSubpanel* Build(platform::GameObject* page);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class SeasonRankingBadgeView : public platform::Component {
 public:
  // One element per badge rank, Bronze first.
  std::vector<platform::Handle<platform::GameObject>> badgeGroups;
  std::vector<platform::Handle<RichTextLabel>> badgeTopText;
  std::vector<platform::Handle<RichTextLabel>> badgePercentText;
  SeasonRankingInfo::PositionInfo positionInfo;

  // A position outside the groups is logged and changes nothing.
  void Init(const SeasonRankingInfo::PositionInfo& row);
  static SeasonRankingBadgeView* Create(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshTexts();
  bool initialised_ = false;
  platform::Connection language_;
};

// The event currency's inline sprite of the running event's look; empty without one.
std::string SeasonRankingCurrencySprite();
