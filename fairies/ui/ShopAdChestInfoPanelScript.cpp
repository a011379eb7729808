/*
 * Shows one ad chest and carries its claim from the button press to the opening. The builder at
 * the end assembles the template, the factory opens it and hands a copy of the model's chest to
 * Init, and Init fills the tier boxes, reward pages and buttons. Model events then refresh that
 * copy or close the panel. Both ways of claiming, the video and collect-all, end in ClaimChest.
 * Handlers are connected in Awake, before there is a chest, so `hasChest_` keeps them idle until
 * Init has run.
 */
#include "fairies/ui/ShopAdChestInfoPanelScript.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "data/LocalizationModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "fairies/ui/ShopAdChestRewardList.h"
#include "fairies/ui/ShopChestInfoTierContainer.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "ui/AdsHooks.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {
using platform::GameObject;
// Starting and cancelling the countdown go by this one name, which is how a restart replaces the
// running timer.
constexpr const char* kTimer = "AdChestPanelTimer";
constexpr const char* kLog = "AdChests";
}  // namespace

void ShopAdChestInfoPanelScript::Awake() {
  PanelScript::Awake();
  if (ShopAdChestTierModel* model = ShopAdChestTierModel::instance()) {
    // The panel works on its own copy of the chest, replaced only when the changed chest has the
    // same type. The buttons and countdown are refreshed for a change to another chest too.
    availability_ = model->OnAvailabilityUpdate.Connect([this](const AdChestInfo& changed) {
      if (!hasChest_) return;
      if (changed.ChestType == chestInfo.ChestType) chestInfo = changed;
      UpdateAvailability();
    });
    // A reset runs Init again on the open panel, so whatever Init does must bear repeating.
    reset_ = model->OnReset.Connect([this] {
      if (!hasChest_) return;
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateAlertPanel("CHEST_RESET_HEADER", "CHEST_RESET_DESCRIPTION");
      }
      if (ShopAdChestTierModel* chests = ShopAdChestTierModel::instance()) {
        Init(chests->GetVideoChestInfo(chestInfo.ChestType));
      }
    });
    collected_ = model->OnCollected.Connect([this](VideoAdChestType) { DestroyPanel(); });
  }
  eventInfo_ = AdChestHooks::Get().connectEventInfoUpdated([this] {
    if (hasChest_) UpdateCurrencyStickHolder();
  });
  vipPoints_ = AdChestHooks::Get().connectVipPointsChanged([this] {
    if (hasChest_) UpdateButtons();
  });
  if (platform::Button* all = claimAllButton.Get()) {
    claimAll_ = all->onClick.Connect([this] { ClaimAllButtonHandler(); });
  }
  if (PageSwitcher* pages = pageSwitcher.Get()) {
    pageSwitched_ = pages->OnPageSwitched.Connect([this] { OnPageSwitchedHandler(); });
  }
}

// The copy and `hasChest_` are set first because the calls below read them; UpdateLanguage, for
// one, refreshes availability only once there is a chest.
void ShopAdChestInfoPanelScript::Init(const AdChestInfo& chest) {
  chestInfo = chest;
  hasChest_ = true;
  SetTitle("SHOP_AD_CHEST_" + std::string(EnumName(chest.ChestType)));
  SetDescription("VIDEO_CHEST_DESC");
  if (RichTextLabel* timer = timerText.Get()) timer->gameObject()->SetActive(false);
  // With a template that does not fit the chest, Init stops before it sets up the video button,
  // the countdown and the starting page.
  if (!SetChesTierContainers()) return;
  UpdateButtons();
  UpdateAvailability();
  UpdateLanguage(LocalizationModel::currentLanguage);
  UpdateCurrencyStickHolder();
  if (RewardedVideoButton* button = videoButtonScript.Get()) {
    // The watched video claims at once; a later press has nothing more to collect.
    button->Init(AdChestPlacement(chest.ChestType), [this] { VideoButtonCollectibleHandler(); },
                 {});
    // Remembers the tier at the press that starts the video. The chest copy can be replaced while
    // the video plays, and the claim should still be for the tier the player pressed on.
    clicked_ = button->OnButtonClicked.Connect([this] {
      if (RewardedVideoButton* video = videoButtonScript.Get(); video && !video->IsCollectible()) {
        claimedTier = chestInfo.CurrentTier;
      }
    });
  }
  // Opens on the current tier's page: with MinTier 1 and CurrentTier 2 that is page index 1. The
  // boxes were marked from the earlier page, and OnPageSwitchedHandler moves the mark.
  if (PageSwitcher* pages = pageSwitcher.Get())
    pages->ActiveIndex(chest.CurrentTier - chest.MinTier);
}

bool ShopAdChestInfoPanelScript::SetChesTierContainers() {
  if (allTierContainers.empty()) {
    platform::LogError(kLog, "allTierContainers not initialized in prefab");
    return false;
  }
  // Both ends count: tiers 1 to 3 make 3 - 1 + 1 = 3. The boxes must match this number exactly,
  // while missing reward lists are merely skipped below.
  const int tiers = chestInfo.MaxTier - chestInfo.MinTier + 1;
  if (static_cast<int>(allTierContainers.size()) != tiers) {
    platform::LogError(
        kLog, ZVTool::Format("Prefab has {0} instead of {1}",
                             std::to_string(allTierContainers.size()), std::to_string(tiers)));
    return false;
  }
  const PageSwitcher* pages = pageSwitcher.Get();
  const bool all = chestInfo.CanCollectAllTiers();
  // Rebuilt on each Init, so the list holds one connection per live box and none from the round
  // before.
  tierClicks_.clear();
  for (int i = 0; i < tiers; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (ShopChestInfoTierContainer* box = allTierContainers[at].Get()) {
      box->Init(i + chestInfo.MinTier, chestInfo.ChestType, pages && i == pages->ActiveIndex(),
                all);
      tierClicks_.push_back(box->OnButtonClickedDelegate.Connect(
          [this](int tier) { OnChestContainerButtonClicked(tier); }));
    }
    if (at < rewardListSubPanels.size()) {
      if (ShopAdChestRewardListSubPanel* list = rewardListSubPanels[at].Get()) {
        list->Init(chestInfo.ChestType, i + chestInfo.MinTier);
      }
    }
  }
  return true;
}

// Without a page switcher the first page counts as shown, which gives MinTier.
int ShopAdChestInfoPanelScript::ShownTier() const {
  const PageSwitcher* pages = pageSwitcher.Get();
  return (pages ? pages->ActiveIndex() : 0) + chestInfo.MinTier;
}

void ShopAdChestInfoPanelScript::OnChestContainerButtonClicked(int tier) {
  PageSwitcher* pages = pageSwitcher.Get();
  // A press on the box already shown changes nothing, so the shine does not play again for it.
  if (pages != nullptr && tier - chestInfo.MinTier != pages->ActiveIndex()) {
    pages->ActiveIndex(tier - chestInfo.MinTier);
  }
}

void ShopAdChestInfoPanelScript::OnPageSwitchedHandler() {
  if (!hasChest_) return;
  PlayShineAnimation();
  UpdateAllTabButtons();
}

void ShopAdChestInfoPanelScript::UpdateAllTabButtons() {
  const int shown = ShownTier();
  for (const auto& box : allTierContainers) {
    if (ShopChestInfoTierContainer* b = box.Get()) b->SetSelectedButton(b->ChestTier == shown);
  }
}

// The flash goes from clear to `whiteShineColor` and back, 0.1 s each way. Stopping the old fade
// and clearing the colour first lets quick page changes restart it cleanly. The second half goes
// through a handle, as the sprite may be gone by the time the first half ends.
void ShopAdChestInfoPanelScript::PlayShineAnimation() {
  platform::Sprite* shine = whiteShineSprite.Get();
  if (shine == nullptr) return;
  GameObject* go = shine->gameObject();
  ZVTool::StopFade(go);
  shine->SetColor({0, 0, 0, 0});
  platform::Handle<GameObject> self(go);
  ZVTool::FadeTo(go, whiteShineColor, 0.1f, 0, false, {}, [self] {
    if (GameObject* g = self.Get()) ZVTool::FadeTo(g, {0, 0, 0, 0}, 0.1f);
  });
}

void ShopAdChestInfoPanelScript::UpdateButtons() {
  SetClaimAllButtonState(chestInfo.IsAvailable());
  SetVideoButtonState(chestInfo.IsAvailable());
}

// Cancelling before starting leaves a single countdown however often this is called, and Init
// alone reaches it twice, directly and through UpdateLanguage. The first tick has no delay, so the
// timer's label is right at once; UpdateResetTimer ends the repetition itself.
void ShopAdChestInfoPanelScript::UpdateAvailability() {
  UpdateButtons();
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateResetTimer(); });
}

// Without the right to collect all tiers the button is hidden and its background left alone. With
// it, an available chest gives a blue, pressable button, and an unavailable one a grey button
// under the mask.
void ShopAdChestInfoPanelScript::SetClaimAllButtonState(bool active) {
  const bool all = chestInfo.CanCollectAllTiers();
  if (platform::Button* button = claimAllButton.Get()) {
    button->gameObject()->SetActive(all);
    button->interactable = all && active;
  }
  if (platform::Sprite* background = claimButtonBackground.Get(); background && all) {
    background->SetSprite(active ? "buttonBlue-9slice" : "buttonDisable-9slice");
  }
  if (GameObject* mask = claimAllButtonDisabledMask.Get()) mask->SetActive(all && !active);
}

// The counterpart of the collect-all button: it is shown exactly when that one is hidden. For an
// unavailable chest it stays in view but looks disabled.
void ShopAdChestInfoPanelScript::SetVideoButtonState(bool active) {
  RewardedVideoButton* button = videoButtonScript.Get();
  if (button == nullptr) return;
  const bool all = chestInfo.CanCollectAllTiers();
  button->gameObject()->SetActive(!all);
  button->SetShowDisabled(!active || all);
}

void ShopAdChestInfoPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  const AdsHooks& ads = AdsHooks::Get();
  std::string prefix;
  // VIP is asked first, so a player with both skips sees the VIP icon.
  if (ads.isVIPSkip(AdChestPlacement(chestInfo.ChestType))) {
    prefix = "<sprite name=vip>";
  } else if (ads.isSeasonPassSkip()) {
    prefix = "<sprite name=season_pass>";
  }
  if (RichTextLabel* label = claimAllButtonText.Get()) {
    label->SetText(prefix + " " + LocalizationModel::GetLocalizedString("COLLECT_ALL_CHESTS"));
  }
  if (hasChest_) UpdateAvailability();
}

// The old sticker goes before the conditions are tested. That way repeated event updates do not
// pile up stickers, and one whose event has ended disappears.
void ShopAdChestInfoPanelScript::UpdateCurrencyStickHolder() {
  if (GameObject* old = holidayEventCurrencySticker.object.Get()) GameObject::Destroy(old);
  holidayEventCurrencySticker = {};
  GameObject* holder = holidayCurrencyStickerHolder.Get();
  if (holder == nullptr || !AdChestHooks::Get().isAlchemyEventRunning() ||
      !chestInfo.HasAlchemyReward()) {
    return;
  }
  holidayEventCurrencySticker = AdChestHooks::Get().createAlchemySticker(holder, false);
  // `setAmount` is called only when a sticker object was really made; a failed creation leaves the
  // holder empty.
  if (holidayEventCurrencySticker.object.Get() != nullptr) {
    holidayEventCurrencySticker.setAmount(
        std::to_string(ServerVarsModel::dailyCollectablesIngredients));
  }
}

void ShopAdChestInfoPanelScript::ClaimAllButtonHandler() {
  PanelKit::PlayTap();
  // The right to collect all is tested again at the press. No video was watched, so the claim
  // carries the current time.
  if (chestInfo.CanCollectAllTiers()) ClaimChest(ZVTime::currentTimeUTC(), chestInfo.CurrentTier);
}

// Reads the chest afresh from the model on each tick and falls back on the panel's copy without
// one. In that case `next` equals `now`, which ends the countdown.
void ShopAdChestInfoPanelScript::UpdateResetTimer() {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  const AdChestInfo chest = model ? model->GetVideoChestInfo(chestInfo.ChestType) : chestInfo;
  RichTextLabel* timer = timerText.Get();
  if (timer) timer->gameObject()->SetActive(!chest.IsAvailable());
  const DateTime now = ZVTime::currentTimeUTC();
  const DateTime next = model ? model->GetNextAdChestAvailability(chest) : now;
  // Nothing is left to count once the chest is available or its time has come. A later
  // availability event starts the timer again through UpdateAvailability.
  if (chest.IsAvailable() || !(next > now)) {
    CancelInvoke(kTimer);
    return;
  }
  if (timer) {
    timer->SetText(ZVTool::Format(
        LocalizationModel::GetLocalizedString(chest.IsDepleted() ? "AD_CHEST_RESET_COUNTER"
                                                                 : "NEXT_AD_CHEST_COUNTER"),
        ZVTool::ShowTimeSpanHoursMinutesSeconds(next - now)));
  }
}

void ShopAdChestInfoPanelScript::VideoButtonCollectibleHandler() {
  RewardedVideoButton* button = videoButtonScript.Get();
  if (button == nullptr || !button->IsCollectible()) return;
  // A value below 1, such as the initial -1, means no press was remembered, and the current tier
  // is claimed. If 2 was remembered and the chest has since moved to 3, tier 2 is claimed.
  const int tier = claimedTier < 1 ? chestInfo.CurrentTier : claimedTier;
  // The claim is dated by the click on the video, not by its end; MinValue stands for no recorded
  // click.
  const DateTime at = button->VideoClickTimestampUTC > DateTime::MinValue
                          ? button->VideoClickTimestampUTC
                          : ZVTime::currentTimeUTC();
  ClaimChest(at, tier);
}

void ShopAdChestInfoPanelScript::ClaimChest(const DateTime& timestamp, int tier) {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  if (model == nullptr) return;
  // The callback may outlive the panel, so it holds a handle and its own copy of the type instead
  // of reading members.
  platform::Handle<ShopAdChestInfoPanelScript> self(this);
  const VideoAdChestType type = chestInfo.ChestType;
  // The opening grants at the peak of its flash (at once without one); the panel goes.
  model->ClaimAdChest(
      [self, type](ShopAdChestTierModel::Grant grant, int openedTier) {
        // The grant has one owner: it is moved into the opening animation, or, when none could be
        // made, run here so that the reward is not lost. The panel is looked up last, as the
        // collected event may have closed it already.
        if (AdChestRewardAnimationScript* opening = AdChestRewardAnimationScript::CreateOpening()) {
          opening->StartAdChestSequence(std::move(grant), openedTier, type);
        } else if (grant) {
          grant();
        }
        if (ShopAdChestInfoPanelScript* panel = self.Get()) panel->DestroyPanel();
      },
      type, timestamp, tier);
}

// The connected callbacks capture `this`, so they are cut before the panel goes; CancelInvoke
// without a name covers every pending invoke. The base class cleans up last.
void ShopAdChestInfoPanelScript::OnDestroy() {
  CancelInvoke();
  availability_.Disconnect();
  reset_.Disconnect();
  collected_.Disconnect();
  clicked_.Disconnect();
  claimAll_.Disconnect();
  pageSwitched_.Disconnect();
  eventInfo_.Disconnect();
  vipPoints_.Disconnect();
  tierClicks_.clear();
  PanelScript::OnDestroy();
}

// Returns null, after the generic error panel, when there is no model or the type is None, so
// callers must allow for it.
ShopAdChestInfoPanelScript* PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType type) {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  if (model == nullptr || type == VideoAdChestType::None) {
    platform::LogError("AdChests", "Cannot initialize panel for null AdChestInfo");
    if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
    return nullptr;
  }
  const AdChestInfo chest = model->GetVideoChestInfo(type);
  // The lambda borrows the local `chest`, so it is valid only while this call lasts.
  return Open<ShopAdChestInfoPanelScript>(
      {.path = ShopAdChestInfoPanelScript::kTemplatePath, .variant = true},
      [&](ShopAdChestInfoPanelScript& panel) { panel.Init(chest); });
}

namespace {

using platform::GameObject;

GameObject* BuildAdChestPanel(GameObject* parent) {
  // Holds Awake back while the tree is being built. Awake connects to the collect-all button and
  // the page switcher, which are assigned further down; run earlier, it would find both null and
  // connect nothing.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopAdChestInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ShopAdChestInfoPanelScript>();
  PanelTemplates::Parts parts;
  // Tall enough for the chests between the title and the rewards: their art stands past their
  // boxes and reached up over the title.
  parts.size = {5.0f, 5.8f};
  // The frame's yes button has to exist, because it is turned into the video button below.
  parts.noButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // A box per tier across the top; under them the tier's page of rewards, which the shine
  // covers when the page changes.
  GameObject* tiers = PanelKit::AddGroup(box, "Tiers", {0, 1.35f, -0.1f});
  tiers->transform()->SetLocalScale({0.6f, 0.6f, 1});
  // The description stands between the boxes and the page.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 0.3f, -0.1f});
    if (platform::Label* label = description->label()) {
      label->size = {4.4f, 0.35f};
      label->fontSize = 0.2f;
    }
  }
  GameObject* pagesRoot = PanelKit::AddGroup(box, "Pages", {0, -0.12f, -0.1f});
  auto* pages = pagesRoot->AddComponent<PageSwitcher>();
  panel->pageSwitcher = pages;
  constexpr int kTiers = ShopAdChestInfoPanelScript::kTemplateTiers;
  // Box and page are added in the same pass so that their indices agree. The three boxes are
  // centred at x = -1.6, 0 and 1.6, which the group's 0.6 scale brings to 0.96 apart on the panel.
  for (int i = 0; i < kTiers; ++i) {
    ShopChestInfoTierContainer* tierBox = ShopChestInfoTierContainer::Build(tiers);
    tierBox->transform()->SetLocalPosition(
        {(static_cast<float>(i) - (kTiers - 1) / 2.0f) * 1.6f, 0, 0});
    panel->allTierContainers.emplace_back(tierBox);
    GameObject* page = PanelKit::AddGroup(pagesRoot, "Page" + std::to_string(i + 1));
    ShopAdChestRewardListSubPanel* list = ShopAdChestRewardListSubPanel::Build(page);
    // Equals the height of a row's background, so the rows touch without overlapping. It must be
    // set before the list's Init, which places the rows by it.
    list->rowHeight = 0.38f;
    panel->rewardListSubPanels.emplace_back(list);
    pages->pages.emplace_back(page);
  }
  auto* shine =
      PanelKit::AddGroup(box, "WhiteShine", {0, 0, -0.3f})->AddComponent<platform::Sprite>();
  shine->size = {4.6f, 1.7f};
  shine->color = {0, 0, 0, 0};
  shine->showName = false;
  // In front of the rewards by depth, on the panels' order: a panel opened over this one covers it.
  shine->sortingOrder = PanelTemplates::kPanelSortingOrder;
  shine->transform()->SetLocalPosition({0, -0.65f, -0.3f});
  panel->whiteShineSprite = shine;
  // Behind the first tier chest's glow, which reaches over it.
  panel->holidayCurrencyStickerHolder =
      PanelKit::AddGroup(box, "CurrencyStickerHolder", {-1.85f, 2.18f, -0.02f});
  panel->timerText =
      PanelTemplates::AddLabel(box, "TimerText", {0, -1.5f, -0.1f}, {4.4f, 0.35f}, 0.2f)
          ->GetComponent<RichTextLabel>();
  if (platform::Button* yes = panel->yesButton.Get()) {
    panel->videoButtonScript = yes->gameObject()->AddComponent<RewardedVideoButton>();
    if (RewardedVideoButton* video = panel->videoButtonScript.Get()) {
      video->text = panel->yesButtonText;
    }
  }
  // The collect-all button stands where the video button does; one of them shows.
  GameObject* all = PanelTemplates::AddButton(box, "ClaimAllButton", {0, -2.3f, -0.15f},
                                              {2.4f, 0.7f}, {0.3f, 0.55f, 0.95f, 1});
  panel->claimAllButton = all->GetComponent<platform::Button>();
  panel->claimButtonBackground = all->GetComponent<platform::Sprite>();
  // The caption is found by its child name. If it is missing, the handle stays null and
  // UpdateLanguage skips the text.
  if (platform::Transform* caption = all->transform()->Find("Text")) {
    panel->claimAllButtonText = caption->gameObject()->GetComponent<RichTextLabel>();
  }
  GameObject* mask = GameObject::Create("DisabledMask", all);
  auto* shade = mask->AddComponent<platform::Sprite>();
  shade->size = {2.4f, 0.7f};
  shade->color = {0, 0, 0, 0.45f};
  shade->showName = false;
  mask->SetActive(false);
  panel->claimAllButtonDisabledMask = mask;
  // The button and its mask start hidden; SetClaimAllButtonState decides about both once there is
  // a chest.
  all->SetActive(false);
  // The press belongs to the video button alone: the frame's yes does not close the panel.
  panel->pressButtonDestroyPanel = false;
  return root;
}

// Ties the builder to the path that the factory opens, so both must go on using the same constant.
const platform::TemplateRegistration kAdChestPanel(ShopAdChestInfoPanelScript::kTemplatePath,
                                                   BuildAdChestPanel);

}  // namespace
