#include "raid/battle/ui/GorakLordView.h"

#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "presentation/MotionComponents.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

platform::GameObject* GorakLordView::AddLoadingSpinner(platform::GameObject* parent, platform::Vector3 at,
                                                       float size) {
  platform::GameObject* go = PanelKit::AddGroup(parent, "LoadingSpinner", at);
  auto* ring = go->AddComponent<platform::Sprite>();
  ring->SetSprite(platform::SpriteCollection::Get("UICollection"), "spinner");
  ring->size = {size, size};
  ring->showName = false;
  ring->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Clockwise, a turn and a half a second.
  go->AddComponent<AutoRotate>()->rotation = {0, 0, -540};
  return go;
}

GorakLordView* GorakLordView::Create(platform::GameObject* holder, float scale) {
  if (!holder) return nullptr;
  if (GorakLordView* existing = holder->GetComponentInChildren<GorakLordView>()) return existing;
  platform::GameObject* go = platform::GameObject::Create("GorakLordView", holder);
  auto* view = go->AddComponent<GorakLordView>();
  RaidEnemyScript* script = RaidEnemyScript::Create(*go);
  view->raidEnemyScript = script;
  script->Init(false);
  // The body behind the buttons, as the fight draws it.
  view->monsterLWF = DungeonMonsterLWFSprite::Create(*go, *script);
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetLocalPosition({0, 0, -0.1f});
  // Below the lord's feet, turning while the view starts.
  view->loadingSpinner = AddLoadingSpinner(go, {0, -2.3f, -0.2f}, 0.9f);
  // The screen's camera draws the view; its buttons are the fight's, not the screen's.
  ZVTool::SetLayerRecursively(go, holder->layer());
  PanelTemplates::DrawWithPanel(go);
  script->EnableButtons(false);
  return view;
}

void GorakLordView::SetGorakLord(const GorakLordInfo* lord, Bars bars, bool resetAnimation) {
  lord_ = lord;
  // Children go with the view, possibly before it.
  RaidEnemyScript* script = raidEnemyScript.Get();
  if (!script) return;
  script->SetGorakLord(lord);
  script->EnableButtons(false);
  ready_ = false;
  PanelKit::Show(loadingSpinner, true);
  if (DungeonMonsterLWFSprite* body = monsterLWF.Get()) {
    if (lord) body->Init(lord, resetAnimation);
    else body->Unbind();
  }
  if (!lord || bars == Bars::None) {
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
  const DungeonMonsterLWFSprite* body = monsterLWF.Get();
  return body ? body->PositionSprite(buttonPart) : nullptr;
}

// Ready once it has had a frame in the scene: the spinner goes.
void GorakLordView::Update() {
  if (ready_) return;
  ready_ = true;
  // The bars' sprites are made when their parts wake, which may come after the view was made.
  PanelTemplates::DrawWithPanel(gameObject());
  PanelKit::Show(loadingSpinner, false);
}
