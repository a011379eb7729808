#pragma once
// The small parts every screen's code builds with: localised texts, the tap sound, labels and
// groups laid out in panel units, and null-safe setters for parts a panel keeps by handle.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"
#include "ui/RichTextLabel.h"

namespace PanelKit {

std::string L(std::string_view id);
void PlayTap();
void SetText(const platform::Handle<RichTextLabel>& label, const std::string& text);
void Show(const platform::Handle<platform::GameObject>& go, bool shown);
RichTextLabel* AddText(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                       platform::Vector2 size, float fontSize = 0.22f);
// A notification mark at `at`: the "!" on the red circle the game's badges stand on.
RichTextLabel* AddNotificationMark(platform::GameObject* holder, platform::Vector3 at,
                                   float fontSize = 0.2f);
// An empty child on its parent's layer, at `at`.
platform::GameObject* AddGroup(platform::GameObject* parent, const std::string& name,
                               platform::Vector3 at = {0, 0, 0});

// A vertical scroll list of `size` centred at `at`: rows go under `content`, whose top edge stays
// at the list's top; the caller sets the content's height to the rows' so the list scrolls to the
// last one. A finger anywhere on the list drags it.
struct ScrollList {
  platform::ScrollView* view = nullptr;
  platform::GameObject* content = nullptr;
  platform::RectTransform* contentRect = nullptr;
};
ScrollList AddVerticalScrollList(
    platform::GameObject* parent, const std::string& name, platform::Vector3 at,
    platform::Vector2 size,
    platform::ScrollView::MovementType movement = platform::ScrollView::MovementType::Clamped);

// A scroll bar of `height` centred at `at` beside a list: its track and a thumb that follows
// the list, at the track's top while the list is at its top and at its foot at the end.
platform::GameObject* AddScrollBar(platform::GameObject* parent, const std::string& name,
                                   platform::Vector3 at, float height, platform::ScrollView* view,
                                   int sortingOrder);

}  // namespace PanelKit
