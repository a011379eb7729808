#pragma once
// A slot tile of the choose-your-reward panel: the reward chosen for one slot of a bundle, or
// the call to choose one with its checkmark hint; the edited slot's tile is framed. A tap passes
// its slot index to the panel. It follows the choices as they are made and the language. Main
// thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "rewards/RewardClass.h"

class RewardListItem;
class RichTextLabel;
class SelectionSlotCheckmarks;
namespace platform {
class Button;
class Sprite;
}

class SelectionSlotPanelSlot : public platform::Component {
 public:
  // A tile's size in the units of the panel's slot area (five to a row, 2.2 a row).
  static constexpr platform::Vector2 kSize{2.3f, 2.0f};

  platform::Handle<platform::Button> selectionSlotButton;
  platform::Handle<platform::GameObject> selectedBorder;
  platform::Handle<SelectionSlotCheckmarks> checkmarks;
  platform::Handle<RichTextLabel> youChooseText;
  platform::Handle<RewardListItem> rewardListItem;
  platform::Handle<platform::Sprite> iconSprite;
  platform::Handle<platform::GameObject> rewardSelectedBorder;
  platform::Handle<RichTextLabel> rewardAmountText;
  std::string bundleId;
  std::vector<RewardClass> slotRewards;
  int slotIndex = 0;
  std::function<void(int)> clickedHandler;

  // The plain tile under `parent` (the panel's slot area), at `at`.
  static SelectionSlotPanelSlot* Build(platform::GameObject* parent, platform::Vector3 at);
  // Stores the arguments, frames the tile when `selected` and shows the slot's stored choice.
  virtual void Init(const std::string& bundle, const std::vector<RewardClass>& rewards, int slot,
                    bool selected, std::function<void(int)> clicked);
  virtual void UpdateText();
  virtual void BundleSelectionSlotChangedHandler(const std::string& bundle, int slot, int selection);
  void SetSelected(bool selected);
  bool IsSelected() const;
  // Whether the tile shows a chosen reward (rather than the call to choose).
  bool ShowsChoice() const;
  void SelectionSlotButtonHandler();
  // The amount a tile shows under a chosen reward ("x120"); empty for a reward without one.
  static std::string AmountText(const RewardClass& reward);

 protected:
  // The tile's box, its frame and its hint, `size` big, under `parent` at `at`.
  static platform::GameObject* AddTileObject(platform::GameObject* parent, platform::Vector3 at,
                                             platform::Vector2 size);
  void TakeTileParts(platform::GameObject* tile);
  // The slot's stored choice when it is one of its rewards, else -1.
  int ValidChoice(int selection) const;
  int StoredChoice() const;
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
