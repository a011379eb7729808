#pragma once
// One raid card, or an empty deck slot, wherever cards are listed: picture, category and level
// badges (with the extra levels a deck or the season adds), the copies towards the next level
// with the raid wildcards' reach, the used-in-this-raid marker and its countdown, and the
// upgrade dot. A tap opens the small menu (info and equip) or the info panel, by mode; equip and
// unequip only raise CardSlotEvents, which the card controller turns into deck changes.
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class RaidCardInfo;
class RaidSkillDeck;
class RichTextLabel;

ZV_ENUM_SEQUENTIAL(CardSlotMode, Selectable, Previewable, None)

class CardUISlot final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> cardImage;
  platform::Handle<platform::GameObject> emptyImage;
  platform::Handle<platform::GameObject> backdrop;
  platform::Handle<platform::GameObject> cardTypeHolder;
  platform::Handle<platform::Sprite> cardTypeIcon;
  platform::Handle<platform::GameObject> cardLevelHolderParent;
  platform::Handle<RichTextLabel> levelNumberText;
  platform::Handle<platform::GameObject> levelBoostHighlight;
  platform::Handle<platform::GameObject> progressBarHolder;
  platform::Handle<platform::Sprite> progressBarFillerSprite;
  platform::Handle<platform::Sprite> wildcardProgressBarSlider;
  platform::Handle<RichTextLabel> collectedCardsText;
  platform::Handle<platform::GameObject> selectedMenuObject;
  platform::Handle<platform::Button> infoButton, equipButton;
  platform::Handle<RichTextLabel> infoButtonText, equipButtonText;
  platform::Handle<platform::GameObject> disabledGO;
  platform::Handle<RichTextLabel> disabledDeckNumberText;
  platform::Handle<platform::Button> usedIndicatorButton;
  platform::Handle<platform::GameObject> usedToolTip;
  platform::Handle<RichTextLabel> usedToolTipLabelText, usedToolTipTimerText;
  platform::Handle<platform::GameObject> notificationIcon;
  platform::Handle<platform::GameObject> cardUsedHolder;
  // The widget's rectangle. With auto scaling the badges follow its size: the category badge
  // keeps its shape at its share of the shorter side, the level badge and the used marker take
  // their share of each side; the picture, bars and overlays stretch with it.
  platform::Handle<platform::RectTransform> rectTransform;
  bool useAutoTransformScaling = true;
  platform::Vector2 cardClassHolderSizeDelta{0, 0};
  platform::Vector2 cardLevelHolderParentSizeDelta{0, 0};
  platform::Vector2 cardUsedHolderSizeDelta{0, 0};
  // The parts that stretch with the rectangle, and the size the widget was built at.
  platform::Handle<platform::GameObject> stretchedParts;
  platform::Vector2 designedSize{1, 1};

  bool forceHideProgressBar = false;
  bool isEquipped = false;
  bool hasNotifications = false;
  std::string startingSpriteName = "EmptyCardSlot";
  CardSlotMode cardMode = CardSlotMode::Selectable;
  int equippedDeckNumber = -1;
  int LevelOverride = -1;
  int LevelBoostOverride = -1;
  bool GrayIfLocked = true;
  RaidType currentRaidType = RaidType::None;

  platform::Event<CardUISlot*> OnCardSlotSelected;
  platform::Event<CardUISlot*> OnCardEquippedFullDeck;
  static platform::Event<CardUISlot*>& OnClanSkillSlotInspected();

  void Awake() override;
  void OnDestroy() override;

  void Init(const RaidCardInfo* raidSkill, bool equipped, RaidType raidType);
  void ReInit() { Init(raidCardInfo(), isEquipped, currentRaidType); }
  void SetCardMode(CardSlotMode mode) { cardMode = mode; }
  void SetLevelBoostDeck(const RaidSkillDeck* deck);
  void HideProgressBar();
  void SetHasNotifications(bool on);
  void ShowDeckNumber(int deckNumber);
  void HideDeckNumber();
  void SetIconAlpha(float alpha);

  // The card shown, or None for an empty slot.
  RaidCardID Card() const { return card_; }
  // The card's record as the model holds it now; null for an empty slot.
  const RaidCardInfo* raidCardInfo() const;
  int ShownLevel() const;
  bool IsCardUnlocked() const;
  int GetTotalExtraLevels() const;
  int GetEffectiveExtraLevels() const;
  bool HasExtraLevels() const { return GetTotalExtraLevels() > 0; }
  bool IsSelected() const;
  bool IsMenuShown() const;
  // The copies bar's fill and the wildcard reach (0 .. 1).
  float FillerValue() const { return filler_; }
  float WildcardValue() const { return wildcard_; }
  void SetSize(platform::Vector2 size);
  platform::Vector2 Size() const;
  platform::Vector2 CategoryBadgeSize() const;
  platform::Vector2 LevelBadgeSize() const;
  platform::Vector2 UsedHolderSize() const;
  // The world y of the widget's bottom (its menu's for an unlocked card) and top.
  std::pair<float, float> GetBoundsY() const;

  void OnButtonClicked();
  void ForceDeselect();
  static void ResetSelection();
  static CardUISlot* LastSelectedCard();
  void ForceEquipClick() { OnEquipButtonPressed(); }
  void EquipCardToSlotIndex(int index);
  void InspectClanSkillSlot();
  void SetShowNextUsedTimer(bool show);
  bool IsUsedTimerShown() const;
  void FormatCard();

  // "LEVEL_SHORT" with the extra levels: green below the maximum, yellow (MAX) at it.
  static std::string LevelText(int level, int maxLevel, int totalExtra, int effectiveExtra);

 private:
  void OnSelected();
  void OnDeselected();
  void OnEquipButtonPressed();
  void BroadcastEquipEvent(int index);
  void UpdateUsedDisplay();
  void UpdateNotification();
  void RefreshCardBars(const RaidCardInfo& info);
  void RunResetUntilTimer();
  void OnRectSizeChanged();

  RaidCardID card_ = RaidCardID::None;
  bool hasLevelBoostDeck_ = false;
  int levelBoostDeckIndex_ = -1;
  float filler_ = 0, wildcard_ = 0;
  std::vector<platform::Connection> connections_;
  platform::Connection deckSwitched_;
};

namespace CardUISlotTemplate {
// A card widget of the given size under parent, with every part the widget formats.
CardUISlot* Build(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                  platform::Vector2 size);
}  // namespace CardUISlotTemplate
