#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"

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

platform::Color TextColor() {
  platform::Color c = ZVConst::GLOBAL_RAID_ACTIVITY_FEED_TEXT_COLOR;
  c.a = 1;
  return c;
}

platform::Color Clear(platform::Color c) {
  c.a = 0;
  return c;
}

platform::Color FullColor(const platform::Sprite& s, const platform::Handle<platform::Sprite>& textBG,
                          const platform::Handle<platform::Sprite>& iconBG) {
  if (&s == textBG.Get()) return kTextBGColor;
  if (&s == iconBG.Get()) return kIconBGColor;
  return platform::Color::White();
}

}  // namespace

void GlobalRaidActivityFeedListItem::Init(const ActivityFeedData& data) {
  StopFades();
  // A name the avatars do not know shows as none.
  const int avatarId = AvatarBadgeHooks::Get().avatarIdByName(data.avatarIconID);
  if (IncrementCounter* counter = incrementCounter.Get()) counter->Init(avatarId, data.avatarIncrementCount);
  if (platform::Sprite* avatar = playerAvatarIcon.Get()) {
    avatar->SetSprite(platform::SpriteCollection::Get(kAvatarCollection), avatarId != 0 ? data.avatarIconID : "None");
  }
  const std::string wording = LocalizationModel::GetLocalizedString(
      "GLOBAL_RAID_ACTIVITY_FEED_DESC_" + std::to_string(ZVTool::RandomIndex(NUM_ACTIVITY_TEXT)));
  PanelKit::SetText(activityText, GlobalRaidActivityFeed::FormatMessage(data, wording));
}

void GlobalRaidActivityFeedListItem::RunAnimation(std::function<void(GlobalRaidActivityFeedListItem*)> onComplete) {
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
    text->label()->color = TextColor();
    platform::TweenService::Instance().Alpha(text->gameObject(), 0, fadeTime).SetDelay(delayTime);
  }
  if (IncrementCounter* counter = incrementCounter.Get()) counter->RunFade(fadeTime, delayTime);
  // The text background's fade ends the message.
  const platform::Handle<GlobalRaidActivityFeedListItem> self(this);
  auto done = [self] {
    if (GlobalRaidActivityFeedListItem* item = self.Get()) item->OnAnimComplete();
  };
  if (platform::Sprite* s = textBG.Get()) {
    ZVTool::Fade(s->gameObject(), kTextBGColor, Clear(kTextBGColor), fadeTime, delayTime, false, {}, done);
  } else {
    done();
  }
}

void GlobalRaidActivityFeedListItem::OnAnimComplete() {
  if (recycleState != RecycleState::Spawned) return;
  if (onCompleteEvent) {
    onCompleteEvent(this);
  } else {
    Recycle();
  }
}

void GlobalRaidActivityFeedListItem::Recycle() {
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
  badgeSprite->sortingOrder = PanelTemplates::kPanelSortingOrder + 1;
  counter->incrementCounterSprite = badgeSprite;
  counter->incrementCounterText = PanelKit::AddText(badge, "Count", {0, 0, -0.01f}, {0.1f, 0.08f}, 0.06f);
  badge->SetActive(false);
  item->incrementCounter = counter;
  RichTextLabel* text = PanelKit::AddText(root, "ActivityText", {0.15f, 0, -0.01f}, {4.6f, 0.24f}, 0.13f);
  text->label()->enableAutoSizing = true;
  text->label()->fontSizeMax = 0.13f;
  text->label()->fontSizeMin = 0.07f;
  item->activityText = text;
  return root;
}

const platform::TemplateRegistration kItem(GlobalRaidActivityFeedListItem::kTemplatePath, BuildItem);

}  // namespace
