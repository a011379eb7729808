#include "shop/ui/ShopChestPanels.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "shop/PromotionModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/ShopChestInfoListItemScript.h"
#include "shop/ui/ShopCostScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::L;
using platform::GameObject;
constexpr const char* kLog = "ShopChestPanel";

platform::Button* AddBuyButton(GameObject* box, platform::Vector3 at, ShopCostScript** cost) {
  GameObject* go =
      PanelTemplates::AddButton(box, "BuyButton", at, {2.4f, 0.6f}, {0.95f, 0.66f, 0.15f, 1});
  if (cost != nullptr) {
    *cost = go->AddComponent<ShopCostScript>();
    if (platform::Transform* caption = go->transform()->Find("Text")) {
      (*cost)->costText =
          platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
    }
  }
  return go->GetComponent<platform::Button>();
}

GameObject* BuildChestPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopChestInfoPanel", parent);
  auto* panel = root->AddComponent<ShopChestInfoPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.4f, 7.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->contentsText = PanelKit::AddText(box, "Contents", {0, 0.2f, -0.1f}, {5, 4.0f}, 0.16f);
  panel->gridGO = PanelKit::AddGroup(box, "Grid", {0, 1.95f, -0.1f});
  GameObject* special = PanelKit::AddGroup(box, "Special", {0, 2.6f, -0.1f});
  panel->specialObject = special;
  panel->specialText = PanelKit::AddText(special, "SpecialText", {0, 0, 0}, {5, 0.4f}, 0.16f);
  panel->dateText = PanelKit::AddText(box, "DateText", {0, -2.2f, -0.1f}, {5, 0.5f}, 0.13f);
  ShopCostScript* cost = nullptr;
  panel->buyButton = AddBuyButton(box, {0, -3.0f, -0.1f}, &cost);
  panel->costScript = cost;
  return root;
}

GameObject* BuildMysteryPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopMysteryChestInfoPanel", parent);
  auto* panel = root->AddComponent<ShopMysteryChestInfoPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.0f, 4.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->itemName = PanelKit::AddText(box, "ItemName", {0, 0.6f, -0.1f}, {4.6f, 0.6f}, 0.22f);
  platform::Button* buy = AddBuyButton(box, {0, -1.2f, -0.1f}, nullptr);
  panel->buyButton = buy;
  if (platform::Transform* caption = buy->transform()->Find("Text")) {
    panel->diamondsCost =
        platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
  }
  return root;
}

const platform::TemplateRegistration kChestPanel(ShopChestInfoPanelScript::kTemplatePath,
                                                 BuildChestPanel);
const platform::TemplateRegistration kMysteryPanel(ShopMysteryChestInfoPanelScript::kTemplatePath,
                                                   BuildMysteryPanel);

// Buys the crate and hands the reward to the opening; a failure that reset the list closes `panel`.
template <typename Panel>
void Buy(Panel& panel, bool mystery) {
  ShopModel* shop = ShopModel::instance();
  if (shop == nullptr || panel.costType.empty()) return;
  platform::Handle<Panel> self(&panel);
  const int level = panel.currentChestLevel;
  shop->BuyItem(
      panel.itemStringID, panel.costType, panel.cost, "Chests",
      [self, mystery, level](ShopModel::Continue grant, int chestIndex) {
        ChestRewardAnimationScript* opening = ChestRewardAnimationScript::Create();
        if (opening == nullptr) {
          grant();
        } else if (mystery) {
          opening->StartMysteryChestSequence(grant, chestIndex);
        } else {
          opening->StartNormalChestSequence(grant, level, true);
        }
        if (Panel* p = self.Get()) p->DestroyPanel();
      },
      [self](bool ok, bool reset) {
        if (!ok && reset) {
          if (Panel* p = self.Get()) p->DestroyPanel();
        }
      });
}

std::optional<PromotionInfo> GoldChestPromotion() {
  const PromotionModel* promotions = PromotionModel::instance();
  return promotions ? promotions->GetPromotionInfo(PromoTypes::GoldChest) : std::nullopt;
}

std::string CountText(ShopChestContentType kind, int rawCount, int chestLevel,
                      const PromotionInfo* promotion) {
  bool boosted = false;
  const int count = ShopChestInfo::PromotedCount(kind, rawCount, chestLevel, promotion, boosted);
  std::string amount = std::to_string(count);
  if (kind == ShopChestContentType::relics) {
    amount = ZVTool::ShowDoubleInShortString(ShopModel::GetRelicTotalAmount(count));
  } else if (kind == ShopChestContentType::SeasonalRelics) {
    amount = ZVTool::ShowDoubleInShortString(ShopModel::GetSeasonalRelicTotalAmount(count));
  }
  const std::string text = "x<cspace=-0.5em> </cspace>" + amount;
  if (!boosted) return text;
  return std::string(ZVConst::COLORHEX_LEGENDARY) + text + " " + L("CHEST_SPECIAL_ITEMBONUS") +
         "</color>";
}

}  // namespace

bool ShopChestInfoPanelScript::CanShowReward(ShopChestContentType type) {
  switch (type) {
    case ShopChestContentType::None: return false;
    case ShopChestContentType::HolidayCurrency:
      return WelcomeBackHooks::Get().isHolidayEventRunning();
    case ShopChestContentType::SeasonalRelics:
    case ShopChestContentType::seasonalPetsLvl5:
    case ShopChestContentType::seasonalPetsLvl1:
      return GameFacts::Get().isInEndgame() && GameFacts::Get().isPlayerSeasonActive();
    default: return true;
  }
}

std::string ShopChestInfoPanelScript::ContentCountText(ShopChestContentType kind, int count,
                                                       int chestLevel) {
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  return CountText(kind, count, chestLevel, promotion ? &*promotion : nullptr);
}

void ShopChestInfoPanelScript::BuildContentRows(const ShopChestInfo& record) {
  for (const auto& row : shopChestInfoListItem) {
    if (ShopChestInfoListItemScript* live = row.Get()) GameObject::Destroy(live->gameObject());
  }
  shopChestInfoListItem.clear();
  GameObject* grid = gridGO.Get();
  if (grid == nullptr) return;
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  const int level = record.ChestLevel();
  auto add = [&](ShopChestContentType kind, int count) {
    GameObject* go = platform::Templates::Instantiate(ShopChestInfoListItemScript::kTemplatePath, grid);
    auto* row = go ? go->GetComponent<ShopChestInfoListItemScript>() : nullptr;
    if (row == nullptr) return;
    go->transform()->SetLocalPosition(
        {0, -static_cast<float>(shopChestInfoListItem.size()) * ShopChestInfoListItemScript::kHeight, 0});
    row->Init(kind, count, level);
    shopChestInfoListItem.emplace_back(row);
  };
  for (size_t i = 0;
       i < record.topChestContentTypes.size() && i < record.topChestContentCounts.size(); ++i) {
    const ShopChestContentType kind = record.topChestContentTypes[i];
    if (CanShowReward(kind)) add(kind, record.topChestContentCounts[i]);
  }
  const ShopChestContentType extra = record.PromotionRowKind(promotion ? &*promotion : nullptr);
  if (extra != ShopChestContentType::None && CanShowReward(extra)) add(extra, 0);
  // The rows stand in for the one text of the contents.
  if (RichTextLabel* text = contentsText.Get())
    text->gameObject()->SetActive(shopChestInfoListItem.empty());
}

std::vector<std::string> ShopChestInfoPanelScript::ContentRows(const ShopChestInfo& record) {
  std::vector<std::string> rows;
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  const PromotionInfo* promo = promotion ? &*promotion : nullptr;
  const int level = record.ChestLevel();
  auto row = [&](ShopChestContentType kind, int count) {
    rows.push_back(CountText(kind, count, level, promo) + " " +
                   L("SHOP_" + std::string(EnumName(kind))));
  };
  for (size_t i = 0;
       i < record.topChestContentTypes.size() && i < record.topChestContentCounts.size(); ++i) {
    const ShopChestContentType kind = record.topChestContentTypes[i];
    if (CanShowReward(kind)) row(kind, record.topChestContentCounts[i]);
  }
  // A promotion on a reward the crate does not hold adds its own row, after the contents.
  const ShopChestContentType extra = record.PromotionRowKind(promo);
  if (extra != ShopChestContentType::None && CanShowReward(extra)) row(extra, 0);
  return rows;
}

void ShopChestInfoPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* buy = buyButton.Get()) {
    connections_.push_back(buy->onClick.Connect([this] {
      PanelKit::PlayTap();
      BuyChest();
    }));
  }
}

void ShopChestInfoPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ShopChestInfoPanelScript::Init(const ShopChestInfo* record, int) {
  if (record == nullptr) {
    platform::LogError(kLog, "shopChestInfo is NULL!");
    return;
  }
  thisShopChestInfo = *record;
  hasChestInfo = true;
  if (GameObject* special = specialObject.Get()) special->SetActive(false);
  cost = record->cost;
  costType = "diamonds";
  if (ShopCostScript* label = costScript.Get()) label->SetDiamondCost(cost);
  switch (record->chestType) {
    case 3:
      SetTitle("SHOP_GORAK_CHEST");
      if (GameObject* special = specialObject.Get())
        special->SetActive(PromotionModel::GoldChestEnabled());
      break;
    case 2: SetTitle("SHOP_SILVER_CHEST"); break;
    case 1: SetTitle("SHOP_WOOD_CHEST"); break;
    default: break;
  }
  currentChestLevel = record->chestType - 1;
  SetDescription("SHOP_CHEST_TOTAL_ITEMS");
  std::string contents;
  for (const std::string& row : ContentRows(*record))
    contents += (contents.empty() ? "" : "\n") + row;
  PanelKit::SetText(contentsText, contents);
  BuildContentRows(*record);
  PanelKit::SetText(specialText, L("CHEST_SPECIAL_TITLE"));
  PanelKit::SetText(dateText, PromotionText());
}

std::string ShopChestInfoPanelScript::PromotionText() {
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  if (!promotion) return {};
  const bool multiplies = promotion->Multiplier > 1;
  std::string reward(EnumName(promotion->Reward));
  std::transform(reward.begin(), reward.end(), reward.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ZVTool::Format(
      L(multiplies ? "CHEST_SPECIAL_DESC_MULT" : "CHEST_SPECIAL_DESC_ADD"),
      ZVTool::ShowDoubleInShortString(multiplies ? promotion->Multiplier : promotion->Additive),
      L("REWARD_" + reward), promotion->GetFormattedEndDate());
}

void ShopChestInfoPanelScript::BuyChest() {
  if (!hasChestInfo) return;
  itemStringID = thisShopChestInfo.chestID;
  Buy(*this, itemStringID == "mystery_chest");
}

void ShopMysteryChestInfoPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* buy = buyButton.Get()) {
    connections_.push_back(buy->onClick.Connect([this] {
      PanelKit::PlayTap();
      BuyChest();
    }));
  }
}

void ShopMysteryChestInfoPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ShopMysteryChestInfoPanelScript::Init(const ShopChestInfo& record, int) {
  cost = record.cost;
  int level = record.chestType - 1;
  costType.clear();
  if (record.chestID == "mystery_chest") {
    costType = "chest_token";
    PanelKit::SetText(itemName,
                      std::string(ZVConst::COLORHEX_LEVEL) + L("MYSTERY_CHEST") + "</color>");
    PanelKit::SetText(diamondsCost, "<sprite=\"textSprites\" index=28>" + std::to_string(cost));
    level = 3;
  }
  thisShopChestInfo = record;
  thisShopChestInfo.itemID = "crate" + std::to_string(level + 1);
  currentChestLevel = level;
}

void ShopMysteryChestInfoPanelScript::BuyChest() {
  itemStringID = thisShopChestInfo.chestID;
  Buy(*this, true);
}

ShopChestInfoPanelScript* PanelFactory::CreateShopChestInfoPanel(const ShopChestInfo& record,
                                                                 int numBuysRemaining) {
  return Open<ShopChestInfoPanelScript>(
      {.path = ShopChestInfoPanelScript::kTemplatePath},
      [&](ShopChestInfoPanelScript& panel) { panel.Init(&record, numBuysRemaining); });
}

ShopMysteryChestInfoPanelScript* PanelFactory::CreateShopMysteryChestInfoPanel(
    const ShopChestInfo& record, int numBuysRemaining) {
  return Open<ShopMysteryChestInfoPanelScript>(
      {.path = ShopMysteryChestInfoPanelScript::kTemplatePath},
      [&](ShopMysteryChestInfoPanelScript& panel) { panel.Init(record, numBuysRemaining); });
}
