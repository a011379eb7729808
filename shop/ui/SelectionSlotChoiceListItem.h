#pragma once
// A choice tile of the choose-your-reward panel: one reward of one slot of a bundle. A tap passes
// its selection index to the panel; its border marks the slot's stored choice and follows the
// choices as they are made. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "rewards/RewardClass.h"

class RewardListItem;
namespace platform {
class Button;
}

class SelectionSlotChoiceListItem : public platform::Component {
 public:
  platform::Handle<platform::Button> selectButton;
  platform::Handle<platform::GameObject> selectedBorder;
  platform::Handle<RewardListItem> rewardListItem;
  std::string bundleId;
  int slotIndex = 0;
  RewardClass reward;
  int index = 0;
  std::function<void(int)> clickedHandler;

  // The plain tile under `parent`, at `at`.
  static SelectionSlotChoiceListItem* Build(platform::GameObject* parent, platform::Vector3 at);
  // Stores the arguments, shows the reward and marks the tile when it is the slot's stored choice.
  void Init(const std::string& bundle, int slot, const RewardClass& choice, int selection,
            std::function<void(int)> clicked);
  // Shows the reward.
  virtual void Init();
  void ToggleSelectedBorder(bool shown);
  bool IsSelectedBorderShown() const;
  void SelectButtonHandler();
  // Draws `part`, made by another folder's builder, on a tile: on its layer, over its box.
  static void DrawOnTile(platform::GameObject* tile, platform::GameObject* part);

 protected:
  // A tile's box with its button and its (hidden) border under `parent`.
  static platform::GameObject* AddTileObject(platform::GameObject* parent, platform::Vector3 at,
                                             platform::Vector2 size);
  // Takes the button and the border of a tile object made by AddTileObject.
  void TakeTileParts(platform::GameObject* tile);
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
