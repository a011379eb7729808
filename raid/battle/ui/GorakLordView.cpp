#include "raid/battle/ui/GorakLordView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

GorakLordView* GorakLordView::Create(platform::GameObject* holder, float scale) {
  if (!holder) return nullptr;
  if (GorakLordView* existing = holder->GetComponentInChildren<GorakLordView>()) return existing;
  platform::GameObject* go = platform::GameObject::Create("GorakLordView", holder);
  auto* view = go->AddComponent<GorakLordView>();
  view->raidEnemyScript = RaidEnemyScript::Create(*go);
  view->raidEnemyScript->Init(false);
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetLocalPosition({0, 0, -0.1f});
  // Below the lord's feet, shown while the view starts.
  RichTextLabel* spinner = PanelKit::AddText(go, "Loading", {0, -2.3f, -0.2f}, {2, 0.4f}, 0.3f);
  spinner->SetText("...");
  view->loadingSpinner = spinner->gameObject();
  // The screen's camera draws the view; its buttons are the fight's, not the screen's.
  ZVTool::SetLayerRecursively(go, holder->layer());
  view->raidEnemyScript->EnableButtons(false);
  return view;
}

void GorakLordView::SetGorakLord(const GorakLordInfo* lord, Bars bars) {
  lord_ = lord;
  RaidEnemyScript* script = raidEnemyScript;
  if (!script) return;
  script->SetGorakLord(lord);
  script->EnableButtons(false);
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

// Ready once it has had a frame in the scene: the spinner goes.
void GorakLordView::Update() {
  if (ready_) return;
  ready_ = true;
  PanelKit::Show(loadingSpinner, false);
}
