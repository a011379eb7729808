/*
 * Builds the daily deal panel in code, fills it from a product and carries out the purchase. The
 * template registered here is what CreateShopItemInfoPanel opens, and Init then writes the texts,
 * with StatsText choosing a helper by item type to compare the player's present state with the
 * state after the deal. BuyItem hands the purchase to ShopModel and closes the panel from its
 * answer, while a timer started in Start closes it when the deals run out. The purchase answer and
 * the particles can outlive the panel, so they hold handles instead of raw pointers.
 */
#include "shop/ui/ShopItemInfoPanelScript.h"

#include <cctype>
#include <cmath>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "pets/PetModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopTabScript.h"
#include "skills/perks/ActivePerkModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::L;
using platform::GameObject;

std::string Upper(std::string text) {
  // The cast to unsigned char matters because toupper is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

GameObject* BuildItemPanel(GameObject* parent) {
  // The scope lasts until the function returns, so it covers the wiring of the panel's handles
  // below.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopItemInfoPanel", parent);
  auto* panel = root->AddComponent<ShopItemInfoPanelScript>();
  PanelTemplates::Parts parts;
  // The frame's own yes and no buttons are left out; the buy button added further down takes their
  // place.
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The item's picture draws over the panel's box, between the title and the texts at the
  // largest scale an item's kind gives it (twice).
  auto* icon = PanelKit::AddGroup(box, "Icon", {0, 1.58f, -0.1f})->AddComponent<platform::Sprite>();
  icon->size = {0.58f, 0.58f};
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->itemIcon = icon;
  GameObject* border = PanelKit::AddGroup(box, "IconBorder", {0, 1.58f, -0.1f});
  // Hidden until Init asks the product whether it needs a border.
  border->SetActive(false);
  panel->iconBorder = border;
  panel->itemSubtitleText =
      PanelKit::AddText(box, "Subtitle", {0, 0.75f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  // What the item is, under its level line; what it does under that.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 0.3f, -0.1f});
    description->label()->size = {4.6f, 0.4f};
  }
  panel->itemStatsText = PanelKit::AddText(box, "Stats", {0, -0.45f, -0.1f}, {4.6f, 1.1f}, 0.15f);
  panel->itemCountText = PanelKit::AddText(box, "Count", {0, -1.3f, -0.1f}, {4.6f, 0.4f}, 0.18f);
  GameObject* buy = PanelTemplates::AddButton(box, "BuyButton", {0, -2.2f, -0.1f}, {2.4f, 0.6f},
                                              {0.95f, 0.66f, 0.15f, 1});
  panel->itemBuyButton = buy->GetComponent<platform::Button>();
  auto* cost = buy->AddComponent<ShopCostScript>();
  // The cost script writes into the button's own caption. If there is no child of that name,
  // costText stays unset.
  if (platform::Transform* caption = buy->transform()->Find("Text")) {
    cost->costText =
        platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
  }
  panel->costScript = cost;
  GameObject* sparkle = GameObject::Create("BuyParticles", buy);
  sparkle->transform()->SetLocalPosition({0, 0, -0.2f});
  auto* particles = sparkle->AddComponent<platform::ParticleSystem>();
  // One burst without looping, so the system dies out by itself; PlayBuyParticles waits for that
  // before destroying the object.
  particles->emitter.loop = false;
  particles->emitter.burstCount = 24;
  particles->emitter.lifetime = 0.8f;
  particles->emitter.speed = 2.2f;
  particles->emitter.color = {1.0f, 0.86f, 0.3f, 1};
  panel->buyPS = particles;
  return root;
}

// Registered during static initialisation, which makes the path available before a panel is opened
// by it.
const platform::TemplateRegistration kItemPanel(ShopItemInfoPanelScript::kTemplatePath,
                                                BuildItemPanel);

// A pet's level, damage and bonus now and after the deal's levels, one line each.
std::string PetStats(const ShopProductInfo& product) {
  const PetModel* pets = PetModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  // An id that does not parse becomes None and ends in an empty text, as do an unknown pet and a
  // missing model.
  const PetID id = ParseEnum<PetID>(product.itemID(), false, false, PetID::None);
  const PetInfo* pet = pets && id != PetID::None ? pets->FindPetInfo(id) : nullptr;
  if (pet == nullptr || bonuses == nullptr) return {};
  const int level = pet->Level();
  // Each line sets the value at the present level against the value at this one: a level 10 pet
  // with a deal of 5 reads 10, arrow, 15, and both bonuses are computed at 10 and at 15.
  const int after = level + product.count();
  const std::string arrow = " <sprite name=arrow2>";
  auto value = [&](const ZVDouble& amount, BonusType type) {
    return bonuses->GetBonusDisplayStringPrefix(amount, type, "", true);
  };
  const auto levelText = [](int l) {
    return LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", l);
  };
  const BonusType damage = BonusType::PetIndividualDamage;
  return levelText(level) + arrow + levelText(after) + "\n" +
         L("BONUS_" + std::string(EnumName(damage))) + ": " +
         value(pet->GetActiveDamage(ZVDouble(level)), damage) + arrow +
         value(pet->GetActiveDamage(ZVDouble(after)), damage) + "\n" +
         L("BONUS_" + std::string(EnumName(pet->bonusType))) + ": " +
         value(pet->GetActiveBonus(ZVDouble(level)), pet->bonusType) + arrow +
         value(pet->GetActiveBonus(ZVDouble(after)), pet->bonusType);
}

// How many weapon or scroll sets in a row one more item each would complete, at most one a
// deal's item: `completes(k)` tells whether the next item completes set k more.
template <typename Completes>
int SetsCompleted(int items, Completes completes) {
  // Stops at the first set the item cannot complete, so later sets are not asked about. With 3
  // items and sets 0 and 1 completed but not 2, the result is 2; with no items, the callback is
  // not called and the result is 0.
  int k = 0;
  while (k < items && completes(k)) ++k;
  return k;
}

// A hero's weapon damage now and after the deal's weapons, and the weapon sets they complete.
std::string HelperWeaponStats(const ShopProductInfo& product) {
  const HelperModel* heroes = HelperModel::instance();
  const HelperID id = ParseEnum<HelperID>(product.itemID(), false, false, HelperID::H01);
  const HelperInfo* hero = heroes ? heroes->GetHelperInfo(id) : nullptr;
  if (hero == nullptr) return {};
  const int level = heroes->GetHelperWeaponLevel(id);
  const int sets = SetsCompleted(product.count(),
                                 [&](int k) { return heroes->CanWeaponIncreaseSetCount(id, k); });
  // Without a weapon yet, the present value is shown as a plain x1 instead of being asked of the
  // hero.
  const ZVDouble current = level < 1 ? ZVDouble(1) : hero->GetWeaponDamage();
  // The later damage takes both the raised level and the sets gained, since the new weapons can
  // change the two together.
  const ZVDouble next = hero->GetWeaponDamage(level + product.count(), sets);
  std::string text = L("BONUS_ThisHelperDamage") + ":  x" +
                     ZVTool::ShowDoubleInShortString(current) + " <sprite name=arrow2> x" +
                     ZVTool::ShowDoubleInShortString(next);
  // The set line appears only when the deal completes one: with 4 sets now and 1 gained it shows
  // 4, arrow, 5.
  if (sets >= 1) {
    const int count = heroes->weaponSetCount();
    text += "\n\n" + ZVTool::Format(L("WEAPON_SET_COUNT"), std::to_string(count)) +
            " <sprite name=arrow2> " + std::to_string(count + sets);
  }
  return text;
}

// A clan scroll's bonus now and after the deal's scrolls, and the scroll sets they complete.
std::string ClanScrollStats(const ShopProductInfo& product) {
  const ClanScrollModel* scrolls = ClanScrollModel::instance();
  const ScrollID id = ParseEnum<ScrollID>(product.itemID(), false, false, ScrollID::None);
  if (scrolls == nullptr || id == ScrollID::None) return {};
  const int level = scrolls->GetScrollLevel(id);
  const int sets = scrolls->GetScrollSetCount();
  const int more = SetsCompleted(product.count(),
                                 [&](int k) { return scrolls->CanScrollIncreaseSetCount(id, k); });
  // A scroll the player does not have counts as a bonus of 0, so the text starts from +0%.
  const ZVDouble current = level < 1 ? ZVDouble(0) : scrolls->GetBonusValue(id, level, sets);
  // The level and the set count are raised together here, while the present value uses both as
  // they stand.
  const ZVDouble next = scrolls->GetBonusValue(id, level + product.count(), sets + more);
  // Bonuses are held as fractions and multiplied by 100 for display: 0.25 becomes +25%.
  std::string text = L("BONUS_" + std::string(EnumName(scrolls->GetAssociatedBonusType(id)))) +
                     ":  +" + ZVTool::ShowDoubleInShortString(current * ZVDouble(100)) +
                     "% <sprite name=arrow2> +" +
                     ZVTool::ShowDoubleInShortString(next * ZVDouble(100)) + "%";
  if (more > 0) {
    text += "\n\n" + ZVTool::Format(L("SCROLL_SET_COUNT"), std::to_string(sets)) +
            " <sprite name=arrow2> " + std::to_string(sets + more);
  }
  return text;
}

// A perk's description filled with what one use of it brings: its amounts at one stack and its
// hours ({0} and {1} the amounts, {2} the hours), or the gold count of make-it-rain.
std::string PerkStats(const ShopProductInfo& product) {
  const PerkID perk =
      ParseEnum<PerkID>(ShopRecords::PerkName(product.itemID()), true, false, PerkID::None);
  if (perk == PerkID::None) return {};
  const std::string text = L("PERK_DESC_" + std::string(EnumName(perk)));
  // The two make-it-rain perks are answered before the perk model is fetched, so their texts do
  // not depend on it. Only this one shows the product's count.
  if (perk == PerkID::MakeItRain)
    return ZVTool::Format(L("MAKE_IT_RAIN_COUNT"), std::to_string(product.count()));
  if (perk == PerkID::ClanMakeItRain) return L("SHOP_ITEM_CLAN_MAKE_IT_RAIN_DESC");
  ActivePerkModel* timed = ActivePerkModel::instance();
  // Without the model there are no amounts, so the description goes out with its placeholders
  // unfilled.
  if (timed == nullptr) return text;
  const ActivePerkInfo& record = timed->GetPerkInfo(perk);
  // The duration is divided down to hours: 5400 gives 1.5. The amounts below are asked for at one
  // stack.
  const float hours = record.GetDuration() / 3600.0f;
  // The mana potion's first amount is written as a multiplier with two decimals, so 2.5 reads
  // 2.50x, instead of in the perk's own format.
  if (perk == PerkID::ManaPotion) {
    return ZVTool::Format(text, ZVTool::Format("{0:0.00}", record.GetBonusAmountA(1)) + "x",
                          record.GetFormattedBonusB(1), hours);
  }
  // Doom passes its second amount as a bare number, where the general case below uses the
  // formatted one.
  if (perk == PerkID::Doom)
    return ZVTool::Format(text, record.GetFormattedBonusA(1), record.GetBonusAmountB(1), hours);
  return ZVTool::Format(text, record.GetFormattedBonusA(1), record.GetFormattedBonusB(1), hours);
}

}  // namespace

// Picks the text by the product's type string. The upgrade types go to the helpers above, which
// return empty when their model or item cannot be found; a type matched by no branch also gives an
// empty text.
std::string ShopItemInfoPanelScript::StatsText(const ShopProductInfo& product) {
  const std::string& type = product.itemType();
  if (type == "avatar" || type == "avatar_frame" || type == "player_profile_background" ||
      type == "raid_profile_background") {
    return "POINTS_PRODUCT_DESC_" + type;
  }
  if (type == "card_currency" || type == "title" || type == "skill_point" ||
      type == "raid_wildcard" || type == "relics" || type == "equipment_shards") {
    // The key is made from the type itself, so card_currency looks up SHOP_DESC_CARD_CURRENCY. A
    // type added to this list needs a text under the matching key.
    return L("SHOP_DESC_" + Upper(type));
  }
  if (type == "random_weapon") return L("SHOP_STATS_WEAPON_UPGRADE");
  if (type == "perk") return PerkStats(product);
  if (type == "pet") return PetStats(product);
  if (type == "helper_weapon") return HelperWeaponStats(product);
  if (type == "clan_scroll") return ClanScrollStats(product);
  if (type == "equipment") {
    // The piece's primary bonus at the deal's level, in its bonus's own words.
    const EquipmentModel* equipment = EquipmentModel::instance();
    const BonusModel* bonuses = BonusModel::instance();
    const EquipmentID id = ParseEnum<EquipmentID>(product.itemID(), true, false, EquipmentID::None);
    const EquipmentMetaData* piece = equipment ? equipment->GetEquipmentInfo(id, false) : nullptr;
    if (piece == nullptr || bonuses == nullptr) return {};
    // The bonus is computed for whole levels, so a level of 12.7 counts as 12.
    const double level = std::floor(static_cast<double>(product.level()));
    return bonuses->GetBonusDisplayString(piece->GetPrimaryBonus(level), piece->Bonus, "");
  }
  return {};
}

void ShopItemInfoPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* buy = itemBuyButton.Get()) {
    connections_.push_back(buy->onClick.Connect([this] {
      PanelKit::PlayTap();
      BuyItem();
    }));
  }
  // First checked one second after Start and then every second, which keeps an open panel from
  // staying long past the deals' end.
  InvokeRepeating(kExpiryCheck, 1, 1, [this] { CheckIfDailyDealExpired(); });
}

void ShopItemInfoPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  if (LocalizationModel* texts = LocalizationModel::instance) {
    // These labels are added by this panel, so their fonts are set here in addition to what the
    // base class does.
    for (RichTextLabel* text : {itemStatsText.Get(), itemSubtitleText.Get()}) {
      if (text) texts->SetFont(text, language);
    }
  }
}

void ShopItemInfoPanelScript::PlayBuyParticles() {
  platform::ParticleSystem* particles = buyPS.Get();
  if (particles == nullptr) return;
  GameObject* go = particles->gameObject();
  // The world position is read before the object leaves the button and is put back afterwards, so
  // the burst starts where the button was.
  const platform::Vector3 at = go->transform()->position();
  go->transform()->SetParent(nullptr);
  go->transform()->SetPosition(at);
  // The panel's layer keeps them on the panel's camera.
  go->SetLayer(gameObject()->layer());
  particles->Play();
  platform::Handle<platform::ParticleSystem> handle(particles);
  // The timer belongs to the particle system and not to the panel, so it keeps running after the
  // panel is destroyed. Every tenth of a second it looks whether particles are left, and it
  // removes the object when there are none.
  particles->InvokeRepeating("BuyParticlesDone", 0.1f, 0.1f, [handle] {
    if (platform::ParticleSystem* live = handle.Get(); live && !live->IsAlive())
      GameObject::Destroy(live->gameObject());
  });
}

void ShopItemInfoPanelScript::OnDestroy() {
  // The expiry timer and the button's callback both capture this, so they are let go before the
  // base class tears down.
  CancelInvoke();
  connections_.clear();
  PanelScript::OnDestroy();
}

void ShopItemInfoPanelScript::Init(const ShopProductInfo& product) {
  // The panel keeps its own copy, because BuyItem and the expiry check need the product long after
  // Init has returned.
  productInfo = product;
  if (platform::Sprite* icon = itemIcon.Get()) {
    // The base scale is set before the picture is chosen, so a scale applied by SetSpriteByItem is
    // not overwritten.
    icon->transform()->SetLocalScale({1.25f, 1.25f, 1.25f});
    ShopTabScript::SetSpriteByItem(icon, product.item);
  }
  // Sold out once the purchases reach the limit: with a limit of 1, a count of 0 can buy and a
  // count of 1 cannot. The button is disabled and the cost label changes along with it.
  const bool canBuy = product.buyCount < product.maxBuyCount;
  if (platform::Button* buy = itemBuyButton.Get()) buy->interactable = canBuy;
  if (ShopCostScript* cost = costScript.Get()) {
    if (canBuy) {
      cost->SetCost(product);
    } else {
      cost->SetAsSoldOut();
    }
  }
  // General title and description by product; the equipment branch below replaces the title when
  // its piece is known, so it has to come later.
  SetTitle(product.GetUIItemType());
  SetDescription(product.GetUITitle(true));
  PanelKit::SetText(itemStatsText, StatsText(product));
  if (product.itemType() == "pet") {
    if (RichTextLabel* subtitle = itemSubtitleText.Get()) {
      subtitle->SetLineSpacing(0);
      subtitle->label()->bold = false;
    }
  }
  if (product.itemType() == "equipment") {
    if (RichTextLabel* stats = itemStatsText.Get()) stats->SetLineSpacing(0);
    // A piece shows its level and coloured name, and its rarity as the title.
    const EquipmentID id = ParseEnum<EquipmentID>(product.itemID(), true, false, EquipmentID::None);
    const EquipmentModel* equipment = EquipmentModel::instance();
    // An unknown piece keeps the general title and leaves the subtitle untouched.
    if (equipment != nullptr && equipment->GetEquipmentInfo(id, false) != nullptr) {
      PanelKit::SetText(itemSubtitleText, EquipmentModel::GetDisplayLevelString(product.level()) +
                                              " " + equipment->GetEquipmentTitleString(id, true));
      SetTitle(equipment->GetEquipmentRarityString(id, false) + " " + L("EQUIPMENT"));
    }
  }
  if (RichTextLabel* count = itemCountText.Get()) {
    // Equipment hides its count, though the text is still written.
    count->gameObject()->SetActive(product.itemType() != "equipment");
    count->SetText(product.GetUICounts());
  }
  if (GameObject* border = iconBorder.Get()) border->SetActive(product.NeedToShowBorder());
}

void ShopItemInfoPanelScript::BuyItem() {
  ShopModel* shop = ShopModel::instance();
  // A second tap while a purchase is under way is ignored.
  if (shop == nullptr || buying_) return;
  buying_ = true;
  platform::Handle<ShopItemInfoPanelScript> self(this);
  // The amount and the name are copied out now, because the answer may arrive when the panel and
  // its productInfo are gone.
  const int spent = productInfo.costAmount;
  const std::string analyticsName = productInfo.GetAnalyticsItemName();
  shop->BuyItem(productInfo.uuid(), productInfo.costType, productInfo.costAmount,
                ResourceItemType::DailyDeals, nullptr, [self, spent, analyticsName](bool success, bool) {
                  // Spending is logged on success even if the panel no longer exists; only the
                  // particles need it alive.
                  if (success) {
                    AnalyticsController::LogResourceSink(ResourceType::Diamonds, ZVDouble(spent),
                                                         ResourceItemType::DailyDeals, analyticsName);
                    if (ShopItemInfoPanelScript* panel = self.Get()) panel->PlayBuyParticles();
                  }
                  // Closes on failure as well as on success. The particles must be started first,
                  // since they detach from the panel's button before it is destroyed.
                  if (ShopItemInfoPanelScript* panel = self.Get()) panel->DestroyPanel();
                });
  // A purchase that could not start (too few diamonds) leaves the panel to try again.
  if (!shop->IsBuying()) buying_ = false;
}

// Takes the earlier of the shop's and the layout's expiry times, so whichever ends first closes
// the panel. Products of other types are left alone.
void ShopItemInfoPanelScript::CheckIfDailyDealExpired() {
  if (productInfo.productType != "daily_deal") return;
  const ShopModel* shop = ShopModel::instance();
  const ShopLayout* layout = ShopLayout::instance();
  DateTime expire = shop ? shop->dailyDealExpireTime : DateTime::MaxValue;
  if (layout != nullptr && layout->dailyDealExpireTime < expire)
    expire = layout->dailyDealExpireTime;
  // MaxValue stands for no known expiry, and the panel then stays open.
  if (expire == DateTime::MaxValue) return;
  // Closes in the last second and also when the time has already passed, as the difference is then
  // negative: 0.4 seconds left closes now, 1.2 seconds left waits for a later check.
  if ((expire - ZVTime::currentTimeUTC()).TotalSeconds() < 1) DestroyPanel();
}

ShopItemInfoPanelScript* PanelFactory::CreateShopItemInfoPanel(const ShopProductInfo& product) {
  return Open<ShopItemInfoPanelScript>(
      {.path = ShopItemInfoPanelScript::kTemplatePath},
      [&](ShopItemInfoPanelScript& panel) { panel.Init(product); });
}
