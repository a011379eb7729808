#pragma once
// The hero tab, the menu bar's second tab: the list of hero rows in roster order, one per hired
// hero at its ascension, the next hero to hire, and the next ascension of a hero at the maximum
// level once the player has held enough gold. Costs and damage come from the roster alone.
#include <map>
#include <vector>

#include "foundation/Singleton.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Event.h"

namespace platform {
class RectTransform;
}  // namespace platform
class HelperPanelListItem;

class HelperTabScript : public Singleton<HelperTabScript> {
 public:
  static constexpr float kRowHeight = 1.4f;

  // The list container: the menu bar's hero tab content, or one a test hands in.
  platform::RectTransform* content = nullptr;
  std::map<HelperID, std::map<int, HelperPanelListItem*>> allHelperListItems;

  void Populate();
  // The same on the next frame.
  void PopulateSoon();
  void PopulateListItems();
  void AddHelperListItem(HelperID id, int ascensionLevel);
  HelperPanelListItem* GetHelperListItem(HelperID id, int ascensionLvl) const;
  int GetHelperListCount() const { return static_cast<int>(allHelperListItems.size()); }
  void DestroyHelperListItems();
  void SortAllListItems();
  void UpdateStoryIcon() {}
  // The header's story and masteries buttons: the lore book on the sword master's story, and the
  // hero weapon panel.
  void StoryButtonHandler();
  void OpenHelperWeaponPanel();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
