/*
 * Builds and runs the panels that show a chest and sell it: one with crate art, content rows and
 * promotion texts, the other with only a picture, a name and a price. PanelFactory opens them by
 * template path and hands the record to Init, and Start connects the buy button. Both sell through
 * Buy, which reads the item, currency, price and level from the panel, so Init and BuyChest must
 * set these first. The gold chest promotion is looked up anew for each set of rows or texts rather
 * than stored.
 */
#include "shop/ui/ShopChestPanels.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "data/LocalizationModel.h"
#include "fairies/AdChestHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "shop/PromotionModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/ShopChestInfoListItemScript.h"
#include "shop/ui/ShopCostScript.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
using platform::GameObject;
constexpr const char* kLog = "ShopChestPanel";

// With `cost` given, a ShopCostScript is added and takes the button's caption as its price label.
// A null `cost` leaves the caption to the caller, as the mystery panel does to write a price in
// tokens.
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
  // The frame's own yes and no buttons are left out because the buy button below is the panel's
  // only choice of that sort.
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.4f, 7.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame must run first: it fills panelGO, under which everything else hangs, and the
  // description moved below.
  GameObject* box = panel->panelGO.Get();
  // The crate, from the shop's drawings: body, inside, lid and a glow behind.
  GameObject* chest = PanelKit::AddGroup(box, "ChestMain", {0, 1.55f, -0.1f});
  panel->chestMainObject = chest;
  platform::SpriteCollection* art = platform::SpriteCollection::Get("ShopCollection");
  // The parts get a sheet but no picture. Init later names the frame for the chest's type, and
  // that short form of SetSprite relies on the sheet set here.
  auto part = [&](const char* name, platform::Vector3 at, platform::Vector2 size) {
    auto* sprite = PanelKit::AddGroup(chest, name, at)->AddComponent<platform::Sprite>();
    sprite->size = size;
    sprite->SetCollection(art);
    return sprite;
  };
  GameObject* glow = PanelKit::AddGroup(chest, "ChestGlow", {0, 0.1f, 0.02f});
  auto* shine = glow->AddComponent<platform::Sprite>();
  shine->SetSprite(platform::SpriteCollection::Get("RewardRevealCollection"), "glow");
  shine->size = {1.6f, 1.2f};
  shine->showName = false;
  shine->color = {1, 0.9f, 0.4f, 0.35f};
  panel->chestGlow = glow;
  panel->chestBottom = part("ChestBottom", {0, -0.12f, 0}, {1.1f, 0.7f});
  panel->chestInterior = part("ChestInterior", {0, 0.12f, -0.005f}, {1.0f, 0.3f});
  panel->chestTop = part("ChestTop", panel->closedPosition, {1.1f, 0.55f});
  // "What the crate holds" under the crate, the rows under it.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 0.85f, -0.1f});
    description->label()->size = {5, 0.4f};
  }
  // The text and the grid of rows cover the same area. BuildContentRows hides the text as soon as
  // one row exists, so it serves only as a fallback.
  panel->contentsText = PanelKit::AddText(box, "Contents", {0, -0.55f, -0.1f}, {5, 2.7f}, 0.16f);
  panel->gridGO = PanelKit::AddGroup(box, "Grid", {0, 0.4f, -0.1f});
  GameObject* special = PanelKit::AddGroup(box, "Special", {0, 2.6f, -0.1f});
  panel->specialObject = special;
  panel->specialText = PanelKit::AddText(special, "SpecialText", {0, 0, 0}, {5, 0.4f}, 0.16f);
  panel->dateText = PanelKit::AddText(box, "DateText", {0, -2.2f, -0.1f}, {5, 0.5f}, 0.13f);
  ShopCostScript* cost = nullptr;
  panel->buyButton = AddBuyButton(box, {0, -3.0f, -0.1f}, &cost);
  panel->costScript = cost;
  // The crate's parts draw over the panel's box.
  PanelTemplates::DrawWithPanel(chest);
  return root;
}

GameObject* BuildMysteryPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopMysteryChestInfoPanel", parent);
  auto* panel = root->AddComponent<ShopMysteryChestInfoPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  // This panel's Init sets no description, so the frame is built without one.
  parts.description = false;
  parts.size = {5.0f, 4.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The chest's drawing over its name, as its shop row shows it; the panel stood empty above it.
  auto* picture = PanelKit::AddGroup(box, "ChestPicture", {0, 1.45f, -0.1f})->AddComponent<platform::Sprite>();
  picture->SetSprite(platform::SpriteCollection::Get("ShopCollection"), "mystery_chest");
  picture->size = {1.3f, 1.1f};
  panel->itemName = PanelKit::AddText(box, "ItemName", {0, 0.6f, -0.1f}, {4.6f, 0.6f}, 0.22f);
  // Null because this price is not in diamonds: the caption becomes diamondsCost, and Init writes
  // the token icon and the number into it.
  platform::Button* buy = AddBuyButton(box, {0, -1.2f, -0.1f}, nullptr);
  panel->buyButton = buy;
  if (platform::Transform* caption = buy->transform()->Find("Text")) {
    panel->diamondsCost =
        platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
  }
  PanelTemplates::DrawWithPanel(picture->gameObject());
  return root;
}

const platform::TemplateRegistration kChestPanel(ShopChestInfoPanelScript::kTemplatePath,
                                                 BuildChestPanel);
const platform::TemplateRegistration kMysteryPanel(ShopMysteryChestInfoPanelScript::kTemplatePath,
                                                   BuildMysteryPanel);

// Buys the crate and hands the reward to the opening; a failure that reset the list closes `panel`.
// `analyticsName`, when not empty, is told the diamonds spent once the server sells.
template <typename Panel>
void Buy(Panel& panel, bool mystery, const std::string& analyticsName) {
  ShopModel* shop = ShopModel::instance();
  // An empty currency means the panel has nothing to sell, and the tap is dropped. The mystery
  // panel's Init leaves it empty for a record that is not the mystery chest.
  if (shop == nullptr || panel.costType.empty()) return;
  // The answer comes through callbacks, by which time the panel may be closed. The panel is
  // therefore held by handle, and the level and price are copied now instead of read from it
  // later.
  platform::Handle<Panel> self(&panel);
  const int level = panel.currentChestLevel;
  const int spent = panel.cost;
  shop->BuyItem(
      panel.itemStringID, panel.costType, panel.cost, ResourceItemType::Chests,
      [self, mystery, level, spent, analyticsName](ShopModel::Continue grant, int chestIndex) {
        // The mystery chest is paid in chest tokens, not diamonds: no diamond sink for it.
        if (!mystery && !analyticsName.empty()) {
          AnalyticsController::LogResourceSink(ResourceType::Diamonds, ZVDouble(spent),
                                               ResourceItemType::Chests, analyticsName);
        }
        // The reward is granted through `grant`. The opening receives it to run within its
        // sequence; if no opening can be made, it is called at once so the purchase still pays
        // out.
        ChestRewardAnimationScript* opening = ChestRewardAnimationScript::Create();
        if (opening == nullptr) {
          grant();
        } else if (mystery) {
          opening->StartMysteryChestSequence(grant, chestIndex);
        } else {
          opening->StartNormalChestSequence(grant, level, true);
        }
        // The panel closes only after the opening has been started, and not at all if the player
        // has closed it already.
        if (Panel* p = self.Get()) p->DestroyPanel();
      },
      [self](bool ok, bool reset) {
        // A failure without a reset leaves the panel open, so the player can tap again. Success
        // needs nothing here, as the first callback has closed the panel.
        if (!ok && reset) {
          if (Panel* p = self.Get()) p->DestroyPanel();
        }
      });
}

// Returned by value, and empty when there is no promotion model, so callers treat a missing model
// and a missing promotion alike.
std::optional<PromotionInfo> GoldChestPromotion() {
  const PromotionModel* promotions = PromotionModel::instance();
  return promotions ? promotions->GetPromotionInfo(PromoTypes::GoldChest) : std::nullopt;
}

// Makes the amount shown for a kind: the raw count goes through the promotion first, then relic
// counts are turned into relic amounts. The order matters, because the relic totals are worked out
// from the promoted count. `promotion` may be null.
std::string CountText(ShopChestContentType kind, int rawCount, int chestLevel,
                      const PromotionInfo* promotion) {
  bool boosted = false;
  // PromotedCount also sets `boosted`, which decides below whether the text is coloured and gets
  // the bonus label.
  const int count = ShopChestInfo::PromotedCount(kind, rawCount, chestLevel, promotion, boosted);
  std::string amount = std::to_string(count);
  if (kind == ShopChestContentType::relics) {
    // For both relic kinds the count only feeds the calculation of an amount; that amount is shown
    // in short form in place of the count.
    amount = ZVTool::ShowDoubleInShortString(ShopModel::GetRelicTotalAmount(count));
  } else if (kind == ShopChestContentType::SeasonalRelics) {
    amount = ZVTool::ShowDoubleInShortString(ShopModel::GetSeasonalRelicTotalAmount(count));
  }
  // The negative character spacing narrows the gap between the "x" and the number without removing
  // it.
  const std::string text = "x<cspace=-0.5em> </cspace>" + amount;
  if (!boosted) return text;
  // The constant opens a colour tag, so the closing tag must come after the bonus label or the
  // colour would run on into the name that ContentRows appends.
  return std::string(ZVConst::COLORHEX_LEGENDARY) + text + " " + L("CHEST_SPECIAL_ITEMBONUS") +
         "</color>";
}

}  // namespace

// Both the rows and the fallback text filter through this, so they agree on what the player can
// get.
bool ShopChestInfoPanelScript::CanShowReward(ShopChestContentType type) {
  switch (type) {
    case ShopChestContentType::None: return false;
    case ShopChestContentType::HolidayCurrency: {
      // Only a player who has prestiged gets the running event's currency, and only when it has one.
      const PrestigeModel* prestige = PrestigeModel::instance();
      const HolidayCurrencyLook look = AdChestHooks::Get().holidayCurrencyLook();
      return prestige != nullptr && prestige->HasPrestigedBefore() &&
             WelcomeBackHooks::Get().isHolidayEventRunning() && look.usesCurrency;
    }
    // The seasonal kinds need both conditions: being in the endgame without a running season hides
    // them, and so does the reverse.
    case ShopChestContentType::SeasonalRelics:
    case ShopChestContentType::seasonalPetsLvl5:
    case ShopChestContentType::seasonalPetsLvl1:
      return GameFacts::Get().isInEndgame() && GameFacts::Get().isPlayerSeasonActive();
    // A kind not listed above is shown without conditions, so one that depends on the player's
    // progress needs its own case.
    default: return true;
  }
}

// Looks the promotion up itself, so a row can ask for its text with just the kind, raw count and
// level. The pointer passed on refers to the local copy and is good only during this call.
std::string ShopChestInfoPanelScript::ContentCountText(ShopChestContentType kind, int count,
                                                       int chestLevel) {
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  return CountText(kind, count, chestLevel, promotion ? &*promotion : nullptr);
}

// Throws away the old rows and makes new ones, since UpdateLanguage calls it on every language
// change as well as from Init.
void ShopChestInfoPanelScript::BuildContentRows(const ShopChestInfo& record) {
  for (const auto& row : shopChestInfoListItem) {
    if (ShopChestInfoListItemScript* live = row.Get()) GameObject::Destroy(live->gameObject());
  }
  // Must be emptied before rows are added, because its size gives the place of the next row.
  shopChestInfoListItem.clear();
  GameObject* grid = gridGO.Get();
  if (grid == nullptr) return;
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  const int level = record.ChestLevel();
  auto add = [&](ShopChestContentType kind, int count) {
    GameObject* go = platform::Templates::Instantiate(ShopChestInfoListItemScript::kTemplatePath, grid);
    auto* row = go ? go->GetComponent<ShopChestInfoListItemScript>() : nullptr;
    if (row == nullptr) return;
    // The size is read before this row is stored, so it equals the number of rows above. At a
    // height of 0.5 the first row lies at 0 and the third at -1.0. Kinds that are filtered out
    // leave no gap.
    go->transform()->SetLocalPosition(
        {0, -static_cast<float>(shopChestInfoListItem.size()) * ShopChestInfoListItemScript::kHeight, 0});
    // Made after the panel was placed: its layer and its drawing order, or it would not show.
    ZVTool::SetLayerRecursively(go, grid->layer());
    PanelTemplates::DrawWithPanel(go);
    row->Init(kind, count, level);
    shopChestInfoListItem.emplace_back(row);
  };
  // Kinds and counts are parallel lists, and the loop stops at the shorter one: three kinds with
  // two counts make two rows.
  for (size_t i = 0;
       i < record.topChestContentTypes.size() && i < record.topChestContentCounts.size(); ++i) {
    const ShopChestContentType kind = record.topChestContentTypes[i];
    if (CanShowReward(kind)) add(kind, record.topChestContentCounts[i]);
  }
  // A promotion may add a kind the chest does not hold. It comes last with a raw count of 0, so
  // its number is left entirely to the promotion.
  const ShopChestContentType extra = record.PromotionRowKind(promotion ? &*promotion : nullptr);
  if (extra != ShopChestContentType::None && CanShowReward(extra)) add(extra, 0);
  // The rows stand in for the one text of the contents.
  if (RichTextLabel* text = contentsText.Get())
    text->gameObject()->SetActive(shopChestInfoListItem.empty());
}

// The text form of BuildContentRows, one string per row with the same filter, order and promotion
// row. A change to one has to be made in the other, or the fallback text will differ from the
// rows.
std::vector<std::string> ShopChestInfoPanelScript::ContentRows(const ShopChestInfo& record) {
  std::vector<std::string> rows;
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  const PromotionInfo* promo = promotion ? &*promotion : nullptr;
  const int level = record.ChestLevel();
  auto row = [&](ShopChestContentType kind, int count) {
    // The holiday currency is named by its event.
    const std::string name = kind == ShopChestContentType::HolidayCurrency
                                 ? L(AdChestHooks::Get().holidayCurrencyLook().nameKey)
                                 : L("SHOP_" + std::string(EnumName(kind)));
    rows.push_back(CountText(kind, count, level, promo) + " " + name);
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
  // The routine waits before it touches the crate, which leaves time for Init to choose the
  // pictures and scales it works with.
  StartRoutine(OpeningRoutine());
  if (platform::Button* buy = buyButton.Get()) {
    connections_.push_back(buy->onClick.Connect([this] {
      PanelKit::PlayTap();
      BuyChest();
    }));
  }
}

void ShopChestInfoPanelScript::OnDestroy() {
  // The click handler captures `this`, so it is disconnected before the base class tears the panel
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

// A null record is logged and leaves hasChestInfo unset, and with that UpdateLanguage writes no
// contents and BuyChest does nothing.
void ShopChestInfoPanelScript::Init(const ShopChestInfo* record, int) {
  if (record == nullptr) {
    platform::LogError(kLog, "shopChestInfo is NULL!");
    return;
  }
  // Kept as a copy, because language changes and the purchase need the record long after the
  // caller's own may be gone.
  thisShopChestInfo = *record;
  hasChestInfo = true;
  if (GameObject* special = specialObject.Get()) special->SetActive(false);
  cost = record->cost;
  costType = "diamonds";
  if (ShopCostScript* label = costScript.Get()) label->SetDiamondCost(cost);
  auto draw = [](const platform::Handle<platform::Sprite>& sprite, const char* frame) {
    if (platform::Sprite* s = sprite.Get()) s->SetSprite(frame);
  };
  // Multiplies the scale the part already has. OpeningRoutine reads the interior's scale after its
  // first wait, so the stretch made here is the size the interior grows back to.
  auto stretch = [](const platform::Handle<platform::Sprite>& sprite, float x, float y) {
    if (platform::Sprite* s = sprite.Get()) {
      const platform::Vector3 scale = s->transform()->localScale();
      s->transform()->SetLocalScale({scale.x * x, scale.y * y, scale.z});
    }
  };
  // The same interior serves every chest type; only the lid and body below differ.
  draw(chestInterior, "ChestMiddleSilver");
  switch (record->chestType) {
    // Only this type can show the special line, and only while the promotion is enabled. For the
    // others it stays hidden from above.
    case 3:
      SetTitle("SHOP_GORAK_CHEST");
      draw(chestTop, "GoldChestTop");
      draw(chestBottom, "GoldChestBot");
      if (GameObject* special = specialObject.Get())
        special->SetActive(PromotionModel::GoldChestEnabled());
      break;
    case 2:
      SetTitle("SHOP_SILVER_CHEST");
      draw(chestTop, "SilverChestTop");
      draw(chestBottom, "SilverChestBot");
      stretch(chestBottom, 1, 0.9f);
      stretch(chestInterior, 1.1f, 1);
      break;
    case 1:
      SetTitle("SHOP_WOOD_CHEST");
      draw(chestTop, "WoodChestTop");
      draw(chestBottom, "WoodChestBot");
      stretch(chestInterior, 1.09f, 1);
      break;
    // Any other type leaves the title, lid and body as they are.
    default: break;
  }
  // Levels count from 0 and types from 1, so type 3 gives level 2.
  currentChestLevel = record->chestType - 1;
  SetDescription("SHOP_CHEST_TOTAL_ITEMS");
  // Fills the texts and rows at once in the current language. It must follow the copy of the
  // record and hasChestInfo, without which it would return early.
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void ShopChestInfoPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // The language may be applied before Init has run, when there is no record to describe yet.
  if (!hasChestInfo) return;
  std::string contents;
  for (const std::string& row : ContentRows(thisShopChestInfo))
    contents += (contents.empty() ? "" : "\n") + row;
  PanelKit::SetText(contentsText, contents);
  // Runs after the fallback text is written and then decides whether that text stays visible.
  BuildContentRows(thisShopChestInfo);
  PanelKit::SetText(specialText, L("CHEST_SPECIAL_TITLE"));
  PanelKit::SetText(dateText, PromotionText());
}

// The crate shut, shaken a moment, its lid lifted and then bobbing for as long as the panel is open.
platform::Routine ShopChestInfoPanelScript::OpeningRoutine() {
  // The parts are looked up after this wait, so if one has gone in the meantime the routine simply
  // ends.
  co_await platform::WaitForSeconds{0.4f};
  platform::Sprite* top = chestTop.Get();
  platform::Sprite* inside = chestInterior.Get();
  GameObject* main = chestMainObject.Get();
  if (top == nullptr || inside == nullptr || main == nullptr) co_return;
  // The shaking moves the crate around this point and puts it back afterwards; offsets added to
  // the current position would let it drift.
  const platform::Vector3 rest = main->transform()->localPosition();
  top->transform()->SetLocalPosition(closedPosition);
  PanelKit::Show(chestGlow, false);
  inside->gameObject()->SetActive(false);
  // Saved before the scale is set to zero, so the opening can grow the interior back to the
  // stretch Init gave it.
  const platform::Vector3 insideScale = inside->transform()->localScale();
  inside->transform()->SetLocalScale({0, 0, 0});
  // A point of the unit disc each frame, from the panel's own sequence (no shared random).
  auto next = [this] {
    // A linear congruential step; unsigned overflow wraps by definition and is part of it.
    // Dropping the low 8 bits leaves 24, and dividing by 2^24 gives a value from 0 up to but not
    // including 1, which a float holds exactly.
    shakeSeed_ = shakeSeed_ * 1664525u + 1013904223u;
    return static_cast<float>(shakeSeed_ >> 8) / static_cast<float>(1u << 24);
  };
  // Measured in time rather than frames, so the shake lasts about 0.35 seconds at any frame rate.
  for (float shaken = 0; shaken < 0.35f; shaken += platform::Time::deltaTime()) {
    float x = 0, y = 0;
    // Draws points in a square and keeps those inside the unit circle, so no direction is
    // favoured. (0.9, 0.9) gives 1.62 and is drawn again; (0.6, 0.6) gives 0.72 and moves the
    // crate by 0.03 each way.
    do {
      x = next() * 2 - 1;
      y = next() * 2 - 1;
    } while (x * x + y * y > 1);
    main->transform()->SetLocalPosition({rest.x + x * 0.05f, rest.y + y * 0.05f, rest.z});
    co_await platform::NextFrame{};
  }
  main->transform()->SetLocalPosition(rest);
  platform::TweenService& tweens = platform::TweenService::Instance();
  tweens.MoveLocal(top->gameObject(), openPosition, 0.1f);
  tweens.Scale(top->gameObject(), {1, 0.7f, 1}, 0.1f);
  tweens.Scale(inside->gameObject(), insideScale, 0.1f);
  // The interior still has zero scale when it is switched on, so it grows into view as the lid
  // lifts instead of popping up.
  inside->gameObject()->SetActive(true);
  PanelKit::Show(chestGlow, true);
  // Longer than the 0.1 second tweens, so the lid has reached its open position before the bobbing
  // moves it.
  co_await platform::WaitForSeconds{0.5f};
  const platform::Vector3 lowered{openPosition.x, openPosition.y - 0.05f, openPosition.z};
  // Each wait lasts as long as the tween before it, so two moves never pull on the lid at once.
  // One bob down and up takes four seconds.
  for (;;) {
    tweens.MoveLocal(top->gameObject(), lowered, 2);
    co_await platform::WaitForSeconds{2.0f};
    tweens.MoveLocal(top->gameObject(), openPosition, 2);
    co_await platform::WaitForSeconds{2.0f};
  }
}

// Gives an empty string without a promotion, which clears the date line.
std::string ShopChestInfoPanelScript::PromotionText() {
  const std::optional<PromotionInfo> promotion = GoldChestPromotion();
  if (!promotion) return {};
  // A multiplier above 1 picks the multiplying text and its number; otherwise the additive one is
  // used. A multiplier of 2 shows 2, while a multiplier of 1 with an additive of 5 shows 5.
  const bool multiplies = promotion->Multiplier > 1;
  std::string reward(EnumName(promotion->Reward));
  // The localization keys are in capitals. The character goes through unsigned char because
  // toupper is undefined for negative values.
  std::transform(reward.begin(), reward.end(), reward.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ZVTool::Format(
      L(multiplies ? "CHEST_SPECIAL_DESC_MULT" : "CHEST_SPECIAL_DESC_ADD"),
      ZVTool::ShowDoubleInShortString(multiplies ? promotion->Multiplier : promotion->Additive),
      L("REWARD_" + reward), promotion->GetFormattedEndDate());
}

void ShopChestInfoPanelScript::BuyChest() {
  if (!hasChestInfo) return;
  // Buy takes the item from the panel, so this must be set before the call.
  itemStringID = thisShopChestInfo.chestID;
  // The chest's ID decides whether this counts as a mystery purchase, which picks the opening
  // sequence and keeps the price out of the diamond log.
  Buy(*this, itemStringID == "mystery_chest",
      AnalyticsController::GetChestAnalyticsName(thisShopChestInfo.chestType, thisShopChestInfo.tier));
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
  // Stays empty unless the record is the mystery chest, and an empty currency makes Buy refuse the
  // purchase.
  costType.clear();
  if (record.chestID == "mystery_chest") {
    costType = "chest_token";
    PanelKit::SetText(itemName,
                      std::string(ZVConst::COLORHEX_LEVEL) + L("MYSTERY_CHEST") + "</color>");
    PanelKit::SetText(diamondsCost, "<sprite=\"textSprites\" index=28>" + std::to_string(cost));
    // The mystery chest has a fixed level, whatever its record's type says.
    level = 3;
  }
  thisShopChestInfo = record;
  // Set on the panel's copy after the assignment, which would otherwise overwrite it; the caller's
  // record is untouched. The mystery chest at level 3 becomes "crate4", and a record of type 2
  // becomes "crate2".
  thisShopChestInfo.itemID = "crate" + std::to_string(level + 1);
  currentChestLevel = level;
}

void ShopMysteryChestInfoPanelScript::BuyChest() {
  itemStringID = thisShopChestInfo.chestID;
  // The empty analytics name goes with the mystery flag: either one alone already keeps this
  // purchase out of the diamond log.
  Buy(*this, true, "");
}

// The record needs to last only through Init, which copies it.
ShopChestInfoPanelScript* PanelFactory::CreateShopChestInfoPanel(const ShopChestInfo& record,
                                                                 int numBuysRemaining) {
  return Open<ShopChestInfoPanelScript>(
      {.path = ShopChestInfoPanelScript::kTemplatePath},
      [&](ShopChestInfoPanelScript& panel) { panel.Init(&record, numBuysRemaining); });
}

// Passes the record by reference, so unlike the other panel's Init this one has no null case to
// handle.
ShopMysteryChestInfoPanelScript* PanelFactory::CreateMysteryShopChestInfoPanel(
    const ShopChestInfo& record, int numBuysRemaining) {
  return Open<ShopMysteryChestInfoPanelScript>(
      {.path = ShopMysteryChestInfoPanelScript::kTemplatePath},
      [&](ShopMysteryChestInfoPanelScript& panel) { panel.Init(record, numBuysRemaining); });
}
