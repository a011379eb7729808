#pragma once
// The hero masteries panel: every hero's weapon level on one page and every scroll's level on
// the other, the selected entry's name, level and effect, and how far the next full weapon or
// scroll set is. It only reads the roster and the scroll model and redraws from their events.
#include <string>
#include <vector>

#include "heroes/HelperTypes.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class Sprite;
class SpriteCollection;
}  // namespace platform
class HelperUpgradePanelSlot;
class HelperWeaponPanelSlot;
class HelperScrollPanelSlot;
class PageSwitcher;

class HelperWeaponPanelScript : public PanelScript {
 public:
  enum class Tab { Weapon = 0, Scroll = 1 };

  // One page's set progress.
  struct SetProgressLabels {
    platform::Handle<RichTextLabel> progress, fullSetCount, currentFullSet, nextFullSet;
    platform::Handle<platform::GameObject> progressBar;  // scaled horizontally by p / n
  };

  static constexpr const char* kHeroIconCollection = "HelperPortraitCollection";  // the roster's portraits
  static constexpr const char* kScrollIconCollection = "HelperMasteryCollection";

  Tab activeTab = Tab::Weapon;
  int selectedWeaponID = 1;
  int selectedScrollID = 1;
  std::vector<HelperWeaponPanelSlot*> weaponSlots;
  std::vector<HelperScrollPanelSlot*> scrollSlots;

  // Set by the template.
  platform::Handle<RichTextLabel> selectedTitle, selectedLevel, selectedEffect;
  platform::Handle<platform::GameObject> levelGroup, effectGroup;
  platform::Handle<platform::Sprite> selectedIcon;
  platform::Handle<platform::GameObject> lockIcon, cursor;
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<platform::Button> weaponTabButton, scrollTabButton;
  // Where each page's entries are spawned.
  platform::Handle<platform::GameObject> weaponListParent, scrollListParent;
  SetProgressLabels weaponProgress, scrollProgress;
  platform::Handle<platform::Sprite> headerIcon;
  platform::Handle<platform::GameObject> testGrantButton, testCollectButton;

  static HelperID GetHelperIDFromID(int id) {
    return id < 0 ? HelperID::None : static_cast<HelperID>(id);
  }
  static ScrollID GetScrollIDFromID(int id) {
    return id < 0 ? ScrollID::None : static_cast<ScrollID>(id);
  }
  static HelperID MapScrollIDToHelperID(ScrollID id);

  void Init();
  void SelectHelperWeaponByID(int id);
  void SelectHelperScrollByID(int id);
  void SlotClicked(HelperUpgradePanelSlot* slot);
  void OnPageSwitched();
  // A tab's tap: shows that page (0 weapons, 1 scrolls).
  void ShowPage(int index);
  void FormatSetWeaponProgress();
  void FormatScrollSetProgress();
  void UpdateLanguage(Language language) override;

  // The texts of the selected entry, for the page shown.
  void RefreshSelectedTexts();
  // The page's progress and the selected entry's texts, after a level changed.
  void RefreshShownEntry();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BuildSlots();
  void SelectFirstWeapon();
  void ShowPageProgress();
  void LightTabs();
  void ApplyFonts();
  void FormatProgress(const SetProgressLabels& labels, int setCount, const std::string& current,
                      const std::string& next, const std::string& progressText, int p, int n);
  platform::GameObject* SpawnSlot(platform::GameObject* parent, int index, bool scroll);

  platform::Connection pageSwitched_, testGrant_, testCollect_, weaponTab_, scrollTab_;
  std::vector<platform::Connection> levelChanged_;
  bool built_ = false;
};

namespace PanelFactory {
// "Prefabs/HelperWeaponPanel", on its first weapon.
HelperWeaponPanelScript* CreateHelperWeaponPanel();
}  // namespace PanelFactory
