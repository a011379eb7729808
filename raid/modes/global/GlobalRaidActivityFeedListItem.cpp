/*
 * Fills, fades and recycles one line of the feed, and registers the template that builds it. Init
 * sets the avatar and text, then RunAnimation starts the fades; the text background's fade leads
 * to OnAnimComplete, which hands the item to the callback or, without one, recycles it. Items are
 * reused, so StopFades cancels sprite and text fades and restores full colours before each fill,
 * before each run and on recycling.
 */
#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"

#include <cmath>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "raid/modes/global/GlobalRaidActivityFeed.h"
#include "ui/AvatarBadgeHooks.h"
#include "ui/IncrementCounter.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

constexpr const char* kAvatarCollection = "ProfileCollection";

// Drawn boxes without pictures: the backgrounds carry their colour at full strength where a
// picture would be tinted white.
constexpr platform::Color kTextBGColor{0.08f, 0.08f, 0.12f, 0.8f};
constexpr platform::Color kIconBGColor{0.25f, 0.25f, 0.32f, 1};

// Alpha is forced to 1, so the text starts opaque whatever alpha the constant carries.
platform::Color TextColor() {
  platform::Color c = ZVConst::GLOBAL_RAID_ACTIVITY_FEED_TEXT_COLOR;
  c.a = 1;
  return c;
}

// Keeps the colour and drops only the alpha, so a fade changes nothing but transparency.
platform::Color Clear(platform::Color c) {
  c.a = 0;
  return c;
}

// Tells the sprites apart by address. Anything but the two backgrounds, here the avatar, gets
// white, which leaves its picture untinted.
platform::Color FullColor(const platform::Sprite& s, const platform::Handle<platform::Sprite>& textBG,
                          const platform::Handle<platform::Sprite>& iconBG) {
  if (&s == textBG.Get()) return kTextBGColor;
  if (&s == iconBG.Get()) return kIconBGColor;
  return platform::Color::White();
}

}  // namespace

void GlobalRaidActivityFeedListItem::Init(const ActivityFeedData& data) {
  // The item may come from an earlier message, faded or still fading.
  StopFades();
  // A name the avatars do not know shows the default avatar, without a badge.
  const AvatarBadgeHooks& avatars = AvatarBadgeHooks::Get();
  const int avatarId = avatars.avatarIdByName(data.avatarIconID);
  if (IncrementCounter* counter = incrementCounter.Get()) counter->Init(avatarId, data.avatarIncrementCount);
  if (platform::Sprite* avatar = playerAvatarIcon.Get()) {
    const std::string shown = avatarId != 0 ? data.avatarIconID : avatars.defaultAvatarName();
    // Set both ways each time, since the message before may have hidden the avatar for want of a
    // name.
    avatar->gameObject()->SetActive(!shown.empty());
    if (!shown.empty()) avatar->SetSprite(platform::SpriteCollection::Get(kAvatarCollection), shown);
  }
  const std::string wording = LocalizationModel::GetLocalizedString(
      "GLOBAL_RAID_ACTIVITY_FEED_DESC_" + std::to_string(ZVTool::RandomIndex(NUM_ACTIVITY_TEXT)));
  const std::string message = GlobalRaidActivityFeed::FormatMessage(data, wording);
  RichTextLabel* sizer = textSizer.Get();
  RichTextLabel* text = activityText.Get();
  if (sizer) {
    sizer->SetText(message);
    // The fit must be done now: the next line reads the fitted size, which would otherwise still
    // be that of the text before.
    sizer->label()->ForceMeshUpdate();
    if (text) text->label()->fontSize = ShownFontSize(sizer->label()->fontSize);
  }
  if (text) text->SetText(message);
}

// The sizer's largest size, 0.145, gives 13.05 hundredths and so 0.13; its smallest, 0.078, gives
// 7.02 and so 0.07.
float GlobalRaidActivityFeedListItem::ShownFontSize(float fittedSize) {
  // The hundredths are counted whole; the small term keeps a product such as 0.13 x 0.9 from
  // losing a step to rounding.
  return std::floor(fittedSize * 0.9f * 100 + 1e-3f) / 100;
}

void GlobalRaidActivityFeedListItem::RunAnimation(std::function<void(GlobalRaidActivityFeedListItem*)> onComplete) {
  // Stored before the fade starts, because RunFade completes at once when there is no text
  // background.
  onCompleteEvent = std::move(onComplete);
  RunFade();
}

void GlobalRaidActivityFeedListItem::RunFade() {
  StopFades();
  for (const auto* sprite : {&playerAvatarIcon, &iconBG}) {
    if (platform::Sprite* s = sprite->Get()) {
      const platform::Color full = FullColor(*s, textBG, iconBG);
      ZVTool::Fade(s->gameObject(), full, Clear(full), fadeTime, delayTime);
    }
  }
  if (RichTextLabel* text = activityText.Get()) {
    // The tween below is given only its end alpha, so the label must stand at full colour when it
    // starts.
    text->label()->color = TextColor();
    platform::TweenService::Instance().Alpha(text->gameObject(), 0, fadeTime).SetDelay(delayTime);
  }
  if (IncrementCounter* counter = incrementCounter.Get()) counter->RunFade(fadeTime, delayTime);
  // The text background's fade ends the message.
  const platform::Handle<GlobalRaidActivityFeedListItem> self(this);
  // Guarded by a handle, as the item can be destroyed during the delay or the fade.
  auto done = [self] {
    if (GlobalRaidActivityFeedListItem* item = self.Get()) item->OnAnimComplete();
  };
  if (platform::Sprite* s = textBG.Get()) {
    // The parts share one delay and one fade time, so a single callback is enough to end the
    // message: by the defaults 10 + 1 = 11 seconds after the start.
    ZVTool::Fade(s->gameObject(), kTextBGColor, Clear(kTextBGColor), fadeTime, delayTime, false, {}, done);
  } else {
    done();
  }
}

void GlobalRaidActivityFeedListItem::OnAnimComplete() {
  // An item already handed back is not handed back a second time by a late completion.
  if (recycleState != RecycleState::Spawned) return;
  if (onCompleteEvent) {
    // Whoever set the callback takes over the recycling; the feed does it in RemoveMessage or,
    // once the feed is gone, in the callback itself.
    onCompleteEvent(this);
  } else {
    Recycle();
  }
}

void GlobalRaidActivityFeedListItem::Recycle() {
  // Done before the item returns to the pool, so that no old fade runs on into its next message.
  StopFades();
  Recyclable::Recycle();
}

void GlobalRaidActivityFeedListItem::StopFades() {
  for (const auto* sprite : {&playerAvatarIcon, &iconBG, &textBG}) {
    if (platform::Sprite* s = sprite->Get()) {
      ZVTool::StopFade(s->gameObject());
      s->SetColor(FullColor(*s, textBG, iconBG));
    }
  }
  if (RichTextLabel* text = activityText.Get()) {
    platform::TweenService::Instance().Cancel(text->gameObject());
    text->label()->color = TextColor();
  }
}

namespace {

GameObject* BuildItem(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GlobalRaidActivityFeedListItem", parent);
  auto* item = root->AddComponent<GlobalRaidActivityFeedListItem>();
  // The sprites share one sorting order, so depth decides what covers what: the text background at
  // 0.02 lies furthest back, then the icon's at 0.01, the avatar at 0 and the badge at -0.02.
  auto sprite = [&](const char* name, platform::Vector3 at, platform::Vector2 size, platform::Color tint) {
    auto* s = PanelKit::AddGroup(root, name, at)->AddComponent<platform::Sprite>();
    s->size = size;
    s->color = tint;
    s->showName = false;
    s->sortingOrder = PanelTemplates::kPanelSortingOrder;
    return s;
  };
  item->textBG = sprite("TextBG", {0.15f, 0, 0.02f}, {4.7f, 0.24f}, kTextBGColor);
  item->iconBG = sprite("IconBG", {-2.3f, 0, 0.01f}, {0.26f, 0.26f}, kIconBGColor);
  item->playerAvatarIcon = sprite("Avatar", {-2.3f, 0, 0}, {0.22f, 0.22f}, {1, 1, 1, 1});
  // The avatar's badge for an avatar collected several times.
  GameObject* badge = PanelKit::AddGroup(root, "IncrementCounter", {-2.2f, -0.08f, -0.02f});
  auto* counter = badge->AddComponent<IncrementCounter>();
  auto* badgeSprite = badge->AddComponent<platform::Sprite>();
  badgeSprite->size = {0.1f, 0.1f};
  badgeSprite->showName = false;
  // In front of the avatar by depth, not by order: a panel opened over the feed covers it.
  badgeSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  counter->incrementCounterSprite = badgeSprite;
  counter->incrementCounterText = PanelKit::AddText(badge, "Count", {0, 0, -0.01f}, {0.1f, 0.08f}, 0.06f);
  badge->SetActive(false);
  item->incrementCounter = counter;
  RichTextLabel* sizer = PanelKit::AddText(root, "TextSizer", {0.15f, 0, -0.01f}, {4.6f, 0.24f}, 0.14f);
  // Only the sizer fits itself. Its box has the same place and size as the shown text's, so a size
  // that fits here, taken a step down, fits there too.
  sizer->label()->enableAutoSizing = true;
  sizer->label()->fontSizeMax = 0.145f;
  sizer->label()->fontSizeMin = 0.078f;
  sizer->gameObject()->SetActive(false);
  item->textSizer = sizer;
  // The 0.13 stands until Init replaces it with the size worked out from the sizer.
  item->activityText = PanelKit::AddText(root, "ActivityText", {0.15f, 0, -0.01f}, {4.6f, 0.24f}, 0.13f);
  return root;
}

// Registered during static initialisation, so the path leads to BuildItem without any call from
// the feed.
const platform::TemplateRegistration kItem(GlobalRaidActivityFeedListItem::kTemplatePath, BuildItem);

}  // namespace
