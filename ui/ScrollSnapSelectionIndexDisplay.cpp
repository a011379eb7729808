/*
 * Builds the row of dots and keeps one of them coloured. Init resizes indexDisplays and fills each
 * slot through MakeDot, which instantiates the template under the holder; page changes then reach
 * SetSelected through the connection made in Awake. A slot's index is its page number, so
 * SetSelected compares the two directly. Init itself selects nothing: a default dot starts
 * unselected until SetSelected runs.
 */
#include "ui/ScrollSnapSelectionIndexDisplay.h"

#include "platform/core/Log.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"

namespace {

// A small round dot, tinted by its item.
platform::GameObject* BuildDot(platform::GameObject* parent) {
  platform::GameObject* dot = platform::GameObject::Create("IndexDisplayItem", parent);
  if (dot == nullptr) return nullptr;
  dot->AddComponent<platform::RectTransform>()->sizeDelta = {0.2f, 0.2f};
  auto* sprite = dot->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "circle");
  sprite->size = {0.2f, 0.2f};
  sprite->showName = false;
  auto* item = dot->AddComponent<ScrollSnapIndexDisplayItem>();
  item->display = sprite;
  item->SetSelected(false);
  return dot;
}

// Walks the whole subtree, because SetLayer is called on one object at a time here.
void SetLayerWithChildren(platform::GameObject* go, int layer) {
  go->SetLayer(layer);
  platform::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerWithChildren(t->GetChild(i)->gameObject(), layer);
}

platform::TemplateRegistration dotTemplate(ScrollSnapSelectionIndexDisplay::kDefaultDot, &BuildDot);

}  // namespace

void ScrollSnapSelectionIndexDisplay::Awake() {
  if (platform::PagedScrollView* view = scrollSnap.Get()) {
    pageChanged_ = view->onPageChanged.Connect([this](int page) { SetSelected(page); });
  }
}

void ScrollSnapSelectionIndexDisplay::OnDestroy() {
  pageChanged_.Disconnect();
}

void ScrollSnapSelectionIndexDisplay::Init(int pageCount) {
  if (pageCount < 0) {
    platform::LogError("UI", "ScrollSnapSelectionIndexDisplay: page count " +
                                 std::to_string(pageCount) + " is negative; showing no dots");
    pageCount = 0;
  }
  // Surplus dots go from the end, so the slots that stay keep their page numbers: going from 5
  // pages to 3 removes slots 4 and 3, and the loop below renews 0 to 2.
  while (static_cast<int>(indexDisplays.size()) > pageCount) {
    if (ScrollSnapIndexDisplayItem* last = indexDisplays.back().Get()) {
      platform::GameObject::Destroy(last->gameObject());
    }
    indexDisplays.pop_back();
  }
  for (int i = 0; i < pageCount; ++i) {
    ScrollSnapIndexDisplayItem* dot = MakeDot();
    if (i < static_cast<int>(indexDisplays.size())) {
      if (ScrollSnapIndexDisplayItem* old = indexDisplays[i].Get()) {
        platform::GameObject::Destroy(old->gameObject());
      }
      indexDisplays[i] = dot;
    } else {
      // A dot that could not be made still takes its slot as an empty handle, which keeps later
      // dots on their own pages; SetSelected skips it.
      indexDisplays.emplace_back(dot);
    }
  }
}

ScrollSnapIndexDisplayItem* ScrollSnapSelectionIndexDisplay::MakeDot() {
  platform::GameObject* holder = listHolder.Get();
  platform::GameObject* dot =
      platform::Templates::Instantiate(itemDisplay, holder ? holder : gameObject());
  if (dot == nullptr) return nullptr;
  // Seen by the camera that sees the list.
  SetLayerWithChildren(dot, (holder ? holder : gameObject())->layer());
  auto* item = dot->GetComponent<ScrollSnapIndexDisplayItem>();
  if (item == nullptr) {
    platform::LogError("UI", "Dot template " + itemDisplay + " has no ScrollSnapIndexDisplayItem");
    // Without this the object would stay under the holder with no slot through which a later Init
    // could remove it.
    platform::GameObject::Destroy(dot);
  }
  return item;
}

void ScrollSnapSelectionIndexDisplay::SetSelected(int page) {
  for (size_t i = 0; i < indexDisplays.size(); ++i) {
    if (ScrollSnapIndexDisplayItem* dot = indexDisplays[i].Get()) {
      dot->SetSelected(static_cast<int>(i) == page);
    }
  }
}
