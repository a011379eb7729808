#pragma once
// The look selector: per slot a switch and a chosen look among the owned looks of that slot (the
// bare look first). With the switch on the slot shows the chosen look instead of the worn item.
// Picks and switches stay in the panel until it closes; closing sends what changed, and the
// model takes the looks only from the server's answer.
#include <array>
#include <map>
#include <vector>

#include "equipment/EquipmentMetaData.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/net/JsonFwd.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

class DungeonPlayerAnimationStateHandler;
class PlayerLWFSprite;
class ProfileEquipmentLooks;

class EquipmentLookItem : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> mainIcon, selectedBorder;
  EquipmentID lookID = EquipmentID::None;
  bool selected = false;
};

class EquipmentLookSelectorPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EquipmentLookSelectorPanel";
  static constexpr int kColumns = 5;

  std::array<platform::Handle<platform::Button>, 5> categoryButtons;
  // Each tab's icon: the look its slot shows with this panel's picks.
  platform::Handle<ProfileEquipmentLooks> tabLooks;
  platform::Handle<platform::Button> onButton, offButton;
  platform::Handle<platform::Button> infoButton;  // opens the help
  platform::Handle<platform::Sprite> onButtonBackground, offButtonBackground;
  platform::Handle<RichTextLabel> selectedTabTitle, selectedEquipment, currentTransmorphSelected,
      onText, offText;
  platform::Handle<platform::GameObject> equipmentLookContainer;
  std::vector<platform::Handle<EquipmentLookItem>> looksItemsList;
  EquipmentCategory currentSelectedCategory = EquipmentCategory::Weapon;
  // The preview: the sword master in the looks picked here, and his aura.
  platform::Handle<platform::GameObject> previewContainer;
  platform::Handle<PlayerLWFSprite> playerSprite;
  platform::Handle<DungeonPlayerAnimationStateHandler> playerStateHandler;
  platform::Handle<platform::GameObject> currentAura;
  static constexpr float kFirstAttack = 5;
  static constexpr float kAttackEvery = 15;

  void Init(EquipmentCategory category);
  void OnInfoButtonSelected();
  void SelectCategory(EquipmentCategory category);
  void EnableTransmorphSelected();
  void DisableTransmorphSelected();
  void EquipmentLookSelected(EquipmentID look);
  // The bare look of the category first, then its owned looks in the order they came.
  static std::vector<EquipmentID> GetAllLooksIn(EquipmentCategory category);
  static EquipmentID DefaultLook(EquipmentCategory category);
  EquipmentID GetLookSelected(EquipmentCategory category) const;
  bool IsTransmorphEnabled(EquipmentCategory category) const;
  // What changed, category name to look id (the bare look for a switch turned off); empty when
  // nothing did.
  platform::Json ChangedLooks() const;
  // The look a category shows with this panel's picks: the pick with its switch on, else the
  // worn item, else the bare look.
  EquipmentID GetLookSelectedFinal(EquipmentCategory category) const;
  // Shows a look on the preview.
  void SetEquipment(EquipmentCategory category, EquipmentID look);
  void SetAura(EquipmentID look);
  void PerformAttackAnimation();
  void PerformClose() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void MakePreview();
  void UpdateSelectedCategory();
  void Redraw();
  std::map<EquipmentCategory, EquipmentID> currentSelectedLooks_;
  std::map<EquipmentCategory, bool> currentTransmorphEnabled_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> itemTaps_;
};

namespace PanelFactory {
EquipmentLookSelectorPanel* CreateEquipmentLookPanel(EquipmentCategory category);
}  // namespace PanelFactory

// The looks' help: what a look is, what its switch does, and what the worn item line means.
class EquipmentLookSelectorInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EquipmentLookSelectorInfoPanel";
  platform::Handle<RichTextLabel> transmorphTitle, transmorphDescription, onOffTitle,
      onOffDescription, equippedItemTitle, equippedItemDescription;
  void Init();
  void UpdateLanguage(Language language) override;
};

namespace PanelFactory {
EquipmentLookSelectorInfoPanel* CreateEquipmentLookInfoPanel();
}  // namespace PanelFactory

