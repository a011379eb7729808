/*
 * Builds one reward row in code and repaints it from GlobalRaidModel. Create makes the sprites,
 * labels and groups and stores them in the row's handles; Start connects the model's update and
 * the button's click, then calls Init for the first paint. Init compares the row's phase with the
 * model's CurrentPhase, which decides the picture, the shade, the border colour and which of the
 * won and lost groups shows. A click just sends the collect request, and the new look arrives
 * through the model's update, which runs Init again.
 */
#include "raid/modes/global/ui/GlobalRaidRewardListItem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "rewards/RewardClass.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

using PanelKit::L;
using PanelKit::SetText;
using PanelKit::Show;
using platform::GameObject;

namespace {

constexpr const char* kCollection = "GlobalRaidCollection";
constexpr platform::Vector2 kRowSize{5.3f, 0.66f};
constexpr platform::Vector2 kCollectSize{1.3f, 0.4f};
// Reward icons sit this far apart at the holder's scale.
constexpr float kRewardStep = 0.9f;
// The scale also shrinks the step: icons 0.9 apart in the holder end up 0.9 * 0.45 = 0.405 apart
// in the row.
constexpr float kRewardScale = 0.45f;

// Sets the size and the panel sorting order but no picture, so the caller still has to give the
// sprite a frame or a colour. With one shared sorting order, the depth in `at` is what puts a part
// in front of or behind its neighbours.
platform::Sprite* PanelSprite(GameObject* parent, const std::string& name, platform::Vector3 at,
                              platform::Vector2 size) {
  GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// A sliced sprite is measured in pixels, so the size in units is multiplied by kPixelsPerUnit; the
// 1.3 wide button becomes 1.3 * kPixelsPerUnit. A null sprite is ignored, which lets callers pass
// the result of a handle's Get() directly.
void Slice(platform::Sprite* sprite, const char* frame, platform::Vector2 size) {
  if (!sprite) return;
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                        size.y * platform::Sprite::kPixelsPerUnit};
  sprite->showName = false;
}

// Parts made by another screen's builder take the row's layer and draw with the panel.
void OnRowLayer(GameObject* root, int layer) {
  root->SetLayer(layer);
  for (platform::Transform* child : root->transform()->children())
    OnRowLayer(child->gameObject(), layer);
}

}  // namespace

// Leaves the goal and reward texts, the phase picture and the icons unfilled, since those depend
// on the model and come from Init. The won and lost groups are both built at the same spot, and
// InitCompletionOverlay later shows at most one of them.
GlobalRaidRewardListItem* GlobalRaidRewardListItem::Create(GameObject* parent,
                                                           GlobalRaidPhase phase,
                                                           platform::Vector3 at) {
  using PanelKit::AddText;
  GameObject* line =
      PanelKit::AddGroup(parent, "RewardRow" + std::to_string(static_cast<int>(phase)), at);
  auto* row = line->AddComponent<GlobalRaidRewardListItem>();
  row->phase = phase;
  // The border frames the row; the back fills it, both behind the row's parts.
  platform::Sprite* border = PanelSprite(line, "Border", {0, 0, 0.02f}, kRowSize);
  Slice(border, "rewardRowFrame", kRowSize);
  row->borderSprite = border;
  platform::Sprite* back = PanelSprite(line, "Back", {0, 0, 0.03f}, kRowSize);
  back->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  back->color = {0.1f, 0.12f, 0.2f, 1};
  platform::Sprite* picture = PanelSprite(line, "MainImage", {-2.28f, 0, -0.02f}, {0.56f, 0.56f});
  row->mainImage = picture;
  row->goalText = AddText(line, "Goal", {-0.6f, 0.16f, -0.02f}, {2.7f, 0.3f}, 0.16f);
  row->rewardsText = AddText(line, "Rewards", {-1.5f, -0.16f, -0.02f}, {0.9f, 0.26f}, 0.12f);
  GameObject* holder = PanelKit::AddGroup(line, "RewardList", {-0.55f, -0.16f, -0.02f});
  holder->transform()->SetLocalScale({kRewardScale, kRewardScale, 1});
  row->rewardListHolder = holder;
  // Over the picture, goal and icons; the won or lost word and the collect button stay in front.
  platform::Sprite* shade = PanelSprite(line, "Darken", {0, 0, -0.05f}, kRowSize);
  shade->color = {0, 0, 0, 0.55f};
  row->darken = shade->gameObject();
  GameObject* victory = PanelKit::AddGroup(line, "VictoryGroup", {1.75f, 0, -0.1f});
  row->victoryText = AddText(victory, "VictoryText", {0, 0.17f, 0}, {1.6f, 0.26f}, 0.15f);
  GameObject* group = PanelKit::AddGroup(victory, "CollectButtonGroup", {0, -0.1f, 0});
  GameObject* collect = PanelTemplates::AddButton(group, "CollectButton", {0, 0, 0}, kCollectSize,
                                                  platform::Color::White());
  row->collectButton = collect->GetComponent<platform::Button>();
  row->collectButtonSprite = collect->GetComponent<platform::Sprite>();
  Slice(row->collectButtonSprite.Get(), "buttonGreenSmall", kCollectSize);
  // The label is looked up by its child name, so renaming "Text" in the button template would
  // leave collectButtonText unset. Auto sizing between 0.08 and 0.16 lets the same small button
  // hold one word or the two lines shown while a collection is processing.
  if (platform::Transform* text = collect->transform()->Find("Text")) {
    row->collectButtonText = text->gameObject()->GetComponent<RichTextLabel>();
    if (RichTextLabel* label = row->collectButtonText.Get()) {
      label->label()->enableAutoSizing = true;
      label->label()->fontSizeMax = 0.16f;
      label->label()->fontSizeMin = 0.08f;
    }
  }
  // In the button's place once the reward is collected.
  row->checkmark = PanelSprite(group, "Checkmark", {0, 0, -0.02f}, {0.36f, 0.36f})->gameObject();
  row->checkmark.Get()->GetComponent<platform::Sprite>()->SetSprite(
      platform::SpriteCollection::Get(kCollection), "checkmark");
  row->collectButtonGroup = group;
  row->victoryGroup = victory;
  GameObject* defeat = PanelKit::AddGroup(line, "DefeatGroup", {1.75f, 0, -0.1f});
  row->defeatText = AddText(defeat, "DefeatText", {0, 0, 0}, {1.6f, 0.3f}, 0.16f);
  row->defeatGroup = defeat;
  return row;
}

void GlobalRaidRewardListItem::Start() {
  // Both handlers capture this row, so their connections are kept in connections_ and dropped in
  // OnDestroy.
  if (GlobalRaidModel* model = GlobalRaidModel::instance()) {
    connections_.push_back(model->GlobalRaidInfoUpdatedDelegate.Connect([this] { Init(); }));
  }
  if (platform::Button* b = collectButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { CollectButtonHandler(); }));
  }
  // The model may already hold its data, so the row paints now instead of waiting for the next
  // update.
  Init();
}

void GlobalRaidRewardListItem::OnDestroy() {
  connections_.clear();
}

void GlobalRaidRewardListItem::Init() {
  // This is the one model check for the whole repaint. The parts called below use instance()
  // directly, so calling one of them on its own needs a live model.
  if (!GlobalRaidModel::instance()) return;
  InitGoalText();
  InitMainImage();
  InitCompletionOverlay();
  InitBorderColor();
  InitRewards();
}

void GlobalRaidRewardListItem::InitGoalText() {
  SetText(goalText, GlobalRaidModel::instance()->GetRewardGoalString(phase));
}

void GlobalRaidRewardListItem::InitMainImage() {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  platform::Sprite* image = mainImage.Get();
  if (!image) return;
  const GlobalRaidPhase current = model->CurrentPhase;
  const std::string number = std::to_string(static_cast<int>(phase));
  // Phases not reached yet use the grey picture. With a current phase of value 2, the row of value
  // 3 asks for "RewardImage3Gray" while the rows of values 1 and 2 ask for "RewardImage1" and
  // "RewardImage2".
  image->SetSprite(platform::SpriteCollection::Get(kCollection),
                   "RewardImage" + number + (phase > current ? "Gray" : ""));
  // The red tint marks just the phase where the raid was lost. The other branch sets white again,
  // so a tint from an earlier repaint does not stay.
  const bool lostHere = phase == current && model->IsEnded() && !model->IsVictory();
  image->SetColor(lostHere ? platform::Color{1, 0, 0, 1} : platform::Color::White());
}

void GlobalRaidRewardListItem::InitCompletionOverlay() {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  const GlobalRaidPhase current = model->CurrentPhase;
  // The shade goes on first, and one branch below takes it off. Earlier phases count as won
  // whatever the end of the event was, later ones show neither word, and the current one depends
  // on IsVictory and then IsEnded.
  Show(darken, true);
  if (phase == current) {
    if (model->IsVictory()) {
      InitVictoryGroup();
    } else if (!model->IsEnded()) {
      // The phase being fought is the one row left bright.
      Show(darken, false);
      HideOverlay();
    } else {
      InitDefeatGroup();
    }
  } else if (phase < current) {
    InitVictoryGroup();
  } else {
    HideOverlay();
  }
}

void GlobalRaidRewardListItem::InitVictoryGroup() {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  Show(defeatGroup, false);
  Show(victoryGroup, true);
  SetText(victoryText, L("VICTORY"));
  Show(collectButtonGroup, model->HasAttacked);
  // A collected reward swaps the button for the checkmark. Until then the button stays visible,
  // and while the model reports the reward as processing it is grey and not clickable, which stops
  // a second request from the same row.
  const bool collected = model->HasCollectedReward(phase);
  if (platform::Button* b = collectButton.Get()) {
    b->gameObject()->SetActive(!collected);
    const bool processing = model->IsRewardProcessing(phase);
    b->interactable = !processing;
    Slice(collectButtonSprite.Get(), processing ? "buttonDisable-9slice" : "buttonGreenSmall",
          kCollectSize);
    SetText(collectButtonText, processing ? L("REWARDS") + "\n" + L("PROCESSING") : L("COLLECT"));
  }
  Show(checkmark, collected);
}

void GlobalRaidRewardListItem::InitDefeatGroup() {
  Show(victoryGroup, false);
  Show(defeatGroup, true);
  SetText(defeatText, L("DEFEAT"));
}

void GlobalRaidRewardListItem::HideOverlay() {
  Show(victoryGroup, false);
  Show(defeatGroup, false);
}

void GlobalRaidRewardListItem::InitBorderColor() {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  if (platform::Sprite* border = borderSprite.Get()) {
    // Uses the same comparison as the grey picture in InitMainImage, so a row's frame and picture
    // change together when its phase is reached.
    border->SetColor(phase > model->CurrentPhase ? borderColorUnreached : borderColorReached);
  }
}

void GlobalRaidRewardListItem::InitRewards() {
  SetText(rewardsText, L("REWARDS"));
  GameObject* holder = rewardListHolder.Get();
  // Init runs on every model update, so a holder that already has children is left alone;
  // otherwise each update would add another set of icons. When the model has no reward text yet,
  // the holder stays empty and the next update tries again.
  if (!holder || !holder->transform()->children().empty()) return;
  const std::optional<std::string> text = GlobalRaidModel::instance()->GetReward(phase);
  if (!text) return;
  const RewardClass reward(*text);
  // At most MAX_REWARDS icons are made: a reward of six types shows its first four, at x 0, 0.9,
  // 1.8 and 2.7 in the holder. The cast gives std::min two arguments of one type.
  const std::size_t count =
      std::min(reward.RewardTypes.size(), static_cast<std::size_t>(MAX_REWARDS));
  for (std::size_t i = 0; i < count; ++i) {
    RewardListItem* item =
        RewardListItem::Create(holder, {kRewardStep * static_cast<float>(i), 0, -0.1f});
    item->avatarCollection = "ProfileCollection";
    item->raidCardIconCollection = "RaidCardCollection";
    // The value and id lists may be shorter than the type list or hold empty entries; both cases
    // pass an empty string.
    item->Init(reward.RewardTypes[i],
               i < reward.RewardValues.size() ? reward.RewardValues[i].value_or("") : "",
               i < reward.RewardItemIDs.size() ? reward.RewardItemIDs[i].value_or("") : "", true,
               RewardListItem::IconType::Default, false, 0);
    item->SetRewardNameTextVisible(false);
    // Layer and draw order are applied after the item's Init, so they reach whatever children the
    // item has by then.
    OnRowLayer(item->gameObject(), holder->layer());
    PanelTemplates::DrawWithPanel(item->gameObject());
    rewardItems.emplace_back(item);
  }
}

void GlobalRaidRewardListItem::CollectButtonHandler() {
  GlobalRaidModel* model = GlobalRaidModel::instance();
  if (!model) return;
  PanelKit::PlayTap();
  // Every row redraws from the model's update once the answer is in.
  const int block = ScreenBlocker::Add(true, 0.5f);
  // The callback captures the block's id by value and not the row, so it can lift the blocker even
  // if the row is gone by the time the answer comes. It ignores the response's content, so a
  // failed collection unblocks the screen too.
  model->CollectReward(phase, [block](const ServerResponse&) { ScreenBlocker::Remove(block); });
}
