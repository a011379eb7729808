/*
 * Builds one counter of the badge row and updates it afterwards. Build makes the badge, the count
 * label and the cover, and stores handles to them; SetFade and UpdateCountText later act through
 * these handles and do nothing if the part is gone. Build sets neither the count nor the fade, so
 * the caller does both.
 */
#include "profile/BadgeCounterListItemScript.h"

#include "foundation/ZVTool.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "profile/ProfileSeasonHooks.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

void BadgeCounterListItemScript::SetFade(bool enable) {
  if (platform::GameObject* fade = fadeObject.Get()) fade->SetActive(enable);
}

// A count of 3 gives "x3" and 0 gives "x0"; the fade, not the text, is what marks an empty rank.
std::string BadgeCounterListItemScript::CountText(int count) {
  return ZVTool::Format("x{0}", count);
}

void BadgeCounterListItemScript::UpdateCountText(int count) {
  if (RichTextLabel* label = rankedBadgeCount.Get()) label->SetText(CountText(count));
}

BadgeCounterListItemScript* BadgeCounterListItemScript::Build(platform::GameObject* parent,
                                                              int rank, platform::Vector3 at) {
  platform::GameObject* go = platform::GameObject::Create("BadgeCounter" + std::to_string(rank), parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* counter = go->AddComponent<BadgeCounterListItemScript>();
  counter->rank = rank;
  platform::GameObject* badge = platform::GameObject::Create("Badge", go);
  badge->SetLayer(go->layer());
  badge->transform()->SetLocalPosition({-0.2f, 0, 0});
  badge->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // The badge picture comes through a hook, which gets a holder already placed and scaled.
  ProfileSeasonHooks::Get().showBadge(badge, rank);
  counter->badgeDisplay = badge;
  counter->rankedBadgeCount =
      PanelTemplates::AddLabel(go, "Count", {0.3f, 0, -0.02f}, {0.5f, 0.3f}, 0.16f)
          ->GetComponent<RichTextLabel>();
  // In front of the badge: it greys the rank out while none is held.
  platform::GameObject* fade = platform::GameObject::Create("Fade", go);
  fade->SetLayer(go->layer());
  // At -0.03 the cover is also in front of the label at -0.02, so the count is greyed together
  // with the badge.
  fade->transform()->SetLocalPosition({0, 0, -0.03f});
  auto* cover = fade->AddComponent<platform::Sprite>();
  cover->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  cover->size = {0.9f, 0.45f};
  cover->showName = false;
  cover->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The alpha of 0.6 leaves the badge visible through the cover.
  cover->SetColor({0.1f, 0.1f, 0.14f, 0.6f});
  counter->fadeObject = fade;
  return counter;
}
