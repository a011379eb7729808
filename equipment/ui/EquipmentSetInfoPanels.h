#pragma once
// The panels a set row opens: a set's crafting panel (its pieces, progress, bonus list, craft
// button and a piece's preview), a unique set's item panel (its piece at the shop level with the
// bonuses worn and the permanent one), and the choice of the piece to craft of a complete set.
// Opening a set's panel marks its completion seen.
#include <array>
#include <string>
#include <vector>

#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentSetInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

class CraftableEquipmentSetUIScript;
class EquipmentSetCraftButton;
class EquipmentSetPieceSlot;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class EquipmentSetBonusListItemScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText, descriptionText;
  const EquipmentSetInfo* equipmentSetInfo = nullptr;
  int bonusIndex = -1;

  // Logs and destroys the row for a missing record or an index outside its bonus list.
  void Init(const EquipmentSetInfo* info, int index);
  void UpdateText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection languageChanged_;
};

class EquipmentSetBonusesGroupScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> bonusesScrollRectContent;
  platform::Handle<RichTextLabel> bonusStatusText;
  EquipmentSet set = EquipmentSet::None;
  std::vector<platform::Handle<EquipmentSetBonusListItemScript>> rows;

  void Init(EquipmentSet setID, const EquipmentSetInfo* info);
  void UpdateTexts();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class EquipmentPreviewPopupScript : public platform::Component {
 public:
  platform::Handle<EquipmentSetPieceSlot> equipmentSetPieceItem;
  platform::Handle<RichTextLabel> titleText, nameText, rarityText, levelText, bonusText;
  platform::Handle<platform::Button> closeButton;
  platform::Event<> PreCloseDelegate;

  // Logs and closes itself for no piece or a piece of id None.
  void InitPanel(const EquipmentMetaData* piece);
  // The tap sound, and the popup grows from half its size.
  void PlayOpenAnimation();
  void CloseButtonHandler();
};

class EquipmentSetCraftingInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EquipmentSetCraftingInfoPanelPrefab";

  platform::Handle<CraftableEquipmentSetUIScript> craftableEquipmentSet;
  platform::Handle<RichTextLabel> progressText, shardText, equipmentSetNameText;
  platform::Handle<EquipmentSetBonusesGroupScript> bonusGroup;
  platform::Handle<EquipmentSetCraftButton> craftButton;
  platform::Handle<EquipmentPreviewPopupScript> preview;
  EquipmentSet set = EquipmentSet::None;

  void Init(EquipmentSet setID, const EquipmentSetInfo* setInfo, const EquipmentMetaData* piece);
  void UpdateTexts();
  void OpenPreview(const EquipmentMetaData* piece);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection previewClosed_;
};

class EquipmentUniqueInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EquipmentUniqueInfoPanelPrefab";

  platform::Handle<EquipmentSetPieceSlot> equipmentPiece;
  platform::Handle<RichTextLabel> shardText, equipmentName, equipmentType, levelText,
      permanentTitle, permanentBonus, permanentDesc, activeText, primaryTitle, primaryBonus,
      primaryDesc, secondaryTitle, secondaryBonus, secondaryDesc, secondaryExtra;
  platform::Handle<platform::Sprite> secondaryIcon;
  platform::Handle<EquipmentSetCraftButton> craftButton;
  EquipmentSet set = EquipmentSet::None;
  const EquipmentSetInfo* equipmentSetInfo = nullptr;
  const EquipmentMetaData* equipmentInfo = nullptr;

  void Init(EquipmentSet setID, const EquipmentSetInfo* info, const EquipmentMetaData* piece);
  void UpdateTexts();
  void SetShardText(int amount);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class CraftingSelectionPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/CraftingSelectionPanelPrefab";

  platform::Handle<RichTextLabel> selectText, shardsOwnedText, nameText, level, bonus, rarity,
      craftCost, craftText;
  std::array<platform::Handle<platform::Sprite>, 5> equipmentIcons;
  std::array<platform::Handle<platform::Button>, 5> equipmentButtons;
  platform::Handle<platform::GameObject> whiteBorder;
  platform::Handle<platform::Sprite> icon, craftButtonSprite;
  platform::Handle<platform::Button> craftButton;
  EquipmentSet set = EquipmentSet::None;
  const EquipmentSetInfo* equipmentSetInfo = nullptr;
  const std::vector<const EquipmentMetaData*>* equipmentInfoList = nullptr;

  void Init(EquipmentSet setID);
  void SelectCategory(EquipmentCategory category);
  void UpdateButton();
  void CraftHandler();
  // The piece shown, of the category chosen; null when the set has none of it.
  const EquipmentMetaData* SelectedPiece() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
EquipmentSetCraftingInfoPanelScript* CreateEquipmentSetCraftingInfoPanel(
    EquipmentSet set, const EquipmentMetaData* piece);
EquipmentUniqueInfoPanel* CreateEquipmentUniqueInfoPanel(EquipmentSet set,
                                                         const EquipmentMetaData* piece);
CraftingSelectionPanelScript* CreateCraftingSelectionPanel(EquipmentSet set);
}  // namespace PanelFactory
