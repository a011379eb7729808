#pragma once
// The craft button of one set: green and enabled while the set can be crafted, its price in
// shards, and what still holds it back (the stage, or a unique set's crafting power). A tap
// asks first: a full backpack only says so; a unique set crafts its piece; a set not complete
// (or with selective crafting off) lets the server choose; a complete one crafts the piece of
// the category chosen last.
#include <vector>

#include "equipment/EquipmentSet.h"
#include "equipment/EquipmentMetaData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class EquipmentSetCraftButton : public platform::Component {
 public:
  static constexpr const char* GREY_BUTTON = "grayButtonBig";
  static constexpr const char* GREEN_BUTTON = "buttonGreenBig";

  platform::Handle<platform::Button> craftButton;
  platform::Handle<platform::Sprite> craftButtonSprite;
  platform::Handle<RichTextLabel> shardCostText, craftText;
  int CategorySelected = -1;  // the category previewed, -1 for none
  EquipmentSet setID = EquipmentSet::None;

  void Init(EquipmentSet set);
  void UpdateButton();
  void UpdateText();
  void CraftButtonHandler();

  static EquipmentSetCraftButton* Build(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
