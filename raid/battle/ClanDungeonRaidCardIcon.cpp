/*
 * Builds and drives one card's icon: a picture with a stack count over its lower right part.
 * Create makes an empty slot, Init gives it a card, and SetStacks and Pulse then change it during
 * the fight.
 */
#include "raid/battle/ClanDungeonRaidCardIcon.h"

#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardInfo.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

ClanDungeonRaidCardIcon* ClanDungeonRaidCardIcon::Create(platform::GameObject* parent,
                                                         platform::Vector3 localPosition) {
  platform::GameObject* root = ScreenKit::Child(parent, "CardIcon", localPosition);
  auto* icon = root->AddComponent<ClanDungeonRaidCardIcon>();
  platform::GameObject* picture = ScreenKit::Child(root, "CardImage", {0, 0, 0});
  platform::Sprite* image = ScreenKit::Box(picture, kCollection, "EmptyCardSlot", kSize, platform::Color::White());
  image->sortingOrder = kOrder;
  icon->cardImage = platform::Handle<platform::Sprite>(image);
  // The offsets are shares of the icon's size, about 0.20 right and 0.29 down from the centre, so
  // the count moves with kSize.
  RichTextLabel* stacks = ScreenKit::Text(root, "StackCount", {kSize.x * 0.28f, -kSize.y * 0.34f, -0.02f},
                                          {kSize.x * 0.5f, kSize.y * 0.3f}, 0.24f, platform::TextAnchor::MiddleCenter);
  stacks->label()->bold = true;
  stacks->label()->sortingOrder = kOrder + 1;
  icon->stackCountText = platform::Handle<RichTextLabel>(stacks);
  icon->SetStacks(0, false);
  return icon;
}

void ClanDungeonRaidCardIcon::Init(const RaidCardInfo& card) {
  card_ = card.ID;
  if (platform::Sprite* image = cardImage.Get())
    ZVTool::ChangeSprite(image, platform::SpriteCollection::Get(kCollection), EnumName(card.ID));
  // Clears the count left by an earlier card when the icon is given a new one.
  SetStacks(0, false);
}

void ClanDungeonRaidCardIcon::SetStacks(int count, bool showZeroStacks) {
  // A count of 0 gives a blank, or "0" with showZeroStacks; 3 gives "3" either way.
  if (RichTextLabel* text = stackCountText.Get())
    text->SetText(showZeroStacks || count > 0 ? std::to_string(count) : std::string(" "));
}

void ClanDungeonRaidCardIcon::Pulse() {
  platform::TweenService& tweens = platform::TweenService::Instance();
  // The running pulse is cancelled before the scale is reset. Otherwise it could go on changing
  // the scale, or a new pulse would start from a half-grown icon and swing back to that size.
  tweens.Cancel(gameObject());
  transform()->SetLocalScale({1, 1, 1});
  tweens.Scale(gameObject(), {kPulseScale, kPulseScale, 1}, kPulseDuration).SetLoops(2, platform::LoopType::PingPong);
}
