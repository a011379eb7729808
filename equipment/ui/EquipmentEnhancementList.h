#pragma once
// The rows of an item's bonus list in its salvage panel: a title row, and a bonus row for the
// primary bonus, one enhancement, or the "no enhancements" line. Rows follow language changes.
#include <string>
#include <vector>

#include "equipment/EquipmentInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
namespace platform {
class Sprite;
}  // namespace platform

#define EQUIPMENT_ENHANCEMENT_TYPE_MEMBERS(X) X(PrimaryBonus, 0) X(SecondaryBonus, 1) X(None, 2)
ZV_ENUM(EquipmentEnhancementType, EQUIPMENT_ENHANCEMENT_TYPE_MEMBERS)

class EquipmentEnhancementListItemScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> bonusAmountText, bonusDescText, noEnhancementText;
  platform::Handle<platform::Sprite> bonusIcon;
  BonusType bonusType = BonusType::None;
  EquipmentInfo* equipInfo = nullptr;
  int bonusId = 0;
  EquipmentEnhancementType enhancementType = EquipmentEnhancementType::None;

  // False when the arguments do not fit (logged; the row's object is destroyed).
  bool Init(EquipmentEnhancementType type, EquipmentInfo* info, int id);
  void SetTexts();

  // A row with its labels under `parent`.
  static EquipmentEnhancementListItemScript* Build(platform::GameObject* parent, float y);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowBonus();
  void ShowEmpty();
  std::vector<platform::Connection> connections_;
};

class EquipmentEnhancementTitleListItemScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText;
  std::string titleLocKey;

  void Init(const std::string& titleKey);
  void SetText();

  static EquipmentEnhancementTitleListItemScript* Build(platform::GameObject* parent, float y);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
