#pragma once
// The HUD's event buttons: one of each name, made once with the script that runs it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/HUD.h"
#include "ui/PanelTemplates.h"

namespace HudEventButtons {

// The HUD's button of that name with its script; made, with `made` set, when it is not there
// yet. The caller holds a deferred-awake scope, so the script wakes once its parts are added.
template <typename Script>
Script* Attach(const std::string& name, platform::Vector3 position, platform::Color tint,
               bool& made) {
  made = false;
  HUD* hud = HUD::instance();
  if (!hud) return nullptr;
  platform::GameObject* holder = hud->gameObject();
  if (platform::Transform* existing = holder->transform()->Find(name)) {
    if (auto* script = existing->gameObject()->GetComponent<Script>()) return script;
  }
  platform::GameObject* go = PanelTemplates::AddButton(holder, name, position, {1.0f, 1.0f}, tint);
  auto* script = go->AddComponent<Script>();
  script->button = go->GetComponent<platform::Button>();
  made = true;
  return script;
}

}  // namespace HudEventButtons
