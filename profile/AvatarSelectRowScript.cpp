/*
 * Fills a row with a fixed number of avatar icons taken from the front of a list, replacing the
 * icons of an earlier call.
 */
#include "profile/AvatarSelectRowScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "profile/AvatarPickerParts.h"
#include "profile/AvatarSelectIconScript.h"

void AvatarSelectRowScript::Init(const std::vector<AvatarID>* avatars) {
  for (const auto& handle : icons) {
    if (AvatarSelectIconScript* icon = handle.Get()) {
      // Hidden before it is destroyed, so the old icon neither shows nor takes a tap beside its
      // replacement should the destruction come later.
      icon->gameObject()->SetActive(false);
      platform::GameObject::Destroy(icon->gameObject());
    }
  }
  icons.clear();
  platform::GameObject* holder = container.Get() ? container.Get() : gameObject();
  for (int i = 0; i < NUMBER_OF_ITEMS; ++i) {
    AvatarSelectIconScript* icon = AvatarSelectIconScript::Build(holder, 1.0f);
    platform::Transform* t = icon->transform();
    // Ten places 1.05 apart run from -4.7 for the first to 9.45 - 4.7 = 4.75 for the last, which
    // centres the row closely.
    t->SetLocalPosition({SPACE_BETWEEN_ITEMS * static_cast<float>(i) - 4.7f, 0, 0});
    t->SetLocalScale({1, 1, 1});
    const bool inList = avatars && i < static_cast<int>(avatars->size());
    icon->Init(inList ? (*avatars)[static_cast<size_t>(i)] : AvatarID::None);
    icons.emplace_back(icon);
  }
}

AvatarSelectRowScript* AvatarSelectRowScript::Build(platform::GameObject* parent) {
  platform::GameObject* root = AvatarPickerParts::Child(parent, "AvatarSelectRow", {0, 0, 0});
  auto* row = root->AddComponent<AvatarSelectRowScript>();
  row->container = root;
  return row;
}
