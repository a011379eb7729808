#include "profile/AvatarPickerParts.h"

#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"

namespace AvatarPickerParts {

int SortingOrder() {
  return PanelTemplates::kPanelSortingOrder;
}

platform::Color EmptyBackground() {
  return ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_ACTIVE);
}

platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 position) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  if (parent) go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(position);
  return go;
}

platform::Sprite* AddBox(platform::GameObject* parent, const std::string& name,
                         platform::Vector3 position, platform::Vector2 size, platform::Color colour) {
  platform::GameObject* go = Child(parent, name, position);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->SetColor(colour);
  sprite->sortingOrder = SortingOrder();
  return sprite;
}

void PlayTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

void SetActive(platform::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace AvatarPickerParts
