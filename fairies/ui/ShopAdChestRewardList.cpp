/*
 * Lists what one chest tier can give, with one row per reward category. The sub-panel's Init walks
 * the tier's entries, skips repeated categories and those not on offer, and builds a row for each
 * one left. The row's Init then goes through the same entries again to merge its category into an
 * amount range and a total chance. Those values are stored, so a language change only has to write
 * the texts anew.
 */
#include "fairies/ui/ShopAdChestRewardList.h"

#include <cctype>
#include <set>
#include <string>

#include "data/LocalizationModel.h"
#include "fairies/AdChestHooks.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "foundation/EnumNames.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "rewards/RewardClass.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because `toupper` is undefined for negative values, which
  // a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string ShopAdChestInfoListItemScript::CountText(const ZVDouble& least, const ZVDouble& most) {
  const std::string low = ZVTool::ShowDoubleInShortString(least);
  const std::string high = ZVTool::ShowDoubleInShortString(most);
  // Compares the shortened texts, not the numbers, so two amounts that read alike are shown once:
  // 5 and 5 give "x5", 5 and 20 give "x5 - 20".
  return "x" + low + (low != high ? " - " + high : std::string());
}

std::string ShopAdChestInfoListItemScript::ChanceText(float chance) {
  // The chance is a fraction: 0.25 reads 25% in faint white, while 1 or more counts as certain and
  // turns green.
  const char* colour = chance < 1 ? "<#FFFFFFB3>" : "<color=#7FC018>";
  return colour + ZVTool::ShowDoubleInShortString(static_cast<double>(chance) * 100.0) +
         "%</color>";
}

void ShopAdChestInfoListItemScript::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); });
  }
}

void ShopAdChestInfoListItemScript::OnEnable() {
  // The pulse plays whenever an initialized row is enabled again, as when its page comes back;
  // before Init there is nothing to show.
  if (isInit) PlayPulseAnimation();
}

void ShopAdChestInfoListItemScript::OnDestroy() {
  language_.Disconnect();
  ZVTool::StopAnimation(gameObject(), false);
}

void ShopAdChestInfoListItemScript::Init(RewardID category, int tier, VideoAdChestType type) {
  rewardType = category;
  const ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  const AdChestInfo chest = model ? model->GetVideoChestInfo(type) : AdChestInfo{};
  SetIconSprite(category);
  // The limits start reversed so that the first matching entry sets both: amounts 5, 20 and 10 end
  // as 5 and 20. At least one entry must match, which holds for the sub-panel, as it takes its
  // categories from the same tier.
  minValue = ZVDouble::MaxValue;
  maxValue = ZVDouble::MinValue;
  totalChance = chest.GetTotalChance(tier, category);
  for (const VideoChestRewardInfo& row : chest.GetRewardInfoList(tier)) {
    if (row.RewardCategory != category) continue;
    const RewardClass reward(row.Reward);
    // An entry without a value, or with one that is not a whole number, counts as 0.
    const std::optional<int> count =
        reward.RewardValues.empty() ? std::nullopt : RewardClass::ParseInt(reward.RewardValues[0]);
    ZVDouble amount(count.value_or(0));
    if (category == RewardID::Relics)
      amount = RewardListHooks::Get().relicTotalAmount(count.value_or(0));
    minValue = ZVDouble::Min(minValue, amount);
    maxValue = ZVDouble::Max(maxValue, amount);
  }
  // Comes after the loop because it prints the range and chance found there.
  UpdateLanguage();
  isInit = true;
}

void ShopAdChestInfoListItemScript::SetIconSprite(RewardID category) {
  platform::Sprite* icon = iconSprite.Get();
  if (icon == nullptr) return;
  if (category == RewardID::Alchemy) {
    icon->SetSprite("iconAlchemyIngredient");
    return;
  }
  if (category == RewardID::HolidayCurrency) {
    // Without the event's look the icon stays as it was.
    const HolidayCurrencyLook look = AdChestHooks::Get().holidayCurrencyLook();
    platform::SpriteCollection* set =
        look.collection.empty() ? nullptr : platform::SpriteCollection::Get(look.collection);
    if (set != nullptr) icon->SetSprite(set, look.shopSprite);
    return;
  }
  // The remaining categories get their sprite by name, so Relics uses "iconRelicsOutlined"; a new
  // category needs a sprite named that way.
  icon->SetSprite("icon" + std::string(EnumName(category)) + "Outlined");
}

void ShopAdChestInfoListItemScript::UpdateLanguage() {
  PanelKit::SetText(countText, CountText(minValue, maxValue));
  PanelKit::SetText(chanceText, ChanceText(totalChance));
  std::string name;
  if (rewardType == RewardID::HolidayCurrency) {
    const HolidayCurrencyLook look = AdChestHooks::Get().holidayCurrencyLook();
    // Without a name key from the event the description is left blank.
    if (!look.nameKey.empty()) name = PanelKit::L(look.nameKey);
  } else {
    name = PanelKit::L("REWARD_" + Upper(std::string(EnumName(rewardType))));
  }
  PanelKit::SetText(descriptionText, name);
}

void ShopAdChestInfoListItemScript::PlayPulseAnimation() {
  platform::GameObject* row = gameObject();
  // A pulse cut off halfway would leave the row enlarged, so the scale returns to 1 before a new
  // one starts. The way back runs through a handle, since the row may be destroyed in between.
  ZVTool::StopAnimation(row, false);
  row->transform()->SetLocalScale({1, 1, 1});
  platform::Handle<platform::GameObject> self(row);
  ZVTool::ScaleTo(row, {1.02f, 1.02f, 1}, 0.1f, 0.1f, platform::Ease::InOutCubic, {}, [self] {
    if (platform::GameObject* go = self.Get()) {
      ZVTool::ScaleTo(go, {1, 1, 1}, 0.1f, 0, platform::Ease::InOutCubic);
    }
  });
}

ShopAdChestInfoListItemScript* ShopAdChestInfoListItemScript::Build(platform::GameObject* parent) {
  // Awake waits until the row's parts are in place.
  platform::DeferAwakeScope defer;
  platform::GameObject* root = PanelKit::AddGroup(parent, "ShopAdChestInfoListItem");
  auto* item = root->AddComponent<ShopAdChestInfoListItemScript>();
  auto* back = PanelKit::AddGroup(root, "BG")->AddComponent<platform::Sprite>();
  back->size = {4.2f, 0.38f};
  back->color = {0, 0, 0, 0.25f};
  back->showName = false;
  back->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* icon =
      PanelKit::AddGroup(root, "Icon", {-1.85f, 0, -0.05f})->AddComponent<platform::Sprite>();
  icon->size = {0.34f, 0.34f};
  // In front of the row by depth alone: a panel opened over the list covers it.
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  icon->SetCollection(
      platform::SpriteCollection::Get(ShopAdChestAnimatedSpriteScript::kCollection));
  item->iconSprite = icon;
  item->descriptionText =
      PanelKit::AddText(root, "Description", {-0.55f, 0, -0.1f}, {2.2f, 0.32f}, 0.18f);
  item->countText = PanelKit::AddText(root, "Count", {0.95f, 0, -0.1f}, {1.0f, 0.32f}, 0.18f);
  item->chanceText = PanelKit::AddText(root, "Chance", {1.75f, 0, -0.1f}, {0.7f, 0.32f}, 0.18f);
  return item;
}

// Seasonal pets need both a running season and a player in the endgame; categories not named here
// are always shown.
bool ShopAdChestRewardListSubPanel::CanShowReward(RewardID category) {
  switch (category) {
    case RewardID::SeasonalPet:
    case RewardID::SeasonalPetsLvl1:
    case RewardID::SeasonalPetsLvl5:
      return GameFacts::Get().isPlayerSeasonActive() && GameFacts::Get().isInEndgame();
    case RewardID::Alchemy: return AdChestHooks::Get().isAlchemyEventRunning();
    case RewardID::HolidayCurrency: {
      const HolidayCurrencyLook look = AdChestHooks::Get().holidayCurrencyLook();
      return look.running && look.usesCurrency;
    }
    default: return true;
  }
}

void ShopAdChestRewardListSubPanel::DestroyRewardList() {
  for (const auto& row : listItems) {
    if (ShopAdChestInfoListItemScript* item = row.Get())
      platform::GameObject::Destroy(item->gameObject());
  }
  listItems.clear();
}

void ShopAdChestRewardListSubPanel::Init(VideoAdChestType type, int tier) {
  // Clearing first lets Init run again, as after a chest reset, without doubling the rows.
  DestroyRewardList();
  platform::GameObject* holder = grid.Get();
  if (holder == nullptr) return;
  const ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  const AdChestInfo chest = model ? model->GetVideoChestInfo(type) : AdChestInfo{};
  std::set<RewardID> seen;
  for (const VideoChestRewardInfo& row : chest.GetRewardInfoList(tier)) {
    // A category counts as seen even when it is not on offer now.
    if (!seen.insert(row.RewardCategory).second || !CanShowReward(row.RewardCategory)) continue;
    ShopAdChestInfoListItemScript* item = ShopAdChestInfoListItemScript::Build(holder);
    // The row's place comes from the rows already built, not from the entry's index, so skipped
    // categories leave no gap. With a row height of 0.38 the third row sits at y = -0.76.
    item->transform()->SetLocalPosition({0, -rowHeight * static_cast<float>(listItems.size()), 0});
    item->Init(row.RewardCategory, tier, type);
    listItems.emplace_back(item);
  }
}

ShopAdChestRewardListSubPanel* ShopAdChestRewardListSubPanel::Build(platform::GameObject* parent) {
  platform::GameObject* root = PanelKit::AddGroup(parent, "ShopAdChestRewardListSubPanel");
  auto* list = root->AddComponent<ShopAdChestRewardListSubPanel>();
  // Init builds its rows under this object and shows nothing without it.
  list->grid = PanelKit::AddGroup(root, "Grid");
  return list;
}
