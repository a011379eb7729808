#pragma once
// The plate under a line of a clan's information or a found clan's row, in the shades the
// statistics rows of the profiles take by turns: without them the lines stood as bare text down
// the panel. A line without text shows no plate.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace clan_ui {

inline constexpr const char* kInfoLinePlate = "Plate";

inline void AddInfoLinePlate(RichTextLabel* line, platform::Vector2 size, int index,
                             float offsetX = 0) {
  if (line == nullptr) return;
  platform::GameObject* go = platform::GameObject::Create(kInfoLinePlate, line->gameObject());
  go->SetLayer(line->gameObject()->layer());
  go->transform()->SetLocalPosition({offsetX, 0, 0.02f});
  auto* plate = go->AddComponent<platform::Sprite>();
  plate->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  plate->size = size;
  plate->color = index % 2 == 0 ? platform::Color{0.16f, 0.17f, 0.3f, 1} : platform::Color{0.12f, 0.13f, 0.24f, 1};
  plate->showName = false;
  plate->sortingOrder = PanelTemplates::kPanelSortingOrder;
  go->SetActive(false);  // until the line has its text
}

// Shows the line's plate when the line says something.
inline void ShowInfoLinePlate(RichTextLabel* line, const std::string& text) {
  if (line == nullptr) return;
  if (platform::Transform* plate = line->transform()->Find(kInfoLinePlate)) {
    plate->gameObject()->SetActive(!text.empty());
  }
}

}  // namespace clan_ui
