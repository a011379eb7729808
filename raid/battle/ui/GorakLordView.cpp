#include "raid/battle/ui/GorakLordView.h"

#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/ScreenKit.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

GorakLordView* GorakLordView::Create(platform::GameObject* holder, float scale) {
  if (!holder) return nullptr;
  if (GorakLordView* existing = holder->GetComponentInChildren<GorakLordView>()) return existing;
  platform::GameObject* go = platform::GameObject::Create("GorakLordView", holder);
  auto* view = go->AddComponent<GorakLordView>();
  RaidEnemyScript* script = RaidEnemyScript::Create(*go);
  view->raidEnemyScript = script;
  script->Init(false);
  for (RaidEnemyPartButton* button : script->partButtons) {
    platform::GameObject* body = platform::GameObject::Create("Body", button->spriteBounds);
    body->transform()->SetLocalPosition({0, 0, 0.05f});
    view->body_.push_back(
        {button->part, ScreenKit::Box(body, "UICollection", "white", button->spriteSize,
                                      platform::Color{1, 1, 1, 0})});
  }
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetLocalPosition({0, 0, -0.1f});
  // Below the lord's feet, shown while the view starts.
  RichTextLabel* spinner = PanelKit::AddText(go, "Loading", {0, -2.3f, -0.2f}, {2, 0.4f}, 0.3f);
  spinner->SetText("...");
  view->loadingSpinner = spinner->gameObject();
  // The screen's camera draws the view; its buttons are the fight's, not the screen's.
  ZVTool::SetLayerRecursively(go, holder->layer());
  PanelTemplates::DrawWithPanel(go);
  script->EnableButtons(false);
  return view;
}

void GorakLordView::SetGorakLord(const GorakLordInfo* lord, Bars bars) {
  lord_ = lord;
  // Children go with the view, possibly before it.
  RaidEnemyScript* script = raidEnemyScript.Get();
  if (!script) return;
  script->SetGorakLord(lord);
  script->EnableButtons(false);
  for (const BodyPart& body : body_) {
    if (platform::Sprite* sprite = body.sprite.Get())
      sprite->SetColor(lord ? BodyColor(*lord, body.part) : platform::Color{1, 1, 1, 0});
  }
  ready_ = false;
  PanelKit::Show(loadingSpinner, true);
  if (!lord) {
    script->SetHealthBarsActive(false, false);
    return;
  }
  if (bars == Bars::Standing) {
    script->SetHealthBarsActive(true, false);
    return;
  }
  // The part beneath each enchanted one: the health the enchantment shields.
  script->SetHealthBarsActive(false, false);
  for (const RaidEnemyPartInfo* part : lord->MonsterPartsWithHealth()) {
    if (!part || !part->IsEnchanted) continue;
    if (const RaidEnemyPartInfo* inner = lord->GetInnermostPart(part->Part))
      script->ToggleHealthBar(inner->Part, true, false, false);
  }
}

platform::Sprite* GorakLordView::Body(RaidEnemyPart buttonPart) const {
  for (const BodyPart& body : body_)
    if (body.part == buttonPart) return body.sprite.Get();
  return nullptr;
}

platform::Color GorakLordView::BodyColor(const GorakLordInfo& lord, RaidEnemyPart buttonPart) {
  const RaidEnemyPartInfo* inner = lord.FindPart(buttonPart);
  const RaidEnemyPartInfo* outer = lord.GetOutermostPart(buttonPart, true);
  if (!inner || !outer) return {1, 1, 1, 0};
  // A position none of whose layers has health is not part of this lord. A body has a few
  // layers; the guard keeps a looping document's links finite.
  bool exists = false;
  const RaidEnemyPartInfo* part = inner;
  for (int guard = 0; part && guard < 8; ++guard, part = lord.FindPart(part->ProtectingPart))
    exists = exists || part->TotalHP > 0;
  if (!exists) return {1, 1, 1, 0};
  const RaidEnemyModel* enemies = RaidEnemyModel::instance();
  const RaidEnemyInfo* info = enemies ? enemies->GetRaidEnemyInfo(lord.EnemyID) : nullptr;
  platform::Color colour =
      info ? ZVTool::TryParseHtmlString(info->ColorHex) : platform::Color{0.6f, 0.6f, 0.6f, 1};
  if (outer->CurrentHP <= 0) return {colour.r * 0.4f, colour.g * 0.4f, colour.b * 0.4f, 0.35f};
  if (outer->PartType == RaidEnemyPartType::Armor)
    return {colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.7f, 0.95f};
  return {colour.r, colour.g, colour.b, 0.9f};
}

// Ready once it has had a frame in the scene: the spinner goes.
void GorakLordView::Update() {
  if (ready_) return;
  ready_ = true;
  // The bars' sprites are made when their parts wake, which may come after the view was made.
  PanelTemplates::DrawWithPanel(gameObject());
  PanelKit::Show(loadingSpinner, false);
}
