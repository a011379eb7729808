// The holiday event's panels answer the model's, the prestige screen's, the clan screens' and
// the shop's requests.
// The deep links open the reward path through here, as the screens sit above the model.
#include <string>
#include <vector>

#include "achievements/AchievementEventHooks.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "events/holiday/alchemy/ui/AlchemyStickers.h"
#include "events/holiday/ui/HolidayCurrencySticker.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "clan/ClanHooks.h"
#include "events/holiday/ui/HolidayClanScreens.h"
#include "fairies/AdChestHooks.h"
#include "fairies/FairyScreenHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "raid/modes/clan/ui/ClanAttackPageHooks.h"
#include "shop/ShopHooks.h"
#include "ui/DeepLinkHooks.h"
#include "ui/PanelModel.h"

namespace {

// Connects the holiday panels to code that must not depend on them. The constructor fills hook
// slots that other screens call, Awake listens to requests from the event models, and OnDestroy
// gives both up.
class HolidayScreenFills : public platform::Component {
 public:
  // The slots are filled on construction, before Awake. None of the functions keeps a model
  // pointer: each looks the model up when it is called, so it copes with a model that is absent or
  // replaced.
  HolidayScreenFills() {
    fills_.push_back(FillSlot(&PrestigeScreenHooks::createHolidaySticker,
                              [](platform::GameObject* holder, int amount) {
                                HolidayEventCurrencySticker* sticker =
                                    HolidayEventCurrencySticker::Create(holder);
                                if (sticker) sticker->SetAmountText(std::to_string(amount));
                                // The result tells the caller whether a sticker now stands in the
                                // holder, so it can lay out its screen without one.
                                return sticker != nullptr;
                              }));
    fills_.push_back(FillSlot(&WelcomeBackHooks::createSeasonPassBanner,
                              [](platform::GameObject* holder) {
                                return SeasonPassBannerScript::Create(holder) != nullptr;
                              }));
    fills_.push_back(
        FillSlot(&ShopHooks::createHolidayCurrencySticker, [](platform::GameObject* holder) {
          HolidayEventModel* m = HolidayEventModel::instance();
          // The shop shows the currency when the event has a look, pays a currency at all, and the
          // player has prestiged at least once. The null check has to come first, as the other
          // tests use the model.
          if (m == nullptr || m->LoadVisualData() == nullptr || !m->UsesCurrency() ||
              GameFacts::Get().prestigeCount() < 1) {
            return false;
          }
          HolidayEventCurrencySticker* sticker = HolidayEventCurrencySticker::Create(holder);
          // The hook passes no amount, so the text is emptied rather than left at whatever the
          // sticker was built with.
          if (sticker) sticker->SetAmountText("");
          return sticker != nullptr;
        }));
    fills_.push_back(FillSlot(&ShopHooks::holidayCurrencyLook, [] {
      HolidayEventModel* m = HolidayEventModel::instance();
      const HolidayEventVisualData* look = m ? m->LoadVisualData() : nullptr;
      // Without an event look the shop gets a default-made value, not an error, and can tell from
      // its empty fields that there is nothing to draw.
      if (look == nullptr) return ShopHolidayCurrencyLook{};
      return ShopHolidayCurrencyLook{look->spriteCollection, look->currencyShopSpriteName,
                                     look->localizationCurrencyNameKey};
    }));
    // The calendar's and the diamond fairy's sticker: the currency a day or an offer pays.
    auto holidaySticker = [](platform::GameObject* holder, int amount) -> platform::GameObject* {
      HolidayEventModel* m = HolidayEventModel::instance();
      // Stricter than the shop's sticker about time: the event must be running now, so a preview
      // or collect phase gives no sticker.
      if (m == nullptr || !m->IsEventRunning() || m->LoadVisualData() == nullptr ||
          !m->UsesCurrency()) {
        return nullptr;
      }
      HolidayEventCurrencySticker* sticker = HolidayEventCurrencySticker::Create(holder);
      if (sticker == nullptr) return nullptr;
      sticker->SetAmountText(std::to_string(amount));
      // The object is returned so that the caller can place or remove the sticker; null means that
      // nothing was made.
      return sticker->gameObject();
    };
    // One function serves both slots because they share a signature; a change to the conditions
    // above reaches the calendar and the fairy alike.
    fills_.push_back(FillSlot(&AchievementEventHooks::createHolidaySticker, holidaySticker));
    fills_.push_back(FillSlot(&FairyScreenHooks::createHolidaySticker, holidaySticker));
    fills_.push_back(FillSlot(
        &AchievementEventHooks::createIngredientSticker,
        [](platform::GameObject* holder, const std::string& amount) -> platform::GameObject* {
          // Whether an ingredient sticker is due is left to TryInitCurrencySticker, and null is
          // passed on as "none". The amount arrives as finished text and is not formatted here.
          AlchemyEventCurrencySticker* sticker = AlchemyStickers::TryInitCurrencySticker(holder);
          if (sticker == nullptr) return nullptr;
          sticker->SetAmountText(amount);
          return sticker->gameObject();
        }));
    fills_.push_back(FillSlot(
        &AdChestHooks::createAlchemySticker, [](platform::GameObject* holder, bool single) {
          AdChestSticker made;
          // The two forms fill different callbacks: a single sticker gets setDarkLayer and no
          // amount, the other gets setAmount and no dark layer. When no sticker is made, the
          // result goes back with its object and callbacks unset.
          if (single) {
            HolidayEventCurrencyStickerSingle* sticker =
                AlchemyStickers::TryInitSingleCurrencySticker(holder);
            if (sticker == nullptr) return made;
            made.object = sticker->gameObject();
            // The callback can be kept longer than the sticker lives, so it holds a handle and not
            // the raw pointer. Once the sticker is destroyed, Get gives null and the call does
            // nothing.
            platform::Handle<HolidayEventCurrencyStickerSingle> kept(sticker);
            made.setDarkLayer = [kept](bool visible) {
              if (auto* s = kept.Get()) s->SetDarkLayerVisibility(visible);
            };
            return made;
          }
          AlchemyEventCurrencySticker* sticker = AlchemyStickers::TryInitCurrencySticker(holder);
          if (sticker == nullptr) return made;
          made.object = sticker->gameObject();
          platform::Handle<AlchemyEventCurrencySticker> kept(sticker);
          made.setAmount = [kept](const std::string& amount) {
            if (auto* s = kept.Get()) s->SetAmountText(amount);
          };
          return made;
        }));
    fills_.push_back(FillSlot(&ClanHooks::isHolidayEventRunning, [] {
      const HolidayEventModel* m = HolidayEventModel::instance();
      // A missing model counts as no running event.
      return m != nullptr && m->IsEventRunning();
    }));
    fills_.push_back(FillSlot(&ClanHooks::buildHolidayClanProgress,
                              [](platform::GameObject* parent) -> platform::GameObject* {
                                HolidayClanProgressBar* bar = HolidayClanProgressBar::Create(parent);
                                return bar ? bar->gameObject() : nullptr;
                              }));
    fills_.push_back(FillSlot(&ClanAttackPageHooks::isHolidayEventRunning, [] {
      const HolidayEventModel* m = HolidayEventModel::instance();
      return m != nullptr && m->IsEventRunning();
    }));
    fills_.push_back(FillSlot(&ClanAttackPageHooks::tryInitCurrencySticker,
                              [](platform::GameObject* holder, int amount) {
                                HolidayEventModel* m = HolidayEventModel::instance();
                                // Asks for a look and a currency, but neither for a running event
                                // nor for a prestige, unlike the calendar's and the shop's
                                // stickers.
                                if (m == nullptr || m->LoadVisualData() == nullptr || !m->UsesCurrency()) {
                                  return false;
                                }
                                HolidayEventCurrencySticker* sticker = HolidayEventCurrencySticker::Create(holder);
                                if (sticker) sticker->SetAmountText(std::to_string(amount));
                                return sticker != nullptr;
                              }));
    fills_.push_back(FillSlot(&DeepLinkHooks::openHolidayEventRewardPanel,
                              [] { PanelFactory::CreateHolidayEventRewardPanel(); }));
    fills_.push_back(FillSlot(&DeepLinkHooks::isHolidayEventRewardPanelOpen, [] {
      for (const auto& handle : PanelModel::allPanels()) {
        PanelScript* panel = handle.Get();
        // A closing panel can still be in the list; it is passed over so that it does not count as
        // open. OpenPanel in HolidayScreens.cpp applies the same test, and the two must agree.
        if (panel && !panel->markForDestroy &&
            dynamic_cast<HolidayEventRewardPanelScript*>(panel)) {
          return true;
        }
      }
      return false;
    }));
  }
  // The connections are made here and not in the constructor because they need the models
  // themselves. A model that is missing at this point is skipped and not looked for again.
  void Awake() override {
    // The model asks for the pass offer and the season's result; the panels answer here.
    if (HolidayEventModel* model = HolidayEventModel::instance()) {
      connections_.push_back(model->SeasonPassPanelRequestedDelegate.Connect(
          [](IAPItem product, const std::string& body, bool small) {
            if (small) {
              PanelFactory::CreateSmallSeasonPassPanel(product, body);
            } else {
              PanelFactory::CreateSeasonPassPanel(product, body);
            }
          }));
      // The last event's result comes with a reply at load: it waits its turn among the panels.
      connections_.push_back(model->SeasonCompleteDelegate.Connect(
          [](const SeasonRankingInfo::PositionInfo& position) {
            // The position is captured by value: the panel may open long after this call returns,
            // when the delegate's reference may no longer be valid.
            PanelModel::OpenInTurn(
                [position] { PanelFactory::CreateSeasonCompletePanel(position); });
          }));
    }
    if (AlchemyEventModel* alchemy = AlchemyEventModel::instance()) {
      connections_.push_back(alchemy->OnEventOpened.Connect([] {
        PanelFactory::CreateAlchemyEventPanel();
        // The first opening of a new alchemy event introduces it.
        HolidayEventModel* holiday = HolidayEventModel::instance();
        if (holiday && holiday->CanShowEventInfoOnce()) {
          // Marked as seen before the info panel opens, so a second opening of the alchemy panel
          // does not introduce the same event again. The side bar button leaves alchemy out of its
          // own introduction for this reason.
          holiday->UpdateSeenEventId();
          PanelFactory::CreateHolidayEventInfoPanel(HolidayEventType::Alchemy);
        }
      }));
    }
  }
  void OnDestroy() override {
    // The model connections go first and the hook fills after them, so neither list is left behind
    // when the scene ends.
    connections_.clear();
    fills_.clear();
  }

 private:
  std::vector<platform::Connection> connections_;
  // Holds the fills for as long as this component lives; it must not be cleared earlier, or the
  // screens lose their hooks in the middle of a scene.
  std::vector<SlotFill> fills_;
};

}  // namespace

// Placed after both event models so that instance() already finds them when Awake connects.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("HolidayEventModel", "AlchemyEventModel"), HolidayScreenFills);
