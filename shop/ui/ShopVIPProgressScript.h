#pragma once
// The VIP strip of the shop tab: the current and next level badges, the points towards the next
// level and a bar of the way there, or, at the highest level, its badge and texts. A tap opens
// the VIP progress panel. It follows the VIP points and the language.
#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class RichTextLabel;
namespace platform {
class Button;
class GameObject;
}  // namespace platform

class ShopVIPProgressScript : public platform::Component {
 public:
  platform::Handle<platform::Button> clickArea;
  platform::Handle<platform::GameObject> InProgressObj;
  platform::Handle<RichTextLabel> vipProgressTitle, currentStageBadgeLevel, nextStageBadgeLevel,
      vipPointsCount;
  // Covers the part of the bar still to go: its horizontal scale is the share not yet reached.
  platform::Handle<platform::GameObject> fillbar;
  platform::Handle<platform::GameObject> maxLevelObject;
  platform::Handle<RichTextLabel> maxStageBadgeLevel, maxStageDescription,
      maxStageSecondaryDescription;

  void OnVipLevelChanged(int points, int level);
  void OnLanguageChanged(Language language);
  void OnItemSelected();

  // The strip's objects under `parent`, `size` wide and high, its top at `position`.
  static ShopVIPProgressScript* Build(platform::GameObject* parent, platform::Vector2 size,
                                      platform::Vector2 position);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static ShopVIPProgressScript* BuildParts(platform::GameObject* parent, platform::Vector2 size,
                                           platform::Vector2 position);
  // Subscribes once, binds the tap and shows the current state.
  void Bind();
  void ApplyTexts();
  platform::Connection language_, points_, click_;
  bool bound_ = false;
};
