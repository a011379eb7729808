#pragma once
// The card book: a page per category (burst, affliction, support), each a list with one entry
// per card of the category (icon, name, category, tier, level with the extra levels the given
// deck and raid type add, and the description with the card's numbers) and a strip of card
// buttons below that jumps to a card. Opened at a card, it shows that card's page scrolled to it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class PageSwitcher;
class RaidCardInfo;
class RaidCardStatItem;
class RaidSkillDeck;
class RichTextLabel;

class RaidSkillBookItem final : public platform::Component {
 public:
  // The least height of an entry; its stat rows make it taller.
  static constexpr float kHeight = 1.5f;
  platform::Handle<platform::Sprite> cardIcon, categoryIcon, divider;
  platform::Handle<RichTextLabel> nameText, levelText, categoryText, tierText, descriptionText;
  platform::Handle<platform::GameObject> lockHolder, levelBoostHighlight, bonusHolder;
  std::vector<platform::Handle<RaidCardStatItem>> statItems;
  int Index = 0;
  RaidType raidType = RaidType::Clan;

  void Init(int deckIndex, const RaidCardInfo& record, int index, RaidType type);
  void UpdateTexts();
  RaidCardID GetRaidCardID() const { return card_; }
  // The entry's height: the header, its stat rows and the description. Entries stand by their
  // top edge.
  float Height() const;

  // The level line: locked in grey, else the level with the extra levels up to the maximum.
  static std::string LevelLine(const RaidCardInfo& record, int extraLevels, const std::string& colourTag);
  // The short and long description with the card's numbers at level + extra levels.
  static std::string Description(const RaidCardInfo& record, int extraLevels);
  // The mirror force boost as the running raid would apply it with its special cards.
  static std::string MirrorForceBoostText();

 private:
  int TotalExtraLevels() const;
  void UpdateStatRows(const RaidCardInfo& record);
  void LayOut();
  RaidCardID card_ = RaidCardID::None;
  int deckIndex_ = -1;
};

class RaidSkillBookPage final : public platform::Component {
 public:
  static constexpr float scrollCanvasHeight = 5.2f;
  platform::Handle<platform::GameObject> content, buttonContent, buttonBorder;
  std::vector<platform::Handle<RaidSkillBookItem>> listItems;
  std::vector<platform::Handle<platform::Button>> bottomButtons;
  std::vector<RaidCardID> buttonCards;
  platform::Handle<RaidSkillBookItem> selectedItem;

  void Init(int deckIndex, RaidSkillCategory category, RaidType raidType);
  void SelectRaidSkill(RaidCardID card);
  void SelectFirstRaidSkill();
  bool HasRaidCard(RaidCardID card) const;
  void ScrollToCard(RaidCardID card, float skippedHeight);
  void SetButtonBorder(RaidCardID card);
  float ContentHeight() const;
  // 1 is the top of the list, 0 its end.
  float ScrollPosition() const { return position_; }
  void SetScrollPosition(float position);
  bool IsScrolling() const { return static_cast<bool>(scroll_); }
  RaidCardID BorderCard() const { return borderCard_; }
  RaidCardID SelectedCard() const;

  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine Scroll(float target);
  float position_ = 1;
  std::vector<platform::Connection> connections_;
  RaidCardID borderCard_ = RaidCardID::None;
  platform::RoutineHandle scroll_;
};

class RaidSkillBookPanel final : public PanelScript {
 public:
  static constexpr int BURST_INDEX = 0, AFFLICTION_INDEX = 1, SUPPORT_INDEX = 2;
  platform::Handle<PageSwitcher> pageSwitcher;
  std::vector<platform::Handle<RaidSkillBookPage>> pages;
  std::vector<platform::Handle<platform::Button>> pageButtons;

  void Awake() override;
  void OnDestroy() override;
  void UpdateLanguage(Language language) override;
  void Init(const RaidSkillDeck* deck, RaidCardID card, RaidType raidType);
  int ShownPage() const;
  RaidSkillBookPage* Page(int index) const;

 private:
  std::vector<platform::Connection> connections_;
};
using RaidSkillBookPanelScript = RaidSkillBookPanel;

namespace PanelFactory {
// "Prefabs/RaidSkillBookPanel", initialised; deck null means the active deck.
RaidSkillBookPanel* CreateRaidSkillBookPanel(const RaidSkillDeck* deck, RaidCardID card, RaidType raidType);
}  // namespace PanelFactory
