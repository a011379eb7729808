#include "heroes/HelperTabScript.h"

#include <algorithm>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "heroes/LoreBookScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "ui/MenuBar.h"
#include "ui/UiAudio.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kHelperTab, HelperTabScript);

namespace {

using platform::GameObject;
using platform::RectTransform;

RectTransform* Rect(const char* name, GameObject* parent, platform::Vector2 size, platform::Vector2 at) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  rt->gameObject()->SetLayer(parent->layer());
  return rt;
}

platform::Label* Text(const char* name, GameObject* parent, platform::Vector2 size, platform::Vector2 at) {
  return Rect(name, parent, size, at)->gameObject()->AddComponent<platform::Label>();
}

}  // namespace

void HelperTabScript::Awake() {
  if (MenuBar* menu = MenuBar::instance(); menu && !content) content = menu->GetTabContent(Tab::TabHelper);
  if (HelperModel* roster = HelperModel::instance()) {
    connections_.push_back(roster->HelperUpgradeDelegate.Connect([this](HelperInfo* info) {
      PopulateListItems();
      if (!info) return;
      auto rows = allHelperListItems.find(info->ID);
      if (rows == allHelperListItems.end()) return;
      for (auto& [ascension, row] : rows->second) row->OnUpgraded();
    }));
    // A rebuild destroys rows, and the row that asked may still be running: rebuild next frame.
    connections_.push_back(
        roster->HelperAscendChangedDelegate.Connect([this](HelperInfo*) { PopulateSoon(); }));
    connections_.push_back(roster->AutoUpgradeStatusChangedDelegate.Connect([this](bool running, bool) {
      if (!running) PopulateSoon();
    }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->GoldChangedDelegate.Connect([this](ZVDouble) { PopulateListItems(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { Populate(); }));
}

void HelperTabScript::OnDestroy() {
  connections_.clear();
}

void HelperTabScript::StoryButtonHandler() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  HelperModel::isUnreadStory = false;
  PanelFactory::CreateLoreBookPanel("");
}

void HelperTabScript::OpenHelperWeaponPanel() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  PanelFactory::CreateHelperWeaponPanel();
}

void HelperTabScript::Populate() {
  DestroyHelperListItems();
  PopulateListItems();
}

void HelperTabScript::PopulateSoon() {
  Invoke("Populate", 0.0f, [this] { Populate(); });
}

void HelperTabScript::PopulateListItems() {
  HelperModel* roster = HelperModel::instance();
  if (!roster || !content) return;
  bool nextToHireShown = false;
  for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
    if (info->level > 0 || info->ascensionLevel > 0) {
      AddHelperListItem(info->ID, info->ascensionLevel);
      if (roster->needToShowAscensionUI && info->level >= roster->maxHelperLevel()) {
        AddHelperListItem(info->ID, info->ascensionLevel + 1);
      }
    } else if (!nextToHireShown) {
      AddHelperListItem(info->ID, info->ascensionLevel);
      nextToHireShown = true;
    }
  }
  SortAllListItems();
}

void HelperTabScript::AddHelperListItem(HelperID id, int ascensionLevel) {
  HelperModel* roster = HelperModel::instance();
  if (!roster || !content || !roster->allHelperInfos.count(id)) return;
  auto& rows = allHelperListItems[id];
  if (rows.count(ascensionLevel)) return;
  GameObject* go = Rect("HelperPanelListItem", content->gameObject(), {10.4f, kRowHeight}, {0, 0})->gameObject();
  auto* frame = go->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "listRow");
  frame->type = platform::SpriteType::Sliced;
  frame->dimensions = {1040, 140};
  auto* row = go->AddComponent<HelperPanelListItem>();
  row->nameText = Text("Name", go, {5, 0.4f}, {-2.4f, 0.4f});
  row->levelText = Text("Level", go, {5, 0.4f}, {-2.4f, 0});
  row->dpsText = Text("DPS", go, {5, 0.4f}, {-2.4f, -0.4f});
  RectTransform* buy = Rect("Buy", go, {2.6f, 1.1f}, {3.6f, 0});
  row->buyButton = buy->gameObject()->AddComponent<platform::Button>();
  row->buttonPromptText = Text("Prompt", buy->gameObject(), {2.4f, 0.6f}, {0, 0.2f});
  row->costButtonText = Text("Cost", buy->gameObject(), {2.4f, 0.4f}, {0, -0.35f});
  row->Initialize(id, ascensionLevel);
  rows[ascensionLevel] = row;
}

HelperPanelListItem* HelperTabScript::GetHelperListItem(HelperID id, int ascensionLvl) const {
  if (ascensionLvl < 0) return nullptr;
  auto rows = allHelperListItems.find(id);
  if (rows == allHelperListItems.end()) return nullptr;
  auto row = rows->second.find(ascensionLvl);
  return row == rows->second.end() ? nullptr : row->second;
}

void HelperTabScript::DestroyHelperListItems() {
  for (auto& [id, rows] : allHelperListItems) {
    for (auto& [ascension, row] : rows) {
      if (row) GameObject::DestroyImmediate(row->gameObject());
    }
  }
  allHelperListItems.clear();
}

void HelperTabScript::SortAllListItems() {
  HelperModel* roster = HelperModel::instance();
  if (!roster || !content) return;
  int index = 0;
  for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
    auto rows = allHelperListItems.find(info->ID);
    if (rows == allHelperListItems.end()) continue;
    for (auto& [ascension, row] : rows->second) {
      auto* rt = row->gameObject()->GetComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0.5f, 1};
      rt->pivot = {0.5f, 1};
      rt->anchoredPosition = {0, -index * kRowHeight};
      ++index;
    }
  }
  content->sizeDelta = {content->sizeDelta.x, std::max(1, index) * kRowHeight};
}
