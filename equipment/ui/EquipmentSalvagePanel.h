#pragma once
// The panel of one item, opened from its row in the equipment tab: icon, name, rarity, level,
// its bonus list, its set, and equip, lock and sell. A legendary or better item asks before it
// is sold; a worn item shows that it is worn instead of the equip and sell buttons.
#include <vector>

#include "equipment/ui/EquipmentEnhancementList.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

class EquipmentSalvagePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EquipmentSalvagePanel";

  platform::Handle<platform::GameObject> salvagePanelGO;
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<RichTextLabel> nameText, rarityText, levelText, bonusText, equippedText;
  platform::Handle<platform::Button> equipButton, lockButton, salvageButton;
  platform::Handle<platform::Button> morphButton;  // the look selector of a worn item's slot
  platform::Handle<RichTextLabel> equipText, lockText, salvageText, lockedText;
  platform::Handle<platform::Sprite> lockIcon, salvageButtonSprite;
  // The salvage button's own face colour: the lock greys it, the unlock gives it back.
  platform::Color salvageButtonColor = platform::Color::White();
  platform::Handle<platform::GameObject> salvageCostGO;
  platform::Handle<RichTextLabel> equipSetNameText, equipSetProgressText;
  platform::Handle<platform::GameObject> scrollRectContent;

  EquipmentInfo* currentEquipment = nullptr;
  std::vector<platform::Handle<platform::GameObject>> scrollRectItems;

  void InitPanel(EquipmentInfo* info, float rowHeight);
  void SetEquipmentText();
  void SetEnhancementText();
  void LockStatusChange();
  void SalvageHandler();
  void SalvageHandlerContinue(PanelScript* confirmation);
  void EquipHandler();
  void LockHandler();
  void MorphHandler();
  void UpdateLanguage(Language language) override;

  // The secondary rows an item lists: its enhancement indexes, empty for none at all, and
  // {-1} for the single "no enhancements" row.
  static std::vector<int> SecondaryRows(int rarity, bool limited);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddEnhancementTitleListItem(const std::string& textId);
  void AddEnhancementListItem(EquipmentEnhancementType type, EquipmentInfo* info, int index);
  void AddDividerListItem();
  void ClearScrollRect();
  void SetSetLines();
  float listY_ = 0;
  bool buttonsBound_ = false;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
EquipmentSalvagePanel* CreateEquipmentSalvagePanel(EquipmentInfo* info);
}  // namespace PanelFactory
