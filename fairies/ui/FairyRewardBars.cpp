/*
 * Each accepted reward becomes one stacked bar that removes itself. FairyRewardBarFills puts Show
 * behind the showRewardBar hook; Show applies the refusal rules, builds the object, attaches a
 * FairyRewardBarScript and restacks the list. From then on the script's Update decides when the
 * bar goes, and its OnDestroy frees the skill it counted. The holder, the bar list and the set of
 * active skills are function-local statics, so they outlive the play scene and have to be reset
 * when it ends.
 */
#include "fairies/ui/FairyRewardBars.h"

#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "fairies/FairyScreenHooks.h"
#include "fairies/FairyScript.h"
#include "foundation/GameEvents.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "rewards/ui/RevealKit.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "ui/HUD.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {

// The localization key is the prefix joined to the enum name, so DropCoins reads
// "FAIRY_REWARD_DropCoins". Renaming an enumerator therefore changes the key it looks up.
std::string RewardText(FairyReward reward, std::string_view prefix = "FAIRY_REWARD_") {
  return LocalizationModel::GetLocalizedString(std::string(prefix) + std::string(EnumName(reward)));
}

std::string IconOf(FairyReward reward) {
  switch (reward) {
    case FairyReward::MakeItRainFairy: return "FatFairyPerkMakeItRain";
    case FairyReward::VideoAdsReduceGoldCosts:
    case FairyReward::VideoAdsAllGold: return "VideoAdsGold";
    default: return std::string(EnumName(reward));
  }
}

// The bars live under one holder in the play scene, stacked from the top.
platform::Handle<platform::GameObject>& Holder() {
  static platform::Handle<platform::GameObject> holder;
  return holder;
}

// The HUD's bar group at the ground's edge holds the bars; a scene without a HUD gets a holder
// of its own.
platform::GameObject* BarGroup() {
  if (HUD* hud = HUD::instance()) {
    if (platform::GameObject* group = hud->fairyRewardBarLayoutGroupGO.Get()) return group;
  }
  if (Holder().Get() == nullptr)
    Holder() = platform::GameObject::Create("FairyRewardBarLayoutGroup");
  return Holder().Get();
}

// Order matters: a bar's index is its row. Bars destroy themselves, so the list keeps handles, and
// entries can be dead until Restack drops them.
std::vector<platform::Handle<FairyRewardBarScript>>& Bars() {
  static std::vector<platform::Handle<FairyRewardBarScript>> bars;
  return bars;
}

void Restack() {
  auto& bars = Bars();
  // A bar whose destruction is pending still resolves through its handle; without the second test
  // it would keep its row and be counted.
  std::erase_if(bars, [](const auto& bar) {
    return bar.Get() == nullptr || bar->gameObject()->IsDestroyPending();
  });
  for (size_t i = 0; i < bars.size(); ++i) {
    // Rows run downwards 1.24 apart: the third bar, index 2, sits at y = -2.48.
    bars[i]->transform()->SetLocalPosition({0, -1.24f * static_cast<float>(i), 3.1f});
  }
}

}  // namespace

std::set<ActiveSkillID>& FairyRewardBars::ActiveSkills() {
  static std::set<ActiveSkillID> skills;
  return skills;
}

ActiveSkillID FairyRewardBars::SkillOfTimedReward(FairyReward reward) {
  switch (reward) {
    case FairyReward::VideoAdsReduceGoldCosts: return ActiveSkillID::GoldCostReduction;
    case FairyReward::VideoAdsAllGold: return ActiveSkillID::AllGoldFairy;
    case FairyReward::VideoAdsAllDamage: return ActiveSkillID::AllDamageFairy;
    default: return ActiveSkillID::None;
  }
}

// Restacking first drops the dead entries from the count, but it also moves the remaining bars up.
int FairyRewardBars::Count() {
  Restack();
  return static_cast<int>(Bars().size());
}

platform::GameObject* FairyRewardBars::BuildBar(platform::GameObject* parent, const std::string& icon,
                                               float iconScale) {
  // The bar draws with the HUD's own parts: over the battlefield and the menu's lists, under
  // every panel; the line over the bar's back and icon.
  constexpr int kBackOrder = 10, kIconOrder = 11, kLineOrder = 12;
  platform::GameObject* object =
      PanelTemplates::AddLabel(parent, "FairyRewardBar", {0, 0, 0}, {4.0f, 0.5f}, 0.26f);
  object->GetComponent<RichTextLabel>()->label()->sortingOrder = kLineOrder;
  RevealKit::AddSprite(object, "Back", {0, 0, 0.05f}, {4.4f, 0.62f}, "fairyRewardBar-9slice",
                       platform::Color::White(), FairyScript::kCollection)
      ->sortingOrder = kBackOrder;
  // The scale only stretches the part above a fixed 0.5: scale 1 gives 0.8, scale 0.3 gives 0.59.
  const float size = 0.5f + 0.3f * iconScale;
  RevealKit::AddSprite(object, "Icon", {-2.05f, 0, -0.05f}, {size, size}, icon.c_str(),
                       platform::Color::White(), FairyScript::kCollection)
      ->sortingOrder = kIconOrder;
  // The group's camera draws the bar.
  if (parent != nullptr) ZVTool::SetLayerRecursively(object, parent->layer());
  return object;
}

FairyRewardBarScript* FairyRewardBars::Show(FairyReward reward, const ZVDouble& amount,
                                            ActiveSkillID skill) {
  // The refusals all come before anything is built, so a refused call leaves no object and no
  // entry in the skill set. Both the caller's skill and the reward's own timed skill are tested,
  // as either may already have a bar.
  const ActiveSkillID timed = SkillOfTimedReward(reward);
  if (reward == FairyReward::None) return nullptr;
  if (skill != ActiveSkillID::None && ActiveSkills().count(skill)) return nullptr;
  if (timed != ActiveSkillID::None && ActiveSkills().count(timed)) return nullptr;
  if (ServerVarsModel::disableFairyGoldMessage &&
      (reward == FairyReward::DropCoins || reward == FairyReward::VideoAdsCoins)) {
    return nullptr;
  }
  std::string text;
  float iconScale = 1;
  const std::string shortAmount = ZVTool::ShowDoubleInShortString(amount);
  switch (reward) {
    case FairyReward::DropCoins: text = ZVTool::Format(RewardText(reward), shortAmount); break;
    case FairyReward::VideoAdsCoins:
    case FairyReward::VideoAdsDiamonds:
      iconScale = 0.3f;
      text = ZVTool::Format(RewardText(reward), shortAmount);
      break;
    case FairyReward::VideoAdsManaRefill:
      iconScale = 0.3f;
      text = ZVTool::Format(RewardText(reward), shortAmount + "%");
      break;
    case FairyReward::MakeItRainFairy:
      iconScale = 0.5f;
      text = ZVTool::Format(RewardText(reward), shortAmount);
      break;
    case FairyReward::FatFairyPerkMakeItRain:
    case FairyReward::FatFairyPerkClanMakeItRain:
      iconScale = 0.5f;
      // The arguments are an opening and a closing colour tag, not an amount, so the localized
      // line decides which words are coloured.
      text = ZVTool::Format(RewardText(reward), "<color #ffd930>", "</color>");
      break;
    case FairyReward::FatFairyPerkDoom:
      iconScale = 0.5f;
      text = ZVTool::Format(RewardText(reward), "<color #acff30>", "</color>");
      break;
    case FairyReward::FatFairyPerkPowerOfSwipe:
    case FairyReward::FatFairyPerkDoubleDamage:
      iconScale = 0.5f;
      text = ZVTool::Format(RewardText(reward), "<color #ff9130>", "</color>");
      break;
    case FairyReward::FatFairyPerkManaPotion:
      iconScale = 0.5f;
      text = ZVTool::Format(RewardText(reward), "<color #1ff1ff>", "</color>");
      break;
    case FairyReward::VideoAdsReduceGoldCosts:
    case FairyReward::VideoAdsAllGold:
    case FairyReward::VideoAdsAllDamage:
      // The text stays empty here: Update writes the line of a timed bar, since it holds the time
      // left.
      iconScale = reward == FairyReward::VideoAdsAllDamage ? 0.9f : 0.3f;
      break;
    default:
      iconScale = 0.3f;
      text = RewardText(reward);
      break;
  }
  const std::string icon = IconOf(reward);
  platform::GameObject* object = BuildBar(BarGroup(), icon, iconScale);
  object->SetTag(kTag);
  auto* bar = object->AddComponent<FairyRewardBarScript>();
  bar->rewardText = object->GetComponent<RichTextLabel>();
  bar->reward = reward;
  bar->iconSprite = icon;
  bar->iconScale = iconScale;
  // Only the reward's own timed skill turns the bar into a countdown. The `skill` argument can
  // refuse a bar but is not stored, so a reward without a timed skill keeps the fixed lifetime.
  if (timed != ActiveSkillID::None) {
    bar->skill = timed;
    ActiveSkills().insert(timed);
  }
  if (RichTextLabel* label = bar->rewardText.Get()) label->SetText(text);
  Bars().push_back(platform::Handle<FairyRewardBarScript>(bar));
  Restack();
  return bar;
}

void FairyRewardBarScript::Update() {
  const double dt = platform::Time::deltaTime();
  age_ += dt;
  if (skill == ActiveSkillID::None) {
    if (age_ >= lifetime) platform::GameObject::Destroy(gameObject());
    return;
  }
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  // Without the skill model the time left is 0, so the bar closes as if its skill had ended.
  const float left = skills ? skills->GetSkillInfo(skill).activeTimer : 0.0f;
  // A negative `endedFor_` means the skill has not been seen to end. Once it has, the bar goes on
  // closing even if the timer rises again.
  if (left > 0 && endedFor_ < 0) {
    sinceText_ += dt;
    // `sinceText_` starts at 1, so the first counting frame writes the line at once; later ones
    // rewrite it about ten times a second, not every frame.
    if (sinceText_ >= 0.1) {
      sinceText_ = 0;
      if (RichTextLabel* label = rewardText.Get()) {
        label->SetText(
            ZVTool::Format(RewardText(reward, "FAIRY_REWARD_NOTIFICATION_"),
                           ZVTool::ShowDoubleInShortString(skills->GetSkillAmount(skill, false)),
                           ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(left), 2)));
      }
    }
    return;
  }
  // The skill ended: the bar goes a moment later and frees the skill for a new bar.
  if (endedFor_ < 0) endedFor_ = 0;
  // The frame that first sees the end counts too: with frames of 0.125 s the sum goes 0.125, 0.25,
  // 0.375, and the bar goes on the third.
  endedFor_ += dt;
  if (endedFor_ >= 0.3) platform::GameObject::Destroy(gameObject());
}

// Freeing the skill here, not in Update, also covers bars that a prestige destroys early.
void FairyRewardBarScript::OnDestroy() {
  if (skill != ActiveSkillID::None) FairyRewardBars::ActiveSkills().erase(skill);
}

namespace {

class FairyRewardBarFills : public platform::Component {
 public:
  void Awake() override {
    fill_ = FillSlot(&FairyScreenHooks::showRewardBar,
                     [](FairyReward reward, ZVDouble amount, ActiveSkillID skill) {
                       FairyRewardBars::Show(reward, amount, skill);
                     });
    // A prestige clears the bars, the counting ones too.
    prestige_ = GameEvents::Prestige().Connect([] {
      // The loop leaves the list itself alone; the next Restack drops the destroyed bars.
      for (const auto& bar : Bars()) {
        if (FairyRewardBarScript* script = bar.Get())
          platform::GameObject::Destroy(script->gameObject());
      }
    });
  }
  void OnDestroy() override {
    fill_ = {};
    prestige_.Disconnect();
    // Only the fallback holder is destroyed here; the HUD's group belongs to the HUD.
    if (platform::GameObject* holder = Holder().Get()) platform::GameObject::Destroy(holder);
    Holder() = {};
    Bars().clear();
    FairyRewardBars::ActiveSkills().clear();
  }

 private:
  SlotFill fill_;
  platform::Connection prestige_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("FairyController"), FairyRewardBarFills);
