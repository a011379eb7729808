#pragma once
// One passive skill's row in the player's list: name, level, current bonus, a progress bar
// towards the next account threshold and a level-up button that reads "FREE" once the threshold
// is met; after a single level-up a second button offers every level the totals already pay
// for, for a short while. Levels are the model's; the row only shows them. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "skills/passive/PassiveSkillModel.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class RichTextLabel;

class PassiveSkillListItemScript : public platform::Component {
 public:
  PassiveSkillID passiveSkillID = PassiveSkillID::None;
  platform::Handle<RichTextLabel> nameText, levelText, descriptionText, buttonCostText,
      buttonPromptText, multiUpgradeText, multiBuyCost;
  platform::Handle<platform::Sprite> skillIcon, buttonSprite;
  platform::Handle<platform::Button> listItemButton, buyButton, multiBuyButton;
  platform::Handle<platform::GameObject> newIcon, progressBarRoot;
  platform::Handle<platform::Sprite> progressBarSprite;
  platform::Vector2 progressBarInitialDimensions{0, 0};
  float multiBuyDisplayTime = 2.5f;
  bool isUpgradable = true;

  // False (and the row is destroyed) when the model has no record for the id.
  bool Initialize();
  void UpdateListItem();
  void SetUpgradable(bool upgradable);
  void UpdateProgressBar();
  void ShowMultiBuyButton();
  void HideMultiBuyButton();
  bool IsMultiBuyShowing() const;
  void BuyButtonClickedHandler();
  void MultiBuyClickedHandler();
  void ListItemButtonClickedHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // What the row's texts were last built from: the account totals move at every stage, but the
  // texts change far less often, so equal inputs keep the texts already shown.
  struct TextInputs {
    std::uint64_t tables = 0;
    int language = 0;
    bool forceKeys = false;
    bool scientific = false;
    double minScientific = 0;
    int level = 0;
    int maxLevel = 0;
    bool canUpgrade = false;
    double bonus = 0;
    int cost = 0;
    int upgrades = 0;
    bool operator==(const TextInputs&) const = default;
  };
  void ScheduleUpdate();
  std::vector<platform::Connection> connections_;
  std::optional<TextInputs> shownTexts_;
};

// Builds a row under `parent`, its top edge `top` below the parent's top.
PassiveSkillListItemScript* BuildPassiveSkillListItem(platform::GameObject* parent, float top,
                                                      PassiveSkillID id);
inline constexpr float kPassiveSkillRowHeight = 1.5f;
